/*
 * Runs the live dive simulator window around a SimulationEngine and a set of SimulatorDisplays
 * (graph, face, tissue bars). The constructor builds the recorder panel and the command toolbar,
 * pushes the initial slider values into the engine, lays the window out and starts Timer1. Each
 * tick asks the engine what changed and updates only the labels and displays that this result
 * needs. Every user or timer handler runs through guarded, so a thrown std::exception becomes a
 * failure notice and the window and its dive stay usable. Form_Resize switches between two
 * layouts, depending on whether the face or the tissue bars still sit inside the window.
 */
#include "frmSimulator.h"

#include "CommandFailure.h"
#include "Dive.h"
#include "FailureNotices.h"
#include "FormLocalizer.h"
#include "MainModule.h"
#include "Profile.h"
#include "Seams.h"
#include "ShownProfilePrinting.h"
#include "SimulatedDive.h"
#include "SimulatorDisplays.h"
#include "SimulatorLook.h"
#include "SimulatorTexts.h"
#include "Twips.h"
#include "WindowHelpers.h"
#include "frmSimulatorSave.h"
#include "frmSimulatorSettings.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSlider>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {
// The window's design, in twips.
constexpr int CLIENT_WIDTH = 11655;
constexpr int CLIENT_HEIGHT = 7545;
// The face size sets the window's minimum size, the width of the left column while the face or
// tissue is docked, and where the tissue bars start.
constexpr int FACE_WIDTH = 3975;
constexpr int FACE_HEIGHT = 4830;
// Height of the bottom-right strip that holds the recorder panel; the graph takes everything above
// it.
constexpr int PANEL_HEIGHT = 1635;
// Margin that keeps the tissue bars and the graph off the vertical splitter and the window edge.
constexpr int GAP = 100;
constexpr int TOOLBAR_HEIGHT = 26; // pixels: the 16-pixel pictures with their frame

using Button = SimulationEngine::Button;
} // namespace

// The engine takes the dive before any display exists, because the display callbacks and the
// initial showing read from it. The displays are created here when none are passed in.
frmSimulator::frmSimulator(std::shared_ptr<Dive> dive, QWidget* owner, std::unique_ptr<SimulatorDisplays> displays)
    : QWidget(owner, Qt::Window), m_displays(std::move(displays)) {
    setObjectName(QStringLiteral("frmSimulator"));
    setTag(this, QStringLiteral("1850"));
    // Closing does not delete the window, so its saved-dive fields and its engine outlive the
    // close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    Forms::add(this);

    m_engine = std::make_unique<SimulationEngine>(std::move(dive));
    if (!m_displays)
        m_displays = SimulatorDisplays::create(this);
    // The displays report the diver's movement and depth edits through these callbacks, each
    // wrapped in guarded under its own origin name.
    m_displays->onDiverMovement = [this](qint16 step) {
        guarded("frmSimulator.DiveGraph1_DiverMovement", [this, step] { onDiverMovement(step); });
    };
    m_displays->onDepthChange = [this](double depth, qint16 step) {
        guarded("frmSimulator.DiveGraph1_DepthChange", [this, depth, step] { onDepthChange(depth, step); });
    };
    buildControls();
    // Localizing comes after the controls are built, so it reaches the widgets and tags that exist
    // only from this point.
    localizeForm(this);

    showElapsedTime();
    showRecorderState();
    // The sliders got their values in buildRecorder before their signals were connected, so these
    // direct calls push the starting speed and time scale into the engine and labels.
    sliderVelocity_Scroll();
    m_displays->addProfile(m_engine->sharedProfile());
    m_displays->resetFace();
    // This also sets Timer1's interval from the engine, which replaces the 1000 ms set in
    // buildControls before the timer starts below.
    sliderModTimer_Change();
    resize(Twips::pixels(CLIENT_WIDTH), Twips::pixels(CLIENT_HEIGHT));
    // Lays the window out once for the design size; later sizes come through resizeEvent.
    Form_Resize();
    centerForm(this);
    // The timer starts last, after the engine, the displays and the interval are ready.
    Timer1->start();
    Seams::busyPointer().setBusy(false);
}

frmSimulator::~frmSimulator() = default;

