/*
 * Exercises the Settings singleton and the SettingsStore file behind it: defaults with no stored
 * keys, how stored text is parsed, which keys each save mode writes, and how a save behaves when
 * the disk, links, sync or a lock get in the way. Every test builds a TestEnvironment before it
 * first calls Settings::instance(), and reads results either through Settings or straight from the
 * INI file with QSettings. The same executable also serves as a second copy of the program: main
 * checks an environment variable and, when it is set, runs storeKeys instead of the tests. That
 * lets twoCopiesSavingAtOnceKeepEveryKey start two real processes that write to one store.
 */
#include "FailingSync.h"
#include "FileSizeLimit.h"
#include "Internationalization.h"
#include "MainModule.h"
#include "Neighbours.h"
#include "RuntimeError.h"
#include "Settings.h"
#include "SettingsStore.h"
#include "StaleLock.h"
#include "TestEnvironment.h"

#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QtTest>
#include <cstdio>
#include <cstring>

// QtTest runs each private slot as one test; a slot ending in _data fills the rows that the slot
// of the same name reads with QFETCH, and that slot runs once per row.
class tst_Settings : public QObject {
    Q_OBJECT
private slots:
    void defaultsWithEmptyStore();
    void readsStoredValues();
    void damagedValueReadsAsDefault_data();
    void damagedValueReadsAsDefault();
    void databaseNameHasOneSeparator_data();
    void databaseNameHasOneSeparator();
    void helpPathByLanguage_data();
    void helpPathByLanguage();
    void languageOffset_data();
    void languageOffset();
    void colourEntryOutOfRange();
    void shortColourArrayKeepsTheRest();
    void filterState();
    void saveGroups_data();
    void saveGroups();
    void modelPredicates_data();
    void modelPredicates();
    void recreatedAfterRelease();
    void serializedValuesReadAsDefault_data();
    void serializedValuesReadAsDefault();
    void unwritableStoreFails();
    void fullDiskKeepsTheStore_data();
    void fullDiskKeepsTheStore();
    void storeBehindLinks();
    void failedSyncKeepsTheStore();
    void storeInALoopOfLinksIsTold();
    void leftoversOfKilledSavesGo();
    void storeReadOnceUntilItChanges();
    void saveKeepsWhatAnotherCopyWrote();
    void twoCopiesSavingAtOnceKeepEveryKey();
    void lockOfAKilledCopyIsTakenOver();
    void lockHeldByARunningCopyIsTold();
};

