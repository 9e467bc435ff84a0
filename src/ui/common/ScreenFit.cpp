#include "ScreenFit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <memory>
#include <utility>
#if defined(SONA_XCB) && QT_CONFIG(xcb)
#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace {

// Kept on the window itself, so that nothing outlives it.
const char* const SHOWN = "screenFitShown";
// The largest size the window gave itself, and the one given here: a largest size other than the one
// given here is the window's own, set since.
const char* const OWN_LARGEST = "screenFitOwnLargest";
const char* const GIVEN_LARGEST = "screenFitGivenLargest";
// On the platform window: how many places and sizes the window system has reported for it.
const char* const REPORTS = "screenFitReports";
// On a screen: its available area when last looked at.
const char* const AREA = "screenFitArea";
// The timer that settles a window, one at a time.
const char* const SETTLING = "screenFitSettling";
// On the window: whether it lay still where it fits at the last look while it settles.
const char* const STILL = "screenFitStill";
// A window whose screen shrank while it was maximized, full screen or minimized: it is fitted once it
// is back in its place.
const char* const REFIT = "screenFitRefit";
// On the window: maximized by the window manager across or down only, which Qt's window state does not
// tell.
const char* const ONE_WAY = "screenFitOneWay";
// On the platform window: when the window system last reported a new size for it (ms of reportClock()).
const char* const RESIZED = "screenFitResized";

// The window manager frames a window soon after it shows, later on a busy machine, and tells Qt of
// the frame without always moving the window: it is looked for at this interval.
constexpr int LOOK_MS = 50;
// A window still without a frame after this long is taken to have none.
constexpr int FRAME_WAIT_MS = 30000;
// A request the window manager has not answered within this long is taken as refused.
constexpr int ANSWER_WAIT_MS = 5000;
// The window manager's steps in placing a window come this close together, also on a busy machine.
constexpr int QUIET_MS = 400;
// A window that has lain still where it fits for this long is placed for good.
constexpr int REST_MS = 2000;
// Whatever the window manager does, the window is left alone after this long.
constexpr int GIVE_UP_MS = 120000;
// At a fractional scale a place goes to device pixels and back: it may come back a pixel off.
constexpr int ROUNDING = 2;

QElapsedTimer& reportClock() {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock;
}

QMargins& lastFrame() {
    static QMargins frame;
    return frame;
}

QMargins platformFrame(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

bool isGuarded(const QWidget* window) {
    if (!window->isWindow() || window->testAttribute(Qt::WA_DontShowOnScreen))
        return false;
    // Menus, tool tips and pop-ups place and size themselves.
    switch (window->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::SplashScreen:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

bool keepsPlace(const QWidget* window) {
    return window->windowType() == Qt::Tool;
}

bool maximizedOneWay(const QWidget* window) {
    return window->property(ONE_WAY).toBool();
}

bool isPlaced(const QWidget* window) {
    return !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) &&
           !maximizedOneWay(window);
}

// Sized by the window manager to its screen, all of it or one way.
bool fillsScreen(const QWidget* window) {
    return (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) || maximizedOneWay(window);
}

bool isFramed(const QWidget* window) {
    return window->windowFlags().testFlag(Qt::FramelessWindowHint) || !platformFrame(window).isNull();
}

bool isExposed(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle && handle->isExposed();
}

int reports(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle ? handle->property(REPORTS).toInt() : 0;
}

// Where the window is: its frame's corner and its inside's size, as move() and resize() set them.
// QWidget::pos() may not know the frame yet when the platform window does.
QRect placeOf(const QWidget* window) {
    const QMargins frame = platformFrame(window);
    const QRect inside = window->geometry();
    return QRect(inside.topLeft() - QPoint(frame.left(), frame.top()), inside.size());
}

bool near(const QRect& a, const QRect& b) {
    return std::abs(a.left() - b.left()) <= ROUNDING && std::abs(a.top() - b.top()) <= ROUNDING &&
           std::abs(a.width() - b.width()) <= ROUNDING && std::abs(a.height() - b.height()) <= ROUNDING;
}

#if defined(SONA_XCB) && QT_CONFIG(xcb)
xcb_connection_t* xConnection() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// An atom asked of the X server without waiting for it, its answer taken when first needed.
class LaterAtom {
public:
    void ask(xcb_connection_t* c, const char* name) {
        m_c = c;
        m_cookie = xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name);
        m_asked = true;
    }
    xcb_atom_t get() {
        if (std::exchange(m_asked, false)) {
            const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
                xcb_intern_atom_reply(m_c, m_cookie, nullptr), &free);
            m_atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        }
        return m_atom;
    }

private:
    xcb_connection_t* m_c = nullptr;
    xcb_intern_atom_cookie_t m_cookie{};
    bool m_asked = false;
    xcb_atom_t m_atom = XCB_ATOM_NONE;
};

