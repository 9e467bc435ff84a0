/*
 * A top-level window showing one dive's profile, with a toolbar, a dive computer face, a tissue
 * display and a dive graph, all laid out in twips. ProfileHost supplies the graph, the tissue
 * display and the face, plus a ProfileReplay that holds the window's dive and profile, which the
 * accessors read through it. addDive hands a dive to the replay; each toolbar command goes to
 * printing, to a floating-window toggle or to a replay step. Form_Resize is run again after each
 * of these, and on every resize, with each layout step in its own runSkippingFailure call.
 */
#include "frmProfile.h"
#include "DiveDateText.h"

#include "CommandFailure.h"
#include "DisplayTissue.h"
#include "Dive.h"
#include "DiveComputerFace.h"
#include "DiveGraph.h"
#include "DiveModule.h"
#include "FloatingDisplays.h"
#include "FormLocalizer.h"
#include "MainModule.h"
#include "ProfileHost.h"
#include "ProfileReplay.h"
#include "PropertyBag.h"
#include "RunSkippingFailure.h"
#include "ShownProfilePrinting.h"
#include "Twips.h"
#include "WindowHelpers.h"

#include <QAction>
#include <QFrame>
#include <QLocale>
#include <QToolBar>

namespace {

// This converts twips to pixels by dividing by TWIPS_PER_PIXEL and rounding to the nearest pixel.
int pixels(double t) {
    return qRound(t / TWIPS_PER_PIXEL);
}

void place(QWidget* widget, double left, double top, double width, double height) {
    // Width and height are clamped at 0 for a window narrower than the parts beside the graph;
    // left and top are not clamped.
    widget->setGeometry(pixels(left), pixels(top), std::max(0, pixels(width)), std::max(0, pixels(height)));
}

int twipsOf(int px) {
    return Twips::twips(px);
}

// Graph and tissue bars as the window keeps them: the graph's white surface colour, the graph taking
// the focus from a click only.
ProfileHost::Look look() {
    // This starts from ProfileHost's graph surface and then overrides its ForeColor.
    ProfileHost::Look look;
    look.graph = ProfileHost::graphSurface();
    look.graph.write(QStringLiteral("ForeColor"), 15, {});
    look.tissue.write(QStringLiteral("textBase"), 300, {});
    look.graphFocus = Qt::ClickFocus;
    return look;
}

} // namespace

frmProfile::frmProfile(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("frmProfile"));
    setTag(this, QStringLiteral("1800"));
    // Closing destroys the window, which runs the destructor and unloads the floating windows.
    setAttribute(Qt::WA_DeleteOnClose);
    Forms::add(this);
    // The design size is given in twips and converted here.
    resize(pixels(DESIGN_WIDTH), pixels(DESIGN_HEIGHT));

    toolbarLeft = new QToolBar(this);
    toolbarLeft->setObjectName(QStringLiteral("toolbarLeft"));
    toolbarLeft->setIconSize(QSize(16, 16));
    buttons = ProfileHost::buildToolbar(toolbarLeft, false);
    connect(toolbarLeft, &QToolBar::actionTriggered, this,
            [this](QAction* action) { toolbarLeft_ButtonClick(action->data().toString()); });

    verticalSplitter = new QFrame(this);
    verticalSplitter->setObjectName(QStringLiteral("verticalSplitter"));
    verticalSplitter->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    horizontalSplitter = new QFrame(this);
    horizontalSplitter->setObjectName(QStringLiteral("horizontalSplitter"));
    horizontalSplitter->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    // The host is created before anything calls replay(), which goes through m_host.
    m_host = std::make_unique<ProfileHost>(this, look());
    DisplayTissue1 = m_host->tissue();
    DiveGraph1 = m_host->graph();
    replay().setPreviousDiveLookup([](const Dive& dive) { return DiveModule::getPreviousDive(dive, false); });
    replay().addStepKeys(this);

    centerForm(this);
    m_host->createFace();
    if (QWidget* face = m_host->faceWidget())
        place(face, 0, 0, Faces::FACE_WIDTH, Faces::FACE_HEIGHT);
    Form_Resize();
}

frmProfile::~frmProfile() {
    // The floating windows close with the window, whoever opened them.
    Floating::unloadAll();
}

DiveComputerFace* frmProfile::diveComputerDisplay() const {
    return m_host->face();
}

ProfileReplay& frmProfile::replay() {
    return m_host->replay();
}

const std::shared_ptr<Dive>& frmProfile::currentDive() const {
    return m_host->replay().dive();
}

const std::shared_ptr<Profile>& frmProfile::diveProfile() const {
    return m_host->replay().profile();
}

