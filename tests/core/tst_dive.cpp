/*
 * Checks Dive through the QtTest framework: its sample lists, start tissue loads, narrowed numeric
 * properties, dive computer code, predicates, ascent rate text and shared companion objects. Each
 * test function gets a fresh TestEnvironment from init and loses it in cleanup. Several tests
 * first pick a model code through Settings or a unit through Internationalization, because some
 * Dive methods answer by the current setting and others by the dive's own code. Refusals are
 * checked through raisedBy by error number and, where it matters, by source and description text.
 * samplesOf renders every sample as one text line, so a refused change can be proved to leave all
 * five lists as they were.
 */
#include "Dive.h"
#include "ErrorOf.h"
#include "Internationalization.h"
#include "LocaleDigits.h"
#include "Numeric.h"
#include "RuntimeError.h"
#include "Settings.h"
#include "TestEnvironment.h"
#include "diveFreeInfo.h"
#include "diveInfo.h"

#include <QtTest>

#include <functional>

namespace {
// The error a call raises; number 0 when it raises none.

QVariantList tissues(int count) {
    // Loads rise by one from 10.0, so tissue 1 reads 10.0, tissue 10 reads 19.0 and tissue 11
    // reads 20.0, which the start tissue tests below compare against.
    QVariantList values;
    for (int k = 0; k < count; ++k)
        values << 10.0 + k;
    return values;
}

// Every sample of the dive as one line, so that lists out of step show at once.
QStringList samplesOf(const Dive& dive) {
    QStringList lines;
    // Sample positions run from 1 to the count inclusive. Depth goes through 'g' with 7
    // significant digits, so a float such as 12.3f prints as "12.3" and not with the extra digits
    // of its widening to double.
    for (int i = 1; i <= dive.getSamplesCount(); ++i)
        lines << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(double(dive.getSampleDepth(i)), 0, 'g', 7)
                     .arg(dive.getSampleVRis(i))
                     .arg(dive.getSampleDecoStop(i))
                     .arg(dive.getSampleDeco(i))
                     .arg(dive.getSampleMisc(i));
    return lines;
}

// Depths are given in decimetres and read in metres, so these samples read 10, 20 and 5 m. The
// misc values 200, 190 and 180, together with the single non-zero vRis, decoStop and deco entries,
// let each column tell the samples apart.
Dive threeSamples() {
    Dive dive;
    dive.addSample(100, 1, 0, 0, 200);
    dive.addSample(200, 2, 3, 0, 190);
    dive.addSample(50, 3, 0, 1, 180);
    return dive;
}

} // namespace

class tst_Dive : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before and cleanup after every test function, so each test starts on a new
    // TestEnvironment, and the old one is destroyed before the next is made.
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup() { env.reset(); }

    void newDive();
    void addSampleKeepsDecimetres();
    void refusedSampleLeavesListsInStep_data();
    void refusedSampleLeavesListsInStep();
    void sampleLimit();
    void setSampleReplacesInPlace();
    void setAndRemoveSampleRefuseBadPositions_data();
    void setAndRemoveSampleRefuseBadPositions();
    void sampleGettersOutsideTheList();
    void startTissueCount_data();
    void startTissueCount();
    void getStartTissue_data();
    void getStartTissue();
    void failedStartTissueKeepsOldLoads();
    void diveComputer_data();
    void diveComputer();
    void narrowHeldTypes_data();
    void narrowHeldTypes();
    void integerPropertiesRoundAndOverflow();
    void predicatesFollowCurrentModel_data();
    void predicatesFollowCurrentModel();
    void predicatesOfTheDive();
    void maxAscentRate_data();
    void maxAscentRate();
    void companionsAreShared();

private:
    // Held by unique_ptr so that init and cleanup can make and drop it for each test.
    std::unique_ptr<TestEnvironment> env;
};

