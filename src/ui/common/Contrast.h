#pragma once

#include <QColor>
#include <QPalette>

class QFont;
class QWidget;

// A background the program fixes must carry its own text colour: left to the desktop's palette, a
// dark theme's light text would stand on the fixed light colour and could not be read.
//
//     Contrast::setBackground(label, QPalette::Window, QColor(0xE0, 0xE0, 0xE0)); // and black text
namespace Contrast {

// The least contrast at which a text reads; large text (18 points, or 14 bold) reads down to the lower one.
constexpr double MINIMUM = 4.5;
constexpr double MINIMUM_LARGE = 3.0;
double minimumFor(const QFont& font);

// The colour's relative luminance, 0 for black to 1 for white.
double luminance(const QColor& color);
// The contrast ratio of two colours, from 1 (the same) to 21 (black and white).
double ratio(const QColor& a, const QColor& b);
// Black or white, whichever reads better on `background`.
QColor textOn(const QColor& background);
// Gives `widget` the background `color` in `role` (Window, Base or Button) in every state, and the text
// role that goes with it black or white to read on it.
void setBackground(QWidget* widget, QPalette::ColorRole role, const QColor& color);

} // namespace Contrast
