/*
 * Tests for frmProfile that open the window on a dive stored by a LogbookFixture and check its
 * caption, layout, diver marker, toolbar commands, printing and error messages, using the
 * TestEnvironment's fake message boxes and printers. init builds a fresh environment, a "Reef"
 * logbook and one twelve-sample dive for every case, and cleanup takes the window down before the
 * logbook and the environment. open loads the dive with DiveModule::loadDive, hands it to the
 * window and shows it. A case that needs a dive computer face installs a factory before the window
 * is constructed, because the window asks the factory while it is being built. With twelve
 * samples, LAST puts the marker on step 13 and the graph holds 13 points.
 */
#include "../graph/GraphTestDives.h"
#include "../graph/RecordingFace.h"
#include "DiveModule.h"
#include "ErrorOf.h"
#include "LockHolder.h"
#include "LogbookFixture.h"
#include "PreviewWatcher.h"
#include "ProfileReplay.h"
#include "RuntimeError.h"
#include "Settings.h"
#include "TestEnvironment.h"
#include "WindowHelpers.h"
#include "diveInfo.h"
#include "frmProfile.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <optional>

using namespace graphtest;

namespace {
// 12 samples at 10 m as the logbook stores them.
const QString TWELVE_SAMPLES = QString(QStringLiteral("0100000000000000")).repeated(12);
} // namespace

// The profile window on dives of a small logbook, in English, with a face that logs its calls when
// a case installs it.
class tst_frmProfile : public QObject {
    Q_OBJECT
private slots:
    // Runs once for the whole class and sets British English as the default locale; the caption
    // test changes the locale for each row and sets it back to this one.
    void initTestCase();
    void init();
    void cleanup();

    void opensAtStepZeroWithItsCaption_data();
    void opensAtStepZeroWithItsCaption();
    void faceFollowsTheMarker();
    void layout_data();
    void layout();
    void resizeKeepsTheMarkerOnItsStep();
    void windowAtItsMinimum();
    void toolbarSteps_data();
    void toolbarSteps();
    void waitingCommandsStayDisabled();
    void printAndPreviewTheWindowsDive_data();
    void printAndPreviewTheWindowsDive();
    void printOfADeletedDiveStopsAfterTheMessage();
    void printOfALockedLogbookIsToldFromTheWindow();
    void damagedProfileText();
    void diveTooLongForTheModel();
    void screenshots();

private:
    // Creates the window into m_window, loads the dive with loadDive(id, false), adds it with a
    // null second argument and shows it. The pointer it returns stays valid until cleanup deletes
    // the window.
    frmProfile* open(qint32 diveID);

    // Kept as optionals so that init can build a new environment and logbook for each case and
    // cleanup can destroy them in a set order.
    std::optional<TestEnvironment> m_env;
    std::optional<LogbookFixture> m_logbook;
    // A QPointer becomes null if the window is destroyed elsewhere, so the delete in cleanup is
    // then a delete of null and does nothing.
    QPointer<frmProfile> m_window;
    // Filled by RecordingFace, one line per call it receives, in cases that install that face.
    QStringList m_log;
    // Ids of the logbook and the dive that init creates; later cases add further dives to the same
    // logbook.
    qint32 m_reef = 0;
    qint32 m_dive = 0;
};

void tst_frmProfile::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

// Language "0" and DiveComputer "1" are stored before restart so that the restarted environment
// runs in English and with model 1, which is the only model the faceFollowsTheMarker factory
// builds a face for.
void tst_frmProfile::init() {
    m_env.emplace();
    m_env->storeSetting(QStringLiteral("Language"), QStringLiteral("0"));
    m_env->storeSetting(QStringLiteral("DiveComputer"), QStringLiteral("1"));
    m_env->restart();
    m_logbook.emplace();
    m_reef = m_logbook->logbook(QStringLiteral("Reef"), 1);
    // 5 March 2004 at 09:30 with twelve 16-character samples and DIVE_TIME 4; the British caption
    // row expects "Dive: 05/03/2004 09:30" for this date.
    m_dive = m_logbook->dive(m_reef, at(2004, 3, 5, 9, 30),
                             {{QStringLiteral("SAMPLE"), TWELVE_SAMPLES}, {QStringLiteral("DIVE_TIME"), 4}});
    m_log.clear();
}

// Deletes the window first, while the logbook and environment it read from still exist. Clearing
// the face factory means the next case gets a window with no face unless it installs one itself.
void tst_frmProfile::cleanup() {
    delete m_window;
    Faces::setFactory({});
    m_logbook.reset();
    m_env.reset();
}

