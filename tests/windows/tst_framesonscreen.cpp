#include "EveryWindow.h"
#include "ScreenFit.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

// Every window, its frame included, within a small logical screen under a real X server and a window
// manager, which frames a window only once it is shown. The test starts the server and the window
// manager itself and runs the windows in a second run of this program on that screen; the suite's
// own platform draws no frames.

using namespace EveryWindow;

namespace {

const char* const ON_SCREEN = "SONA_FRAMES_ON_SCREEN";

QString sizeText(const QSize& size) {
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

QString rectText(const QRect& rect) {
    return QStringLiteral("(%1, %2) ").arg(rect.x()).arg(rect.y()) + sizeText(rect.size());
}

// What is wrong with the window's place: its frame lies within the available area where the window
// can be made that small, else its title bar's corner stands at the area's; a window that fitted as
// it was built keeps its size, and its place when it chose one (`placed`); the window manager places
// the others. Empty when nothing is.
QString misplaced(const QWidget* window, const QRect& built, bool placed) {
    const QRect available = window->screen()->availableGeometry();
    const QMargins margins = window->windowHandle()->frameMargins();
    const QRect frame = window->geometry().marginsAdded(margins);
    const QSize least = window->minimumSize().grownBy(margins);
    QStringList wrong;
    const bool fitsAcross = least.width() <= available.width();
    const bool fitsDown = least.height() <= available.height();
    if (fitsAcross && (frame.left() < available.left() || frame.right() > available.right()))
        wrong << QStringLiteral("its frame runs past the side of the screen");
    if (fitsDown && (frame.top() < available.top() || frame.bottom() > available.bottom()))
        wrong << QStringLiteral("its frame runs past the top or bottom of the screen");
    if (!fitsAcross && frame.left() != available.left())
        wrong << QStringLiteral("its left edge is not at the screen's");
    if (!fitsDown && frame.top() != available.top())
        wrong << QStringLiteral("its title bar is not at the top of the screen");
    // At a fractional scale a place goes to device pixels and back: it may come back a pixel off.
    const auto near = [](const QRect& a, const QRect& b) {
        return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
               std::abs(a.width() - b.width()) <= 1 && std::abs(a.height() - b.height()) <= 1;
    };
    const QRect builtFrame(built.topLeft(), built.size().grownBy(margins));
    if (available.contains(builtFrame) && !near(QRect(frame.topLeft(), builtFrame.size()), frame))
        wrong << QStringLiteral("its size changed from the ") + sizeText(builtFrame.size()) +
                     QStringLiteral(" that fitted");
    if (placed && available.contains(builtFrame) && !near(QRect(builtFrame.topLeft(), frame.size()), frame))
        wrong << QStringLiteral("it moved from where it fitted, ") + rectText(builtFrame);
    if (wrong.isEmpty())
        return QString();
    return QStringLiteral("frame %1 (least %2) on %3: ").arg(rectText(frame), sizeText(least), rectText(available)) +
           wrong.join(QStringLiteral("; "));
}

} // namespace

// The windows themselves, on the screen the first run has set up.
class tst_WindowsOnScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ScreenFit::install();
        // The window manager has started once it frames a window.
        QWidget probe;
        probe.resize(100, 100);
        probe.show();
        QTRY_VERIFY2_WITH_TIMEOUT(!probe.windowHandle()->frameMargins().isNull(), "no window manager frames windows",
                                  10000);
    }
    void frameOnScreen_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : names())
            QTest::newRow(qPrintable(name)) << name;
    }
    void frameOnScreen() {
        QFETCH(QString, name);
        World world(Settings::LANG_ENGLISH);
        QWidget* window = nullptr;
        if (name == QLatin1String("main window"))
            window = new frmMain;
        for (const auto& [each, open] : windows()) {
            if (each == name)
                window = open(world);
        }
        QVERIFY(window);
        const std::unique_ptr<QWidget> owned(window);
        const QRect built = window->geometry();
        const bool placed = window->testAttribute(Qt::WA_Moved);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // A busy machine's window manager may take seconds.
        if (!window->windowFlags().testFlag(Qt::FramelessWindowHint))
            QTRY_VERIFY_WITH_TIMEOUT(!window->windowHandle()->frameMargins().isNull(), 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(misplaced(window, built, placed).isEmpty(),
                                  qPrintable(misplaced(window, built, placed)), 5000);
        // Where the window stays, not where it passes.
        QTest::qWait(300);
        QVERIFY2(misplaced(window, built, placed).isEmpty(), qPrintable(misplaced(window, built, placed)));
        const QString pictures = qEnvironmentVariable("SONA_SCREENSHOT_DIR");
        if (!pictures.isEmpty()) {
            const QString file =
                QStringLiteral("%1/screen %2 %3.png").arg(pictures, qEnvironmentVariable("QT_SCALE_FACTOR"), name);
            QVERIFY(window->screen()->grabWindow(0).save(file));
        }
    }
};

