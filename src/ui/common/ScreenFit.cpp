#include "ScreenFit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// Kept on the window itself, so that nothing outlives it.
const char* const SHOWN = "screenFitShown";

// The window manager frames a window soon after it shows, later on a busy machine, and tells Qt of
// the frame without always moving the window: it is looked for at this interval.
constexpr int LOOK_MS = 50;
// A window still without a frame after this long is taken to have none.
constexpr int FRAME_WAIT_MS = 10000;
// Once framed, the window manager may still answer older requests: the window is fitted again for
// this long, and a move or resize after it is the user's own.
constexpr int SETTLE_MS = 1000;

bool isFitted(const QWidget* window) {
    if (!window->isWindow() || window->testAttribute(Qt::WA_DontShowOnScreen))
        return false;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return false;
    // Menus, tool tips and pop-ups place themselves; the floating tool windows keep the places stored
    // for them.
    switch (window->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::SplashScreen:
        return true;
    default:
        return false;
    }
}

QMargins frameOf(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

bool isFramed(const QWidget* window) {
    return window->windowFlags().testFlag(Qt::FramelessWindowHint) || !frameOf(window).isNull();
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

// Fits the window whenever it is framed, from its showing until it has settled.
void watch(QWidget* window) {
    auto* look = new QTimer(window);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(look, &QTimer::timeout, window, [window, look, clock, framedAt = qint64(-1)]() mutable {
        if (framedAt < 0 && isFramed(window))
            framedAt = clock.elapsed();
        if (framedAt >= 0 && window->isVisible())
            ScreenFit::fit(window);
        const bool done = framedAt >= 0 ? clock.elapsed() - framedAt >= SETTLE_MS : clock.elapsed() >= FRAME_WAIT_MS;
        if (done || !window->isVisible())
            look->deleteLater();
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
    const QMargins frame = frameOf(window);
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

bool ScreenFit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!isFitted(window) || window->property(SHOWN).toBool())
        return false;
    window->setProperty(SHOWN, true);
    // Fitted at once without its frame, so that it shows as near its place as it can.
    fit(window);
    watch(window);
    return false;
}
