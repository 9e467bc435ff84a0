/*
 * Drives the main window through its tree of dive computer, logbooks and dives, and checks what
 * each selection, edit, close, lock and layout change leaves on screen and in the database. Each
 * test builds its own fixture, often the Logbooks set, opens the window through it, and then acts
 * either by calling the window's handlers directly or by sending keys, clicks and events. Message
 * boxes are answered from a queue filled before the action, and the fixture records each box
 * shown, so counts, texts and flags can be compared afterwards. The Settings singleton carries the
 * current logbook, dive and filter between the window and the checks.
 */
#include "DbError.h"
#include "Dive.h"
#include "DiveDataControl.h"
#include "DiveDateText.h"
#include "ErrorOf.h"
#include "FormLocalizer.h"
#include "LockHolder.h"
#include "MainModule.h"
#include "MainWindowFixture.h"
#include "OtherProgram.h"
#include "ProfilePanel.h"
#include "ReadOnlyFolder.h"
#include "Settings.h"
#include "StartUp.h"
#include "TestEnvironment.h"
#include "WindowHelpers.h"
#include "frmDownLoad.h"
#include "frmFilter.h"
#include "frmMain.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>
#include <optional>

namespace {
// Used to make a commit fail: the tests expect an Information box, the selection unchanged and the
// old column value kept.
const QString TOO_LONG = QString(101, u'x'); // LOCATION holds 100 characters
// A non-null SAMPLE value; the free-dive test pairs it with a null sample to see the profile tools
// follow whether a sample exists.
const QString FREE_DIVE_SAMPLE = QStringLiteral("010000600030");

using MainWindow = MainWindowFixture;

// Two logbooks of the Zento (one without dives) and one of the Lumo.
struct Logbooks : MainWindow {
    // Reef and Lake appear as children of the root, while Other never does, so its one dive tests
    // what the window leaves out.
    Logbooks() {
        reef = fixture.logbook(QStringLiteral("Reef"), 1);
        lake = fixture.logbook(QStringLiteral("Lake"), 1);
        other = fixture.logbook(QStringLiteral("Other"), 2);
        // The first dive fills the coded lists: the selection test reads ACTIVITY 4, WEATHER 2 and
        // WETSUIT 1 back as Night, Misty and Semi-dry suit.
        first = fixture.dive(reef, at(2004, 3, 5, 9, 30),
                             {{QStringLiteral("LOCATION"), QStringLiteral("Bay")},
                              {QStringLiteral("ACTIVITY"), 4},
                              {QStringLiteral("WEATHER"), 2},
                              {QStringLiteral("WETSUIT"), 1}});
        // Same day as the first dive, so that day counts two dives; its null SAMPLE makes it the
        // dive without a profile.
        second = fixture.dive(reef, at(2004, 3, 5, 15), {{QStringLiteral("SAMPLE"), QVariant()}});
        // The newest dive, so it heads the Reef list and the Reef node's children; its DIVER value
        // is what the edit tests compare against.
        third = fixture.dive(reef, at(2004, 3, 6), {{QStringLiteral("DIVER"), QStringLiteral("Ann")}});
        foreign = fixture.dive(other, at(2004, 3, 7));
    }
    // Database ids returned by the fixture, kept so tests can build node keys and read columns
    // back; 0 only until the constructor fills them.
    qint32 reef = 0, lake = 0, other = 0;
    qint32 first = 0, second = 0, third = 0, foreign = 0;
};

// Reads the display text of every model column in one row, hidden columns included, so a whole row
// can be compared as one list.
QStringList rowTexts(const QTreeView* list, int row) {
    QStringList texts;
    const QAbstractItemModel* rows = list->model();
    for (int c = 0; c < rows->columnCount(); ++c)
        texts.append(rows->index(row, c).data().toString());
    return texts;
}
// Counts only top-level rows of the view's model.
int rowCount(const QTreeView* list) {
    return list->model()->rowCount();
}

// The commands tried while another program holds the logbook.
enum class LockedCommand {
    ChooseDive,
    ClickDive,
    ChooseLogbook,
    EditThenDive,
    ProfileTab,
    FilterOn,
    FilterOff,
    Download
};
// Indexes into tabDive: a selected dive opens on TAB_GENERAL, and TAB_PROFILE is enabled only for
// a dive with a profile, as diveSelection checks.
constexpr int TAB_GENERAL = 2;
constexpr int TAB_PROFILE = 7;

// Everything a failed command must leave as it was, one line each, so that a difference names itself.
QStringList whatTheWindowShows(frmMain* w) {
    const QTreeWidgetItem* root = w->tvTreeView()->topLevelItem(0);
    const QTreeWidgetItem* reef = root ? root->child(0) : nullptr;
    const Settings& settings = Settings::instance();
    // Covers tree, title, tabs, lists, data control position, field text, stored Settings, toolbar
    // and menu states and the filter, so anything a refused command changes fails the comparison.
    return {
        QStringLiteral("node %1").arg(w->currentNode),
        QStringLiteral("tree on %1").arg(frmMain::keyOf(w->tvTreeView()->currentItem())),
        QStringLiteral("tree marks %1").arg(frmMain::keyOf(w->tvTreeView()->selectedItems().value(0))),
        QStringLiteral("tree %1").arg(root ? MainWindowFixture::childKeys(root).join(u',') : QString()),
        QStringLiteral("logbook %1").arg(reef ? MainWindowFixture::childKeys(reef).join(u',') : QString()),
        QStringLiteral("title %1").arg(w->lblTitle()->text()),
        QStringLiteral("tab %1 of %2").arg(w->tabDive()->currentIndex()).arg(w->currentTab),
        QStringLiteral("profile panel %1").arg(w->tabLeft()->isTabEnabled(1)),
        QStringLiteral("lists %1 %2 rows %3")
            .arg(w->lvListView()->isHidden())
            .arg(w->lvDiveRecord()->isHidden())
            .arg(rowCount(w->lvDiveRecord())),
        QStringLiteral("data on %1 at %2 of %3")
            .arg(w->dbData->currentDiveID())
            .arg(w->dbData->absolutePosition())
            .arg(w->dbData->recordCount()),
        QStringLiteral("location %1").arg(w->fldLocation()->text()),
        QStringLiteral("dive %1").arg(w->currentDive ? w->currentDive->diveID() : -1),
        QStringLiteral("current %1 in %2").arg(settings.currentDiveID()).arg(settings.currentLogbookID()),
        QStringLiteral("profile %1 preview %2 simulator %3")
            .arg(w->toolbarButton(QStringLiteral("PROFILE"))->isEnabled())
            .arg(w->toolbarButton(QStringLiteral("PREVIEW"))->isEnabled())
            .arg(w->toolbarButton(QStringLiteral("SIMULATOR"))->isEnabled()),
        QStringLiteral("logbook delete %1 rename %2 current logbook %3")
            .arg(w->mnuLBDelete()->isEnabled())
            .arg(w->mnuLBRename()->isEnabled())
            .arg(w->chkCurrentLogbook()->isEnabled()),
        QStringLiteral("filter %1 %2 %3")
            .arg(w->toolbarButton(QStringLiteral("FILTER"))->isChecked())
            .arg(w->mnuLBFilter()->isChecked())
            .arg(w->INFO_PANEL()->text()),
        QStringLiteral("filter statement %1").arg(settings.currentFilter()),
    };
}
} // namespace

// Lets LockedCommand be stored in a QVariant, which QTest::addColumn and QFETCH need for a data
// column.
Q_DECLARE_METATYPE(LockedCommand)

class tst_frmMain : public QObject {
    Q_OBJECT
private slots:
    // Sets British formats so dates in tree nodes, titles and list rows read day first, as the
    // compared strings expect.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void loadBuildsTheTree();
    void divesWithoutLogbookAreReportedOnce();
    void loadLocalisesAndStartsCommands();
    void statusBarClock_data();
    void statusBarClock();
    void logbookSelection();
    void logbookDivesMadeWhenOpened();
    void diveSelection();
    void tabKeptFromDiveToDive();
    void sameNodeAgain();
    void editsCommittedBeforeSelection();
    void tooLongEditKeepsTheSelection();
    void rebuildRequeriesBeforeSelecting();
    void rebuildDropsARefusedEdit();
    void closeBox_data();
    void closeBox();
    void closeFromTheWindowSystemAsks();
    void readOnlyLogbookShowsItsFieldsReadOnly();
    void lockedLogbookTellsTheCauseAndLetsTheUserLeave();
    void lockedLogbookTellsAFailedRead();
    void lockedCommandLeavesTheWindowAsItWas_data();
    void lockedCommandLeavesTheWindowAsItWas();
    void diveDeletedByAnotherProgram();
    void storedDownloadShownOnRetry();
    void exitCommitsFirst_data();
    void exitCommitsFirst();
    void exitWithEntriesOfADeletedDive();
    void codedLists_data();
    void codedLists();
    void codedListChoiceIsWrittenAtOnce();
    void freeDiveSessionFollowsTheProfileRule_data();
    void freeDiveSessionFollowsTheProfileRule();
    void severalModelBits();
    void smallWindowKeepsWhatCannotShrink();
    void captionsAndColumnsFit_data();
    void captionsAndColumnsFit();
};

