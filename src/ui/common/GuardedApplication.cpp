#include "GuardedApplication.h"

#include "CommandFailure.h"
#include "EndSignals.h"
#include "RuntimeError.h"
#include "Workspace.h"

#include <QDebug>
#include <QScopeGuard>
#include <QThread>
#include <QWidget>
#include <utility>

namespace {
const QString WHAT = QStringLiteral("The action could not be completed.");

QString nameOf(const QObject* object) {
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

const QWidget* windowOf(const QObject* receiver) {
    for (const QObject* object = receiver; object; object = object->parent()) {
        if (object->isWidgetType())
            return static_cast<const QWidget*>(object)->window();
    }
    return nullptr;
}

// The window's name first, as the program's diagnostics name a form, then the object in it.
QString placeOf(const QObject* receiver) {
    if (!receiver)
        return QStringLiteral("Main");
    const QWidget* window = windowOf(receiver);
    if (!window)
        return QStringLiteral("Main.") + nameOf(receiver);
    if (window == receiver)
        return nameOf(window);
    return nameOf(window) + u'.' + nameOf(receiver);
}

// What the user does to ask: a failure that comes back after one of these is told again, whatever event
// carries it. A release ends what a press began, and often closes the box that told the failure.
bool userActs(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Shortcut:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// The window drawn again: anything the user does may cause it, so it is no sign of asking again.
bool redrawn(QEvent::Type type) {
    switch (type) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::LayoutRequest:
    case QEvent::Resize:
    case QEvent::Move:
        return true;
    default:
        return false;
    }
}

RuntimeError foreignFailure() {
    return RuntimeError(RuntimeError::InternalError, QString(), QStringLiteral("Internal error"));
}

// When it cannot be told, a transaction is taken as open: the net then leaves it to its owner.
bool transactionOpen() noexcept {
    try {
        return Workspace::defaultWorkspace().inTransaction();
    } catch (...) {
        return true;
    }
}
} // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv), m_notices(FailureNotices::instance()) {}

GuardedApplication::~GuardedApplication() = default;

void GuardedApplication::endOnSystemSignals() {
    m_endSignals = std::make_unique<EndSignals>();
    connect(m_endSignals.get(), &EndSignals::arrived, this, &GuardedApplication::systemAsksEnd);
}

bool GuardedApplication::systemEnds() {
    const auto* app = qobject_cast<GuardedApplication*>(QCoreApplication::instance());
    return app && app->m_systemEnds;
}

bool GuardedApplication::endPending() {
    const auto* app = qobject_cast<GuardedApplication*>(QCoreApplication::instance());
    return app && app->m_endPending;
}

void GuardedApplication::systemAsksEnd() {
    m_systemEnds = true;
    // During start-up or a dialog's loop the end waits, closing the dialogs; a second signal closes again
    // those that stayed (a download that was storing).
    if (m_running && !dialogLoopRuns())
        endFromTheLoop();
    else
        endOnceUnwound();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    // Qt's own threads pass their objects' events here too; the end waits only for the program's thread.
    const bool ownThread = QThread::currentThread() == thread();
    if (ownThread)
        ++m_handlers;
    const auto returned = qScopeGuard([this, ownThread] {
        if (ownThread)
            handlerReturned();
    });
    const bool transactionBefore = transactionOpen();
    // A handler may delete the object it was called for before it fails.
    const QPointer<QObject> target(receiver);
    if (userActs(event->type()))
        m_notices.userActed();
    if (ownThread && event->type() == QEvent::Show)
        shown(receiver);
    const auto repeat = redrawn(event->type()) ? FailureNotices::Repeat::Redrawn : FailureNotices::Repeat::ByItself;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        failed(target, repeat, error, transactionBefore);
    } catch (...) {
        failed(target, repeat, foreignFailure(), transactionBefore);
    }
    return false;
}