namespace {
// Set only in the environment of a child copy. Its value is the store folder, a newline, then the
// key prefix; main splits it there.
const char* childVariable = "SONA_TEST_STORE_KEYS_IN";
// Keys each child stores, one save per key, so the two children's saves overlap many times; the
// parent checks all of them afterwards.
constexpr int CHILD_KEYS = 200;

// The child: another copy of the program storing its keys one save each, once the test says go.
int storeKeys(const QString& folder, const QString& prefix) {
    // The child points its store at the folder the parent passed, so both children and the
    // parent's later check use one file.
    SettingsStore::setLocation(folder);
    // The parent reads up to this newline before it starts the next child. Flushing matters
    // because stdout is a pipe here and would otherwise stay buffered.
    std::printf("ready\n");
    std::fflush(stdout);
    char go[8];
    // Blocks until the parent writes "go". If stdin closes first, the child exits with 2 and
    // stores nothing.
    if (!std::fgets(go, sizeof go, stdin))
        return 2;
    try {
        for (int i = 0; i < CHILD_KEYS; ++i)
            SettingsStore::setValue(prefix + QString::number(i), QString::number(i));
    } catch (const RuntimeError& e) {
        // The description goes to stdout, where the parent shows it as the failure message of
        // QVERIFY2.
        std::printf("%s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}

} // namespace

void tst_Settings::defaultsWithEmptyStore() {
    TestEnvironment env;
    Settings& s = Settings::instance();
    // With no stored keys every getter falls back to its default; the default filter, file name,
    // colour list and help path checked below form the baseline that later tests compare against.
    QCOMPARE(s.currentDiveComputer(), 1);
    QCOMPARE(s.comPort(), 1);
    QCOMPARE(s.currentLanguage(), Settings::LANG_ITALIAN);
    QCOMPARE(s.currentDiverIcon(), 1);
    QCOMPARE(s.currentStatisticsMode(), 3);
    QCOMPARE(s.getProfileColor(0), 0xFFFF00); // light cyan: red in the lowest byte
    // Printer entry 0 defaults to 0, unlike profile entry 0 above, so the two colour tables have
    // separate defaults.
    QCOMPARE(s.getPrinterColor(0), 0);
    QCOMPARE(s.currentProfileColors(), (QList<qint32>{0xFFFF00, 0x00FFFF, 0x0000FF, 0x800080, 0x000080, 0x00FF00}));
    QCOMPARE(s.currentLogbookID(), -1);
    QCOMPARE(s.currentDiveID(), -1);
    QCOMPARE(s.currentFilter(),
             QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL ORDER BY [DATETIME] DESC"));
    QCOMPARE(s.defaultFilter(), QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL"));
    QCOMPARE(s.dbFileName(), QStringLiteral("dives.mdb"));
    QVERIFY(!s.isDebugMode());
    QCOMPARE(applicationHelpFile(), env.folder() + "help/SONA2_i.html");
}

void tst_Settings::readsStoredValues() {
    TestEnvironment env;
    env.storeSetting("DiveComputer", "32");
    env.storeSetting("SerialPort", "4");
    env.storeSetting("Language", "0");
    env.storeSetting("DiverIcon", "5");
    // With 2.5 rounded to the even neighbour, the mode read below is 2, not 3.
    env.storeSetting("Statistics", "2.5"); // halves to even
    env.storeSetting("proColor3", "123456");
    env.storeSetting("ptrColor5", "-1");
    Settings& s = Settings::instance();
    QCOMPARE(s.currentDiveComputer(), 32);
    QCOMPARE(s.comPort(), 4);
    QCOMPARE(s.currentLanguage(), Settings::LANG_ENGLISH);
    QCOMPARE(s.currentDiverIcon(), 5);
    QCOMPARE(s.currentStatisticsMode(), 2);
    QCOMPARE(s.getProfileColor(3), 123456);
    QCOMPARE(s.getPrinterColor(5), -1);
    // Only entry 5 was stored, so entry 4 keeps its default of 128, which is 0x000080 and matches
    // the fifth profile default.
    QCOMPARE(s.getPrinterColor(4), 128);
}

void tst_Settings::damagedValueReadsAsDefault_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Each row damages one key only. The test then checks all four getters, so a damaged key must
    // neither throw nor disturb the keys beside it.
    QTest::newRow("letters in model") << "DiveComputer"
                                      << "zento";
    QTest::newRow("empty port") << "SerialPort"
                                << "";
    // 70000 exceeds 65535, so it cannot fit any 16-bit language code.
    QTest::newRow("language beyond 16 bits") << "Language"
                                             << "70000";
    // 99999999999 is far above 2^32, so it must not be truncated into some colour.
    QTest::newRow("colour beyond 32 bits") << "proColor0"
                                           << "99999999999";
}

void tst_Settings::damagedValueReadsAsDefault() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    TestEnvironment env;
    env.storeSetting(key, value);
    Settings& s = Settings::instance();
    QCOMPARE(s.currentDiveComputer(), 1);
    QCOMPARE(s.comPort(), 1);
    // 3 is the Italian code, the default language seen in defaultsWithEmptyStore.
    QCOMPARE(s.currentLanguage(), 3);
    QCOMPARE(s.getProfileColor(0), 0xFFFF00);
}

void tst_Settings::databaseNameHasOneSeparator_data() {
    QTest::addColumn<QString>("home");
    QTest::newRow("without separator") << "/opt/sona";
    QTest::newRow("with separator") << "/opt/sona/";
    QTest::newRow("root folder") << "/";
}

void tst_Settings::databaseNameHasOneSeparator() {
    QFETCH(QString, home);
    TestEnvironment env;
    // The variable is set before restart, so the restarted environment picks up the new home
    // folder.
    qputenv("SONA_HOME", home.toUtf8());
    env.restart();
    // Worked cases: "/opt/sona" and "/opt/sona/" both give "/opt/sona/dives.mdb", and "/" gives
    // "/dives.mdb", never "//dives.mdb".
    const QString expected = (home.endsWith('/') ? home : home + '/') + "dives.mdb";
    QCOMPARE(Settings::instance().databaseName(), expected);
}

void tst_Settings::helpPathByLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("file");
    QTest::newRow("english") << 0 << "help/SONA2_e.html";
    QTest::newRow("french") << 1 << "help/SONA2_f.html";
    QTest::newRow("german") << 2 << "help/SONA2_d.html";
    QTest::newRow("italian") << 3 << "help/SONA2_i.html";
    QTest::newRow("portuguese") << 4 << "help/SONA2_p.html";
    QTest::newRow("spanish") << 5 << "help/SONA2_s.html";
    // Codes outside 0 to 5 give a null QString, not a path with an empty file name.
    QTest::newRow("beyond") << 6 << "";
    QTest::newRow("negative") << -1 << "";
}

void tst_Settings::helpPathByLanguage() {
    QFETCH(int, language);
    QFETCH(QString, file);
    TestEnvironment env;
    // The row's int is narrowed to qint16, the type getHelpPathName takes; -1 stays -1.
    const QString path = Settings::instance().getHelpPathName(qint16(language));
    QCOMPARE(path, file.isEmpty() ? QString() : env.folder() + file);
}

void tst_Settings::languageOffset_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("offset");
    QTest::newRow("english") << "0" << 10000;
    QTest::newRow("french") << "1" << 20000;
    QTest::newRow("german") << "2" << 30000;
    // Italian, the default language, is the only code with offset 0. The others are 10000 times
    // their place in this list, counting from one.
    QTest::newRow("italian") << "3" << 0;
    QTest::newRow("portuguese") << "4" << 40000;
    QTest::newRow("spanish") << "5" << 50000;
    QTest::newRow("unknown code") << "7" << -1;
}

void tst_Settings::languageOffset() {
    QFETCH(QString, stored);
    QFETCH(int, offset);
    TestEnvironment env;
    env.storeSetting("Language", stored);
    // A negative offset in the table marks the unknown-code row, where the call must throw instead
    // of returning a number.
    if (offset < 0) {
        try {
            Settings::instance().languageResourceOffset();
            QFAIL("no error");
        } catch (const RuntimeError& e) {
            // Error 9 is the same number that the colour setters report as "Subscript out of
            // range".
            QCOMPARE(e.number(), 9);
        }
        // After the failed lookup, getString still returns normally, with an empty string instead
        // of an error.
        QCOMPARE(getString(1000), QString()); // every string reads as empty
    } else {
        QCOMPARE(Settings::instance().languageResourceOffset(), offset);
    }
}

void tst_Settings::colourEntryOutOfRange() {
    TestEnvironment env;
    // Valid entries run from 0 to 5; -1 and 6 are the values just outside that range on each side.
    for (int entry : {-1, 6}) {
        QVERIFY_THROWS_EXCEPTION(RuntimeError, Settings::instance().getProfileColor(entry));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, Settings::instance().getPrinterColor(entry));
    }
}

