/*
 * Checks the program's string table: each language block holds exactly the listed string numbers,
 * its "|1" placeholders match English, getString picks the block from the stored "Language" code,
 * getStringWithArgs fills placeholders, and StringTable::parse reads the tab-separated text form.
 * Blocks sit 10000 numbers apart (Italian 0, English 10000, French 20000, German 30000, Portuguese
 * 40000, Spanish 50000), while the stored code numbers them differently: "0" English, "1" French,
 * "2" German, "3" Italian, "4" Portuguese, "5" Spanish. Each case that calls getString builds its
 * own TestEnvironment first, so a language stored by one case cannot reach the next.
 */
#include "MainModule.h"
#include "RuntimeError.h"
#include "Settings.h"
#include "StringTable.h"
#include "TestEnvironment.h"

#include <QtTest>

#include <limits>

namespace {
// The string numbers every complete language holds.
QList<qint32> stringNumbers() {
    // Each pair is an inclusive first and last number, so {1000, 1005} gives six numbers; the 33
    // ranges add up to the 417 that holdsExactlyTheListedNumbers checks, so an edit that changes
    // the count fails there first.
    static const QList<QPair<qint32, qint32>> ranges = {
        {1000, 1005}, {1010, 1013}, {1055, 1057}, {1080, 1091}, {1100, 1112}, {1150, 1155}, {1180, 1182},
        {1200, 1207}, {1210, 1215}, {1300, 1323}, {1400, 1407}, {1410, 1421}, {1430, 1445}, {1450, 1468},
        {1470, 1479}, {1490, 1493}, {1500, 1504}, {1510, 1518}, {1600, 1604}, {1650, 1659}, {1700, 1718},
        {1750, 1759}, {1800, 1809}, {1850, 1873}, {1900, 1910}, {1950, 1974}, {2000, 2016}, {2050, 2087},
        {2089, 2093}, {2100, 2113}, {2200, 2210}, {3000, 3045}, {3100, 3103}};
    // Built anew on each call, in ascending order; only the range list is static.
    QList<qint32> numbers;
    for (const auto& [first, last] : ranges) {
        for (qint32 n = first; n <= last; ++n)
            numbers << n;
    }
    return numbers;
}

// Numbers the program adds, each the next free one of its group, in every language: 2017 the printer
// that writes a PDF file, 3046 a workbook the temporary folder did not take, 3047 a logbook that the
// next start repairs.
const QList<qint32> ownNumbers = {2017, 3046, 3047};

// The texts that carry "|1" in English.
const QList<qint32> englishPlaceholders = {1659, 1873, 3011, 3028, 3032, 3033, 3046};

// Shared data rows: offset is the language's block start and lacking the listed numbers that
// language has no text for, so for Spanish 51215, 51443 and 51477 must be absent while every other
// listed number plus 50000 must be present.
void addLanguageRows() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<QList<qint32>>("lacking");
    QTest::newRow("Italian") << 0 << QList<qint32>{};
    QTest::newRow("English") << 10000 << QList<qint32>{};
    QTest::newRow("French") << 20000 << QList<qint32>{1443};
    QTest::newRow("German") << 30000 << QList<qint32>{1443};
    QTest::newRow("Portuguese") << 40000 << QList<qint32>{1215, 1443};
    QTest::newRow("Spanish") << 50000 << QList<qint32>{1215, 1443, 1477};
}
} // namespace

class tst_StringTable : public QObject {
    Q_OBJECT
private slots:
    void holdsExactlyTheListedNumbers_data();
    void holdsExactlyTheListedNumbers();
    void placeholdersFollowEnglish_data();
    void placeholdersFollowEnglish();
    void getStringByLanguage_data();
    void getStringByLanguage();
    void englishUnitTexts_data();
    void englishUnitTexts();
    void unknownLanguageReadsEmpty_data();
    void unknownLanguageReadsEmpty();
    void firstStringCreatesSettings();
    void languageAvailability_data();
    void languageAvailability();
    void stringWithArgs_data();
    void stringWithArgs();
    void valueWithoutTextForm();
    void parse_data();
    void parse();
};

