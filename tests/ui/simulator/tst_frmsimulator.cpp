/*
 * Tests for frmSimulator that hand the window a RecordingDisplays in place of its graph, face and
 * tissue displays, so each case reads the window's display calls as lines of text. init builds
 * model environment 4, and open constructs the window, ties the recorder's sample count to the
 * window's engine and clears the calls made during construction. Ticks are driven by calling
 * Timer1_Timer directly, with 4 ticks to one sample (00:20) in the live cases. Setting failing
 * makes one display call raise Overflow. The window then shows a single box once the failed event
 * has returned, which eventsReturned lets happen; a repeat while the box is up, or a repeat from a
 * handler the program runs by itself, goes to the warning log instead.
 */
#include "Dive.h"
#include "LocaleDigits.h"
#include "LogbookFixture.h"
#include "ModelEnvironment.h"
#include "RuntimeError.h"
#include "SimulatedDive.h"
#include "SimulatorDisplays.h"
#include "TestEnvironment.h"
#include "frmSimulator.h"
#include "frmSimulatorSave.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace {
// Records what the window asked of its displays, one line a call: "depth 1.25", "graph", "show 1"...
class RecordingDisplays : public SimulatorDisplays {
public:
    // Returns no widgets at all, so the window is built without a real graph, face or tissue
    // display.
    QWidget* graph() const override { return nullptr; }
    QWidget* face() const override { return nullptr; }
    QWidget* tissue() const override { return nullptr; }
    void addProfile(std::shared_ptr<Profile>) override { note(QStringLiteral("profile")); }
    void resetFace() override { note(QStringLiteral("reset")); }
    void updateGraph() override { note(QStringLiteral("graph")); }
    // Not recorded, so redraws from this call never show up in the expected call lists.
    void refreshGraph() override {}
    // Ignores the step while the diver is off, or when it lies outside 0..samples(); with 12
    // samples, steps 0 to 12 are accepted. An accepted step is recorded as "marker N" and passed
    // on to onDiverMovement when one is set.
    void moveDiver(qint16 step) override {
        if (!diverOn || step < 0 || step > samples())
            return;
        marker = step;
        note(QStringLiteral("marker %1").arg(step));
        if (onDiverMovement)
            onDiverMovement(step);
    }
    // Relies on moveDiver's range check: PREVIOUS at 0 asks for −1 and NEXT at the last sample
    // asks for one past it, and both are ignored.
    void moveDiverNext() override { moveDiver(qint16(marker + 1)); }
    void moveDiverPrevious() override { moveDiver(qint16(marker - 1)); }
    qint16 diverPosition() const override { return marker; }
    void setDiverOn(bool on) override {
        diverOn = on;
        note(QStringLiteral("diver %1").arg(on));
    }
    void setDepthChange(bool on) override { note(QStringLiteral("editing %1").arg(on)); }
    void updateDisplay(qint16 step) override { note(QStringLiteral("show %1").arg(step)); }
    void updateDepth(float metres) override { note(QStringLiteral("depth %1").arg(metres)); }
    void refreshTissue() override { note(QStringLiteral("tissue")); }
    void floatFace(bool) override {}
    void floatTissue(bool) override {}
    bool canFloat() const override { return false; }
    void closeFloating() override { note(QStringLiteral("close floating")); }

    // A call that fails, known by its line's first word ("graph", "marker"...); none when empty.
    void note(const QString& call) {
        calls << call;
        if (!failing.isEmpty() && call.section(u' ', 0, 0) == failing)
            throw RuntimeError::overflow();
    }

    // Returns 0 until open ties it to the engine, so before that any step above 0 is refused.
    std::function<int()> samples = [] { return 0; };
    QStringList calls;
    QString failing;
    qint16 marker = 0;
    // Starts on; setDiverOn(false), which undo at the surface calls, makes every later moveDiver
    // do nothing.
    bool diverOn = true;
};

// Lists the enabled recorder buttons in the fixed order play, pause, stop, undo, then SAVE from
// the command toolbar, so the expected lists can be compared as they stand.
QStringList enabledRecorder(frmSimulator& w) {
    QStringList on;
    for (const char* key : {"play", "pause", "stop", "undo"}) {
        if (w.recorderButton(QLatin1String(key))->isEnabled())
            on << QLatin1String(key);
    }
    if (w.commandButton(QStringLiteral("SAVE"))->isEnabled())
        on << QStringLiteral("SAVE");
    return on;
}
} // namespace

