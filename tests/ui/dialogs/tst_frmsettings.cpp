/*
 * Tests the Options dialog: its tree of five pages, what each page shows from the settings store,
 * what OK writes to the store and to the running program, the notices for choices that wait for
 * the next start, and how failed writes are reported. Each test builds its own TestEnvironment,
 * stores the values it needs, then drives the dialog through its slots (tvSettings_NodeClick
 * through showPage, then cmdOk_Click or cmdCancel_Click) without running it modally. stored reads
 * the store back after OK, which lets a test tell a key written unchanged from one never written.
 * Model, language and unit choices change only the store; the other pages also change the running
 * Settings.
 */
#include "ColorBox.h"
#include "FailingSync.h"
#include "FileSizeLimit.h"
#include "Internationalization.h"
#include "MainModule.h"
#include "Settings.h"
#include "SettingsStore.h"
#include "TestEnvironment.h"
#include "frmSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSettings>
#include <QTreeWidget>
#include <QtTest>
#include <cstring>
#include <optional>

namespace {
// What the store holds for a key; "-" when the key was never written.
QString stored(const QString& key) {
    return SettingsStore::value(key, QStringLiteral("-"));
}

QStringList shownTexts(const FakeMessageService& messages) {
    QStringList texts;
    for (const ShownMessage& message : messages.shown)
        texts << message.text;
    return texts;
}

// Returns "none" when no option is checked, so a row can expect no selection.
QString checkedName(const QList<QRadioButton*>& options) {
    for (QRadioButton* option : options) {
        if (option->isChecked())
            return option->objectName();
    }
    return QStringLiteral("none");
}

// The order follows the stored model's bits: bit 0 for optZento through bit 5 for optKOBI. For
// example, "8" checks optTAVEX and "32" checks optKOBI.
QList<QRadioButton*> modelOptions(const frmSettings& d) {
    return {d.optZento, d.optLUMO, d.optZentoRGBM, d.optTAVEX, d.optLUMO_AIR, d.optKOBI};
}

// The key is a tree node's UserRole value, such as "A1".
void showPage(frmSettings& dialog, const char* key) {
    dialog.tvSettings_NodeClick(dialog.node(QLatin1String(key)));
}

// A page counts as shown only when it is not hidden and is enabled.
bool pageShown(const frmSettings& dialog, int page) {
    return !dialog.picOptions[page]->isHidden() && dialog.picOptions[page]->isEnabled();
}

// Keys that OK writes and that must stay unwritten after Cancel; nextStartKeys are the choices
// that take effect only at the next start.
const QStringList savedGroupKeys{"SerialPort", "DiverIcon", "Statistics", "proColor0",
                                 "proColor5",  "ptrColor0", "ptrColor5"};
const QStringList nextStartKeys{"DiveComputer", "Language", "MeasureUnit"};
} // namespace

class tst_frmSettings : public QObject {
    Q_OBJECT
private slots:
    void loadBuildsTreeAndShowsGeneral();
    void generalPageShowsRunningValues_data();
    void generalPageShowsRunningValues();
    void okAtOnceSavesEveryValue();
    void okWritesTheStoreOnce();
    void notices_data();
    void notices();
    void earlierChoiceSurvivesLaterOk();
    void choiceMadeElsewhereIsShownAndKept_data();
    void choiceMadeElsewhereIsShownAndKept();
    void unsavedSettingsAreReported();
    void fullDiskIsReportedOnce_data();
    void fullDiskIsReportedOnce();
    void cancelWritesNothing();
    void measurementLabelsUseTheChosenSystem_data();
    void measurementLabelsUseTheChosenSystem();
    void downloadEntryShowsSerialPort();
    void serialPort_data();
    void serialPort();
    void diverIcon_data();
    void diverIcon();
    void colours();
    void statisticsPage_data();
    void statisticsPage();
    void statisticsEdits_data();
    void statisticsEdits();
};