void tst_StringTable::holdsExactlyTheListedNumbers_data() {
    addLanguageRows();
}

void tst_StringTable::holdsExactlyTheListedNumbers() {
    QFETCH(int, offset);
    QFETCH(QList<qint32>, lacking);
    const StringTable& table = StringTable::instance();
    // Guards the range list itself before it serves as the expectation.
    QCOMPARE(stringNumbers().size(), 417);
    const QList<qint32> numbers = stringNumbers() + ownNumbers;
    for (qint32 n : numbers) {
        // A number is expected unless the row lists it as lacking; a present entry must also carry
        // a non-empty text, so a key with an empty value still fails.
        const bool expected = !lacking.contains(n);
        QVERIFY2(table.contains(offset + n) == expected, qPrintable(QString::number(n)));
        if (expected)
            QVERIFY2(!table.text(offset + n).isEmpty(), qPrintable(QString::number(n)));
    }
    // A mistyped number would land outside the list.
    const QSet<qint32> listed(numbers.begin(), numbers.end());
    // Sweeps the whole 10000-number block: 1006, for instance, falls between the ranges {1000,
    // 1005} and {1010, 1013} and must be absent in every language.
    for (qint32 n = 0; n < 10000; ++n) {
        if (!listed.contains(n))
            QVERIFY2(!table.contains(offset + n), qPrintable(QString::number(n)));
    }
}

// Rows give, per language, the numbers whose text must contain "|1"; English, French and German
// match the English list exactly, the other three add one more.
void tst_StringTable::placeholdersFollowEnglish_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<QList<qint32>>("withPlaceholder");
    // 3029 names the model where the sentence needs it; English, French and German say "the dive computer".
    QTest::newRow("Italian") << 0 << (englishPlaceholders + QList<qint32>{3029});
    QTest::newRow("English") << 10000 << englishPlaceholders;
    QTest::newRow("French") << 20000 << englishPlaceholders;
    QTest::newRow("German") << 30000 << englishPlaceholders;
    QTest::newRow("Portuguese") << 40000 << (englishPlaceholders + QList<qint32>{3029});
    QTest::newRow("Spanish") << 50000 << (englishPlaceholders + QList<qint32>{3029});
}

void tst_StringTable::placeholdersFollowEnglish() {
    QFETCH(int, offset);
    QFETCH(QList<qint32>, withPlaceholder);
    const StringTable& table = StringTable::instance();
    for (qint32 n : stringNumbers() + ownNumbers) {
        const QString text = table.text(offset + n);
        // A lacking number reads as empty text and so counts as having no placeholder, which
        // agrees with none of the lacking numbers appearing in a placeholder list.
        QVERIFY2(text.contains(QLatin1String("|1")) == withPlaceholder.contains(n), qPrintable(QString::number(n)));
        // At most one "|1" per text; count tallies non-overlapping occurrences.
        QVERIFY2(text.count(QLatin1String("|1")) <= 1, qPrintable(QString::number(n)));
    }
}