// On an empty dive, getSampleVRis(1) answers 0 while getSampleDepth(1) raises SubscriptOutOfRange,
// so the sample getters differ in how they treat a missing position.
void tst_Dive::newDive() {
    Dive dive;
    QCOMPARE(dive.getSamplesCount(), 0);
    QVERIFY(!dive.hasSamples());
    QCOMPARE(dive.getSampleVRis(1), 0);
    QCOMPARE(raisedBy([&] { dive.getSampleDepth(1); }).number(), RuntimeError::SubscriptOutOfRange);
    QVERIFY(dive.getSamples().isEmpty());
    QVERIFY(!dive.diveInfo());
    QVERIFY(!dive.diveFreeInfo());
    QVERIFY(dive.getDateTime().isNull());
    QCOMPARE(dive.diveComputer(), 0);
    QCOMPARE(dive.getStartTissue(1), 0.0f);
}

void tst_Dive::addSampleKeepsDecimetres() {
    Dive dive;
    dive.addSample(123, 2, 0, 0);
    QCOMPARE(dive.getSamplesCount(), 1);
    // 123 decimetres read back as 12.3 metres; misc was left out and reads 0.
    QCOMPARE(dive.getSampleDepth(1), 12.3f);
    QCOMPARE(dive.getSampleVRis(1), 2);
    QCOMPARE(dive.getSampleMisc(1), 0);
    // 16-bit entries round halves to even.
    dive.addSample(10, 2.5, 3.5, -0.5, 7.5);
    // Traced: depth 10 gives "1", vRis 2.5 becomes 2, decoStop 3.5 becomes 4, deco -0.5 becomes 0
    // and misc 7.5 becomes 8.
    QCOMPARE(samplesOf(dive).last(), QStringLiteral("1 2 4 0 8"));
}

void tst_Dive::refusedSampleLeavesListsInStep_data() {
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("vRis");
    QTest::addColumn<double>("decoStop");
    QTest::addColumn<double>("deco");
    QTest::newRow("depth beyond a single") << 1e40 << 1.0 << 0.0 << 0.0;
    QTest::newRow("vRis above 16 bits") << 100.0 << 32767.5 << 0.0 << 0.0;
    QTest::newRow("decoStop below 16 bits") << 100.0 << 1.0 << -40000.0 << 0.0;
    QTest::newRow("deco, the last converted") << 100.0 << 1.0 << 0.0 << 1e9;
    QTest::newRow("not a number") << 100.0 << 1.0 << 0.0 << std::nan("");
}

void tst_Dive::refusedSampleLeavesListsInStep() {
    QFETCH(double, depth);
    QFETCH(double, vRis);
    QFETCH(double, decoStop);
    QFETCH(double, deco);
    Dive dive = threeSamples();
    const QStringList before = samplesOf(dive);

    // Both addSample and setSample at position 2 must raise Overflow and leave every sample line
    // unchanged, however far the conversion got before the bad argument.
    QCOMPARE(raisedBy([&] { dive.addSample(depth, vRis, decoStop, deco, 5); }).number(), RuntimeError::Overflow);
    QCOMPARE(samplesOf(dive), before);
    QCOMPARE(raisedBy([&] { dive.setSample(2, depth, vRis, decoStop, deco, 5); }).number(), RuntimeError::Overflow);
    QCOMPARE(samplesOf(dive), before);

    // A good sample added after the refusals lands as the last line with all five entries, which
    // shows the lists stayed in step.
    dive.addSample(70, 4, 5, 6, 7);
    QCOMPARE(samplesOf(dive).last(), QStringLiteral("7 4 5 6 7"));
}

void tst_Dive::sampleLimit() {
    Dive dive;
    // Depths cycle through 0 to 99 so that each one converts; only the count is under test here.
    for (int i = 0; i < Dive::MAX_SAMPLES; ++i)
        dive.addSample(i % 100, 0, 0, 0);
    // The loop ran Dive::MAX_SAMPLES times, so this also pins MAX_SAMPLES at 32767, the 16-bit
    // maximum.
    QCOMPARE(dive.getSamplesCount(), 32767);
    QCOMPARE(raisedBy([&] { dive.addSample(1, 0, 0, 0); }).number(), RuntimeError::Overflow);
    QCOMPARE(dive.getSamplesCount(), 32767);
    // A position beyond 16 bits raises Overflow, unlike positions 0 or count + 1, where
    // getSampleVRis answers 0.
    QCOMPARE(raisedBy([&] { dive.getSampleVRis(40000); }).number(), RuntimeError::Overflow);
}

