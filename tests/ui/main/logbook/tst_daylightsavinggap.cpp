#include "DiveDataControl.h"
#include "LogbookEdits.h"
#include "LogbookFixture.h"
#include "TestEnvironment.h"
#include "frmFilter.h"
#include "frmModifyDateTime.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>
#include <ctime>

namespace {
// English texts, the first model's logbooks.
void useEnglishZento(TestEnvironment& env) {
    env.storeSetting(QStringLiteral("Language"), QStringLiteral("0"));
    env.storeSetting(QStringLiteral("DiveComputer"), QStringLiteral("1"));
    env.restart();
}
} // namespace

// A desktop in a zone with daylight saving. In Berlin 2021-03-28 02:00 to 02:59 never happens and
// 2021-10-31 02:00 to 02:59 happens twice; a dive computer's clock knows nothing of either, and the
// logbook keeps its times as the device wrote them.
class tst_DaylightSavingGap : public QObject {
    Q_OBJECT
public:
    // Before the application reads the zone.
    static void initMain() {
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }

private slots:
    void initTestCase();
    void redateThroughTheDialog_data();
    void redateThroughTheDialog();
    void filterBoundTyped_data();
    void filterBoundTyped();
    void filterDefaultsAreNow_data();
    void filterDefaultsAreNow();
};

void tst_DaylightSavingGap::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // Without the zone's rules every case below would pass for nothing.
    QVERIFY(!QDateTime(QDate(2021, 3, 28), QTime(2, 30)).isValid());
}

void tst_DaylightSavingGap::redateThroughTheDialog_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QDate>("newDate"); // null: untouched
    QTest::addColumn<QTime>("newTime");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("written");

    QTest::newRow("unchanged, in the skipped hour")
        << "2021-03-28 02:30:00" << QDate() << QTime() << "2021-03-28 02:30:00" << false;
    QTest::newRow("unchanged, in the repeated hour")
        << "2021-10-31 02:30:00" << QDate() << QTime() << "2021-10-31 02:30:00" << false;
    QTest::newRow("unchanged, a winter day")
        << "2021-01-15 10:00:00" << QDate() << QTime() << "2021-01-15 10:00:00" << false;
    QTest::newRow("typed into the skipped hour")
        << "2021-03-27 10:00:00" << QDate(2021, 3, 28) << QTime(2, 15, 0) << "2021-03-28 02:15:00" << true;
    QTest::newRow("a summer day") << "2021-03-27 10:00:00" << QDate(2021, 7, 2) << QTime(9, 5, 30)
                                  << "2021-07-02 09:05:00" << true;
}

// The re-date command with the real dialog: OK is accepted and the row holds the time as typed.
void tst_DaylightSavingGap::redateThroughTheDialog() {
    QFETCH(QString, stored);
    QFETCH(QDate, newDate);
    QFETCH(QTime, newTime);
    QFETCH(QString, after);
    QFETCH(bool, written);

    TestEnvironment env;
    env.fakes.message->failOnUnexpected = false;
    useEnglishZento(env);
    LogbookFixture fixture;
    const qint32 dive = fixture.dive(fixture.logbook(QStringLiteral("Reef"), 1), SqlDates::fromStored(stored));
    QCOMPARE(fixture.column(dive, QStringLiteral("DATETIME")).toString(), stored);
    DiveDataControl data;
    data.setDatabaseName(Settings::instance().databaseName());
    data.setRecordSource(QStringLiteral("SELECT * FROM DIVE ORDER BY [DATETIME] DESC"));
    data.refresh();
    Settings::instance().setCurrentDiveID(dive);
    QVERIFY(data.moveToDive(dive));
    LogbookEdits edits(data);

    bool shown = false;
    bool stayedOpen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frmModifyDateTime*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = true;
        if (newDate.isValid())
            dialog->DTNewDate->setDate(newDate);
        if (newTime.isValid())
            dialog->DTNewTime->setTime(newTime);
        dialog->OKButton->click();
        stayedOpen = dialog->isVisible();
        if (stayedOpen)
            dialog->CancelButton->click();
    });
    const LogbookEdits::Redate outcome = edits.modifyDiveTime(QStringLiteral("node"));

    QVERIFY(shown);
    QVERIFY(!stayedOpen);
    QCOMPARE(env.fakes.message->shown.size(), 0);
    QCOMPARE(outcome.apply, written);
    QCOMPARE(fixture.column(dive, QStringLiteral("DATETIME")).toString(), after);
}

