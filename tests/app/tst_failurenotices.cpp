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
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <optional>

namespace {
const QString TOLD = QStringLiteral("[frmMain.Timer1] The action could not be completed.\n[6] Overflow");

// How the user closes a box, and what comes after it has gone.
enum Close { ByReturn, ByClick };
enum After { Nothing, ReturnReleased, MouseReleased, WindowClicked };

// The user in front of the program: answers each box of the failure as it comes up, and once the box has
// gone does what comes after, for as many boxes as `afterBoxes` says.
class User : public QObject {
public:
    User(QWidget* window, Close close, After after, int afterBoxes)
        : m_window(window), m_close(close), m_after(after), m_afterBoxes(afterBoxes) {
        connect(&m_looking, &QTimer::timeout, this, [this] { look(); });
        m_looking.start(5);
    }

    QStringList told;
    // Since the last box was gone and what came after it done.
    QElapsedTimer quiet;

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible() && !m_answering) {
            m_answering = true;
            told.append(box->text());
            if (m_close == ByReturn)
                QTest::keyPress(box, Qt::Key_Return);
            else
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            return;
        }
        // The box has gone and the failure is no longer being told: the input that follows reaches the window.
        if (!m_answering || box || FailureNotices::instance().telling())
            return;
        m_answering = false;
        if (told.size() <= m_afterBoxes) {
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
            case Nothing:
                break;
            }
        }
        quiet.start();
    }

    QWidget* m_window;
    Close m_close;
    After m_after;
    int m_afterBoxes;
    bool m_answering = false;
    QTimer m_looking;
};
} // namespace

// When a failure that comes back is told again, with the program's own boxes and input sent as the desktop
// sends it: a stand-in box is closed without any input, so it cannot show what the user's keys and
// clicks count for.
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
    QTest::addColumn<int>("close");
    QTest::addColumn<bool>("mouseHeld");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("afterBoxes");
    QTest::addColumn<int>("boxes");
    // The key's press closes the box; its release reaches the window under it: no new act.
    QTest::newRow("closed by Return, released after the box has gone")
        << int(ByReturn) << false << int(ReturnReleased) << 1 << 1;
    // A drag under way when the failure came: its end is no new act either.
    QTest::newRow("a mouse button held through the box, released after it")
        << int(ByReturn) << true << int(MouseReleased) << 1 << 1;
    // The press and release that close the box answer it: they ask for nothing.
    QTest::newRow("closed by a click on its button") << int(ByClick) << false << int(Nothing) << 0 << 1;
    // Each click between two repeats asks again, once: the click is used up by the box it brought.
    QTest::newRow("a click on the window after each of two boxes")
        << int(ByClick) << false << int(WindowClicked) << 2 << 3;
}

void tst_FailureNotices::failingTimerIsToldAgainOnlyAfterTheUserActed() {
    QFETCH(int, close);
    QFETCH(bool, mouseHeld);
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
    connect(failing, &QTimer::timeout, [] { throw RuntimeError::overflow(); });
    User user(window.get(), Close(close), After(after), afterBoxes);
    if (mouseHeld)
        QTest::mousePress(window.get(), Qt::LeftButton);

    failing->start();
    // Long enough for a dozen repeats after the user's last act; a storm of boxes ends it at once.
    const QDeadlineTimer cap(5000);
    while (user.told.size() <= boxes && !cap.hasExpired() &&
           !(user.told.size() == boxes && user.quiet.isValid() && user.quiet.elapsed() > 300))
        QTest::qWait(10);
    failing->stop();
    // A box still up is answered by the user, so that the case ends.
    QVERIFY(QTest::qWaitFor([&] { return !FailureNotices::instance().telling(); }, 2000));

    QCOMPARE(user.told.size(), boxes);
    for (const QString& text : std::as_const(user.told))
        QCOMPARE(text, TOLD);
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