void GuardedApplication::failed(const QPointer<QObject>& receiver, FailureNotices::Repeat repeat,
                                const std::exception& error, bool transactionBefore) noexcept {
    try {
        // A transaction the failed handler began and left open holds half its work: it goes before anything
        // else can write into it. One open before the event belongs to a window still open (the download
        // dialog holds one while it is up) and stays.
        if (!transactionBefore && transactionOpen())
            Workspace::defaultWorkspace().rollback();
    } catch (...) {
        // Rollback ends the transaction even when the engine complains.
    }
    try {
        const QString text = CommandFailure::textAt(placeOf(receiver), WHAT, error);
        const QObject* owner = windowOf(receiver);
        m_notices.tell(text, owner ? owner : receiver.data(), repeat);
    } catch (...) {
        qCritical("A failure could not be shown: %s", error.what());
    }
}

bool GuardedApplication::endWaits() {
    auto* app = qobject_cast<GuardedApplication*>(QCoreApplication::instance());
    if (!app || !app->dialogLoopRuns())
        return false;
    app->endOnceUnwound();
    return true;
}

bool GuardedApplication::event(QEvent* event) {
    if (event->type() == QEvent::Quit && dialogLoopRuns()) {
        endOnceUnwound();
        event->ignore();
        return true;
    }
    return QApplication::event(event);
}

bool GuardedApplication::dialogLoopRuns() const {
    return QThread::currentThread()->loopLevel() > (m_running ? 1 : 0);
}

void GuardedApplication::endOnceUnwound() {
    m_endPending = true;
    closeWhatWaits();
}

void GuardedApplication::closeWhatWaits() {
    // The menus and lists first: they stand over the dialogs, and a menu runs a loop of its own (a context menu,
    // a toolbar button's).
    const QWidget* closed = nullptr;
    while (QWidget* popup = activePopupWidget()) {
        if (popup == closed || !popup->close())
            break;
        closed = popup;
    }
    // A dialog that refuses to close (a box without Cancel) keeps the end waiting for the user's answer.
    closed = nullptr;
    while (QWidget* dialog = activeModalWidget()) {
        if (dialog == closed || !dialog->isVisible() || !dialog->close())
            break;
        closed = dialog;
    }
}

void GuardedApplication::shown(QObject* receiver) {
    if (!closesWhatOpens() || !receiver->isWidgetType())
        return;
    const auto* window = static_cast<QWidget*>(receiver);
    if (!window->isWindow() || (!window->isModal() && window->windowType() != Qt::Popup))
        return;
    // A box or a menu that opens while the end waits (a download's summary once its store is done), or while the
    // system's end closes the windows (a refusal of what an editor held), waits for no one either. Once its loop
    // runs: closed before, it would leave that loop to no one.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (closesWhatOpens())
                closeWhatWaits();
        },
        Qt::QueuedConnection);
}

bool GuardedApplication::closesWhatOpens() const {
    return m_endPending || m_systemEnds;
}

void GuardedApplication::handlerReturned() {
    if (--m_handlers > 0 || !m_endPending || !m_running)
        return;
    m_endPending = false;
    // Back in the program's loop: the end goes as if asked for now, and waits again if a dialog opens first.
    try {
        endFromTheLoop();
    } catch (...) {
        qCritical("The program's end was lost.");
    }
}

void GuardedApplication::endFromTheLoop() {
    // Not a posted Quit: a loop that begins (a dialog's, the program's own) drops those still waiting.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QEvent quit(QEvent::Quit);
            sendEvent(this, &quit);
        },
        Qt::QueuedConnection);
}

int GuardedApplication::run() {
    const QString what = QStringLiteral("The program cannot go on.");
    QString text;
    try {
        m_running = true;
        const auto ended = qScopeGuard([this] { m_running = false; });
        // An end asked for while start-up's dialogs were up.
        if (std::exchange(m_endPending, false))
            endFromTheLoop();
        const int code = exec();
        if (!m_notices.waiting().isEmpty())
            qWarning().noquote() << "Not shown, the program ended first:" << m_notices.waiting();
        return code;
    } catch (const std::exception& error) {
        text = CommandFailure::textAt(QStringLiteral("Main"), what, error);
    } catch (...) {
        text = CommandFailure::textAt(QStringLiteral("Main"), what, foreignFailure());
    }
    try {
        CommandFailure::show(text);
    } catch (...) {
        qCritical().noquote() << "A failure could not be shown:" << text;
    }
    return 1;
}