void tst_Dive::setSampleReplacesInPlace() {
    Dive dive = threeSamples();
    // With no misc argument, the replaced sample's misc becomes 0 instead of the 190 it had, so
    // the whole sample is replaced.
    dive.setSample(2, 250, 5, 6, 7);
    QCOMPARE(samplesOf(dive), QStringList({"10 1 0 0 200", "25 5 6 7 0", "5 3 0 1 180"}));
    // Removing the second sample closes the gap, and the old third sample becomes position 2.
    dive.removeSample(2);
    QCOMPARE(samplesOf(dive), QStringList({"10 1 0 0 200", "5 3 0 1 180"}));
}

void tst_Dive::setAndRemoveSampleRefuseBadPositions_data() {
    QTest::addColumn<int>("position");
    // Covers zero, count + 1 (4 for three samples) and a negative position.
    QTest::newRow("zero") << 0;
    QTest::newRow("above the count") << 4;
    QTest::newRow("negative") << -1;
}

void tst_Dive::setAndRemoveSampleRefuseBadPositions() {
    QFETCH(int, position);
    Dive dive = threeSamples();
    const QStringList before = samplesOf(dive);
    // setSample, removeSample and getSampleDepth all raise SubscriptOutOfRange for these positions
    // and change nothing.
    QCOMPARE(raisedBy([&] { dive.setSample(position, 1, 1, 1, 1); }).number(), RuntimeError::SubscriptOutOfRange);
    QCOMPARE(raisedBy([&] { dive.removeSample(position); }).number(), RuntimeError::SubscriptOutOfRange);
    QCOMPARE(raisedBy([&] { dive.getSampleDepth(position); }).number(), RuntimeError::SubscriptOutOfRange);
    QCOMPARE(samplesOf(dive), before);
}

void tst_Dive::sampleGettersOutsideTheList() {
    Dive dive = threeSamples();
    // vRis, decoStop, deco and misc answer 0 at positions 0 and count + 1, but position -1 raises
    // SubscriptOutOfRange.
    QCOMPARE(dive.getSampleVRis(0), 0);
    QCOMPARE(dive.getSampleDecoStop(4), 0);
    QCOMPARE(dive.getSampleDeco(4), 0);
    QCOMPARE(dive.getSampleMisc(0), 0);
    QCOMPARE(raisedBy([&] { dive.getSampleMisc(-1); }).number(), RuntimeError::SubscriptOutOfRange);
    // A misc value beyond 16 bits is kept and refused only when read as one.
    dive.addSample(10, 0, 0, 0, 70000);
    // Position 4 is the sample just added, which holds 70000.
    QCOMPARE(raisedBy([&] { dive.getSampleMisc(4); }).number(), RuntimeError::Overflow);
}

// Model codes are single bits. The rows show codes 1 and 2 taking exactly 11 loads and codes 4, 8,
// 16 and 32 exactly 10, and each refusal names the count it expects. Code 3, bits 1 and 2
// together, takes 12 loads but raises SubscriptOutOfRange with nine.
void tst_Dive::startTissueCount_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("description");
    const QString eleven = QStringLiteral("Value not allowed. You must pass 11 values for tissues");
    const QString ten = QStringLiteral("Value not allowed. You must pass 10 values for tissues");
    QTest::newRow("Zento, eleven") << 1 << 11 << 0 << QString();
    QTest::newRow("Zento, ten") << 1 << 10 << RuntimeError::InvalidArgument << eleven;
    QTest::newRow("Lumo, twelve") << 2 << 12 << RuntimeError::InvalidArgument << eleven;
    QTest::newRow("Zento RGBM, ten") << 4 << 10 << 0 << QString();
    QTest::newRow("Tavex, eleven") << 8 << 11 << RuntimeError::InvalidArgument << ten;
    QTest::newRow("Lumo Air, nine") << 16 << 9 << RuntimeError::InvalidArgument << ten;
    QTest::newRow("Kobi, ten") << 32 << 10 << 0 << QString();
    QTest::newRow("combined bits, twelve") << 3 << 12 << 0 << QString();
    QTest::newRow("combined bits, nine") << 3 << 9 << RuntimeError::SubscriptOutOfRange << "Subscript out of range";
}