// What the X server tells of the windows that Qt does not: a window maximized one way only (in the
// window manager's state of it), and a window manager that comes after the windows showed (it names
// its own window on the root window). Both by the events Qt receives anyway: nothing is looked at.
class XWatch : public QAbstractNativeEventFilter {
public:
    // Lives as long as the program: Qt's event dispatcher holds it to the end.
    static XWatch& instance() {
        static auto* watch = new XWatch;
        return *watch;
    }
    void start(xcb_connection_t* c);
    // No window manager runs: from now on the root windows' properties tell when one comes.
    void awaitManager(xcb_connection_t* c, const QList<std::pair<xcb_window_t, std::uint32_t>>& roots);
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override;

private:
    void followOneWay(xcb_window_t id);

    xcb_connection_t* m_c = nullptr;
    LaterAtom m_state;
    LaterAtom m_across;
    LaterAtom m_down;
    LaterAtom m_managerCheck;
    bool m_awaiting = false;
};
#endif

// Whether a window manager may frame the program's windows. Only on an X server can the program tell
// that none will: a window manager, and no other program, redirects the root window's changes to
// itself, whether or not it follows the desktop conventions.
// One that comes later is awaited without a look: see XWatch.
bool managerMayRun() {
#if defined(SONA_XCB) && QT_CONFIG(xcb)
    xcb_connection_t* c = xConnection();
    if (!c)
        return true;
    QList<std::pair<xcb_window_t, std::uint32_t>> roots;
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(c)); screen.rem; xcb_screen_next(&screen)) {
        const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> root(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, screen.data->root), nullptr), &free);
        if (!root || (root->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT))
            return true;
        roots.append({screen.data->root, root->your_event_mask});
    }
    XWatch::instance().awaitManager(c, roots);
    return false;
#else
    return true;
#endif
}

// One axis: the extent shrinks to the space (not below its minimum), then the start moves in; where
// the extent is still larger, the start wins.
void fitAxis(int& start, int& extent, int frameBefore, int frameAfter, int minimum, int spaceStart, int space) {
    const int frames = frameBefore + frameAfter;
    if (extent + frames > space)
        extent = std::max(minimum, space - frames);
    const int outerStart = start - frameBefore;
    const int fittedStart = std::max(spaceStart, std::min(outerStart, spaceStart + space - (extent + frames)));
    start = fittedStart + frameBefore;
}

// No geometry from outside makes the window larger than its screen's available area. A maximized or
// full-screen window is sized by the window manager alone, and keeps only its own largest size: a
// window manager takes a resize of such a window, as a lower bound brings, for leaving that state, and
// some fit it to a grown screen before the program learns of the change, within the bound it had.
void guard(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QSize current = window->maximumSize();
    const QVariant given = window->property(GIVEN_LARGEST);
    if (!given.isValid() || given.toSize() != current)
        window->setProperty(OWN_LARGEST, current);
    const QSize own = window->property(OWN_LARGEST).toSize();
    const QSize largest =
        fillsScreen(window) ? own : ScreenFit::largest(own, window->minimumSize(), screen->availableGeometry());
    window->setProperty(GIVEN_LARGEST, largest);
    if (largest != current)
        window->setMaximumSize(largest);
}