void tst_StringTable::getStringByLanguage_data() {
    QTest::addColumn<QString>("language"); // "" leaves the store empty
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");
    // With nothing stored, getString reads the Italian block, so 1090 gives the Italian date
    // pattern rather than the English "dd/mm/yyyy".
    QTest::newRow("Italian by default") << "" << 1090 << "gg/mm/aaaa";
    QTest::newRow("English") << "0" << 3028 << "PC serial port ready on COM|1";
    QTest::newRow("English title") << "0" << 1005 << "Warning!";
    QTest::newRow("French") << "1" << 1000 << QString::fromUtf8("Plongée");
    QTest::newRow("German") << "2" << 1012 << "Abbrechen";
    QTest::newRow("Italian") << "3" << 1012 << "Annulla";
    QTest::newRow("Portuguese 1214") << "4" << 1214 << "Tecidos";
    // A number a language lacks reads as an empty string, not as another language's text:
    // Portuguese 1215 stays empty though English has it.
    QTest::newRow("Portuguese lacks 1215") << "4" << 1215 << "";
    QTest::newRow("Spanish lacks 1477") << "5" << 1477 << "";
    QTest::newRow("Spanish 1476") << "5" << 1476 << "Copiar al portapapeles";
    QTest::newRow("French lacks 1443") << "1" << 1443 << "";
    QTest::newRow("English has 1443") << "0" << 1443 << "PPO2 Deco Max.:";
    QTest::newRow("number not in the table") << "0" << 1006 << "";
    // Low numbers such as 20 and 21 lie in no range and read empty in English and Italian alike.
    QTest::newRow("reserved font name") << "0" << 20 << "";
    QTest::newRow("reserved font size") << "3" << 21 << "";
    // Adding any block offset to this number passes the qint32 maximum; the row requires an empty
    // result for it.
    QTest::newRow("sum overflows") << "0" << std::numeric_limits<qint32>::max() - 5 << "";
}

void tst_StringTable::getStringByLanguage() {
    QFETCH(QString, language);
    QFETCH(int, number);
    QFETCH(QString, expected);
    // A fresh environment per row; the setting is stored only when the row names a language, so
    // the first row sees an empty store.
    TestEnvironment env;
    if (!language.isEmpty())
        env.storeSetting("Language", language);
    QCOMPARE(getString(number), expected);
}

void tst_StringTable::englishUnitTexts_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");
    // Index i maps to number 1080 + i, so "dd/mm/yyyy" at index 10 is 1090 and "mm/dd/yyyy" at
    // index 11 is 1091, the last of the range {1080, 1091}.
    const QStringList texts = {"m.",   "ft.",    "°C",     "°F",   "bar",        "psi",
                               "lit.", "cu.ft.", "meters", "feet", "dd/mm/yyyy", "mm/dd/yyyy"};
    for (int i = 0; i < texts.size(); ++i)
        QTest::addRow("%d", 1080 + i) << 1080 + i << texts[i];
}

void tst_StringTable::englishUnitTexts() {
    QFETCH(int, number);
    QFETCH(QString, expected);
    TestEnvironment env;
    env.storeSetting("Language", "0");
    QCOMPARE(getString(number), expected);
}

void tst_StringTable::unknownLanguageReadsEmpty_data() {
    QTest::addColumn<QString>("language");
    // Codes with no block behind them: 6 and 7 lie just past the six known codes, and -1 below
    // them.
    QTest::newRow("7") << "7";
    QTest::newRow("6") << "6";
    QTest::newRow("negative") << "-1";
}

void tst_StringTable::unknownLanguageReadsEmpty() {
    QFETCH(QString, language);
    TestEnvironment env;
    env.storeSetting("Language", language);
    // Every listed number must read empty, so an unknown code does not fall back to the Italian
    // default.
    for (qint32 n : stringNumbers())
        QVERIFY2(getString(n).isEmpty(), qPrintable(QString::number(n)));
}

// The settings store must not exist until the first getString call, which creates it; with nothing
// stored the Italian text comes back.
void tst_StringTable::firstStringCreatesSettings() {
    TestEnvironment env;
    QVERIFY(!Settings::exists());
    QCOMPARE(getString(1000), "Immersione");
    QVERIFY(Settings::exists());
}

void tst_StringTable::languageAvailability_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("available");
    // Codes 0 to 5 are the six languages; 6 is the first code past them and 255 the top of the
    // quint8 range the call takes.
    for (int code = 0; code <= 5; ++code)
        QTest::addRow("code %d", code) << code << true;
    QTest::newRow("code 6") << 6 << false;
    QTest::newRow("code 255") << 255 << false;
}