void tst_Settings::shortColourArrayKeepsTheRest() {
    TestEnvironment env;
    // The fake message box needs a queued answer for each box the code shows; one is queued per
    // short array set below.
    env.fakes.message->answers.enqueue(Msg::Ok);
    Settings& s = Settings::instance();
    s.setCurrentProfileColors({1, 2, 3, 4});
    // The four given values replace entries 0 to 3. Entries 4 and 5 keep their defaults, 0x000080
    // and 0x00FF00.
    QCOMPARE(s.currentProfileColors(), (QList<qint32>{1, 2, 3, 4, 0x000080, 0x00FF00}));
    QCOMPARE(env.fakes.message->shown.size(), 1);
    const ShownMessage& box = env.fakes.message->shown.first();
    // The text names the property, the reason, then the error number and its name. The flags are
    // OkOnly and the title is empty.
    QCOMPARE(box.text, QStringLiteral("[Settings.currentProfileColors]: Error setting the array values. Array lengths "
                                      "not match. \n [9] - Subscript out of range"));
    QCOMPARE(box.flags, Msg::OkOnly);
    QCOMPARE(box.title, QString());

    env.fakes.message->answers.enqueue(Msg::Ok);
    s.setCurrentPrinterColors({7});
    QVERIFY(env.fakes.message->shown.last().text.startsWith("[Settings.currentPrinterColors]"));
    // A one-entry array changes only entry 0; entry 1 still reads the default 0x00FFFF.
    QCOMPARE(s.getPrinterColor(0), 7);
    QCOMPARE(s.getPrinterColor(1), 0x00FFFF);

    // No answer is queued before this call, and the result is cut to six entries.
    s.setCurrentPrinterColors({1, 2, 3, 4, 5, 6, 7, 8}); // extra entries are ignored
    QCOMPARE(s.currentPrinterColors(), (QList<qint32>{1, 2, 3, 4, 5, 6}));
}

void tst_Settings::filterState() {
    TestEnvironment env;
    Settings& s = Settings::instance();
    QVERIFY(!s.isFilterOn());
    // The filter counts as on once its text differs from the default filter plus UNFILTERED_ORDER,
    // so any added condition switches it on.
    s.setCurrentFilter(s.defaultFilter() + " AND MAX_DEPTH > 10" + Settings::UNFILTERED_ORDER);
    QVERIFY(s.isFilterOn());
    s.setCurrentFilter(s.defaultFilter() + Settings::UNFILTERED_ORDER);
    QVERIFY(!s.isFilterOn());
}

