#include "GuardedApplication.h"

#include "DbError.h"
#include "RuntimeError.h"
#include "TestEnvironment.h"
#include "TransactionGuard.h"
#include "Workspace.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {
enum Failure { ProgramError, DatabaseError, StandardError, ForeignError };

struct ForeignFailure {}; // what a library that knows nothing of std::exception might throw

[[noreturn]] void raise(int failure) {
    switch (failure) {
    case ProgramError:
        throw RuntimeError::overflow(QStringLiteral("DiveGraph.drawProfile"));
    case DatabaseError:
        throw RuntimeError(DbError::Locked, DbError::OpenDatabase,
                           QStringLiteral("The logbook is in use by another program."));
    case StandardError:
        throw std::runtime_error("The sample list ended early.");
    default:
        throw ForeignFailure();
    }
}

const QString WHAT = QStringLiteral(" The action could not be completed.\n");

// Runs the program's events until `done` or two seconds have passed. A failure that gets this far went
// through Qt's loop, which the net is there to prevent: it comes back as text, so that the case fails
// and the others still run.
QString runUntil(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(2000);
    try {
        while (!done() && !deadline.hasExpired())
            QTest::qWait(5);
    } catch (const std::exception& error) {
        return QStringLiteral("a failure left the event loop: ") + QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QStringLiteral("a failure left the event loop");
    }
    return {};
}
} // namespace

class tst_GuardedApplication : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void timerFailureIsShownOnceAndTheLoopGoesOn_data();
    void timerFailureIsShownOnceAndTheLoopGoesOn();
    void failureAfterTheHandlerDeletedItsObject();
    void failureUnderAModalDialogKeepsItOpen();
    void failuresWhileABoxIsUpAreNotedNotStacked();
    void transactionOfTheFailedHandlerIsRolledBack_data();
    void transactionOfTheFailedHandlerIsRolledBack();
    void repeatsByItselfAreLoggedRepeatsByTheUserAreTold_data();
    void repeatsByItselfAreLoggedRepeatsByTheUserAreTold();
    void dialogFailingOnEveryPaintStaysClosable_data();
    void dialogFailingOnEveryPaintStaysClosable();
    void windowDeletedWhileItsFailureIsShown();
    void failureOutOfTheLoopEndsTheProgram();
    void endAskedBeforeTheLoopEndsItOnceItRuns();
    void endClosesTheMenusAndBoxesThatWait_data();
    void endClosesTheMenusAndBoxesThatWait();

private:
    std::optional<TestEnvironment> m_env;
    std::unique_ptr<QWidget> m_window;
};

void tst_GuardedApplication::init() {
    m_env.emplace();
    m_window = std::make_unique<QWidget>();
    m_window->setObjectName(QStringLiteral("frmNet"));
}

void tst_GuardedApplication::cleanup() {
    m_window.reset();
    m_env.reset();
}

void tst_GuardedApplication::timerFailureIsShownOnceAndTheLoopGoesOn_data() {
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("inWindow");
    QTest::addColumn<QString>("expected");
    const QString timer = QStringLiteral("[frmNet.Timer1]") + WHAT;
    QTest::newRow("program error") << int(ProgramError) << true << timer + QStringLiteral("[6] Overflow");
    QTest::newRow("database error") << int(DatabaseError) << true
                                    << timer + QStringLiteral("[3218] The logbook is in use by another program.");
    QTest::newRow("standard exception") << int(StandardError) << true
                                        << timer + QStringLiteral("The sample list ended early.");
    QTest::newRow("foreign exception") << int(ForeignError) << true << timer + QStringLiteral("[51] Internal error");
    QTest::newRow("unnamed timer outside every window")
        << int(ProgramError) << false << QStringLiteral("[Main.QTimer]") + WHAT + QStringLiteral("[6] Overflow");
}