void frmSimulator::buildControls() {
    // Keeps room for the docked face plus a margin, so the layout's widths do not collapse below
    // the face.
    setMinimumSize(Twips::pixels(FACE_WIDTH) + 300, Twips::pixels(FACE_HEIGHT) + 120);

    verticalSplitter = new QFrame(this);
    verticalSplitter->setObjectName(QStringLiteral("verticalSplitter"));
    verticalSplitter->setFrameShape(QFrame::VLine);
    horizontalSplitter = new QFrame(this);
    horizontalSplitter->setObjectName(QStringLiteral("horizontalSplitter"));
    horizontalSplitter->setFrameShape(QFrame::HLine);

    frameSimulator = new QFrame(this);
    frameSimulator->setObjectName(QStringLiteral("frameSimulator"));
    frameSimulator->setFrameShape(QFrame::StyledPanel);
    // Form_Resize replaces this starting size; the recorder's child controls use fixed pixel
    // positions inside it.
    frameSimulator->resize(Twips::pixels(7275), Twips::pixels(PANEL_HEIGHT));

    buildRecorder();
    buildCommands();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmSimulator::Timer1_Timer);
}

// The panel's controls stand where the design has them, widened for the nine recorder buttons and
// for the longer labels of some languages.
void frmSimulator::buildRecorder() {
    Toolbar1 = new QToolBar(frameSimulator);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setGeometry(5, 14, 236, TOOLBAR_HEIGHT);
    // The object name is set to the key, which is how recorderButton finds the action later. Only
    // string literals are passed, so the captured pointer stays valid for the lambda's lifetime.
    const auto add = [this](const char* key, const char* tip) {
        QAction* action = Toolbar1->addAction(SimulatorLook::toolIcon(QLatin1String(key)), QString());
        action->setObjectName(QLatin1String(key));
        action->setToolTip(QLatin1String(tip));
        connect(action, &QAction::triggered, this, [this, key] {
            guarded("frmSimulator.Toolbar1_ButtonClick", [this, key] { Toolbar1_ButtonClick(QLatin1String(key)); });
        });
    };
    add("play", "1864");
    add("pause", "1865");
    add("stop", "1866");
    add("undo", "1867");
    Toolbar1->addSeparator();
    // These four move only the diver marker along the recorded samples; the engine's state is not
    // touched.
    add("FIRST", "1853");
    add("PREVIOUS", "1854");
    add("NEXT", "1855");
    add("LAST", "1856");

    lblRealTime = new QLabel(QStringLiteral("00:00"), frameSimulator);
    lblRealTime->setObjectName(QStringLiteral("lblRealTime"));
    QFont clock(QStringLiteral("Liberation Sans"));
    clock.setPointSizeF(20.25);
    clock.setBold(true);
    clock.setItalic(true);
    lblRealTime->setFont(clock);
    lblRealTime->setGeometry(250, 8, 120, 38);

    lblTimer = new QLabel(frameSimulator);
    lblTimer->setObjectName(QStringLiteral("lblTimer"));
    setTag(lblTimer, QStringLiteral("1859"));
    lblTimer->setGeometry(10, 52, 230, 18);

    sliderVelocity = new QSlider(Qt::Horizontal, frameSimulator);
    sliderVelocity->setObjectName(QStringLiteral("sliderVelocity"));
    sliderVelocity->setRange(SimulationEngine::SPEED_MIN, SimulationEngine::SPEED_MAX);
    sliderVelocity->setSingleStep(1);
    sliderVelocity->setPageStep(5);
    // setValue runs before connect, so it sends no valueChanged to this window; the constructor
    // calls the slot instead.
    sliderVelocity->setValue(SimulationEngine::SPEED_START);
    sliderVelocity->setTickPosition(QSlider::TicksBelow);
    sliderVelocity->setTickInterval(1);
    sliderVelocity->setToolTip(QStringLiteral("1862"));
    sliderVelocity->setGeometry(5, 72, 236, 26);
    // Every value change, whether by dragging, a step or a page step of 5, updates the engine's
    // speed at once.
    connect(sliderVelocity, &QSlider::valueChanged, this, &frmSimulator::sliderVelocity_Scroll);

    lblModTimer = new QLabel(frameSimulator);
    lblModTimer->setObjectName(QStringLiteral("lblModTimer"));
    lblModTimer->setGeometry(252, 52, 150, 18);

    sliderModTimer = new QSlider(Qt::Horizontal, frameSimulator);
    sliderModTimer->setObjectName(QStringLiteral("sliderModTimer"));
    sliderModTimer->setRange(SimulationEngine::SCALE_MIN, SimulationEngine::SCALE_MAX);
    sliderModTimer->setSingleStep(SimulationEngine::SCALE_STEP);
    sliderModTimer->setPageStep(SimulationEngine::SCALE_STEP);
    // Starts at the lowest time scale; the slot then turns the engine's scale into the label and
    // the timer interval.
    sliderModTimer->setValue(SimulationEngine::SCALE_MIN);
    sliderModTimer->setTickPosition(QSlider::NoTicks);
    sliderModTimer->setToolTip(QStringLiteral("1863"));
    sliderModTimer->setGeometry(248, 72, 150, 26);
    connect(sliderModTimer, &QSlider::valueChanged, this, &frmSimulator::sliderModTimer_Change);

    // Builds a checkable step button with an up or down picture; the two click handlers keep at
    // most one of them checked.
    const auto toggle = [this](const char* name, const char* tip, bool down) {
        auto* button = new QToolButton(frameSimulator);
        button->setObjectName(QLatin1String(name));
        button->setCheckable(true);
        button->setIcon(SimulatorLook::stepIcon(down));
        button->setIconSize(QSize(28, 28));
        button->setToolTip(QLatin1String(tip));
        return button;
    };
    btnStepUp = toggle("btnStepUp", "1860", false);
    btnStepUp->setGeometry(410, 10, 42, 42);
    btnStepDown = toggle("btnStepDown", "1861", true);
    btnStepDown->setGeometry(410, 56, 42, 42);
    connect(btnStepUp, &QToolButton::clicked, this, &frmSimulator::btnStepUp_Click);
    connect(btnStepDown, &QToolButton::clicked, this, &frmSimulator::btnStepDown_Click);
}

