/*
 * Tests the statistics window frmStats against a logbook file built anew by StatsWorld for each
 * test. The cases cover which dives it counts, going by the stored statistics mode, the selected
 * logbook and the answer to the scope question. They also cover lazy computation of pages on a
 * tree click, the chart contents, the footnote that follows a bar selection, what a closed window
 * does, and the maximize toggle. A QuestionAnswerer must be built before frmStats, because its
 * zero timer has to be queued before the window's constructor shows the modal question.
 */
#include "Internationalization.h"
#include "LocaleDigits.h"
#include "LogbookFixture.h"
#include "SettingsStore.h"
#include "StatsScope.h"
#include "TestEnvironment.h"
#include "frmStats.h"
#include "frmStatsAskForMode.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// NotAsked schedules nothing; each other value picks the button to press or the close box on the
// scope question.
enum class Answer { NotAsked, AllLogbooks, CurrentLogbook, Cancel, CloseBox };

// A logbook file with two logbooks of the model (two dives and one) and one of another model.
struct StatsWorld {
    explicit StatsWorld(qint32 model) {
        env.storeSetting("Language", "0");
        env.storeSetting("DiveComputer", QString::number(model));
        env.restart(); // the fixture made Settings before: read the store again
        const QDateTime start(QDate(2024, 5, 1), QTime(9, 0));
        red = fixture.logbook("Red Sea", model);
        elba = fixture.logbook("Elba", model);
        // The third logbook takes a different model (4 when testing 1, otherwise 1), so its 10 m
        // dive falls outside every scope and only three dives count.
        other = fixture.logbook("Other", model == 1 ? 4 : 1);
        // These give the totals checked below: 40 + 85 + 30 = 155 minutes, shown as "2:35"; depths
        // 18, 35 and 52 m; weather 1, 1, 4; modes 0, 1, 0.
        fixture.dive(red, start, {{"MAX_DEPTH", 18}, {"DIVE_TIME", 40}, {"WEATHER", 1}, {"DIVE_MODE", 0}});
        fixture.dive(red, start.addDays(1), {{"MAX_DEPTH", 35}, {"DIVE_TIME", 85}, {"WEATHER", 1}, {"DIVE_MODE", 1}});
        fixture.dive(elba, start, {{"MAX_DEPTH", 52}, {"DIVE_TIME", 30}, {"WEATHER", 4}, {"DIVE_MODE", 0}});
        fixture.dive(other, start, {{"MAX_DEPTH", 10}});
    }

    TestEnvironment env;
    LogbookFixture fixture;
    // Logbook ids stay 0 until the fixture creates them in the constructor.
    qint32 red = 0;
    qint32 elba = 0;
    qint32 other = 0;
};

// Answers the scope question on its showing; `asked` tells afterwards whether it showed.
struct QuestionAnswerer {
    // The zero timer runs when an event loop next spins, which is inside the modal question's own
    // loop; the object must stay alive until then because the lambda captures this.
    QuestionAnswerer(Answer answer, bool dontAskAgain) {
        if (answer == Answer::NotAsked)
            return;
        QTimer::singleShot(0, qApp, [this, answer, dontAskAgain] {
            auto* question = qobject_cast<frmStatsAskForMode*>(QApplication::activeModalWidget());
            // No modal question is active, so the window did not ask and asked stays false.
            if (!question)
                return;
            asked = true;
            // The check box is set before the button so the window reads both together.
            question->chkDontShowInFuture->setChecked(dontAskAgain);
            switch (answer) {
            case Answer::AllLogbooks:
                question->btnAllLogbooks->click();
                break;
            case Answer::CurrentLogbook:
                question->btnCurrentLogbook->click();
                break;
            case Answer::Cancel:
                question->btnCancel->click();
                break;
            case Answer::CloseBox:
                question->close();
                break;
            case Answer::NotAsked:
                break;
            }
        });
    }
    bool asked = false;
};