void tst_frmMain::loadBuildsTheTree() {
    Logbooks m;
    frmMain* w = m.open();
    QVERIFY(isFormLoaded(QStringLiteral("frmMain")));
    // A single root for the dive computer, bold and expanded, keyed DC plus its name.
    QCOMPARE(w->tvTreeView()->topLevelItemCount(), 1);
    QTreeWidgetItem* root = w->tvTreeView()->topLevelItem(0);
    QCOMPARE(frmMain::keyOf(root), QStringLiteral("DCzento"));
    QCOMPARE(root->text(0), QStringLiteral("zento"));
    QVERIFY(root->font(0).bold());
    QVERIFY(root->isExpanded());
    // Both logbooks of this dive computer become children in insertion order; Lake appears
    // although it has no dives.
    QCOMPARE(MainWindowFixture::childKeys(root), (QStringList{m.logbook(m.reef), m.logbook(m.lake)}));
    // Dive nodes come newest first, so the third dive leads and the first dive comes last.
    QCOMPARE(MainWindowFixture::childKeys(m.node(m.logbook(m.reef))),
             (QStringList{m.dive(m.third), m.dive(m.second), m.dive(m.first)}));
    // A dive node is named by its date and time in the British format.
    QCOMPARE(m.node(m.dive(m.first))->text(0), QStringLiteral("05/03/2004 09:30:00"));
    // The dive of Other gets no node, and its day gets no entry in diveDayCounts.
    QVERIFY(!w->node(m.dive(m.foreign)));
    // The first two dives share a day, so that day, keyed by its year, month and day digits,
    // counts 2.
    QCOMPARE(w->tree().diveDayCounts.count(QStringLiteral("20040305")), 2);
    QVERIFY(!w->tree().diveDayCounts.contains(QStringLiteral("20040307")));

    // The root is applied: the logbook list, no logbook or dive current.
    QCOMPARE(w->currentNode, QStringLiteral("DCzento"));
    QCOMPARE(w->tvTreeView()->currentItem(), root);
    QVERIFY(!w->lvListView()->isHidden());
    QVERIFY(w->lvDiveRecord()->isHidden());
    QCOMPARE(rowCount(w->lvListView()), 2);
    // Logbook list rows: name, dive count, then two columns that read nd; Reef counts its three
    // dives and Lake none.
    QCOMPARE(rowTexts(w->lvListView(), 0), (QStringList{"Reef", "3", "nd", "nd"}));
    QCOMPARE(rowTexts(w->lvListView(), 1), (QStringList{"Lake", "0", "nd", "nd"}));
    QVERIFY(w->lvListView()->isColumnHidden(frmMainControls::COLUMN_MAX_DEPTH));
    QCOMPARE(Settings::instance().currentLogbookID(), -1);
    QCOMPARE(Settings::instance().currentDiveID(), -1);
    QCOMPARE(w->lblTitle()->text(), QStringLiteral(" Dive Computer: zento"));
    QCOMPARE(w->lblTitleShadow()->text(), w->lblTitle()->text());
    QCOMPARE(w->tabDive()->currentIndex(), 0);
    // With the root shown, tab 1 can be chosen, while the dive tab 2 and the profile panel of
    // tabLeft stay disabled.
    QVERIFY(w->tabDive()->isTabEnabled(1));
    QVERIFY(!w->tabDive()->isTabEnabled(2));
    QVERIFY(!w->tabLeft()->isTabEnabled(1));
    QVERIFY(!w->dbData->hasCurrentRow());
}

void tst_frmMain::loadLocalisesAndStartsCommands() {
    MainWindow m;
    frmMain* w = m.open();
    // Every caption below is compared in English, so any resource text that failed to load shows
    // up here.
    QCOMPARE(w->windowTitle(), QStringLiteral("S.O.N.A. 2.2"));
    QCOMPARE(w->INFO_PANEL()->text(), QStringLiteral("Dive filter: Disabled"));
    QCOMPARE(w->tabLeft()->tabText(0), QStringLiteral(" LogBook/Dives"));
    QCOMPARE(w->tabLeft()->tabText(1), QStringLiteral(" Profile Display"));
    QCOMPARE(w->tabDive()->tabText(2), QStringLiteral("General Info."));
    QCOMPARE(w->lvDiveRecord()->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Mode"));
    QCOMPARE(w->mnuFile()->title(), QStringLiteral("&File"));
    QCOMPARE(w->mnuExit()->text(), QStringLiteral("&Exit"));
    QCOMPARE(w->toolbarButton(QStringLiteral("DOWNLOAD"))->toolTip(), QStringLiteral("Download Data"));
    QCOMPARE(w->helpLanguage(QStringLiteral("HELP_S"))->text(), QStringLiteral("Spanish"));
    // The activity list holds 13 entries, and item 3 carries 3 as its data, so a stored code
    // selects the entry at the same position.
    QCOMPARE(w->cmbActivity()->count(), 13);
    QCOMPARE(w->cmbActivity()->itemText(12), QStringLiteral("Other"));
    QCOMPARE(w->cmbActivity()->itemData(3).toInt(), 3);
    QCOMPARE(w->cmbWeather()->itemText(0), QStringLiteral("Clear"));
    QCOMPARE(w->cmbWetsuit()->count(), 3);

    // No text is left as a string number.
    for (QAction* action : w->findChildren<QAction*>()) {
        // toInt of the first four characters is 0 for any text that does not start with a number,
        // so only captions still holding a number fail; separators carry no text and are skipped.
        if (!action->isSeparator())
            QVERIFY2(!action->text().left(4).toInt(), qPrintable(action->text()));
    }
    for (QLabel* label : w->findChildren<QLabel*>())
        QVERIFY2(!label->text().left(4).toInt(), qPrintable(label->objectName()));

    // Both actions are invisible, yet isMenuEnabled still reports the settings entry enabled,
    // while the import entry is disabled both ways.
    for (QAction* hidden : {w->mnuImportDB(), w->mnuDownloadSettings()})
        QVERIFY(!hidden->isVisible());
    QVERIFY(!w->mnuImportDB()->isEnabled());
    QVERIFY(frmMain::isMenuEnabled(QStringLiteral("mnuDownloadSettings")));
    QVERIFY(!frmMain::isMenuEnabled(QStringLiteral("mnuImportDB")));
    QVERIFY(!w->mnuLBDelete()->isEnabled());
    QVERIFY(w->mnuExit()->isEnabled());
    QVERIFY(w->mnuViewPreference()->isEnabled());
    QVERIFY(w->mnuDownloadDCPC()->isEnabled());
}

// Each row gives a locale and the date and time texts the status bar must show for the faked
// clock.
void tst_frmMain::statusBarClock_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::newRow("British") << "en_GB"
                             << "15/01/2026"
                             << "21:05";
    // Taiwan's clock writes a day period ("B") that Qt cannot write: the hour goes on 24 hours alone.
    QTest::newRow("Taiwanese, day period") << "zh_TW"
                                           << "2026/1/15"
                                           << "21:05";
}

void tst_frmMain::statusBarClock() {
    QFETCH(QString, locale);
    QFETCH(QString, date);
    QFETCH(QString, time);
    // Changing the default locale before the window opens makes the status bar use it.
    QLocale::setDefault(QLocale(locale));
    // The guard restores the British default on every exit, including a failed comparison that
    // returns early, so later tests keep their formats.
    const auto british = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); });
    MainWindow m;
    // Set before open, so the first status bar texts already come from the faked time.
    m.env.fakes.clock->current = QDateTime(QDate(2026, 1, 15), QTime(21, 5));
    frmMain* w = m.open();
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("sbDate"))->text(), date);
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("sbTime"))->text(), time);
}

