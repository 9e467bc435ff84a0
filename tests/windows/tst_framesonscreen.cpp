#include "DiveComputerDisplayFactory.h"
#include "EveryWindow.h"
#include "ScreenFit.h"
#include "SettingsStore.h"
#include "frmDisplayTissue.h"
#include "frmDiveComputerDisplay.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLayout>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <unistd.h>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

// Every window, its frame included, within a small logical screen under a real X server and a window
// manager, which frames a window only once it is shown. The test starts the server and the window
// manager itself and, once the manager runs, the windows in a second run of this program on that
// screen; the suite's own platform draws no frames.

using namespace EveryWindow;

namespace {

const char* const ON_SCREEN = "SONA_FRAMES_ON_SCREEN";
// When the run that started this one stops waiting for it (ms since the epoch): its waits end before,
// so that its report says what it awaited.
const char* const UNTIL = "SONA_FRAMES_UNTIL";

// Every wait of the test lasts as long as what it waits on lives and the test function's time lasts:
// a busy machine takes longer, not a broken one. A tenth of the function's time is kept to say what
// was awaited.
QElapsedTimer& functionClock() {
    static QElapsedTimer clock;
    return clock;
}

qint64 functionTime() {
    return qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT") ? qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT")
                                                               : 300000;
}

// How long the waits of the function may still last (ms).
qint64 timeToWait() {
    const qint64 whole = functionTime();
    qint64 left = functionClock().isValid() ? whole - whole / 10 - functionClock().elapsed() : whole - whole / 10;
    if (qEnvironmentVariableIsSet(UNTIL))
        left = std::min(left, qgetenv(UNTIL).toLongLong() - QDateTime::currentMSecsSinceEpoch());
    return left;
}

bool timeLeft() {
    return timeToWait() > 0;
}

// Until `done`, as long as `alive` (asked once a second) holds and there is time left; whether done.
bool patiently(const std::function<bool()>& done, const std::function<bool()>& alive) {
    QElapsedTimer sinceAsked;
    sinceAsked.start();
    while (!done()) {
        if (!timeLeft())
            return false;
        if (sinceAsked.elapsed() >= 1000) {
            if (!alive())
                return done();
            sinceAsked.restart();
        }
        QTest::qWait(20);
    }
    return true;
}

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
    void resize(xcb_window_t window, const QSize& size) const {
        const std::uint32_t extent[] = {std::uint32_t(size.width()), std::uint32_t(size.height())};
        xcb_configure_window(m_c, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, extent);
        xcb_flush(m_c);
    }
    std::optional<std::uint32_t> cardinal(xcb_window_t window, xcb_atom_t name) const {
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, window, name, XCB_ATOM_CARDINAL, 0, 1), nullptr),
            &free);
        if (!reply || xcb_get_property_value_length(reply.get()) < int(sizeof(std::uint32_t)))
            return std::nullopt;
        return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    }
    // Where the X server has a window's frame, by the frame the window manager gave it.
    QRect frame(xcb_window_t window) const {
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> size(
            xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr), &free);
        const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&free)> at(
            xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, window, root(), 0, 0), nullptr), &free);
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> extents(
            xcb_get_property_reply(
                m_c, xcb_get_property(m_c, 0, window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4), nullptr),
            &free);
        if (!size || !at)
            return QRect();
        QMargins border;
        if (extents && xcb_get_property_value_length(extents.get()) == 4 * int(sizeof(std::uint32_t))) {
            const auto* e = static_cast<const std::uint32_t*>(xcb_get_property_value(extents.get()));
            border = QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]));
        }
        return QRect(at->dst_x, at->dst_y, size->width, size->height).marginsAdded(border);
    }
    QSize size(xcb_window_t window) const {
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> geometry(
            xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr), &free);
        return geometry ? QSize(geometry->width, geometry->height) : QSize();
    }
    // Whether the window manager has the window in the state, e.g. _NET_WM_STATE_MAXIMIZED_VERT.
    bool inState(xcb_window_t window, const char* state) const {
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 32),
                                   nullptr),
            &free);
        if (!reply)
            return false;
        const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
        return std::find(states, states + count, atom(state)) != states + count;
    }
    // Whether the window manager marks the window maximized both ways.
    bool maximized(xcb_window_t window) const {
        return inState(window, "_NET_WM_STATE_MAXIMIZED_HORZ") && inState(window, "_NET_WM_STATE_MAXIMIZED_VERT");
    }
    // Asks the window manager to put the window in the state or take it out, as a user's key does.
    void askState(xcb_window_t window, bool add, const char* state) const {
        xcb_client_message_event_t asked{};
        asked.response_type = XCB_CLIENT_MESSAGE;
        asked.format = 32;
        asked.window = window;
        asked.type = atom("_NET_WM_STATE");
        asked.data.data32[0] = add ? 1 : 0;
        asked.data.data32[1] = atom(state);
        asked.data.data32[3] = 2;
        xcb_send_event(m_c, 0, root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&asked));
        xcb_flush(m_c);
    }
    // The shown windows on the root window, as another X server nested in this one shows its screen.
    QList<xcb_window_t> shownWindows() const {
        QList<xcb_window_t> shown;
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
            xcb_query_tree_reply(m_c, xcb_query_tree(m_c, root()), nullptr), &free);
        if (!tree)
            return shown;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> attributes(
                xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, children[i]), nullptr), &free);
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
                shown.append(children[i]);
        }
        return shown;
    }

private:
    xcb_connection_t* m_c;
};

// The desktop the windows run on lives: its X server, and on it the window manager.
bool desktopLives() {
    static const XConnection desktop(qgetenv("DISPLAY"));
    return desktop.isOpen() && (desktop.managerRuns() || qgetenv("SONA_WINDOW_MANAGER") == "none");
}

bool patiently(const std::function<bool()>& done) {
    return patiently(done, desktopLives);
}