void tst_DaylightSavingGap::filterBoundTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("literal");
    QTest::newRow("in the skipped hour") << "28/03/2021 02:30"
                                         << "#03/28/2021 02:30#";
    QTest::newRow("in the repeated hour") << "31/10/2021 02:30"
                                          << "#10/31/2021 02:30#";
    QTest::newRow("a winter day") << "15/01/2021 10:00"
                                  << "#01/15/2021 10:00#";
}

// The filter's start bound, typed, reaches the statement as typed.
void tst_DaylightSavingGap::filterBoundTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, literal);
    TestEnvironment env;
    useEnglishZento(env);

    frmFilter d;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.chkFrom->setChecked(true);
    d.startDTPicker->setFocus();
    // Section by section, as the diver types over each.
    const QStringList sections = typed.split(QRegularExpression(QStringLiteral("[/ :]")));
    QCOMPARE(sections.size(), d.startDTPicker->sectionCount());
    for (int i = 0; i < sections.size(); ++i) {
        d.startDTPicker->setSelectedSection(d.startDTPicker->sectionAt(i));
        QTest::keyClicks(d.startDTPicker, sections[i]);
    }
    QTest::keyClick(d.startDTPicker, Qt::Key_Tab);
    QCOMPARE(d.startDTPicker->text(), typed);
    d.btnOk_Click();
    QVERIFY(d.isOk);
    QVERIFY2(Settings::instance().currentFilter().contains(QStringLiteral(" BETWEEN ") + literal),
             qPrintable(Settings::instance().currentFilter()));
}

void tst_DaylightSavingGap::filterDefaultsAreNow_data() {
    QTest::addColumn<QDateTime>("clock"); // the desktop's, in its zone
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("literal");
    // Just after midnight in summer the zone is two hours ahead: its day is still yesterday in UTC.
    QTest::newRow("just after midnight in summer") << QDateTime(QDate(2021, 7, 2), QTime(0, 30)) << "02/07/2021 00:30"
                                                   << "#07/02/2021 00:30#";
    QTest::newRow("a winter morning") << QDateTime(QDate(2021, 1, 15), QTime(10, 0)) << "15/01/2021 10:00"
                                      << "#01/15/2021 10:00#";
    QTest::newRow("after the skipped hour") << QDateTime(QDate(2021, 3, 28), QTime(3, 30)) << "28/03/2021 03:30"
                                            << "#03/28/2021 03:30#";
    QTest::newRow("in the repeated hour") << QDateTime(QDate(2021, 10, 31), QTime(2, 30)) << "31/10/2021 02:30"
                                          << "#10/31/2021 02:30#";
}

// The filter opens with both bounds at the desktop's time now, as its clock reads, and OK filters on it.
void tst_DaylightSavingGap::filterDefaultsAreNow() {
    QFETCH(QDateTime, clock);
    QFETCH(QString, shown);
    QFETCH(QString, literal);
    TestEnvironment env;
    useEnglishZento(env);
    env.fakes.clock->current = clock;

    frmFilter d;
    QCOMPARE(d.startDTPicker->text(), shown);
    QCOMPARE(d.stopDTPicker->text(), shown);
    QCOMPARE(d.startDTPicker->date(), clock.date());
    d.chkFrom->setChecked(true);
    d.btnOk_Click();
    QVERIFY(d.isOk);
    QVERIFY2(Settings::instance().currentFilter().contains(QStringLiteral(" BETWEEN %1 AND %1").arg(literal)),
             qPrintable(Settings::instance().currentFilter()));
}

QTEST_MAIN(tst_DaylightSavingGap)
#include "tst_daylightsavinggap.moc"