void tst_frmMain::logbookSelection() {
    Logbooks m;
    frmMain* w = m.open();
    // Selecting a logbook makes it current in Settings, clears the current dive and swaps the
    // logbook list for the dive list.
    m.select(m.logbook(m.reef));
    QCOMPARE(w->currentNode, m.logbook(m.reef));
    QCOMPARE(Settings::instance().currentLogbookID(), m.reef);
    QCOMPARE(Settings::instance().currentDiveID(), -1);
    QCOMPARE(w->lblTitle()->text(), QStringLiteral(" Logbook: Reef"));
    QVERIFY(w->lvListView()->isHidden());
    QVERIFY(!w->lvDiveRecord()->isHidden());
    QCOMPARE(rowCount(w->lvDiveRecord()), 3);
    // Row 0 is the newest dive; the columns are date, diver, location, activity and mode, and the
    // third dive has no ACTIVITY set yet shows Exploration.
    QCOMPARE(rowTexts(w->lvDiveRecord(), 0),
             (QStringList{m.node(m.dive(m.third))->text(0), "Ann", "", "Exploration", "Air"}));
    // Row 2 is the oldest, the first dive, whose activity 4 reads Night.
    QCOMPARE(rowTexts(w->lvDiveRecord(), 2),
             (QStringList{QStringLiteral("05/03/2004 09:30:00"), "", "Bay", "Night", "Air"}));
    // Delete and rename are wanted while a logbook is shown; the profile button waits for a dive.
    QVERIFY(frmMain::isWanted(w->mnuLBDelete()));
    QVERIFY(frmMain::isWanted(w->mnuLBRename()));
    QVERIFY(!frmMain::isWanted(w->toolbarButton(QStringLiteral("PROFILE"))));
    QVERIFY(w->chkCurrentLogbook()->isEnabled());
    QCOMPARE(w->tabDive()->currentIndex(), 0);

    // A logbook without dives empties the list.
    m.select(m.logbook(m.lake));
    QCOMPARE(rowCount(w->lvDiveRecord()), 0);

    // Back at the root, no logbook is current and the logbook commands are no longer wanted.
    m.select(QStringLiteral("DCzento"));
    QCOMPARE(Settings::instance().currentLogbookID(), -1);
    QVERIFY(!frmMain::isWanted(w->mnuLBDelete()));
    QVERIFY(!w->chkCurrentLogbook()->isEnabled());
}

void tst_frmMain::logbookDivesMadeWhenOpened() {
    Logbooks m;
    // Shown and exposed so key events reach the tree.
    frmMain* w = m.open();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTreeWidgetItem* reef = w->tvTreeView()->topLevelItem(0)->child(0);
    QCOMPARE(frmMain::keyOf(reef), m.logbook(m.reef));
    // A logbook's dive nodes do not exist until it is expanded, yet the logbook list already
    // counts three dives.
    QCOMPARE(reef->childCount(), 0);
    QCOMPARE(rowTexts(w->lvListView(), 0).value(1), QStringLiteral("3"));
    // Selected unopened, the logbook lists its dives all the same.
    w->tvTreeView()->setCurrentItem(reef);
    QCOMPARE(w->currentNode, m.logbook(m.reef));
    QCOMPARE(rowCount(w->lvDiveRecord()), 3);
    QCOMPARE(rowTexts(w->lvDiveRecord(), 2).value(0), QStringLiteral("05/03/2004 09:30:00"));
    QCOMPARE(reef->childCount(), 0);

    w->tvTreeView()->setFocus();
    // Right expands the focused logbook and builds its dive nodes newest first; Down then steps to
    // the newest dive and applies it.
    QTest::keyClick(w->tvTreeView(), Qt::Key_Right);
    QCOMPARE(MainWindowFixture::childKeys(reef), (QStringList{m.dive(m.third), m.dive(m.second), m.dive(m.first)}));
    QTest::keyClick(w->tvTreeView(), Qt::Key_Down);
    QCOMPARE(w->currentNode, m.dive(m.third));
    QCOMPARE(Settings::instance().currentDiveID(), m.third);
}

void tst_frmMain::diveSelection() {
    Logbooks m;
    frmMain* w = m.open();
    m.select(m.logbook(m.reef));
    m.select(m.dive(m.first));
    QCOMPARE(Settings::instance().currentDiveID(), m.first);
    QCOMPARE(Settings::instance().currentLogbookID(), m.reef);
    QCOMPARE(w->dbData->currentDiveID(), m.first);
    QVERIFY(w->currentDive);
    QCOMPARE(w->currentDive->diveID(), m.first);
    QCOMPARE(w->lblTitle()->text(), QStringLiteral(" Dive: 05/03/2004 09:30:00"));
    // A dive opens on tab 2 and disables tab 0, the list tab; the first dive has a profile, so
    // tabs 6 and 7 are enabled.
    QCOMPARE(w->currentTab, 2);
    QCOMPARE(w->tabDive()->currentIndex(), 2);
    QVERIFY(!w->tabDive()->isTabEnabled(0));
    QVERIFY(w->tabDive()->isTabEnabled(6));
    QVERIFY(w->tabDive()->isTabEnabled(7));
    QCOMPARE(w->fldLocation()->text(), QStringLiteral("Bay"));
    QCOMPARE(w->lbl_AirTemperature()->text(), QStringLiteral("°C"));
    // Codes 4, 2 and 1 stored on the first dive select Night, Misty and Semi-dry suit.
    QCOMPARE(w->cmbActivity()->currentText(), QStringLiteral("Night"));
    QCOMPARE(w->cmbWeather()->currentText(), QStringLiteral("Misty"));
    QCOMPARE(w->cmbWetsuit()->currentText(), QStringLiteral("Semi-dry suit"));
    // Delete stays wanted for a dive, while rename is wanted only for a logbook.
    QVERIFY(frmMain::isWanted(w->toolbarButton(QStringLiteral("PROFILE"))));
    QVERIFY(frmMain::isWanted(w->toolbarButton(QStringLiteral("SIMULATOR"))));
    QVERIFY(frmMain::isWanted(w->mnuLBDelete()));
    QVERIFY(!frmMain::isWanted(w->mnuLBRename()));

    // The Profile tab, then a dive without profile: the Notes tab takes its place.
    w->changeCurrentTab(7);
    QCOMPARE(w->tabDive()->currentIndex(), 7);
    QVERIFY(w->tabLeft()->isTabEnabled(1));
    // The second dive has a null SAMPLE, so tab 7 and the profile panel turn off and tab 6 is
    // shown instead; its empty location replaces the first dive's.
    m.select(m.dive(m.second));
    QCOMPARE(w->currentTab, 6);
    QCOMPARE(w->tabDive()->currentIndex(), 6);
    QVERIFY(!w->tabDive()->isTabEnabled(7));
    QVERIFY(!w->tabLeft()->isTabEnabled(1));
    QVERIFY(!frmMain::isWanted(w->toolbarButton(QStringLiteral("PREVIEW"))));
    QVERIFY(w->fldLocation()->text().isEmpty());

    // Back to the root: the list group again.
    m.select(QStringLiteral("DCzento"));
    QCOMPARE(w->tabDive()->currentIndex(), 0);
    QVERIFY(!w->tabDive()->isTabEnabled(2));
    QCOMPARE(Settings::instance().currentDiveID(), -1);
}

void tst_frmMain::tabKeptFromDiveToDive() {
    Logbooks m;
    frmMain* w = m.open();
    m.select(m.dive(m.first));
    w->tabDive()->setCurrentIndex(4); // the user's click
    QCOMPARE(w->currentTab, 4);
    // Moving to another dive keeps the tab index 4 the user chose.
    m.select(m.dive(m.third));
    QCOMPARE(w->tabDive()->currentIndex(), 4);

    // With a logbook selected, the calendar chosen by hand gives way to the list on the next logbook.
    m.select(m.logbook(m.reef));
    w->tabDive()->setCurrentIndex(1);
    m.select(m.logbook(m.lake));
    QCOMPARE(w->tabDive()->currentIndex(), 0);
}

void tst_frmMain::sameNodeAgain() {
    Logbooks m;
    frmMain* w = m.open();
    m.select(m.dive(m.first));
    // Clearing the stored dive makes a second apply visible: if selecting the same node ran the
    // apply again, the id would come back.
    Settings::instance().setCurrentDiveID(-1);
    m.select(m.dive(m.first));
    QCOMPARE(Settings::instance().currentDiveID(), -1); // nothing applied
    // With true as its second argument, the handler applies the node already current, which
    // restores the id.
    w->tvTreeview_nodeClic(m.node(m.dive(m.first)), true);
    QCOMPARE(Settings::instance().currentDiveID(), m.first);
}

void tst_frmMain::editsCommittedBeforeSelection() {
    Logbooks m;
    frmMain* w = m.open();
    m.select(m.dive(m.first));
    // Typed text stays in the window until the selection changes; the database still holds the old
    // location.
    MainWindow::type(w->fldLocation(), QStringLiteral("Cave"));
    MainWindow::type(w->fldFriend(), QStringLiteral("Bob"));
    QCOMPARE(m.fixture.column(m.first, QStringLiteral("LOCATION")).toString(), QStringLiteral("Bay"));

    // Choosing another dive commits both fields to the first dive, leaves the third dive's FRIEND
    // null, and loads the third dive's own fields.
    m.select(m.dive(m.third));
    QCOMPARE(m.fixture.column(m.first, QStringLiteral("LOCATION")).toString(), QStringLiteral("Cave"));
    QCOMPARE(m.fixture.column(m.first, QStringLiteral("FRIEND")).toString(), QStringLiteral("Bob"));
    QVERIFY(m.fixture.column(m.third, QStringLiteral("FRIEND")).isNull());
    QVERIFY(w->fldFriend()->text().isEmpty());
    QCOMPARE(w->fldDiver()->text(), QStringLiteral("Ann"));

    // The root and the logbooks commit too.
    MainWindow::type(w->fldDiver(), QStringLiteral("Eve"));
    m.select(m.logbook(m.reef));
    QCOMPARE(m.fixture.column(m.third, QStringLiteral("DIVER")).toString(), QStringLiteral("Eve"));
    // A commit that succeeds shows no box.
    QCOMPARE(m.env.fakes.message->shown.size(), 0);
}

