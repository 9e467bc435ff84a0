/*
 * Keeps a floating window's place in the settings store in twips and puts a stored place back onto
 * the screens. Reading never fails: a missing or unreadable value gives the caller's fallback.
 */
#include "FloatingPlace.h"

#include "Numeric.h"
#include "RuntimeError.h"
#include "ScreenFit.h"
#include "SettingsStore.h"
#include "Twips.h"

#include <cmath>

namespace floatingplace {

double storedTwips(const QString& key, double fallback) {
    const QString text = SettingsStore::value(key, QString::number(fallback));
    try {
        const double value = num::textToDouble(text);
        // A value that is not finite or reaches 1e9 in size also gives the fallback, which keeps
        // the callers' int casts of the result in range.
        return std::isfinite(value) && std::abs(value) < 1e9 ? value : fallback;
    } catch (const RuntimeError&) {
        // A place someone typed into the file by hand: the window opens where it would at first use.
        return fallback;
    }
}

void storeTwips(const QList<std::pair<QString, int>>& pixels) {
    SettingsStore::Values values;
    for (const auto& [key, value] : pixels)
        values.append({key, QString::number(Twips::twips(value))});
    SettingsStore::setValues(values);
}

QPoint placeFor(const QWidget* window, const QPoint& stored, const QSize& size) {
    // Grown by the window's frame, so the whole framed window, not just its client area, is fitted
    // onto the screens.
    const QRect outside(stored, size.grownBy(ScreenFit::frameOf(window)));
    return ScreenFit::ontoScreens(outside, ScreenFit::screenAreas()).topLeft();
}

} // namespace floatingplace