// Returns the first series on the page's chart, or null when there is none or it is not a bar
// series.
QBarSeries* seriesOf(const frmStats& window, int page) {
    return qobject_cast<QBarSeries*>(window.chartStat[page]->chart()->series().value(0));
}

} // namespace

// Registers Answer so it can be a data column and be read with QFETCH.
Q_DECLARE_METATYPE(Answer)

class tst_frmStats : public QObject {
    Q_OBJECT
private slots:
    void scope_data();
    void scope();
    void dontAskAgainOverAnUnwritableStore();
    void pagesAreComputedWhenFirstShown();
    void computeAllStatistics();
    void chartModel();
    void footnoteFollowsTheSelection();
    void historyOfAirIntegratedModel();
    void noDiveInScope();
    void closingReleasesTheRows_data();
    void closingReleasesTheRows();
    void expandAndRestore();
};

// Each row gives the stored mode before opening, whether a logbook is selected, the answer, the
// expected window mode, the stored mode after, and the dive count shown: "2" for the red logbook
// alone, "3" for all logbooks of the model.
void tst_frmStats::scope_data() {
    QTest::addColumn<qint16>("setting");
    QTest::addColumn<bool>("logbookSelected");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("dontAskAgain");
    QTest::addColumn<qint16>("statsMode");
    QTest::addColumn<qint16>("settingAfter");
    QTest::addColumn<QString>("dives");

    // With no selected logbook the window takes all logbooks (mode 2) without asking, and the
    // stored 3 stays.
    QTest::newRow("no logbook: never asked")
        << qint16(3) << false << Answer::NotAsked << false << qint16(2) << qint16(3) << "3";
    QTest::newRow("setting 0: current logbook")
        << qint16(0) << true << Answer::NotAsked << false << qint16(0) << qint16(0) << "2";
    QTest::newRow("setting 2: all logbooks")
        << qint16(2) << true << Answer::NotAsked << false << qint16(2) << qint16(2) << "3";
    QTest::newRow("setting 3 asked, all")
        << qint16(3) << true << Answer::AllLogbooks << false << qint16(2) << qint16(3) << "3";
    QTest::newRow("setting 1 asked, current")
        << qint16(1) << true << Answer::CurrentLogbook << false << qint16(0) << qint16(1) << "2";
    QTest::newRow("setting 3, current, don't ask again: all from now")
        << qint16(3) << true << Answer::CurrentLogbook << true << qint16(0) << qint16(2) << "2";
    QTest::newRow("setting 1, all, don't ask again: current from now")
        << qint16(1) << true << Answer::AllLogbooks << true << qint16(2) << qint16(0) << "3";
    // Cancel leaves the window's mode at -1, yet all three dives are still counted.
    QTest::newRow("cancelled: all logbooks computed, setting kept")
        << qint16(3) << true << Answer::Cancel << true << qint16(-1) << qint16(3) << "3";
    QTest::newRow("close box cancels") << qint16(1) << true << Answer::CloseBox << false << qint16(-1) << qint16(1)
                                       << "3";
}

void tst_frmStats::scope() {
    QFETCH(qint16, setting);
    QFETCH(bool, logbookSelected);
    QFETCH(Answer, answer);
    QFETCH(bool, dontAskAgain);
    QFETCH(qint16, settingAfter);
    // Model 8 for every row; the other logbook therefore uses model 1.
    StatsWorld world(8);
    Settings& settings = Settings::instance();
    settings.setCurrentStatisticsMode(setting);
    // -1 leaves no logbook selected.
    settings.setCurrentLogbookID(logbookSelected ? world.red : -1);

    // Must come before the window, whose constructor asks the question.
    QuestionAnswerer answerer(answer, dontAskAgain);
    frmStats window;
    QCOMPARE(answerer.asked, answer != Answer::NotAsked);
    // QTEST compares with the current row's statsMode column.
    QTEST(window.statsMode, "statsMode");
    QCOMPARE(settings.currentStatisticsMode(), settingAfter);
    // Only "do not show again" writes the setting, and at once.
    QCOMPARE(SettingsStore::value("Statistics", "none"),
             dontAskAgain && answer != Answer::Cancel ? QString::number(settingAfter) : QStringLiteral("none"));
    // Every row, cancelled ones included, ends with dives and a computed history page.
    QVERIFY(window.hasDives());
    QVERIFY(window.isComputed("A0"));
    QTEST(window.lblTotDives->text(), "dives");
    QCOMPARE(world.env.fakes.message->shown.size(), 0);
}