void tst_frmMain::divesWithoutLogbookAreReportedOnce() {
    Logbooks m;
    qint32 stray = 0;
    {
        // Another program deleted a logbook row and wrote a dive for none, without the schema's rules.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        // A separate named connection opens the same file, so its writes bypass the fixture's
        // connection and the window.
        other.setDatabaseName(Settings::instance().databaseName());
        QVERIFY(other.open());
        QSqlQuery query(other);
        // The DELETE leaves the dive of Other without a logbook row; the INSERT adds a dive
        // pointing to FILE_ID 99, for which no logbook row is written.
        QVERIFY(query.exec(QStringLiteral("DELETE FROM FILE WHERE FILE_ID = %1").arg(m.other)));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO DIVE (FILE_ID, DATETIME) VALUES (99, '2004-04-01 10:00:00')")));
        // The new dive's id is needed to match the message and to read its row later.
        stray = query.lastInsertId().toInt();
        query.finish();
        other.close();
    }
    // Removed only after the scope closed, once no QSqlDatabase or QSqlQuery still refers to the
    // connection, as Qt requires for removeDatabase.
    QSqlDatabase::removeDatabase(QStringLiteral("other"));

    // One Ok is queued for the single report shown while the window loads.
    m.env.fakes.message->answers << Msg::Ok;
    frmMain* w = m.open();
    QCOMPARE(m.env.fakes.message->shown.size(), 1);
    const ShownMessage& told = m.env.fakes.message->shown[0];
    // The message counts both dives without a logbook and ends with their ids, the dive of Other
    // first.
    QVERIFY2(told.text.contains(QStringLiteral("2 dive(s) belong to no logbook")), qPrintable(told.text));
    QVERIFY2(told.text.endsWith(QStringLiteral("DIVE_ID: %1, %2").arg(m.foreign).arg(stray)), qPrintable(told.text));
    // Told at load, not at every rebuild; nothing repaired or deleted.
    w->reloadTreeView(QString());
    QCOMPARE(m.env.fakes.message->shown.size(), 1);
    QCOMPARE(m.fixture.column(m.foreign, QStringLiteral("FILE_ID")).toInt(), m.other);
    QCOMPARE(m.fixture.column(stray, QStringLiteral("FILE_ID")).toInt(), 99);
}

void tst_frmMain::tooLongEditKeepsTheSelection() {
    Logbooks m;
    frmMain* w = m.open();
    m.select(m.dive(m.first));
    MainWindow::type(w->fldLocation(), TOO_LONG);
    // Kept so the check can show that the refused move changed nothing on screen.
    const QString title = w->lblTitle()->text();

    // The Information box is answered with Ok; the selection then stays on the first dive and the
    // database keeps the old location.
    m.env.fakes.message->answers.enqueue(Msg::Ok);
    m.select(m.dive(m.third));
    QCOMPARE(m.env.fakes.message->shown.size(), 1);
    QCOMPARE(m.env.fakes.message->shown[0].text, QStringLiteral("Some of the items entered are too long. Enter fewer "
                                                                "characters into the fields."));
    QCOMPARE(m.env.fakes.message->shown[0].title, QStringLiteral("Information"));
    QCOMPARE(Msg::icon(m.env.fakes.message->shown[0].flags), Msg::Information);
    QCOMPARE(w->currentNode, m.dive(m.first));
    QCOMPARE(Settings::instance().currentDiveID(), m.first);
    QCOMPARE(w->lblTitle()->text(), title);
    QCOMPARE(w->dbData->currentDiveID(), m.first);
    QCOMPARE(m.fixture.column(m.first, QStringLiteral("LOCATION")).toString(), QStringLiteral("Bay"));

    // Shortened, the same choice goes through.
    MainWindow::type(w->fldLocation(), QStringLiteral("Short"));
    m.select(m.dive(m.third));
    QCOMPARE(w->currentNode, m.dive(m.third));
    QCOMPARE(m.fixture.column(m.first, QStringLiteral("LOCATION")).toString(), QStringLiteral("Short"));
    QCOMPARE(m.env.fakes.message->unexpected, 0);
}

void tst_frmMain::rebuildRequeriesBeforeSelecting() {
    Logbooks m;
    frmMain* w = m.open();
    m.select(m.dive(m.first));
    // A dive stored by another window (a saved simulation) comes first in the filter's order.
    const qint32 saved = m.fixture.dive(m.reef, at(2004, 3, 9), {{QStringLiteral("IS_SIMUL"), 1}});
    // The handler takes the id as text, rebuilds the tree, expands the saved dive's logbook and
    // returns to the root, so no dive stays current.
    w->frmSimulator_SimulationSaved(QString::number(saved));

    QTreeWidgetItem* node = m.node(m.dive(saved));
    QVERIFY(node->parent()->isExpanded());
    QCOMPARE(w->currentNode, QStringLiteral("DCzento"));
    QCOMPARE(Settings::instance().currentDiveID(), -1);
    // Reef now counts four dives.
    QCOMPARE(rowTexts(w->lvListView(), 0).value(1), QStringLiteral("4"));

    // After the requery, typing into the saved dive and moving on writes only that dive's row: the
    // first keeps its location and the third's stays empty.
    m.select(m.dive(saved));
    QCOMPARE(w->dbData->currentDiveID(), saved);
    MainWindow::type(w->fldLocation(), QStringLiteral("Simulated"));
    m.select(m.dive(m.first));
    QCOMPARE(m.fixture.column(saved, QStringLiteral("LOCATION")).toString(), QStringLiteral("Simulated"));
    QCOMPARE(m.fixture.column(m.first, QStringLiteral("LOCATION")).toString(), QStringLiteral("Bay"));
    QCOMPARE(m.fixture.column(m.third, QStringLiteral("LOCATION")).toString(), QString());
}

void tst_frmMain::rebuildDropsARefusedEdit() {
    Logbooks m;
    frmMain* w = m.open();
    m.select(m.dive(m.first));
    MainWindow::type(w->fldLocation(), TOO_LONG);
    // The rebuild tries to commit the too long text, shows the Information box once, then drops
    // the pending edit and returns to the root.
    m.env.fakes.message->answers << Msg::Ok;
    w->reloadTreeView(QString());
    QCOMPARE(m.env.fakes.message->shown.size(), 1);
    QCOMPARE(m.env.fakes.message->shown[0].title, QStringLiteral("Information"));
    QCOMPARE(w->currentNode, QStringLiteral("DCzento"));
    QVERIFY(!w->dbData->hasPendingEdits());
    // With nothing pending, the next selection goes through and the first dive keeps its location.
    m.select(m.dive(m.third));
    QCOMPARE(w->currentNode, m.dive(m.third));
    QCOMPARE(m.fixture.column(m.first, QStringLiteral("LOCATION")).toString(), QStringLiteral("Bay"));
    QCOMPARE(m.env.fakes.message->unexpected, 0);
}

// Columns: the answer to the exit question, the text typed into the location, whether the window
// stays, the location stored afterwards and how many boxes appear; a too long entry with Yes adds
// a second question and keeps the window.
void tst_frmMain::closeBox_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("messages");
    QTest::newRow("no") << int(Msg::No) << "Cave" << true << "Bay" << 1;
    QTest::newRow("yes commits") << int(Msg::Yes) << "Cave" << false << "Cave" << 1;
    QTest::newRow("yes, entry too long") << int(Msg::Yes) << TOO_LONG << true << "Bay" << 2;
}

void tst_frmMain::closeBox() {
    QFETCH(int, answer);
    QFETCH(QString, typed);
    QFETCH(bool, stays);
    QFETCH(QString, stored);
    QFETCH(int, messages);
    Logbooks m;
    frmMain* w = m.open();
    m.select(m.dive(m.first));
    MainWindow::type(w->fldLocation(), typed);
    // The first answer goes to the exit question; the queued Ok is left for any box that follows.
    m.env.fakes.message->answers << answer << Msg::Ok;

    // The return value says whether the close was cancelled: true keeps the window.
    QCOMPARE(w->Form_QueryUnload(frmMain::UnloadMode::FormControlMenu), stays);
    const QList<ShownMessage>& shown = m.env.fakes.message->shown;
    QCOMPARE(shown.size(), messages);
    QCOMPARE(shown[0].text, QStringLiteral("Do you really want to exit the application?"));
    QCOMPARE(shown[0].title, QStringLiteral("Confirm"));
    QCOMPARE(shown[0].flags, Msg::YesNo | Msg::Question);
    if (messages > 1) {
        // Asked whether to close without the entry; no keeps the program open to shorten it.
        QVERIFY2(shown[1].text.contains(getString(3031)), qPrintable(shown[1].text));
        QCOMPARE(shown[1].flags, Msg::YesNo | Msg::Question);
    }
    QCOMPARE(m.fixture.column(m.first, QStringLiteral("LOCATION")).toString(), stored);
    QCOMPARE(Settings::exists(), stays); // shutdown releases the settings
    // Deferred deletes are delivered first, so a closed window is gone before m.window is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(bool(m.window), stays);
}

