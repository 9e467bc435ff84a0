/*
 * Tests CalendarTab, which shows a MonthView of month calendars with the days of dives in bold,
 * taken from a LogbookTree given to fill(). It also has labels for the chosen day's date and dive
 * count, Next and Previous buttons that jump between dive days, and a "Current Logbook" check box
 * that narrows bold days and counts to the logbook selected in Settings. Calendar gives an unshown
 * tab with a fake clock at 20 March 2004 and recorded message boxes. ShownTab puts a tab in a
 * shown window so that resizes reach its layout. The resize cases compare a tab resized step by
 * step with one built directly at its final size.
 */
#include "CalendarTab.h"
#include "LogbookTree.h"
#include "MonthView.h"
#include "Settings.h"
#include "TestEnvironment.h"
#include "TreeRows.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextCharFormat>
#include <QtTest>

namespace {
// These IDs serve as the file IDs of the rows and as the logbook IDs given to Settings.
constexpr qint32 REEF = 1;
constexpr qint32 LAKE = 2;

// Every dive starts at 10:00, so only the day matters.
DiveDataControl::Row diveRow(qint32 diveID, qint32 fileID, const QDate& day) {
    return treeRow(diveID, fileID, QDateTime(day, QTime(10, 0)));
}

// Two logbooks: on 5 March 2004 two dives in Reef and one in Lake, then a Reef dive on 9 March, a
// Lake dive on 20 February and one on 4 April, the last day the March page shows.
LogbookTree sampleTree() {
    const QList<LogbookTree::LogbookRow> logbooks = {{REEF, QStringLiteral("Reef")}, {LAKE, QStringLiteral("Lake")}};
    // On 5 March Reef has dives 4 and 2 and Lake has dive 3, which gives the counts of 3 in all
    // and 2 for Reef.
    const QList<DiveDataControl::Row> rows = {
        diveRow(6, LAKE, QDate(2004, 4, 4)), diveRow(5, REEF, QDate(2004, 3, 9)), diveRow(4, REEF, QDate(2004, 3, 5)),
        diveRow(3, LAKE, QDate(2004, 3, 5)), diveRow(2, REEF, QDate(2004, 3, 5)), diveRow(1, LAKE, QDate(2004, 2, 20)),
    };
    return LogbookTree::build(1, logbooks, rows, QString());
}

// A dive every eleven days over four years around the March 2004 page, so that every page of a grid
// of months has its own bold days and those of its margins; `shift` moves them all.
LogbookTree everyFewDays(int shift = 0) {
    QList<DiveDataControl::Row> rows;
    qint32 id = 0;
    // Walks back in steps of 11 days from the end of 2006 to the start of 2003. A shift of 5
    // starts 5 days earlier, which moves every bold day for the refilled case.
    for (QDate day = QDate(2006, 12, 31).addDays(-shift); day >= QDate(2003, 1, 1); day = day.addDays(-11))
        rows.append(diveRow(++id, REEF, day));
    return LogbookTree::build(1, {{REEF, QStringLiteral("Reef")}}, rows, QString());
}

// A calendar tab shown in a window of its own, so that a resize reaches it as in the program.
struct ShownTab {
    ShownTab() {
        // Parented to the window, so the tab shows and resizes with it.
        tab = new CalendarTab(&window);
        window.resize(200, 200);
        window.show();
    }
    // Sizes the tab to hold that many months beside the buttons and below the labels.
    void fit(const QSize& months) {
        // gridSize() gives the pixels a grid of months needs. The tab adds the space for the
        // buttons and labels from its constants, each divided by 15, plus 5 pixels, so the
        // MonthView gets room for exactly that grid.
        const QSize grid = tab->MonthView1->gridSize(months.width(), months.height());
        tab->resize(CalendarTab::BUTTON_COLUMN / 15 + grid.width() + 5,
                    CalendarTab::CALENDAR_TOP / 15 + grid.height() + 5);
    }
    // The month calendars in the order they stand, top row first.
    QList<QCalendarWidget*> months() const {
        // Direct children only, so widgets inside each calendar are not counted. Sorting by y then
        // x puts them in layout order, whatever order they were created in.
        QList<QCalendarWidget*> found = tab->MonthView1->findChildren<QCalendarWidget*>(Qt::FindDirectChildrenOnly);
        std::sort(found.begin(), found.end(), [](const QCalendarWidget* a, const QCalendarWidget* b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        return found;
    }
    // What each month calendar shows: its page, the chosen date, its place and its bold days.
    QStringList shown() const {
        QStringList lines;
        for (const QCalendarWidget* month : months()) {
            QString line = QStringLiteral("%1-%2 chosen %3 at %4,%5 %6x%7 bold")
                               .arg(month->yearShown())
                               .arg(month->monthShown())
                               .arg(month->selectedDate().toString(Qt::ISODate))
                               .arg(month->x())
                               .arg(month->y())
                               .arg(month->width())
                               .arg(month->height());
            // Bold days are read from each calendar's date formats; formats below bold weight are
            // skipped.
            const QMap<QDate, QTextCharFormat> formats = month->dateTextFormat();
            for (auto it = formats.begin(); it != formats.end(); ++it) {
                if (it.value().fontWeight() >= QFont::Bold)
                    line += u' ' + it.key().toString(Qt::ISODate);
            }
            lines.append(line);
        }
        return lines;
    }
    // Every month calendar shows, within the calendar's bounds, and none covers another.
    bool tiled() const {
        const QList<QCalendarWidget*> all = months();
        for (int i = 0; i < all.size(); ++i) {
            // A calendar that is hidden or sticks out of the MonthView fails the check.
            if (!all[i]->isVisible() || !tab->MonthView1->rect().contains(all[i]->geometry()))
                return false;
            for (int j = i + 1; j < all.size(); ++j) {
                if (all[i]->geometry().intersects(all[j]->geometry()))
                    return false;
            }
        }
        return true;
    }
    QWidget window;
    CalendarTab* tab;
};

struct Calendar {
    Calendar() {
        // These cases read every box they get from the message list.
        env.fakes.message->failOnUnexpected = false;
        // Stored before restart(), so the restarted environment starts with it.
        env.storeSetting(QStringLiteral("Language"), QStringLiteral("0"));
        env.restart();
        // The fake clock sets today to 20 March 2004 for the tab.
        env.fakes.clock->current = QDateTime(QDate(2004, 3, 20), QTime(8, 0));
        // The tab has no parent and is never shown; the unique_ptr owns it.
        owned = std::make_unique<CalendarTab>();
    }
    // Sets the selected logbook in Settings and ticks or clears the box. The cases that need the
    // tab to react call chkCurrentLogbook_Click themselves.
    void scope(qint32 logbookID, bool ticked) {
        Settings::instance().setCurrentLogbookID(logbookID);
        owned->chkCurrentLogbook->setChecked(ticked);
    }
    QStringList messages() const {
        QStringList texts;
        for (const ShownMessage& m : env.fakes.message->shown)
            texts.append(m.text);
        return texts;
    }
    TestEnvironment env;
    std::unique_ptr<CalendarTab> owned;
    CalendarTab& tab() { return *owned; }
};
} // namespace

class tst_CalendarTab : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void captions();
    void countOfAChosenDay_data();
    void countOfAChosenDay();
    void countBeforeTheFirstBuild();
    void countFollowsARebuild();
    void boldDays_data();
    void boldDays();
    void boldDaysOnTheCalendar();
    void nextAndPrevious_data();
    void nextAndPrevious();
    void nextAndPreviousWithoutDives();
    void checkBoxShowsTodayAndTheLogbook();
    void showToday();
    void monthsThatFit_data();
    void monthsThatFit();
    void resizedAsBuiltAtItsSize_data();
    void resizedAsBuiltAtItsSize();
    void monthsThatStayAreKept();
};

void tst_CalendarTab::captions() {
    Calendar c;
    QCOMPARE(c.tab().chkCurrentLogbook->text(), QStringLiteral("Current Logbook"));
    QCOMPARE(c.tab().btnCalendarNext->text(), QStringLiteral("Next"));
    QCOMPARE(c.tab().btnCalendarPrevious->text(), QStringLiteral("Previous"));
}

void tst_CalendarTab::countOfAChosenDay_data() {
    QTest::addColumn<qint32>("logbookID");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("count");
    const QDate fifth(2004, 3, 5);
    // With no logbook selected and the box clear, 5 March counts all three dives.
    QTest::newRow("all logbooks") << -1 << false << fifth << "Number of Dives: 3";
    // A day with no dives leaves the label without a number.
    QTest::newRow("a day without dives shows no number") << -1 << false << QDate(2004, 3, 6) << "Number of Dives:";
    QTest::newRow("ticked, logbook selected") << REEF << true << fifth << "Number of Dives: 2";
    QTest::newRow("ticked, its other day") << LAKE << true << QDate(2004, 3, 9) << "Number of Dives:";
    // Ticked with no logbook selected (-1), every logbook counts.
    QTest::newRow("ticked, nothing selected") << -1 << true << fifth << "Number of Dives: 3";
    QTest::newRow("not ticked, logbook selected") << LAKE << false << fifth << "Number of Dives: 3";
    // Logbook 99 is not in the tree, so the label keeps the text set before the click.
    QTest::newRow("ticked, a logbook the tree lacks: unchanged") << 99 << true << fifth << "before";
}

void tst_CalendarTab::countOfAChosenDay() {
    QFETCH(qint32, logbookID);
    QFETCH(bool, ticked);
    QFETCH(QDate, day);
    Calendar c;
    c.tab().fill(sampleTree());
    c.scope(logbookID, ticked);
    // Marker text that shows whether the click touched the label.
    c.tab().lblCalendarDivesNumber->setText(QStringLiteral("before"));
    c.tab().MonthView1_DateClick(day);
    // The date label uses the day-first form of the UK locale.
    QCOMPARE(c.tab().lblCalendarCurrentDate->text(), QStringLiteral("Current Date: ") + day.toString("dd/MM/yyyy"));
    QTEST(c.tab().lblCalendarDivesNumber->text(), "count");
}

void tst_CalendarTab::countBeforeTheFirstBuild() {
    Calendar c;
    // Before any fill() there is no tree, and the label shows no number.
    c.tab().MonthView1_DateClick(QDate(2004, 3, 5));
    QCOMPARE(c.tab().lblCalendarDivesNumber->text(), QStringLiteral("Number of Dives:"));
}

void tst_CalendarTab::countFollowsARebuild() {
    Calendar c;
    c.tab().fill(sampleTree());
    c.tab().MonthView1_DateClick(QDate(2004, 3, 5));
    QCOMPARE(c.tab().lblCalendarDivesNumber->text(), QStringLiteral("Number of Dives: 3"));
    // The dives of 5 March deleted, one of Reef left: the tree is built anew.
    const QList<LogbookTree::LogbookRow> logbooks = {{REEF, QStringLiteral("Reef")}, {LAKE, QStringLiteral("Lake")}};
    // Refilling recounts the day already chosen: one dive left, then none. The date label stays on
    // 5 March.
    c.tab().fill(LogbookTree::build(1, logbooks, {diveRow(4, REEF, QDate(2004, 3, 5))}, QString()));
    QCOMPARE(c.tab().lblCalendarDivesNumber->text(), QStringLiteral("Number of Dives: 1"));
    c.tab().fill(LogbookTree::build(1, logbooks, {}, QString()));
    QCOMPARE(c.tab().lblCalendarDivesNumber->text(), QStringLiteral("Number of Dives:"));
    QCOMPARE(c.tab().lblCalendarCurrentDate->text(), QStringLiteral("Current Date: 05/03/2004"));
}

void tst_CalendarTab::boldDays_data() {
    QTest::addColumn<qint32>("logbookID");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QList<QDate>>("bold");
    // 60 days from 15 February cover all four dive days, including 4 April.
    const QList<QDate> all = {QDate(2004, 2, 20), QDate(2004, 3, 5), QDate(2004, 3, 9), QDate(2004, 4, 4)};
    QTest::newRow("all logbooks") << -1 << false << all;
    QTest::newRow("Reef only") << REEF << true << QList<QDate>{QDate(2004, 3, 5), QDate(2004, 3, 9)};
    QTest::newRow("Lake only") << LAKE << true
                               << QList<QDate>{QDate(2004, 2, 20), QDate(2004, 3, 5), QDate(2004, 4, 4)};
    QTest::newRow("box not ticked") << REEF << false << all;
    // A logbook missing from the tree gives no bold days.
    QTest::newRow("a logbook the tree lacks: none") << 99 << true << QList<QDate>{};
}

void tst_CalendarTab::boldDays() {
    QFETCH(qint32, logbookID);
    QFETCH(bool, ticked);
    QFETCH(QList<QDate>, bold);
    Calendar c;
    c.tab().fill(sampleTree());
    c.scope(logbookID, ticked);
    const QDate start(2004, 2, 15);
    const int count = 60;
    QList<bool> states(count, false);
    // Fills one state for each of the count days from start.
    c.tab().MonthView1_GetDayBold(start, count, states);
    QList<QDate> marked;
    for (int i = 0; i < count; ++i) {
        if (states[i])
            marked.append(start.addDays(i));
    }
    QCOMPARE(marked, bold);
}

void tst_CalendarTab::boldDaysOnTheCalendar() {
    Calendar c;
    // The page is set before fill(). fill() then marks the shown days bold, including 20 February
    // and 4 April in the page's margins.
    c.tab().MonthView1->setValue(QDate(2004, 3, 20));
    c.tab().fill(sampleTree());
    MonthView& view = *c.tab().MonthView1;
    QVERIFY(view.isBold(QDate(2004, 3, 5)));
    QVERIFY(!view.isBold(QDate(2004, 3, 6)));
    QVERIFY(view.isBold(QDate(2004, 4, 4))); // a trailing day of the next month
    QVERIFY(view.isBold(QDate(2004, 2, 20)));

    // The box narrows them at once.
    c.scope(REEF, true);
    // The box's click handler is called directly, and it reapplies the narrowed days at once.
    c.tab().chkCurrentLogbook_Click();
    QVERIFY(view.isBold(QDate(2004, 3, 9)));
    QVERIFY(!view.isBold(QDate(2004, 4, 4)));
}

void tst_CalendarTab::nextAndPrevious_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<qint32>("logbookID");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("message");
    // Rows give the start day, the direction, the logbook selected, the day expected after the
    // click, and any message.
    QTest::newRow("next from a day without dives") << QDate(2004, 3, 1) << true << -1 << QDate(2004, 3, 5) << "";
    QTest::newRow("next from a dive day") << QDate(2004, 3, 5) << true << -1 << QDate(2004, 3, 9) << "";
    QTest::newRow("previous from a day without dives") << QDate(2004, 3, 7) << false << -1 << QDate(2004, 3, 5) << "";
    // From the newest dive day, Next stays put and shows a message that names the day.
    QTest::newRow("next after the newest")
        << QDate(2004, 4, 4) << true << -1 << QDate(2004, 4, 4) << "No dives after 04/04/2004";
    QTest::newRow("previous before the oldest")
        << QDate(2004, 2, 20) << false << -1 << QDate(2004, 2, 20) << "No dives before 20/02/2004";
    // With Lake selected and the box ticked, Next still goes to Reef's 9 March, so the buttons
    // ignore the box.
    QTest::newRow("next ignores the box") << QDate(2004, 3, 5) << true << LAKE << QDate(2004, 3, 9) << "";
}