void frmSimulator::buildCommands() {
    toolbarLeft = new QToolBar(this);
    toolbarLeft->setObjectName(QStringLiteral("toolbarLeft"));
    toolbarLeft->setIconSize(QSize(16, 16));
    // key names the action for commandButton and dispatch, while picture picks the icon;
    // setFloating later swaps the floating buttons' pictures between ON and OFF.
    const auto add = [this](const char* key, const char* picture, const char* tip, bool checkable) {
        QAction* action = toolbarLeft->addAction(SimulatorLook::toolIcon(QLatin1String(picture)), QString());
        action->setObjectName(QLatin1String(key));
        action->setToolTip(QLatin1String(tip));
        action->setCheckable(checkable);
        connect(action, &QAction::triggered, this, [this, key] {
            guarded("frmSimulator.toolbarLeft_ButtonClick",
                    [this, key] { toolbarLeft_ButtonClick(QLatin1String(key)); });
        });
        return action;
    };
    add("DIVE_COMPUTER", "dcOFF", "1851", true);
    add("TISSUE", "tissueOFF", "1852", true);
    toolbarLeft->addSeparator();
    add("SAVE", "SAVE", "1872", false);
    toolbarLeft->addSeparator();
    add("PRINT", "PRINT", "1869", false);
    add("PREVIEW", "PREVIEW", "1870", false);
    toolbarLeft->addSeparator();
    add("DEPTH_CHANGE", "DEPTH_CHANGE", "1857", true);
    toolbarLeft->addSeparator();
    add("SETTINGS", "SETTINGS", "1858", false);
    // The face and tissue float toggles work only when the displays can float; otherwise they stay
    // disabled for the window's whole life.
    for (const char* key : {"DIVE_COMPUTER", "TISSUE"})
        commandButton(QLatin1String(key))->setEnabled(m_displays->canFloat());
}

// findChild matches objectName, so the keys here must match the literals given to add in
// buildRecorder; an unknown key gives a null pointer.
QAction* frmSimulator::recorderButton(const QString& key) const {
    return Toolbar1->findChild<QAction*>(key);
}

QAction* frmSimulator::commandButton(const QString& key) const {
    return toolbarLeft->findChild<QAction*>(key);
}

// The engine decides which recorder actions apply in its current state; SAVE lives on the other
// toolbar but follows the same rule.
void frmSimulator::showRecorderState() {
    recorderButton(QStringLiteral("play"))->setEnabled(m_engine->isEnabled(Button::Play));
    recorderButton(QStringLiteral("pause"))->setEnabled(m_engine->isEnabled(Button::Pause));
    recorderButton(QStringLiteral("stop"))->setEnabled(m_engine->isEnabled(Button::Stop));
    recorderButton(QStringLiteral("undo"))->setEnabled(m_engine->isEnabled(Button::Undo));
    commandButton(QStringLiteral("SAVE"))->setEnabled(m_engine->isEnabled(Button::Save));
}

