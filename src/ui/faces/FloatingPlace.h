#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

// Where a floating window was left: its place (and size) kept in the settings store in twips.
namespace floatingplace {

// The stored value of `key` in twips, or `fallback` when it is missing or not a number.
double storedTwips(const QString& key, double fallback);
void storeTwips(const QString& key, int pixels);
// Where a window of that size opens when its frame's corner was stored at `stored`: there, unless its
// title bar would lie on no screen, its frame counted.
QPoint placeFor(const QWidget* window, const QPoint& stored, const QSize& size);

} // namespace floatingplace