void tst_CalendarTab::nextAndPrevious() {
    QFETCH(QDate, from);
    QFETCH(bool, forward);
    QFETCH(qint32, logbookID);
    QFETCH(QDate, to);
    QFETCH(QString, message);
    Calendar c;
    c.tab().fill(sampleTree());
    // The box is ticked in every row; only the last row selects a logbook.
    c.scope(logbookID, true);
    c.tab().MonthView1->setValue(from);
    // Marker text that shows the buttons leave the count label alone.
    c.tab().lblCalendarDivesNumber->setText(QStringLiteral("unchanged"));
    if (forward)
        c.tab().btnCalendarNext->click();
    else
        c.tab().btnCalendarPrevious->click();
    QCOMPARE(c.tab().MonthView1->value(), to);
    QCOMPARE(c.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        // A plain OK box with an empty title.
        QCOMPARE(c.env.fakes.message->shown.first().flags, Msg::OkOnly);
        QCOMPARE(c.env.fakes.message->shown.first().title, QString());
    }
    // Only a chosen day changes the labels.
    QCOMPARE(c.tab().lblCalendarDivesNumber->text(), QStringLiteral("unchanged"));
}

void tst_CalendarTab::nextAndPreviousWithoutDives() {
    Calendar c;
    c.tab().MonthView1->setValue(QDate(2004, 3, 5));
    // With no tree built yet, the button shows nothing.
    c.tab().btnCalendarNext_Click(); // before the first build: nothing at all
    QVERIFY(c.messages().isEmpty());

    // An empty tree gives messages in both directions, each naming the day shown.
    c.tab().fill(LogbookTree::build(1, {}, {}, QString()));
    c.tab().btnCalendarNext_Click();
    c.tab().btnCalendarPrevious_Click();
    QCOMPARE(c.messages(),
             QStringList({QStringLiteral("No dives after 05/03/2004"), QStringLiteral("No dives before 05/03/2004")}));
}