void tst_frmSettings::loadBuildsTreeAndShowsGeneral() {
    TestEnvironment env;
    // Set before the dialog is built; loading must clear it.
    env.fakes.busyPointer->busy = true;
    frmSettings dialog;

    QCOMPARE(dialog.windowTitle(), getString(2050));
    QTreeWidgetItem* root = dialog.node(QStringLiteral("settings"));
    QVERIFY(root && root->isExpanded());
    QCOMPARE(root->text(0), getString(2050));
    // Five pages, keyed A0 to A4 in this order, each titled by its string id.
    const QList<QPair<QString, int>> pages{{"A0", 2074}, {"A1", 2075}, {"A2", 2076}, {"A3", 2086}, {"A4", 2087}};
    QCOMPARE(root->childCount(), pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        QCOMPARE(root->child(i)->data(0, Qt::UserRole).toString(), pages[i].first);
        QCOMPARE(root->child(i)->text(0), getString(pages[i].second));
    }
    QVERIFY(pageShown(dialog, 0));
    for (int page = 1; page < 5; ++page)
        QVERIFY(!pageShown(dialog, page));
    // The page title is a blank followed by the page's node text.
    QCOMPARE(dialog.lbl_Setting->text(), QLatin1Char(' ') + dialog.node(QStringLiteral("A0"))->text(0));
    QVERIFY(!env.fakes.busyPointer->busy);

    // The root is no page: clicking it changes nothing.
    dialog.tvSettings_NodeClick(root);
    QVERIFY(pageShown(dialog, 0));
    QCOMPARE(dialog.lbl_Setting->text(), QLatin1Char(' ') + dialog.node(QStringLiteral("A0"))->text(0));
}

void tst_frmSettings::generalPageShowsRunningValues_data() {
    QTest::addColumn<QString>("storedModel");
    QTest::addColumn<QString>("storedLanguage");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("language");
    // "-" stores nothing, so the dialog shows the defaults: model 1 and language 3.
    QTest::newRow("defaults") << "-"
                              << "-"
                              << "optZento"
                              << "optLanguage3";
    QTest::newRow("Kobi in English") << "32"
                                     << "0"
                                     << "optKOBI"
                                     << "optLanguage0";
    // A model with two bits set, or with a bit above bit 5 ("64"), checks no option.
    QTest::newRow("several model bits") << "3"
                                        << "5"
                                        << "none"
                                        << "optLanguage5";
    QTest::newRow("model bit above the six") << "64"
                                             << "1"
                                             << "none"
                                             << "optLanguage1";
    // Language 9 lies beyond the six options and checks none; model 8, bit 3, checks optTAVEX.
    QTest::newRow("language out of range") << "8"
                                           << "9"
                                           << "optTAVEX"
                                           << "none";
}

void tst_frmSettings::generalPageShowsRunningValues() {
    QFETCH(QString, storedModel);
    QFETCH(QString, storedLanguage);
    QFETCH(QString, model);
    QFETCH(QString, language);
    TestEnvironment env;
    if (storedModel != "-")
        env.storeSetting(QStringLiteral("DiveComputer"), storedModel);
    if (storedLanguage != "-")
        env.storeSetting(QStringLiteral("Language"), storedLanguage);

    frmSettings dialog;
    QCOMPARE(checkedName(modelOptions(dialog)), model);
    QCOMPARE(checkedName({dialog.optLanguage.begin(), dialog.optLanguage.end()}), language);
    // Each language option is enabled exactly when that language is available.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(dialog.optLanguage[i]->isEnabled(), Settings::instance().isLanguageAvailable(quint8(i)));

    // Nothing chosen: OK writes back what the next start would have used anyway.
    dialog.cmdOk_Click();
    // Even a value that no option shows, such as "3" or "64", is written back as stored.
    QCOMPARE(stored(QStringLiteral("DiveComputer")), storedModel == "-" ? QStringLiteral("1") : storedModel);
    QCOMPARE(stored(QStringLiteral("Language")), storedLanguage == "-" ? QStringLiteral("3") : storedLanguage);
    QCOMPARE(env.fakes.message->shown.size(), 0);
}

void tst_frmSettings::okAtOnceSavesEveryValue() {
    TestEnvironment env;
    env.storeSetting(QStringLiteral("SerialPort"), QStringLiteral("5"));
    env.storeSetting(QStringLiteral("DiverIcon"), QStringLiteral("2"));
    env.storeSetting(QStringLiteral("Statistics"), QStringLiteral("1"));
    frmSettings dialog;
    dialog.cmdOk_Click();

    // OK with nothing changed still accepts the dialog and writes every key.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(stored(QStringLiteral("SerialPort")), QStringLiteral("5"));
    QCOMPARE(stored(QStringLiteral("DiverIcon")), QStringLiteral("2"));
    QCOMPARE(stored(QStringLiteral("Statistics")), QStringLiteral("1"));
    const Settings& settings = Settings::instance();
    // Six profile colours and six printer colours, each written as its number.
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(stored(QStringLiteral("proColor%1").arg(i)), QString::number(settings.getProfileColor(i)));
        QCOMPARE(stored(QStringLiteral("ptrColor%1").arg(i)), QString::number(settings.getPrinterColor(i)));
    }
    // The defaults are written too: model 1, language 3 and metric unit 0.
    QCOMPARE(stored(QStringLiteral("DiveComputer")), QStringLiteral("1"));
    QCOMPARE(stored(QStringLiteral("Language")), QStringLiteral("3"));
    QCOMPARE(stored(QStringLiteral("MeasureUnit")), QStringLiteral("0"));
    QCOMPARE(env.fakes.message->shown.size(), 0);
}

