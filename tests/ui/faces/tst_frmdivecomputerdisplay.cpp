/*
 * Checks the floating dive-computer face window through its static entry points: showFloating,
 * loaded, pressedBy, released, followStep and replaceProfile. Each case builds a TestEnvironment
 * and restarts it with a chosen DiveComputer setting. It then drives the window and reads back its
 * face widget, position, flags, stored settings and the depth label. The window is a single
 * instance shared by the whole program, so cleanup unloads it after every case; otherwise the next
 * case would find the previous one's window still loaded. Stored positions are in twips, 15 to a
 * pixel here.
 */
#include "DiveComputerDisplay.h"
#include "LocaleDigits.h"
#include "SettingsStore.h"
#include "StandInProfile.h"
#include "TestEnvironment.h"
#include "WindowHelpers.h"
#include "frmDiveComputerDisplay.h"

#include <QLabel>
#include <QtTest>

// The floating face window: one for the program, placed where it was left, kept on top.
class tst_frmDiveComputerDisplay : public QObject {
    Q_OBJECT
private slots:
    // Runs after every case, so each test starts with no window loaded.
    void cleanup();
    void faceOfTheModel_data();
    void faceOfTheModel();
    void place_data();
    void place();
    void closingStoresThePlaceAndUnloads();
    void oneWindowForTheProgram();
    void staysOnTopWithoutFocus();
    void followsOnlyTheDiveItShows();
    void hostHandsOverItsNewDive();
    void releaseHidesAndClosedStaysUnloaded();
};