void tst_CalendarTab::checkBoxShowsTodayAndTheLogbook() {
    Calendar c;
    c.tab().fill(sampleTree());
    c.tab().MonthView1->setValue(QDate(2004, 2, 20));
    c.scope(REEF, true);
    c.tab().chkCurrentLogbook_Click();
    QCOMPARE(c.tab().chkCurrentLogbook->text(), QStringLiteral("Current Logbook: Reef"));
    // The click sets the date label to today from the fake clock, 20 March, which has no dives,
    // while the calendar stays on 20 February.
    QCOMPARE(c.tab().lblCalendarCurrentDate->text(), QStringLiteral("Current Date: 20/03/2004"));
    QCOMPARE(c.tab().lblCalendarDivesNumber->text(), QStringLiteral("Number of Dives:"));
    QCOMPARE(c.tab().MonthView1->value(), QDate(2004, 2, 20)); // the calendar stays

    // A name changed in the window's tree shows at once.
    c.tab().nodeText = [](const QString& key) {
        return key == QLatin1String("LB1") ? QStringLiteral("Red Sea") : QString();
    };
    c.tab().chkCurrentLogbook_Click();
    QCOMPARE(c.tab().chkCurrentLogbook->text(), QStringLiteral("Current Logbook: Red Sea"));

    // With the box cleared, the caption drops the logbook's name.
    c.scope(REEF, false);
    c.tab().chkCurrentLogbook_Click();
    QCOMPARE(c.tab().chkCurrentLogbook->text(), QStringLiteral("Current Logbook"));
}