void tst_Settings::saveGroups_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("written");
    const QStringList colours = {"proColor0", "ptrColor0", "proColor1", "ptrColor1", "proColor2", "ptrColor2",
                                 "proColor3", "ptrColor3", "proColor4", "ptrColor4", "proColor5", "ptrColor5"};
    // 120 is 8+16+32+64. Compared with the 64 row, the bits 8, 16 and 32 add SerialPort, DiverIcon
    // and the twelve colour keys.
    QTest::newRow("options dialog") << 120 << (QStringList{"SerialPort", "DiverIcon", "Statistics"} + colours);
    QTest::newRow("statistics only") << 64 << QStringList{"Statistics"};
    QTest::newRow("model") << 1 << QStringList{"DiveComputer"};
    // 6 is 2+4; together they write the language and the measure unit. Bit 1 alone writes the
    // model.
    QTest::newRow("language and unit") << 6 << QStringList{"Language", "MeasureUnit"};
    // Mode 0 writes every group, which matches the sum of all the rows above.
    QTest::newRow("all")
        << 0
        << (QStringList{"DiveComputer", "Language", "MeasureUnit", "SerialPort", "DiverIcon", "Statistics"} + colours);
    // 128 selects no group, so the save leaves the store with no keys at all.
    QTest::newRow("bits above 64 ignored") << 128 << QStringList{};
}

void tst_Settings::saveGroups() {
    QFETCH(int, mode);
    QFETCH(QStringList, written);
    TestEnvironment env;
    Settings::instance().save(mode);
    // Read straight from the file with QSettings, so only keys that really reached the disk count.
    QSettings store(SettingsStore::fileName(), QSettings::IniFormat);
    store.beginGroup("Settings");
    QStringList keys = store.childKeys();
    keys.sort();
    written.sort();
    QCOMPARE(keys, written);
}

void tst_Settings::modelPredicates_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("rgbm");
    QTest::addColumn<bool>("air");
    QTest::addColumn<int>("bottomTime");
    QTest::addColumn<int>("freeDive");
    // Each model is one bit. RGBM holds from bit 4 up, air only for bits 8 and 16, and bit 32
    // alone has bottom-time code 3 and free-dive code 2.
    QTest::newRow("zento") << 1 << false << false << 2 << 99;
    QTest::newRow("lumo") << 2 << false << false << 2 << 99;
    QTest::newRow("zento rgbm") << 4 << true << false << 2 << 99;
    QTest::newRow("tavex") << 8 << true << true << 2 << 99;
    QTest::newRow("lumo air") << 16 << true << true << 2 << 99;
    QTest::newRow("kobi") << 32 << true << false << 3 << 2;
    // 3 sets the zento and lumo bits at once and reads like either of them on every predicate.
    QTest::newRow("two models") << 3 << false << false << 2 << 99;
}

void tst_Settings::modelPredicates() {
    QFETCH(int, model);
    QFETCH(bool, rgbm);
    QFETCH(bool, air);
    QFETCH(int, bottomTime);
    QFETCH(int, freeDive);
    TestEnvironment env;
    Settings::instance().setCurrentDiveComputer(model);
    QCOMPARE(Settings::instance().isCurrentDiveComputerRGBM(), rgbm);
    QCOMPARE(Settings::instance().isCurrentDiveComputerAir(), air);
    QCOMPARE(Settings::instance().getBottomTimeCode(), bottomTime);
    QCOMPARE(Settings::instance().getFreeDiveCode(), freeDive);
}

void tst_Settings::recreatedAfterRelease() {
    TestEnvironment env;
    Settings::instance().setComPort(9);
    Settings::instance().save(Settings::SAVE_SERIAL_PORT);
    Settings::instance().setCurrentDiverIcon(4); // in memory only
    // Release discards the instance, so the next instance() builds a new one from the store: the
    // saved port survives, while the icon that was never saved reads as its default 1.
    Settings::release();
    QVERIFY(!Settings::exists());
    QCOMPARE(Settings::instance().comPort(), 9);
    QCOMPARE(Settings::instance().currentDiverIcon(), 1);
}

void tst_Settings::serializedValuesReadAsDefault_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("variant of a GUI type") << QByteArray("DiveComputer=@Variant(\\0\\0\\0\\x49\\0(0\\0\\x4)");
    QTest::newRow("variant of a list") << QByteArray("DiveComputer=@Variant(\\0\\0\\0\\t\\0\\0\\0\\x1)");
    QTest::newRow("byte array") << QByteArray("DiveComputer=@ByteArray(8)");
    QTest::newRow("rectangle") << QByteArray("DiveComputer=@Rect(0 0 8 8)");
}

// A value that QSettings would decode into an object of its own is no decimal text: it reads as the
// default, and storing other keys beside it still works.
void tst_Settings::serializedValuesReadAsDefault() {
    QFETCH(QByteArray, line);
    TestEnvironment env;
    const QString path = SettingsStore::fileName();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is written raw instead of through QSettings, so the @-prefixed form stays as it is.
    // SerialPort=7 beside it checks that the other keys still read.
    file.write("[Settings]\n" + line + "\nSerialPort=7\n");
    file.close();

    QCOMPARE(Settings::instance().currentDiveComputer(), 1);
    QCOMPARE(Settings::instance().comPort(), 7);
    Settings::instance().setComPort(9);
    Settings::instance().save(Settings::SAVE_SERIAL_PORT);
    // After release the values come from the file again, so the saved port 9 and the model default
    // both show that the save rewrote the file cleanly.
    Settings::release();
    QCOMPARE(Settings::instance().comPort(), 9);
    QCOMPARE(Settings::instance().currentDiveComputer(), 1);
}