void tst_frmMain::closeFromTheWindowSystemAsks() {
    Logbooks m;
    frmMain* w = m.open();
    // No answers the exit question, so the close event must end up ignored.
    m.env.fakes.message->answers << Msg::No;
    // Sent straight to the window: the application's sendEvent would mark it the program's own.
    QCloseEvent userClose;
    QSpontaneKeyEvent::setSpontaneous(&userClose);
    static_cast<QObject*>(w)->event(&userClose);
    QVERIFY(!userClose.isAccepted());
    QCOMPARE(m.env.fakes.message->shown.size(), 1);

    // The program's own close asks nothing.
    QCloseEvent programClose;
    // sendEvent delivers the event as not spontaneous, so no question is asked and the close is
    // accepted.
    QApplication::sendEvent(w, &programClose);
    QVERIFY(programClose.isAccepted());
    QCOMPARE(m.env.fakes.message->shown.size(), 1);
}

void tst_frmMain::readOnlyLogbookShowsItsFieldsReadOnly() {
    Logbooks m;
    // The fixture's connection is closed before the file is read and its folder made read-only.
    m.fixture.db.close();
    const QString path = Settings::instance().databaseName();
    // The bytes read now are compared at the end to show that neither the selections nor the exit
    // wrote anything.
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Without a folder the file system keeps read-only, the rest would not reach the read-only
    // path, so the test is skipped.
    ReadOnlyFolder readOnly(m.env.folder());
    if (!readOnly.ok())
        QSKIP("this file system cannot make a folder read-only");

    frmMain* w = m.open();
    m.select(m.dive(m.first));
    QCOMPARE(w->dbData->currentDiveID(), m.first);
    QCOMPARE(w->fldLocation()->text(), QStringLiteral("Bay"));
    // Nothing to type for nothing.
    QVERIFY(w->fldLocation()->isReadOnly());
    QVERIFY(!w->cmbActivity()->isEnabled());
    // The data control itself refuses a write with DbError::ReadOnly.
    QCOMPARE(errorOf([&] { w->dbData->setValue(QStringLiteral("LOCATION"), QStringLiteral("Cave")); }),
             DbError::ReadOnly);
    m.select(m.dive(m.third));
    QCOMPARE(w->currentNode, m.dive(m.third));

    // One Yes answers the exit question; no second box follows, so nothing pending was refused on
    // the way out.
    m.env.fakes.message->answers << Msg::Yes;
    QVERIFY(!w->Form_QueryUnload(frmMain::UnloadMode::FormControlMenu));
    QCOMPARE(m.env.fakes.message->shown.size(), 1);
    QCOMPARE(m.env.fakes.message->unexpected, 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void tst_frmMain::lockedLogbookTellsTheCauseAndLetsTheUserLeave() {
    Logbooks m;
    frmMain* w = m.open();
    m.select(m.dive(m.first));
    // The typed location is still pending when the lock is taken.
    MainWindow::type(w->fldLocation(), QStringLiteral("Cave"));
    const QString path = Settings::instance().databaseName();
    {
        // Another program holds the file longer than the window waits.
        const LockHolder other(path);
        // Every check below depends on the lock being held.
        QVERIFY(other.locked());

        m.env.fakes.message->answers << Msg::Ok;
        // The commit before the move fails under the lock: one box with the [3218] code, the
        // selection stays on the first dive, and the text of string 3031 is absent.
        m.select(m.dive(m.third));
        QCOMPARE(w->currentNode, m.dive(m.first));
        QCOMPARE(m.env.fakes.message->shown.size(), 1);
        const ShownMessage& told = m.env.fakes.message->shown[0];
        QVERIFY2(told.text.contains(QStringLiteral("[3218] ")), qPrintable(told.text));
        QVERIFY2(!told.text.contains(getString(3031)), qPrintable(told.text));

        // Leaving asks once whether to drop the entry, and then the program ends.
        m.env.fakes.message->answers << Msg::Yes << Msg::Yes;
        QVERIFY(!w->Form_QueryUnload(frmMain::UnloadMode::FormControlMenu));
        QCOMPARE(m.env.fakes.message->shown.size(), 3);
        QVERIFY2(m.env.fakes.message->shown[2].text.contains(QStringLiteral("[3218] ")),
                 qPrintable(m.env.fakes.message->shown[2].text));
        QCOMPARE(m.env.fakes.message->shown[2].flags, Msg::YesNo | Msg::Question);
    }
    // With the lock released and the entry dropped, the first dive still holds its old location.
    QCOMPARE(m.fixture.column(m.first, QStringLiteral("LOCATION")).toString(), QStringLiteral("Bay"));
    QCOMPARE(m.env.fakes.message->unexpected, 0);
}

// Without entries to store, a dive the locked logbook cannot read is told as the selection's failure,
// not as entries refused.
void tst_frmMain::lockedLogbookTellsAFailedRead() {
    Logbooks m;
    frmMain* w = m.open();
    m.select(m.dive(m.first));
    const QString path = Settings::instance().databaseName();
    {
        const LockHolder other(path);
        QVERIFY(other.locked());

        m.env.fakes.message->answers << Msg::Ok;
        w->tvTreeView()->setCurrentItem(m.node(m.dive(m.third)));
        QCOMPARE(m.env.fakes.message->shown.size(), 1);
        const QString told = m.env.fakes.message->shown[0].text;
        QVERIFY2(told.contains(QStringLiteral("Error selecting the node")) && told.contains(QStringLiteral("[3218] ")),
                 qPrintable(told));
        QVERIFY2(!told.contains(QStringLiteral("could not be saved")), qPrintable(told));
    }
    // With nothing pending and the lock gone, close succeeds with no further box.
    QVERIFY(w->close());
    QCOMPARE(m.env.fakes.message->unexpected, 0);
}

// Each row names a command and a phrase the single box must contain; the filter rows expect the
// handler's name in the text.
void tst_frmMain::lockedCommandLeavesTheWindowAsItWas_data() {
    QTest::addColumn<LockedCommand>("command");
    QTest::addColumn<QString>("told");
    QTest::newRow("choose a dive") << LockedCommand::ChooseDive << "Error selecting the node";
    QTest::newRow("click a dive") << LockedCommand::ClickDive << "Error selecting the node";
    QTest::newRow("choose a logbook") << LockedCommand::ChooseLogbook << "Error selecting the node";
    QTest::newRow("an edit, then another dive") << LockedCommand::EditThenDive << "The entries could not be saved";
    QTest::newRow("the Profile tab") << LockedCommand::ProfileTab << "Error showing the tab";
    QTest::newRow("switch the filter on") << LockedCommand::FilterOn << "mnuLBFilter_Click";
    QTest::newRow("switch the filter off") << LockedCommand::FilterOff << "mnuLBFilter_Click";
    QTest::newRow("a stored download") << LockedCommand::Download << "The dives are stored";
}

// A command refused by another program's lock is told once, changes nothing the window shows, and works
// once the lock is gone.
void tst_frmMain::lockedCommandLeavesTheWindowAsItWas() {
    QFETCH(LockedCommand, command);
    QFETCH(QString, told);
    Logbooks m;
    frmMain* w = m.open();
    // Shown and exposed so mouse clicks land on real item rectangles.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    if (command == LockedCommand::FilterOff) {
        // Only the dives of the first one's activity show.
        ModalAnswer<frmFilter> answer([](frmFilter& dialog) {
            dialog.chkActivity->setChecked(true);
            dialog.cmbActivity->setCurrentIndex(4);
            dialog.btnOk_Click();
        });
        w->mnuLBFilter()->trigger();
        QCOMPARE(answer.shown, 1);
        QCOMPARE(MainWindowFixture::childKeys(m.node(m.logbook(m.reef))), QStringList{m.dive(m.first)});
    }
    // Every command starts from the first dive current.
    w->tvTreeView()->setCurrentItem(m.node(m.dive(m.first)));
    if (command == LockedCommand::EditThenDive)
        MainWindow::type(w->fldLocation(), QStringLiteral("Cave"));
    // Held in an optional so the lock can be taken inside the download dialog and released later
    // by reset.
    std::optional<LockHolder> other;
    // A failing QVERIFY inside the lambda returns only from the lambda; QTest still records the
    // failure.
    const auto lock = [&] {
        other.emplace(Settings::instance().databaseName());
        QVERIFY(other->locked());
    };
    // Ids of the dives written during the download dialog, one per run.
    QList<qint32> downloaded;
    // run(true) is the attempt under the lock and run(false) the same command afterwards; only the
    // download reads the flag, to take the lock itself.
    const auto run = [&](bool locked) {
        switch (command) {
        case LockedCommand::ChooseDive:
        case LockedCommand::EditThenDive:
            w->tvTreeView()->setCurrentItem(m.node(m.dive(m.third)));
            break;
        case LockedCommand::ClickDive: {
            QTreeWidget* tree = w->tvTreeView();
            // The click point is the centre of the third dive's row in viewport coordinates.
            const QPoint at = tree->visualItemRect(m.node(m.dive(m.third))).center();
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
            // The event loop runs between the choice and what follows, as for the diver.
            QCoreApplication::processEvents();
            break;
        }
        case LockedCommand::ChooseLogbook:
            w->tvTreeView()->setCurrentItem(m.node(m.logbook(m.reef)));
            break;
        case LockedCommand::ProfileTab:
            w->tabDive()->setCurrentIndex(TAB_PROFILE);
            break;
        // The dialog's choice shows up later as DECO_FLAG in the stored filter statement.
        case LockedCommand::FilterOn: {
            ModalAnswer<frmFilter> answer([](frmFilter& dialog) {
                dialog.optInDECO->setChecked(true);
                dialog.btnOk_Click();
            });
            w->mnuLBFilter()->trigger();
            QCOMPARE(answer.shown, 1);
            break;
        }
        case LockedCommand::FilterOff:
            w->mnuLBFilter()->trigger();
            break;
        case LockedCommand::Download: {
            // The dialog's own transaction is let go; the dives it stored are written as its commit would.
            ModalAnswer<frmDownLoad> answer([&](frmDownLoad& dialog) {
                dialog.btnCancel_Click();
                // Each run stores one more dive, its day offset by the list's size, so the two
                // runs write different dates.
                downloaded << m.fixture.dive(m.reef, at(2005, 1, 1 + downloaded.size()));
                if (locked)
                    lock();
                // The dialog ends with bOk set to true after its own transaction was cancelled.
                dialog.bOk = true;
            });
            w->mnuDownloadDCPC()->trigger();
            QCOMPARE(answer.shown, 1);
            break;
        }
        }
    };

    // Taken before the lock, so the refused command can be compared with it line by line.
    const QStringList before = whatTheWindowShows(w);
    // Download takes its lock inside the dialog, after its dive is stored, so the refresh after
    // the dialog is the step that fails.
    if (command != LockedCommand::Download)
        lock();
    // Download's box is answered Cancel, declining its retry; every other command's box gets Ok.
    m.env.fakes.message->answers << (command == LockedCommand::Download ? Msg::Cancel : Msg::Ok);
    run(true);
    QCOMPARE(m.messages().size(), 1);
    const QString shown = m.messages().constFirst();
    // The single box carries the command's phrase and the lock code.
    QVERIFY2(shown.contains(told) && shown.contains(QStringLiteral("[3218] ")), qPrintable(shown));
    QCOMPARE(whatTheWindowShows(w), before);
    // Only the edit case keeps an entry pending, on the first dive; every other command leaves
    // none.
    QCOMPARE(w->dbData->pendingDiveID(), command == LockedCommand::EditThenDive ? m.first : -1);
    // Releasing the lock lets the same command succeed below.
    other.reset();

    if (command == LockedCommand::FilterOn || command == LockedCommand::FilterOff) {
        // The next rebuild, as a saved simulation makes, reads the rows of the filter the window shows.
        const QStringList shownDives = MainWindowFixture::childKeys(m.node(m.logbook(m.reef)));
        w->reloadTreeView(QString());
        QCOMPARE(MainWindowFixture::childKeys(m.node(m.logbook(m.reef))), shownDives);
        // Selecting the first dive again must work without a new box.
        w->tvTreeView()->setCurrentItem(m.node(m.dive(m.first)));
        QCOMPARE(m.messages().size(), 1);
    }

    // Every tab shows the dive, and what is typed goes to it.
    for (int tab = 0; tab < w->tabDive()->count(); ++tab) {
        if (w->tabDive()->isTabEnabled(tab))
            w->tabDive()->setCurrentIndex(tab);
    }
    // Back on the general tab, the location shows the typed text in the edit case and the stored
    // text otherwise.
    w->tabDive()->setCurrentIndex(TAB_GENERAL);
    QCOMPARE(m.messages().size(), 1);
    QCOMPARE(w->fldLocation()->text(), QLatin1String(command == LockedCommand::EditThenDive ? "Cave" : "Bay"));
    // A fresh edit marks the first dive pending, to show the window still writes to the right row.
    MainWindow::type(w->fldLocation(), QStringLiteral("Wreck"));
    QCOMPARE(w->dbData->pendingDiveID(), m.first);

    // The command repeated without the lock must succeed without a box, and the commit must then
    // store the new location.
    run(false);
    QCOMPARE(m.messages().size(), 1);
    QVERIFY(w->commitPendingEdits());
    QCOMPARE(m.fixture.column(m.first, QStringLiteral("LOCATION")).toString(), QStringLiteral("Wreck"));
    // What each command leaves once it succeeds: the third dive for the dive commands, the Reef
    // list for the logbook, the profile tab, a filter state, or both downloads present in the
    // tree.
    switch (command) {
    case LockedCommand::ChooseDive:
    case LockedCommand::ClickDive:
    case LockedCommand::EditThenDive:
        QCOMPARE(w->currentNode, m.dive(m.third));
        QCOMPARE(frmMain::keyOf(w->tvTreeView()->selectedItems().value(0)), m.dive(m.third));
        QCOMPARE(w->dbData->currentDiveID(), m.third);
        QCOMPARE(w->lblTitle()->text(), QStringLiteral(" Dive: 06/03/2004 10:00:00"));
        break;
    case LockedCommand::ChooseLogbook:
        QCOMPARE(w->currentNode, m.logbook(m.reef));
        QCOMPARE(w->lblTitle()->text(), QStringLiteral(" Logbook: Reef"));
        QCOMPARE(rowCount(w->lvDiveRecord()), 3);
        break;
    case LockedCommand::ProfileTab:
        QCOMPARE(w->currentTab, TAB_PROFILE);
        QCOMPARE(w->tabDive()->currentIndex(), TAB_PROFILE);
        QVERIFY(w->tabLeft()->isTabEnabled(1));
        QVERIFY(w->currentDive && w->currentDive->diveID() == m.first);
        break;
    case LockedCommand::FilterOn:
        QVERIFY(w->mnuLBFilter()->isChecked());
        QCOMPARE(w->INFO_PANEL()->text(), QStringLiteral("Dive filter: Enabled"));
        QVERIFY(Settings::instance().currentFilter().contains(QStringLiteral("DECO_FLAG")));
        QCOMPARE(w->currentNode, QStringLiteral("DCzento"));
        break;
    case LockedCommand::FilterOff:
        QVERIFY(!w->mnuLBFilter()->isChecked());
        QVERIFY(!w->toolbarButton(QStringLiteral("FILTER"))->isChecked());
        QCOMPARE(w->INFO_PANEL()->text(), QStringLiteral("Dive filter: Disabled"));
        QCOMPARE(MainWindowFixture::childKeys(m.node(m.logbook(m.reef))),
                 (QStringList{m.dive(m.third), m.dive(m.second), m.dive(m.first)}));
        QCOMPARE(w->currentNode, QStringLiteral("DCzento"));
        break;
    case LockedCommand::Download:
        // The tree the failed refresh kept was usable throughout; this refresh finds both downloads.
        QCOMPARE(downloaded.size(), 2);
        for (const qint32 dive : downloaded)
            QVERIFY(w->node(m.dive(dive)));
        QCOMPARE(w->currentNode, QStringLiteral("DCzento"));
        break;
    }
    QCOMPARE(m.env.fakes.message->unexpected, 0);
}

// The box of a stored download whose tree could not be read again offers Retry, which shows the dives.
// Another program deletes the dive the window shows while a diver's name typed into it waits. Moving on
// tells once that the entries could not be stored and why, and the dive chosen is shown; choosing the
// deleted dive tells once that it is not there, and the tree goes on from it. No other dive is touched.
void tst_frmMain::diveDeletedByAnotherProgram() {
    Logbooks m;
    frmMain* w = m.open();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTreeWidget* tree = w->tvTreeView();
    // Reef is expanded so its dive nodes have rectangles the clicks can hit.
    m.node(m.logbook(m.reef))->setExpanded(true);
    // Each click is followed by processEvents, so the window finishes the selection before the
    // checks.
    const auto click = [&](qint32 dive) {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(m.node(m.dive(dive))).center());
        QCoreApplication::processEvents();
    };
    click(m.first);
    QCOMPARE(w->currentNode, m.dive(m.first));
    MainWindow::type(w->fldDiver(), QStringLiteral("Zoe"));
    // The first dive's row is deleted from outside while the typed diver name is still pending.
    QVERIFY(OtherProgram::deleteDive(Settings::instance().databaseName(), m.first));

    // Ok answers the critical box about the failed save; the move to the third dive still happens
    // and shows that dive's own diver.
    m.env.fakes.message->answers << Msg::Ok;
    click(m.third);
    QCOMPARE(m.messages(), QStringList{QStringLiteral("[frmMain.dbData] The entries could not be saved.\n"
                                                      "[3167] The dive is no longer in the logbook.")});
    QCOMPARE(m.env.fakes.message->shown[0].flags, Msg::OkOnly | Msg::Critical);
    QCOMPARE(w->currentNode, m.dive(m.third));
    QCOMPARE(w->fldDiver()->text(), QStringLiteral("Ann"));

    // Clicking the deleted dive yields one more box, from the dive loader; the following click on
    // the second dive goes through with no box.
    m.env.fakes.message->answers << Msg::Ok;
    click(m.first);
    QCOMPARE(m.messages().mid(1), QStringList{QStringLiteral("[DiveModule.loadDive] Dive not found! Not correct.")});
    click(m.second);
    QCOMPARE(w->currentNode, m.dive(m.second));
    QCOMPARE(m.messages().size(), 2);
    // No other row changed: the third dive keeps its diver, the second's stays null and the dive
    // of Other still exists.
    QCOMPARE(m.fixture.column(m.third, QStringLiteral("DIVER")).toString(), QStringLiteral("Ann"));
    QVERIFY(m.fixture.column(m.second, QStringLiteral("DIVER")).isNull());
    QCOMPARE(m.fixture.column(m.foreign, QStringLiteral("DIVE_ID")).toInt(), m.foreign);
    QCOMPARE(m.env.fakes.message->unexpected, 0);
}