void tst_CalendarTab::showToday() {
    Calendar c;
    c.tab().fill(sampleTree());
    // Today is moved to 5 March, 23:59, so showToday() moves the calendar and fills both labels
    // for that day.
    c.env.fakes.clock->current = QDateTime(QDate(2004, 3, 5), QTime(23, 59));
    c.tab().showToday();
    QCOMPARE(c.tab().MonthView1->value(), QDate(2004, 3, 5));
    QCOMPARE(c.tab().lblCalendarCurrentDate->text(), QStringLiteral("Current Date: 05/03/2004"));
    QCOMPARE(c.tab().lblCalendarDivesNumber->text(), QStringLiteral("Number of Dives: 3"));
}

void tst_CalendarTab::monthsThatFit_data() {
    QTest::addColumn<int>("columnsAcross"); // months that fit beside the buttons, and a bit more
    QTest::addColumn<int>("rowsDown");      // months that fit below the labels, and a bit more
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    // Rows give the room the tab is given in months across and down, then the grid expected after
    // fitMonths().
    QTest::newRow("two across, two down") << 2 << 2 << 2 << 2;
    QTest::newRow("three across, one down: no rows cut off") << 3 << 1 << 3 << 1;
    // One month across with room for three down is expected to give a single row.
    QTest::newRow("one across") << 1 << 3 << 1 << 1;
    // Room for less than a month across leaves the 2 by 2 grid set beforehand.
    QTest::newRow("not even one: left as it was") << 0 << 3 << 2 << 2;
}