// The choices for the next start go in the same write as the rest: a store written once holds all
// of them or none, whatever the disk does.
void tst_frmSettings::okWritesTheStoreOnce() {
    TestEnvironment env;
    // Two answers, for the two notices this OK gives: one for unit and language together, one for
    // the model.
    env.fakes.message->answers << Msg::Ok << Msg::Ok;
    // Counts the store's syncs while it is in scope.
    FailingSync counted(0);
    frmSettings dialog;
    dialog.optKOBI->setChecked(true);
    dialog.optLanguage[Settings::LANG_ENGLISH]->setChecked(true);
    showPage(dialog, "A1");
    dialog.optMeasureImperial->setChecked(true);
    dialog.cmdOk_Click();
    QCOMPARE(counted.syncs(), 1);
    QCOMPARE(stored(QStringLiteral("DiveComputer")), QStringLiteral("32"));
    // The serial port is written in the same single sync as the next-start choices.
    QCOMPARE(stored(QStringLiteral("SerialPort")), QString::number(Settings::instance().comPort()));
}

void tst_frmSettings::notices_data() {
    QTest::addColumn<bool>("unit");
    QTest::addColumn<bool>("language");
    QTest::addColumn<bool>("model");
    QTest::addColumn<QList<int>>("strings");
    QTest::newRow("unit") << true << false << false << QList<int>{2078};
    QTest::newRow("language") << false << true << false << QList<int>{2077};
    // A unit and a language change share one notice with its own string; a model change has its
    // own notice, shown after.
    QTest::newRow("unit and language") << true << true << false << QList<int>{2079};
    QTest::newRow("model") << false << false << true << QList<int>{2080};
    QTest::newRow("language and model") << false << true << true << QList<int>{2077, 2080};
    QTest::newRow("everything") << true << true << true << QList<int>{2079, 2080};
}

