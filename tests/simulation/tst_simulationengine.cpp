/*
 * Exercises SimulationEngine, the dive recorder: the tests press its buttons, flip its descend and
 * ascend toggles and tick it, then check the clock text, tick count, live depth, recorded samples
 * and which buttons are enabled. The helpers run scripts of these steps and read samples back as
 * text, so one table can cover many orders of presses. Each test gets a fresh environment from
 * modelEnvironment(4) in init(). Tests that need another dive computer store a DiveComputer
 * setting and restart that environment before building an engine. Other tests cover clock
 * formatting, timer labels, continued dives, sample limits, sample replacement, new-dive tissues,
 * free-dive conversion and save preparation.
 */
#include "Dive.h"
#include "LocaleDigits.h"
#include "ModelEnvironment.h"
#include "Profile.h"
#include "SimulatedDive.h"
#include "SimulationEngine.h"
#include "TestEnvironment.h"
#include "diveFreeInfo.h"

#include <QtTest>
#include <memory>

using Button = SimulationEngine::Button;

namespace {
// The enabled recorder buttons as one text, in the toolbar's order: "play undo save".
QString enabledButtons(const SimulationEngine& engine) {
    // The order of this table fixes the order of the names in the result; a button missing from it
    // is never reported.
    const QList<QPair<Button, const char*>> names = {{Button::Play, "play"},
                                                     {Button::Pause, "pause"},
                                                     {Button::Stop, "stop"},
                                                     {Button::Undo, "undo"},
                                                     {Button::Save, "save"}};
    QStringList on;
    for (const auto& [button, name] : names) {
        if (engine.isEnabled(button))
            on.append(QLatin1String(name));
    }
    // No enabled button gives an empty string, which the data rows write as "".
    return on.join(u' ');
}

// Runs a script of blank-separated commands: play, pause, stop, undo (a trailing "!" expects the
// button to refuse), down, up, still (both toggles up), speed=N, tick or tick*N. Fails the test on
// a refusal that was not expected or an expected one that did not come.
void run(SimulationEngine& engine, const QString& script) {
    // SkipEmptyParts makes an empty script run nothing and lets doubled blanks pass.
    for (const QString& word : script.split(u' ', Qt::SkipEmptyParts)) {
        QString command = word;
        // The "!" is cut off before matching, so "play!" runs the same press as "play" and only
        // flips what the check below expects.
        const bool refused = command.endsWith(u'!');
        if (refused)
            command.chop(1);
        if (command.startsWith(QLatin1String("tick"))) {
            // "tick*9" gives 9 ticks and a bare "tick" gives 1; a count that does not parse gives
            // 0 ticks.
            const int times = command.contains(u'*') ? command.section(u'*', 1).toInt() : 1;
            for (int i = 0; i < times; ++i)
                engine.tick();
            // Tick, speed and toggle words never reach the refusal check, so a "!" on them has no
            // effect.
            continue;
        }
        if (command.startsWith(QLatin1String("speed="))) {
            engine.setSpeed(command.section(u'=', 1).toInt());
            continue;
        }
        if (command == QLatin1String("down")) {
            engine.setDescending(true);
            continue;
        }
        if (command == QLatin1String("up")) {
            engine.setAscending(true);
            continue;
        }
        if (command == QLatin1String("still")) {
            engine.setDescending(false);
            engine.setAscending(false);
            continue;
        }
        // QFAIL returns from run() at once, which is why script() checks currentTestFailed()
        // before its own comparisons.
        bool done = false;
        if (command == QLatin1String("play"))
            done = engine.play();
        else if (command == QLatin1String("pause"))
            done = engine.pause();
        else if (command == QLatin1String("stop"))
            done = engine.stop();
        else if (command == QLatin1String("undo"))
            done = engine.undo();
        else
            QFAIL(qPrintable(QStringLiteral("unknown command ") + command));
        // Passes when a press succeeded and none was expected to fail, or when it was refused as
        // the "!" expected.
        QVERIFY2(done != refused, qPrintable(word));
    }
}

// Samples are numbered from 1. QString::number keeps six significant digits, so a depth of 100/3 m
// reads "33.3333".
QString sampleDepths(const Dive& dive) {
    QStringList depths;
    for (int i = 1; i <= dive.getSamplesCount(); ++i)
        depths.append(QString::number(dive.getSampleDepth(i)));
    return depths.join(u' ');
}

// Depths go in as decimetres and come back from getSampleDepth() in metres, so diveAtDepth(3, 100)
// reads "10 10 10".
std::shared_ptr<Dive> diveAtDepth(int samples, double decimetres) {
    auto dive = SimulatedDive::create();
    for (int i = 0; i < samples; ++i)
        dive->addSample(decimetres, 0, 0, 0);
    return dive;
}
} // namespace