class tst_frmSimulator : public QObject {
    Q_OBJECT

private slots:
    // cleanup destroys the window, and the displays it owns, before the logbooks and the
    // environment it uses.
    void init() { m_env = modelEnvironment(4); }
    void cleanup() {
        m_window.reset();
        m_logbooks.reset();
        m_env.reset();
    }

    void opening();
    void continuedDive();
    void liveDive();
    void sliders_data();
    void sliders();
    void undoToTheSurface();
    void replayAndDepthEditing();
    void limitPauses();
    void failingTickIsToldOnce();
    void failingHandlerIsToldOnce_data();
    void failingHandlerIsToldOnce();
    void windowDeletedUnderTheBox_data();
    void windowDeletedUnderTheBox();
    void saveCommand();
    void closingClosesFloating();

private:
    // The window owns the displays; m_displays is a plain pointer and is valid only while m_window
    // holds that window. The samples lambda captures the window's raw address for the same span.
    frmSimulator& open(std::shared_ptr<Dive> dive = nullptr) {
        auto displays = std::make_unique<RecordingDisplays>();
        m_displays = displays.get();
        m_window = std::make_unique<frmSimulator>(std::move(dive), nullptr, std::move(displays));
        frmSimulator* w = m_window.get();
        m_displays->samples = [w] { return w->engine().samples(); };
        m_displays->calls.clear();
        return *w;
    }
    // Each call of Timer1_Timer stands for one timer tick, without waiting the timer's interval.
    static void ticks(frmSimulator& w, int n) {
        for (int i = 0; i < n; ++i)
            w.Timer1_Timer();
    }
    // A failure is told once the event that failed has returned, from the loop.
    static void eventsReturned() { QCoreApplication::processEvents(); }

    // Created only by saveCommand; it stays null in every other case.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<LogbookFixture> m_logbooks;
    std::unique_ptr<frmSimulator> m_window;
    RecordingDisplays* m_displays = nullptr;
};

// A window with no dive opens at 00:00 at 15 m/min with a 1000 ms timer that is already running;
// only play is enabled, since the window starts paused.
void tst_frmSimulator::opening() {
    frmSimulator& w = open();
    QCOMPARE(w.windowTitle(), QStringLiteral("Dive Simulator"));
    QCOMPARE(w.lblRealTime->text(), QStringLiteral("00:00"));
    QCOMPARE(w.lblTimer->text(), inLocaleDigits(QStringLiteral("Speed: 15 m./min")));
    QCOMPARE(w.lblModTimer->text(), QStringLiteral("Timer: Normal"));
    QCOMPARE(w.Timer1->interval(), 1000);
    QVERIFY(w.Timer1->isActive());
    QCOMPARE(enabledRecorder(w), QStringList{"play"});
    QCOMPARE(w.recorderButton(QStringLiteral("play"))->toolTip(), QStringLiteral("Play"));
    QCOMPARE(w.btnStepDown->toolTip(), QStringLiteral("Descent"));
}

// Thirty samples read as 10:00, i.e. 20 s a sample, yet the live depth starts at 0 m; undo and
// SAVE are available because a dive already exists.
void tst_frmSimulator::continuedDive() {
    auto dive = SimulatedDive::create();
    for (int i = 0; i < 30; ++i)
        dive->addSample(100, 0, 0, 0);
    frmSimulator& w = open(dive);
    QCOMPARE(w.lblRealTime->text(), QStringLiteral("10:00"));
    QCOMPARE(enabledRecorder(w), (QStringList{"play", "undo", "SAVE"}));
    QCOMPARE(w.engine().liveDepth(), 0.0f);
}