void frmSimulator::showElapsedTime() {
    lblRealTime->setText(m_engine->elapsedTimeText());
}

// Only std::exception is caught. The notice kind comes from where the failure arose: a resize is
// Redrawn, anything under a timer tick (m_ticking set) is ByItself, and everything else is Asked.
void frmSimulator::guarded(const char* origin, const std::function<void()>& handler, bool redrawn) {
    try {
        handler();
    } catch (const std::exception& error) {
        const QString text = CommandFailure::textAt(QLatin1String(origin), QStringLiteral("Error"), error);
        using Repeat = FailureNotices::Repeat;
        FailureNotices::instance().tell(text, this,
                                        redrawn     ? Repeat::Redrawn
                                        : m_ticking ? Repeat::ByItself
                                                    : Repeat::Asked);
    }
}

// While a failure notice is up, ticks are skipped, so the simulated time does not move on behind
// the box.
void frmSimulator::Timer1_Timer() {
    // The dive does not run on unseen while a failure is told.
    if (FailureNotices::instance().telling())
        return;
    // m_ticking is restored when this scope ends, so failures from handlers outside the tick are
    // never counted as ByItself.
    const QScopedValueRollback ticking(m_ticking, true);
    guarded("frmSimulator.Timer1_Timer", [this] { tick(); });
}

void frmSimulator::tick() {
    // The result picks one update: Idle changes nothing, so the labels and buttons are left alone.
    const SimulationEngine::TickResult result = m_engine->tick();
    if (result == SimulationEngine::TickResult::Idle)
        return;
    // Before the displays, which may fail: the buttons follow the dive whatever they show.
    showElapsedTime();
    showRecorderState();
    switch (result) {
    case SimulationEngine::TickResult::Idle:
        break;
    // The limit message is shown after the buttons were refreshed, so the enabled actions already
    // match the stopped dive.
    case SimulationEngine::TickResult::LimitReached:
        Seams::message().show(SimulatorTexts::text(SimulatorTexts::Text::LimitReached), Msg::OkOnly | Msg::Information,
                              QString());
        break;
    case SimulationEngine::TickResult::DepthMoved:
        m_displays->updateDepth(m_engine->liveDepth());
        break;
    // A new sample redraws the graph, then shows the values of the newest sample and moves the
    // diver there: after the third sample, n is 3 and both calls get 3.
    case SimulationEngine::TickResult::SampleAdded: {
        m_displays->updateGraph();
        const qint16 n = qint16(m_engine->samples());
        m_displays->updateDisplay(n);
        m_displays->moveDiver(n);
        break;
    }
    }
}

// play, pause, stop and undo change the engine; the four navigation keys move only the diver. The
// button state is refreshed after every key.
void frmSimulator::Toolbar1_ButtonClick(const QString& key) {
    if (key == QLatin1String("play")) {
        m_engine->play();
    } else if (key == QLatin1String("pause")) {
        m_engine->pause();
    } else if (key == QLatin1String("stop")) {
        m_engine->stop();
    } else if (key == QLatin1String("undo")) {
        // Displays are redrawn only when the engine reports that it actually removed something.
        if (m_engine->undo())
            afterUndo();
    } else if (key == QLatin1String("FIRST")) {
        m_displays->moveDiver(0);
    } else if (key == QLatin1String("PREVIOUS")) {
        m_displays->moveDiverPrevious();
    } else if (key == QLatin1String("NEXT")) {
        m_displays->moveDiverNext();
    } else if (key == QLatin1String("LAST")) {
        // LAST uses the sample count as the diver's position, the same index that tick gives the
        // newest sample.
        m_displays->moveDiver(qint16(m_engine->samples()));
    }
    showRecorderState();
}

// Redraws after an undo. With no samples left, the graph, face and tissue go back to their empty
// state and the diver is hidden; otherwise the newest sample is shown and the diver is re-placed
// at its current position.
void frmSimulator::afterUndo() {
    showElapsedTime();
    m_displays->updateGraph();
    const qint16 m = qint16(m_engine->samples());
    if (m == 0) {
        m_displays->refreshGraph();
        m_displays->setDiverOn(false);
        m_displays->resetFace();
        m_displays->refreshTissue();
    } else {
        m_displays->updateDisplay(m);
        m_displays->moveDiver(m_displays->diverPosition());
    }
}

