/*
 * Tests the dive filter dialog: how it loads, which controls its check boxes enable, the SQL
 * statement an accepted OK stores as the current filter, and the refusals that leave that filter
 * as it was. init gives each test a fresh TestEnvironment with model "1" and metric units; a test
 * that needs another model, unit or desktop locale changes them before it builds the dialog. A
 * Choices value holds one row's user input, and applyTo pushes it into the widgets. The test then
 * calls btnOk_Click directly, or, for modal runs, uses whenShown to click from inside exec.
 * cleanup restores the default locale that applyTo may have changed.
 */
#include "Database.h"
#include "MainModule.h"
#include "Recordset.h"
#include "Settings.h"
#include "SqlDates.h"
#include "SqlScript.h"
#include "TestEnvironment.h"
#include "frmFilter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
// A filter stored before a refusal or a cancel; tests compare with its trimmed form, because the
// stored filter reads back without the trailing blank.
const QString BEFORE = QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL  ORDER BY [DATETIME] DESC ");
// Expected statements are HEAD, then each criterion's " AND ..." term, then ORDER. The blanks
// between the parts are compared too, so a row with no criterion adds two blanks and uses
// ORDER.mid(1) to drop ORDER's own leading one.
const QString HEAD = QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL");
const QString ORDER = QStringLiteral(" ORDER BY [DATETIME] DESC");

// The default 14:30 lets a row give only a date; its statement then shows "14:30" for that bound.
QDateTime at(int year, int month, int day, int hour = 14, int minute = 30) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// The user's choices, as a row of a table sets them.
struct Choices {
    // "all" leaves optAllDives untouched, since the dialog checks it on load.
    QString type = QStringLiteral("all"); // all, deco, nodec
    bool byDate = false;
    QDateTime start; // invalid: the picker as loaded
    QDateTime stop;
    bool byDepth = false;
    QString startDepth;
    QString stopDepth;
    bool byActivity = false;
    // -1 clears the combo's selection, which is how the dialog loads it.
    int activity = -1;
    // A null string leaves the combo's edit text alone; any other string replaces it after the
    // index has been set.
    QString typedActivity;
    QString mode;          // "" unticked, nitrox, air, bottom
    bool imperial = false; // the refusals' unit; the statements name theirs
    QString desktop;       // the desktop's locale; "" for the one the test runs in

    // The locale is set first and stays in force until cleanup, so btnOk_Click, called after this,
    // reads the depth fields under it. Each criterion's box is set before its controls.
    void applyTo(frmFilter& d) const {
        if (!desktop.isEmpty())
            QLocale::setDefault(QLocale(desktop));
        if (type == u"deco")
            d.optInDECO->setChecked(true);
        else if (type == u"nodec")
            d.optNODEC->setChecked(true);
        d.chkFrom->setChecked(byDate);
        // The pickers take the wall-clock form of the moment, the same conversion that
        // loadShowsDefaults expects for the clock's time.
        if (start.isValid())
            d.startDTPicker->setDateTime(SqlDates::wallClock(start.date(), start.time()));
        if (stop.isValid())
            d.stopDTPicker->setDateTime(SqlDates::wallClock(stop.date(), stop.time()));
        d.chkBetween->setChecked(byDepth);
        d.fldStartDepth->setText(startDepth);
        d.fldStopDepth->setText(stopDepth);
        d.chkActivity->setChecked(byActivity);
        // The index is set even when byActivity is false, so a row can show that only the box
        // decides whether the selection counts.
        d.cmbActivity->setCurrentIndex(activity);
        if (!typedActivity.isNull())
            d.cmbActivity->setEditText(typedActivity);
        // mode "air" ticks chkNitrox and leaves optAir as it is, because the dialog checks optAir
        // on load.
        d.chkNitrox->setChecked(!mode.isEmpty());
        if (mode == u"nitrox")
            d.optNitrox->setChecked(true);
        else if (mode == u"bottom")
            d.optBottomTime->setChecked(true);
    }
};

// A row that ticks only the date criterion, with both bounds given.
Choices dates(const QDateTime& start, const QDateTime& stop) {
    Choices c;
    c.byDate = true;
    c.start = start;
    c.stop = stop;
    return c;
}