class tst_SimulationEngine : public QObject {
    Q_OBJECT

private slots:
    // Every test function starts from its own environment; cleanup() drops it before the next one
    // builds a new one.
    void init() { m_env = modelEnvironment(4); }
    void cleanup() { m_env.reset(); }

    void script_data();
    void script();
    void elapsedTime_data();
    void elapsedTime();
    void labels_data();
    void labels();
    void toggles();
    void continuedDive();
    void undoTakesTheSampleDepthAsItIs();
    void limits_data();
    void limits();
    void replaceSample();
    void newDiveTissues_data();
    void newDiveTissues();
    void freeDiveContinuesAsScuba();
    void prepareForSave();
    void totalsFollowTheSamples();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

void tst_SimulationEngine::script_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("clock");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<double>("depth");
    QTest::addColumn<QString>("samples");
    QTest::addColumn<QString>("enabled");

    // The clock shows 5 s a tick and a sample is recorded every fourth tick, so "ticks" and
    // "samples" go together by the check samples == ticks / 4.
    QTest::newRow("opens paused at the surface") << ""
                                                 << "00:00" << 0 << 0.0 << ""
                                                 << "play";
    QTest::newRow("nothing moves while paused") << "down tick*8"
                                                << "00:00" << 0 << 0.0 << ""
                                                << "play";
    // At the default 15 m/min, one 5 s tick is 15 / 12 = 1.25 m, so 4 ticks reach 5 m and record
    // that first sample.
    QTest::newRow("speed 15 descends 1.25 m a tick") << "play down tick*4"
                                                     << "00:20" << 4 << 5.0 << "5"
                                                     << "pause";
    QTest::newRow("a sample every fourth tick") << "play down tick*9"
                                                << "00:45" << 9 << 11.25 << "5 10"
                                                << "pause";
    // At 100 m/min a tick is 100 / 12 ≈ 8.33 m, so samples come at 33.3, 66.7, 100 and 133.3 m.
    // The 166.7 m due at tick 20 is held at 150 m, which the dive already reaches at tick 18.
    QTest::newRow("descent at 100 m/min stops at 150 m") << "speed=100 play down tick*20"
                                                         << "01:40" << 20 << 150.0 << "33.3333 66.6667 100 133.333 150"
                                                         << "pause";
    QTest::newRow("speed 0 moves 1 m a tick") << "speed=0 play down tick*4"
                                              << "00:20" << 4 << 4.0 << "4"
                                              << "pause";
    // Down 2 ticks reaches 2.5 m, then up 1.25 m a tick reaches 0 after two ticks and stays there,
    // so the sample at tick 4 is 0. Stop is offered because the diver is at the surface.
    QTest::newRow("ascent never goes above the surface") << "play down tick*2 up tick*4"
                                                         << "00:30" << 6 << 0.0 << "0"
                                                         << "pause stop";
    // With both toggles up the depth holds at 2.5 m, so the samples at ticks 4 and 8 are both 2.5.
    QTest::newRow("both toggles up keep the depth") << "play down tick*2 still tick*6"
                                                    << "00:40" << 8 << 2.5 << "2.5 2.5"
                                                    << "pause";
    // Stop depends on the live depth after the last tick: back at 0 m it is enabled, and at 1.25 m
    // in the next row it is not.
    QTest::newRow("stop enabled after a tick at 0 m") << "play down tick up tick"
                                                      << "00:10" << 2 << 0.0 << ""
                                                      << "pause stop";
    QTest::newRow("stop disabled after a tick below") << "play tick down tick"
                                                      << "00:10" << 2 << 1.25 << ""
                                                      << "pause";
    QTest::newRow("pause keeps the clock") << "play down tick*5 pause"
                                           << "00:25" << 5 << 6.25 << "5"
                                           << "play undo save";
    QTest::newRow("pause at the surface offers stop") << "play tick*5 pause"
                                                      << "00:25" << 5 << 0.0 << "0"
                                                      << "play stop undo save";
    // Stop takes the tick count back to the last sample (2 ticks give 0, 6 give 4). The clock text
    // keeps its old value until something refreshes it, as undo does two rows below.
    QTest::newRow("stop at once: clock shown until the next refresh") << "play tick*2 stop"
                                                                      << "00:10" << 0 << 0.0 << ""
                                                                      << "play undo save";
    QTest::newRow("stop rounds down to the last sample") << "play tick*6 stop"
                                                         << "00:30" << 4 << 0.0 << "0"
                                                         << "play undo save";
    QTest::newRow("undo after stop refreshes the clock") << "play tick*6 stop undo"
                                                         << "00:00" << 0 << 0.0 << ""
                                                         << "play undo";
    // Play after stop goes on from the 4 kept ticks, and 4 more make 8 ticks, 00:40 and a second 0
    // m sample.
    QTest::newRow("play after stop goes on") << "play tick*6 stop play tick*4"
                                             << "00:40" << 8 << 0.0 << "0 0"
                                             << "pause stop";
    QTest::newRow("undo at 3 ticks resets clock and depth") << "play down tick*3 pause undo"
                                                            << "00:00" << 0 << 0.0 << ""
                                                            << "play undo";
    // With no ticks yet, undo still reports success and the diver, at the surface, is offered
    // stop.
    QTest::newRow("undo at 0 ticks removes nothing") << "play pause undo"
                                                     << "00:00" << 0 << 0.0 << ""
                                                     << "play stop undo";
    // Each undo here takes four ticks back and sets the live depth to the removed sample's depth:
    // 9 ticks become 5 at 10 m, and 8 become 4 then 0 with 5 m left live.
    QTest::newRow("undo after 9 ticks with samples at 5 and 10 m") << "play down tick*9 pause undo"
                                                                   << "00:25" << 5 << 10.0 << "5"
                                                                   << "play undo save";
    QTest::newRow("undo of the only sample disables save") << "play down tick*4 pause undo"
                                                           << "00:00" << 0 << 5.0 << ""
                                                           << "play undo";
    QTest::newRow("undo twice") << "play down tick*8 pause undo undo"
                                << "00:00" << 0 << 5.0 << ""
                                << "play undo";
    // Traced in order: pause, stop and undo are refused on a fresh engine; a second play is
    // refused while playing, and so is undo. One tick down gives 1.25 m, where stop is refused;
    // pausing twice refuses the second.
    QTest::newRow("every button refused where disabled")
        << "pause! stop! undo! play play! undo! down tick stop! pause pause!"
        << "00:05" << 1 << 1.25 << ""
        << "play undo";
    QTest::newRow("undo refused while playing") << "play tick*4 undo!"
                                                << "00:20" << 4 << 0.0 << "0"
                                                << "pause stop";
}