QString sizeText(const QSize& size) {
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

QString rectText(const QRect& rect) {
    return QStringLiteral("(%1, %2) ").arg(rect.x()).arg(rect.y()) + sizeText(rect.size());
}

// What is wrong with the window's place: its frame lies within the available area where the window
// can be made that small, else its title bar's corner stands at the area's; a window that fitted as
// it was built keeps its size, and its place when it chose one (`placed`); the window manager places
// the others; a window whose least and largest size were both `own` keeps them. Empty when nothing is.
QString misplaced(const QWidget* window, const QRect& built, bool placed, const QSize& own = QSize()) {
    const QRect available = window->screen()->availableGeometry();
    const QMargins margins = window->windowHandle()->frameMargins();
    const QRect frame = window->geometry().marginsAdded(margins);
    const QSize least = window->minimumSize().grownBy(margins);
    QStringList wrong;
    const bool fitsAcross = least.width() <= available.width();
    const bool fitsDown = least.height() <= available.height();
    // At a fractional scale Qt rounds a place and a size from device pixels each on its own: a frame
    // within the screen's device pixels may reach a pixel past it.
    const qreal scale = window->devicePixelRatioF();
    const QRect room = scale == std::floor(scale) ? available : available.adjusted(-1, -1, 1, 1);
    if (fitsAcross && (frame.left() < room.left() || frame.right() > room.right()))
        wrong << QStringLiteral("its frame runs past the side of the screen");
    if (fitsDown && (frame.top() < room.top() || frame.bottom() > room.bottom()))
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
    // A window of a fixed size keeps the largest size it set itself.
    if (own.isValid() && own == window->minimumSize() && window->maximumSize() != own)
        wrong << QStringLiteral("its largest size %1 is no longer its own %2")
                     .arg(sizeText(window->maximumSize()), sizeText(own));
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

// Waits until the window manager has shown and framed the window; a busy machine's may take seconds.
bool framed(QWidget* window) {
    return patiently([window] {
        const QWindow* handle = window->windowHandle();
        return handle && handle->isExposed() &&
               (window->windowFlags().testFlag(Qt::FramelessWindowHint) || !handle->frameMargins().isNull());
    });
}

bool covers(const QSize& size, const QSize& other) {
    return size.width() >= other.width() && size.height() >= other.height();
}

const char* const BARE = "SONA_BARE_WINDOW";

// Maximizes the window one way (`way` as "_NET_WM_STATE_MAXIMIZED_VERT") by the window manager, as a
// user's key does, and asks again as a user would whose first press a busy manager let pass; whether
// it grew that way.
bool maximizeOneWay(QWidget* window, const QByteArray& way) {
    const XConnection user(qgetenv("DISPLAY"));
    const xcb_window_t id = xcb_window_t(window->winId());
    const QSize small = window->size();
    const bool down = way.endsWith("VERT");
    QElapsedTimer sinceAsked;
    return patiently([&] {
        if (user.inState(id, way.constData()) &&
            (down ? window->height() > small.height() : window->width() > small.width()))
            return true;
        if (!sinceAsked.isValid() || sinceAsked.elapsed() >= 3000) {
            user.askState(id, true, way.constData());
            sinceAsked.start();
        }
        return false;
    });
}

// The window's geometry once the window manager has left it alone for a moment.
QRect stillGeometry(const QWidget* window) {
    QRect last = window->geometry();
    QElapsedTimer still;
    still.start();
    (void)QTest::qWaitFor(
        [&] {
            if (window->geometry() != last) {
                last = window->geometry();
                still.restart();
            }
            return still.elapsed() >= 1000;
        },
        30000);
    return last;
}

// A bare Qt main window, maximized, in a run of its own that knows nothing of the program: it tells
// its size and stays until its input closes.
int bareWindow(int argc, char* argv[]) {
    functionClock().start();
    QApplication app(argc, argv);
    QMainWindow bare;
    bare.setWindowTitle(QStringLiteral("bare"));
    bare.resize(300, 200);
    bare.show();
    if (!framed(&bare))
        return 1;
    const QRect before = stillGeometry(&bare);
    bare.setWindowState(Qt::WindowMaximized);
    if (!patiently([&bare] { return bare.isMaximized() && bare.width() > 300 && bare.height() > 200; }))
        return 1;
    // Its size once the window manager is done. Read early, it is smaller, and the program's window
    // is measured against less.
    QTest::qWait(500);
    fprintf(stdout, "%d %d\n", bare.width(), bare.height());
    fflush(stdout);
    QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app, &bare, before] {
        // One command a line, each answered before the next is sent.
        char command[64] = {};
        const ssize_t got = read(fileno(stdin), command, sizeof command - 1);
        if (got <= 0) {
            app.quit();
            return;
        }
        const QByteArray asked = QByteArray(command).trimmed();
        QRect told = bare.geometry();
        if (asked == "before") {
            told = before;
        } else if (asked == "restore") {
            bare.setWindowState(Qt::WindowNoState);
            (void)QTest::qWaitFor([&bare] { return !bare.isMaximized(); }, 30000);
            told = stillGeometry(&bare);
        } else if (asked.startsWith("_NET_WM_STATE_MAXIMIZED_")) {
            // Made small, then maximized one way by the window manager: where it was before that.
            bare.setWindowState(Qt::WindowNoState);
            (void)QTest::qWaitFor([&bare] { return !bare.isMaximized(); }, 30000);
            told = stillGeometry(&bare);
            if (maximizeOneWay(&bare, asked))
                (void)stillGeometry(&bare);
        } else if (asked == "unmaximize") {
            const XConnection user(qgetenv("DISPLAY"));
            for (const char* way : {"_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT"})
                user.askState(xcb_window_t(bare.winId()), false, way);
            told = stillGeometry(&bare);
        }
        fprintf(stdout, "%d %d %d %d %d\n", bare.isMaximized() ? 1 : 0, told.x(), told.y(), told.width(),
                told.height());
        fflush(stdout);
    });
    return app.exec();
}

// What the desktop gives any window maximized, measured beside the program's: empty if it gives
// nothing.
class BareWindow {
public:
    BareWindow() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(BARE), QStringLiteral("1"));
        env.remove(QString::fromLatin1(ON_SCREEN));
        m_run.setProcessEnvironment(env);
        m_run.start(QCoreApplication::applicationFilePath(), {});
        if (m_run.waitForStarted())
            (void)patiently([this] { return m_run.canReadLine() || m_run.state() != QProcess::Running; });
        const QList<QByteArray> size = m_run.readLine().trimmed().split(' ');
        if (size.size() == 2)
            m_size = QSize(size[0].toInt(), size[1].toInt());
    }
    ~BareWindow() {
        m_run.closeWriteChannel();
        if (!m_run.waitForFinished(10000))
            m_run.kill();
        m_run.waitForFinished();
    }
    BareWindow(const BareWindow&) = delete;
    BareWindow& operator=(const BareWindow&) = delete;
    QSize size() const { return m_size; }
    // What the bare window says to "state" (where it is now), "before" (where it was before it was
    // maximized) or "restore" (where it is once made small again), to a state such as
    // "_NET_WM_STATE_MAXIMIZED_VERT" (where it was made small before the window manager maximized it
    // that way) or "unmaximize" (where it is once the manager made it small again): its geometry, and
    // whether it is maximized.
    std::optional<std::pair<bool, QRect>> ask(const QByteArray& command) {
        m_run.write(command + '\n');
        (void)patiently([this] { return m_run.canReadLine() || m_run.state() != QProcess::Running; });
        if (!m_run.canReadLine())
            return std::nullopt;
        const QList<QByteArray> said = m_run.readLine().trimmed().split(' ');
        if (said.size() != 5)
            return std::nullopt;
        return std::pair(said[0] == "1", QRect(said[1].toInt(), said[2].toInt(), said[3].toInt(), said[4].toInt()));
    }

private:
    QProcess m_run;
    QSize m_size;
};

// The window maximized by `maximize` grows to at least `bare`; what is wrong, or nothing.
QString maximizedShort(QWidget* window, const QSize& bare, const std::function<void()>& maximize) {
    maximize();
    if (!patiently([&] { return window->isMaximized() && covers(window->size(), bare); }))
        return QStringLiteral("maximized it is %1 (%2), a bare Qt window %3")
            .arg(sizeText(window->size()),
                 window->isMaximized() ? QStringLiteral("maximized") : QStringLiteral("not maximized"), sizeText(bare));
    qInfo("maximized: %s, a bare Qt window %s", qPrintable(sizeText(window->size())), qPrintable(sizeText(bare)));
    return QString();
}

// Whether the window's frame lies within its screen's available area.
bool inside(const QWidget* window) {
    const QRect frame = window->geometry().marginsAdded(window->windowHandle()->frameMargins());
    return window->screen()->availableGeometry().contains(frame);
}

const char* const STAND_IN = "SONA_STAND_IN_MANAGER";
// The test asks the stand-in window manager when it is done by a number on the root window, and the
// manager answers with the same number once everything asked before it is done.
const char* const PING = "_SONA_TEST_PING";
const char* const PONG = "_SONA_TEST_PONG";
// How late, in all, the stand-in window manager has taken its steps (ms): a busy machine delays it.
const char* const LATE = "_SONA_TEST_LATE";

// A window manager of the test's own that answers as a real one may on a busy machine: late, and in
// steps. It frames a window a while after it is asked to show it, where the window's gravity puts it,
// and answers each request to move or resize a framed window late, its size first and its place a
// moment later. A window's title asks for more of what managers do:
//   "steps"       it places the window again soon after framing it, now past the screen's right edge
//   "late map"    it shows the window only a second after framing it, moved past the right edge
//   "late frame"  a second after it shows the window, the frame grows at the bottom
//   "placed"      it places the window in the screen's corner before it frames it, and frames it there
//   "overruled"   it answers the first request for the framed window late with the size asked for but a
//                 place of its own, past the right edge, as a manager whose placement comes after the request
class StandIn {
public:
    static constexpr int FRAME_MS = 100;
    static constexpr int ANSWER_MS = 800;
    static constexpr int STEP_MS = 150;
    static constexpr int LATE_MS = 1000;