void tst_frmStats::dontAskAgainOverAnUnwritableStore() {
    StatsWorld world(8);
    Settings& settings = Settings::instance();
    settings.setCurrentStatisticsMode(3);
    settings.setCurrentLogbookID(world.red);
    // The queued Ok answers the single error box the failed write raises.
    QVERIFY(world.env.makeStoreUnwritable());
    world.env.fakes.message->answers << Msg::Ok;

    QuestionAnswerer answerer(Answer::AllLogbooks, true);
    frmStats window;
    QVERIFY(answerer.asked);
    // The answer and the choice hold for this run; the failed write is told once.
    QCOMPARE(window.statsMode, qint16(2));
    QCOMPARE(settings.currentStatisticsMode(), qint16(2));
    QVERIFY(window.isComputed("A0"));
    QCOMPARE(world.env.fakes.message->shown.size(), 1);
    // QVERIFY2 prints the whole message text if the check fails.
    QVERIFY2(world.env.fakes.message->shown[0].text.contains(QStringLiteral("[75] ")),
             qPrintable(world.env.fakes.message->shown[0].text));
}

// Opening computes only the history page; A1 to A7 wait until their node is clicked.
void tst_frmStats::pagesAreComputedWhenFirstShown() {
    StatsWorld world(1);
    frmStats window;
    QCOMPARE(window.lbl_Setting->text(), " History Data");
    QVERIFY(window.picOptions[0]->isEnabled());
    for (const char* key : {"A1", "A2", "A3", "A4", "A5", "A6", "A7"})
        QVERIFY2(!window.isComputed(key), key);

    window.tvSettings_NodeClick(window.node("A3"));
    QVERIFY(window.isComputed("A3"));
    // picOptions follows the page shown: index 3 is enabled for A3, index 0 is disabled.
    QVERIFY(window.picOptions[3]->isEnabled());
    QVERIFY(!window.picOptions[0]->isEnabled());
    QCOMPARE(window.lbl_Setting->text(), " Weather Conditions");
    QChart* computed = window.chartStat[3]->chart();

    // Shown again, it is not computed again; the root changes nothing.
    window.tvSettings_NodeClick(window.node("A0"));
    window.tvSettings_NodeClick(window.node("A3"));
    // The same chart pointer shows that returning to A3 did not rebuild the page.
    QCOMPARE(window.chartStat[3]->chart(), computed);
    // The root node leaves the caption and options of the page shown.
    window.tvSettings_NodeClick(window.node("statistics"));
    QCOMPARE(window.lbl_Setting->text(), " Weather Conditions");
    QVERIFY(window.picOptions[3]->isEnabled());
}

void tst_frmStats::computeAllStatistics() {
    StatsWorld world(32);
    frmStats window;
    window.computeAllStatistics();
    for (const char* key : {"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7"})
        QVERIFY2(window.isComputed(key), key);
    QCOMPARE(window.lbl_Setting->text(), " Errors");
    QVERIFY(window.picOptions[6]->isEnabled());
    // The figures a printed page reads are the ones the window shows.
    QCOMPARE(window.figures().history.totTime, window.lblTotTime->text());
    // 40 + 85 + 30 minutes from the two logbooks of the model; the other logbook's dive is not
    // counted.
    QCOMPARE(window.figures().history.totTime, "2:35");
    // All three dives land in the second Deco bucket.
    QCOMPARE(window.figures().charts[StatsPages::Deco].counts, (QList<qint32>{0, 3}));
    QCOMPARE(world.env.fakes.message->shown.size(), 0);
}