// A row that ticks only the depth criterion; an empty desktop keeps the locale the test runs in.
Choices depths(const QString& start, const QString& stop, const QString& desktop = QString()) {
    Choices c;
    c.byDepth = true;
    c.startDepth = start;
    c.stopDepth = stop;
    c.desktop = desktop;
    return c;
}

// Turns message ids into the texts the refusals expect, keeping their order.
QStringList texts(const QList<qint32>& ids) {
    QStringList result;
    for (qint32 id : ids)
        result << getString(id);
    return result;
}

// The text of each box the fake message service showed, in the order they were shown.
QStringList shownTexts(const FakeMessageService& messages) {
    QStringList result;
    for (const ShownMessage& m : messages.shown)
        result << m.text;
    return result;
}

// Runs `action` on the filter dialog as soon as it is shown modally.
void whenShown(const std::function<void(frmFilter*)>& action) {
    // A zero-delay timer fires only once the event loop that exec starts is running, so whenShown
    // must be called before exec. If no visible filter dialog is found by then, QFAIL fails the
    // test from inside the timer.
    QTimer::singleShot(0, [action] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<frmFilter*>(window); dialog && dialog->isVisible()) {
                action(dialog);
                return;
            }
        }
        QFAIL("the filter dialog is not shown");
    });
}
} // namespace

// Needed so Choices can be a column in addColumn and be read back by QFETCH.
Q_DECLARE_METATYPE(Choices)

class tst_frmFilter : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loadShowsDefaults();
    void imperialHints();
    void checkBoxesEnableTheirControls();
    void statements_data();
    void statements();
    void refusals_data();
    void refusals();
    void modalResults();
    void refusedOkKeepsTheDialogOpen();
    void statementSelectsTheDives();

private:
    void useSettings(const QString& model, const QString& unit);

    // init rebuilds it and cleanup destroys it, so each test has its own environment.
    std::unique_ptr<TestEnvironment> m_env;
    // Default-constructed when the test object is built, so it holds the default locale from
    // before any row changed it; cleanup sets it back.
    const QLocale m_desktop;
};

void tst_frmFilter::init() {
    m_env = std::make_unique<TestEnvironment>();
    // Model "1" and unit "0" (metric); statements and refusals switch to others when a row needs
    // them.
    useSettings(QStringLiteral("1"), QStringLiteral("0"));
}

void tst_frmFilter::cleanup() {
    QLocale::setDefault(m_desktop);
    m_env.reset();
}

void tst_frmFilter::useSettings(const QString& model, const QString& unit) {
    m_env->storeSetting(QStringLiteral("Language"), QStringLiteral("0"));
    m_env->storeSetting(QStringLiteral("DiveComputer"), model);
    m_env->storeSetting(QStringLiteral("MeasureUnit"), unit);
    // The restart makes the running program read the three values just stored.
    m_env->restart();
}

void tst_frmFilter::loadShowsDefaults() {
    frmFilter d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Select Dive Filter"));
    QCOMPARE(d.lbl_Title->text(), QStringLiteral("Select Filter"));
    QCOMPARE(d.optNODEC->text(), QStringLiteral("No-decompression dives (NODEC)"));
    QCOMPARE(d.lbl_Depth[0]->text(), QStringLiteral("(meters)"));
    QCOMPARE(d.lbl_Format[1]->text(), QStringLiteral("(dd/mm/yyyy)"));
    QCOMPARE(d.optBottomTime->text(), QStringLiteral("Bottom Time"));
    QCOMPARE(d.cmbActivity->toolTip(), QStringLiteral("Click to select the activity"));
    // Thirteen activities, with none selected on load.
    QCOMPARE(d.cmbActivity->count(), 13);
    QCOMPARE(d.cmbActivity->itemText(0), QStringLiteral("Exploration"));
    QCOMPARE(d.cmbActivity->itemText(12), QStringLiteral("Other"));
    QCOMPARE(d.cmbActivity->currentIndex(), -1);

    QVERIFY(d.optAllDives->isChecked());
    QVERIFY(d.optAir->isChecked());
    for (QCheckBox* box : {d.chkFrom, d.chkBetween, d.chkActivity, d.chkNitrox})
        QVERIFY(!box->isChecked());
    // Every criterion's controls are disabled until their box is ticked; this includes optAir,
    // even though it is checked.
    for (QWidget* control : QList<QWidget*>{d.startDTPicker, d.stopDTPicker, d.fldStartDepth, d.fldStopDepth,
                                            d.cmbActivity, d.optNitrox, d.optAir, d.optBottomTime})
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    // Both pickers show the fake clock's moment, so an untouched range starts and ends at the same
    // minute.
    const QDateTime now = m_env->fakes.clock->current;
    QCOMPARE(d.startDTPicker->dateTime(), SqlDates::wallClock(now.date(), now.time()));
    QCOMPARE(d.stopDTPicker->dateTime(), SqlDates::wallClock(now.date(), now.time()));
    // isOk stays false until an OK is accepted.
    QVERIFY(!d.isOk);
}