void tst_Settings::unwritableStoreFails() {
    TestEnvironment env;
    Settings::instance().setComPort(4);
    // This first save makes sure the file exists, so the remove below can succeed.
    Settings::instance().save(Settings::SAVE_SERIAL_PORT);
    // A folder where the file should be: nothing can be written there.
    const QString path = SettingsStore::fileName();
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkpath(path));

    Settings::instance().setComPort(12);
    try {
        Settings::instance().save(Settings::SAVE_SERIAL_PORT);
        QFAIL("no error");
    } catch (const RuntimeError& e) {
        // The error carries WRITE_FAILED and the store's path, so the user can see which file
        // could not be written.
        QCOMPARE(e.number(), SettingsStore::WRITE_FAILED);
        QVERIFY2(e.description().contains(path), qPrintable(e.description()));
    }
    // What the program reads back is what the store holds, not what it was asked to hold.
    QCOMPARE(SettingsStore::value(QStringLiteral("SerialPort"), QStringLiteral("1")), QStringLiteral("1"));
}

void tst_Settings::fullDiskKeepsTheStore_data() {
    QTest::addColumn<int>("room"); // -1: the size of the store as it was
    QTest::addColumn<int>("more"); // added to the room
    QTest::addColumn<bool>("everyKeyStored");
    QTest::newRow("no room at all") << 0 << 0 << true;
    QTest::newRow("room for part of the file") << 100 << 0 << true;
    QTest::newRow("room for all but its last byte") << -1 << -1 << true;
    // The first keys the store lacks would fit, the rest not: half a save is no save.
    QTest::newRow("room for a few new keys") << -1 << 40 << false;
}

// A store on a full disk keeps every key it held, and the caller learns why, as for a read-only
// folder; the program goes on with what the user chose.
void tst_Settings::fullDiskKeepsTheStore() {
    QFETCH(int, room);
    QFETCH(int, more);
    QFETCH(bool, everyKeyStored);
    TestEnvironment env;
    env.storeSetting(QStringLiteral("Language"), QStringLiteral("0"));
    env.storeSetting(QStringLiteral("DiveComputer"), QStringLiteral("32"));
    // Without this save the store lacks most keys, so the later save must add many of them. The 40
    // extra bytes do not cover all of them.
    if (everyKeyStored)
        Settings::instance().save(0);
    const QString path = SettingsStore::fileName();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // Worked case: a store of N bytes with room -1 and more -1 gives N-1, one byte short of
    // rewriting the file unchanged.
    room = (room < 0 ? int(before.size()) : room) + more;

    // The lambda returns a summary instead of failing inside FileSizeLimit::run. The number, the
    // description and the in-memory port are joined so the checks below can look at each part.
    const QString told = FileSizeLimit::run(rlim_t(room), [] {
        Settings& settings = Settings::instance();
        settings.setComPort(12);
        try {
            settings.save(Settings::SAVE_SERIAL_PORT | Settings::SAVE_COLORS);
        } catch (const RuntimeError& e) {
            return QStringLiteral("%1 %2 port %3").arg(e.number()).arg(e.description()).arg(settings.comPort());
        }
        return QStringLiteral("no error");
    });

    QVERIFY(file.open(QIODevice::ReadOnly));
    // Byte-for-byte equality shows the failed save left the old file whole, not truncated or
    // partly replaced.
    QCOMPARE(file.readAll(), before);
    QVERIFY2(told.startsWith(QStringLiteral("75 The settings could not be saved to '%1': ").arg(path)),
             qPrintable(told));
    // The port is still 12 in memory after the failure, so the user's choice is not rolled back to
    // the stored value.
    QVERIFY2(told.endsWith(QStringLiteral(" port 12")), qPrintable(told));
    // Nothing half-written is left beside it.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(path).fileName()});
}