// Checking one step button unchecks the other; unchecking it leaves the other as it is.
void frmSimulator::btnStepDown_Click() {
    m_engine->setDescending(btnStepDown->isChecked());
    if (btnStepDown->isChecked())
        btnStepUp->setChecked(false);
}

void frmSimulator::btnStepUp_Click() {
    m_engine->setAscending(btnStepUp->isChecked());
    if (btnStepUp->isChecked())
        btnStepDown->setChecked(false);
}

void frmSimulator::sliderVelocity_Scroll() {
    m_engine->setSpeed(sliderVelocity->value());
    lblTimer->setText(m_engine->speedLabel());
}

// The engine turns the slider value into both the label text and the timer interval, so the
// timer's rate follows the time scale.
void frmSimulator::sliderModTimer_Change() {
    m_engine->setTimeScale(sliderModTimer->value());
    lblModTimer->setText(m_engine->timeScaleLabel());
    Timer1->setInterval(m_engine->timerInterval());
}

// Recomputes the profile first, because the graph and the display read the computed values.
void frmSimulator::updateAllControls(qint16 step) {
    m_engine->profile().compute();
    m_displays->updateGraph();
    m_displays->updateDisplay(step);
}

void frmSimulator::onDiverMovement(qint16 step) {
    m_displays->updateDisplay(step);
}

// The displays are refreshed only when the engine accepts the new depth for that step.
void frmSimulator::onDepthChange(double depth, qint16 step) {
    if (m_engine->replaceSample(step, depth))
        updateAllControls(step);
}

// SAVE runs only while its action is enabled and the engine is not playing. Keys that
// ShownProfilePrinting knows as an output go to printing or previewing. Form_Resize runs after
// every key, since floating the face or tissue changes the layout.
void frmSimulator::toolbarLeft_ButtonClick(const QString& key) {
    QAction* button = commandButton(key);
    if (key == QLatin1String("SAVE") && button && button->isEnabled() && !m_engine->isPlaying())
        saveSimulation();
    else if (const auto output = ShownProfilePrinting::outputOf(key))
        ShownProfilePrinting::print(m_engine->sharedProfile(), -1, -1, *output, this);
    else if (key == QLatin1String("SETTINGS"))
        editParameters();
    else if (key == QLatin1String("DEPTH_CHANGE") && button)
        setDepthChange(button->isChecked());
    else if ((key == QLatin1String("DIVE_COMPUTER") || key == QLatin1String("TISSUE")) && button)
        setFloating(key, button->isChecked());
    Form_Resize();
}

void frmSimulator::saveSimulation() {
    // The dive is prepared from the current profile before the dialog sees it.
    SimulatedDive::prepareForSave(*m_engine->dive(), m_engine->profile());
    {
        frmSimulatorSave dialog(this);
        dialog.setCurrentDive(m_engine->dive());
        dialog.exec();
        // The saved-dive fields change only when the dialog ends with OK; a cancel keeps the
        // previous save's values.
        if (dialog.bOk) {
            bSimulationSaved = true;
            diveID = dialog.diveID;
            logbookID = dialog.logbookID;
            diveLabel = dialog.diveLabel;
        }
    }
    // The dialog is already destroyed here, and the signal is sent after every dialog, carrying
    // the last saved key even when this save was cancelled.
    emit simulationSaved(diveID);
}

void frmSimulator::editParameters() {
    frmSimulatorSettings dialog(this);
    dialog.addDive(m_engine->dive());
    dialog.exec();
    // After accepted settings the face is reset and the whole profile is recomputed at the diver's
    // current position.
    if (dialog.isOk) {
        m_displays->resetFace();
        updateAllControls(m_displays->diverPosition());
    }
}

void frmSimulator::setDepthChange(bool on) {
    m_displays->setDepthChange(on);
    // Navigation is disabled while depth editing is on, so the diver is not moved during an edit.
    for (const char* key : {"FIRST", "PREVIOUS", "NEXT", "LAST"})
        recorderButton(QLatin1String(key))->setEnabled(!on);
    m_displays->updateGraph();
}