void tst_frmStats::chartModel() {
    StatsWorld world(1);
    // Unit 1 gives the feet labels expected below.
    Internationalization::instance().setMeasureUnit(1);
    frmStats window;
    window.computeAllStatistics();

    struct Expected {
        int page;
        QString title;
        QStringList labels;
        QList<qreal> values;
    };
    // Depth: 18, 35 and 52 m are about 59, 115 and 171 ft, which gives 1, 0, 1, 0, 1. Mode 0 twice
    // and 1 once gives Air 2 and Nitrox 1. Weather 1, 1, 4 gives Overcast 2 and Stormy 1.
    const Expected expected[] = {
        {1,
         "Depth",
         {"  0 - 65 ft.", " 65 - 98 ft.", " 98 - 131 ft.", "131 - 164 ft.", "    > 164 ft."},
         {1, 0, 1, 0, 1}},
        {2, "Dive Mode", {"Air", "Nitrox", "Bottom Time"}, {2, 1, 0}},
        {3, "Weather Conditions", {"Clear", "Overcast", "Misty", "Rainy", "Stormy", "Snowy"}, {0, 2, 0, 0, 1, 0}},
    };
    for (const Expected& e : expected) {
        QBarSeries* series = seriesOf(window, e.page);
        QVERIFY(series);
        QStringList labels;
        QList<qreal> values;
        for (QBarSet* set : series->barSets()) {
            // Each category is its own bar set holding one value, so labels and values are read
            // one per set.
            QCOMPARE(set->count(), 1);
            labels.append(set->label());
            values.append(set->at(0));
        }
        QCOMPARE(labels, e.labels);
        QCOMPARE(values, e.values);
        auto* axis = qobject_cast<QBarCategoryAxis*>(series->attachedAxes().value(0));
        QVERIFY(axis);
        // The category axis carries the page title as its only category.
        QCOMPARE(axis->categories(), QStringList{e.title});
        QVERIFY(window.chartStat[e.page]->chart()->legend()->isVisible());
        // No bar is selected yet, so each footnote is a single space.
        QCOMPARE(window.lblFootnote[e.page]->text(), " ");
    }
}