// The place (as placeOf()) where the frame lies within the window's screen.
QRect fittedPlace(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        return placeOf(window);
    const QMargins frame = platformFrame(window);
    const QRect inside =
        ScreenFit::fitted(window->geometry(), frame, window->minimumSize(), screen->availableGeometry());
    return QRect(inside.topLeft() - QPoint(frame.left(), frame.top()), inside.size());
}

// Where the window's rule puts it: a tool window onto a screen, any other fitted to its own.
QRect wantedPlace(const QWidget* window) {
    if (!keepsPlace(window))
        return fittedPlace(window);
    const QRect at = placeOf(window);
    const QRect outside(at.topLeft(), at.size().grownBy(platformFrame(window)));
    return QRect(ScreenFit::ontoScreens(outside, ScreenFit::screenAreas()).topLeft(), at.size());
}

bool liesWhereWanted(const QWidget* window) {
    return near(wantedPlace(window), placeOf(window));
}

void ask(QWidget* window, const QRect& place) {
    const QMargins frame = platformFrame(window);
    if (frame.isNull()) {
        // Not framed yet: the place asked for is the frame's, wherever the window manager puts it.
        window->resize(place.size());
        window->move(place.topLeft());
    } else {
        // Qt may learn the frame before the window's own idea of it follows: the inside is set.
        window->setGeometry(QRect(place.topLeft() + QPoint(frame.left(), frame.top()), place.size()));
    }
}

// The window's rule applied. True when the window was asked to move or change size. Once asked, the
// window manager may answer a pixel off at a fractional scale: only then is a place near enough.
bool place(QWidget* window, bool exactly = false) {
    const QRect wanted = wantedPlace(window);
    if (!isPlaced(window) || (exactly ? wanted == placeOf(window) : liesWhereWanted(window)))
        return false;
    ask(window, wanted);
    return true;
}

// Fits the window again whenever it lies where it does not fit, until it has lain where it fits for a
// while. The window manager frames and places a window around the time it first exposes it, in steps,
// and answers each move or resize asked of it, on a busy machine seconds later: a window counts as
// lying still only once no answer is awaited and nothing has moved it for a moment. A move or resize
// that nobody asked for and that comes once the window lay still is the user's, and stays: a user
// moves a window only once it shows where it fits.
void settle(QWidget* window, const QList<QRect>& asked) {
    struct Settling {
        QElapsedTimer clock;
        bool framed = false;
        bool managerAsked = false;
        QList<QRect> asked;
        // When the last request was made and how many reports had come by then; -1 once answered.
        qint64 askedAt = -1;
        int reportsThen = 0;
        // The place and the reports at the last look, and when either last changed.
        QRect last;
        int reportsLast = -1;
        qint64 changedAt = 0;
        // Where it lay still at the last look, if it did, and since when.
        QRect still;
        qint64 stillSince = -1;
    };
    auto state = std::make_shared<Settling>();
    state->clock.start();
    state->asked = asked;
    if (!asked.isEmpty()) {
        state->askedAt = 0;
        state->reportsThen = reports(window);
    }
    if (auto* before = window->findChild<QTimer*>(QLatin1String(SETTLING), Qt::FindDirectChildrenOnly))
        delete before;
    window->setProperty(STILL, false);
    auto* look = new QTimer(window);
    look->setObjectName(QLatin1String(SETTLING));
    const auto done = [look] {
        look->stop();
        look->deleteLater();
    };
    QObject::connect(look, &QTimer::timeout, window, [window, state, done] {
        Settling& s = *state;
        const qint64 now = s.clock.elapsed();
        if (!window->isVisible() || now >= GIVE_UP_MS) {
            done();
            return;
        }
        if (!s.framed) {
            if (!isFramed(window)) {
                if (now >= FRAME_WAIT_MS) {
                    done();
                } else if (!std::exchange(s.managerAsked, true) && !managerMayRun()) {
                    // Where no window manager runs, no frame comes (asked at the first look), and nobody
                    // else places the window: it is placed within its screen here.
                    place(window);
                    done();
                }
                return;
            }
            s.framed = true;
            if (!platformFrame(window).isNull())
                lastFrame() = platformFrame(window);
        }
        // Maximized, full screen or minimized by the user.
        if (!isPlaced(window)) {
            done();
            return;
        }
        const QRect at = placeOf(window);
        const int seen = reports(window);
        if (at != s.last || seen != s.reportsLast) {
            s.last = at;
            s.reportsLast = seen;
            s.changedAt = now;
        }
        if (s.askedAt >= 0 && (seen > s.reportsThen || now - s.askedAt >= ANSWER_WAIT_MS))
            s.askedAt = -1;
        const bool awaited = s.askedAt >= 0;
        if (s.still.isValid() && !near(at, s.still) &&
            std::none_of(s.asked.begin(), s.asked.end(), [&at](const QRect& r) { return near(at, r); })) {
            done();
            return;
        }
        const bool fits = liesWhereWanted(window);
        if (!awaited && fits && isExposed(window) && now - s.changedAt >= QUIET_MS) {
            s.still = at;
            window->setProperty(STILL, true);
            if (s.stillSince < 0)
                s.stillSince = now;
            else if (now - s.stillSince >= REST_MS)
                done();
            return;
        }
        s.still = QRect();
        s.stillSince = -1;
        window->setProperty(STILL, false);
        if (!awaited && !fits && place(window)) {
            s.asked.append(placeOf(window));
            s.askedAt = now;
            s.reportsThen = reports(window);
        }
    });
    look->start(LOOK_MS);
}