void tst_frmMain::storedDownloadShownOnRetry() {
    Logbooks m;
    frmMain* w = m.open();
    std::optional<LockHolder> other;
    qint32 stored = 0;
    // The dialog stores a dive and then takes the lock, so the window's refresh after it fails.
    ModalAnswer<frmDownLoad> answer([&](frmDownLoad& dialog) {
        dialog.btnCancel_Click();
        stored = m.fixture.dive(m.reef, at(2005, 1, 1));
        other.emplace(Settings::instance().databaseName());
        dialog.bOk = true;
    });
    // onShow releases the lock as the box appears, so the Retry answer rereads the tree without
    // the lock.
    m.env.fakes.message->onShow = [&](const ShownMessage&) { other.reset(); };
    m.env.fakes.message->answers << Msg::Retry;
    w->mnuDownloadDCPC()->trigger();
    QCOMPARE(answer.shown, 1);
    QCOMPARE(m.messages().size(), 1);
    // The failed refresh is told with Retry and Cancel and an exclamation icon; after Retry the
    // new dive has a node and Reef counts four.
    QCOMPARE(m.env.fakes.message->shown[0].flags, Msg::RetryCancel | Msg::Exclamation);
    QVERIFY(w->node(m.dive(stored)));
    QCOMPARE(rowTexts(w->lvListView(), 0).value(1), QStringLiteral("4"));
    QCOMPARE(m.env.fakes.message->unexpected, 0);
}