void tst_CalendarTab::monthsThatFit() {
    QFETCH(int, columnsAcross);
    QFETCH(int, rowsDown);
    Calendar c;
    const QSize month = c.tab().MonthView1->gridSize(1, 1);
    // Both dimensions are at least one month. When no column fits, the width gets half a month
    // instead.
    const QSize grid = c.tab().MonthView1->gridSize(std::max(columnsAcross, 1), std::max(rowsDown, 1));
    const int width = CalendarTab::BUTTON_COLUMN / 15 + (columnsAcross ? grid.width() : month.width() / 2) + 5;
    const int height = CalendarTab::CALENDAR_TOP / 15 + grid.height() + 5;
    // Starting from 2 by 2 lets the last row show that nothing changed.
    c.tab().MonthView1->setMonthGrid(2, 2);
    c.tab().resize(width, height);
    // The tab is never shown, so fitMonths() is called after resize().
    c.tab().fitMonths();
    QTEST(c.tab().MonthView1->monthColumns(), "columns");
    QTEST(c.tab().MonthView1->monthRows(), "rows");
}

void tst_CalendarTab::resizedAsBuiltAtItsSize_data() {
    QTest::addColumn<QList<QSize>>("grids"); // months across and down, one resize each
    QTest::addColumn<bool>("refilled");      // the tree built anew after the first resize
    QTest::addColumn<QDate>("chosen");       // a day chosen after the first resize
    const QDate none;
    QTest::newRow("grows") << QList<QSize>{{2, 2}, {4, 3}} << false << none;
    QTest::newRow("shrinks") << QList<QSize>{{4, 4}, {2, 1}} << false << none;
    QTest::newRow("wider with fewer rows") << QList<QSize>{{3, 3}, {5, 2}} << false << none;
    QTest::newRow("back and forth") << QList<QSize>{{3, 3}, {5, 5}, {2, 2}, {4, 3}} << false << none;
    QTest::newRow("tree built anew, then grows") << QList<QSize>{{2, 2}, {4, 4}} << true << none;
    QTest::newRow("a day chosen, then grows") << QList<QSize>{{2, 2}, {4, 3}} << false << QDate(2004, 3, 27);
}