// The program's windows, held so that one deleted meanwhile (by what a change to another sets off, a
// nested event loop, a deferred delete) is skipped.
QList<QPointer<QWidget>> topLevelWindows() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return QList<QPointer<QWidget>>(windows.begin(), windows.end());
}

// A change of screens may take away room from shown windows or give them more.
void followScreens(bool fitAgain, const QScreen* only = nullptr) {
    for (const QPointer<QWidget>& window : topLevelWindows()) {
        if (!window || !window->isVisible() || !isGuarded(window) || !window->property(SHOWN).toBool())
            continue;
        if (only && window->screen() != only)
            continue;
        // A bound that makes the window smaller sends it events at once.
        guard(window);
        if (!window)
            continue;
        if (fitAgain && !isPlaced(window))
            window->setProperty(REFIT, true);
        else if (fitAgain && !liesWhereWanted(window))
            settle(window, {});
    }
}

void follow(QScreen* screen, QObject* context) {
    screen->setProperty(AREA, screen->availableGeometry());
    const auto changed = [screen] {
        const QRect before = screen->property(AREA).toRect();
        screen->setProperty(AREA, screen->availableGeometry());
        followScreens(!screen->availableGeometry().contains(before), screen);
    };
    QObject::connect(screen, &QScreen::geometryChanged, context, changed);
    QObject::connect(screen, &QScreen::availableGeometryChanged, context, changed);
}

qint64 resizedAt(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle && handle->property(RESIZED).isValid() ? handle->property(RESIZED).toLongLong() : -1;
}