// Descent at 15 m/min adds 1.25 m per tick. On the fourth tick (00:20) a sample is written in
// place of a depth line: the graph is redrawn, step 1 is shown, the marker moves there and step 1
// is shown again. Stop stays disabled while below the surface.
void tst_frmSimulator::liveDive() {
    frmSimulator& w = open();
    ticks(w, 3);
    QVERIFY(m_displays->calls.isEmpty()); // paused: the timer does nothing

    w.Toolbar1_ButtonClick(QStringLiteral("play"));
    QCOMPARE(enabledRecorder(w), (QStringList{"pause", "stop"}));
    w.btnStepDown->click();
    ticks(w, 4);
    QCOMPARE(m_displays->calls,
             (QStringList{"depth 1.25", "depth 2.5", "depth 3.75", "graph", "show 1", "marker 1", "show 1"}));
    QCOMPARE(w.lblRealTime->text(), QStringLiteral("00:20"));
    QCOMPARE(enabledRecorder(w), QStringList{"pause"});

    // Ascent releases descent; both toggles never stay down together.
    w.btnStepUp->click();
    QVERIFY(!w.btnStepDown->isChecked());
    QVERIFY(w.engine().isAscending());
    // Four ticks of ascent bring 4 × 1.25 = 5 m back to 0 m, which enables stop again.
    ticks(w, 4);
    QCOMPARE(w.engine().liveDepth(), 0.0f);
    QCOMPARE(enabledRecorder(w), (QStringList{"pause", "stop"}));

    // SAVE does nothing while playing, whatever reaches the handler.
    w.toolbarLeft_ButtonClick(QStringLiteral("SAVE"));
    w.Toolbar1_ButtonClick(QStringLiteral("stop"));
    QCOMPARE(enabledRecorder(w), (QStringList{"play", "undo", "SAVE"}));
    // The two samples are those written at 00:20 and at 00:40.
    QCOMPARE(w.engine().dive()->getSamplesCount(), qint16(2));
}

void tst_frmSimulator::sliders_data() {
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("speedLabel");
    QTest::addColumn<QString>("scaleLabel");
    QTest::addColumn<int>("interval");
    QTest::newRow("slowest ends") << 1 << 100 << "Speed: 1 m./min"
                                  << "Timer: Normal" << 1000;
    QTest::newRow("fastest ends") << 100 << 1000 << "Speed: 100 m./min"
                                  << "Timer: 10x" << 100;
    QTest::newRow("below the range") << -5 << 0 << "Speed: 1 m./min"
                                     << "Timer: Normal" << 1000;
    QTest::newRow("above the range") << 500 << 5000 << "Speed: 100 m./min"
                                     << "Timer: 10x" << 100;
    QTest::newRow("in between") << 60 << 700 << "Speed: 60 m./min"
                                << "Timer: 7x" << 400;
}

// The rows fit a speed clamped to 1..100 and a scale clamped to 100..1000 with interval = 1100 −
// scale; for example 700 gives 400 ms and "7x". Only the speed label goes through inLocaleDigits.
void tst_frmSimulator::sliders() {
    QFETCH(int, speed);
    QFETCH(int, scale);
    frmSimulator& w = open();
    w.sliderVelocity->setValue(speed);
    w.sliderModTimer->setValue(scale);
    QFETCH(QString, speedLabel);
    QCOMPARE(w.lblTimer->text(), inLocaleDigits(speedLabel));
    QTEST(w.lblModTimer->text(), "scaleLabel");
    QTEST(w.Timer1->interval(), "interval");
}

// Nine ticks of descent, then a pause; calls are cleared so that only the undo's own display calls
// are compared.
void tst_frmSimulator::undoToTheSurface() {
    frmSimulator& w = open();
    w.Toolbar1_ButtonClick(QStringLiteral("play"));
    w.btnStepDown->click();
    ticks(w, 9);
    w.Toolbar1_ButtonClick(QStringLiteral("pause"));
    m_displays->calls.clear();

    w.Toolbar1_ButtonClick(QStringLiteral("undo"));
    QCOMPARE(w.lblRealTime->text(), QStringLiteral("00:25"));
    QCOMPARE(w.engine().liveDepth(), 10.0f);
    QCOMPARE(m_displays->calls.mid(0, 2), (QStringList{"graph", "show 1"}));

    m_displays->calls.clear();
    // With no sample left to show, undo turns the diver off, resets the face and refreshes the
    // tissue; SAVE is no longer enabled.
    w.Toolbar1_ButtonClick(QStringLiteral("undo"));
    QCOMPARE(m_displays->calls, (QStringList{"graph", "diver 0", "reset", "tissue"}));
    QCOMPARE(enabledRecorder(w), (QStringList{"play", "undo"}));
    w.Toolbar1_ButtonClick(QStringLiteral("undo"));
    QCOMPARE(w.lblRealTime->text(), QStringLiteral("00:00"));
    QCOMPARE(w.engine().liveDepth(), 0.0f);
}