// However the window got to its size, the calendar shows what it shows when built at that size.
void tst_CalendarTab::resizedAsBuiltAtItsSize() {
    QFETCH(QList<QSize>, grids);
    QFETCH(bool, refilled);
    QFETCH(QDate, chosen);
    Calendar c;
    // c supplies the restarted environment and the fake clock; its own tab is not used here.
    ShownTab resized;
    resized.tab->fill(everyFewDays());
    resized.tab->MonthView1->setValue(QDate(2004, 3, 20));
    for (int i = 0; i < grids.size(); ++i) {
        // Each resize is checked to give the grid it was sized for.
        resized.fit(grids[i]);
        QCOMPARE(resized.tab->MonthView1->monthColumns(), grids[i].width());
        QCOMPARE(resized.tab->MonthView1->monthRows(), grids[i].height());
        // Only after the first resize are the tree rebuilt and a day chosen, as each row asks.
        if (i == 0 && refilled)
            resized.tab->fill(everyFewDays(5));
        if (i == 0 && chosen.isValid())
            resized.tab->MonthView1->setValue(chosen);
    }

    // Built at its size, then given its tree and date: every month set up by the view as a whole.
    ShownTab built;
    // The direct build is sized first and given its tree and date afterwards, the reverse order of
    // the resized tab.
    built.fit(grids.last());
    built.tab->fill(everyFewDays(refilled ? 5 : 0));
    built.tab->MonthView1->setValue(chosen.isValid() ? chosen : QDate(2004, 3, 20));
    QCOMPARE(resized.tab->MonthView1->size(), built.tab->MonthView1->size());
    // The resized tab has exactly one calendar per cell of the final grid.
    QCOMPARE(resized.months().size(), grids.last().width() * grids.last().height());
    QVERIFY(resized.tiled());
    // Pages, chosen dates, places, sizes and bold days all match the tab built at that size.
    QCOMPARE(resized.shown(), built.shown());
}

// A resize frees only the month calendars it cuts off and makes only those it adds.
void tst_CalendarTab::monthsThatStayAreKept() {
    Calendar c;
    ShownTab shown;
    shown.tab->MonthView1->setValue(QDate(2004, 3, 20));
    // A month calendar freed leaves a null pointer behind, even where a new one takes its address.
    const auto byPage = [&shown] {
        QMap<QDate, QPointer<QCalendarWidget>> pages;
        for (QCalendarWidget* month : shown.months())
            pages.insert(QDate(month->yearShown(), month->monthShown(), 1), month);
        return pages;
    };
    const auto kept = [](const QMap<QDate, QPointer<QCalendarWidget>>& before,
                         const QMap<QDate, QPointer<QCalendarWidget>>& after) {
        for (auto it = after.begin(); it != after.end(); ++it) {
            // A page shown both before and after must be the same live widget. Pages that only
            // appear afterwards are allowed.
            if (before.contains(it.key()) && (!before[it.key()] || before[it.key()] != it.value()))
                return false;
        }
        return true;
    };
    shown.fit({3, 3});
    const QMap<QDate, QPointer<QCalendarWidget>> nine = byPage();
    // Growing from 3 by 3 to 4 by 4 must keep the nine pages already shown.
    shown.fit({4, 4});
    const QMap<QDate, QPointer<QCalendarWidget>> sixteen = byPage();
    QCOMPARE(sixteen.size(), 16);
    QVERIFY(kept(nine, sixteen));
    // Shrinking to 2 by 1 leaves the March and April pages, and both must still be the widgets
    // shown at 3 by 3.
    shown.fit({2, 1});
    const QMap<QDate, QPointer<QCalendarWidget>> two = byPage();
    QCOMPARE(two.keys(), QList<QDate>({QDate(2004, 3, 1), QDate(2004, 4, 1)}));
    QVERIFY(kept(nine, two));
}

QTEST_MAIN(tst_CalendarTab)
#include "tst_calendartab.moc"