// A user who keeps the store elsewhere reaches it through links: a save writes the file at the end
// of them and leaves every link a link.
void tst_Settings::storeBehindLinks() {
    TestEnvironment env;
    const QString path = SettingsStore::fileName();
    const QDir folder = QFileInfo(path).dir();
    QVERIFY(folder.mkpath(QStringLiteral("store")));
    QFile real(folder.filePath(QStringLiteral("store/real.ini")));
    QVERIFY(real.open(QIODevice::WriteOnly));
    real.write("[Settings]\nSerialPort=3\n");
    real.close();
    // Link targets are relative, so each one resolves from its link's own folder: path points to
    // store/link2.ini, which points to real.ini next to it.
    QVERIFY(QFile::link(QStringLiteral("real.ini"), folder.filePath(QStringLiteral("store/link2.ini"))));
    QVERIFY(QFile::link(QStringLiteral("store/link2.ini"), path));

    QCOMPARE(Settings::instance().comPort(), 3);
    Settings::instance().setComPort(9);
    Settings::instance().save(Settings::SAVE_SERIAL_PORT | Settings::SAVE_DIVER_ICON);

    QVERIFY(QFileInfo(path).isSymLink());
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("store/link2.ini"))).isSymLink());
    QVERIFY(real.open(QIODevice::ReadOnly));
    // The new bytes land in real.ini. DiverIcon=1 appears because the save mode includes the icon
    // group, which holds its default.
    QCOMPARE(real.readAll(), QByteArray("[Settings]\nSerialPort=9\nDiverIcon=1\n"));
}

// A disk that did not take the new store (a network home, a stick pulled out) says so only at the
// sync: the caller learns it, with the system's cause, and the store keeps every key it held.
void tst_Settings::failedSyncKeepsTheStore() {
    TestEnvironment env;
    env.storeSetting(QStringLiteral("SerialPort"), QStringLiteral("3"));
    const QString path = SettingsStore::fileName();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    // The disk object exists for the rest of the test, so the save below meets it at its sync.
    FailingSync disk;
    Settings::instance().setComPort(12);
    try {
        Settings::instance().save(Settings::SAVE_SERIAL_PORT | Settings::SAVE_COLORS);
        QFAIL("no error");
    } catch (const RuntimeError& e) {
        QCOMPARE(e.number(), SettingsStore::WRITE_FAILED);
        // The description ends with the system's own text for EIO, the cause the failing sync
        // reports.
        QCOMPARE(e.description(), QStringLiteral("The settings could not be saved to '%1': %2")
                                      .arg(path, QString::fromLocal8Bit(std::strerror(EIO))));
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(path).fileName()});
}

// A store that is a loop of links is no file: a save says so and leaves every link as it was.
void tst_Settings::storeInALoopOfLinksIsTold() {
    TestEnvironment env;
    const QString path = SettingsStore::fileName();
    const QDir folder = QFileInfo(path).dir();
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    // The two links point at each other, so resolving path never reaches a file and the system
    // reports ELOOP.
    QVERIFY(QFile::link(QStringLiteral("other.ini"), path));
    QVERIFY(QFile::link(QFileInfo(path).fileName(), folder.filePath(QStringLiteral("other.ini"))));
    try {
        Settings::instance().save(Settings::SAVE_SERIAL_PORT);
        QFAIL("no error");
    } catch (const RuntimeError& e) {
        QCOMPARE(e.number(), SettingsStore::WRITE_FAILED);
        QCOMPARE(e.description(), QStringLiteral("The settings could not be saved to '%1': %2")
                                      .arg(path, QString::fromLocal8Bit(std::strerror(ELOOP))));
    }
    // Both links still point where they did, so the failed save neither replaced nor removed
    // either of them.
    QCOMPARE(QFileInfo(path).symLinkTarget(), folder.filePath(QStringLiteral("other.ini")));
    QCOMPARE(QFileInfo(folder.filePath(QStringLiteral("other.ini"))).symLinkTarget(), path);
}

// Saves killed before the rename of their temporary file leave it beside the store; they do not pile
// up, the next save removes them. The user's own copies beside it stay.
void tst_Settings::leftoversOfKilledSavesGo() {
    TestEnvironment env;
    env.storeSetting(QStringLiteral("SerialPort"), QStringLiteral("3"));
    const QString path = SettingsStore::fileName();
    const QString folder = QFileInfo(path).absolutePath();
    const QString name = QFileInfo(path).fileName();
    // The leftovers are hidden files named after the store, and their times are set 600 seconds
    // back so they look like the remains of saves that ended long ago.
    for (const QString& leftover :
         {u'.' + name + QStringLiteral(".sona-save-hGbWxq12"), u'.' + name + QStringLiteral(".sona-save-ZtRkpA9x")}) {
        QFile file(folder + u'/' + leftover);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Settings]\nSerialPort=5\n");
        QVERIFY(file.flush());
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-600), QFileDevice::FileModificationTime));
    }
    // Neighbours records the folder before the save; changed() afterwards lists any of those files
    // the save altered. It must list none.
    const Neighbours neighbours(path);
    Settings::instance().setComPort(7);
    Settings::instance().save(Settings::SAVE_SERIAL_PORT);
    QCOMPARE(neighbours.changed(), QStringList());
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 25);
    // The Neighbours object's own leftover file is gone after the save too.
    QVERIFY(!QFileInfo::exists(neighbours.leftover()));
    QCOMPARE(SettingsStore::value(QStringLiteral("SerialPort"), QString()), QStringLiteral("7"));
}

