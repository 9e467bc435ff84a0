#include "FailureNotices.h"
#include "GuardedApplication.h"
#include "QtSeams.h"
#include "RuntimeError.h"
#include "Seams.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <optional>

namespace {
const QString TOLD = QStringLiteral("[frmMain.Timer1] The action could not be completed.\n[6] Overflow");
const QString SAVED = QStringLiteral("The logbook was saved.");

// What the user is doing as the timer first fails.
enum Before { Idle, MouseHeld, Typing };
// How the user closes a box, and what comes after a failure's box has gone.
enum Close { ByReturn, ByClick };
enum After { Nothing, ReturnReleased, MouseReleased, WindowClicked, ProgramsBox };

// The user in front of the program: answers each box as it comes up, and once a failure's box has gone
// does what comes after, for as many of them as `afterBoxes` says.
class User : public QObject {
public:
    User(QWidget* window, Close close, After after, int afterBoxes)
        : m_window(window), m_close(close), m_after(after), m_afterBoxes(afterBoxes) {
        connect(&m_looking, &QTimer::timeout, this, [this] { look(); });
        m_looking.start(5);
    }

    // Every box's text, in turn.
    QStringList told;
    int failures() const { return int(told.count(TOLD)); }
    // Since the user last answered a box or did what comes after it.
    QElapsedTimer quiet;

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible() && box != m_answered) {
            m_answered = box;
            told.append(box->text());
            m_afterIt = told.constLast() == TOLD && failures() <= m_afterBoxes;
            if (m_close == ByReturn)
                QTest::keyPress(box, Qt::Key_Return);
            else
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            quiet.start();
            return;
        }
        // Once the box has gone and the failure is no longer being told, what follows reaches the window.
        if (box || !m_afterIt || FailureNotices::instance().telling())
            return;
        m_afterIt = false;
        doAfter();
        quiet.start();
    }
    void doAfter() {
        switch (m_after) {
        case ReturnReleased:
            QTest::keyRelease(m_window, Qt::Key_Return);
            break;
        case MouseReleased:
            QTest::mouseRelease(m_window, Qt::LeftButton);
            break;
        case WindowClicked:
            QTest::mouseClick(m_window, Qt::LeftButton);
            break;
        case ProgramsBox:
            // A message that the program shows by itself, as at the end of a long job.
            QTimer::singleShot(0, [] { Seams::message().show(SAVED, Msg::Information, QString()); });
            break;
        case Nothing:
            break;
        }
    }

    QWidget* m_window;
    Close m_close;
    After m_after;
    int m_afterBoxes;
    QPointer<QMessageBox> m_answered;
    bool m_afterIt = false;
    QTimer m_looking;
};
} // namespace

// When a failure that comes back is told again, with the program's own boxes closed by the user's keys and
// clicks: a stand-in box is closed without any input, so it cannot show what that input counts for.
class tst_FailureNotices : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void failingTimerIsToldAgainOnlyAfterTheUserActed_data();
    void failingTimerIsToldAgainOnlyAfterTheUserActed();

private:
    std::optional<TestEnvironment> m_env;
};

void tst_FailureNotices::init() {
    m_env.emplace();
    installQtSeams();
}

void tst_FailureNotices::cleanup() {
    Seams::reset();
    m_env.reset();
}

void tst_FailureNotices::failingTimerIsToldAgainOnlyAfterTheUserActed_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("close");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("afterBoxes");
    QTest::addColumn<int>("boxes");
    // The key's press closes the box; its release reaches the window under it: no new act.
    QTest::newRow("closed by Return, released after the box has gone")
        << int(Idle) << int(ByReturn) << int(ReturnReleased) << 1 << 1;
    // A drag under way when the failure came: its end is no new act either.
    QTest::newRow("a mouse button held through the box, released after it")
        << int(MouseHeld) << int(ByReturn) << int(MouseReleased) << 1 << 1;
    // The press and release that close the box answer it: they ask for nothing.
    QTest::newRow("closed by a click on its button") << int(Idle) << int(ByClick) << int(Nothing) << 0 << 1;
    // Keys typed as the timer fails, before its box comes, were meant for the window.
    QTest::newRow("a key typed while the failure waits for its box")
        << int(Typing) << int(ByClick) << int(Nothing) << 0 << 1;
    // Answering a box of the program's own asks for nothing either.
    QTest::newRow("a box of the program's, closed by a click, between repeats")
        << int(Idle) << int(ByClick) << int(ProgramsBox) << 1 << 1;
    // Each click between two repeats asks again, once: the click is used up by the box it brought.
    QTest::newRow("a click on the window after each of two boxes")
        << int(Idle) << int(ByClick) << int(WindowClicked) << 2 << 3;
}

void tst_FailureNotices::failingTimerIsToldAgainOnlyAfterTheUserActed() {
    QFETCH(int, before);
    QFETCH(int, close);
    QFETCH(int, after);
    QFETCH(int, afterBoxes);
    QFETCH(int, boxes);
    auto window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("frmMain"));
    window->resize(200, 100);
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Fails on every tick, as a timer that polls what cannot be read does.
    auto* failing = new QTimer(window.get());
    failing->setObjectName(QStringLiteral("Timer1"));
    failing->setInterval(20);
    bool typing = before == Typing;
    connect(failing, &QTimer::timeout, [&typing, typed = window.get()] {
        // The key reaches the window after the failure, before its box.
        if (std::exchange(typing, false))
            QMetaObject::invokeMethod(
                typed, [typed] { QTest::keyClick(typed, Qt::Key_A); }, Qt::QueuedConnection);
        throw RuntimeError::overflow();
    });
    User user(window.get(), Close(close), After(after), afterBoxes);
    if (before == MouseHeld)
        QTest::mousePress(window.get(), Qt::LeftButton);

    failing->start();
    // Long enough for a dozen repeats after the user's last act; a storm of boxes ends it at once.
    const QDeadlineTimer cap(5000);
    while (user.failures() <= boxes && !cap.hasExpired() &&
           !(user.failures() == boxes && user.quiet.isValid() && user.quiet.elapsed() > 300))
        QTest::qWait(10);
    failing->stop();
    // A box still up is answered by the user, so that the case ends.
    QVERIFY(QTest::qWaitFor([&] { return !FailureNotices::instance().telling() && !QApplication::activeModalWidget(); },
                            2000));

    QCOMPARE(user.failures(), boxes);
    QStringList expected(boxes, TOLD);
    if (after == ProgramsBox)
        expected.insert(1, SAVED);
    QCOMPARE(user.told, expected);
}

int main(int argc, char* argv[]) {
    // The program's application: its net tells the failures.
    GuardedApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_FailureNotices test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_failurenotices.moc"