// The same answers as the close box, but through the Exit menu; the expected box count is derived
// in the test from the typed text.
void tst_frmMain::exitCommitsFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<QString>("stored");
    QTest::newRow("no") << int(Msg::No) << "Cave" << true << "Bay";
    QTest::newRow("yes") << int(Msg::Yes) << "Cave" << false << "Cave";
    QTest::newRow("yes, entry too long") << int(Msg::Yes) << TOO_LONG << true << "Bay";
}

void tst_frmMain::exitCommitsFirst() {
    QFETCH(int, answer);
    QFETCH(QString, typed);
    QFETCH(bool, stays);
    QFETCH(QString, stored);
    Logbooks m;
    frmMain* w = m.open();
    m.select(m.dive(m.first));
    MainWindow::type(w->fldLocation(), typed);
    // answer goes to the exit question; Ok is left for the box about a too long entry.
    m.env.fakes.message->answers << answer << Msg::Ok;
    w->mnuExit_Click();
    QCOMPARE(m.env.fakes.message->shown.size(), TOO_LONG == typed ? 2 : 1); // one question only
    QCOMPARE(m.fixture.column(m.first, QStringLiteral("LOCATION")).toString(), stored);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(bool(m.window), stays);
}

// Entries for a dive another program deleted cannot be kept by staying open: told once, and the
// program ends as asked.
void tst_frmMain::exitWithEntriesOfADeletedDive() {
    Logbooks m;
    frmMain* w = m.open();
    m.select(m.dive(m.first));
    MainWindow::type(w->fldLocation(), QStringLiteral("Cave"));
    QVERIFY(OtherProgram::deleteDive(Settings::instance().databaseName(), m.first));
    // Yes to exit, Ok to the critical box about the deleted dive; the window is then deleted.
    m.env.fakes.message->answers << Msg::Yes << Msg::Ok;
    w->mnuExit_Click();
    QCOMPARE(m.messages().size(), 2);
    QCOMPARE(m.messages()[1], QStringLiteral("[frmMain.dbData] The entries could not be saved.\n"
                                             "[3167] The dive is no longer in the logbook."));
    QCOMPARE(m.env.fakes.message->shown[1].flags, Msg::OkOnly | Msg::Critical);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m.window);
}

// Activity, weather and wetsuit codes stored on a dive, and the combo indexes expected; the lists
// hold 13, 6 and 3 entries, so 12, 5 and 2 are the last valid codes and 13, 6 and 3 fall just past
// them.
void tst_frmMain::codedLists_data() {
    QTest::addColumn<int>("activity");
    QTest::addColumn<int>("weather");
    QTest::addColumn<int>("wetsuit");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("in range") << 12 << 5 << 2 << QList<int>{12, 5, 2};
    QTest::newRow("none") << -1 << -1 << -1 << QList<int>{-1, -1, -1};
    QTest::newRow("past each list") << 13 << 6 << 3 << QList<int>{-1, -1, -1};
    // Values far outside, including both 16-bit limits, also show no choice.
    QTest::newRow("far out") << 32767 << -32768 << 1000 << QList<int>{-1, -1, -1};
}

void tst_frmMain::codedLists() {
    QFETCH(int, activity);
    QFETCH(int, weather);
    QFETCH(int, wetsuit);
    QFETCH(QList<int>, shown);
    MainWindow m;
    // One logbook for the default window, holding one dive with the row's codes.
    const qint32 dive = m.fixture.dive(m.fixture.logbook(QStringLiteral("L"), 1), at(2010, 5, 1),
                                       {{QStringLiteral("ACTIVITY"), activity},
                                        {QStringLiteral("WEATHER"), weather},
                                        {QStringLiteral("WETSUIT"), wetsuit}});
    frmMain* w = m.open();
    m.select(m.dive(dive));
    QCOMPARE(w->cmbActivity()->currentIndex(), shown[0]);
    QCOMPARE(w->cmbWeather()->currentIndex(), shown[1]);
    QCOMPARE(w->cmbWetsuit()->currentIndex(), shown[2]);
    // Codes out of range show an empty choice without any box.
    QCOMPARE(m.env.fakes.message->shown.size(), 0);
    // Showing writes nothing back.
    QCOMPARE(m.fixture.column(dive, QStringLiteral("ACTIVITY")).toInt(), activity);
}

void tst_frmMain::codedListChoiceIsWrittenAtOnce() {
    Logbooks m;
    frmMain* w = m.open();
    m.select(m.dive(m.first));
    MainWindow::type(w->fldDiver(), QStringLiteral("Zed"));
    // A combo change is written by its click handler at once: index 7 becomes ACTIVITY 7, and
    // index -1 stores -1.
    w->cmbActivity()->setCurrentIndex(7);
    w->cmbActivity_Click();
    w->cmbWetsuit()->setCurrentIndex(-1);
    w->cmbWetsuit_Click();
    QCOMPARE(m.fixture.column(m.first, QStringLiteral("ACTIVITY")).toInt(), 7);
    QCOMPARE(m.fixture.column(m.first, QStringLiteral("WETSUIT")).toInt(), -1);
    QVERIFY(m.fixture.column(m.first, QStringLiteral("DIVER")).isNull()); // the fields wait
    m.select(m.logbook(m.reef));
    QCOMPARE(m.fixture.column(m.first, QStringLiteral("DIVER")).toString(), QStringLiteral("Zed"));
    // Row 2 of the Reef list is the first dive; activity 7 now reads For research.
    QCOMPARE(rowTexts(w->lvDiveRecord(), 2).value(3), QStringLiteral("For research"));
}

void tst_frmMain::freeDiveSessionFollowsTheProfileRule_data() {
    QTest::addColumn<QVariant>("sample");
    QTest::addColumn<bool>("profile");
    QTest::newRow("with its records") << QVariant(FREE_DIVE_SAMPLE) << true;
    QTest::newRow("without profile") << QVariant() << false;
}