// The X server and the window manager for each screen, and the windows' run on them.
class tst_FramesOnScreen : public QObject {
    Q_OBJECT
private slots:
    void windowsFitTheScreen_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("scale");
        QTest::newRow("1366x768 at 150 %") << "1366x768"
                                           << "1.5";
        QTest::newRow("1920x1080 at 200 %") << "1920x1080"
                                            << "2";
        // Smaller than most windows: only their title bars fit.
        QTest::newRow("1920x1080 at 300 %") << "1920x1080"
                                            << "3";
    }
    void windowsFitTheScreen() {
        QFETCH(QString, screen);
        QFETCH(QString, scale);
        const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString manager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (server.isEmpty() || manager.isEmpty())
            QSKIP("Xvfb or openbox is not installed (scripts/setup installs both)");
        QTemporaryDir home;
        QVERIFY(home.isValid());

        // The server names its display on the descriptor given, once it takes connections.
        QProcess x;
        x.start(server,
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                 screen + QStringLiteral("x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QVERIFY2(x.waitForStarted(), qPrintable(x.errorString()));
        QString display;
        while (display.isEmpty() && x.waitForReadyRead(20000))
            display = QString::fromLatin1(x.readAllStandardOutput()).trimmed();
        QVERIFY2(!display.isEmpty(), x.readAllStandardError().constData());
        const auto stop = [](QProcess& process) {
            process.terminate();
            if (!process.waitForFinished(5000))
                process.kill();
            process.waitForFinished();
        };

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), u':' + display);
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path());
        QProcess wm;
        wm.setProcessEnvironment(env);
        wm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        wm.start(manager, {QStringLiteral("--sm-disable")});
        QVERIFY2(wm.waitForStarted(), qPrintable(wm.errorString()));

        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        env.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
        env.insert(QString::fromLatin1(ON_SCREEN), QStringLiteral("1"));
        env.insert(QStringLiteral("LSAN_OPTIONS"),
                   QStringLiteral("suppressions=" SONA_FIXTURES_DIR "/x-session-leaks.supp"));
        QProcess windows;
        windows.setProcessEnvironment(env);
        windows.setProcessChannelMode(QProcess::MergedChannels);
        windows.start(QCoreApplication::applicationFilePath(), {});
        const bool ended = windows.waitForFinished(300000);
        const QByteArray said = windows.readAll();
        if (!ended)
            stop(windows);
        stop(wm);
        stop(x);
        const bool passed = ended && windows.exitStatus() == QProcess::NormalExit && windows.exitCode() == 0;
        // Whole: a test's message is cut short.
        if (!passed)
            fprintf(stderr, "%s\n", said.constData());
        QVERIFY2(passed, "the windows' run on the screen failed (its report above)");
    }
};

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsSet(ON_SCREEN)) {
        QApplication app(argc, argv);
        tst_WindowsOnScreen test;
        return QTest::qExec(&test, argc, argv);
    }
    QCoreApplication app(argc, argv);
    tst_FramesOnScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_framesonscreen.moc"