void tst_frmSettings::notices() {
    QFETCH(bool, unit);
    QFETCH(bool, language);
    QFETCH(bool, model);
    QFETCH(QList<int>, strings);
    TestEnvironment env;
    // One answer for each notice the row expects.
    for (int i = 0; i < strings.size(); ++i)
        env.fakes.message->answers.enqueue(Msg::Ok);

    frmSettings dialog;
    if (unit) {
        // The unit option is on page A1, so that page is shown first.
        showPage(dialog, "A1");
        dialog.optMeasureImperial->setChecked(true);
    }
    if (language)
        dialog.optLanguage[Settings::LANG_ENGLISH]->setChecked(true);
    if (model)
        dialog.optKOBI->setChecked(true);
    dialog.cmdOk_Click();

    QStringList expected;
    for (int id : strings)
        expected << getString(id);
    QCOMPARE(shownTexts(*env.fakes.message), expected);
    for (const ShownMessage& message : env.fakes.message->shown) {
        // Notices are informational, OK-only and titled 1004, unlike the critical failure boxes
        // titled 1005.
        QCOMPARE(message.flags, Msg::OkOnly | Msg::Information);
        QCOMPARE(message.title, getString(1004));
    }
    QCOMPARE(env.fakes.message->unexpected, 0);

    // The store gets exactly the choices made, and the defaults otherwise.
    QCOMPARE(stored(QStringLiteral("MeasureUnit")), unit ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(stored(QStringLiteral("Language")), language ? QStringLiteral("0") : QStringLiteral("3"));
    QCOMPARE(stored(QStringLiteral("DiveComputer")), model ? QStringLiteral("32") : QStringLiteral("1"));
    // The running program keeps what it started with.
    QCOMPARE(Internationalization::instance().measureUnit(), qint16(0));
    QCOMPARE(Settings::instance().currentLanguage(), Settings::LANG_ITALIAN);
    QCOMPARE(Settings::instance().currentDiveComputer(), 1);
}

void tst_frmSettings::earlierChoiceSurvivesLaterOk() {
    TestEnvironment env;
    // Two answers: the first and third dialogs change the language, while the second changes
    // nothing and gives no notice.
    env.fakes.message->answers << Msg::Ok << Msg::Ok;
    {
        frmSettings dialog;
        dialog.optLanguage[Settings::LANG_GERMAN]->setChecked(true);
        dialog.cmdOk_Click();
    }
    // The choice reaches the store, not the running language.
    QCOMPARE(stored(QStringLiteral("Language")), QString::number(Settings::LANG_GERMAN));
    {
        // The choice for the next start is what the dialog shows, and OK keeps it.
        frmSettings dialog;
        QVERIFY(dialog.optLanguage[Settings::LANG_GERMAN]->isChecked());
        dialog.cmdOk_Click();
    }
    QCOMPARE(stored(QStringLiteral("Language")), QString::number(Settings::LANG_GERMAN));
    {
        // And it can be changed again: the last choice is the one the next start uses.
        frmSettings dialog;
        dialog.optLanguage[Settings::LANG_ENGLISH]->setChecked(true);
        dialog.cmdOk_Click();
    }
    QCOMPARE(stored(QStringLiteral("Language")), QString::number(Settings::LANG_ENGLISH));
    // After three OKs, the running language is still the one the environment started with.
    QCOMPARE(Settings::instance().currentLanguage(), Settings::LANG_ITALIAN);
    QCOMPARE(env.fakes.message->shown.size(), 2);
    QCOMPARE(env.fakes.message->unexpected, 0);
}

void tst_frmSettings::choiceMadeElsewhereIsShownAndKept_data() {
    QTest::addColumn<QString>("by");
    // Another copy writes through QSettings, a hand rewrites the file's lines, and the last row
    // writes only after Options has loaded.
    QTest::newRow("another copy of the program") << "another copy";
    QTest::newRow("a hand, in the file") << "a hand";
    QTest::newRow("another copy, while Options is open") << "another copy, later";
}

// Two copies of the program, or a hand editing the file: what the file holds when Options opens is
// what each page shows, and an OK that changes nothing keeps it, also when it was written while Options was
// open.
void tst_frmSettings::choiceMadeElsewhereIsShownAndKept() {
    QFETCH(QString, by);
    TestEnvironment env;
    // German, the fourth diver, the seventh port, statistics of all logbooks asked each time and other
    // decompression colours, chosen elsewhere.
    const struct {
        QString key;
        QString here;
        QString elsewhere;
    } choices[] = {{"Language", "0", "2"},   {"DiverIcon", "1", "4"},         {"SerialPort", "1", "7"},
                   {"Statistics", "0", "3"}, {"proColor2", "255", "4227327"}, {"ptrColor2", "65280", "8421504"}};
    // The "here" values are stored before the running Settings read them, so they are what this
    // copy runs with.
    for (const auto& choice : choices)
        env.storeSetting(choice.key, choice.here);
    const Settings& settings = Settings::instance();
    // The running language comes from the stored "0".
    QCOMPARE(settings.currentLanguage(), Settings::LANG_ENGLISH);
    const QString path = SettingsStore::fileName();
    {
        // Written an hour ago: a hand's edit into it now shows by its time alone.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Setting the time an hour back ensures that a rewrite in the same second still changes
        // the file's modification time.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    const auto chooseElsewhere = [&] {
        if (by == QLatin1String("a hand")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Each "key=value" line is replaced in place. The new text is 6 bytes longer (4227327
            // for 255, 8421504 for 65280), so writing it from the start leaves no tail of the old
            // text.
            QByteArray text = file.readAll();
            for (const auto& choice : choices)
                text.replace((choice.key + u'=' + choice.here + u'\n').toUtf8(),
                             (choice.key + u'=' + choice.elsewhere + u'\n').toUtf8());
            QVERIFY(file.seek(0));
            QCOMPARE(file.write(text), text.size());
            return;
        }
        // Writes as another copy would: INI format, under the Settings group, synced when other is
        // destroyed at the end of the lambda.
        QSettings other(path, QSettings::IniFormat);
        for (const auto& choice : choices)
            other.setValue(QStringLiteral("Settings/") + choice.key, choice.elsewhere);
    };
    // Later rows write only after the dialog has filled its pages.
    const bool later = by.endsWith(QLatin1String("later"));
    if (!later)
        chooseElsewhere();

    frmSettings dialog;
    // Every page is shown, so each is filled from the store. The deco row is then selected, so
    // picColor[0] and picColor[1] show proColor2 and ptrColor2.
    for (const char* page : {"A2", "A3", "A4"})
        showPage(dialog, page);
    dialog.listProfileColor->setCurrentRow(frmSettings::PROFILE_COLOR_DECO);
    if (later) {
        chooseElsewhere();
    } else {
        QCOMPARE(checkedName({dialog.optLanguage.begin(), dialog.optLanguage.end()}), QStringLiteral("optLanguage2"));
        // Stored diver "4" checks optDiver3, because stored icons count from 1 and options from 0.
        QCOMPARE(checkedName({dialog.optDiver.begin(), dialog.optDiver.end()}), QStringLiteral("optDiver3"));
        QCOMPARE(dialog.comboCOM->currentText(), QStringLiteral("7"));
        // Statistics "3" ticks asking and selects all logbooks.
        QVERIFY(dialog.chkAskForStats->isChecked());
        QVERIFY(dialog.optAllStatsArchive->isChecked());
        QCOMPARE(valueFromColor(dialog.picColor[0]->color()), 4227327);
        QCOMPARE(valueFromColor(dialog.picColor[1]->color()), 8421504);
    }
    // In every row, OK leaves the values written elsewhere in the store.
    dialog.cmdOk_Click();
    for (const auto& choice : choices)
        QCOMPARE(stored(choice.key), choice.elsewhere);
    // Nothing changed here: no notice of a change for the next start, and this copy runs on with
    // what Options showed.
    QCOMPARE(env.fakes.message->shown.size(), 0);
    // The running values follow what the dialog showed: the values written elsewhere when they
    // came first, the "here" values when they came while Options was open.
    QCOMPARE(settings.currentDiverIcon(), qint16(later ? 1 : 4));
    QCOMPARE(settings.comPort(), qint16(later ? 1 : 7));
    QCOMPARE(settings.currentStatisticsMode(), qint16(later ? 0 : 3));
    QCOMPARE(settings.getProfileColor(frmSettings::PROFILE_COLOR_DECO), later ? 255 : 4227327);
    QCOMPARE(settings.getPrinterColor(frmSettings::PROFILE_COLOR_DECO), later ? 65280 : 8421504);
    // The language is a next-start choice, so the running one stays English in every row.
    QCOMPARE(settings.currentLanguage(), Settings::LANG_ENGLISH);
}

void tst_frmSettings::unsavedSettingsAreReported() {
    TestEnvironment env;
    // A folder where the file should be: nothing can be written there.
    QVERIFY(QDir().mkpath(SettingsStore::fileName()));
    env.fakes.message->answers << Msg::Ok;
    frmSettings dialog;
    dialog.cmdOk_Click();
    QCOMPARE(env.fakes.message->shown.size(), 1);
    const ShownMessage& box = env.fakes.message->shown[0];
    // The box names the file's path.
    QVERIFY2(box.text.contains(SettingsStore::fileName()), qPrintable(box.text));
    QCOMPARE(box.flags, Msg::OkOnly | Msg::Critical);
    QCOMPARE(box.title, getString(1005));
}

void tst_frmSettings::fullDiskIsReportedOnce_data() {
    QTest::addColumn<bool>("everyKeyStored");
    QTest::addColumn<int>("room"); // bytes beyond the store's present size; -1: as many as it takes
    QTest::addColumn<int>("cause");
    // Every key is already stored, and not one byte of room is left beyond the store's present
    // size.
    QTest::newRow("no room") << true << 0 << EFBIG;
    // Room for the first keys the store lacks, not for the rest: half a save is no save.
    QTest::newRow("room for a few new keys") << false << 40 << EFBIG;
    // A disk that did not take what was written (a network home, a stick pulled out) says so only at
    // the sync.
    QTest::newRow("the sync fails") << false << -1 << EIO;
}

// OK on a full or failing disk: one box that says why (and no word of what the next start would
// bring), the store as it was for the next start, and this run with what the user chose.
void tst_frmSettings::fullDiskIsReportedOnce() {
    QFETCH(bool, everyKeyStored);
    QFETCH(int, room);
    QFETCH(int, cause);
    TestEnvironment env;
    env.storeSetting(QStringLiteral("Language"), QStringLiteral("3"));
    // save(0) writes every key before the dialog opens.
    if (everyKeyStored)
        Settings::instance().save(0);
    QFile file(SettingsStore::fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The store's bytes before OK, kept to show afterwards that none of them changed.
    const QByteArray before = file.readAll();
    file.close();
    env.fakes.message->answers << Msg::Ok;
    frmSettings dialog;
    // Index 9 is port 10; English is a next-start choice.
    dialog.comboCOM->setCurrentIndex(9);
    dialog.optLanguage[Settings::LANG_ENGLISH]->setChecked(true);

    // The file size limit is the present size plus room, or no limit for the sync row. OK and
    // everything read from its effects happen inside the run; the summary text comes back out for
    // the comparison.
    const QString told = FileSizeLimit::run(room < 0 ? RLIM_INFINITY : rlim_t(before.size() + room), [&] {
        std::optional<FailingSync> failing;
        // Only the EIO row installs a failing sync, so its writes have room and only the sync
        // fails.
        if (cause == EIO)
            failing.emplace();
        dialog.cmdOk_Click();
        const ShownMessage box = env.fakes.message->shown.value(0);
        return QStringLiteral("%1 boxes, port %2, %3 %4: %5")
            .arg(env.fakes.message->shown.size())
            .arg(Settings::instance().comPort())
            .arg(box.flags == (Msg::OkOnly | Msg::Critical))
            .arg(box.title, box.text);
    });

    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file must be unchanged byte for byte.
    QCOMPARE(file.readAll(), before);
    // One box, the running port 10 despite the failure, critical flags (printed as 1), and title
    // 1005. The text names the slot, the file and the system's text for the error.
    QCOMPARE(told, QStringLiteral("1 boxes, port 10, 1 %1: [frmSettings.cmdOk_Click] The settings could not be "
                                  "saved.\n[75] The settings could not be saved to '%2': %3")
                       .arg(getString(1005), SettingsStore::fileName(), QString::fromLocal8Bit(std::strerror(cause))));
}

void tst_frmSettings::cancelWritesNothing() {
    TestEnvironment env;
    // A colour is queued for the double click, so a colour changes before Cancel.
    env.fakes.fileDialogs->colors.enqueue(QColor(1, 2, 3));
    const QList<qint32> profileColors = Settings::instance().currentProfileColors();
    const qint16 port = Settings::instance().comPort();

    frmSettings dialog;
    dialog.optKOBI->setChecked(true);
    dialog.optLanguage[Settings::LANG_ENGLISH]->setChecked(true);
    showPage(dialog, "A1");
    dialog.optMeasureImperial->setChecked(true);
    showPage(dialog, "A2");
    dialog.comboCOM->setCurrentIndex(9);
    showPage(dialog, "A3");
    dialog.picColor[0]->onDoubleClick();
    dialog.cmdCancel_Click();

    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Cancel writes none of the keys, not even the next-start ones.
    for (const QString& key : savedGroupKeys + nextStartKeys)
        QCOMPARE(stored(key), QStringLiteral("-"));
    // The running colours and port are unchanged as well.
    QCOMPARE(Settings::instance().currentProfileColors(), profileColors);
    QCOMPARE(Settings::instance().comPort(), port);
    QCOMPARE(env.fakes.message->shown.size(), 0);
}

void tst_frmSettings::measurementLabelsUseTheChosenSystem_data() {
    QTest::addColumn<QString>("running");
    QTest::addColumn<bool>("chooseImperial");
    QTest::newRow("metric shown while metric") << "0" << false;
    QTest::newRow("imperial chosen while metric") << "0" << true;
    QTest::newRow("imperial shown while imperial") << "1" << true;
}

void tst_frmSettings::measurementLabelsUseTheChosenSystem() {
    QFETCH(QString, running);
    QFETCH(bool, chooseImperial);
    TestEnvironment env;
    env.storeSetting(QStringLiteral("MeasureUnit"), running);
    // Kept to show that the running unit never changes.
    const qint16 runningUnit = Internationalization::instance().measureUnit();

    frmSettings dialog;
    showPage(dialog, "A1");
    QCOMPARE(dialog.optMeasureImperial->isChecked(), running == "1");
    if (chooseImperial)
        dialog.optMeasureImperial->setChecked(true);

    // The labels follow the chosen system, not the running unit.
    const bool imperial = chooseImperial;
    QCOMPARE(dialog.lbl_Depth->text(),
             getString(imperial ? 2058 : 2057) + " (" + getString(imperial ? 1081 : 1080) + ")");
    QCOMPARE(dialog.lbl_Temperature->text(),
             getString(imperial ? 2060 : 2059) + " (" + getString(imperial ? 1083 : 1082) + ")");
    QCOMPARE(dialog.lbl_Pressure->text(), getString(imperial ? 2062 : 2061));
    QCOMPARE(dialog.lbl_Volume->text(),
             getString(imperial ? 2064 : 2063) + " (" + getString(imperial ? 1087 : 1086) + ")");
    QCOMPARE(Internationalization::instance().measureUnit(), runningUnit);

    // A page keeps its contents while the dialog is open.
    showPage(dialog, "A2");
    showPage(dialog, "A1");
    // The chosen system is still checked after leaving the page and coming back.
    QCOMPARE(dialog.optMeasureImperial->isChecked(), imperial);
}

void tst_frmSettings::downloadEntryShowsSerialPort() {
    TestEnvironment env;
    env.storeSetting(QStringLiteral("SerialPort"), QStringLiteral("4"));
    frmSettings dialog;
    showPage(dialog, "A2");

    // Only the download page is shown, its node is current, and its title is the page's string.
    QVERIFY(pageShown(dialog, 2));
    for (int page : {0, 1, 3, 4})
        QVERIFY(!pageShown(dialog, page));
    QCOMPARE(dialog.tvSettings->currentItem(), dialog.node(QStringLiteral("A2")));
    QCOMPARE(dialog.lbl_Setting->text(), QLatin1Char(' ') + getString(2076));
    // Stored port 4 is at index 3: port n sits at index n - 1.
    QCOMPARE(dialog.comboCOM->currentIndex(), 3);
    QVERIFY(dialog.optZento->isChecked()); // the General page was filled while loading

    dialog.comboCOM->setCurrentIndex(9);
    dialog.cmdOk_Click();
    // OK changes the running port as well as the store.
    QCOMPARE(Settings::instance().comPort(), qint16(10));
    QCOMPARE(stored(QStringLiteral("SerialPort")), QStringLiteral("10"));
}

void tst_frmSettings::serialPort_data() {
    QTest::addColumn<QString>("storedPort");
    QTest::addColumn<int>("shownIndex");
    QTest::addColumn<int>("chosenIndex"); // -1: none
    QTest::addColumn<QString>("savedPort");
    // Ports 1 to 30 sit at indexes 0 to 29.
    QTest::newRow("in the list") << "7" << 6 << -1 << "7";
    QTest::newRow("last in the list") << "30" << 29 << -1 << "30";
    // Ports 0, 45 and -2 show no selection and are written back as stored.
    QTest::newRow("no port") << "0" << -1 << -1 << "0";
    QTest::newRow("above the list") << "45" << -1 << -1 << "45";
    QTest::newRow("negative") << "-2" << -1 << -1 << "-2";
    // Choosing index 2 saves port 3 over the stored 45.
    QTest::newRow("above the list, then chosen") << "45" << -1 << 2 << "3";
}

void tst_frmSettings::serialPort() {
    QFETCH(QString, storedPort);
    QFETCH(int, shownIndex);
    QFETCH(int, chosenIndex);
    QFETCH(QString, savedPort);
    TestEnvironment env;
    env.storeSetting(QStringLiteral("SerialPort"), storedPort);

    frmSettings dialog;
    showPage(dialog, "A2");
    QCOMPARE(dialog.comboCOM->currentIndex(), shownIndex);
    QCOMPARE(dialog.comboCOM->count(), 30);
    if (chosenIndex >= 0)
        dialog.comboCOM->setCurrentIndex(chosenIndex);
    dialog.cmdOk_Click();
    QCOMPARE(stored(QStringLiteral("SerialPort")), savedPort);
    QCOMPARE(Settings::instance().comPort(), qint16(savedPort.toShort()));
}

void tst_frmSettings::diverIcon_data() {
    QTest::addColumn<QString>("storedIcon");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("savedIcon");
    // Stored icons 1 to 6 check optDiver0 to optDiver5.
    QTest::newRow("first") << "1"
                           << "optDiver0"
                           << "1";
    QTest::newRow("last") << "6"
                          << "optDiver5"
                          << "6";
    // Icon 0 checks the first option and is saved as 1.
    QTest::newRow("below the first") << "0"
                                     << "optDiver0"
                                     << "1";
    // Icon 9 checks no option and is written back as stored.
    QTest::newRow("above the last") << "9"
                                    << "none"
                                    << "9";
}

void tst_frmSettings::diverIcon() {
    QFETCH(QString, storedIcon);
    QFETCH(QString, shown);
    QFETCH(QString, savedIcon);
    TestEnvironment env;
    env.storeSetting(QStringLiteral("DiverIcon"), storedIcon);

    frmSettings dialog;
    showPage(dialog, "A3");
    QCOMPARE(checkedName({dialog.optDiver.begin(), dialog.optDiver.end()}), shown);
    // Every diver image has a pixmap.
    for (QLabel* image : dialog.imageSub)
        QVERIFY(!image->pixmap().isNull());
    dialog.cmdOk_Click();
    QCOMPARE(stored(QStringLiteral("DiverIcon")), savedIcon);
    QCOMPARE(Settings::instance().currentDiverIcon(), qint16(savedIcon.toShort()));
}

void tst_frmSettings::colours() {
    TestEnvironment env;
    const QColor chosen(200, 30, 10);
    env.fakes.fileDialogs->colors.enqueue(chosen);
    env.fakes.fileDialogs->colors.enqueue(QColor()); // the printer colour's dialog is cancelled
    const Settings& settings = Settings::instance();
    const qint32 printerDeco = settings.getPrinterColor(frmSettings::PROFILE_COLOR_DECO);

    frmSettings dialog;
    showPage(dialog, "A3");
    // Four rows, with the normal colour selected on load.
    QCOMPARE(dialog.listProfileColor->count(), 4);
    QCOMPARE(dialog.listProfileColor->currentRow(), frmSettings::PROFILE_COLOR_NORMAL);
    QCOMPARE(dialog.listProfileColor->item(3)->text(), getString(1213));
    QCOMPARE(valueFromColor(dialog.picColor[0]->color()), settings.getProfileColor(0));

    dialog.listProfileColor->setCurrentRow(frmSettings::PROFILE_COLOR_DECO);
    // picColor[1] shows the printer colour of the selected row.
    QCOMPARE(valueFromColor(dialog.picColor[1]->color()), printerDeco);
    // Each double click takes the next queued colour: the profile swatch gets the chosen colour,
    // while the invalid one leaves the printer swatch as it was.
    QTest::mouseDClick(dialog.picColor[0], Qt::LeftButton);
    QTest::mouseDClick(dialog.picColor[1], Qt::LeftButton);
    QCOMPARE(dialog.picColor[0]->color(), chosen);
    QCOMPARE(valueFromColor(dialog.picColor[1]->color()), printerDeco);
    dialog.cmdOk_Click();

    QCOMPARE(settings.getProfileColor(frmSettings::PROFILE_COLOR_DECO), valueFromColor(chosen));
    // Stored as red + 256 * green + 65536 * blue: 200 + 7680 + 655360 = 663240.
    QCOMPARE(stored(QStringLiteral("proColor2")), QString::number(200 + 256 * 30 + 65536 * 10));
    QCOMPARE(stored(QStringLiteral("ptrColor2")), QString::number(printerDeco));
}

void tst_frmSettings::statisticsPage_data() {
    QTest::addColumn<QString>("storedMode");
    QTest::addColumn<bool>("askTicked");
    QTest::addColumn<bool>("scopeEnabled");
    QTest::addColumn<QString>("scope");
    // Bit 0 means asking each time; bit 1 means all logbooks rather than the current one. Asking
    // disables the scope frame and both its options.
    QTest::newRow("0") << "0" << false << true << "optOnlyStatsLogbook";
    QTest::newRow("1") << "1" << true << false << "optOnlyStatsLogbook";
    QTest::newRow("2") << "2" << false << true << "optAllStatsArchive";
    QTest::newRow("3") << "3" << true << false << "optAllStatsArchive";
}

void tst_frmSettings::statisticsPage() {
    QFETCH(QString, storedMode);
    QFETCH(bool, askTicked);
    QFETCH(bool, scopeEnabled);
    QFETCH(QString, scope);
    TestEnvironment env;
    env.storeSetting(QStringLiteral("Statistics"), storedMode);

    frmSettings dialog;
    showPage(dialog, "A4");
    QCOMPARE(dialog.chkAskForStats->isChecked(), askTicked);
    QCOMPARE(dialog.frameStatsMode->isEnabled(), scopeEnabled);
    QCOMPARE(dialog.optAllStatsArchive->isEnabled(), scopeEnabled);
    QCOMPARE(dialog.optOnlyStatsLogbook->isEnabled(), scopeEnabled);
    QCOMPARE(checkedName({dialog.optAllStatsArchive, dialog.optOnlyStatsLogbook}), scope);
    dialog.cmdOk_Click();
    QCOMPARE(stored(QStringLiteral("Statistics")), storedMode);
}

void tst_frmSettings::statisticsEdits_data() {
    QTest::addColumn<QString>("storedMode");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("savedMode");
    // Unticking clears bit 0 (3 to 2, 1 to 0); ticking sets it (2 to 3). "only" clears bit 1 (2 to
    // 0) and "all" sets it (0 to 2).
    QTest::newRow("stop asking keeps all logbooks") << "3"
                                                    << "untick"
                                                    << "2";
    QTest::newRow("stop asking, current logbook") << "1"
                                                  << "untick"
                                                  << "0";
    QTest::newRow("start asking") << "2"
                                  << "tick"
                                  << "3";
    QTest::newRow("current logbook only") << "2"
                                          << "only"
                                          << "0";
    QTest::newRow("all logbooks") << "0"
                                  << "all"
                                  << "2";
}

void tst_frmSettings::statisticsEdits() {
    QFETCH(QString, storedMode);
    QFETCH(QString, edit);
    QFETCH(QString, savedMode);
    TestEnvironment env;
    env.storeSetting(QStringLiteral("Statistics"), storedMode);

    frmSettings dialog;
    showPage(dialog, "A4");
    if (edit == "untick" || edit == "tick")
        dialog.chkAskForStats->setChecked(edit == "tick");
    else if (edit == "only")
        dialog.optOnlyStatsLogbook->setChecked(true);
    else
        dialog.optAllStatsArchive->setChecked(true);
    // Whatever the edit, the scope frame is enabled exactly when asking is unticked.
    QCOMPARE(dialog.frameStatsMode->isEnabled(), !dialog.chkAskForStats->isChecked());
    dialog.cmdOk_Click();
    QCOMPARE(stored(QStringLiteral("Statistics")), savedMode);
    // The running statistics mode follows the saved one.
    QCOMPARE(Settings::instance().currentStatisticsMode(), qint16(savedMode.toShort()));
}

QTEST_MAIN(tst_frmSettings)
#include "tst_frmsettings.moc"