// A start reads a dozen keys from a file that other programs may fill with theirs: it is read once and
// kept while it stays as it is. Another program's change, a new file put in its place or a write into
// it, shows at the next look.
void tst_Settings::storeReadOnceUntilItChanges() {
    TestEnvironment env;
    const QString path = SettingsStore::fileName();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    const auto writeInPlace = [&path](const QByteArray& bytes, qint64 age) {
        QFile file(path);
        // Rewrites the same file in place, keeping its inode, and then sets its modification time
        // to age seconds ago.
        return file.open(QIODevice::ReadWrite) && file.resize(0) && file.write(bytes) == bytes.size() && file.flush() &&
               file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime);
    };
    const auto putInPlace = [&path](const QByteArray& bytes) {
        // Writes a separate file and renames it over the store, so the store gets a new inode.
        QFile file(path + QStringLiteral(".new"));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
               std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) == 0;
    };
    const auto stored = [](const char* key) { return SettingsStore::value(QLatin1String(key), QStringLiteral("-")); };
    // The key appears twice; the first one, 3, is the value that is read.
    QVERIFY(writeInPlace("[Settings]\nSerialPort=3\nSerialPort=4\n", 3600));
    QCOMPARE(stored("SerialPort"), QStringLiteral("3"));

    // Not read again while its size, time and inode stay: bytes changed behind them are not seen.
    const QDateTime written = QFileInfo(path).lastModified();
    QVERIFY(writeInPlace("[Settings]\nSerialPort=5\nSerialPort=6\n", 3600));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(stored("SerialPort"), QStringLiteral("3"));

    // An age of 60 instead of 3600 changes the time, so the next read sees the new bytes.
    QVERIFY(writeInPlace("[Settings]\nSerialPort=5\nSerialPort=6\n", 60));
    QCOMPARE(stored("SerialPort"), QStringLiteral("5"));
    QVERIFY(putInPlace("[Settings]\nSerialPort=7\nOther=x\n"));
    QCOMPARE(stored("SerialPort"), QStringLiteral("7"));
    QCOMPARE(stored("Other"), QStringLiteral("x"));

    // A write through the store goes into the file as it now is, so the 7 read from the renamed
    // file survives next to the new key.
    SettingsStore::setValue(QStringLiteral("DiverIcon"), QStringLiteral("2"));
    QCOMPARE(stored("SerialPort"), QStringLiteral("7"));
    QCOMPARE(stored("DiverIcon"), QStringLiteral("2"));
    SettingsStore::remove(QStringLiteral("Other"));
    QCOMPARE(stored("Other"), QStringLiteral("-"));
    // Once the file is gone, every key reads its default instead of a cached value.
    QVERIFY(QFile::remove(path));
    QCOMPARE(stored("SerialPort"), QStringLiteral("-"));
}

// A save writes what it is given onto the file as it now stands: the keys another copy of the program
// wrote since stay, and a fill-in goes only where the file holds no such key.
void tst_Settings::saveKeepsWhatAnotherCopyWrote() {
    TestEnvironment env;
    env.storeSetting(QStringLiteral("Language"), QStringLiteral("0"));
    QCOMPARE(Settings::instance().currentLanguage(), Settings::LANG_ENGLISH);
    {
        QSettings other(SettingsStore::fileName(), QSettings::IniFormat);
        other.setValue(QStringLiteral("Settings/Language"), QStringLiteral("2"));
        other.setValue(QStringLiteral("Settings/SerialPort"), QStringLiteral("6"));
    }
    // The first list is written as given. The second holds fill-ins, written only where the file
    // has no such key: Language keeps the other copy's 2, while Statistics, which was absent,
    // becomes 1.
    SettingsStore::setValues(
        {{QStringLiteral("DiverIcon"), QStringLiteral("3")}},
        {{QStringLiteral("Language"), QStringLiteral("0")}, {QStringLiteral("Statistics"), QStringLiteral("1")}});
    QSettings file(SettingsStore::fileName(), QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("Settings/Language")).toString(), QStringLiteral("2"));
    QCOMPARE(file.value(QStringLiteral("Settings/SerialPort")).toString(), QStringLiteral("6"));
    QCOMPARE(file.value(QStringLiteral("Settings/DiverIcon")).toString(), QStringLiteral("3"));
    QCOMPARE(file.value(QStringLiteral("Settings/Statistics")).toString(), QStringLiteral("1"));
}