void tst_SimulationEngine::script() {
    QFETCH(QString, script);
    QFETCH(double, depth);
    // A null dive makes the engine start a new dive of its own.
    SimulationEngine engine(nullptr);
    run(engine, script);
    // Skips the comparisons so the failure that run() reported stays the one shown.
    if (QTest::currentTestFailed())
        return;
    QTEST(engine.elapsedTimeText(), "clock");
    QTEST(engine.tickCount(), "ticks");
    // Compared as doubles against the double column; every depth in the table is exact in binary.
    QCOMPARE(double(engine.liveDepth()), depth);
    QTEST(sampleDepths(*engine.dive()), "samples");
    QTEST(enabledButtons(engine), "enabled");
    // Holds for every row, after stop and undo as well.
    QCOMPARE(engine.samples(), engine.tickCount() / 4);
    QCOMPARE(engine.profile().wasElaborated(), true);
}

void tst_SimulationEngine::elapsedTime_data() {
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("text");
    QTest::newRow("start") << 0 << "00:00";
    // The clock shows ticks × 5 s: 67 ticks are 335 s, which is 5 min 35 s.
    QTest::newRow("5 min 35 s") << 67 << "05:35";
    QTest::newRow("ten minutes") << 120 << "10:00";
    // Minutes are not wrapped into hours: 1501 ticks are 7505 s, which reads 125:05.
    QTest::newRow("125 min 5 s") << 1501 << "125:05";
    // 6553 × 5 = 32765 s, which is 546 min 5 s.
    QTest::newRow("last time of the clock") << 6553 << "546:05";
}