frmProfile* tst_frmProfile::open(qint32 diveID) {
    m_window = new frmProfile;
    m_window->addDive(DiveModule::loadDive(diveID, false), nullptr);
    m_window->show();
    return m_window;
}

void tst_frmProfile::opensAtStepZeroWithItsCaption_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("caption");
    QTest::newRow("British") << "en_GB"
                             << "Dive: 05/03/2004 09:30";
    // Taiwan's time writes a day period ("B") that Qt cannot write: it is left out.
    QTest::newRow("Taiwanese, day period") << "zh_TW"
                                           << "Dive: 2004/3/5 9:30";
}

// The scope guard puts the British locale back even when a QCOMPARE fails and returns early, so a
// failing row cannot change the locale seen by later cases.
void tst_frmProfile::opensAtStepZeroWithItsCaption() {
    QFETCH(QString, locale);
    QFETCH(QString, caption);
    QLocale::setDefault(QLocale(locale));
    const auto british = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); });
    frmProfile* w = open(m_dive);
    QVERIFY(isFormLoaded(QStringLiteral("frmProfile")));
    QCOMPARE(w->windowTitle(), caption);
    // At opening the marker is on step 0 and visible, and the tissue display shares the window's
    // profile. The 12 samples give 13 graph points.
    QCOMPARE(w->DiveGraph1->getCurrentDiverPosition(), qint16(0));
    QVERIFY(w->DiveGraph1->isDiverVisible());
    QCOMPARE(w->DisplayTissue1->currentProfile(), w->diveProfile());
    QCOMPARE(w->DisplayTissue1->lastStep(), qint16(0));
    QCOMPARE(w->DiveGraph1->pointCount(), 13);
    QCOMPARE(w->DiveGraph1->ForeColor(), 15);
    QCOMPARE(w->DisplayTissue1->textBase(), qint16(300));
    QCOMPARE(w->buttons.value(QStringLiteral("NEXT"))->toolTip(), QStringLiteral("Next Step"));
}

// The factory returns a face only for model 1 and keeps a pointer to it, so the test can tell that
// construction asked for it and that the window kept the same object.
void tst_frmProfile::faceFollowsTheMarker() {
    RecordingFace* face = nullptr;
    Faces::setFactory([&](qint32 model, QWidget* parent) -> std::unique_ptr<DiveComputerFace> {
        if (model != 1)
            return nullptr;
        auto made = std::make_unique<RecordingFace>(parent, &m_log);
        face = made.get();
        return made;
    });
    // Built directly rather than through open, because watch has to be set up between construction
    // and addDive so that the log records the graph and tissue state at each face call.
    m_window = new frmProfile;
    QVERIFY(face);
    QCOMPARE(m_window->diveComputerDisplay(), face);
    QCOMPARE(face->widget()->objectName(), QStringLiteral("DiveComputerDisplay1"));
    face->watch(m_window->DiveGraph1, m_window->DisplayTissue1);
    m_window->addDive(DiveModule::loadDive(m_dive, false), nullptr);
    m_window->show();
    // The face gets setIcon and addProfile while the graph and tissue have no profile; only at
    // updateDisplay 0 do both of them hold P1.
    QCOMPARE(m_log.mid(0, 3),
             (QStringList{"setIcon 0 0 | graph -, tissue -, marker 0", "addProfile P1 | graph -, tissue -, marker 0",
                          "updateDisplay 0 | graph P1, tissue P1, marker 0"}));
    m_log.clear();
    // LAST moves the marker to step 13, and the face is redrawn at that step with the marker
    // already there.
    m_window->toolbarLeft_ButtonClick(QStringLiteral("LAST"));
    QVERIFY(m_log.contains(QStringLiteral("updateDisplay 13 | graph P1, tissue P1, marker 13")));
    QCOMPARE(m_window->DisplayTissue1->lastStep(), qint16(13));
}

void tst_frmProfile::layout_data() {
    QTest::addColumn<bool>("withFace");
    QTest::addColumn<bool>("faceShown");
    QTest::addColumn<bool>("tissueShown");
    QTest::addColumn<bool>("verticalToolbar");
    QTest::newRow("face and tissue display") << true << true << true << false;
    QTest::newRow("model without a face") << false << false << true << false;
    QTest::newRow("face only") << true << true << false << false;
    QTest::newRow("both in floating windows") << true << false << false << true;
}