// Two copies of the program open at once, each saving its keys while the other saves: every key of
// both is in the store, and no lock is left beside it.
void tst_Settings::twoCopiesSavingAtOnceKeepEveryKey() {
    TestEnvironment env;
    const QString folder = env.folder() + QStringLiteral("store");
    const QStringList prefixes{QStringLiteral("First"), QStringLiteral("Second")};
    std::vector<std::unique_ptr<QProcess>> copies;
    for (const QString& prefix : prefixes) {
        auto copy = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The child gets the whole system environment plus the folder and prefix, joined by the
        // newline that main splits on.
        environment.insert(QLatin1String(childVariable), folder + u'\n' + prefix);
        copy->setProcessEnvironment(environment);
        copy->start(QCoreApplication::applicationFilePath(), {});
        QByteArray output;
        // Reads until a full line arrives, or until a wait of 60 seconds fails; only "ready\n"
        // counts as a started child.
        while (!output.contains('\n') && copy->waitForReadyRead(60000))
            output += copy->readAllStandardOutput();
        QCOMPARE(output, QByteArray("ready\n"));
        copies.push_back(std::move(copy));
    }
    // Both children are waiting before either is told to go, so their saves run at the same time.
    for (const auto& copy : copies) {
        copy->write("go\n");
        QVERIFY(copy->waitForBytesWritten(60000));
    }
    for (const auto& copy : copies) {
        QVERIFY(copy->waitForFinished(120000));
        // On failure the child's stdout, where storeKeys printed the error, becomes the message.
        QVERIFY2(copy->exitStatus() == QProcess::NormalExit && copy->exitCode() == 0,
                 copy->readAllStandardOutput().constData());
    }

    // The parent points its own store at the children's folder and reads every key back from
    // there.
    SettingsStore::setLocation(folder);
    QStringList lost;
    for (const QString& prefix : prefixes) {
        for (int i = 0; i < CHILD_KEYS; ++i) {
            const QString key = prefix + QString::number(i);
            if (SettingsStore::value(key, QString()) != QString::number(i))
                lost << key;
        }
    }
    QVERIFY2(lost.isEmpty(),
             qPrintable(QStringLiteral("%1 lost, among them %2").arg(lost.size()).arg(lost.mid(0, 5).join(u' '))));
    // Each save must release its lock, so none is left once both children have finished.
    QVERIFY(!QFileInfo::exists(SettingsStore::lockFileName()));
}

// A copy killed while it saved leaves its lock: the next save takes it over at once.
void tst_Settings::lockOfAKilledCopyIsTakenOver() {
    TestEnvironment env;
    env.storeSetting(QStringLiteral("SerialPort"), QStringLiteral("3"));
    // The lock is left as a killed copy would leave it. The setValue that follows must take it
    // over, not fail.
    QVERIFY(leaveStaleLock(SettingsStore::lockFileName()));
    SettingsStore::setValue(QStringLiteral("SerialPort"), QStringLiteral("5"));
    QCOMPARE(SettingsStore::value(QStringLiteral("SerialPort"), QString()), QStringLiteral("5"));
    QVERIFY(!QFileInfo::exists(SettingsStore::lockFileName()));
}

// A copy that keeps its lock for seconds (hung on a network home, say): the save fails saying why,
// and the store keeps what it held.
void tst_Settings::lockHeldByARunningCopyIsTold() {
    TestEnvironment env;
    env.storeSetting(QStringLiteral("SerialPort"), QStringLiteral("3"));
    // The lock is held by this test's own process, so the process number in the message is the
    // test's own pid.
    QLockFile other(SettingsStore::lockFileName());
    QVERIFY(other.tryLock(0));
    try {
        SettingsStore::setValue(QStringLiteral("SerialPort"), QStringLiteral("5"));
        QFAIL("no error");
    } catch (const RuntimeError& e) {
        QCOMPARE(e.number(), SettingsStore::WRITE_FAILED);
        // The message names the file, the process that holds the lock and a wait of more than 5
        // seconds, and tells the user what to do.
        QCOMPARE(e.description(),
                 QStringLiteral("The settings could not be saved to '%1': another copy of the program (process %2) "
                                "has kept them for more than 5 seconds. Close it, or wait until it is done, and try "
                                "again.")
                     .arg(SettingsStore::fileName())
                     .arg(QCoreApplication::applicationPid()));
    }
    QCOMPARE(SettingsStore::value(QStringLiteral("SerialPort"), QString()), QStringLiteral("3"));
    // The lock still exists because other holds it until the test ends; the failed save did not
    // remove a lock it did not own.
    QVERIFY(QFileInfo::exists(SettingsStore::lockFileName()));
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A non-empty variable means this process is a child started by
    // twoCopiesSavingAtOnceKeepEveryKey. It stores its keys and exits without running any test.
    const QString child = qEnvironmentVariable(childVariable);
    if (!child.isEmpty())
        return storeKeys(child.section(u'\n', 0, 0), child.section(u'\n', 1));
    tst_Settings test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_settings.moc"