void tst_GuardedApplication::timerFailureIsShownOnceAndTheLoopGoesOn() {
    QFETCH(int, failure);
    QFETCH(bool, inWindow);
    QFETCH(QString, expected);
    FakeMessageService& boxes = *m_env->fakes.message;
    boxes.answers.enqueue(Msg::Ok);
    auto timer = std::make_unique<QTimer>();
    if (inWindow) {
        timer->setParent(m_window.get());
        timer->setObjectName(QStringLiteral("Timer1"));
    }
    timer->setSingleShot(true);
    int ticks = 0;
    connect(timer.get(), &QTimer::timeout, [&] {
        if (++ticks == 1)
            raise(failure);
    });

    timer->start(0);
    QString escaped = runUntil([&] { return !boxes.shown.isEmpty(); });
    QVERIFY2(escaped.isEmpty(), qPrintable(escaped));
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].text, expected);
    QCOMPARE(boxes.shown[0].flags, Msg::OkOnly | Msg::Critical);

    // The same timer and a queued call still run, and nothing more is shown.
    bool queued = false;
    QMetaObject::invokeMethod(
        m_window.get(), [&] { queued = true; }, Qt::QueuedConnection);
    timer->start(0);
    escaped = runUntil([&] { return queued && ticks == 2; });
    QVERIFY2(escaped.isEmpty(), qPrintable(escaped));
    QVERIFY(queued);
    QCOMPARE(ticks, 2);
    QCOMPARE(boxes.shown.size(), 1);
}

void tst_GuardedApplication::failureAfterTheHandlerDeletedItsObject() {
    FakeMessageService& boxes = *m_env->fakes.message;
    boxes.answers.enqueue(Msg::Ok);
    // A window closed by its own handler, which then fails: the failure has no window left to name.
    auto* closing = new QTimer(m_window.get());
    closing->setObjectName(QStringLiteral("Timer1"));
    closing->setSingleShot(true);
    connect(closing, &QTimer::timeout, [this] {
        m_window.reset();
        raise(ProgramError);
    });
    closing->start(0);

    const QString escaped = runUntil([&] { return !boxes.shown.isEmpty(); });
    QVERIFY2(escaped.isEmpty(), qPrintable(escaped));
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].text, QStringLiteral("[Main]") + WHAT + QStringLiteral("[6] Overflow"));
}

void tst_GuardedApplication::failureUnderAModalDialogKeepsItOpen() {
    FakeMessageService& boxes = *m_env->fakes.message;
    boxes.answers.enqueue(Msg::Ok);
    auto dialog = std::make_unique<QDialog>();
    dialog->setObjectName(QStringLiteral("frmModal"));
    bool openUnderTheBox = false;
    boxes.onShow = [&](const ShownMessage&) { openUnderTheBox = QApplication::activeModalWidget() == dialog.get(); };

    auto* failing = new QTimer(dialog.get());
    failing->setObjectName(QStringLiteral("tmrPoll"));
    failing->setSingleShot(true);
    connect(failing, &QTimer::timeout, [] { raise(ProgramError); });
    failing->start(0);
    // After the box the dialog still runs its own events, then closes as a dialog does.
    bool ranAfter = false;
    auto* later = new QTimer(dialog.get());
    later->setSingleShot(true);
    connect(later, &QTimer::timeout, [&] {
        ranAfter = !boxes.shown.isEmpty() && QApplication::activeModalWidget() == dialog.get();
        dialog->accept();
    });
    later->start(50);
    // A dialog the net does not keep going still ends, so that the run does.
    auto* deadline = new QTimer(dialog.get());
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, dialog.get(), &QDialog::reject);
    deadline->start(3000);

    int result = -1;
    try {
        result = dialog->exec();
    } catch (...) {
        // The dialog's loop ended under it: closing or deleting it now would reach that loop, so it is left
        // as it is, for the other cases to run.
        later->stop();
        deadline->stop();
        dialog.release();
        QFAIL("a failure left the dialog's event loop");
    }
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].text, QStringLiteral("[frmModal.tmrPoll]") + WHAT + QStringLiteral("[6] Overflow"));
    QVERIFY(openUnderTheBox);
    QVERIFY(ranAfter);
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(!dialog->isVisible());
    dialog.reset();

    bool queued = false;
    QMetaObject::invokeMethod(
        m_window.get(), [&] { queued = true; }, Qt::QueuedConnection);
    const QString escaped = runUntil([&] { return queued; });
    QVERIFY2(escaped.isEmpty(), qPrintable(escaped));
    QVERIFY(queued);
    QCOMPARE(boxes.shown.size(), 1);
}