    int run() {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            return 1;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        const std::uint32_t events[] = {XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY |
                                        XCB_EVENT_MASK_PROPERTY_CHANGE};
        if (xcb_generic_error_t* error =
                xcb_request_check(m_c, xcb_change_window_attributes_checked(m_c, m_root, XCB_CW_EVENT_MASK, events))) {
            free(error);
            return 1;
        }
        const std::uint32_t supported[] = {atom("_NET_SUPPORTED"), atom("_NET_SUPPORTING_WM_CHECK"),
                                           atom("_NET_FRAME_EXTENTS")};
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_root, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 3,
                            supported);
        const xcb_window_t check = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, check, m_root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        for (const xcb_window_t on : {check, m_root})
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, on, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 32,
                                1, &check);
        const int fd = xcb_get_file_descriptor(m_c);
        while (!xcb_connection_has_error(m_c)) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_c)) {
                handle(event);
                free(event);
            }
            if (runDue())
                continue;
            answerPing();
            xcb_flush(m_c);
            int wait = -1;
            if (!m_steps.empty())
                wait = int(std::max<qint64>(
                    0,
                    std::chrono::duration_cast<std::chrono::milliseconds>(m_steps.front().due - Clock::now()).count()));
            pollfd readable{fd, POLLIN, 0};
            poll(&readable, 1, wait);
        }
        xcb_disconnect(m_c);
        return 0;
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Step {
        Clock::time_point due;
        std::function<void()> act;
    };
    struct Managed {
        xcb_window_t frame = 0;
        // The frame's corner, and the size of the window inside it.
        QPoint at;
        QSize size;
        QMargins border{4, 24, 4, 4};
        bool overruled = false;
    };

    xcb_atom_t atom(const char* name) {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, std::uint16_t(std::strlen(name)), name), nullptr),
            &free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    QByteArray title(xcb_window_t window) {
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, window, atom("_NET_WM_NAME"), XCB_ATOM_ANY, 0, 64),
                                   nullptr),
            &free);
        if (!reply)
            return QByteArray();
        return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }
    // A window that asks for static gravity names the place of its inside, any other that of its frame.
    bool staticGravity(xcb_window_t window) {
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
            xcb_get_property_reply(
                m_c, xcb_get_property(m_c, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18),
                nullptr),
            &free);
        if (!reply || xcb_get_property_value_length(reply.get()) < 18 * int(sizeof(std::uint32_t)))
            return false;
        const auto* hints = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        const std::uint32_t windowGravity = 1U << 9;
        return (hints[0] & windowGravity) && hints[17] == XCB_GRAVITY_STATIC;
    }
    QPoint frameCorner(xcb_window_t window, const QPoint& asked, const QMargins& border) {
        return staticGravity(window) ? asked - QPoint(border.left(), border.top()) : asked;
    }

    void later(int ms, std::function<void()> act) {
        const Step step{Clock::now() + std::chrono::milliseconds(ms), std::move(act)};
        const auto at = std::upper_bound(m_steps.begin(), m_steps.end(), step.due,
                                         [](Clock::time_point due, const Step& s) { return due < s.due; });
        m_steps.insert(at, step);
    }
    bool runDue() {
        if (m_steps.empty() || m_steps.front().due > Clock::now())
            return false;
        const auto late = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_steps.front().due);
        const std::function<void()> act = m_steps.front().act;
        m_steps.erase(m_steps.begin());
        act();
        if (late.count() > 0) {
            m_late += std::uint32_t(late.count());
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_root, atom(LATE), XCB_ATOM_CARDINAL, 32, 1, &m_late);
        }
        return true;
    }
    // A step for a window that may be gone by then.
    void laterFor(xcb_window_t window, int ms, std::function<void(Managed&)> act) {
        later(ms, [this, window, act] {
            const auto found = m_managed.find(window);
            if (found != m_managed.end() && found->second.frame)
                act(found->second);
        });
    }
    void answerPing() {
        if (!m_steps.empty() || m_ping <= m_pong)
            return;
        m_pong = m_ping;
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_root, atom(PONG), XCB_ATOM_CARDINAL, 32, 1, &m_pong);
    }

    // The window's place and size, as the protocol has a manager tell a window it moved.
    void tell(xcb_window_t window, const Managed& m) {
        xcb_configure_notify_event_t told{};
        told.response_type = XCB_CONFIGURE_NOTIFY;
        told.event = window;
        told.window = window;
        told.above_sibling = XCB_NONE;
        told.x = std::int16_t(m.at.x() + m.border.left());
        told.y = std::int16_t(m.at.y() + m.border.top());
        told.width = std::uint16_t(m.size.width());
        told.height = std::uint16_t(m.size.height());
        xcb_send_event(m_c, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&told));
    }
    void moveFrame(const Managed& m) {
        const std::uint32_t place[] = {std::uint32_t(m.at.x()), std::uint32_t(m.at.y())};
        xcb_configure_window(m_c, m.frame, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    }
    void resizeFrame(const Managed& m) {
        const std::uint32_t outside[] = {std::uint32_t(m.size.width() + m.border.left() + m.border.right()),
                                         std::uint32_t(m.size.height() + m.border.top() + m.border.bottom())};
        xcb_configure_window(m_c, m.frame, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, outside);
    }
    void setExtents(xcb_window_t window, const Managed& m) {
        const std::uint32_t extents[] = {std::uint32_t(m.border.left()), std::uint32_t(m.border.right()),
                                         std::uint32_t(m.border.top()), std::uint32_t(m.border.bottom())};
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 32, 4,
                            extents);
    }
    // Past the screen's right edge.
    int pastTheRight(const Managed& m) const { return m_screen->width_in_pixels - m.size.width() / 2; }

    void frame(xcb_window_t window) {
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> geometry(
            xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr), &free);
        if (!geometry)
            return;
        Managed& m = m_managed[window];
        m.size = QSize(geometry->width, geometry->height);
        m.at = frameCorner(window, QPoint(geometry->x, geometry->y), m.border);
        m.frame = xcb_generate_id(m_c);
        const std::uint32_t values[] = {m_screen->black_pixel,
                                        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m.frame, m_root, std::int16_t(m.at.x()), std::int16_t(m.at.y()),
                          std::uint16_t(m.size.width() + m.border.left() + m.border.right()),
                          std::uint16_t(m.size.height() + m.border.top() + m.border.bottom()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                          values);
        xcb_reparent_window(m_c, window, m.frame, std::int16_t(m.border.left()), std::int16_t(m.border.top()));
        setExtents(window, m);
        const QByteArray steps = title(window);
        if (steps == "late map") {
            laterFor(window, LATE_MS, [this, window](Managed& late) {
                late.at.setX(pastTheRight(late));
                moveFrame(late);
                tell(window, late);
                xcb_map_window(m_c, window);
                xcb_map_window(m_c, late.frame);
            });
        } else {
            xcb_map_window(m_c, window);
            xcb_map_window(m_c, m.frame);
        }
        tell(window, m);
        if (steps == "steps") {
            laterFor(window, STEP_MS, [this, window](Managed& again) {
                again.at.setX(pastTheRight(again));
                moveFrame(again);
                tell(window, again);
            });
        } else if (steps == "late frame") {
            laterFor(window, LATE_MS, [this, window](Managed& grown) {
                grown.border.setBottom(grown.border.bottom() + 24);
                setExtents(window, grown);
                resizeFrame(grown);
            });
        }
    }

    void configure(const xcb_configure_request_event_t* asked) {
        const auto found = m_managed.find(asked->window);
        if (found == m_managed.end() || !found->second.frame) {
            // Not framed yet: as the X server would do it without a manager.
            std::uint32_t values[7];
            int count = 0;
            const std::uint16_t mask = asked->value_mask & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y |
                                                            XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT);
            if (mask & XCB_CONFIG_WINDOW_X)
                values[count++] = std::uint32_t(asked->x);
            if (mask & XCB_CONFIG_WINDOW_Y)
                values[count++] = std::uint32_t(asked->y);
            if (mask & XCB_CONFIG_WINDOW_WIDTH)
                values[count++] = asked->width;
            if (mask & XCB_CONFIG_WINDOW_HEIGHT)
                values[count++] = asked->height;
            xcb_configure_window(m_c, asked->window, mask, values);
            return;
        }
        const xcb_window_t window = asked->window;
        const bool resize = asked->value_mask & (XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT);
        const bool move = asked->value_mask & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y);
        const QSize size(asked->value_mask & XCB_CONFIG_WINDOW_WIDTH ? asked->width : found->second.size.width(),
                         asked->value_mask & XCB_CONFIG_WINDOW_HEIGHT ? asked->height : found->second.size.height());
        const QPoint inside = found->second.at + QPoint(found->second.border.left(), found->second.border.top());
        const QPoint place(asked->value_mask & XCB_CONFIG_WINDOW_X ? asked->x : inside.x(),
                           asked->value_mask & XCB_CONFIG_WINDOW_Y ? asked->y : inside.y());
        const bool staticPlace = staticGravity(window);
        if (!found->second.overruled && title(window) == "overruled") {
            found->second.overruled = true;
            laterFor(window, ANSWER_MS, [this, window, size](Managed& m) {
                m.size = size;
                const std::uint32_t extent[] = {std::uint32_t(size.width()), std::uint32_t(size.height())};
                xcb_configure_window(m_c, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, extent);
                resizeFrame(m);
                m.at.setX(pastTheRight(m));
                moveFrame(m);
                tell(window, m);
            });
            return;
        }
        laterFor(window, ANSWER_MS, [this, window, resize, size](Managed& m) {
            if (resize) {
                m.size = size;
                const std::uint32_t extent[] = {std::uint32_t(size.width()), std::uint32_t(size.height())};
                xcb_configure_window(m_c, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, extent);
                resizeFrame(m);
            }
            tell(window, m);
        });
        if (move) {
            laterFor(window, ANSWER_MS + STEP_MS, [this, window, place, staticPlace](Managed& m) {
                m.at = staticPlace ? place - QPoint(m.border.left(), m.border.top()) : place;
                moveFrame(m);
                tell(window, m);
            });
        }
    }

    void forget(xcb_window_t window, bool gone) {
        const auto found = m_managed.find(window);
        if (found == m_managed.end())
            return;
        if (found->second.frame) {
            if (!gone)
                xcb_reparent_window(m_c, window, m_root,
                                    std::int16_t(found->second.at.x() + found->second.border.left()),
                                    std::int16_t(found->second.at.y() + found->second.border.top()));
            xcb_destroy_window(m_c, found->second.frame);
        }
        m_managed.erase(found);
    }

    void handle(const xcb_generic_event_t* event) {
        switch (event->response_type & 0x7f) {
        case XCB_MAP_REQUEST: {
            const xcb_window_t window = reinterpret_cast<const xcb_map_request_event_t*>(event)->window;
            if (m_managed.count(window))
                return;
            m_managed[window];
            if (title(window) == "placed") {
                const std::uint32_t corner[] = {0, 0};
                xcb_configure_window(m_c, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, corner);
            }
            later(FRAME_MS, [this, window] {
                if (m_managed.count(window))
                    frame(window);
            });
            return;
        }
        case XCB_CONFIGURE_REQUEST:
            configure(reinterpret_cast<const xcb_configure_request_event_t*>(event));
            return;
        case XCB_UNMAP_NOTIFY: {
            const auto* unmapped = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
            const auto found = m_managed.find(unmapped->window);
            if (found != m_managed.end() && found->second.frame && unmapped->event == found->second.frame)
                forget(unmapped->window, false);
            return;
        }
        case XCB_DESTROY_NOTIFY:
            forget(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window, true);
            return;
        case XCB_PROPERTY_NOTIFY: {
            const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (changed->window == m_root && changed->atom == atom(PING)) {
                const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
                    xcb_get_property_reply(
                        m_c, xcb_get_property(m_c, 0, m_root, changed->atom, XCB_ATOM_CARDINAL, 0, 1), nullptr),
                    &free);
                if (reply && xcb_get_property_value_length(reply.get()) == int(sizeof(std::uint32_t)))
                    m_ping = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
            }
            return;
        }
        default:
            return;
        }
    }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_screen_t* m_screen = nullptr;
    std::vector<Step> m_steps;
    std::map<xcb_window_t, Managed> m_managed;
    std::uint32_t m_ping = 0;
    std::uint32_t m_pong = 0;
    std::uint32_t m_late = 0;
};