// Each row sets the face and tissue visibility and then calls Form_Resize by hand. With neither
// shown the left toolbar turns vertical and fills the window height; otherwise it is horizontal
// and the face and tissue are stacked below it.
void tst_frmProfile::layout() {
    QFETCH(bool, withFace);
    QFETCH(bool, faceShown);
    QFETCH(bool, tissueShown);
    QFETCH(bool, verticalToolbar);
    if (withFace)
        Faces::setFactory([&](qint32, QWidget* parent) { return std::make_unique<RecordingFace>(parent, &m_log); });
    frmProfile* w = open(m_dive);
    if (w->diveComputerDisplay())
        w->diveComputerDisplay()->widget()->setVisible(faceShown);
    w->DisplayTissue1->setVisible(tissueShown);
    w->Form_Resize();

    QCOMPARE(w->toolbarLeft->orientation(), verticalToolbar ? Qt::Vertical : Qt::Horizontal);
    // Sizes are written in units of 15 per pixel: the horizontal toolbar is 3975 / 15 = 265 px
    // wide, and in the vertical case the splitter sits at the toolbar's own width.
    const int column = verticalToolbar ? w->toolbarLeft->width() : 3975 / 15;
    QCOMPARE(w->verticalSplitter->x(), column);
    // The graph starts 100 units to the right of the column, so with a 265 px column it sits at
    // round((265 × 15 + 100) / 15) = round(271.67) = 272.
    QCOMPARE(w->DiveGraph1->x(), qRound((column * 15 + 100) / 15.0));
    QCOMPARE(w->DiveGraph1->height(), w->height());
    QCOMPARE(w->DiveGraph1->x() + w->DiveGraph1->width() <= w->width(), true);
    if (verticalToolbar) {
        QCOMPARE(w->toolbarLeft->height(), w->height());
        return;
    }
    QCOMPARE(w->toolbarLeft->width(), 3975 / 15);
    const int belowToolbar = w->toolbarLeft->geometry().bottom() + 1;
    if (withFace)
        QCOMPARE(w->diveComputerDisplay()->widget()->y(), belowToolbar);
    // Without a face the tissue display takes its place under the toolbar.
    const int tissueTop = withFace ? belowToolbar + 322 : belowToolbar;
    // A one-pixel tolerance covers rounding. The tissue display sits 322 px below the face, or
    // directly under the toolbar when there is no face, and its bottom edge reaches the window's
    // height.
    QVERIFY(qAbs(w->DisplayTissue1->y() - tissueTop) <= 1);
    QVERIFY(qAbs(w->DisplayTissue1->y() + w->DisplayTissue1->height() - w->height()) <= 1);
}

// Two NEXT clicks put the marker on step 2; growing the window by 150 × 60 px widens each step but
// leaves the marker and the tissue on step 2.
void tst_frmProfile::resizeKeepsTheMarkerOnItsStep() {
    frmProfile* w = open(m_dive);
    w->toolbarLeft_ButtonClick(QStringLiteral("NEXT"));
    w->toolbarLeft_ButtonClick(QStringLiteral("NEXT"));
    const int stepWidth = w->DiveGraph1->stepWidth();
    w->resize(w->width() + 150, w->height() + 60);
    QCOMPARE(w->DiveGraph1->getCurrentDiverPosition(), qint16(2));
    QVERIFY(w->DiveGraph1->stepWidth() > stepWidth);
    const QLabel* sprite = w->DiveGraph1->findChild<QLabel*>(QStringLiteral("diverSprite"));
    // The sprite follows vertex 3 for step 2, and the vertex's x is in units of 15 to a pixel.
    QCOMPARE(sprite->x(), qRound(w->DiveGraph1->vertexX().at(3) / 15));
    QCOMPARE(w->DisplayTissue1->lastStep(), qint16(2));
}

// At 1 × 1 px the depth scale and the step width stay at 1 or more. LAST still reaches step 13,
// and growing the window again keeps the marker on 13.
void tst_frmProfile::windowAtItsMinimum() {
    frmProfile* w = open(m_dive);
    w->resize(1, 1);
    QCOMPARE(w->DiveGraph1->depthScale() >= 1, true);
    QCOMPARE(w->DiveGraph1->stepWidth() >= 1, true);
    w->toolbarLeft_ButtonClick(QStringLiteral("LAST"));
    QCOMPARE(w->DiveGraph1->getCurrentDiverPosition(), qint16(13));
    w->resize(800, 500);
    QCOMPARE(w->DiveGraph1->getCurrentDiverPosition(), qint16(13));
    QVERIFY(w->DiveGraph1->stepWidth() > 1);
}