// Maximized, full screen, minimized or back in its place: bounded as it now is, and fitted where its
// screen shrank while it was not in its place. `wasFilling`: until now the window manager sized it to
// its screen.
void followState(QWidget* window, bool byManager, bool wasFilling) {
    if (!isGuarded(window) || !window->property(SHOWN).toBool())
        return;
    if (fillsScreen(window)) {
        // Qt's windows change their least size as they fill the screen (a status bar hides its size
        // grip right after this, its layouts follow in turn), and a window manager may take such a
        // change of a window that could grow past the screen for a new maximize and forget the place to
        // restore; another takes a change of the largest size once it has maximized a window for
        // leaving that state. The layouts are brought up to date, then the bound goes, at once.
        QTimer::singleShot(0, window, [window] {
            if (!fillsScreen(window))
                return;
            for (int round = 0; round < 3; ++round)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            guard(window);
        });
        return;
    }
    // Back in its place, the window may still be as large as the screen was: a bound below that
    // resizes it, and a window manager that gets the resize before the restore keeps it. Nor is it
    // fitted before the manager has given it its size: one tells the new place first, and a fit in
    // between makes it as large as the screen. It is bounded and fitted once the manager has answered
    // the program's word, and where it filled the screen, once it has its new size (which the manager
    // may have given it just before it told the new state).
    const auto placed = [window] {
        if (fillsScreen(window))
            return;
        guard(window);
        if (isPlaced(window) && window->property(REFIT).toBool()) {
            window->setProperty(REFIT, QVariant());
            settle(window, {});
        }
    };
    if (!isPlaced(window) || (byManager && !wasFilling)) {
        placed();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    auto* answer = new QTimer(window);
    const int reportsThen = reports(window);
    const qint64 since = reportClock().elapsed() - (byManager ? QUIET_MS : 0);
    QObject::connect(answer, &QTimer::timeout, window, [=] {
        const bool answered = wasFilling ? resizedAt(window) >= since : reports(window) != reportsThen;
        if (!answered && clock.elapsed() < ANSWER_WAIT_MS)
            return;
        answer->deleteLater();
        answer->stop();
        placed();
    });
    answer->start(LOOK_MS);
}

#if defined(SONA_XCB) && QT_CONFIG(xcb)
// A window manager has come after windows showed: each is fitted again once it frames it.
void managerCame() {
    for (const QPointer<QWidget>& window : topLevelWindows()) {
        if (window && window->isVisible() && isGuarded(window) && window->property(SHOWN).toBool() && isPlaced(window))
            settle(window, {});
    }
}

void XWatch::start(xcb_connection_t* c) {
    m_c = c;
    m_state.ask(c, "_NET_WM_STATE");
    m_across.ask(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
    m_down.ask(c, "_NET_WM_STATE_MAXIMIZED_VERT");
    m_managerCheck.ask(c, "_NET_SUPPORTING_WM_CHECK");
    qApp->installNativeEventFilter(this);
}

void XWatch::awaitManager(xcb_connection_t* c, const QList<std::pair<xcb_window_t, std::uint32_t>>& roots) {
    if (m_awaiting || c != m_c)
        return;
    m_awaiting = true;
    // Qt takes the root windows' property changes already; the mask is the program's own, not the
    // server's: Qt's events stay as they are.
    for (const auto& [root, events] : roots) {
        if (events & XCB_EVENT_MASK_PROPERTY_CHANGE)
            continue;
        const std::uint32_t more[] = {events | XCB_EVENT_MASK_PROPERTY_CHANGE};
        xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, more);
    }
    xcb_flush(c);
}

bool XWatch::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (changed->atom == m_state.get()) {
        // Once Qt has taken in the same change.
        const xcb_window_t id = changed->window;
        QTimer::singleShot(0, qApp, [id] { instance().followOneWay(id); });
    } else if (m_awaiting && changed->atom == m_managerCheck.get()) {
        m_awaiting = false;
        QTimer::singleShot(0, qApp, managerCame);
    }
    return false;
}

void XWatch::followOneWay(xcb_window_t id) {
    QWidget* window = QWidget::find(WId(id));
    if (!window || !window->isWindow() || !isGuarded(window) || !window->property(SHOWN).toBool())
        return;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, id, m_state.get(), XCB_ATOM_ATOM, 0, 64), nullptr), &free);
    if (!reply)
        return;
    const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const auto* end = states + xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    const bool across = std::find(states, end, m_across.get()) != end;
    const bool down = std::find(states, end, m_down.get()) != end;
    if ((across != down) == maximizedOneWay(window))
        return;
    window->setProperty(ONE_WAY, across != down ? QVariant(true) : QVariant());
    followState(window, true, across == down);
}
#endif

} // namespace

void ScreenFit::install() {
    static ScreenFit* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new ScreenFit(qApp);
    qApp->installEventFilter(filter);
#if defined(SONA_XCB) && QT_CONFIG(xcb)
    if (xcb_connection_t* c = xConnection())
        XWatch::instance().start(c);
#endif
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen, filter);
    connect(qApp, &QGuiApplication::screenAdded, filter, [](QScreen* screen) {
        follow(screen, filter);
        followScreens(false);
    });
    // The windows of a screen that goes are moved to another only once it has gone.
    connect(qApp, &QGuiApplication::screenRemoved, filter,
            [] { QTimer::singleShot(0, filter, [] { followScreens(true); }); });
    connect(qApp, &QGuiApplication::primaryScreenChanged, filter, [] { followScreens(false); });
}

