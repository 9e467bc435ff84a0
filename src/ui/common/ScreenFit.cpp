#include "ScreenFit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <memory>

namespace {

// Kept on the window itself, so that nothing outlives it.
const char* const SHOWN = "screenFitShown";
// The largest size the window gave itself, and the one given here: a largest size other than the one
// given here is the window's own, set since.
const char* const OWN_LARGEST = "screenFitOwnLargest";
const char* const GIVEN_LARGEST = "screenFitGivenLargest";

// The window manager frames a window soon after it shows, later on a busy machine, and tells Qt of
// the frame without always moving the window: it is looked for at this interval.
constexpr int LOOK_MS = 50;
// A window still without a frame after this long is taken to have none.
constexpr int FRAME_WAIT_MS = 10000;
// Once framed, the window manager may still answer older requests: the window is fitted again for
// this long, unless someone else moves or resizes it first.
constexpr int SETTLE_MS = 1000;
// At a fractional scale a place goes to device pixels and back: it may come back a pixel off.
constexpr int ROUNDING = 2;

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

bool isPlaced(const QWidget* window) {
    return !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

bool isFramed(const QWidget* window) {
    return window->windowFlags().testFlag(Qt::FramelessWindowHint) || !platformFrame(window).isNull();
}

// Where the window is, as move() and resize() set it: the frame's corner and the inside's size.
QRect placeOf(const QWidget* window) {
    return QRect(window->pos(), window->size());
}

bool near(const QRect& a, const QRect& b) {
    return std::abs(a.left() - b.left()) <= ROUNDING && std::abs(a.top() - b.top()) <= ROUNDING &&
           std::abs(a.width() - b.width()) <= ROUNDING && std::abs(a.height() - b.height()) <= ROUNDING;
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

// No geometry from outside makes the window larger than its screen's available area.
void guard(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QSize current = window->maximumSize();
    const QVariant given = window->property(GIVEN_LARGEST);
    if (!given.isValid() || given.toSize() != current)
        window->setProperty(OWN_LARGEST, current);
    const QSize largest = ScreenFit::largest(window->property(OWN_LARGEST).toSize(), platformFrame(window),
                                             window->minimumSize(), screen->availableGeometry());
    window->setProperty(GIVEN_LARGEST, largest);
    if (largest != current)
        window->setMaximumSize(largest);
}

// The window's rule applied: a tool window back onto a screen, any other fitted. True when it moved
// or changed size.
bool place(QWidget* window) {
    if (!isPlaced(window))
        return false;
    const QRect before = placeOf(window);
    if (keepsPlace(window)) {
        const QRect outside(window->pos(), window->size().grownBy(platformFrame(window)));
        const QPoint corner = ScreenFit::ontoScreens(outside, ScreenFit::screenAreas()).topLeft();
        if (corner != outside.topLeft())
            window->move(corner);
    } else {
        ScreenFit::fit(window);
    }
    return placeOf(window) != before;
}

// Places the window whenever it is framed, from its showing until it has settled or someone else has
// moved or resized it: a move the program did not ask for is the user's, and stays.
void watch(QWidget* window, const QList<QRect>& asked) {
    struct Watch {
        QElapsedTimer clock;
        qint64 framedAt = -1;
        QList<QRect> asked;
        QRect left;
    };
    auto state = std::make_shared<Watch>();
    state->clock.start();
    state->asked = asked;
    auto* look = new QTimer(window);
    const auto done = [look] {
        look->stop();
        look->deleteLater();
    };
    QObject::connect(look, &QTimer::timeout, window, [window, state, done] {
        Watch& w = *state;
        if (!window->isVisible()) {
            done();
            return;
        }
        if (w.framedAt < 0) {
            if (!isFramed(window)) {
                if (w.clock.elapsed() >= FRAME_WAIT_MS)
                    done();
                return;
            }
            w.framedAt = w.clock.elapsed();
            if (!platformFrame(window).isNull())
                lastFrame() = platformFrame(window);
            guard(window);
        } else if (const QRect now = placeOf(window);
                   !near(now, w.left) &&
                   std::none_of(w.asked.begin(), w.asked.end(), [&now](const QRect& r) { return near(now, r); })) {
            done();
            return;
        }
        if (place(window))
            w.asked.append(placeOf(window));
        w.left = placeOf(window);
        if (w.clock.elapsed() - w.framedAt >= SETTLE_MS)
            done();
    });
    look->start(LOOK_MS);
}

} // namespace

void ScreenFit::install() {
    static ScreenFit* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new ScreenFit(qApp);
    qApp->installEventFilter(filter);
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
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QMargins frame = platformFrame(window);
    const QRect before = window->geometry();
    const QRect wanted = fitted(before, frame, window->minimumSize(), screen->availableGeometry());
    if (wanted == before)
        return;
    if (frame.isNull()) {
        // Not framed yet: the place asked for is the frame's, wherever the window manager puts it.
        window->resize(wanted.size());
        window->move(wanted.topLeft());
    } else {
        // Qt may learn the frame before the window's own idea of it follows: the inside is set.
        window->setGeometry(wanted);
    }
}

QSize ScreenFit::largest(const QSize& own, const QMargins& frame, const QSize& minimum, const QRect& available) {
    return own.boundedTo(available.size().shrunkBy(frame)).expandedTo(minimum);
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

QMargins ScreenFit::frameOf(const QWidget* window) {
    const QMargins own = platformFrame(window);
    return own.isNull() && !window->windowFlags().testFlag(Qt::FramelessWindowHint) ? lastFrame() : own;
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !watched->isWidgetType())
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
    QList<QRect> asked{placeOf(window)};
    // Placed at once without its frame, so that it shows as near its place as it can.
    if (place(window))
        asked.append(placeOf(window));
    watch(window, asked);
    return false;
}
