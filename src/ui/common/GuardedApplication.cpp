#include "GuardedApplication.h"

#include "CommandFailure.h"
#include "RuntimeError.h"
#include "Workspace.h"

#include <QDebug>
#include <QWidget>

namespace {
const QString WHAT = QStringLiteral("The action could not be completed.");

QString nameOf(const QObject* object) {
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

// The window's name first, as the program's diagnostics name a form, then the object in it.
QString placeOf(const QObject* receiver) {
    if (!receiver)
        return QStringLiteral("Main");
    const QWidget* window = nullptr;
    for (const QObject* object = receiver; object && !window; object = object->parent()) {
        if (object->isWidgetType())
            window = static_cast<const QWidget*>(object)->window();
    }
    if (!window)
        return QStringLiteral("Main.") + nameOf(receiver);
    if (window == receiver)
        return nameOf(window);
    return nameOf(window) + u'.' + nameOf(receiver);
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

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    const bool transactionBefore = transactionOpen();
    // A handler may delete the object it was called for before it fails.
    const QPointer<QObject> target(receiver);
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        failed(target, error, transactionBefore);
    } catch (...) {
        failed(target, RuntimeError(RuntimeError::InternalError, QString(), QStringLiteral("Internal error")),
               transactionBefore);
    }
    return false;
}

void GuardedApplication::failed(const QPointer<QObject>& receiver, const std::exception& error,
                                bool transactionBefore) noexcept {
    try {
        // A transaction the failed handler began and left open holds half its work: it goes before anything
        // else can write into it. One open before the event belongs to a window still open (the download
        // dialog holds one while it is up) and stays.
        if (!transactionBefore && transactionOpen())
            Workspace::defaultWorkspace().rollback();
    } catch (...) {
        // Rollback ends the transaction even when the engine complains.
    }
    // One box at a time. A failure while one is up is most often the same one again (a timer that fails on
    // each tick, a repaint), whose cause the user is reading: it goes to the log, not into a stack of boxes
    // to close one by one. A failure after the box is closed has a box of its own.
    const bool first = !m_showing;
    try {
        const QString place = placeOf(receiver);
        if (!first) {
            qWarning().noquote() << "Not shown, another failure is on screen:"
                                 << CommandFailure::textAt(place, WHAT, error);
            return;
        }
        m_showing = true;
        CommandFailure::reportAt(place, WHAT, error);
    } catch (...) {
        qCritical("A failure could not be shown: %s", error.what());
    }
    if (first)
        m_showing = false;
}