// Twelve samples from 10.0 m upward, so the replay steps run from 0 to 12 and FIRST ends with
// "show 0".
void tst_frmSimulator::replayAndDepthEditing() {
    auto dive = SimulatedDive::create();
    for (int i = 0; i < 12; ++i)
        dive->addSample(100 + i, 0, 0, 0);
    frmSimulator& w = open(dive);
    w.Toolbar1_ButtonClick(QStringLiteral("LAST"));
    QCOMPARE(m_displays->marker, qint16(12));
    w.Toolbar1_ButtonClick(QStringLiteral("PREVIOUS"));
    QCOMPARE(m_displays->marker, qint16(11));
    w.Toolbar1_ButtonClick(QStringLiteral("FIRST"));
    QCOMPARE(m_displays->marker, qint16(0));
    QCOMPARE(m_displays->calls.last(), QStringLiteral("show 0"));

    // The button is checked first and then the handler is called, which enters depth editing and
    // disables all four replay buttons.
    w.commandButton(QStringLiteral("DEPTH_CHANGE"))->setChecked(true);
    w.toolbarLeft_ButtonClick(QStringLiteral("DEPTH_CHANGE"));
    for (const char* key : {"FIRST", "PREVIOUS", "NEXT", "LAST"})
        QVERIFY(!w.recorderButton(QLatin1String(key))->isEnabled());
    m_displays->calls.clear();
    // 250 becomes 25.0 m on sample 3, followed by a graph redraw and "show 3". The 04:00 label is
    // 12 samples × 20 s.
    m_displays->onDepthChange(250, 3);
    QCOMPARE(dive->getSampleDepth(3), 25.0f);
    QCOMPARE(m_displays->calls, (QStringList{"graph", "show 3"}));
    QCOMPARE(w.lblRealTime->text(), QStringLiteral("04:00"));
    m_displays->onDepthChange(250, 13); // no such sample: nothing changes
    QCOMPARE(dive->getSamplesCount(), qint16(12));

    w.commandButton(QStringLiteral("DEPTH_CHANGE"))->setChecked(false);
    w.toolbarLeft_ButtonClick(QStringLiteral("DEPTH_CHANGE"));
    for (const char* key : {"FIRST", "PREVIOUS", "NEXT", "LAST"})
        QVERIFY(w.recorderButton(QLatin1String(key))->isEnabled());
}

// Model 1 with 900 samples. Four ticks, i.e. one more sample's worth, show the "longest possible
// duration" box once and pause the recorder without adding a 901st sample.
void tst_frmSimulator::limitPauses() {
    m_env->storeSetting(QStringLiteral("DiveComputer"), QStringLiteral("1"));
    m_env->restart();
    auto dive = SimulatedDive::create();
    for (int i = 0; i < 900; ++i)
        dive->addSample(100, 0, 0, 0);
    frmSimulator& w = open(dive);
    w.Toolbar1_ButtonClick(QStringLiteral("play"));
    m_env->fakes.message->answers.append(Msg::Ok);
    ticks(w, 4);
    QCOMPARE(m_env->fakes.message->shown.size(), 1);
    QVERIFY(m_env->fakes.message->shown.at(0).text.contains(QLatin1String("longest possible duration")));
    QCOMPARE(enabledRecorder(w), (QStringList{"play", "stop", "undo", "SAVE"}));
    QCOMPARE(dive->getSamplesCount(), qint16(900));
    ticks(w, 4); // paused: no second message
    QCOMPARE(m_env->fakes.message->shown.size(), 1);
}

