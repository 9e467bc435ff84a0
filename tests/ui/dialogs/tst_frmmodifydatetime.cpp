/*
 * Tests the dialog that changes a dive's date and time: its localized texts, what OK, Cancel and
 * the close box leave in bOk and newDateTime, and which years it accepts. Each test first prepares
 * the dialog the way the re-date command does, then runs it with exec, while a zero-delay timer
 * acts on it once it is shown. init stores language 0 and restarts the environment before each
 * test, and cleanup discards it.
 */
#include "MainModule.h"
#include "SqlDates.h"
#include "TestEnvironment.h"
#include "frmModifyDateTime.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>

namespace {
// The dive's moment has zero seconds, so a result with seconds shows they come from the time
// editor.
const QDateTime CURRENT(QDate(2004, 5, 31), QTime(14, 30, 0));

// The re-date command's sequence before the modal show.
void prepare(frmModifyDateTime& d, const QDateTime& current) {
    // The label shows the moment day first, with seconds.
    d.lbl_CurrentDateTime->setText(current.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    d.DTNewDate->setDate(current.date());
    d.DTNewTime->setTime(current.time());
}

// Runs `action` on the dialog as soon as it is shown modally.
void whenShown(const std::function<void(frmModifyDateTime*)>& action) {
    // The timer fires only inside the event loop that exec runs, so whenShown must be called
    // before exec; if no visible dialog is found, QFAIL fails the test from inside the timer.
    QTimer::singleShot(0, [action] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<frmModifyDateTime*>(window); dialog && dialog->isVisible()) {
                action(dialog);
                return;
            }
        }
        QFAIL("the date and time dialog is not shown");
    });
}
} // namespace

class tst_frmModifyDateTime : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loadIsLocalized();
    void results_data();
    void results();
    void cancelAfterAnEarlierOk();
    void dateRange_data();
    void dateRange();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

void tst_frmModifyDateTime::init() {
    m_env = std::make_unique<TestEnvironment>();
    m_env->storeSetting(QStringLiteral("Language"), QStringLiteral("0"));
    m_env->restart();
}

void tst_frmModifyDateTime::cleanup() {
    m_env.reset();
}

