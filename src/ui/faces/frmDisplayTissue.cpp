/*
 * Keeps at most one floating tissue display window. showFloating creates it on first use and puts
 * it on top; loaded returns it while it is open. Closing it stores its place and size in twips and
 * forgets it. A QPointer holds it, so it also reads null once Qt deletes the object.
 */
#include "frmDisplayTissue.h"

#include "DisplayTissue.h"
#include "FloatingPlace.h"
#include "PropertyBag.h"
#include "SettingsWrite.h"
#include "Twips.h"
#include "WindowHelpers.h"

#include <QCloseEvent>
#include <QPointer>

namespace {
QPointer<frmDisplayTissue>& theWindow() {
    // The function-local static is made on the first call, so the pointer is null before any
    // window exists.
    static QPointer<frmDisplayTissue> window;
    return window;
}
const QString leftKey = QStringLiteral("TissueDisplayLeft");
const QString topKey = QStringLiteral("TissueDisplayTop");
const QString widthKey = QStringLiteral("TissueDisplayWidth");
const QString heightKey = QStringLiteral("TissueDisplayHeight");
} // namespace

frmDisplayTissue* frmDisplayTissue::loaded() {
    return theWindow();
}

frmDisplayTissue* frmDisplayTissue::showFloating() {
    if (!theWindow())
        theWindow() = new frmDisplayTissue();
    setTopMost(theWindow());
    return theWindow();
}

frmDisplayTissue::frmDisplayTissue() : QWidget(nullptr, Qt::Tool) {
    setObjectName(QStringLiteral("frmDisplayTissue"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tissue Display"));
    Forms::add(this);
    DisplayTissue1 = new DisplayTissue(this);
    DisplayTissue1->setObjectName(QStringLiteral("DisplayTissue1"));
    PropertyBag bag;
    // The bag is filled before readProperties, which reads the display's text base and font from
    // it.
    bag.write(QStringLiteral("textBase"), 300, {});
    bag.write(QStringLiteral("Font"), QFont(QStringLiteral("Tahoma"), 8), {});
    DisplayTissue1->readProperties(bag);
    // Defaults in twips at first use: corner 1000,1000, size 3165 by 1950.
    const QRect stored(Twips::pixels(int(floatingplace::storedTwips(leftKey, 1000))),
                       Twips::pixels(int(floatingplace::storedTwips(topKey, 1000))),
                       Twips::pixels(int(floatingplace::storedTwips(widthKey, 3165))),
                       Twips::pixels(int(floatingplace::storedTwips(heightKey, 1950))));
    // At least 40 by 30 pixels, so a stored zero or negative size still gives a usable window.
    resize(qMax(stored.width(), 40), qMax(stored.height(), 30));
    // Placed after resizing, because placeFor fits the window at its current size() onto the
    // screens.
    move(floatingplace::placeFor(this, stored.topLeft(), size()));
}

void frmDisplayTissue::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The display fills the window after every resize.
    DisplayTissue1->setGeometry(rect());
}

void frmDisplayTissue::closeEvent(QCloseEvent* event) {
    // The window closes whether or not its place could be kept.
    SettingsWrite::reported(QStringLiteral("frmDisplayTissue.Form_Unload"), [this] {
        floatingplace::storeTwips({{leftKey, x()}, {topKey, y()}, {widthKey, width()}, {heightKey, height()}});
    });
    event->accept();
    // Unloaded from now on, though the object itself goes with the next event-loop turn.
    if (theWindow() == this)
        theWindow() = nullptr;
}