void tst_frmFilter::imperialHints() {
    // The imperial unit switches the depth unit to feet and the date hint and picker format to
    // month first.
    useSettings(QStringLiteral("1"), QStringLiteral("1"));
    frmFilter d;
    QCOMPARE(d.lbl_Depth[1]->text(), QStringLiteral("(feet)"));
    QCOMPARE(d.lbl_Format[0]->text(), QStringLiteral("(mm/dd/yyyy)"));
    QCOMPARE(d.startDTPicker->displayFormat(), QStringLiteral("MM/dd/yyyy HH:mm"));
}

void tst_frmFilter::checkBoxesEnableTheirControls() {
    frmFilter d;
    d.chkFrom->click();
    QVERIFY(d.startDTPicker->isEnabled() && d.stopDTPicker->isEnabled());
    d.chkBetween->click();
    QVERIFY(d.fldStartDepth->isEnabled() && d.fldStopDepth->isEnabled());
    // An enabled depth field has a white base.
    QCOMPARE(d.fldStopDepth->palette().color(QPalette::Base), QColor(Qt::white));
    d.chkActivity->click();
    QVERIFY(d.cmbActivity->isEnabled());
    d.chkNitrox->click();
    QVERIFY(d.optNitrox->isEnabled() && d.optAir->isEnabled() && d.optBottomTime->isEnabled());

    // Clearing a box disables its controls and keeps what they hold.
    d.fldStartDepth->setText(QStringLiteral("12"));
    // Unticking the depth box disables its fields and greys their base, but keeps the typed text.
    d.chkBetween->click();
    QVERIFY(!d.fldStartDepth->isEnabled());
    QCOMPARE(d.fldStartDepth->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(d.fldStartDepth->text(), QStringLiteral("12"));
    d.chkFrom->click();
    QVERIFY(!d.startDTPicker->isEnabled());
    d.chkActivity->click();
    QVERIFY(!d.cmbActivity->isEnabled());
    d.chkNitrox->click();
    QVERIFY(!d.optBottomTime->isEnabled());
}

void tst_frmFilter::statements_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<Choices>("choices");
    QTest::addColumn<QString>("statement");

    // The unit "0" is metric, and the model "1" is the one these rows call zento.
    const QString metric = QStringLiteral("0");
    const QString zento = QStringLiteral("1");
    Choices c;
    // With nothing ticked, no term is added at all.
    QTest::newRow("defaults select every dive") << zento << metric << c << HEAD + QStringLiteral("  ") + ORDER.mid(1);

    c = dates(at(2004, 5, 1), at(2004, 5, 31));
    c.type = QStringLiteral("deco");
    c.byDepth = true;
    c.startDepth = QStringLiteral("10");
    c.stopDepth = QStringLiteral("30");
    c.byActivity = true;
    c.activity = 4;
    c.mode = QStringLiteral("nitrox");
    // Terms always come in this order: dive type, date, depth, activity, mode. Dates in the
    // statement are month first between # signs, even though the metric label shows day first.
    QTest::newRow("every criterion") << zento << metric << c
                                     << QStringLiteral(
                                            "SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL AND DECO_FLAG <> 0  "
                                            "AND [DATETIME] BETWEEN #05/01/2004 14:30# AND #05/31/2004 14:30#  "
                                            "AND MAX_DEPTH BETWEEN 10 AND 30  AND ACTIVITY = 4  AND DIVE_MODE "
                                            "= 1  ORDER BY [DATETIME] DESC");

    c = Choices();
    c.type = QStringLiteral("nodec");
    // No-deco dives give "DECO_FLAG = 0", where deco dives give "<> 0".
    QTest::newRow("no-deco dives") << zento << metric << c << HEAD + QStringLiteral(" AND DECO_FLAG = 0 ") + ORDER;

    c = dates({}, {});
    // Untouched pickers put the fake clock's moment into both bounds.
    QTest::newRow("untouched pickers: the moment of opening")
        << zento << metric << c
        << HEAD + QStringLiteral("  AND [DATETIME] BETWEEN #01/15/2026 10:30# AND #01/15/2026 10:30# ") + ORDER;
    c = dates(at(2004, 5, 1, 9, 5), at(2004, 5, 1, 9, 5));
    // Same start and end minute is accepted; the time keeps its leading zeros.
    QTest::newRow("one minute")
        << zento << metric << c
        << HEAD + QStringLiteral("  AND [DATETIME] BETWEEN #05/01/2004 09:05# AND #05/01/2004 09:05# ") + ORDER;

    // A leading zero is kept: once the text is all digits, it goes into the statement as typed.
    QTest::newRow("metric depths as typed") << zento << metric << depths(QStringLiteral("010"), QStringLiteral("30"))
                                            << HEAD + QStringLiteral("  AND MAX_DEPTH BETWEEN 010 AND 30 ") + ORDER;
    // Equal bounds are accepted.
    QTest::newRow("equal depths") << zento << metric << depths(QStringLiteral("18"), QStringLiteral("18"))
                                  << HEAD + QStringLiteral("  AND MAX_DEPTH BETWEEN 18 AND 18 ") + ORDER;
    // A reversed range is no mistake to refuse: it selects no dive.
    QTest::newRow("end date before start")
        << zento << metric << dates(at(2004, 5, 31), at(2004, 5, 1))
        << HEAD + QStringLiteral("  AND [DATETIME] BETWEEN #05/31/2004 14:30# AND #05/01/2004 14:30# ") + ORDER;
    // A range reversed by just one minute also passes unchanged.
    QTest::newRow("end a minute before start")
        << zento << metric << dates(at(2004, 5, 1, 14, 30), at(2004, 5, 1, 14, 29))
        << HEAD + QStringLiteral("  AND [DATETIME] BETWEEN #05/01/2004 14:30# AND #05/01/2004 14:29# ") + ORDER;
    // Reversed depths pass unchanged as well.
    QTest::newRow("depths reversed") << zento << metric << depths(QStringLiteral("30"), QStringLiteral("10"))
                                     << HEAD + QStringLiteral("  AND MAX_DEPTH BETWEEN 30 AND 10 ") + ORDER;
    // Feet become whole metres: 33 ft is about 10.06 m and 100 ft about 30.48 m, giving 10 and 30.
    // Each bound then carries one extra leading blank.
    QTest::newRow("imperial depths in whole metres")
        << zento << QStringLiteral("1") << depths(QStringLiteral("33"), QStringLiteral("100"))
        << HEAD + QStringLiteral("  AND MAX_DEPTH BETWEEN  10 AND  30 ") + ORDER;

    // A diver types the digits the program shows.
    const QString between = HEAD + QStringLiteral("  AND MAX_DEPTH BETWEEN 10 AND 30 ") + ORDER;
    // The desktop's own digits are read for their values, so the statement always carries ASCII
    // digits.
    QTest::newRow("Arabic-Indic digits on an Arabic desktop")
        << zento << metric << depths(QStringLiteral("\u0661\u0660"), QStringLiteral("\u0663\u0660"), "ar_EG")
        << between;
    QTest::newRow("Persian digits on a Persian desktop")
        << zento << metric << depths(QStringLiteral("\u06F1\u06F0"), QStringLiteral("\u06F3\u06F0"), "fa_IR")
        << between;
    // ASCII digits are still accepted on a desktop whose digits are other ones.
    QTest::newRow("ASCII digits on a Persian desktop")
        << zento << metric << depths(QStringLiteral("10"), QStringLiteral("30"), "fa_IR") << between;
    // Each bound is read on its own, so one may use ASCII digits and the other the desktop's
    // digits.
    QTest::newRow("one bound in each kind of digit")
        << zento << metric << depths(QStringLiteral("10"), QStringLiteral("\u0663\u0660"), "ar_EG") << between;
    // Feet typed in the desktop's digits are converted to metres like ASCII ones.
    QTest::newRow("Persian feet in whole metres")
        << zento << QStringLiteral("1")
        << depths(QStringLiteral("\u06F3\u06F3"), QStringLiteral("\u06F1\u06F0\u06F0"), "fa_IR")
        << HEAD + QStringLiteral("  AND MAX_DEPTH BETWEEN  10 AND  30 ") + ORDER;

    c = Choices();
    c.byActivity = true;
    // A ticked activity box with no item selected adds no term and causes no refusal.
    QTest::newRow("activity with nothing chosen") << zento << metric << c << HEAD + QStringLiteral("  ") + ORDER.mid(1);
    c.activity = 4;
    c.typedActivity = QStringLiteral("Night' OR '1'='1");
    // Typed text that matches no item adds no ACTIVITY term, so the quoted text never reaches the
    // statement.
    QTest::newRow("typed activity is no item") << zento << metric << c << HEAD + QStringLiteral("  ") + ORDER.mid(1);
    c = Choices();
    c.activity = 4;
    // A selected item counts for nothing while its box is unticked.
    QTest::newRow("activity chosen but unticked") << zento << metric << c << HEAD + QStringLiteral("  ") + ORDER.mid(1);
    c.byActivity = true;
    c.activity = 12;
    // Index 12, the last item "Other", goes through as its number.
    QTest::newRow("last activity") << zento << metric << c << HEAD + QStringLiteral("  AND ACTIVITY = 12 ") + ORDER;

    c = Choices();
    c.mode = QStringLiteral("air");
    // The mode number is 0 for air and 2 for bottom time.
    QTest::newRow("air") << zento << metric << c << HEAD + QStringLiteral("  AND DIVE_MODE = 0 ") + ORDER;
    c.mode = QStringLiteral("bottom");
    QTest::newRow("bottom time") << zento << metric << c << HEAD + QStringLiteral("  AND DIVE_MODE = 2 ") + ORDER;
    // On model "32", bottom time is 3, so the mode number depends on the dive computer.
    QTest::newRow("bottom time on the Kobi")
        << QStringLiteral("32") << metric << c << HEAD + QStringLiteral("  AND DIVE_MODE = 3 ") + ORDER;
}

