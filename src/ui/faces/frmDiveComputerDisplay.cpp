/*
 * Keeps at most one floating dive computer window, whose face is made for the current model, and
 * lets the host drive it through static calls. pressedBy shows it and loads a profile at a step.
 * released only hides it, so it stays loaded for the next press. followStep and replaceProfile act
 * only while the face shows the host's profile, which they check by comparing pointers. Closing
 * stores the corner in twips and forgets the window.
 */
#include "frmDiveComputerDisplay.h"

#include "DiveComputerDisplay.h"
#include "DiveComputerDisplayFactory.h"
#include "FloatingPlace.h"
#include "ProfileReader.h"
#include "Settings.h"
#include "SettingsWrite.h"
#include "Twips.h"
#include "WindowHelpers.h"

#include <QCloseEvent>
#include <QPointer>

namespace {
QPointer<frmDiveComputerDisplay>& theWindow() {
    static QPointer<frmDiveComputerDisplay> window;
    return window;
}
const QString leftKey = QStringLiteral("DiveComputerDisplayLeft");
const QString topKey = QStringLiteral("DiveComputerDisplayTop");
constexpr double defaultPlace = 1000;
} // namespace

frmDiveComputerDisplay* frmDiveComputerDisplay::loaded() {
    return theWindow();
}

frmDiveComputerDisplay* frmDiveComputerDisplay::showFloating() {
    if (!theWindow())
        theWindow() = new frmDiveComputerDisplay();
    setTopMost(theWindow());
    return theWindow();
}

void frmDiveComputerDisplay::pressedBy(std::shared_ptr<ProfileReader> profile, qint16 step) {
    DiveComputerDisplay* face = showFloating()->diveComputerDisplay();
    // The face is null when the factory made none for the model (see the constructor); the window
    // is shown even then.
    if (!face || !profile)
        return;
    face->addProfile(std::move(profile));
    face->updateDisplay(step);
}

void frmDiveComputerDisplay::released() {
    // Hidden, not closed: the window stays loaded and keeps its place, and its place is stored
    // only when it closes.
    if (frmDiveComputerDisplay* window = loaded())
        window->hide();
}

void frmDiveComputerDisplay::followStep(const ProfileReader* hostProfile, qint16 step) {
    frmDiveComputerDisplay* window = loaded();
    DiveComputerDisplay* face = window ? window->diveComputerDisplay() : nullptr;
    // Another profile in the face means this host no longer drives it, so its steps are ignored.
    if (face && hostProfile && face->currentProfile().get() == hostProfile)
        face->updateDisplay(step);
}

void frmDiveComputerDisplay::replaceProfile(const ProfileReader* oldProfile,
                                            std::shared_ptr<ProfileReader> newProfile) {
    frmDiveComputerDisplay* window = loaded();
    DiveComputerDisplay* face = window ? window->diveComputerDisplay() : nullptr;
    // When the face shows some other profile, nothing changes and newProfile is released on
    // return.
    if (face && oldProfile && face->currentProfile().get() == oldProfile)
        face->addProfile(std::move(newProfile));
}

frmDiveComputerDisplay::frmDiveComputerDisplay() : QWidget(nullptr, Qt::Tool) {
    setObjectName(QStringLiteral("frmDiveComputerDisplay"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Dive Computer"));
    Forms::add(this);
    m_face = createDiveComputerDisplay(Settings::instance().currentDiveComputer(), this);
    // The window is the size of the face, which fills it.
    if (m_face) {
        m_face->move(0, 0);
        m_face->show();
        // The size is fixed, so only the corner is stored on close.
        setFixedSize(m_face->size());
    } else {
        // Without a face, a fixed size of 3915 by 4770 twips.
        setFixedSize(Twips::pixels(3915), Twips::pixels(4770));
    }
    const QPoint place(Twips::pixels(int(floatingplace::storedTwips(leftKey, defaultPlace))),
                       Twips::pixels(int(floatingplace::storedTwips(topKey, defaultPlace))));
    move(floatingplace::placeFor(this, place, size()));
}

void frmDiveComputerDisplay::closeEvent(QCloseEvent* event) {
    // The window closes whether or not its place could be kept.
    SettingsWrite::reported(QStringLiteral("frmDiveComputerDisplay.Form_Unload"), [this] {
        // Only left and top: the size always comes from the face.
        floatingplace::storeTwips({{leftKey, x()}, {topKey, y()}});
    });
    event->accept();
    // Unloaded from now on, though the object itself goes with the next event-loop turn.
    if (theWindow() == this)
        theWindow() = nullptr;
}
