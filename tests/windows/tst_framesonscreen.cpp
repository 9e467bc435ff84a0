#include "DiveComputerDisplayFactory.h"
#include "EveryWindow.h"
#include "ScreenFit.h"
#include "SettingsStore.h"
#include "frmDisplayTissue.h"
#include "frmDiveComputerDisplay.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <QtTest>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

// Every window, its frame included, within a small logical screen under a real X server and a window
// manager, which frames a window only once it is shown. The test starts the server and the window
// manager itself and, once the manager runs, the windows in a second run of this program on that
// screen; the suite's own platform draws no frames.

using namespace EveryWindow;

namespace {

const char* const ON_SCREEN = "SONA_FRAMES_ON_SCREEN";

// A connection of its own to the X server, as another program has: what it asks of a window goes
// through the window manager, as a user's move does.
class XConnection {
public:
    explicit XConnection(const QByteArray& display)
        : m_c(xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr)) {}
    ~XConnection() { xcb_disconnect(m_c); }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    bool isOpen() const { return !xcb_connection_has_error(m_c); }
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root; }
    xcb_atom_t atom(const char* name) const {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, std::uint16_t(std::strlen(name)), name), nullptr),
            &free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    std::optional<xcb_window_t> windowProperty(xcb_window_t window, xcb_atom_t name) const {
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, window, name, XCB_ATOM_WINDOW, 0, 1), nullptr), &free);
        if (!reply || xcb_get_property_value_length(reply.get()) < int(sizeof(xcb_window_t)))
            return std::nullopt;
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    }
    // A window manager that follows the desktop conventions names a window of its own on the root
    // window once it manages windows, and that window names itself.
    bool managerRuns() const {
        const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
        const std::optional<xcb_window_t> own = windowProperty(root(), check);
        return own && windowProperty(*own, check) == own;
    }
    void move(xcb_window_t window, int x, int y) const {
        const std::uint32_t place[] = {std::uint32_t(x), std::uint32_t(y)};
        xcb_configure_window(m_c, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
        xcb_flush(m_c);
    }

private:
    xcb_connection_t* m_c;
};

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

// The floating tool windows, beside every window of the program: they keep the place stored for
// them, and one stored off every screen comes back onto the screen whole.
QList<QPair<QString, Opener>> floatingWindows() {
    return {
        {QStringLiteral("floating face"), [](World&) -> QWidget* { return frmDiveComputerDisplay::showFloating(); }},
        {QStringLiteral("floating tissue display"),
         [](World&) -> QWidget* { return frmDisplayTissue::showFloating(); }},
        {QStringLiteral("floating tissue display stored off the screen"),
         [](World&) -> QWidget* {
             SettingsStore::setValue(QStringLiteral("TissueDisplayLeft"), QStringLiteral("90000"));
             SettingsStore::setValue(QStringLiteral("TissueDisplayTop"), QStringLiteral("90000"));
             return frmDisplayTissue::showFloating();
         }},
    };
}

QWidget* open(World& world, const QString& name) {
    if (name == QLatin1String("main window"))
        return new frmMain;
    for (const auto& [each, opener] : windows() + floatingWindows()) {
        if (each == name)
            return opener(world);
    }
    return nullptr;
}

} // namespace

// The windows themselves, on the screen the first run has set up.
class tst_WindowsOnScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ScreenFit::install();
        installDiveComputerDisplays();
        // The first run has waited for the window manager; a busy machine's may still take seconds to
        // frame the first window.
        QWidget probe;
        probe.resize(100, 100);
        probe.show();
        QTRY_VERIFY2_WITH_TIMEOUT(!probe.windowHandle()->frameMargins().isNull(), "no window manager frames windows",
                                  30000);
    }
    void frameOnScreen_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : names())
            QTest::newRow(qPrintable(name)) << name;
        for (const auto& [name, opener] : floatingWindows())
            QTest::newRow(qPrintable(name)) << name;
    }
    void frameOnScreen() {
        QFETCH(QString, name);
        World world(Settings::LANG_ENGLISH);
        QWidget* window = open(world, name);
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
    // Moved by the user while it settles, a window stays where the user left it, even partly off
    // the screen.
    void userMoveStays_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("about") << "about";
        QTest::newRow("floating face") << "floating face";
    }
    void userMoveStays() {
        QFETCH(QString, name);
        World world(Settings::LANG_ENGLISH);
        const std::unique_ptr<QWidget> window(open(world, name));
        QVERIFY(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!window->windowHandle()->frameMargins().isNull(), 10000);
        QTest::qWait(100);
        const XConnection user(qgetenv("DISPLAY"));
        QVERIFY(user.isOpen());
        const qreal scale = window->devicePixelRatioF();
        const int top = window->geometry().top();
        user.move(xcb_window_t(window->winId()), qRound(-200 * scale), qRound(top * scale));
        // Past the time in which the window is fitted again.
        QTest::qWait(1500);
        QVERIFY2(window->geometry().left() < 0,
                 qPrintable(QStringLiteral("moved to the left of the screen, it is now at ") +
                            rectText(window->geometry())));
    }
};

// The X server and the window manager for each screen, and the windows' run on them.
class tst_FramesOnScreen : public QObject {
    Q_OBJECT
private slots:
    void windowsFitTheScreen_data() {
        QTest::addColumn<QString>("managerName");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("scale");
        QTest::newRow("openbox, 1366x768 at 150 %") << "openbox"
                                                    << "1366x768"
                                                    << "1.5";
        QTest::newRow("openbox, 1920x1080 at 200 %") << "openbox"
                                                     << "1920x1080"
                                                     << "2";
        // Smaller than most windows: only their title bars fit.
        QTest::newRow("openbox, 1920x1080 at 300 %") << "openbox"
                                                     << "1920x1080"
                                                     << "3";
        // A manager that answers a scaled window with no largest size with one of tens of thousands of
        // pixels.
        QTest::newRow("fluxbox, 1920x1080 at 200 %") << "fluxbox"
                                                     << "1920x1080"
                                                     << "2";
        QTest::newRow("fluxbox, 1366x768 at 150 %") << "fluxbox"
                                                    << "1366x768"
                                                    << "1.5";
    }
    void windowsFitTheScreen() {
        QFETCH(QString, managerName);
        QFETCH(QString, screen);
        QFETCH(QString, scale);
        const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString manager = QStandardPaths::findExecutable(managerName);
        if (server.isEmpty() || manager.isEmpty())
            QSKIP(qPrintable(
                QStringLiteral("Xvfb or %1 is not installed (scripts/setup installs both)").arg(managerName)));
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
        // fluxbox reports every default it takes for a new user.
        if (managerName == QLatin1String("fluxbox"))
            wm.setStandardErrorFile(QProcess::nullDevice());
        else
            wm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        wm.start(manager,
                 managerName == QLatin1String("openbox") ? QStringList{QStringLiteral("--sm-disable")} : QStringList());
        QVERIFY2(wm.waitForStarted(), qPrintable(wm.errorString()));
        // A window shown before the manager runs is never framed: the windows wait for it, as long as
        // a busy machine needs.
        {
            const XConnection probe(':' + display.toLatin1());
            QVERIFY2(probe.isOpen(), "no connection to the X server");
            QElapsedTimer clock;
            clock.start();
            while (!probe.managerRuns() && wm.state() == QProcess::Running && clock.elapsed() < 60000)
                QThread::msleep(50);
            const bool runs = probe.managerRuns();
            if (!runs) {
                stop(wm);
                stop(x);
            }
            QVERIFY2(runs, qPrintable(managerName + QStringLiteral(" does not manage the screen")));
        }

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