// Whether the window system has reported the window left of the screen's edge.
class MovedLeft : public QObject {
public:
    explicit MovedLeft(QWidget* window) { window->installEventFilter(this); }
    bool seen() const { return m_seen; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move && static_cast<QMoveEvent*>(event)->pos().x() < 0)
            m_seen = true;
        return false;
    }

private:
    bool m_seen = false;
};
// The nested screen made `size`, as the window `on` learns it: by the outer server's window, as a
// monitor changes, or by a mode switch of the screen's own. The nested server tells its programs of
// its new size once someone asks for it, as xrandr does; it undoes a resize of its window that comes
// while it answers such a question, so the window is resized again until it keeps the size.
bool changeScreen(const QSize& size, bool modeSwitch, const QWidget* on) {
    if (on->screen()->geometry().size() == size)
        return true;
    const auto xrandr = [](const QStringList& arguments) {
        QProcess run;
        run.setStandardOutputFile(QProcess::nullDevice());
        run.setStandardErrorFile(QProcess::nullDevice());
        run.start(QStringLiteral("xrandr"), arguments);
        run.waitForFinished();
    };
    const XConnection host(qgetenv("SONA_HOST_DISPLAY"));
    xcb_window_t outer = XCB_WINDOW_NONE;
    if (modeSwitch) {
        xrandr({QStringLiteral("-s"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height())});
    } else {
        const QList<xcb_window_t> screens = host.shownWindows();
        if (!host.isOpen() || screens.size() != 1)
            return false;
        outer = screens.first();
    }
    return patiently([&] {
        if (outer != XCB_WINDOW_NONE && host.size(outer) != size)
            host.resize(outer, size);
        xrandr({QStringLiteral("-q")});
        return on->screen()->geometry().size() == size;
    });
}

// Whether what is `seen` stays the same for a second, as long as the desktop lives.
bool comesToRest(const std::function<QString()>& seen) {
    QString last = seen();
    QElapsedTimer still;
    still.start();
    return patiently([&] {
        if (const QString now = seen(); now != last) {
            last = now;
            still.restart();
        }
        return still.elapsed() >= 1000;
    });
}

} // namespace