void tst_SimulationEngine::elapsedTime() {
    QFETCH(int, ticks);
    QTEST(SimulationEngine::elapsedTimeText(ticks), "text");
}

void tst_SimulationEngine::labels_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("interval");
    // The timer interval is 1100 − scale ms here (100 → 1000, 799 → 301), and the label shows the
    // scale divided by 100 with the fraction dropped, so 799 reads 7x.
    QTest::newRow("slowest") << 100 << "Timer: Normal" << 1000;
    QTest::newRow("700 reads 7x") << 700 << "Timer: 7x" << 400;
    QTest::newRow("799 reads 7x") << 799 << "Timer: 7x" << 301;
    QTest::newRow("fastest") << 1000 << "Timer: 10x" << 100;
}

void tst_SimulationEngine::labels() {
    QFETCH(int, scale);
    SimulationEngine engine(nullptr);
    engine.setTimeScale(scale);
    QTEST(engine.timeScaleLabel(), "label");
    QTEST(engine.timerInterval(), "interval");
    // The speed label keeps the default 15 m/min whatever the time scale, written in the locale's
    // digits.
    QCOMPARE(engine.speedLabel(), inLocaleDigits(QStringLiteral("Speed: 15 m./min")));
}

// The two toggles exclude each other: turning one on turns the other off, and turning one off
// leaves both off.
void tst_SimulationEngine::toggles() {
    SimulationEngine engine(nullptr);
    engine.setAscending(true);
    engine.setDescending(true);
    QVERIFY(engine.isDescending());
    QVERIFY(!engine.isAscending());
    engine.setDescending(false);
    QVERIFY(!engine.isDescending());
    QVERIFY(!engine.isAscending());
    engine.setAscending(true);
    QVERIFY(engine.isAscending());
    QVERIFY(!engine.isDescending());
}

void tst_SimulationEngine::continuedDive() {
    // 30 samples at 20 m.
    auto given = diveAtDepth(30, 200);
    SimulationEngine engine(given);
    QCOMPARE(engine.dive(), given);
    // A handed-in dive sets the clock from its samples: 30 samples × 4 ticks = 120 ticks, which is
    // 10:00.
    QCOMPARE(engine.elapsedTimeText(), QStringLiteral("10:00"));
    QCOMPARE(engine.tickCount(), 120);
    // The live depth starts at the surface however deep the handed-in samples are.
    QCOMPARE(engine.liveDepth(), 0.0f);
    QCOMPARE(enabledButtons(engine), QStringLiteral("play undo save"));

    // The handed-in dive itself takes the new samples, from the surface on.
    run(engine, QStringLiteral("play down tick*4"));
    // Four more ticks append a 31st sample to the same Dive object the test holds.
    QCOMPARE(given->getSamplesCount(), qint16(31));
    QCOMPARE(given->getSampleDepth(31), 5.0f);
}

void tst_SimulationEngine::undoTakesTheSampleDepthAsItIs() {
    // A downloaded dive deeper than the simulator itself goes.
    SimulationEngine engine(diveAtDepth(2, 1800));
    // Undo is allowed right after construction. The live depth takes the removed 180 m sample as
    // it is, deeper than the 150 m that descent stops at.
    QVERIFY(engine.undo());
    QCOMPARE(engine.liveDepth(), 180.0f);
    QCOMPARE(engine.dive()->getSamplesCount(), qint16(1));
}

