#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

// Keeps each window the program opens within its screen's available area, its frame included. A
// window that fits keeps its place and size; one that does not is made smaller where it allows and
// moved, its title bar kept on the screen. A window manager frames and places a window only after it
// shows, and answers each move the program asks for later still on a busy machine: each window is
// fitted when it shows and again whenever it lies where it does not fit, until it has lain where it
// fits for a while; a move or resize that nobody asked of the window manager, once the window shows
// where it fits, is the user's and stays. No window may grow past its screen's available area,
// whatever geometry the window manager sends (some answer a scaled window that has no largest size
// with one of tens of thousands of pixels), yet each may be maximized to all of it. A screen that
// changes size or work area, comes or goes, bounds the windows anew, and the windows on a screen that
// shrinks are fitted into it again; a maximized or full-screen window stays so, filling the new
// screen, and is fitted once it is back in its place.
//
//   ScreenFit::install(); // once, before the first window
class ScreenFit : public QObject {
public:
    // Watches every window of the application from now on.
    static void install();
    // The window's new geometry (its inside, as QWidget::geometry()) so that its frame lies within
    // `available`; the size never goes below `minimum`, and where the frame is still larger than the
    // area its top-left corner stands at the area's.
    static QRect fitted(const QRect& geometry, const QMargins& frame, const QSize& minimum, const QRect& available);
    // Fits the window now, with the frame its platform knows of.
    static void fit(QWidget* window);
    // The largest size for a window of that own largest size on `available`: the area itself, so that
    // a maximized window, whose frame is smaller or lies past the screen's edges, gets all of it;
    // never below `minimum`.
    static QSize largest(const QSize& own, const QSize& minimum, const QRect& available);

    // A window frame (its outside) where it lies wholly on the screens; else moved onto the screen
    // that shows most of it (the first where none does), all of it where it fits, its corner at the
    // screen's where it does not. The tool windows keep the places stored for them by this rule rather
    // than being fitted.
    static QRect ontoScreens(const QRect& frame, const QList<QRect>& screens);
    // The available areas of the desktop's screens.
    static QList<QRect> screenAreas();
    // The window's frame, or before the window manager has framed it, the frame it gave the last
    // window it framed.
    static QMargins frameOf(const QWidget* window);

    // Whether the window is still being fitted as the window manager frames and places it, and whether
    // it meanwhile lies still where it fits: a move or resize that nobody asked for is the user's.
    static bool settling(const QWidget* window);
    static bool liesStill(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ScreenFit(QObject* parent) : QObject(parent) {}
};