void frmProfile::addDive(std::shared_ptr<Dive> cDive, const QList<std::shared_ptr<Dive>>* pDives) {
    // The window is laid out again so that the title and the layout follow the new dive.
    replay().showDive(std::move(cDive), pDives, false);
    Form_Resize();
}

bool frmProfile::isFaceShown() const {
    const QWidget* face = m_host->faceWidget();
    return face && !face->isHidden();
}

void frmProfile::Form_Resize() {
    const int scaleWidth = twipsOf(width());
    const int scaleHeight = twipsOf(height());
    // A model without a face lays out as if its face were hidden: the tissue display takes the
    // face's place below the toolbar.
    QWidget* face = m_host->faceWidget();
    // Without a face, the tissue display starts right below the toolbar.
    const auto faceTop = [&] { return face ? twipsOf(face->y()) : twipsOf(toolbarLeft->geometry().bottom() + 1); };
    const auto faceHeight = [&] { return isFaceShown() ? twipsOf(face->height()) : 0; };
    // The graph's left edge is the face width, unless the toolbar becomes vertical.
    int splitterLeft = Faces::FACE_WIDTH;

    runSkippingFailure([this] { localizeForm(this); });
    runSkippingFailure([this] {
        if (const std::shared_ptr<Dive>& dive = currentDive()) {
            const QLocale locale;
            setWindowTitle(getString(1000) + QStringLiteral(": ") +
                           locale.toString(dive->getDateTime(), DiveDateText::withoutZoneOrPeriod(
                                                                    locale.dateTimeFormat(QLocale::ShortFormat))));
        }
    });
    runSkippingFailure([&] {
        // With both the face and the tissue display hidden, the toolbar stands vertically along
        // the left edge and the splitter moves to its width.
        if (!isFaceShown() && DisplayTissue1->isHidden()) {
            toolbarLeft->setOrientation(Qt::Vertical);
            toolbarLeft->setGeometry(0, 0, toolbarLeft->sizeHint().width(), height());
            splitterLeft = twipsOf(toolbarLeft->width());
        } else {
            toolbarLeft->setOrientation(Qt::Horizontal);
            place(toolbarLeft, 0, 0, splitterLeft, twipsOf(toolbarLeft->sizeHint().height()));
        }
        // frameGeometry includes the window frame, so the splitter is at least as tall as the
        // client area.
        place(verticalSplitter, splitterLeft, 0, SPLITTER_SIZE, twipsOf(frameGeometry().height()));
    });
    runSkippingFailure(
        [&] { place(horizontalSplitter, splitterLeft, scaleHeight, scaleWidth - splitterLeft, SPLITTER_SIZE); });
    runSkippingFailure([&] {
        if (face)
            place(face, 0, twipsOf(toolbarLeft->geometry().bottom() + 1), Faces::FACE_WIDTH, Faces::FACE_HEIGHT);
    });
    runSkippingFailure([&] {
        // When the face is hidden, faceHeight is 0 and the tissue display starts where the face
        // would be.
        const int top = faceTop() + faceHeight();
        place(DisplayTissue1, 0, top, splitterLeft - 100, scaleHeight - top);
    });
    runSkippingFailure([&] {
        // Offsetting by 100 and shrinking by 200 twips leaves a 100-twip gap on each side of the
        // graph, matching the tissue display's right-hand gap of 100 twips.
        place(DiveGraph1, splitterLeft + 100, 0, scaleWidth - splitterLeft - 200, scaleHeight);
        DiveGraph1->Refresh();
    });
    // The diver is put back at its own position after the graph has been resized and refreshed.
    runSkippingFailure([this] { DiveGraph1->moveDiver(DiveGraph1->getCurrentDiverPosition()); });
}

void frmProfile::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmProfile::toolbarLeft_ButtonClick(const QString& key) {
    // Nothing a command fails with may leave the event loop's call.
    try {
        // Print keys are tried first, then floating-window toggles; any other key becomes a replay
        // step.
        if (const auto output = ShownProfilePrinting::outputOf(key)) {
            // The descriptive record is the window's own dive's, whatever the main window selects now.
            if (const std::shared_ptr<Dive>& dive = currentDive())
                ShownProfilePrinting::print(diveProfile(), DiveGraph1->getCurrentDiverPosition(), dive->diveID(),
                                            *output, this);
        } else if (!replay().toggleFloating(key, buttons.value(key))) {
            replay().step(key);
        }
    } catch (const std::exception& error) {
        CommandFailure::reportAt(QStringLiteral("frmProfile.toolbarLeft_ButtonClick"),
                                 QStringLiteral("Error running the command ") + key, error);
    }
    // The window is laid out again after every command, including a failed one.
    Form_Resize();
}