// The windows themselves, on the screen the first run has set up.
class tst_WindowsOnScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        functionClock().start();
        ScreenFit::install();
        installDiveComputerDisplays();
        // Without a window manager nothing frames a window.
        if (qgetenv("SONA_WINDOW_MANAGER") == "none")
            return;
        // The first run has waited for the window manager; a busy machine's may still take seconds to
        // frame the first window.
        QWidget probe;
        probe.resize(100, 100);
        probe.show();
        QElapsedTimer clock;
        clock.start();
        QVERIFY2(patiently([&probe] { return !probe.windowHandle()->frameMargins().isNull(); }),
                 desktopLives() ? "the window manager runs but framed no window in the function's time"
                                : "the window manager or the X server has gone");
        qInfo("the first window was framed after %lld ms", clock.elapsed());
    }
    void init() { functionClock().start(); }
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
        // A dialog sized by its layout sets its least and largest size once the layout runs.
        if (window->layout())
            window->layout()->activate();
        const QSize own = window->maximumSize();
        window->show();
        QVERIFY(framed(window));
        // Where the window stays once it is placed for good, not where it passes.
        QVERIFY2(patiently([window] { return !ScreenFit::settling(window); }), "the window is still being placed");
        QVERIFY2(misplaced(window, built, placed, own).isEmpty(), qPrintable(misplaced(window, built, placed, own)));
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
        const QRect built = window->geometry();
        window->show();
        QVERIFY(framed(window.get()));
        // A user moves a window once it shows where it fits and lies still there.
        QVERIFY2(patiently([&window] { return ScreenFit::liesStill(window.get()); }),
                 qPrintable(QStringLiteral("it never lay still: ") + misplaced(window.get(), built, false)));
        QVERIFY2(misplaced(window.get(), built, false).isEmpty(), qPrintable(misplaced(window.get(), built, false)));
        const XConnection user(qgetenv("DISPLAY"));
        QVERIFY(user.isOpen());
        const qreal scale = window->devicePixelRatioF();
        const int top = window->geometry().top();
        MovedLeft moved(window.get());
        user.move(xcb_window_t(window->winId()), qRound(-200 * scale), qRound(top * scale));
        // Once the move has come, the window is left alone, or fitted again were the move taken for the
        // window manager's.
        QVERIFY2(patiently([&] { return moved.seen() && !ScreenFit::settling(window.get()); }),
                 moved.seen() ? "the window is still being placed" : "the user's move never came");
        QVERIFY2(window->geometry().left() < 0,
                 qPrintable(QStringLiteral("moved to the left of the screen, it is now at ") +
                            rectText(window->geometry())));
    }
    // Under a window manager that answers late and in steps, each window ends within the screen once
    // it is placed for good, whatever the manager did while it placed it.
    void settlesUnderALateManager_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QRect>("built");
        QTest::newRow("placed again past the screen soon after framing") << "steps" << QRect(100, 100, 300, 200);
        QTest::newRow("placed in the corner, framed where its title bar runs past the screen")
            << "placed" << QRect(40, 40, 300, 200);
        QTest::newRow("too tall once framed, its first request overruled late")
            << "overruled" << QRect(724, 0, 300, 760);
        QTest::newRow("shown a second after framing, past the screen") << "late map" << QRect(100, 100, 300, 200);
        QTest::newRow("frame grown at the bottom a second after showing") << "late frame" << QRect(100, 24, 300, 740);
    }
    void settlesUnderALateManager() {
        QFETCH(QString, steps);
        QFETCH(QRect, built);
        const XConnection desktop(qgetenv("DISPLAY"));
        const xcb_atom_t late = desktop.atom(LATE);
        const std::uint32_t lateBefore = desktop.cardinal(desktop.root(), late).value_or(0);
        // How long the program's own loop was kept from running, at most, while the window settled.
        QElapsedTimer tick;
        tick.start();
        qint64 kept = 0;
        QTimer ticks;
        connect(&ticks, &QTimer::timeout, this, [&] { kept = std::max(kept, tick.restart() - 50); });
        ticks.start(50);
        QWidget window;
        window.setWindowTitle(steps);
        window.setGeometry(built);
        window.show();
        QVERIFY(framed(&window));
        QVERIFY2(patiently([&window] { return !ScreenFit::settling(&window); }), "the window is still being placed");
        ticks.stop();
        // Everything the program asked of the manager before now is done, and every step it took.
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        QVERIFY(x11);
        static std::uint32_t asked = 0;
        ++asked;
        xcb_connection_t* program = x11->connection();
        xcb_change_property(program, XCB_PROP_MODE_REPLACE, desktop.root(), desktop.atom(PING), XCB_ATOM_CARDINAL, 32,
                            1, &asked);
        xcb_flush(program);
        const xcb_atom_t pong = desktop.atom(PONG);
        QVERIFY2(patiently([&] { return desktop.cardinal(desktop.root(), pong) == asked; }),
                 "the window manager is still busy");
        const QRect frame = desktop.frame(xcb_window_t(window.winId()));
        const QRect screen = window.screen()->geometry();
        if (screen.contains(frame))
            return;
        const QString what = QStringLiteral("frame %1 on the screen %2, Qt has it at %3")
                                 .arg(rectText(frame), rectText(screen), rectText(window.frameGeometry()));
        // The program awaits a manager's answer for seconds, and takes a move that comes later for the
        // user's. A machine that held the stand-in's answers or the program's loop back for that long
        // makes the answer come too late for the row to tell anything.
        const qint64 held = qint64(desktop.cardinal(desktop.root(), late).value_or(0) - lateBefore) + kept;
        if (held > 2000)
            QSKIP(qPrintable(what +
                             QStringLiteral(", but the machine held the manager or the program back %1 ms").arg(held)));
        QFAIL(qPrintable(what));
    }
    // Maximized, the main window and the statistics window by its own button get as much of the
    // screen as a bare Qt window maximized beside them; the button then offers to make it small again.
    void maximizedAsABareWindow() {
        const BareWindow bare;
        const QSize most = bare.size();
        QVERIFY2(!most.isEmpty(), "the window manager does not maximize a bare Qt window");
        World world(Settings::LANG_ENGLISH);
        const std::unique_ptr<QWidget> main(open(world, QStringLiteral("main window")));
        main->show();
        QVERIFY(framed(main.get()));
        const QString mainShort =
            maximizedShort(main.get(), most, [&main] { main->setWindowState(Qt::WindowMaximized); });
        QVERIFY2(mainShort.isEmpty(), qPrintable(QStringLiteral("main window: ") + mainShort));
        const QString pictures = qEnvironmentVariable("SONA_SCREENSHOT_DIR");
        if (!pictures.isEmpty()) {
            const QString file = QStringLiteral("%1/maximized %2 %3.png")
                                     .arg(pictures, qEnvironmentVariable("SONA_WINDOW_MANAGER"),
                                          qEnvironmentVariable("QT_SCALE_FACTOR"));
            QVERIFY(main->screen()->grabWindow(0).save(file));
        }

        const std::unique_ptr<QWidget> stats(open(world, QStringLiteral("statistics")));
        auto* expand = stats->findChild<QPushButton*>(QStringLiteral("cmdExpand"));
        QVERIFY(expand);
        stats->show();
        QVERIFY(framed(stats.get()));
        const QString statsShort = maximizedShort(stats.get(), most, [expand] { expand->click(); });
        QVERIFY2(statsShort.isEmpty(), qPrintable(QStringLiteral("statistics: ") + statsShort));
        QCOMPARE(expand->text(), QStringLiteral("Minimize"));
        expand->click();
        QVERIFY(patiently([&] { return !stats->isMaximized() && !covers(stats->size(), most); }));
        QCOMPARE(expand->text(), QStringLiteral("Maximize"));
    }
    // The screen grows while the program runs, as when a laptop is docked: maximized, the main window
    // gets all the new screen; it shrinks again, and the window is fitted into it.
    void followsTheScreen() {
        World world(Settings::LANG_ENGLISH);
        const std::unique_ptr<QWidget> main(open(world, QStringLiteral("main window")));
        main->show();
        QVERIFY(framed(main.get()));
        QVERIFY(patiently([&main] { return inside(main.get()); }));
        const QSize small = main->screen()->geometry().size();

        const auto resizeScreen = [&main](const QSize& size) { return changeScreen(size, false, main.get()); };
        QVERIFY2(resizeScreen(QSize(1920, 1080)), "the screen did not grow");
        const QSize most = BareWindow().size();
        QVERIFY2(!most.isEmpty(), "the window manager does not maximize a bare Qt window");
        const QString mainShort =
            maximizedShort(main.get(), most, [&main] { main->setWindowState(Qt::WindowMaximized); });
        QVERIFY2(mainShort.isEmpty(), qPrintable(mainShort));

        main->setWindowState(Qt::WindowNoState);
        QVERIFY(patiently([&main] { return !main->isMaximized(); }));
        main->setGeometry(QRect(QPoint(500, 200), small));
        QVERIFY(patiently([&main] { return main->geometry().topLeft() == QPoint(500, 200); }));
        QVERIFY2(resizeScreen(small), "the screen did not shrink");
        QVERIFY2(patiently([&main] { return inside(main.get()); }),
                 qPrintable(QStringLiteral("frame %1 on the shrunk screen %2")
                                .arg(rectText(main->frameGeometry()), rectText(main->screen()->availableGeometry()))));
    }
    // Maximized, the main window and the profile window stay maximized when the screen shrinks or
    // grows under them and fill the new screen, as a bare Qt window beside them does; made small again,
    // each comes back where it was, fitted into the new screen where that no longer holds it.
    void maximizedThroughScreenChanges_data() {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::addColumn<bool>("modeSwitch");
        // Off the smaller screen, or on it.
        QTest::addColumn<QRect>("profilePlace");
        const QRect off(1000, 500, 640, 420);
        const QRect on(200, 150, 640, 420);
        QTest::newRow("shrunk") << QSize(1920, 1080) << QSize(1024, 768) << false << off;
        QTest::newRow("grown") << QSize(1024, 768) << QSize(1920, 1080) << false << on;
        QTest::newRow("shrunk by a mode switch") << QSize(1920, 1080) << QSize(1024, 768) << true << off;
        QTest::newRow("grown by a mode switch") << QSize(1024, 768) << QSize(1600, 1200) << true << on;
    }
    void maximizedThroughScreenChanges() {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        QFETCH(bool, modeSwitch);
        QFETCH(QRect, profilePlace);
        World world(Settings::LANG_ENGLISH);
        const std::unique_ptr<QWidget> main(open(world, QStringLiteral("main window")));
        const std::unique_ptr<QWidget> profile(open(world, QStringLiteral("profile window")));
        QVERIFY(profile);
        QVERIFY2(changeScreen(from, modeSwitch, main.get()), "the screen did not take its first size");
        const QList<std::pair<QString, QWidget*>> ours{{QStringLiteral("main window"), main.get()},
                                                       {QStringLiteral("profile window"), profile.get()}};
        QHash<QWidget*, QRect> former;
        former[main.get()] = QRect(126, 108, 774, 572);
        former[profile.get()] = profilePlace;
        for (const auto& [name, window] : ours) {
            window->show();
            QVERIFY(framed(window));
            window->setGeometry(former[window]);
            QVERIFY(patiently([&] { return stillGeometry(window) == former[window]; }));
        }
        BareWindow bare;
        QVERIFY2(!bare.size().isEmpty(), "the window manager does not maximize a bare Qt window");
        const auto bareBefore = bare.ask("before");
        QVERIFY2(bareBefore, "the bare Qt window did not answer");
        for (const auto& [name, window] : ours) {
            const QString small =
                maximizedShort(window, bare.size(), [w = window] { w->setWindowState(Qt::WindowMaximized); });
            QVERIFY2(small.isEmpty(), qPrintable(name + QStringLiteral(": ") + small));
        }
        // A screen changes a while after a window is maximized, not in the moment it takes to fill it.
        for (const auto& [name, window] : ours)
            (void)stillGeometry(window);

        QVERIFY2(changeScreen(to, modeSwitch, main.get()), "the screen did not change size");
        // The window manager has taken in the change once it frames a window shown after it; what the
        // bare window and ours get is what they keep once none of them has changed for a moment.
        QWidget probe;
        probe.resize(100, 100);
        probe.show();
        QVERIFY2(patiently([&probe] { return !probe.windowHandle()->frameMargins().isNull(); }),
                 "the window manager framed no window after the screen changed");
        probe.hide();
        const XConnection manager(qgetenv("DISPLAY"));
        std::optional<std::pair<bool, QRect>> bareNow;
        const auto seenAll = [&] {
            bareNow = bare.ask("state");
            QString seen = bareNow ? rectText(bareNow->second) + QString::number(bareNow->first) : QString();
            for (const auto& [name, window] : ours)
                seen += rectText(window->geometry()) + QString::number(window->isMaximized()) +
                        QString::number(manager.maximized(xcb_window_t(window->winId())));
            return seen;
        };
        QString last = seenAll();
        QElapsedTimer still;
        still.start();
        QVERIFY2(patiently([&] {
                     const QString now = seenAll();
                     if (now != last) {
                         last = now;
                         still.restart();
                     }
                     return still.elapsed() >= 1000;
                 }),
                 "the windows did not come to rest after the screen changed");
        QVERIFY(bareNow);
        // Whatever the window manager does with a bare window, it does with ours: maximized or not,
        // its size, and whole on the screen where the bare window is.
        const QRect available = main->screen()->availableGeometry();
        const bool bareWhole = available.contains(bareNow->second);
        const auto asBare = [&](QWidget* window) {
            return window->isMaximized() == bareNow->first &&
                   manager.maximized(xcb_window_t(window->winId())) == bareNow->first &&
                   window->size() == bareNow->second.size() && (!bareWhole || available.contains(window->geometry()));
        };
        const auto seen = [&](QWidget* window) {
            return QStringLiteral("it is %1 %2 (%3 to the window manager), a bare Qt window %4 %5 on %6")
                .arg(window->isMaximized() ? QStringLiteral("maximized") : QStringLiteral("not maximized"),
                     rectText(window->geometry()),
                     manager.maximized(xcb_window_t(window->winId())) ? QStringLiteral("maximized")
                                                                      : QStringLiteral("not maximized"),
                     bareNow->first ? QStringLiteral("maximized") : QStringLiteral("not maximized"),
                     rectText(bareNow->second), rectText(available));
        };
        for (const auto& [name, window] : ours) {
            QVERIFY2(asBare(window), qPrintable(name + QStringLiteral(": ") + seen(window)));
            qInfo("%s on %s: %s", qPrintable(name), qPrintable(sizeText(to)), qPrintable(seen(window)));
        }

        // Made small again: where the bare window comes back to its place, ours come back to theirs;
        // where the window manager places the bare window anew, or the new screen no longer holds ours,
        // ours come back whole on the screen. Each with its size.
        const auto bareRestored = bare.ask("restore");
        QVERIFY2(bareRestored, "the bare Qt window did not answer");
        const QPoint shift = bareRestored->second.topLeft() - bareBefore->second.topLeft();
        const bool bareBack = bareRestored->second.size() == bareBefore->second.size() && std::abs(shift.x()) <= 1 &&
                              std::abs(shift.y()) <= 1;
        for (const auto& [name, window] : ours) {
            window->setWindowState(Qt::WindowNoState);
            const QRect was = former[window];
            const QMargins frame = window->windowHandle()->frameMargins();
            const bool held = available.contains(was.marginsAdded(frame));
            const auto back = [&] {
                const QRect now = window->geometry();
                if (window->isMaximized() || now.size() != was.size())
                    return false;
                if (!held || !bareBack)
                    return inside(window);
                return std::abs(now.x() - was.x()) <= 1 && std::abs(now.y() - was.y()) <= 1;
            };
            const auto told = [&] {
                return QStringLiteral("%1: restored it is %2 %3, it was %4%5; a bare Qt window came back at %6 from %7")
                    .arg(name, window->isMaximized() ? QStringLiteral("maximized") : QStringLiteral("not maximized"),
                         rectText(window->geometry()), rectText(was),
                         held ? QString() : QStringLiteral(" off the new screen ") + rectText(available),
                         rectText(bareRestored->second), rectText(bareBefore->second));
            };
            QVERIFY2(patiently(back), qPrintable(told()));
            qInfo("%s", qPrintable(told()));
        }
        // Where they stay, not where they pass.
        for (const auto& [name, window] : ours) {
            const QRect was = former[window];
            const QRect kept = stillGeometry(window);
            QVERIFY2(!window->isMaximized() && kept.size() == was.size() && inside(window),
                     qPrintable(name + QStringLiteral(" moved on to ") + rectText(kept)));
        }
    }

    // Maximized one way by the window manager (which Qt's window state does not tell), the main window
    // keeps that state when the screen shrinks, as a bare Qt window beside it does; made small again by
    // the manager, it comes back to its place and size where the bare window comes back to its own.
    void maximizedOneWayThroughAShrink_data() {
        QTest::addColumn<QByteArray>("way");
        QTest::newRow("down") << QByteArray("_NET_WM_STATE_MAXIMIZED_VERT");
        QTest::newRow("across") << QByteArray("_NET_WM_STATE_MAXIMIZED_HORZ");
    }
    void maximizedOneWayThroughAShrink() {
        QFETCH(QByteArray, way);
        const bool across = way.endsWith("HORZ");
        World world(Settings::LANG_ENGLISH);
        const std::unique_ptr<QWidget> main(open(world, QStringLiteral("main window")));
        QVERIFY2(changeScreen(QSize(1152, 864), false, main.get()), "the screen did not take its first size");
        // Near the top of the screen, which a manager's restore may get wrong by its title bar.
        const QRect former(15, 40, 772, 551);
        main->show();
        QVERIFY(framed(main.get()));
        main->setGeometry(former);
        QVERIFY(patiently([&] { return stillGeometry(main.get()) == former; }));
        BareWindow bare;
        QVERIFY2(!bare.size().isEmpty(), "the window manager does not maximize a bare Qt window");
        const auto bareBefore = bare.ask(way);
        QVERIFY(bareBefore);
        const XConnection user(qgetenv("DISPLAY"));
        const xcb_window_t id = xcb_window_t(main->winId());
        QVERIFY2(maximizeOneWay(main.get(), way),
                 qPrintable(QStringLiteral("not maximized one way: ") + rectText(main->geometry())));
        (void)stillGeometry(main.get());

        QVERIFY2(changeScreen(QSize(800, 600), false, main.get()), "the screen did not shrink");
        std::optional<std::pair<bool, QRect>> bareNow;
        QVERIFY2(comesToRest([&] {
                     bareNow = bare.ask("state");
                     return (bareNow ? rectText(bareNow->second) : QString()) + rectText(main->geometry()) +
                            QString::number(user.inState(id, way.constData()));
                 }),
                 "the windows did not come to rest after the screen shrank");
        QVERIFY(bareNow);
        const auto told = [&](const QString& what) {
            return QStringLiteral("%1: it is %2 (%3 to the window manager), a bare Qt window %4")
                .arg(what, rectText(main->geometry()),
                     user.inState(id, way.constData()) ? QStringLiteral("maximized one way")
                                                       : QStringLiteral("not maximized"),
                     rectText(bareNow->second));
        };
        const bool sameWay =
            across ? main->width() == bareNow->second.width() : main->height() == bareNow->second.height();
        QVERIFY2(user.inState(id, way.constData()) && sameWay, qPrintable(told(QStringLiteral("shrunk"))));
        qInfo("%s", qPrintable(told(QStringLiteral("shrunk"))));

        user.askState(id, false, way.constData());
        bareNow = bare.ask("unmaximize");
        QVERIFY(bareNow);
        const QPoint shift = bareNow->second.topLeft() - bareBefore->second.topLeft();
        const bool bareBack =
            bareNow->second.size() == bareBefore->second.size() && std::abs(shift.x()) <= 1 && std::abs(shift.y()) <= 1;
        const auto back = [&] {
            const QRect now = main->geometry();
            if (user.inState(id, way.constData()) || now.size() != former.size())
                return false;
            return !bareBack ? inside(main.get())
                             : std::abs(now.x() - former.x()) <= 1 && std::abs(now.y() - former.y()) <= 1;
        };
        const QString whence = QStringLiteral(", it was %1; the bare window came back from %2")
                                   .arg(rectText(former), rectText(bareBefore->second));
        QVERIFY2(patiently(back), qPrintable(told(QStringLiteral("made small again")) + whence));
        (void)stillGeometry(main.get());
        QVERIFY2(back(), qPrintable(told(QStringLiteral("made small again, then moved on")) + whence));
    }
    // Without a window manager the program places its windows: the screen shrinks under them, and each
    // is whole on it.
    void wholeAfterAShrinkWithoutAManager() {
        World world(Settings::LANG_ENGLISH);
        std::vector<std::pair<QString, std::unique_ptr<QWidget>>> ours;
        for (const char* name : {"main window", "profile window", "statistics"}) {
            ours.emplace_back(QString::fromLatin1(name), open(world, QString::fromLatin1(name)));
            QVERIFY(ours.back().second);
        }
        QWidget* main = ours.front().second.get();
        QVERIFY2(changeScreen(QSize(1920, 1080), false, main), "the screen did not take its first size");
        // Each where the smaller screen cuts it.
        const QRect places[] = {QRect(414, 174, 1024, 700), QRect(1000, 500, 640, 420), QRect(1200, 600, 684, 442)};
        for (std::size_t i = 0; i < ours.size(); ++i) {
            QWidget* window = ours[i].second.get();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            window->setGeometry(places[i]);
            QVERIFY(patiently([&] { return stillGeometry(window) == places[i]; }));
        }
        QVERIFY2(changeScreen(QSize(800, 600), false, main), "the screen did not shrink");
        // Where they stay, once the screen's change has come to each.
        for (const auto& [name, window] : ours)
            (void)stillGeometry(window.get());
        for (const auto& [name, window] : ours) {
            QVERIFY2(inside(window.get()), qPrintable(QStringLiteral("%1 at %2 on the shrunk screen %3")
                                                          .arg(name, rectText(window->geometry()),
                                                               rectText(window->screen()->availableGeometry()))));
        }
    }
    // Shown before any window manager runs, as at a session's start, a window asked for past the
    // screen's edge is placed within it without a frame; nothing looks for a manager meanwhile; once one
    // comes and frames the window, its frame is fitted within the screen.
    void framedByALateManager() {
        QWidget window;
        window.setWindowTitle(QStringLiteral("shown before the manager"));
        window.setGeometry(1200, 0, 300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY2(patiently([&window] { return !ScreenFit::settling(&window); }),
                 "without a window manager the window is still looked at");
        QTest::qWait(2000);
        QProcess manager;
        manager.setStandardOutputFile(QProcess::nullDevice());
        manager.setStandardErrorFile(QProcess::nullDevice());
        manager.start(QStandardPaths::findExecutable(QStringLiteral("openbox")), {QStringLiteral("--sm-disable")});
        if (!manager.waitForStarted())
            QSKIP("openbox is not installed (scripts/setup installs it)");
        const auto managing = [&manager] { return manager.state() == QProcess::Running; };
        const XConnection desktop(qgetenv("DISPLAY"));
        const xcb_window_t id = xcb_window_t(window.winId());
        QVERIFY2(patiently([&] { return !window.windowHandle()->frameMargins().isNull(); }, managing),
                 "the window manager framed no window in the function's time");
        // Placed for good, once the manager has framed it.
        QVERIFY2(patiently([&] { return !ScreenFit::settling(&window); }, managing),
                 "the window is still being placed");
        const QRect frame = desktop.frame(id);
        const QRect screen = window.screen()->geometry();
        manager.terminate();
        manager.waitForFinished();
        QVERIFY2(screen.contains(frame),
                 qPrintable(QStringLiteral("frame %1 on the screen %2").arg(rectText(frame), rectText(screen))));
    }
};