void tst_Dive::startTissueCount() {
    QFETCH(int, model);
    QFETCH(int, count);
    QFETCH(int, error);
    QFETCH(QString, description);
    // The model is chosen before the dive is made and before setStartTissue, which checks the
    // count against this setting.
    Settings::instance().setCurrentDiveComputer(model);
    Dive dive;
    const RuntimeError e = raisedBy([&] { dive.setStartTissue(tissues(count)); });
    QCOMPARE(e.number(), error);
    if (error == 0) {
        // Tissues 1 and 10 read 10.0 and 19.0, the first and tenth values of tissues().
        QCOMPARE(dive.getStartTissue(1), 10.0f);
        QCOMPARE(dive.getStartTissue(10), 19.0f);
        return;
    }
    QCOMPARE(e.source(), QStringLiteral("Dive.setStartTissue()"));
    QCOMPARE(e.description(), description);
    // A refused set stores nothing, so tissue 1 still reads the initial 0.
    QCOMPARE(dive.getStartTissue(1), 0.0f);
}

// Under codes 8 and 32 only tissues 1 to 10 can be read, and tissue 11 is refused with the
// "between 1 and 10" text. Tissue 0 or 12 is refused with the "between 1 and 11" text even under
// code 8. Code 3 reads its eleventh load as 0 with no error.
void tst_Dive::getStartTissue_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("tissue");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("description");
    const QString upTo10 = QStringLiteral("Value not allowed. You must pass values between 1 and 10");
    const QString upTo11 = QStringLiteral("Value not allowed. You must pass values between 1 and 11");
    QTest::newRow("Zento, eleventh") << 1 << 11 << 20.0f << QString();
    QTest::newRow("Tavex, tenth") << 8 << 10 << 19.0f << QString();
    QTest::newRow("Tavex, eleventh") << 8 << 11 << 0.0f << upTo10;
    QTest::newRow("Kobi, eleventh") << 32 << 11 << 0.0f << upTo10;
    QTest::newRow("Tavex, zero") << 8 << 0 << 0.0f << upTo11;
    QTest::newRow("Zento, twelfth") << 1 << 12 << 0.0f << upTo11;
    QTest::newRow("combined bits, eleventh") << 3 << 11 << 0.0f << QString();
}

void tst_Dive::getStartTissue() {
    QFETCH(int, model);
    QFETCH(int, tissue);
    QFETCH(float, value);
    QFETCH(QString, description);
    Settings::instance().setCurrentDiveComputer(model);
    Dive dive;
    // Codes 1 and 2 get 11 loads and every other code gets 10, matching the counts setStartTissue
    // accepts above. With 11 loads, tissue 11 reads 20.0.
    const bool eleven = model == 1 || model == 2;
    dive.setStartTissue(tissues(eleven ? 11 : 10));
    // The comparison sits inside the lambda so that a refused read skips it. In error rows the
    // value column is then never compared, and only the caught error is checked.
    const RuntimeError e = raisedBy([&] { QCOMPARE(dive.getStartTissue(qint16(tissue)), value); });
    if (description.isEmpty()) {
        QCOMPARE(e.number(), 0);
        return;
    }
    QCOMPARE(e.number(), RuntimeError::InvalidArgument);
    QCOMPARE(e.source(), QStringLiteral("Dive.getStartTissue()"));
    QCOMPARE(e.description(), description);
}