void tst_GuardedApplication::failuresWhileABoxIsUpAreNotedNotStacked() {
    FakeMessageService& boxes = *m_env->fakes.message;
    boxes.answers << Msg::Ok << Msg::Ok;
    auto* first = new QTimer(m_window.get());
    first->setObjectName(QStringLiteral("Timer1"));
    first->setSingleShot(true);
    connect(first, &QTimer::timeout, [] { raise(ProgramError); });
    // Fails on every tick, also while the first failure's box waits for the user.
    auto* repeating = new QTimer(m_window.get());
    repeating->setObjectName(QStringLiteral("Timer2"));
    repeating->setInterval(5);
    int repeated = 0;
    connect(repeating, &QTimer::timeout, [&] {
        if (++repeated == 3)
            repeating->stop();
        raise(StandardError);
    });
    // A box waits for the user as a real one does, its own loop running the window's events meanwhile. A
    // box over a box only counts: an endless stack of them would not end the test.
    int depth = 0;
    QString escapedInBox;
    boxes.onShow = [&](const ShownMessage&) {
        if (depth++ == 0 && boxes.shown.size() == 1) {
            repeating->start();
            escapedInBox = runUntil([&] { return repeated == 3; });
        }
        --depth;
    };
    for (int i = 0; i < 3; ++i)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Not shown, another failure is on screen: "
                                                                     "[frmNet.Timer2]") +
                                                      WHAT + QStringLiteral("The sample list ended early.")));

    first->start(0);
    QString escaped = runUntil([&] { return !boxes.shown.isEmpty() && repeated == 3; });
    QVERIFY2(escaped.isEmpty(), qPrintable(escaped));
    QVERIFY2(escapedInBox.isEmpty(), qPrintable(escapedInBox));
    QCOMPARE(repeated, 3);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].text, QStringLiteral("[frmNet.Timer1]") + WHAT + QStringLiteral("[6] Overflow"));

    // Once that box is closed, another failure has a box of its own.
    repeated = 2;
    repeating->start();
    escaped = runUntil([&] { return boxes.shown.size() == 2; });
    QVERIFY2(escaped.isEmpty(), qPrintable(escaped));
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown[1].text,
             QStringLiteral("[frmNet.Timer2]") + WHAT + QStringLiteral("The sample list ended early."));
}

void tst_GuardedApplication::transactionOfTheFailedHandlerIsRolledBack_data() {
    QTest::addColumn<bool>("openBefore");
    // A handler that begins a transaction and hands it to a window, then fails: half its work is in it.
    QTest::newRow("begun by the failed handler") << false;
    // The download dialog holds one while it is up; a failure elsewhere leaves it to the dialog.
    QTest::newRow("open before the event") << true;
}

void tst_GuardedApplication::transactionOfTheFailedHandlerIsRolledBack() {
    QFETCH(bool, openBefore);
    FakeMessageService& boxes = *m_env->fakes.message;
    boxes.answers.enqueue(Msg::Ok);
    Workspace& workspace = Workspace::defaultWorkspace();
    std::unique_ptr<TransactionGuard> held;
    if (openBefore)
        held = std::make_unique<TransactionGuard>(workspace);
    bool openUnderTheBox = false;
    boxes.onShow = [&](const ShownMessage&) { openUnderTheBox = workspace.inTransaction(); };
    QTimer::singleShot(0, m_window.get(), [&] {
        if (!held)
            held = std::make_unique<TransactionGuard>(workspace);
        raise(DatabaseError);
    });

    const QString escaped = runUntil([&] { return !boxes.shown.isEmpty(); });
    QVERIFY2(escaped.isEmpty(), qPrintable(escaped));
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(openUnderTheBox, openBefore);
    QCOMPARE(workspace.inTransaction(), openBefore);
    held.reset();
    QVERIFY(!workspace.inTransaction());
}

namespace {
// Fails on every paint of the object it watches, as a window whose drawing cannot be done does.
class FailingPaint : public QObject {
public:
    using QObject::QObject;
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            raise(ProgramError);
        }
        return QObject::eventFilter(watched, event);
    }
};
// A window whose close fails, as one whose close must write what cannot be written.
class FailingClose : public QWidget {
public:
    explicit FailingClose(std::function<void()> fail) : m_fail(std::move(fail)) {}

protected:
    void closeEvent(QCloseEvent*) override { m_fail(); }

private:
    std::function<void()> m_fail;
};
} // namespace