// A tick whose displays fail tells it once, with its place and cause; the dive is kept and goes on.
void tst_frmSimulator::failingTickIsToldOnce() {
    frmSimulator& w = open();
    w.Toolbar1_ButtonClick(QStringLiteral("play"));
    w.btnStepDown->click();
    m_displays->failing = QStringLiteral("graph");
    FakeMessageService& boxes = *m_env->fakes.message;
    boxes.failOnUnexpected = false;
    // The box runs its own event loop: the timer's ticks meanwhile wait for it.
    boxes.onShow = [&w](const ShownMessage&) { ticks(w, 8); };
    const QString told = QStringLiteral("[frmSimulator.Timer1_Timer] Error\n[6] Overflow");
    ticks(w, 4);
    eventsReturned();
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].text, told);
    QCOMPARE(w.engine().samples(), 1);
    QCOMPARE(w.lblRealTime->text(), QStringLiteral("00:20"));
    QCOMPARE(enabledRecorder(w), QStringList{"pause"});

    // The timer runs again by itself: the same failure again goes to the log, not into a box a sample.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Not shown again: ") + told));
    // The second failing sample is kept (samples 2) and logged with the "Not shown again" prefix
    // instead of getting a box.
    ticks(w, 4);
    eventsReturned();
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(w.engine().samples(), 2);

    m_displays->failing.clear();
    boxes.onShow = nullptr;
    m_displays->calls.clear();
    // With the failure cleared, the next sample draws normally and the marker reaches step 3.
    ticks(w, 4);
    eventsReturned();
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(w.engine().samples(), 3);
    QVERIFY(m_displays->calls.contains(QStringLiteral("marker 3")));
    w.Toolbar1_ButtonClick(QStringLiteral("pause"));
    QCOMPARE(enabledRecorder(w), (QStringList{"play", "undo", "SAVE"}));
}

void tst_frmSimulator::failingHandlerIsToldOnce_data() {
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("place");
    // A handler the user runs tells the same failure again when the user runs it again; a resize, which
    // the program runs again by itself, tells it once.
    QTest::addColumn<int>("boxesForTwo");
    QTest::newRow("recorder toolbar") << "LAST"
                                      << "marker"
                                      << "Toolbar1_ButtonClick" << 2;
    QTest::newRow("command toolbar") << "DEPTH_CHANGE"
                                     << "editing"
                                     << "toolbarLeft_ButtonClick" << 2;
    QTest::newRow("graph's diver movement") << "movement"
                                            << "show"
                                            << "DiveGraph1_DiverMovement" << 2;
    QTest::newRow("graph's depth change") << "depth change"
                                          << "graph"
                                          << "DiveGraph1_DepthChange" << 2;
    QTest::newRow("resize") << "resize"
                            << "marker"
                            << "Form_Resize" << 1;
    QTest::newRow("close") << "close"
                           << "close"
                           << "Form_Unload" << 2;
}

// The dive has twelve 10 m samples and the window is shown. The "depth change" row enters depth
// editing first, so that onDepthChange reaches the window's handler.
void tst_frmSimulator::failingHandlerIsToldOnce() {
    QFETCH(QString, handler);
    QFETCH(QString, failing);
    QFETCH(QString, place);
    QFETCH(int, boxesForTwo);
    auto dive = SimulatedDive::create();
    for (int i = 0; i < 12; ++i)
        dive->addSample(100, 0, 0, 0);
    frmSimulator& w = open(dive);
    w.show();
    QAction* depthChange = w.commandButton(QStringLiteral("DEPTH_CHANGE"));
    if (handler == QLatin1String("depth change"))
        depthChange->trigger();
    int resized = 0;
    // Runs the row's handler and then processes events so that any box is shown. Resize grows the
    // width by 10, 20, then 30 px, so every run is a real change of size; the close row shows the
    // window again before each close.
    const auto run = [&] {
        if (handler == QLatin1String("LAST"))
            w.recorderButton(handler)->trigger();
        else if (handler == QLatin1String("DEPTH_CHANGE"))
            depthChange->trigger();
        else if (handler == QLatin1String("movement"))
            m_displays->onDiverMovement(3);
        else if (handler == QLatin1String("depth change"))
            m_displays->onDepthChange(250, 3);
        else if (handler == QLatin1String("resize"))
            w.resize(w.width() + 10 * ++resized, w.height());
        else {
            w.show();
            w.close();
        }
        eventsReturned();
    };
    FakeMessageService& boxes = *m_env->fakes.message;
    // Boxes with no queued answer are allowed here, because several are expected.
    boxes.failOnUnexpected = false;
    m_displays->failing = failing;
    const QString told = QStringLiteral("[frmSimulator.%1] Error\n[6] Overflow").arg(place);
    // A failure while its box is up goes to the log, not into a box over the box. (A window does not
    // close again while it closes.)
    if (handler != QLatin1String("close")) {
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("Not shown, another failure is on screen: ") + told));
        // Clears itself before rerunning the handler, so the rerun happens only once, from inside
        // the first box, and is logged as "another failure is on screen".
        boxes.onShow = [&](const ShownMessage&) {
            boxes.onShow = nullptr;
            run();
        };
    }
    run();
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].text, told);

    if (boxesForTwo == 1)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Not shown again: ") + told));
    run();
    QCOMPARE(boxes.shown.size(), boxesForTwo);

    // The window goes on, the dive kept.
    m_displays->failing.clear();
    // With the failure cleared a third run shows no box, and all twelve samples remain.
    run();
    QCOMPARE(boxes.shown.size(), boxesForTwo);
    QCOMPARE(w.engine().samples(), 12);
    QCOMPARE(w.isVisible(), handler != QLatin1String("close"));
}