void tst_frmModifyDateTime::loadIsLocalized() {
    frmModifyDateTime d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Change Date/Time"));
    QCOMPARE(d.lbl_Title->text(), QStringLiteral("Change Date/Time"));
    QCOMPARE(d.lblCurrentDateTime->text(), QStringLiteral("Date and Time of Current Dive"));
    QCOMPARE(d.lblNewDateTime->text(), QStringLiteral("New Date/Time"));
    QCOMPARE(d.OKButton->text(), QStringLiteral("OK"));
    QCOMPARE(d.CancelButton->text(), QStringLiteral("Cancel"));
    // The current moment sits on a light grey window colour.
    QCOMPARE(d.lbl_CurrentDateTime->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    QVERIFY(!d.bOk);
}

void tst_frmModifyDateTime::results_data() {
    // A null date or time means the row leaves that editor as prepared.
    QTest::addColumn<QDate>("newDate"); // null: untouched
    QTest::addColumn<QTime>("newTime");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QDateTime>("result");

    // OK with nothing changed returns the prepared moment.
    QTest::newRow("OK untouched") << QDate() << QTime() << "ok" << true << CURRENT;
    QTest::newRow("only the time") << QDate() << QTime(9, 5, 0) << "ok" << true
                                   << QDateTime(CURRENT.date(), QTime(9, 5, 0));
    QTest::newRow("only the date") << QDate(2004, 6, 2) << QTime() << "ok" << true
                                   << QDateTime(QDate(2004, 6, 2), CURRENT.time());
    QTest::newRow("seconds survive") << QDate() << QTime(14, 31, 45) << "ok" << true
                                     << QDateTime(CURRENT.date(), QTime(14, 31, 45));
    // After Cancel or the close box, only bOk is checked; newDateTime is not compared.
    QTest::newRow("Cancel") << QDate(2004, 6, 2) << QTime() << "cancel" << false << QDateTime();
    QTest::newRow("close box") << QDate(2004, 6, 2) << QTime() << "close" << false << QDateTime();
}

void tst_frmModifyDateTime::results() {
    QFETCH(QDate, newDate);
    QFETCH(QTime, newTime);
    QFETCH(QString, action);
    QFETCH(bool, ok);
    QFETCH(QDateTime, result);

    frmModifyDateTime d;
    prepare(d, CURRENT);
    // Captures by reference; this is safe because the action runs during exec, while the row's
    // locals still exist.
    whenShown([&](frmModifyDateTime* shown) {
        if (newDate.isValid())
            shown->DTNewDate->setDate(newDate);
        if (newTime.isValid())
            shown->DTNewTime->setTime(newTime);
        if (action == u"ok")
            shown->OKButton->click();
        else if (action == u"cancel")
            shown->CancelButton->click();
        else
            shown->close();
    });
    d.exec();
    // Every action ends exec and hides the dialog.
    QVERIFY(!d.isVisible());
    QCOMPARE(d.bOk, ok);
    if (ok)
        QCOMPARE(d.newDateTime, SqlDates::wallClock(result.date(), result.time()));
    QCOMPARE(m_env->fakes.message->shown.size(), 0);
}

void tst_frmModifyDateTime::cancelAfterAnEarlierOk() {
    frmModifyDateTime d;
    prepare(d, CURRENT);
    // The same dialog is run twice.
    whenShown([](frmModifyDateTime* shown) { shown->OKButton->click(); });
    d.exec();
    QVERIFY(d.bOk);

    whenShown([](frmModifyDateTime* shown) { shown->CancelButton->click(); });
    d.exec();
    // A later Cancel clears the bOk that the earlier OK had set.
    QVERIFY(!d.bOk);
}

void tst_frmModifyDateTime::dateRange_data() {
    QTest::addColumn<QDateTime>("chosen");
    QTest::addColumn<bool>("accepted");

    // Years from 1900 through 9999 are accepted; earlier years are refused with message 3015, and
    // the dialog stays open.
    QTest::newRow("first day of 1900") << QDateTime(QDate(1900, 1, 1), QTime(0, 0)) << true;
    QTest::newRow("last day of 9999") << QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)) << true;
    QTest::newRow("last day of 1899") << QDateTime(QDate(1899, 12, 31), QTime(23, 59, 59)) << false;
    QTest::newRow("year 100") << QDateTime(QDate(100, 1, 1), QTime(12, 0)) << false;
}

void tst_frmModifyDateTime::dateRange() {
    QFETCH(QDateTime, chosen);
    QFETCH(bool, accepted);
    // One answer for the refusal box that a refused row expects.
    if (!accepted)
        m_env->fakes.message->answers.enqueue(Msg::Ok);

    frmModifyDateTime d;
    prepare(d, CURRENT);
    bool stayedOpen = false;
    whenShown([&](frmModifyDateTime* shown) {
        shown->DTNewDate->setDate(chosen.date());
        shown->DTNewTime->setTime(chosen.time());
        shown->OKButton->click();
        // Read right after OK; a refused OK leaves the dialog open, so the action cancels it to
        // end exec.
        stayedOpen = shown->isVisible();
        if (stayedOpen)
            shown->CancelButton->click();
    });
    d.exec();
    QCOMPARE(d.bOk, accepted);
    QCOMPARE(stayedOpen, !accepted);
    if (accepted) {
        QCOMPARE(d.newDateTime, SqlDates::wallClock(chosen.date(), chosen.time()));
        QCOMPARE(m_env->fakes.message->shown.size(), 0);
    } else {
        // Exactly one critical, OK-only box with title 1005.
        QCOMPARE(m_env->fakes.message->shown.size(), 1);
        const ShownMessage& m = m_env->fakes.message->shown.first();
        QCOMPARE(m.text, getString(3015));
        QCOMPARE(m.flags, Msg::OkOnly | Msg::Critical);
        QCOMPARE(m.title, getString(1005));
    }
}

QTEST_MAIN(tst_frmModifyDateTime)
#include "tst_frmmodifydatetime.moc"