void tst_Dive::failedStartTissueKeepsOldLoads() {
    Settings::instance().setCurrentDiveComputer(1);
    Dive dive;
    dive.setStartTissue(tissues(11));
    // Texts that read as numbers are numbers; one that does not refuses the whole set.
    QVariantList values = tissues(11);
    values[0] = QStringLiteral("26.5");
    values[5] = QStringLiteral("x");
    // The result is TypeMismatch, and tissue 1 still reads 10, not the 26.5 from the first text,
    // so the whole set fails before any load is stored.
    QCOMPARE(raisedBy([&] { dive.setStartTissue(values); }).number(), RuntimeError::TypeMismatch);
    QCOMPARE(dive.getStartTissue(1), 10.0f);
    values[5] = 3;
    // Once the bad entry is replaced by the integer 3, the text "26.5" at the first position is
    // accepted as a number.
    dive.setStartTissue(values);
    QCOMPARE(dive.getStartTissue(1), 26.5f);
    QCOMPARE(dive.getStartTissue(6), 3.0f);

    // Under an RGBM code the eleventh load is left as it was.
    Settings::instance().setCurrentDiveComputer(8);
    // Under code 8 the ten loads overwrite tissues 1 to 10 only.
    dive.setStartTissue(tissues(10));
    Settings::instance().setCurrentDiveComputer(1);
    // Back under code 1 the eleventh load reads 20.0, the value stored by the earlier eleven-load
    // set.
    QCOMPARE(dive.getStartTissue(11), 20.0f);
}

void tst_Dive::diveComputer_data() {
    QTest::addColumn<double>("code");
    QTest::addColumn<bool>("allowed");
    // Each single bit from 1 to 32 is accepted; 3, 0 and 64 are not.
    for (int code : {1, 2, 4, 8, 16, 32})
        QTest::addRow("%d", code) << double(code) << true;
    QTest::newRow("combined bits") << 3.0 << false;
    QTest::newRow("zero") << 0.0 << false;
    QTest::newRow("next bit") << 64.0 << false;
}

void tst_Dive::diveComputer() {
    QFETCH(double, code);
    QFETCH(bool, allowed);
    Dive dive;
    // Starting at 2 makes a refused code visible as a value left unchanged.
    dive.setDiveComputer(2);
    const RuntimeError e = raisedBy([&] { dive.setDiveComputer(code); });
    if (allowed) {
        QCOMPARE(e.number(), 0);
        // The double code is stored as its qint32 value.
        QCOMPARE(dive.diveComputer(), qint32(code));
        return;
    }
    QCOMPARE(e.number(), RuntimeError::InvalidArgument);
    QCOMPARE(e.source(), QStringLiteral("Dive.diveComputer"));
    QCOMPARE(
        e.description(),
        QStringLiteral("Value not allowed. Use dcZento or dcLUMO or dcZentoRGBM or dcTAVEX or dcLumoAir or dcKOBI"));
    QCOMPARE(dive.diveComputer(), 2);
}

void tst_Dive::narrowHeldTypes_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("expected"); // NaN: refused with overflow, the old value (1) kept
    const float refused = std::nanf("");
    // Rounding is half to even, so 12.5 gives 12, 13.5 gives 14 and 254.5 gives 254. Tank volume
    // keeps 255.4 as 255 but refuses 300 and -1, and CNS refuses 40000, which is beyond 16 bits.
    QTest::newRow("CNS half down") << "startCNS" << 12.5f << 12.0f;
    QTest::newRow("CNS half up") << "startCNS" << 13.5f << 14.0f;
    QTest::newRow("max CNS rounds") << "maxCNS" << 99.6f << 100.0f;
    QTest::newRow("CNS above 16 bits") << "maxCNS" << 40000.0f << refused;
    QTest::newRow("tank volume half to even") << "tankVolume" << 254.5f << 254.0f;
    QTest::newRow("tank volume largest") << "tankVolume" << 255.4f << 255.0f;
    QTest::newRow("tank volume too big") << "tankVolume" << 300.0f << refused;
    QTest::newRow("tank volume negative") << "tankVolume" << -1.0f << refused;
}