void tst_GuardedApplication::repeatsByItselfAreLoggedRepeatsByTheUserAreTold_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("boxes");
    // A timer runs again by itself: its second failure is the first one again.
    QTest::newRow("a timer failing twice") << "timer"
                                           << "frmNet.Timer1" << 1;
    // Closing the window again is the user asking again, and is answered again.
    QTest::newRow("a window failing as the user closes it, twice") << "close"
                                                                   << "frmPrint" << 2;
    // Its access key clicks the button from a timer: what the user did counts, not the event.
    QTest::newRow("a button pressed twice by its access key") << "access key"
                                                              << "frmNet.cmdPrint" << 2;
}

void tst_GuardedApplication::repeatsByItselfAreLoggedRepeatsByTheUserAreTold() {
    QFETCH(QString, how);
    QFETCH(QString, place);
    QFETCH(int, boxes);
    FakeMessageService& shown = *m_env->fakes.message;
    shown.answers << Msg::Ok << Msg::Ok;
    int failures = 0;
    const auto fail = [&] {
        ++failures;
        raise(DatabaseError);
    };
    auto* timer = new QTimer(m_window.get());
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, fail);
    auto* button = new QPushButton(QStringLiteral("&Print"), m_window.get());
    button->setObjectName(QStringLiteral("cmdPrint"));
    connect(button, &QPushButton::clicked, fail);
    FailingClose closing(fail);
    closing.setObjectName(QStringLiteral("frmPrint"));
    if (how == QLatin1String("access key")) {
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    const QString text =
        u'[' + place + u']' + WHAT + QStringLiteral("[3218] The logbook is in use by another program.");
    if (boxes == 1)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Not shown again: ") + text));

    for (int i = 1; i <= 2; ++i) {
        if (how == QLatin1String("close")) {
            closing.show();
            closing.close();
        } else if (how == QLatin1String("access key")) {
            QTest::keyClick(m_window.get(), Qt::Key_P, Qt::AltModifier);
        } else {
            timer->start(0);
        }
        const QString escaped = runUntil([&] { return failures == i && shown.shown.size() == std::min(i, boxes); });
        QVERIFY2(escaped.isEmpty(), qPrintable(escaped));
    }
    QTest::qWait(20);
    QCOMPARE(failures, 2);
    QCOMPARE(shown.shown.size(), boxes);
    for (const ShownMessage& box : std::as_const(shown.shown))
        QCOMPARE(box.text, text);
}

void tst_GuardedApplication::dialogFailingOnEveryPaintStaysClosable_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("closed with Esc") << true;
    QTest::newRow("closed with Cancel") << false;
}

void tst_GuardedApplication::dialogFailingOnEveryPaintStaysClosable() {
    QFETCH(bool, escape);
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Recursive repaint")));
    FakeMessageService& boxes = *m_env->fakes.message;
    boxes.failOnUnexpected = false;
    auto dialog = std::make_unique<QDialog>();
    dialog->setObjectName(QStringLiteral("frmFilter"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, dialog.get());
    connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
    (new QVBoxLayout(dialog.get()))->addWidget(buttons);
    auto* failing = new FailingPaint(dialog.get());
    dialog->installEventFilter(failing);
    // A real box repaints what it covers as it moves, and once closed uncovers the dialog, which paints
    // again.
    boxes.onShow = [&](const ShownMessage&) {
        dialog->repaint();
        dialog->update();
    };
    QTimer::singleShot(300, dialog.get(), [&] {
        if (escape)
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    // A dialog the user cannot close still ends, so that the run does.
    QTimer::singleShot(3000, dialog.get(), [&] { dialog->done(42); });

    const int result = dialog->exec();
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(failing->paints >= 2);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].text, QStringLiteral("[frmFilter]") + WHAT + QStringLiteral("[6] Overflow"));
}

void tst_GuardedApplication::windowDeletedWhileItsFailureIsShown() {
    FakeMessageService& boxes = *m_env->fakes.message;
    boxes.answers.enqueue(Msg::Ok);
    auto* failing = new FailingPaint(m_window.get());
    m_window->installEventFilter(failing);
    // A timer or a signal closes the window while its failure's box is up.
    boxes.onShow = [&](const ShownMessage&) { m_window.reset(); };
    m_window->show();

    bool queued = false;
    const QString escaped = runUntil([&] { return !boxes.shown.isEmpty(); });
    QVERIFY2(escaped.isEmpty(), qPrintable(escaped));
    QVERIFY(!m_window);
    QMetaObject::invokeMethod(
        this, [&] { queued = true; }, Qt::QueuedConnection);
    QVERIFY(runUntil([&] { return queued; }).isEmpty());
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].text, QStringLiteral("[frmNet]") + WHAT + QStringLiteral("[6] Overflow"));
}

