#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <utility>

class QWidget;

// Where a floating window was left: its place (and size) kept in the settings store in twips.
namespace floatingplace {

// The stored value of `key` in twips, or `fallback` when it is missing or not a number.
double storedTwips(const QString& key, double fallback);
// Each key's pixels as twips, in one write: a window's place is kept whole or not at all.
void storeTwips(const QList<std::pair<QString, int>>& pixels);
// Where a window of that size opens when its frame's corner was stored at `stored`: there where the
// window, its frame counted, lies wholly on the screens; else moved onto one.
QPoint placeFor(const QWidget* window, const QPoint& stored, const QSize& size);

} // namespace floatingplace