void tst_SimulationEngine::limits_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("samples");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("limitTick"); // the tick of the script that pauses, 0 for none

    // 900 samples give 3600 ticks; three more ticks are accepted and the fourth, which would
    // record sample 901, reports the limit without counting.
    QTest::newRow("11-compartment model holds 900 samples") << 1 << 900 << "tick*4" << 3603 << 4;
    // 899 samples give 3596 ticks; four ticks add sample 900 with no limit reached.
    QTest::newRow("one sample short of the model's capacity") << 2 << 899 << "tick*4" << 3600 << 0;
    // 1638 samples give 6552 ticks; one tick reaches 6553 (546:05) and the second reports the
    // limit.
    QTest::newRow("the clock ends at 546:05") << 4 << 1638 << "tick*3" << 6553 << 2;
    // 2000 samples already give 8000 ticks, past the clock's end, so the first tick reports the
    // limit.
    QTest::newRow("a continued dive longer than the clock") << 32 << 2000 << "tick" << 8000 << 1;
}

void tst_SimulationEngine::limits() {
    QFETCH(int, model);
    QFETCH(int, samples);
    QFETCH(QString, script);
    QFETCH(int, limitTick);
    m_env->storeSetting(QStringLiteral("DiveComputer"), QString::number(model));
    m_env->restart();

    SimulationEngine engine(diveAtDepth(samples, 50));
    QVERIFY(engine.play());
    // Only the number after "*" is used; the script here holds nothing but a tick count.
    const int times = script.contains(u'*') ? script.section(u'*', 1).toInt() : 1;
    int pausedAt = 0;
    for (int i = 1; i <= times; ++i) {
        const SimulationEngine::TickResult result = engine.tick();
        // Keeps the first tick that hit the limit, even if later ticks report it again.
        if (result == SimulationEngine::TickResult::LimitReached && pausedAt == 0)
            pausedAt = i;
    }
    QCOMPARE(pausedAt, limitTick);
    QTEST(engine.tickCount(), "ticks");
    // Hitting the limit pauses the engine, so it still plays only in the row without a limit.
    QCOMPARE(engine.isPlaying(), limitTick == 0);
    // A continued dive may already hold more samples than the model's capacity, so the bound is
    // the larger of the two.
    QVERIFY(engine.samples() <= std::max(samples, engine.sampleCapacity()));
    // Paused at the limit, the diver can still take steps back and save.
    if (limitTick != 0) {
        QVERIFY(engine.undo());
        QVERIFY(engine.isEnabled(Button::Save));
    }
}

void tst_SimulationEngine::replaceSample() {
    SimulationEngine engine(diveAtDepth(3, 100));
    // The index counts from 1 and the depth is in decimetres, so 155 writes 15.5 m into both the
    // dive and the profile.
    QVERIFY(engine.replaceSample(2, 155));
    QCOMPARE(engine.dive()->getSampleDepth(2), 15.5f);
    QCOMPARE(engine.profile().getDepth(2), 15.5f);
    // Replacing a sample leaves the clock (3 samples → 12 ticks) and the live depth alone.
    QCOMPARE(engine.tickCount(), 12);
    QCOMPARE(engine.liveDepth(), 0.0f);

    // Index 0, an index past the last sample, −1 dm and 1501 dm are refused, and the samples stay
    // unchanged.
    QVERIFY(!engine.replaceSample(0, 100));
    QVERIFY(!engine.replaceSample(4, 100));
    QVERIFY(!engine.replaceSample(1, -1));
    QVERIFY(!engine.replaceSample(1, 1501));
    QCOMPARE(sampleDepths(*engine.dive()), QStringLiteral("10 15.5 10"));
}

void tst_SimulationEngine::newDiveTissues_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("tissues");
    QTest::addColumn<float>("load");
    // Model codes 1 and 2 expect 11 start tissues at 26.0; the other codes expect 10 at 0.79.
    QTest::newRow("zento") << 1 << 11 << 26.0f;
    QTest::newRow("lumo") << 2 << 11 << 26.0f;
    QTest::newRow("zento RGBM") << 4 << 10 << 0.79f;
    QTest::newRow("tavex as RGBM") << 8 << 10 << 0.79f;
    QTest::newRow("lumo air as RGBM") << 16 << 10 << 0.79f;
    QTest::newRow("kobi as RGBM") << 32 << 10 << 0.79f;
}