void tst_GuardedApplication::failureOutOfTheLoopEndsTheProgram() {
    FakeMessageService& boxes = *m_env->fakes.message;
    boxes.answers.enqueue(Msg::Ok);
    // aboutToQuit is raised by the loop itself, after its last event.
    const QMetaObject::Connection failing = connect(qApp, &QCoreApplication::aboutToQuit, [] { raise(ProgramError); });
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);

    int code = 0;
    try {
        code = static_cast<GuardedApplication*>(qApp)->run();
    } catch (...) {
        disconnect(failing);
        QFAIL("a failure left the program's loop");
    }
    disconnect(failing);
    QCOMPARE(code, 1);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].text, QStringLiteral("[Main] The program cannot go on.\n[6] Overflow"));
}

// An end that comes while a dialog of start-up runs its loop, before the program's: the dialog closes and
// the program's loop ends as soon as it runs, though a loop that begins drops the Quit events posted before.
void tst_GuardedApplication::endAskedBeforeTheLoopEndsItOnceItRuns() {
    QDialog dialog;
    QTimer::singleShot(0, &dialog, [] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    });
    dialog.exec();
    QVERIFY(!dialog.isVisible());

    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, qApp, [] { QCoreApplication::exit(2); });
    deadline.start(10000);
    QCOMPARE(static_cast<GuardedApplication*>(qApp)->run(), 0);
}

void tst_GuardedApplication::endClosesTheMenusAndBoxesThatWait_data() {
    QTest::addColumn<QString>("state");
    // A menu runs a loop of its own (a context menu, a toolbar button's): the end waits for it and closes it.
    QTest::newRow("a menu over the program's loop") << "menu";
    QTest::newRow("a menu over a dialog's loop") << "dialog, menu";
    // What the dialog's handler goes on with once the end has come (a store that ends in its summary) waits for
    // no one.
    QTest::newRow("a box that opens while the end waits") << "dialog, box";
}

void tst_GuardedApplication::endClosesTheMenusAndBoxesThatWait() {
    QFETCH(QString, state);
    QDialog dialog;
    QMenu menu;
    menu.addAction(QStringLiteral("Zoom in"));
    QMessageBox box(QMessageBox::Information, QStringLiteral("Done"), QStringLiteral("The dives are stored."),
                    QMessageBox::Ok);
    bool up = false;
    bool menuReturned = false;
    bool boxReturned = false;
    const auto openMenu = [&] {
        QTimer::singleShot(0, &menu, [&] {
            menu.exec(QPoint(10, 10));
            menuReturned = true;
        });
    };
    // The end is asked for once the menu is up.
    QTimer poll;
    connect(&poll, &QTimer::timeout, qApp, [&] {
        if (QApplication::activePopupWidget() && !std::exchange(up, true))
            QApplication::quit();
    });
    if (state == QLatin1String("menu")) {
        openMenu();
    } else {
        QTimer::singleShot(0, &dialog, [&] {
            if (state == QLatin1String("dialog, menu")) {
                openMenu();
            } else {
                QTimer::singleShot(0, &box, [&] {
                    up = true;
                    QApplication::quit();
                    box.exec();
                    boxReturned = true;
                });
            }
            dialog.exec();
        });
    }
    poll.start(10);
    // An end that never comes fails the case instead of hanging it.
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, qApp, [] { QCoreApplication::exit(2); });
    deadline.start(10000);

    QCOMPARE(static_cast<GuardedApplication*>(qApp)->run(), 0);
    QVERIFY(up);
    QVERIFY(!menu.isVisible());
    QVERIFY(!dialog.isVisible());
    QVERIFY(!box.isVisible());
    QCOMPARE(menuReturned, state.endsWith(QLatin1String("menu")));
    QCOMPARE(boxReturned, state.endsWith(QLatin1String("box")));
}

int main(int argc, char* argv[]) {
    GuardedApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_GuardedApplication test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guardedapplication.moc"