namespace {
// Closing the window alone is not enough: the posted deferred delete must be flushed too, or
// loaded() would still return the dying window.
void unload() {
    if (frmDiveComputerDisplay* window = frmDiveComputerDisplay::loaded()) {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Writes the settings before restarting the environment so that they are in place when it comes
// back up. Language is pinned to 0 so the expected window title and digits do not depend on the
// machine.
void restart(TestEnvironment& env, int model) {
    env.storeSetting(QStringLiteral("Language"), QStringLiteral("0"));
    env.storeSetting(QStringLiteral("DiveComputer"), QString::number(model));
    env.restart();
}
} // namespace

void tst_frmDiveComputerDisplay::cleanup() {
    unload();
}

// Each DiveComputer value maps to the class name of the face it loads. Several models share a
// face, and 64 has none, which is expected as an empty class name.
void tst_frmDiveComputerDisplay::faceOfTheModel_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("face");
    QTest::newRow("Zento") << 1 << "DisplayZento";
    QTest::newRow("Lumo") << 2 << "DisplayLumo";
    QTest::newRow("Zento RGBM") << 4 << "DisplayZento";
    QTest::newRow("Tavex") << 8 << "DisplayTavex";
    QTest::newRow("Lumo Air") << 16 << "DisplayTavex";
    QTest::newRow("Kobi") << 32 << "DisplayKobi";
    QTest::newRow("no face") << 64 << "";
}

// A missing face yields a null diveComputerDisplay(). The comparison then turns it into an empty
// string, and the layout checks are skipped.
void tst_frmDiveComputerDisplay::faceOfTheModel() {
    QFETCH(int, model);
    QFETCH(QString, face);
    TestEnvironment env;
    restart(env, model);
    frmDiveComputerDisplay* window = frmDiveComputerDisplay::showFloating();
    QCOMPARE(window->windowTitle(), QString("Dive Computer"));
    QVERIFY(isFormLoaded("frmDiveComputerDisplay"));
    DiveComputerDisplay* shown = window->diveComputerDisplay();
    QCOMPARE(shown ? QString(shown->metaObject()->className()) : QString(), face);
    if (shown) {
        // A face fills the window: it is named DiveComputerDisplay1, sits at the origin and has
        // the same size as the window.
        QCOMPARE(shown->objectName(), QString("DiveComputerDisplay1"));
        QCOMPARE(shown->pos(), QPoint(0, 0));
        QCOMPARE(window->size(), shown->size());
    }
}

// Stored values are twips, so 1500 and 3000 divide by 15 to give (100, 200). A left value that is
// not a number falls back to the default of 66 while the valid top is still used. A left far off
// every screen is pulled back to 0.
void tst_frmDiveComputerDisplay::place_data() {
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("first use") << ""
                               << "" << QPoint(66, 66);
    QTest::newRow("stored") << "1500"
                            << "3000" << QPoint(100, 200);
    QTest::newRow("not a number uses the default") << "abc"
                                                   << "3000" << QPoint(66, 200);
    QTest::newRow("off every screen comes back") << "-90000"
                                                 << "3000" << QPoint(0, 200);
}

void tst_frmDiveComputerDisplay::place() {
    QFETCH(QString, left);
    QFETCH(QString, top);
    TestEnvironment env;
    // An empty left means first use, so no setting is written at all rather than an empty one.
    if (!left.isEmpty()) {
        env.storeSetting(QStringLiteral("DiveComputerDisplayLeft"), left);
        env.storeSetting(QStringLiteral("DiveComputerDisplayTop"), top);
    }
    restart(env, 1);
    frmDiveComputerDisplay* window = frmDiveComputerDisplay::showFloating();
    QTEST(window->pos(), "place");
}

// Moving to (120, 140) pixels and closing must store 1800 and 2100 twips, which is 15 times each.
// The next showFloating then reads them back to the same place.
void tst_frmDiveComputerDisplay::closingStoresThePlaceAndUnloads() {
    TestEnvironment env;
    restart(env, 32);
    frmDiveComputerDisplay* window = frmDiveComputerDisplay::showFloating();
    window->move(120, 140);
    unload();
    QVERIFY(!frmDiveComputerDisplay::loaded());
    QVERIFY(!isFormLoaded("frmDiveComputerDisplay"));
    QCOMPARE(SettingsStore::value("DiveComputerDisplayLeft", ""), QString("1800"));
    QCOMPARE(SettingsStore::value("DiveComputerDisplayTop", ""), QString("2100"));
    QCOMPARE(frmDiveComputerDisplay::showFloating()->pos(), QPoint(120, 140));
}

// A hidden window still counts as loaded. showFloating must return that same instance and show it
// again rather than create a second one.
void tst_frmDiveComputerDisplay::oneWindowForTheProgram() {
    TestEnvironment env;
    restart(env, 8);
    frmDiveComputerDisplay* first = frmDiveComputerDisplay::showFloating();
    first->hide();
    QCOMPARE(frmDiveComputerDisplay::loaded(), first);
    QCOMPARE(frmDiveComputerDisplay::showFloating(), first);
    QVERIFY(!first->isHidden());
}

// The window floats over the others but must not take focus, either when shown or afterwards.
void tst_frmDiveComputerDisplay::staysOnTopWithoutFocus() {
    TestEnvironment env;
    restart(env, 2);
    frmDiveComputerDisplay* window = frmDiveComputerDisplay::showFloating();
    QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(window->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QVERIFY(window->testAttribute(Qt::WA_ShowWithoutActivating));
}

namespace {
// A two-step profile, with depth 1 at step 0 and the given depth at step 1. Reading step 0 shows
// "1", and reading step 1 shows the depth this helper was called with.
std::shared_ptr<StandInProfile> diveAt(float depth) {
    auto dive = std::make_shared<Dive>();
    dive->setDiveComputer(1);
    return std::make_shared<StandInProfile>(
        dive, QList<StepValues>{StepValues{.depth = 1, .noDecTime = 50}, StepValues{.depth = depth, .noDecTime = 40}});
}

// Reads the depth digits straight from the label by object name. This assumes a window is loaded
// and has that label.
QString shownDepth() {
    return frmDiveComputerDisplay::loaded()->findChild<QLabel*>("lblDigitDepth")->text();
}
} // namespace

// Only the profile that pressed last drives the display. followStep from the main dive, which is
// no longer shown, must leave "1" in place, while the profile window's own step 1 shows 30.
void tst_frmDiveComputerDisplay::followsOnlyTheDiveItShows() {
    TestEnvironment env;
    restart(env, 1);
    auto mainDive = diveAt(12);
    auto profileWindowDive = diveAt(30);
    frmDiveComputerDisplay::pressedBy(mainDive, 1);
    QCOMPARE(shownDepth(), inLocaleDigits("12"));
    // The profile window pressed its button last: the window shows its dive now.
    frmDiveComputerDisplay::pressedBy(profileWindowDive, 0);
    QCOMPARE(shownDepth(), inLocaleDigits("1"));
    frmDiveComputerDisplay::followStep(mainDive.get(), 1);
    QCOMPARE(shownDepth(), inLocaleDigits("1"));
    frmDiveComputerDisplay::followStep(profileWindowDive.get(), 1);
    QCOMPARE(shownDepth(), inLocaleDigits("30"));
}

// replaceProfile takes effect only when its first argument is the profile being shown. Replacing
// "other" changes nothing, while replacing "first" hands the window to "next", whose step 1 then
// shows 18.
void tst_frmDiveComputerDisplay::hostHandsOverItsNewDive() {
    TestEnvironment env;
    restart(env, 1);
    auto first = diveAt(12);
    auto other = diveAt(30);
    auto next = diveAt(18);
    frmDiveComputerDisplay::pressedBy(first, 1);
    frmDiveComputerDisplay::replaceProfile(other.get(), diveAt(40));
    QCOMPARE(frmDiveComputerDisplay::loaded()->diveComputerDisplay()->currentProfile(), first);
    frmDiveComputerDisplay::replaceProfile(first.get(), next);
    QCOMPARE(frmDiveComputerDisplay::loaded()->diveComputerDisplay()->currentProfile(), next);
    frmDiveComputerDisplay::followStep(next.get(), 1);
    QCOMPARE(shownDepth(), inLocaleDigits("18"));
}

// released hides the window but keeps it loaded, so followStep still updates the hidden label to
// step 0's depth of 1. Once the window is unloaded, neither released nor followStep may load it
// again.
void tst_frmDiveComputerDisplay::releaseHidesAndClosedStaysUnloaded() {
    TestEnvironment env;
    restart(env, 4);
    auto dive = diveAt(12);
    frmDiveComputerDisplay::pressedBy(dive, 1);
    frmDiveComputerDisplay::released();
    QVERIFY(frmDiveComputerDisplay::loaded()->isHidden());
    frmDiveComputerDisplay::followStep(dive.get(), 0);
    QCOMPARE(shownDepth(), inLocaleDigits("1"));
    unload();
    frmDiveComputerDisplay::released();
    frmDiveComputerDisplay::followStep(dive.get(), 1);
    QVERIFY(!frmDiveComputerDisplay::loaded());
}

QTEST_MAIN(tst_frmDiveComputerDisplay)
#include "tst_frmdivecomputerdisplay.moc"