void tst_StringTable::languageAvailability() {
    QFETCH(int, language);
    QFETCH(bool, available);
    TestEnvironment env;
    env.storeSetting("Language", "7"); // the answer does not depend on the language in use
    // The int row value narrows to quint8; 255 is the largest value that passes through unchanged.
    QCOMPARE(Settings::instance().isLanguageAvailable(quint8(language)), available);
}

void tst_StringTable::stringWithArgs_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QVariantList>("pairs");
    QTest::addColumn<QString>("expected");
    // pairs is a flat list of placeholder then value; values are turned into text, so the int 3
    // becomes "3" and -4 becomes "-4".
    QTest::newRow("serial port") << 3028 << QVariantList{"|1", 3} << "PC serial port ready on COM3";
    QTest::newRow("text value") << 1659 << QVariantList{"|1", "Red Sea"} << "Delete Logbook Red Sea: are you sure?";
    QTest::newRow("negative number") << 3028 << QVariantList{"|1", -4} << "PC serial port ready on COM-4";
    // An odd trailing element has no partner and is dropped, as is a lone placeholder with no
    // value.
    QTest::newRow("three elements apply only the first pair")
        << 3028 << QVariantList{"|1", 3, "COM"} << "PC serial port ready on COM3";
    QTest::newRow("one element changes nothing") << 3028 << QVariantList{"|1"} << "PC serial port ready on COM|1";
    QTest::newRow("no pairs") << 3028 << QVariantList{} << "PC serial port ready on COM|1";
    // Replacement hits every occurrence and is case-sensitive: "o" changes the two lowercase
    // letters but leaves "COM", and "com" matches nothing.
    QTest::newRow("every occurrence") << 3028 << QVariantList{"o", "0"} << "PC serial p0rt ready 0n COM|1";
    QTest::newRow("placeholder compared exactly") << 3028 << QVariantList{"com", 9} << "PC serial port ready on COM|1";
    // Pairs run in order, each on the previous result: "|1" becomes "|2", then "|2" becomes "7".
    QTest::newRow("pairs in order, each on the result before")
        << 3028 << QVariantList{"|1", "|2", "|2", 7} << "PC serial port ready on COM7";
    // Here "|2" finds nothing, then "|1" becomes "|2", and no pair runs after that to replace it.
    QTest::newRow("a later pair does not see text made later")
        << 3028 << QVariantList{"|2", 7, "|1", "|2"} << "PC serial port ready on COM|2";
    QTest::newRow("value holding the placeholder is kept")
        << 3028 << QVariantList{"|1", "a|1b"} << "PC serial port ready on COMa|1b";
    // The first pair gives "COMa|1b"; the second then replaces the "|1" that value brought in,
    // giving "COMaxb".
    QTest::newRow("value holding the placeholder, then a later pair")
        << 3028 << QVariantList{"|1", "a|1b", "|1", "x"} << "PC serial port ready on COMaxb";
    // An empty placeholder leaves the text unchanged.
    QTest::newRow("empty placeholder changes nothing")
        << 3028 << QVariantList{"", "x"} << "PC serial port ready on COM|1";
    // A number with no text yields empty output whatever the pairs.
    QTest::newRow("missing string") << 1006 << QVariantList{"|1", 3} << "";
}

void tst_StringTable::stringWithArgs() {
    QFETCH(int, number);
    QFETCH(QVariantList, pairs);
    QFETCH(QString, expected);
    TestEnvironment env;
    env.storeSetting("Language", "0");
    // The number narrows to qint16; every row value fits.
    QCOMPARE(getStringWithArgs(qint16(number), pairs), expected);
}