QRect ScreenFit::fitted(const QRect& geometry, const QMargins& frame, const QSize& minimum, const QRect& available) {
    int left = geometry.left();
    int top = geometry.top();
    int width = geometry.width();
    int height = geometry.height();
    fitAxis(left, width, frame.left(), frame.right(), minimum.width(), available.left(), available.width());
    fitAxis(top, height, frame.top(), frame.bottom(), minimum.height(), available.top(), available.height());
    return QRect(left, top, width, height);
}

void ScreenFit::fit(QWidget* window) {
    const QRect wanted = fittedPlace(window);
    if (wanted != placeOf(window))
        ask(window, wanted);
}

QSize ScreenFit::largest(const QSize& own, const QSize& minimum, const QRect& available) {
    return own.boundedTo(available.size()).expandedTo(minimum);
}

QRect ScreenFit::ontoScreens(const QRect& frame, const QList<QRect>& screens) {
    if (screens.isEmpty())
        return frame;
    QRegion desktop;
    for (const QRect& screen : screens)
        desktop += screen;
    if (QRegion(frame).subtracted(desktop).isEmpty())
        return frame;
    // Onto the screen that shows most of it, or the first where none does.
    const auto shown = [&frame](const QRect& screen) {
        const QRect common = screen.intersected(frame);
        return qint64(common.width()) * common.height();
    };
    const QRect& screen = *std::max_element(screens.begin(), screens.end(),
                                            [&shown](const QRect& a, const QRect& b) { return shown(a) < shown(b); });
    QRect moved = frame;
    moved.moveLeft(qBound(screen.left(), frame.left(), qMax(screen.left(), screen.right() - frame.width() + 1)));
    moved.moveTop(qBound(screen.top(), frame.top(), qMax(screen.top(), screen.bottom() - frame.height() + 1)));
    return moved;
}

QList<QRect> ScreenFit::screenAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

bool ScreenFit::settling(const QWidget* window) {
    const auto* look = window->findChild<QTimer*>(QLatin1String(SETTLING), Qt::FindDirectChildrenOnly);
    return look && look->isActive();
}

bool ScreenFit::liesStill(const QWidget* window) {
    return settling(window) && window->property(STILL).toBool();
}

QMargins ScreenFit::frameOf(const QWidget* window) {
    const QMargins own = platformFrame(window);
    return own.isNull() && !window->windowFlags().testFlag(Qt::FramelessWindowHint) ? lastFrame() : own;
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        // The window system's word on where a window is: an answer to the program's request, or not.
        if (event->spontaneous() && watched->isWindowType()) {
            watched->setProperty(REPORTS, watched->property(REPORTS).toInt() + 1);
            if (event->type() == QEvent::Resize)
                watched->setProperty(RESIZED, reportClock().elapsed());
        }
        return false;
    case QEvent::Show:
        break;
    case QEvent::WindowStateChange:
        if (watched->isWidgetType())
            followState(static_cast<QWidget*>(watched), event->spontaneous(),
                        static_cast<QWindowStateChangeEvent*>(event)->oldState() &
                            (Qt::WindowMaximized | Qt::WindowFullScreen));
        return false;
    default:
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!isGuarded(window))
        return false;
    // Before the window maps, so that the window manager knows its largest size from the start.
    guard(window);
    if (QWindow* handle = window->windowHandle(); handle && !handle->property(SHOWN).toBool()) {
        handle->setProperty(SHOWN, true);
        connect(handle, &QWindow::screenChanged, window, [window] { guard(window); });
    }
    if (window->property(SHOWN).toBool())
        return false;
    window->setProperty(SHOWN, true);
    // Placed at once without its frame, so that it shows as near its place as it can.
    const bool moved = place(window, true);
    settle(window, moved ? QList<QRect>{placeOf(window)} : QList<QRect>{});
    return false;
}