void tst_frmMain::freeDiveSessionFollowsTheProfileRule() {
    QFETCH(QVariant, sample);
    QFETCH(bool, profile);
    // The window and the logbook are built with the same argument, 32, and the logbook's dives can
    // be selected in this window.
    MainWindow m(32);
    const qint32 logbook = m.fixture.logbook(QStringLiteral("Apnea"), 32);
    const qint32 scuba = m.fixture.dive(logbook, at(2011, 7, 1, 9), {{QStringLiteral("SAMPLE"), QVariant()}});
    const qint32 session = m.fixture.dive(logbook, at(2011, 7, 1, 15),
                                          {{QStringLiteral("DIVE_MODE"), 2}, {QStringLiteral("SAMPLE"), sample}});
    frmMain* w = m.open();
    // Whatever the dive before it left.
    m.select(m.dive(scuba));
    m.select(m.dive(session));
    // A free dive offers no simulator, neither on the toolbar nor in the profile panel; the
    // profile button, the profile switch and tab 7 follow whether a sample exists.
    QVERIFY(w->currentDive && w->currentDive->isFreeDive());
    QVERIFY(!frmMain::isWanted(w->toolbarButton(QStringLiteral("SIMULATOR"))));
    QVERIFY(!w->profilePanel()->buttons.value(QStringLiteral("SIMULATOR"))->isEnabled());
    QCOMPARE(frmMain::isWanted(w->toolbarButton(QStringLiteral("PROFILE"))), profile);
    QCOMPARE(w->profileSwitch(), profile);
    QCOMPARE(w->tabDive()->isTabEnabled(7), profile);
    // Showing the dive leaves its stored mode unchanged.
    QCOMPARE(m.fixture.column(session, QStringLiteral("DIVE_MODE")).toInt(), 2);
    m.select(m.logbook(logbook));
    // In the list, mode 2 reads Free Dive.
    QCOMPARE(rowTexts(w->lvDiveRecord(), 0).value(4), QStringLiteral("Free Dive"));
}

void tst_frmMain::severalModelBits() {
    MainWindow m(3);
    const qint32 logbook = m.fixture.logbook(QStringLiteral("Both"), 3);
    const qint32 dive = m.fixture.dive(logbook, at(2012, 2, 2));
    frmMain* w = m.open();
    // With argument 3 the root key is DC alone and the title has no name after its label.
    QCOMPARE(frmMain::keyOf(w->tvTreeView()->topLevelItem(0)), QStringLiteral("DC"));
    QCOMPARE(w->lblTitle()->text(), QStringLiteral(" Dive Computer: "));
    m.select(m.dive(dive));
    QCOMPARE(Settings::instance().currentDiveID(), dive);
    QCOMPARE(w->dbData->currentDiveID(), dive);
    // A dive still opens on the general tab, and the profile tab can still be chosen.
    QCOMPARE(w->tabDive()->currentIndex(), 2);
    w->changeCurrentTab(7);
    QCOMPARE(w->currentTab, 7);
    QCOMPARE(m.env.fakes.message->unexpected, 0);
}

void tst_frmMain::smallWindowKeepsWhatCannotShrink() {
    MainWindow m;
    frmMain* w = m.open();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QRect tabDive = w->tabDive()->geometry();
    QVERIFY(tabDive.width() > 0);
    // Shrinking to 150 by 120 leaves the dive tabs' geometry unchanged, so they are not squeezed
    // below their first size.
    w->resize(150, 120);
    QCoreApplication::processEvents();
    QCOMPARE(w->tabDive()->geometry(), tabDive);
    w->resize(1000, 700);
    QCoreApplication::processEvents();
    // At 1000 by 700 the left edge must equal 4190/15 in integer division, 279, and the width must
    // grow past the first one.
    QCOMPARE(w->tabDive()->geometry().left(), 4190 / 15);
    QVERIFY(w->tabDive()->geometry().width() > tabDive.width());
}

// Six language settings, 0 to 5, one row each.
void tst_frmMain::captionsAndColumnsFit_data() {
    QTest::addColumn<int>("language");
    for (int language = 0; language < 6; ++language)
        QTest::newRow(qPrintable(QStringLiteral("language %1").arg(language))) << language;
}

// At the first size every dive tab shows its whole caption (as far as the screen allows), and a
// logbook of many dives, enough for a vertical scroll bar, shows every column of the dive list
// within the list: no horizontal scroll, every title, the dates and the mode words whole.
void tst_frmMain::captionsAndColumnsFit() {
    QFETCH(int, language);
    // The loop adds 39 dives: i/3 spreads them over 13 days, three a day at 9, 12 and 15 hours,
    // i%13 covers activity codes 0 to 12 and i%4 modes 0 to 3; with the fixture's three, Reef
    // holds 42.
    Logbooks m;
    const QString divers[] = {QStringLiteral("Giovanni Battista Rossi"), QStringLiteral("Anna"),
                              QStringLiteral("Maria Fernanda Oliveira")};
    const QString sites[] = {QStringLiteral("Isola del Giglio, Punta Capel Rosso, parete nord"),
                             QStringLiteral("Blue Hole"), QStringLiteral("Secca della Colombara")};
    // Every activity and every mode word of the model, long names and sites among them.
    for (int i = 0; i < 39; ++i)
        m.fixture.dive(m.reef, at(2004, 4, 1 + i / 3, 9 + 3 * (i % 3)),
                       {{QStringLiteral("DIVER"), divers[i % 3]},
                        {QStringLiteral("LOCATION"), sites[i % 3]},
                        {QStringLiteral("ACTIVITY"), i % 13},
                        {QStringLiteral("DIVE_MODE"), i % 4}});
    // The language is stored and the environment restarted before open, so the window loads in
    // that language.
    m.env.storeSetting(QStringLiteral("Language"), QString::number(language));
    m.env.restart();
    frmMain* w = m.open();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const int screenWidth = w->screen()->availableGeometry().width();
    for (QTabWidget* tabs : {w->tabLeft(), w->tabDive()}) {
        QTabBar* bar = tabs->tabBar();
        // Checked only when the frame is narrower than the screen; otherwise the screen limits the
        // bar and a cut caption is allowed.
        if (w->frameGeometry().width() < screenWidth)
            QVERIFY2(bar->sizeHint().width() <= bar->width(), qPrintable(QStringLiteral("%1: %2 > %3")
                                                                             .arg(tabs->objectName())
                                                                             .arg(bar->sizeHint().width())
                                                                             .arg(bar->width())));
    }

    // Filled wide (a maximized window), then made narrower (restored) and wider again.
    const QSize first = w->size();
    // 500 pixels wider than the first size stands for the maximized window.
    w->resize(first.width() + 500, first.height());
    QCoreApplication::processEvents();
    m.select(m.logbook(m.reef));
    QTreeView* list = w->lvDiveRecord();
    QVERIFY(list->isVisible());
    // Checks the dive list at the current size; each QVERIFY returns only from this lambda, so the
    // caller tests currentTestFailed afterwards.
    const auto fitsWhole = [list](const char* stage) {
        QCoreApplication::processEvents();
        // Without a vertical scroll bar the viewport would be wider, and the fit would be checked
        // in an easier case.
        QVERIFY2(list->verticalScrollBar()->isVisible(), "the list is not long enough to scroll");
        const int last = list->model()->columnCount() - 1;
        int total = 0;
        QStringList widths;
        for (int column = 0; column <= last; ++column) {
            // sectionSizeHint is the width the column title needs.
            const int title = list->header()->sectionSizeHint(column);
            QVERIFY2(list->columnWidth(column) >= title, qPrintable(QStringLiteral("%1, column %2: %3 < %4")
                                                                        .arg(QLatin1String(stage))
                                                                        .arg(column)
                                                                        .arg(list->columnWidth(column))
                                                                        .arg(title)));
            total += list->columnWidth(column);
            widths.append(QString::number(list->columnWidth(column)));
        }
        // All columns together must fit the viewport, leaving no horizontal scroll range.
        QVERIFY2(total <= list->viewport()->width(),
                 qPrintable(QStringLiteral("%1: the columns (%2) need %3 px, the list shows %4")
                                .arg(QLatin1String(stage), widths.join(QStringLiteral(" + ")))
                                .arg(total)
                                .arg(list->viewport()->width())));
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
        // The date and the mode word are short and of a known kind: they show whole, the free texts
        // give way.
        for (int column : {0, last}) {
            // Each is sized to its contents and then set back; the contents width must not exceed
            // the width the window gave.
            const int width = list->columnWidth(column);
            list->resizeColumnToContents(column);
            const int whole = list->columnWidth(column);
            list->setColumnWidth(column, width);
            QVERIFY2(whole <= width, qPrintable(QStringLiteral("%1, column %2: %3 > %4")
                                                    .arg(QLatin1String(stage))
                                                    .arg(column)
                                                    .arg(whole)
                                                    .arg(width)));
        }
    };
    fitsWhole("filled wide");
    if (QTest::currentTestFailed())
        return;
    // Kept to check that restoring the size narrows the list and widening it again returns exactly
    // this width.
    const int wide = list->width();
    w->resize(first);
    QCoreApplication::processEvents();
    QVERIFY(list->width() < wide);
    fitsWhole("narrower");
    if (QTest::currentTestFailed())
        return;
    w->resize(first.width() + 500, first.height());
    QCoreApplication::processEvents();
    QCOMPARE(list->width(), wide);
    fitsWhole("wider again");
}

// QTEST_MAIN creates the application object the widgets need and runs the private slots in
// declaration order, each data-driven slot once per row.
QTEST_MAIN(tst_frmMain)
#include "tst_frmmain.moc"