void tst_Dive::narrowHeldTypes() {
    QFETCH(QString, property);
    QFETCH(float, value);
    QFETCH(float, expected);
    Dive dive;
    // Setter and getter member pointers, looked up by property name, let one test body serve three
    // properties.
    const QHash<QString, std::pair<void (Dive::*)(float), float (Dive::*)() const>> members{
        {"startCNS", {&Dive::setStartCNS, &Dive::getStartCNS}},
        {"maxCNS", {&Dive::setMaxCNS, &Dive::getMaxCNS}},
        {"tankVolume", {&Dive::setTankVolume, &Dive::getTankVolume}},
    };
    const auto [set, get] = members.value(property);
    (dive.*set)(1);
    const RuntimeError e = raisedBy([&] { (dive.*set)(value); });
    // NaN in the expected column marks a refusal. It is tested with isnan because NaN never
    // compares equal.
    if (std::isnan(expected)) {
        QCOMPARE(e.number(), RuntimeError::Overflow);
        QCOMPARE((dive.*get)(), 1.0f);
    } else {
        QCOMPARE(e.number(), 0);
        QCOMPARE((dive.*get)(), expected);
    }
}

void tst_Dive::integerPropertiesRoundAndOverflow() {
    Dive dive;
    dive.setDiveTime(45);
    // A 32-bit library value handed to a 16-bit property fails instead of wrapping around.
    QCOMPARE(raisedBy([&] { dive.setDiveTime(70000); }).number(), RuntimeError::Overflow);
    // The refused 70000 left the earlier 45 in place.
    QCOMPARE(dive.getDiveTime(), 45);
    dive.setDiveTime(2.5);
    // 2.5 rounds half to even to 2.
    QCOMPARE(dive.getDiveTime(), 2);
    dive.setDiveMode(70000);
    // Dive mode keeps 70000, so unlike dive time it is not narrowed to 16 bits.
    QCOMPARE(dive.getDiveMode(), 70000);
    dive.setVolumeMeasure(1);
    dive.setReserve100Flag(1);
    dive.setDiveDays(3);
    QCOMPARE(dive.getVolumeMeasure(), 1);
    QCOMPARE(dive.getDiveDays(), 3);
    QVERIFY(dive.hasReserve100Alarm());
    dive.setReserve100Flag(2);
    // The alarm shows for flag 1 but not for flag 2.
    QVERIFY(!dive.hasReserve100Alarm());
}

void tst_Dive::predicatesFollowCurrentModel_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("stop");
    QTest::addColumn<bool>("bottomTime");
    QTest::addColumn<bool>("freeDive");
    QTest::addColumn<bool>("hasStop");
    // These predicates read the current setting's code. Mode 2 means a free dive only under code
    // 32 and bottom time under codes 1 and 8; mode 3 means bottom time under 32 and neither under
    // 2. In these rows hasStop is true with stop 1 except where the mode counts as bottom time,
    // and false with stop 2.
    QTest::newRow("mode 2 under Kobi: free dive") << 32 << 2 << 1 << false << true << true;
    QTest::newRow("mode 2 under Zento: bottom time") << 1 << 2 << 1 << true << false << false;
    QTest::newRow("mode 2 under Tavex: bottom time") << 8 << 2 << 1 << true << false << false;
    QTest::newRow("mode 3 under Kobi: bottom time") << 32 << 3 << 1 << true << false << false;
    QTest::newRow("mode 3 under Lumo: neither") << 2 << 3 << 1 << false << false << true;
    QTest::newRow("air with stop mode 1") << 1 << 0 << 1 << false << false << true;
    QTest::newRow("air with stop mode 2") << 1 << 0 << 2 << false << false << false;
}

void tst_Dive::predicatesFollowCurrentModel() {
    QFETCH(int, model);
    QFETCH(int, mode);
    QFETCH(int, stop);
    QFETCH(bool, bottomTime);
    QFETCH(bool, freeDive);
    QFETCH(bool, hasStop);
    Settings::instance().setCurrentDiveComputer(model);
    Dive dive;
    // The dive's own code is another model's: only the current setting counts.
    dive.setDiveComputer(model == 32 ? 1 : 32);
    dive.setDiveMode(mode);
    dive.setStop(stop);
    QCOMPARE(dive.isBottomTime(), bottomTime);
    QCOMPARE(dive.isFreeDive(), freeDive);
    QCOMPARE(dive.hasStop(), hasStop);
}