// Whether this run takes the desktops of the window manager: ctest runs those of each manager side by
// side, each run naming its managers in SONA_FRAMES_ONLY, and those of every other in SONA_FRAMES_EXCEPT.
bool takesManager(const QString& managerName) {
    const auto named = [&managerName](const char* variable) {
        return qEnvironmentVariable(variable).split(u',', Qt::SkipEmptyParts).contains(managerName);
    };
    return (!qEnvironmentVariableIsSet("SONA_FRAMES_ONLY") || named("SONA_FRAMES_ONLY")) &&
           !named("SONA_FRAMES_EXCEPT");
}

// An X server with a window manager on it, for as long as it lives. A screen `nested` in a window of
// an outer server of the size `outer` changes size with that window, as a real screen does.
class Desktop {
public:
    Desktop(const QString& managerName, const QString& screen, const QString& outer = QString())
        : m_managerName(managerName) {
        const bool nested = !outer.isEmpty();
        const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString inner = nested ? QStandardPaths::findExecutable(QStringLiteral("Xephyr")) : server;
        const bool standIn = managerName == QLatin1String("stand-in");
        QStringList manager{standIn ? QCoreApplication::applicationFilePath()
                                    : QStandardPaths::findExecutable(managerName)};
        // xfwm4 reads its settings over a session bus, and draws its frames on a compositor only if
        // asked.
        if (managerName == QLatin1String("xfwm4"))
            manager = QStringList{QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")),
                                  QStringLiteral("--"), manager.first(), QStringLiteral("--compositor=off")};
        else if (managerName == QLatin1String("openbox"))
            manager << QStringLiteral("--sm-disable");
        const bool none = managerName == QLatin1String("none");
        if (server.isEmpty() || inner.isEmpty() || (!none && manager.contains(QString()))) {
            m_missing = QStringLiteral("Xvfb%1 or %2 is not installed (scripts/setup installs them)")
                            .arg(nested ? QStringLiteral(", Xephyr") : QString(), managerName);
            return;
        }
        if (!takesManager(managerName)) {
            m_missing = QStringLiteral("this run leaves %1 to another").arg(managerName);
            return;
        }
        // fluxbox sets its style's wallpaper at its start, and where no program for it is installed the
        // attempt opens a window on the screen.
        if (managerName == QLatin1String("fluxbox")) {
            QFile overlay(m_home.filePath(QStringLiteral(".fluxbox/overlay")));
            if (!QDir(m_home.path()).mkpath(QStringLiteral(".fluxbox")) || !overlay.open(QIODevice::WriteOnly) ||
                overlay.write("background: unset\n") < 0 || !overlay.flush()) {
                m_failure = overlay.errorString();
                return;
            }
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.path());
        env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
        m_display = startServer(m_x, server,
                                {QStringLiteral("-screen"), QStringLiteral("0"), screen + QStringLiteral("x24")}, env);
        if (m_display.isEmpty())
            return;
        if (nested) {
            m_hostDisplay = m_display;
            env.insert(QStringLiteral("DISPLAY"), m_hostDisplay);
            m_display =
                startServer(m_nested, inner, {QStringLiteral("-screen"), screen, QStringLiteral("-resizeable")}, env);
            if (m_display.isEmpty())
                return;
        }
        env.insert(QStringLiteral("DISPLAY"), m_display);
        m_env = env;
        if (none)
            return;
        if (standIn)
            env.insert(QString::fromLatin1(STAND_IN), QStringLiteral("1"));
        m_wm.setProcessEnvironment(env);
        // fluxbox reports every default it takes for a new user, xfwm4's session bus every service.
        if (managerName == QLatin1String("openbox") || standIn)
            m_wm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        else
            m_wm.setStandardErrorFile(QProcess::nullDevice());
        m_wm.setStandardOutputFile(QProcess::nullDevice());
        m_wm.start(manager.first(), manager.mid(1));
        if (!m_wm.waitForStarted()) {
            m_failure = m_wm.errorString();
            return;
        }
        // A window shown before the manager runs is never framed: the windows wait for it, as long as
        // a busy machine needs.
        const XConnection probe(m_display.toLatin1());
        if (!probe.isOpen()) {
            m_failure = QStringLiteral("no connection to the X server");
            return;
        }
        while (!probe.managerRuns() && m_wm.state() == QProcess::Running && m_x.state() == QProcess::Running &&
               timeLeft())
            m_wm.waitForFinished(50);
        if (!probe.managerRuns())
            m_failure = managerName + (m_wm.state() == QProcess::Running
                                           ? QStringLiteral(" does not manage the screen in the function's time")
                                           : QStringLiteral(" ended before it managed the screen"));
    }
    ~Desktop() {
        // The manager goes with its server.
        stop(m_nested);
        stop(m_x);
        if (!m_wm.waitForFinished(10000))
            stop(m_wm);
    }
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Why the desktop cannot be had here, or nothing.
    QString missing() const { return m_missing; }
    // Why the desktop did not start, or nothing.
    QString failure() const { return m_missing.isEmpty() && m_display.isEmpty() ? m_serverFailure : m_failure; }