void tst_frmFilter::statements() {
    QFETCH(QString, model);
    QFETCH(QString, unit);
    QFETCH(Choices, choices);
    QFETCH(QString, statement);
    // The settings must change before the dialog is built, because labels and formats are set when
    // it loads.
    useSettings(model, unit);

    frmFilter d;
    choices.applyTo(d);
    // Called directly without exec; an accepted OK still sets the result to Accepted and writes
    // the current filter.
    d.btnOk_Click();
    // An accepted row shows no box at all.
    QCOMPARE(shownTexts(*m_env->fakes.message), QStringList());
    QVERIFY(d.isOk);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(Settings::instance().currentFilter(), statement);
}

void tst_frmFilter::refusals_data() {
    QTest::addColumn<Choices>("choices");
    QTest::addColumn<QList<qint32>>("messages");

    using Ids = QList<qint32>;
    // A date before 1900 is refused; start and end each have their own message.
    QTest::newRow("start date before 1900") << dates(at(1899, 12, 31), at(2004, 5, 1)) << Ids{3015};
    QTest::newRow("end date before 1900") << dates(at(2004, 5, 1), at(1850, 1, 1)) << Ids{3016};

    // With both depths empty, only the start depth's message is shown, so a failed start depth
    // stops the depth check before the end depth.
    QTest::newRow("both depths empty") << depths(QString(), QString()) << Ids{3017};
    // Anything other than digits is refused in the start depth: a point, a sign, a blank, a quote
    // or a second statement.
    QTest::newRow("start depth with a point") << depths(QStringLiteral("1.5"), QStringLiteral("30")) << Ids{3017};
    QTest::newRow("start depth with a sign") << depths(QStringLiteral("-5"), QStringLiteral("30")) << Ids{3017};
    QTest::newRow("start depth with a blank") << depths(QStringLiteral("1 0"), QStringLiteral("30")) << Ids{3017};
    QTest::newRow("start depth with a quote")
        << depths(QStringLiteral("10' OR '1'='1"), QStringLiteral("30")) << Ids{3017};
    QTest::newRow("start depth with a statement")
        << depths(QStringLiteral("10; DELETE FROM DIVE"), QStringLiteral("30")) << Ids{3017};
    // Digits of a locale other than the desktop's are refused, even where they name a plain
    // number.
    QTest::newRow("Arabic-Indic digits on a desktop of ASCII ones")
        << depths(QStringLiteral("\u0661\u0660"), QStringLiteral("30"), "en_US") << Ids{3017};
    // Here the start depth is valid, so the refusal is the end depth's own message.
    QTest::newRow("Persian digits on an Arabic desktop")
        << depths(QStringLiteral("10"), QStringLiteral("\u06F3\u06F0"), "ar_EG") << Ids{3018};
    // A decimal separator is refused even when it is written in the desktop's digits.
    QTest::newRow("a point in the desktop's digits")
        << depths(QStringLiteral("\u0661\u066B\u0665"), QStringLiteral("30"), "ar_EG") << Ids{3017};
    QTest::newRow("end depth empty") << depths(QStringLiteral("10"), QString()) << Ids{3018};
    QTest::newRow("end depth not a number") << depths(QStringLiteral("10"), QStringLiteral("abc")) << Ids{3018};
    QTest::newRow("end depth with a quote") << depths(QStringLiteral("10"), QStringLiteral("30'")) << Ids{3018};
    QTest::newRow("end depth with brackets") << depths(QStringLiteral("10"), QStringLiteral("[30]")) << Ids{3018};
    // Four hundred nines are refused as not a number rather than read as a value.
    QTest::newRow("end depth too long to be a number") << depths(QStringLiteral("10"), QString(400, u'9')) << Ids{3018};
    // The same length check holds when feet are converted to metres.
    Choices feet = depths(QString(309, u'9'), QStringLiteral("100"));
    feet.imperial = true;
    QTest::newRow("start depth in feet too long to be a number") << feet << Ids{3017};
    feet = depths(QStringLiteral("33"), QString(320, u'1'));
    feet.imperial = true;
    QTest::newRow("end depth in feet too long to be a number") << feet << Ids{3018};

    Choices both = dates(at(1800, 1, 1), at(2004, 5, 1));
    both.byDepth = true;
    both.startDepth = QStringLiteral("x");
    // A refused date does not stop the depth check: both messages are shown, date first.
    QTest::newRow("bad date and bad depth: two messages") << both << Ids{3015, 3017};
}