void tst_frmStats::footnoteFollowsTheSelection() {
    StatsWorld world(1);
    frmStats window;
    window.tvSettings_NodeClick(window.node("A3"));
    QBarSeries* series = seriesOf(window, 3);
    // Index 1 is Overcast, the two dives with weather 1.
    QBarSet* overcast = series->barSets().at(1);

    // A bar reports its click through the series, as the chart does for the user's click.
    emit series->clicked(0, overcast);
    QCOMPARE(window.lblFootnote[3]->text(), "Selected Dives = 2");
    QCOMPARE(overcast->selectedBars(), QList<int>{0});

    // Picking Stormy (index 4, one dive) moves the selection and clears the Overcast bar.
    window.chartStat_PointSelected(3, series->barSets().at(4));
    QCOMPARE(window.lblFootnote[3]->text(), "Selected Dives = 1");
    QVERIFY(overcast->selectedBars().isEmpty());

    // A press elsewhere on the chart cancels the selection.
    QTest::mousePress(window.chartStat[3]->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(window.lblFootnote[3]->text(), " ");
    QVERIFY(series->barSets().at(4)->selectedBars().isEmpty());
}

void tst_frmStats::historyOfAirIntegratedModel() {
    // StatsWorld is rebuilt for each model, so each one gets its own store and logbooks.
    for (const qint32 model : {8, 1}) {
        StatsWorld world(model);
        world.fixture.dive(world.red, QDateTime(QDate(2024, 6, 1), QTime(9, 0)),
                           {{"TANK_USE", 31}, {"SAMPLE", "0100000000000000111101000000000000000042"}});
        frmStats window;
        const bool air = model == 8;
        // The added dive makes three in the red logbook plus one in Elba; the deepest stays Elba's
        // 52 m.
        QCOMPARE(window.lblTotDives->text(), "4");
        QCOMPARE(window.lblMaxDepth->text(), inLocaleDigits(" 52 m."));
        // Only model 8 shows the consumption figures; Label6 shows for both.
        QCOMPARE(window.lblAvgConsuption->isVisibleTo(&window), air);
        QVERIFY(window.Label6->isVisibleTo(&window));
        if (air) {
            QCOMPARE(window.lblAvgConsuption->text(), " 7");
            QCOMPARE(window.lblMaxConsuption->text(), "42");
            QCOMPARE(window.lblMinConsuption->text(), "42");
        }
    }
}

void tst_frmStats::noDiveInScope() {
    StatsWorld world(16);
    // The stored model has logbooks, but switching to 2 leaves the scope empty; the window then
    // takes mode 2 without asking and computes nothing on opening.
    Settings::instance().setCurrentDiveComputer(2); // a model without logbooks
    frmStats window;
    QVERIFY(!window.hasDives());
    QCOMPARE(window.statsMode, qint16(2));
    QVERIFY(!window.isComputed("A0"));
    // A printed page still gets its captions and titles, with empty figures.
    window.computeAllStatistics();
    QVERIFY(window.figures().noDives);
    QVERIFY(window.figures().history.totDives.isEmpty());
    // Every Suit bucket is zero with no dives.
    QCOMPARE(window.figures().charts[StatsPages::Suit].counts, (QList<qint32>{0, 0, 0}));
    QCOMPARE(world.env.fakes.message->shown.size(), 0);
}

void tst_frmStats::closingReleasesTheRows_data() {
    // 0 presses OK, 1 closes the window, 2 presses Escape.
    QTest::addColumn<int>("how");
    QTest::newRow("OK") << 0;
    QTest::newRow("close box") << 1;
    QTest::newRow("Escape") << 2;
}

void tst_frmStats::closingReleasesTheRows() {
    QFETCH(int, how);
    StatsWorld world(1);
    frmStats window;
    window.show();
    if (how == 0)
        window.cmdOk->click();
    else if (how == 1)
        window.close();
    else
        QTest::keyClick(&window, Qt::Key_Escape);
    // Each of the three ways hides the window.
    QVERIFY(!window.isVisible());

    world.env.fakes.message->failOnUnexpected = false; // the one box is read below
    // After closing, the rows are released, so a node click raises one critical box and computes
    // nothing.
    window.tvSettings_NodeClick(window.node("A1"));
    QCOMPARE(world.env.fakes.message->shown.size(), 1);
    QCOMPARE(world.env.fakes.message->shown[0].text, "[frmStats.tvSettings_NodeClick] Recordset not set!");
    QCOMPARE(world.env.fakes.message->shown[0].flags, Msg::Critical);
    QVERIFY(!window.isComputed("A1"));
}

void tst_frmStats::expandAndRestore() {
    StatsWorld world(1);
    frmStats window;
    QCOMPARE(window.cmdExpand->text(), "Maximize");
    // Each click toggles the maximized state and swaps the button text between "Maximize" and
    // "Minimize".
    window.cmdExpand_Click();
    QVERIFY(window.windowState() & Qt::WindowMaximized);
    QCOMPARE(window.cmdExpand->text(), "Minimize");
    window.cmdExpand_Click();
    QVERIFY(!(window.windowState() & Qt::WindowMaximized));
    QCOMPARE(window.cmdExpand->text(), "Maximize");
    window.setWindowState(Qt::WindowMinimized);
    // From a minimized window the click changes neither the state nor the text.
    window.cmdExpand_Click();
    QCOMPARE(window.windowState(), Qt::WindowMinimized);
    QCOMPARE(window.cmdExpand->text(), "Maximize");
}

// Builds the test runner's main function; the moc include below is needed because the Q_OBJECT
// class is declared in this file.
QTEST_MAIN(tst_frmStats)
#include "tst_frmstats.moc"
