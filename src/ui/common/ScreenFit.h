#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

// Keeps each window the program opens within its screen's available area, its frame included. A
// window that fits keeps its place and size; one that does not is made smaller where it allows and
// moved, its title bar kept on the screen. A window manager frames a window only after it shows, so
// each window is fitted when it shows and once more when its frame is known.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ScreenFit(QObject* parent) : QObject(parent) {}
};