    // Runs the windows' test functions on this desktop in a second run of this program; its report
    // when it fails, else nothing.
    QString run(const QString& scale, const QStringList& functions) {
        QProcessEnvironment env = m_env;
        const qint64 left = timeToWait();
        env.insert(QString::fromLatin1(UNTIL), QString::number(QDateTime::currentMSecsSinceEpoch() + left - left / 10));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        env.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
        env.insert(QStringLiteral("SONA_WINDOW_MANAGER"), m_managerName);
        env.insert(QString::fromLatin1(ON_SCREEN), QStringLiteral("1"));
        if (!m_hostDisplay.isEmpty())
            env.insert(QStringLiteral("SONA_HOST_DISPLAY"), m_hostDisplay);
        env.insert(QStringLiteral("LSAN_OPTIONS"),
                   QStringLiteral("suppressions=" SONA_FIXTURES_DIR "/x-session-leaks.supp"));
        QProcess windows;
        windows.setProcessEnvironment(env);
        windows.setProcessChannelMode(QProcess::MergedChannels);
        windows.start(QCoreApplication::applicationFilePath(), functions);
        // As long as the desktop lives, within this function's time, so that a run that takes too long
        // says where.
        QByteArray said;
        while (!windows.waitForFinished(1000) && windows.state() == QProcess::Running && lives() && timeLeft())
            said += windows.readAll();
        const bool ended = windows.state() == QProcess::NotRunning;
        if (!ended) {
            said += lives() ? "\nthe windows' run outlasted the function's time\n"
                            : "\nthe X server or the window manager ended\n";
            stop(windows);
        }
        said += windows.readAll();
        const bool passed = ended && windows.exitStatus() == QProcess::NormalExit && windows.exitCode() == 0;
        // Sizes measured and rows that could not tell, whole.
        for (const QByteArray& line : said.split('\n')) {
            if (line.startsWith("QINFO") || line.startsWith("SKIP"))
                fprintf(stderr, "%s\n", line.constData());
        }
        return passed ? QString() : QString::fromLocal8Bit(said);
    }

private:
    bool lives() const {
        return m_x.state() == QProcess::Running &&
               (m_wm.state() == QProcess::Running || m_managerName == QLatin1String("none")) &&
               (m_hostDisplay.isEmpty() || m_nested.state() == QProcess::Running);
    }
    static void stop(QProcess& process) {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished();
    }
    // The server names its display on the descriptor given, once it takes connections.
    QString startServer(QProcess& x, const QString& program, QStringList arguments, const QProcessEnvironment& env) {
        arguments << QStringLiteral("-displayfd") << QStringLiteral("1") << QStringLiteral("-nolisten")
                  << QStringLiteral("tcp");
        x.setProcessEnvironment(env);
        x.start(program, arguments);
        if (!x.waitForStarted()) {
            m_serverFailure = x.errorString();
            return QString();
        }
        QByteArray said;
        while (!said.contains('\n') && x.state() == QProcess::Running && timeLeft()) {
            x.waitForReadyRead(1000);
            said += x.readAllStandardOutput();
        }
        const QString display = said.contains('\n') ? QString::fromLatin1(said).trimmed() : QString();
        if (display.isEmpty())
            m_serverFailure = QString::fromLocal8Bit(x.readAllStandardError());
        return display.isEmpty() ? QString() : u':' + display;
    }