void tst_Dive::predicatesOfTheDive() {
    // Under the Kobi setting the dive's own code and fields decide these.
    Settings::instance().setCurrentDiveComputer(32);
    Dive dive;
    // Under setting 32 with dive code 1, a new dive reads as air and salt water, with no stop, no
    // deco and no deco stop violation.
    dive.setDiveComputer(1);
    QVERIFY(dive.isZento());
    QVERIFY(!dive.isLUMO());
    QVERIFY(dive.isAir());
    QVERIFY(dive.isSalt());
    QVERIFY(!dive.isStop() && !dive.isDeco() && !dive.hasViolationDecoStop());
    dive.setNitroxMixture(32);
    // The nitrox mixture reads 21 while the dive mode is 0, and the stored 32 once the mode is 1.
    QCOMPARE(dive.getNitroxMixture(), 21);
    dive.setDiveMode(1);
    QVERIFY(dive.isNitrox());
    QCOMPARE(dive.getNitroxMixture(), 32);
    dive.setWater(1);
    dive.setStop(2);
    dive.setDeco(1);
    dive.setViolationStop(1);
    // Water 1 is not salt, and stop 2, deco 1 and violation 1 turn the three flags on.
    QVERIFY(!dive.isSalt());
    QVERIFY(dive.isStop() && dive.isDeco() && dive.hasViolationDecoStop());
}

void tst_Dive::maxAscentRate_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("vRis");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("number"); // before the unit text for Kobi; the whole text otherwise
    // For codes other than 32, vRis 1 to 4 map to a percentage text, 1 to "60 %" and 4 to "120 %".
    // Under code 16, vRis 5 gives "SLOW", and vRis 0 or 6 gives an empty text. Under code 32 vRis
    // is a rate: 12 is shown as 12 in metres and as 40 in feet.
    QTest::newRow("level 1") << 1 << 1 << 0 << "60 %";
    QTest::newRow("level 4") << 4 << 4 << 0 << "120 %";
    QTest::newRow("slow") << 16 << 5 << 0 << "SLOW";
    QTest::newRow("no level") << 2 << 0 << 0 << "";
    QTest::newRow("above the levels") << 8 << 6 << 0 << "";
    QTest::newRow("Kobi metres") << 32 << 12 << 0 << "12";
    QTest::newRow("Kobi feet") << 32 << 12 << 1 << "40";
}

void tst_Dive::maxAscentRate() {
    QFETCH(int, code);
    QFETCH(int, vRis);
    QFETCH(int, unit);
    QFETCH(QString, number);
    // The dive's own code decides, not the current setting.
    Settings::instance().setCurrentDiveComputer(code == 32 ? 1 : 32);
    // Unit 0 is metres and unit 1 is feet, as the row names show.
    Internationalization::instance().setMeasureUnit(qint16(unit));
    Dive dive;
    dive.setDiveComputer(code);
    dive.setVRis(vRis);
    // For code 32 the expected text is the number in locale digits, then a space, the current
    // depth unit text and "/min".
    const QString expected = code == 32 ? inLocaleDigits(number) + u' ' +
                                              Internationalization::instance().getDepthString() + QStringLiteral("/min")
                                        : number;
    QCOMPARE(dive.getMaxAscentRate(), expected);
}

void tst_Dive::companionsAreShared() {
    Dive shown;
    // setDiveInfo takes a shared_ptr, and the second dive gets the same object, so a location set
    // through one dive is read through the other.
    shown.setDiveInfo(std::make_shared<diveInfo>());
    Dive printed;
    printed.setDiveInfo(shown.diveInfo());
    shown.diveInfo()->setLocation(QStringLiteral("Ustica"));
    QCOMPARE(printed.diveInfo()->location(), QStringLiteral("Ustica"));

    auto session = std::make_shared<diveFreeInfo>();
    shown.setDiveFreeInfo(session);
    // A free dive added through the caller's own pointer after setDiveFreeInfo shows through the
    // dive, which holds that object rather than a copy.
    session->addFreeDive(100, 10, 0, 0, 0);
    QCOMPARE(shown.diveFreeInfo()->getSamplesCount(), 1);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication. Q_OBJECT in a .cpp file needs its
// moc output included here.
QTEST_GUILESS_MAIN(tst_Dive)
#include "tst_dive.moc"