void tst_frmFilter::refusals() {
    QFETCH(Choices, choices);
    QFETCH(QList<qint32>, messages);
    // Rows in feet restart the environment with the imperial unit.
    if (choices.imperial)
        useSettings(QStringLiteral("1"), QStringLiteral("1"));
    // Stored beforehand, so the test can show that a refusal leaves it unchanged.
    Settings::instance().setCurrentFilter(BEFORE);
    // One Ok answer is queued for each box the row expects.
    for (int i = 0; i < messages.size(); ++i)
        m_env->fakes.message->answers.enqueue(Msg::Ok);

    frmFilter d;
    choices.applyTo(d);
    d.btnOk_Click();
    QCOMPARE(shownTexts(*m_env->fakes.message), texts(messages));
    for (const ShownMessage& m : m_env->fakes.message->shown) {
        // Each refusal is a critical, OK-only box with title 1005.
        QCOMPARE(m.flags, Msg::OkOnly | Msg::Critical);
        QCOMPARE(m.title, getString(1005));
    }
    QVERIFY(!d.isOk);
    // A result of 0 means the dialog was neither accepted nor rejected.
    QCOMPARE(d.result(), 0);
    QCOMPARE(Settings::instance().currentFilter(), BEFORE.trimmed());
}

void tst_frmFilter::modalResults() {
    Settings::instance().setCurrentFilter(BEFORE);
    {
        frmFilter d;
        // Cancel ends exec with Rejected and leaves the filter as stored.
        whenShown([](frmFilter* shown) { shown->btnCancel->click(); });
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QVERIFY(!d.isOk);
        QCOMPARE(Settings::instance().currentFilter(), BEFORE.trimmed());
    }
    {
        frmFilter d;
        // Closing through the close box keeps the filter; only that and isOk are checked, not what
        // exec returns.
        whenShown([](frmFilter* shown) { shown->close(); });
        d.exec();
        QVERIFY(!d.isOk);
        QCOMPARE(Settings::instance().currentFilter(), BEFORE.trimmed());
    }
    {
        frmFilter d;
        // The clicks run inside exec, so OK ends the modal loop with Accepted.
        whenShown([](frmFilter* shown) {
            shown->optInDECO->click();
            shown->btnOk->click();
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QVERIFY(d.isOk);
        QCOMPARE(Settings::instance().currentFilter(), HEAD + QStringLiteral(" AND DECO_FLAG <> 0 ") + ORDER);
    }
    // A new dialog starts from the defaults again.
    frmFilter again;
    QVERIFY(again.optAllDives->isChecked());
}

void tst_frmFilter::refusedOkKeepsTheDialogOpen() {
    Settings::instance().setCurrentFilter(BEFORE);
    // One answer for the single refusal box.
    m_env->fakes.message->answers.enqueue(Msg::Ok);
    frmFilter d;
    bool stillShown = false;
    whenShown([&stillShown](frmFilter* shown) {
        shown->chkBetween->click();
        shown->fldStartDepth->setText(QStringLiteral("deep"));
        shown->btnOk->click();
        // Read right after OK and before Cancel ends exec, so it records whether the refusal left
        // the dialog open.
        stillShown = shown->isVisible() && !shown->isOk;
        shown->btnCancel->click();
    });
    d.exec();
    QVERIFY(stillShown);
    // The refused text is still in the field after the dialog closes.
    QCOMPARE(d.fldStartDepth->text(), QStringLiteral("deep"));
    QVERIFY(!d.isOk);
    QCOMPARE(Settings::instance().currentFilter(), BEFORE.trimmed());
}

void tst_frmFilter::statementSelectsTheDives() {
    // A real database is built from the current schema at the path the settings name.
    SqlScript::createDatabase(Settings::instance().databaseName(), SqlScript::currentSchema());
    Database db = Database::open(Settings::instance().databaseName());
    // The FILE row that each DIVE row refers to through FILE_ID.
    db.execute(QStringLiteral("INSERT INTO FILE (FILE_ID, FILENAME, DIVE_MODEL) VALUES (1, 'Elba', 1)"));
    const QString insert = QStringLiteral("INSERT INTO DIVE (DIVE_ID, FILE_ID, DATETIME, DECO_FLAG, MAX_DEPTH, "
                                          "ACTIVITY, DIVE_MODE) VALUES (?, 1, ?, ?, ?, ?, ?)");
    // Dives 1 and 5 meet every criterion; dive 1's depth of 20.5 shows that a fractional depth
    // falls inside the whole-number bounds 10 and 30.
    db.execute(insert, {1, QStringLiteral("2004-05-10 10:00:00"), 1, 20.5, 4, 1});
    db.execute(insert, {2, QStringLiteral("2004-06-01 10:00:00"), 1, 20.0, 4, 1}); // after the range
    db.execute(insert, {3, QStringLiteral("2004-05-20 10:00:00"), 0, 20.0, 4, 1}); // no deco
    // A depth of 35 lies beyond the upper bound of 30.
    db.execute(insert, {4, QStringLiteral("2004-05-21 10:00:00"), 1, 35.0, 4, 1}); // too deep
    db.execute(insert, {5, QStringLiteral("2004-05-22 10:00:00"), 1, 12.0, 4, 1});

    frmFilter d;
    Choices c = dates(at(2004, 5, 1), at(2004, 5, 31));
    c.type = QStringLiteral("deco");
    c.byDepth = true;
    c.startDepth = QStringLiteral("10");
    c.stopDepth = QStringLiteral("30");
    c.byActivity = true;
    c.activity = 4;
    c.mode = QStringLiteral("nitrox");
    c.applyTo(d);
    d.btnOk_Click();
    QVERIFY(d.isOk);

    // The stored statement runs as it is; descending date order puts dive 5, the later one, before
    // dive 1.
    Recordset rs(db, Settings::instance().currentFilter());
    QList<int> ids;
    for (; !rs.eof(); rs.moveNext())
        ids << rs.value(QStringLiteral("DIVE_ID")).toInt();
    QCOMPARE(ids, (QList<int>{5, 1}));
}

QTEST_MAIN(tst_frmFilter)
#include "tst_frmfilter.moc"