    QString m_managerName;
    QTemporaryDir m_home;
    QProcess m_x;
    QProcess m_nested;
    QProcess m_wm;
    QString m_display;
    QString m_hostDisplay;
    QProcessEnvironment m_env;
    QString m_missing;
    QString m_failure;
    QString m_serverFailure;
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
    void windowsFitTheScreen() { runOnDesktop({QStringLiteral("frameOnScreen"), QStringLiteral("userMoveStays")}); }
    // Each manager frames a maximized window its own way: smaller frames, borders past the screen's
    // edges, or none at all.
    void windowsMaximize_data() {
        QTest::addColumn<QString>("managerName");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("scale");
        QTest::newRow("xfwm4, 1920x1080") << "xfwm4"
                                          << "1920x1080"
                                          << "1";
        QTest::newRow("openbox, 1920x1080") << "openbox"
                                            << "1920x1080"
                                            << "1";
        QTest::newRow("icewm, 1920x1080") << "icewm"
                                          << "1920x1080"
                                          << "1";
        QTest::newRow("openbox, 1366x768 at 150 %") << "openbox"
                                                    << "1366x768"
                                                    << "1.5";
        QTest::newRow("fluxbox, 1920x1080 at 200 %") << "fluxbox"
                                                     << "1920x1080"
                                                     << "2";
    }
    void windowsMaximize() { runOnDesktop({QStringLiteral("maximizedAsABareWindow")}); }
    // A window manager that answers late, played by the test itself.
    void settlingUnderALateManager() {
        Desktop desktop(QStringLiteral("stand-in"), QStringLiteral("1024x768"));
        if (!desktop.missing().isEmpty())
            QSKIP(qPrintable(desktop.missing()));
        QVERIFY2(desktop.failure().isEmpty(), qPrintable(desktop.failure()));
        report(desktop.run(QStringLiteral("1"), {QStringLiteral("settlesUnderALateManager")}));
    }
    // The screen starts small and grows while the program runs.
    void screenChanges() {
        if (QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty())
            QSKIP("xrandr is not installed (scripts/setup installs it)");
        Desktop desktop(QStringLiteral("openbox"), QStringLiteral("1024x768"), QStringLiteral("1920x1080"));
        if (!desktop.missing().isEmpty())
            QSKIP(qPrintable(desktop.missing()));
        QVERIFY2(desktop.failure().isEmpty(), qPrintable(desktop.failure()));
        report(desktop.run(QStringLiteral("1"), {QStringLiteral("followsTheScreen")}));
    }

    void init() { functionClock().start(); }
    // Maximized windows through a screen that shrinks and grows, under each manager.
    void maximizedThroughScreenChanges_data() {
        QTest::addColumn<QString>("managerName");
        for (const char* manager : {"openbox", "icewm", "xfwm4", "fluxbox"})
            QTest::newRow(manager) << QString::fromLatin1(manager);
    }
    void maximizedThroughScreenChanges() {
        QFETCH(QString, managerName);
        if (QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty())
            QSKIP("xrandr is not installed (scripts/setup installs it)");
        Desktop desktop(managerName, QStringLiteral("1920x1080"), QStringLiteral("1920x1080"));
        if (!desktop.missing().isEmpty())
            QSKIP(qPrintable(desktop.missing()));
        QVERIFY2(desktop.failure().isEmpty(), qPrintable(desktop.failure()));
        report(desktop.run(QStringLiteral("1"), {QStringLiteral("maximizedThroughScreenChanges")}));
    }

    // A window maximized one way through a screen that shrinks.
    void maximizedOneWay_data() {
        QTest::addColumn<QString>("managerName");
        for (const char* manager : {"xfwm4", "openbox"})
            QTest::newRow(manager) << QString::fromLatin1(manager);
    }
    void maximizedOneWay() {
        QFETCH(QString, managerName);
        runNested(managerName, {QStringLiteral("maximizedOneWayThroughAShrink")});
    }
    // A screen that shrinks without a window manager, and a window manager that starts after the
    // window shows.
    void withoutAManager() { runNested(QStringLiteral("none"), {QStringLiteral("wholeAfterAShrinkWithoutAManager")}); }
    void beforeTheManager() {
        runOn(QStringLiteral("none"), QStringLiteral("1366x768"), QString(), {QStringLiteral("framedByALateManager")});
    }

private:
    // On a screen of 1920x1080 that xrandr resizes.
    void runNested(const QString& managerName, const QStringList& functions) {
        if (QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty())
            QSKIP("xrandr is not installed (scripts/setup installs it)");
        runOn(managerName, QStringLiteral("1920x1080"), QStringLiteral("1920x1080"), functions);
    }
    void runOn(const QString& managerName, const QString& screen, const QString& outer, const QStringList& functions) {
        Desktop desktop(managerName, screen, outer);
        if (!desktop.missing().isEmpty())
            QSKIP(qPrintable(desktop.missing()));
        QVERIFY2(desktop.failure().isEmpty(), qPrintable(desktop.failure()));
        report(desktop.run(QStringLiteral("1"), functions));
    }
    void runOnDesktop(const QStringList& functions) {
        QFETCH(QString, managerName);
        QFETCH(QString, screen);
        QFETCH(QString, scale);
        Desktop desktop(managerName, screen);
        if (!desktop.missing().isEmpty())
            QSKIP(qPrintable(desktop.missing()));
        QVERIFY2(desktop.failure().isEmpty(), qPrintable(desktop.failure()));
        report(desktop.run(scale, functions));
    }
    static void report(const QString& said) {
        // Whole: a test's message is cut short.
        if (!said.isEmpty())
            fprintf(stderr, "%s\n", qPrintable(said));
        QVERIFY2(said.isEmpty(), "the windows' run on the screen failed (its report above)");
    }
};

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsSet(STAND_IN))
        return StandIn().run();
    if (qEnvironmentVariableIsSet(BARE))
        return bareWindow(argc, argv);
    if (qEnvironmentVariableIsSet(ON_SCREEN)) {
        QApplication app(argc, argv);
        tst_WindowsOnScreen test;
        return QTest::qExec(&test, argc, argv);
    }
    // Each row waits for a whole run of the windows, whose own functions QtTest bounds: on a busy
    // machine that run may take longer than QtTest gives one function.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "900000");
    QCoreApplication app(argc, argv);
    tst_FramesOnScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_framesonscreen.moc"
