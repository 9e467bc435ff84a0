#include "Twips.h"

#include "Contrast.h"

#include <QLabel>

namespace Twips {

QRect pixels(int left, int top, int width, int height) {
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

QRect pixels(const QRect& twips) {
    return pixels(twips.left(), twips.top(), twips.width(), twips.height());
}

QRect twips(const QRect& pixels) {
    return QRect(twips(pixels.left()), twips(pixels.top()), twips(pixels.width()), twips(pixels.height()));
}

void makeTitleBand(QLabel* label) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    // White reads on the mid grey only as a large heading; a smaller one gets a grey just dark enough.
    const QColor grey = Contrast::minimumFor(bold) < Contrast::MINIMUM ? QColor(128, 128, 128) : QColor(118, 118, 118);
    label->setAutoFillBackground(true);
    QPalette band = label->palette();
    band.setColor(QPalette::Window, grey);
    band.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(band);
}

} // namespace Twips