void tst_frmSimulator::windowDeletedUnderTheBox_data() {
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("place");
    QTest::newRow("tick") << "tick"
                          << "Timer1_Timer";
    QTest::newRow("close") << "close"
                           << "Form_Unload";
}

// The main window unloads the simulator while its failure's box is up: the failed event has returned by
// then, so nothing runs on in the window that is gone.
void tst_frmSimulator::windowDeletedUnderTheBox() {
    QFETCH(QString, handler);
    QFETCH(QString, place);
    frmSimulator& w = open();
    w.show();
    w.Toolbar1_ButtonClick(QStringLiteral("play"));
    w.btnStepDown->click();
    FakeMessageService& boxes = *m_env->fakes.message;
    boxes.answers.enqueue(Msg::Ok);
    boxes.onShow = [this](const ShownMessage&) { m_window.reset(); };
    if (handler == QLatin1String("tick")) {
        m_displays->failing = QStringLiteral("graph");
        ticks(w, 4);
    } else {
        m_displays->failing = QStringLiteral("close");
        w.close();
    }
    eventsReturned();
    QVERIFY(!m_window);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].text, QStringLiteral("[frmSimulator.%1] Error\n[6] Overflow").arg(place));
}

// A "Sim" logbook for model 4 receives the saved dive. Eight ticks of descent give two samples and
// reach 8 × 1.25 = 10 m.
void tst_frmSimulator::saveCommand() {
    m_logbooks = std::make_unique<LogbookFixture>();
    const qint32 logbook = m_logbooks->logbook(QStringLiteral("Sim"), 4);
    frmSimulator& w = open();
    QSignalSpy saved(&w, &frmSimulator::simulationSaved);
    w.Toolbar1_ButtonClick(QStringLiteral("play"));
    w.btnStepDown->click();
    ticks(w, 8);
    w.Toolbar1_ButtonClick(QStringLiteral("pause"));

    // Cancelled first: nothing saved, the main window is told all the same.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<frmSimulatorSave*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->btnCancel_Click();
    });
    w.toolbarLeft_ButtonClick(QStringLiteral("SAVE"));
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.at(0).at(0).toString(), QString());
    QVERIFY(!w.bSimulationSaved);

    // Selects the node "LB" followed by the logbook id and presses OK; the Yes queued next answers
    // the one box the save then shows.
    QTimer::singleShot(0, [logbook] {
        auto* dialog = qobject_cast<frmSimulatorSave*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QTreeWidgetItem* node = dialog->node(QStringLiteral("LB%1").arg(logbook));
        dialog->tvTreeView->setCurrentItem(node);
        dialog->btnOk_Click();
    });
    m_env->fakes.message->answers.append(Msg::Yes);
    w.toolbarLeft_ButtonClick(QStringLiteral("SAVE"));
    QCOMPARE(saved.size(), 2);
    QVERIFY(!w.diveID.isEmpty());
    QCOMPARE(saved.at(1).at(0).toString(), w.diveID);
    QCOMPARE(w.logbookID, QString::number(logbook));
    // The stored row has DIVE_TIME 1 and MAX_DEPTH 10.0, the depth reached by the eight ticks.
    QCOMPARE(m_logbooks->column(w.diveID.toInt(), QStringLiteral("DIVE_TIME")).toInt(), 1);
    QCOMPARE(m_logbooks->column(w.diveID.toInt(), QStringLiteral("MAX_DEPTH")).toDouble(), 10.0);
}

// Closing the window asks the displays to close their floating windows and stops Timer1.
void tst_frmSimulator::closingClosesFloating() {
    frmSimulator& w = open();
    w.show();
    w.close();
    QVERIFY(m_displays->calls.contains(QStringLiteral("close floating")));
    QVERIFY(!w.Timer1->isActive());
}

QTEST_MAIN(tst_frmSimulator)
#include "tst_frmsimulator.moc"