void tst_SimulationEngine::newDiveTissues() {
    QFETCH(int, model);
    QFETCH(int, tissues);
    QFETCH(float, load);
    m_env->storeSetting(QStringLiteral("DiveComputer"), QString::number(model));
    m_env->restart();
    SimulationEngine engine(nullptr);
    const Dive& dive = *engine.dive();
    // A new dive takes its dive computer from the stored setting, starts in mode 0 at 21 % nitrox
    // with no samples, and its profile has the same tissue count.
    QCOMPARE(dive.diveComputer(), model);
    QCOMPARE(dive.getDiveMode(), 0);
    QCOMPARE(dive.getNitroxMixture(), qint16(21));
    QCOMPARE(dive.getSamplesCount(), qint16(0));
    for (qint16 i = 1; i <= tissues; ++i)
        QCOMPARE(dive.getStartTissue(i), load);
    QCOMPARE(engine.profile().getTissueNumber(), qint16(tissues));
}

void tst_SimulationEngine::freeDiveContinuesAsScuba() {
    m_env->storeSetting(QStringLiteral("DiveComputer"), QStringLiteral("32"));
    m_env->restart();
    auto series = std::make_shared<Dive>();
    series->setDiveComputer(32);
    // Mode 2 plus a diveFreeInfo make the dive read as a free dive before it is handed in.
    series->setDiveMode(2);
    series->addSample(85, 1, 3, 120);
    series->addSample(120, 1, 4, 120);
    series->setDiveFreeInfo(std::make_shared<diveFreeInfo>());
    QVERIFY(series->isFreeDive());

    SimulationEngine engine(series);
    // Building the engine changes the handed-in dive itself: mode 0 and no free-dive info.
    QVERIFY(!series->isFreeDive());
    QCOMPARE(series->getDiveMode(), 0);
    QVERIFY(!series->diveFreeInfo());
    // The depths survive the conversion, and the other values given to addSample must read back 0,
    // checked here as one sum.
    QCOMPARE(sampleDepths(*series), QStringLiteral("8.5 12"));
    QCOMPARE(series->getSampleVRis(1) + series->getSampleDecoStop(2) + series->getSampleDeco(2), 0);
}

void tst_SimulationEngine::prepareForSave() {
    SimulationEngine engine(nullptr);
    // Down 8 ticks reaches 10 m, up 4 ticks returns to 5 m, then it holds: 15 ticks record samples
    // at 5, 10 and 5 m.
    run(engine, QStringLiteral("play down tick*8 up tick*4 still tick*3"));
    SimulatedDive::prepareForSave(*engine.dive(), engine.profile());
    QCOMPARE(engine.dive()->getSamplesCount(), qint16(3));
    // 15 ticks are 75 s, which reads here as a dive time of 1.
    QCOMPARE(engine.dive()->getDiveTime(), qint16(1));
    QCOMPARE(engine.dive()->getMaxDepth(), 10.0f);
    // The first deep stop is copied from the profile into the dive.
    QCOMPARE(engine.dive()->getDeepStop1(), float(engine.profile().getDeepStop1()));
}

// The graph spaces its time grid by the dive time: a simulated dive keeps it, and its greatest
// depth, with every sample added, taken back or moved.
void tst_SimulationEngine::totalsFollowTheSamples() {
    SimulationEngine engine(nullptr);
    run(engine, QStringLiteral("play down tick*12"));
    QCOMPARE(engine.dive()->getDiveTime(), qint16(1));
    QCOMPARE(engine.dive()->getMaxDepth(), 15.0f);
    run(engine, QStringLiteral("pause undo"));
    QCOMPARE(engine.dive()->getMaxDepth(), 10.0f);
    QVERIFY(engine.replaceSample(1, 250));
    QCOMPARE(engine.dive()->getMaxDepth(), 25.0f);

    auto handedIn = SimulatedDive::create();
    for (int i = 0; i < 540; ++i)
        handedIn->addSample(100, 0, 0, 0);
    SimulationEngine continued(handedIn);
    // A handed-in dive is totalled on construction: 540 samples × 20 s = 10800 s, which is 180
    // minutes.
    QCOMPARE(handedIn->getDiveTime(), qint16(180));
}

QTEST_GUILESS_MAIN(tst_SimulationEngine)
#include "tst_simulationengine.moc"