void tst_StringTable::valueWithoutTextForm() {
    TestEnvironment env;
    env.storeSetting("Language", "0");
    try {
        // A list value has no text form, so the call must throw RuntimeError with TypeMismatch;
        // reaching QFAIL means it returned normally.
        getStringWithArgs(3028, {"|1", QVariant(QVariantList{1, 2})});
        QFAIL("no error");
    } catch (const RuntimeError& error) {
        QCOMPARE(error.number(), RuntimeError::TypeMismatch);
    }
}

void tst_StringTable::parse_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QList<qint32>>("ids");
    QTest::addColumn<QStringList>("texts");
    // Each line is a number, a tab and the text; the offset is added to the number, so 1000 at
    // offset 10000 becomes key 11000.
    QTest::newRow("plain") << QByteArray("1000\tDive\n") << 0 << QList<qint32>{1000} << QStringList{"Dive"};
    QTest::newRow("offset added") << QByteArray("1000\tDive\n") << 10000 << QList<qint32>{11000} << QStringList{"Dive"};
    // Escapes are undone: backslash-n becomes a line break, backslash-t a tab.
    QTest::newRow("line break") << QByteArray("1\ta\\nb") << 0 << QList<qint32>{1} << QStringList{"a\nb"};
    QTest::newRow("tab") << QByteArray("1\ta\\tb") << 0 << QList<qint32>{1} << QStringList{"a\tb"};
    // The C++ literal holds a, two backslashes, n, b; the doubled backslash reads as one
    // backslash, and the n after it stays a letter.
    QTest::newRow("backslash") << QByteArray("1\ta\\\\nb") << 0 << QList<qint32>{1} << QStringList{"a\\nb"};
    // A line starting with '#' is skipped whether or not a blank follows it, while a '#' inside
    // the text part is kept.
    QTest::newRow("comment lines") << QByteArray("# 1\tnot a string\n2\tb\n#3\tc\n") << 0 << QList<qint32>{2}
                                   << QStringList{"b"};
    QTest::newRow("hash inside a text") << QByteArray("1\t# 1\n") << 0 << QList<qint32>{1} << QStringList{"# 1"};
    QTest::newRow("blank lines") << QByteArray("\n1\ta\n\n2\tb") << 0 << QList<qint32>{1, 2} << QStringList{"a", "b"};
    // Carriage returns before the line feed are dropped, while trailing blanks inside the text are
    // not.
    QTest::newRow("windows line ends") << QByteArray("1\ta\r\n2\tb\r\n") << 0 << QList<qint32>{1, 2}
                                       << QStringList{"a", "b"};
    QTest::newRow("trailing blank kept") << QByteArray("1\tList \n") << 0 << QList<qint32>{1} << QStringList{"List "};
    // Bytes are decoded as UTF-8, so the two-byte sequence becomes the degree sign.
    QTest::newRow("utf-8") << QByteArray("1\t\xc2\xb0"
                                         "C\n")
                           << 0 << QList<qint32>{1} << QStringList{"°C"};
    QTest::newRow("placeholder kept") << QByteArray("1\tCOM|1\n") << 0 << QList<qint32>{1} << QStringList{"COM|1"};
    // Lines whose number part is not a number, or is empty, give no entry.
    QTest::newRow("line without a number") << QByteArray("abc\tx\n\ty\n") << 0 << QList<qint32>{} << QStringList{};
}

void tst_StringTable::parse() {
    QFETCH(QByteArray, content);
    QFETCH(int, offset);
    QFETCH(QList<qint32>, ids);
    QFETCH(QStringList, texts);
    const QHash<qint32, QString> parsed = StringTable::parse(content, offset);
    // The size check catches extra keys that the per-id lookups alone would miss.
    QCOMPARE(parsed.size(), ids.size());
    for (qsizetype i = 0; i < ids.size(); ++i)
        QCOMPARE(parsed.value(ids[i]), texts[i]);
}

QTEST_GUILESS_MAIN(tst_StringTable)
#include "tst_stringtable.moc"