void frmSimulator::setFloating(const QString& key, bool down) {
    const bool face = key == QLatin1String("DIVE_COMPUTER");
    if (down) {
        // The busy pointer is shown only while a display is floated out, for the time the guard's
        // scope lasts.
        BusyGuard busy;
        face ? m_displays->floatFace(true) : m_displays->floatTissue(true);
    } else {
        face ? m_displays->floatFace(false) : m_displays->floatTissue(false);
    }
    const QString picture = face ? (down ? QStringLiteral("dcON") : QStringLiteral("dcOFF"))
                                 : (down ? QStringLiteral("tissueON") : QStringLiteral("tissueOFF"));
    commandButton(key)->setIcon(SimulatorLook::toolIcon(picture));
}

// Picks a layout. With neither face nor tissue visible inside the window, the command toolbar
// stands vertically at the left, 26 + 4 = 30 px wide. Otherwise it lies across the face's width,
// with the face below it and the tissue bars below the face. The recorder panel fills the bottom
// right and the graph the space above it.
void frmSimulator::Form_Resize() {
    QWidget* face = m_displays->face();
    QWidget* tissue = m_displays->tissue();
    QWidget* graph = m_displays->graph();
    const int width = this->width();
    const int height = this->height();
    // isVisibleTo(this) is false for a display that is hidden or not shown as part of this window,
    // which is the case the narrow-toolbar layout covers.
    const bool ownDisplays = (face && face->isVisibleTo(this)) || (tissue && tissue->isVisibleTo(this));

    int splitLeft = 0;
    if (!ownDisplays) {
        toolbarLeft->setOrientation(Qt::Vertical);
        toolbarLeft->setGeometry(0, 0, TOOLBAR_HEIGHT + 4, height);
        splitLeft = toolbarLeft->width();
    } else {
        splitLeft = Twips::pixels(FACE_WIDTH);
        toolbarLeft->setOrientation(Qt::Horizontal);
        toolbarLeft->setGeometry(0, 0, splitLeft, TOOLBAR_HEIGHT);
    }
    verticalSplitter->setGeometry(splitLeft, 0, 2, height);
    const int panelHeight = Twips::pixels(PANEL_HEIGHT);
    // The max calls keep widths and heights at zero or more when the window is narrower or shorter
    // than the fixed parts.
    horizontalSplitter->setGeometry(splitLeft, height - panelHeight, std::max(width - splitLeft, 0), 2);

    const int faceTop = ownDisplays ? toolbarLeft->y() + toolbarLeft->height() : 0;
    if (face)
        face->setGeometry(0, faceTop, Twips::pixels(FACE_WIDTH), Twips::pixels(FACE_HEIGHT));
    const int faceBottom = faceTop + Twips::pixels(FACE_HEIGHT);
    if (tissue)
        tissue->setGeometry(0, faceBottom, std::max(splitLeft - Twips::pixels(GAP), 0),
                            std::max(height - faceBottom, 0));
    // The panel is tied to the horizontal splitter: for a 500 px tall window and a panel height P,
    // both start at y = 500 - P.
    frameSimulator->setGeometry(splitLeft, horizontalSplitter->y(), horizontalSplitter->width(), panelHeight);
    if (graph)
        graph->setGeometry(splitLeft + Twips::pixels(GAP), 0,
                           std::max(horizontalSplitter->width() - Twips::pixels(2 * GAP), 0),
                           std::max(horizontalSplitter->y(), 0));
    // After the new geometry the graph is redrawn and the diver re-placed, so the marker matches
    // the rescaled graph.
    m_displays->refreshGraph();
    m_displays->moveDiver(m_displays->diverPosition());
}

void frmSimulator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Passing true marks resize failures as Redrawn, because they would come back on every redraw
    // of the window.
    guarded(
        "frmSimulator.Form_Resize", [this] { Form_Resize(); }, true);
}

void frmSimulator::changeEvent(QEvent* event) {
    // Every activation of the window clears the saved flag, so it reports only a save made since
    // the window last became active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        bSimulationSaved = false;
    QWidget::changeEvent(event);
}

void frmSimulator::closeEvent(QCloseEvent* event) {
    // The timer stops first, so no tick runs while the floating windows close.
    Timer1->stop();
    // The window closes whatever its floating windows do.
    guarded("frmSimulator.Form_Unload", [this] { m_displays->closeFloating(); });
    QWidget::closeEvent(event);
}