// NEXT stops at 13 and PREVIOUS stops at 0; three NEXT then one PREVIOUS ends on 3 − 1 = 2.
void tst_frmProfile::toolbarSteps_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("step");
    QTest::newRow("LAST: the return to the surface") << QStringList{"LAST"} << 13;
    QTest::newRow("NEXT at the end changes nothing") << QStringList{"LAST", "NEXT"} << 13;
    QTest::newRow("PREVIOUS at the start changes nothing") << QStringList{"PREVIOUS"} << 0;
    QTest::newRow("back and forth") << QStringList{"NEXT", "NEXT", "NEXT", "PREVIOUS"} << 2;
    QTest::newRow("FIRST") << QStringList{"LAST", "FIRST"} << 0;
}

void tst_frmProfile::toolbarSteps() {
    QFETCH(QStringList, keys);
    QFETCH(int, step);
    frmProfile* w = open(m_dive);
    // Triggers the QActions in the buttons map, the same path a user's click takes, rather than
    // calling the handler directly.
    for (const QString& key : keys)
        w->buttons.value(key)->trigger();
    QCOMPARE(int(w->DiveGraph1->getCurrentDiverPosition()), step);
    QCOMPARE(int(w->DisplayTissue1->lastStep()), step);
}

// The dive computer and tissue commands stay disabled, and this window offers no SIMULATOR
// command.
void tst_frmProfile::waitingCommandsStayDisabled() {
    frmProfile* w = open(m_dive);
    for (const char* key : {"DiveComputer", "Tissue"})
        QVERIFY2(!w->buttons.value(QLatin1String(key))->isEnabled(), key);
    for (const char* key : {"PRINT", "PREVIEW", "FIRST", "PREVIOUS", "NEXT", "LAST"})
        QVERIFY2(w->buttons.value(QLatin1String(key))->isEnabled(), key);
    QVERIFY(!w->buttons.contains(QStringLiteral("SIMULATOR")));
}

void tst_frmProfile::printAndPreviewTheWindowsDive_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("marker");
    QTest::newRow("preview at the start") << "PREVIEW" << QStringList{} << 0;
    QTest::newRow("preview after LAST: the end point") << "PREVIEW" << QStringList{"LAST"} << 13;
    QTest::newRow("print after NEXT, NEXT") << "PRINT" << QStringList{"NEXT", "NEXT"} << 2;
}

// The dive is set to diver "Ann" before the window opens, and a second dive for "Bob" becomes the
// current dive in Settings. PREVIEW hands a job to the PreviewWatcher, while PRINT writes one
// document to the fake printer.
void tst_frmProfile::printAndPreviewTheWindowsDive() {
    QFETCH(QString, key);
    QFETCH(QStringList, steps);
    QFETCH(int, marker);
    QTemporaryDir dir;
    m_env->fakes.printers->pdfPath = dir.filePath(QStringLiteral("window.pdf"));
    const qint32 other = m_logbook->dive(m_reef, at(2004, 3, 7), {{QStringLiteral("DIVER"), QStringLiteral("Bob")}});
    m_logbook->db.execute(QStringLiteral("UPDATE DIVE SET DIVER = 'Ann' WHERE DIVE_ID = ?"), {m_dive});
    frmProfile* w = open(m_dive);
    // The main window has moved on to another dive meanwhile: the window prints its own.
    Settings::instance().setCurrentDiveID(other);
    for (const QString& step : steps)
        w->buttons.value(step)->trigger();
    PreviewWatcher watcher;
    w->buttons.value(key)->trigger();
    QVERIFY(w->currentDive()->diveInfo());
    QCOMPARE(w->currentDive()->diveInfo()->diver(), QStringLiteral("Ann"));
    QCOMPARE(m_env->fakes.message->shown.size(), 0);
    QCOMPARE(watcher.shown, key == QLatin1String("PREVIEW"));
    QCOMPARE(m_env->fakes.printers->documents, key == QLatin1String("PRINT") ? 1 : 0);
    if (watcher.shown) {
        // The preview job starts at the window's marker and runs in profile mode on the window's
        // own profile only.
        QCOMPARE(int(watcher.job->iDivePosition), marker);
        QCOMPARE(watcher.job->mode(), watcher.job->PROFILE_MODE);
        QCOMPARE(watcher.job->cProfiles, QList<std::shared_ptr<Profile>>{w->diveProfile()});
    }
    QCOMPARE(int(w->DiveGraph1->getCurrentDiverPosition()), marker);
}

