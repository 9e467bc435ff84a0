/*
 * Computes relative luminance and contrast ratios of colours and uses them to pick black or white
 * text for a background the program fixes. setBackground sets the colour in every state and gives
 * the matching text role the colour chosen by textOn.
 */
#include "Contrast.h"

#include <QFont>
#include <QWidget>
#include <cmath>

namespace Contrast {

namespace {
double linear(int channel) {
    const double c = channel / 255.0;
    // Example: a channel of 255 gives 1.0 and a channel of 0 gives 0.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

QPalette::ColorRole textRole(QPalette::ColorRole background) {
    switch (background) {
    case QPalette::Base:
        return QPalette::Text;
    case QPalette::Button:
        return QPalette::ButtonText;
    default:
        // Every other role, Window included, pairs with WindowText.
        return QPalette::WindowText;
    }
}
} // namespace

double minimumFor(const QFont& font) {
    const qreal points = font.pointSizeF();
    // Example: 14 points bold counts as large and needs 3.0, while 14 points regular needs 4.5.
    const bool large = points >= 18 || (points >= 14 && font.bold());
    return large ? MINIMUM_LARGE : MINIMUM;
}

double luminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

double ratio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The order of the two arguments does not matter. Example: black (0) and white (1) give 1.05 /
    // 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor textOn(const QColor& background) {
    // On a tie, black is chosen.
    return ratio(Qt::black, background) >= ratio(Qt::white, background) ? QColor(Qt::black) : QColor(Qt::white);
}

void setBackground(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::All, role, color);
    palette.setColor(QPalette::All, textRole(role), textOn(color));
    widget->setPalette(palette);
}

} // namespace Contrast