// The dive is deleted after the window has loaded it. PREVIEW shows loadDive's "not found" box
// once, consumes the one Ok that was queued (unexpected stays 0), and leaves the dive without dive
// info.
void tst_frmProfile::printOfADeletedDiveStopsAfterTheMessage() {
    frmProfile* w = open(m_dive);
    m_logbook->db.execute(QStringLiteral("DELETE FROM DIVE WHERE DIVE_ID = ?"), {m_dive});
    m_env->fakes.message->answers.enqueue(Msg::Ok);
    w->toolbarLeft_ButtonClick(QStringLiteral("PREVIEW"));
    QCOMPARE(m_env->fakes.message->shown.size(), 1);
    QCOMPARE(m_env->fakes.message->shown.first().text,
             QStringLiteral("[DiveModule.loadDive] Dive not found! Not correct."));
    QCOMPARE(m_env->fakes.message->unexpected, 0);
    QVERIFY(!w->currentDive()->diveInfo());
    // The window goes on replaying its dive.
    w->toolbarLeft_ButtonClick(QStringLiteral("NEXT"));
    QCOMPARE(w->DiveGraph1->getCurrentDiverPosition(), qint16(1));
}

// The page's dive record cannot be read while another program holds the logbook: told once, from the
// window's own command.
void tst_frmProfile::printOfALockedLogbookIsToldFromTheWindow() {
    // LockHolder holds the database locked for as long as it lives. The box names the command and
    // code 3218, and QVERIFY2 prints the actual text if the check fails.
    frmProfile* w = open(m_dive);
    const LockHolder other(Settings::instance().databaseName());
    QVERIFY(other.locked());
    m_env->fakes.message->answers.enqueue(Msg::Ok);
    w->toolbarLeft_ButtonClick(QStringLiteral("PREVIEW"));
    QCOMPARE(m_env->fakes.message->shown.size(), 1);
    QVERIFY2(m_env->fakes.message->shown.first().text.startsWith(
                 QStringLiteral("[frmProfile.toolbarLeft_ButtonClick] Error running the command PREVIEW\n[3218] ")),
             qPrintable(m_env->fakes.message->shown.first().text));
}

// left(48) keeps three 16-character samples, and the field that follows contains an "x". One box
// is shown and 3 samples remain, giving 4 graph points with LAST on step 4.
void tst_frmProfile::damagedProfileText() {
    // Three sound samples, then a field that is no number: the sound part is shown.
    const qint32 damaged =
        m_logbook->dive(m_reef, at(2004, 3, 6),
                        {{QStringLiteral("SAMPLE"), TWELVE_SAMPLES.left(48) + QStringLiteral("01x0000000000000")}});
    m_env->fakes.message->answers.enqueue(Msg::Ok);
    frmProfile* w = open(damaged);
    QCOMPARE(m_env->fakes.message->shown.size(), 1);
    QCOMPARE(w->currentDive()->getSamplesCount(), qint16(3));
    QCOMPARE(w->DiveGraph1->pointCount(), 4);
    w->toolbarLeft_ButtonClick(QStringLiteral("LAST"));
    QCOMPARE(w->DiveGraph1->getCurrentDiverPosition(), qint16(4));
}

void tst_frmProfile::diveTooLongForTheModel() {
    // 901 samples: past the 11-compartment model's tables. The window refuses the dive whole.
    const qint32 longDive =
        m_logbook->dive(m_reef, at(2004, 3, 7),
                        {{QStringLiteral("SAMPLE"), QString(QStringLiteral("0100000000000000")).repeated(901)}});
    // Set directly on m_window so that cleanup deletes it. errorOf returns the code of the error
    // that addDive raises, and afterwards neither the graph nor the tissue display holds a
    // profile.
    m_window = new frmProfile;
    QCOMPARE(errorOf([&] { m_window->addDive(DiveModule::loadDive(longDive, false), nullptr); }),
             RuntimeError::SubscriptOutOfRange);
    QVERIFY(!m_window->DiveGraph1->hasProfile());
    QVERIFY(!m_window->DisplayTissue1->currentProfile());
}

// A picture for a person to look at, not for asserting: run with SONA_SCREENSHOT_DIR set, under a
// real display server such as Xvfb. The window at its designed size, every command available.
void tst_frmProfile::screenshots() {
    // The case is skipped when the variable is unset or empty. Before grabbing, the test waits for
    // the window to be exposed and then another 50 ms.
    const QString dir = qEnvironmentVariable("SONA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("SONA_SCREENSHOT_DIR not set");
    frmProfile* w = open(m_dive);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTest::qWait(50);
    QVERIFY(w->grab().save(dir + QStringLiteral("/frmprofile.png")));
}

QTEST_MAIN(tst_frmProfile)
#include "tst_frmprofile.moc"
