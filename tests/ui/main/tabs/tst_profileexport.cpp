/*
 * Tests of ProfileExport. computedDive builds a dive from the SAMPLES table and computes its
 * Profile; ProfileExport::rows turns that into one row of six texts per sample: time, depth, deco,
 * deco stop violation, tank pressure and rate. The rows are checked as clipboard text, per
 * whole-minute row, and as an .xlsx workbook handed to a fake spreadsheet program. The workbook is
 * read back with a small zip reader (central directory plus raw zlib inflate) and a regular
 * expression over sheet cells. init saves the default QLocale and the C numeric locale before
 * forcing US English, and cleanup restores both, so locale changes made by a test stay inside it.
 */
#include "Dive.h"
#include "FileSizeLimit.h"
#include "MainModule.h"
#include "Profile.h"
#include "ProfileExport.h"
#include "ReadOnlyFolder.h"
#include "Settings.h"
#include "TestEnvironment.h"

#include <QRegularExpression>
#include <QtTest>
#include <clocale>
#include <zlib.h>

namespace {
// Samples of an air-integrated dive: depth (dm), deco stop, deco, fifth value. Sample 1 and samples
// 4 and 7 carry pressure drops, samples 5 and 8 breathing rates.
constexpr int SAMPLES[9][4] = {{30, 0, 0, 5},  {60, 0, 0, 0}, {90, 0, 1, 0},  {123, 0, 0, 10}, {120, 0, 0, 18},
                               {110, 1, 0, 0}, {90, 0, 0, 7}, {60, 0, 0, 16}, {30, 0, 0, 0}};

// A dive of `model` with the first `count` samples above, computed through its profile.
std::unique_ptr<Profile> computedDive(qint32 model, int count, double mode = 0) {
    // Reads the RGBM flag from the current settings to size the start tissue list, so settings
    // must be in place before the call. Samples cycle with i % 9: with 16 samples, rows 9 to 15
    // repeat samples 0 to 6.
    auto dive = std::make_shared<Dive>();
    dive->setDiveComputer(model);
    dive->setDateTime(QDateTime(QDate(2004, 5, 31), QTime(14, 30)));
    dive->setDiveMode(mode);
    dive->setStartTankPressure(200);
    dive->setStopTankPressure(50);
    const bool rgbm = Settings::instance().isCurrentDiveComputerRGBM();
    dive->setStartTissue(QVariantList(rgbm ? 10 : 11, rgbm ? 0.79 : 26.07));
    for (int i = 0; i < count; ++i) {
        const int* s = SAMPLES[i % 9];
        // Depth, then 0, then deco stop, deco and the fifth value, in the order of the SAMPLES
        // comment.
        dive->addSample(s[0], 0, s[1], s[2], s[3]);
    }
    // The profile shares ownership of the dive, so the dive lives as long as the returned profile.
    auto profile = std::make_unique<Profile>();
    profile->setCurrentDive(dive);
    profile->compute();
    return profile;
}

QString titleLine() {
    // The header the exporter is expected to write, text for text, tab separated and ending in \r
    // like every row.
    return QStringLiteral("Time\tDepth\tDeco\tDeco Stop Violation\tTank Pressure\tConsuption (lit/min) \r");
}

// Builds the value from the last byte down to `at`, so the first byte is the least significant:
// bytes 0x34 0x12 with size 2 give 0x1234. Bytes outside the array read as 0, so a truncated file
// yields zeros instead of an out-of-range read.
quint32 littleEndian(const QByteArray& bytes, qsizetype at, int size) {
    quint32 value = 0;
    for (qsizetype i = at + size - 1; i >= at; --i)
        value = value << 8 | (i >= 0 && i < bytes.size() ? quint8(bytes.at(i)) : 0);
    return value;
}

// A member of a zip archive (a workbook), found through the archive's central directory; empty when it
// is not there or does not inflate.
QString zipMember(const QString& archive, const QString& name) {
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray zip = file.readAll();
    // The last end-of-central-directory signature. At +10 it holds the entry count, and at +16 the
    // offset of the central directory.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return {};
    qsizetype entry = littleEndian(zip, end + 16, 4);
    // Stops after the stated number of entries, or once the offset runs past the file.
    for (quint32 count = littleEndian(zip, end + 10, 2); count > 0 && entry < zip.size(); --count) {
        const quint32 nameSize = littleEndian(zip, entry + 28, 2);
        if (zip.mid(entry + 46, nameSize) == name.toUtf8()) {
            // Central entry fields: +10 method, +20 compressed size, +24 uncompressed size, +28
            // name length, +42 local header offset. The data starts after the 30-byte local header
            // plus its own name and extra lengths.
            const qsizetype header = littleEndian(zip, entry + 42, 4);
            const qsizetype data = header + 30 + littleEndian(zip, header + 26, 2) + littleEndian(zip, header + 28, 2);
            QByteArray packed = zip.mid(data, littleEndian(zip, entry + 20, 4));
            // Method 0 means stored, so the bytes are the member itself.
            if (littleEndian(zip, entry + 10, 2) == 0)
                return QString::fromUtf8(packed);
            QByteArray member(littleEndian(zip, entry + 24, 4), '\0');
            z_stream stream{};
            // Negative window bits select raw deflate, as zip members carry no zlib header. A
            // single Z_FINISH call into a buffer of the uncompressed size must reach Z_STREAM_END,
            // or the member counts as unreadable.
            if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
                return {};
            stream.next_in = reinterpret_cast<Bytef*>(packed.data());
            stream.avail_in = uInt(packed.size());
            stream.next_out = reinterpret_cast<Bytef*>(member.data());
            stream.avail_out = uInt(member.size());
            const int result = inflate(&stream, Z_FINISH);
            inflateEnd(&stream);
            return result == Z_STREAM_END ? QString::fromUtf8(member) : QString();
        }
        // Moves to the next entry: 46 fixed bytes plus name, extra field and comment.
        entry += 46 + nameSize + littleEndian(zip, entry + 30, 2) + littleEndian(zip, entry + 32, 2);
    }
    return {};
}

// The number cells of a worksheet (those without a type), by reference: their text as the file holds it.
QHash<QString, QString> numberCells(const QString& sheet) {
    // Matches only cells written exactly as <c r="REF" attributes><v>text</v></c>. Cells whose
    // attributes hold a type (" t=") are left out. For example, <c r="B5"><v>-12.3</v></c> gives
    // B5 → "-12.3".
    static const QRegularExpression cell(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*)><v>([^<]*)</v></c>"));
    QHash<QString, QString> cells;
    for (const QRegularExpressionMatch& m : cell.globalMatch(sheet))
        if (!m.captured(2).contains(QStringLiteral(" t=")))
            cells.insert(m.captured(1), m.captured(3));
    return cells;
}
} // namespace

class tst_ProfileExport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void clipboardTextOfAnAirDive();
    void tankColumns_data();
    void tankColumns();
    void freeDiveTimes();
    void noSamples();
    void workbookOpened_data();
    void workbookOpened();
    void noSpreadsheetProgram();
    void unwritableWorkbook();
    void workbookTheFolderRefuses_data();
    void workbookTheFolderRefuses();

private:
    void useSettings(qint32 model, int unit);

    // Rebuilt by init for each test, so every test gets a fresh environment.
    std::unique_ptr<TestEnvironment> m_env;
    QLocale m_locale;
    QByteArray m_numericLocale;
};

void tst_ProfileExport::init() {
    m_locale = QLocale();
    // setlocale with a null name only reports the current locale. The text is copied because later
    // setlocale calls may overwrite the buffer it points to.
    m_numericLocale = std::setlocale(LC_NUMERIC, nullptr);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_env = std::make_unique<TestEnvironment>();
    useSettings(8, 0);
}

void tst_ProfileExport::cleanup() {
    // The environment is torn down first, while the test's locale still holds, and only then are
    // both locales restored.
    m_env.reset();
    QLocale::setDefault(m_locale);
    std::setlocale(LC_NUMERIC, m_numericLocale.constData());
}

// The restart makes the stored settings current. computedDive reads the dive computer from them,
// so tests that change the model call this before building a dive.
void tst_ProfileExport::useSettings(qint32 model, int unit) {
    m_env->storeSetting(QStringLiteral("Language"), QStringLiteral("0"));
    m_env->storeSetting(QStringLiteral("DiveComputer"), QString::number(model));
    m_env->storeSetting(QStringLiteral("MeasureUnit"), QString::number(unit));
    m_env->restart();
}

void tst_ProfileExport::clipboardTextOfAnAirDive() {
    const auto profile = computedDive(ModelCodes::code(ModelCode::dcTAVEX), 9);
    // Samples are 20 s apart, so every third row is a whole minute and only those rows carry
    // pressure and rate. Depths appear negative and in metres: 123 dm prints as -12.3.
    ProfileExport::copyToClipboard(ProfileExport::rows(*profile));
    // Minute 1: 200 less the drops of samples 1 and 4, the rate of sample 5; minute 2: less sample 7,
    // the rate of sample 8; minute 3: its tank step falls on the last three samples, so the end
    // pressure and no rate.
    QCOMPARE(m_env->fakes.clipboard->content, titleLine() + QStringLiteral("0' 20\"\t-3\t-\t-\t\t\r"
                                                                           "0' 40\"\t-6\t-\t-\t\t\r"
                                                                           "1' 00\"\t-9\t*\t-\t185\t18\r"
                                                                           "1' 20\"\t-12.3\t-\t-\t\t\r"
                                                                           "1' 40\"\t-12\t-\t-\t\t\r"
                                                                           "2' 00\"\t-11\t-\t*\t178\t16\r"
                                                                           "2' 20\"\t-9\t-\t-\t\t\r"
                                                                           "2' 40\"\t-6\t-\t-\t\t\r"
                                                                           "3' 00\"\t-3\t-\t-\t50\t0\r"));
}

void tst_ProfileExport::tankColumns_data() {
    QTest::addColumn<qint32>("model");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("samples");
    // Three samples per minute, so a full dive has three minute rows and seven samples give two.
    QTest::addColumn<QStringList>("minuteRows"); // depth, pressure, rate of each whole-minute row

    QTest::newRow("seven samples: no rate after minute 1")
        << ModelCodes::code(ModelCode::dcTAVEX) << 0 << 7 << QStringList{"9", "185", "18", "11", "178", "0"};
    QTest::newRow("imperial: feet and psi, rate as stored")
        << ModelCodes::code(ModelCode::dcLumoAir) << 1 << 9
        << QStringList{"30", "2683.2", "18", "36", "2581.7", "16", "10", "725.2", "0"};
    QTest::newRow("no air integration") << ModelCodes::code(ModelCode::dcZento) << 0 << 9
                                        << QStringList{"9", "-", "-", "11", "-", "-", "3", "-", "-"};
}

void tst_ProfileExport::tankColumns() {
    QFETCH(qint32, model);
    QFETCH(int, unit);
    QFETCH(int, samples);
    QFETCH(QStringList, minuteRows);
    useSettings(model, unit);

    const QList<QStringList> rows = ProfileExport::rows(*computedDive(model, samples));
    // One row per sample.
    QCOMPARE(rows.size(), samples);
    QStringList minutes;
    // Rows 2, 5 and 8 are the 1', 2' and 3' rows. Columns 1, 4 and 5 are depth, pressure and rate.
    for (int i = 2; i < rows.size(); i += 3)
        minutes << rows[i][1] << rows[i][4] << rows[i][5];
    QCOMPARE(minutes, minuteRows);
    // Rows between minutes show "-" in the tank columns without air integration and empty texts
    // with it.
    const QString between = model == ModelCodes::code(ModelCode::dcZento) ? QStringLiteral("-") : QString();
    QCOMPARE(rows[0][4], between);
    QCOMPARE(rows[1][5], between);
}

void tst_ProfileExport::freeDiveTimes() {
    useSettings(ModelCodes::code(ModelCode::dcKOBI), 0);
    // In free-dive mode times are two-digit minutes in 4 s steps: row r shows (r + 1) × 4 s, so
    // row 14 is 60 s, "01' 00\"".
    const auto profile = computedDive(ModelCodes::code(ModelCode::dcKOBI), 16, Settings::instance().getFreeDiveCode());
    QVERIFY(profile->getCurrentDive()->isFreeDive());
    const QList<QStringList> rows = ProfileExport::rows(*profile);
    QCOMPARE(rows[0][0], QStringLiteral("00' 04\""));
    QCOMPARE(rows[1][0], QStringLiteral("00' 08\""));
    QCOMPARE(rows[13][0], QStringLiteral("00' 56\""));
    QCOMPARE(rows[14][0], QStringLiteral("01' 00\""));
    QCOMPARE(rows[15][0], QStringLiteral("01' 04\""));
    QCOMPARE(rows[2][4], QStringLiteral("-"));
}

void tst_ProfileExport::noSamples() {
    // A null dive and a dive with no samples both give no rows, and the clipboard text is then the
    // header alone.
    QCOMPARE(ProfileExport::rows(static_cast<const Dive*>(nullptr)), QList<QStringList>());
    const auto profile = computedDive(ModelCodes::code(ModelCode::dcTAVEX), 0);
    const QList<QStringList> rows = ProfileExport::rows(*profile);
    QCOMPARE(rows, QList<QStringList>());
    QCOMPARE(ProfileExport::clipboardText(rows), titleLine());
}

void tst_ProfileExport::workbookOpened_data() {
    // The desktop's locale as the application takes it: the C library's numeric locale, and the
    // program's number text.
    QTest::addColumn<QByteArray>("numericLocale");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("depth"); // of sample 4, as the table and the clipboard show it

    QTest::newRow("decimal point") << QByteArray("C") << QLocale(QLocale::English, QLocale::UnitedStates)
                                   << QStringLiteral("12.3");
    QTest::newRow("decimal comma, German")
        << QByteArray("de_DE.UTF-8") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral("12,3");
    QTest::newRow("decimal comma, French")
        << QByteArray("fr_FR.UTF-8") << QLocale(QLocale::French, QLocale::France) << QStringLiteral("12,3");
}

void tst_ProfileExport::workbookOpened() {
    QFETCH(QByteArray, numericLocale);
    QFETCH(QLocale, locale);
    QFETCH(QString, depth);
    // Fails, rather than skips, when the locale is missing on the machine.
    QVERIFY2(std::setlocale(LC_NUMERIC, numericLocale.constData()),
             "locale not installed: scripts/setup installs every locale");
    QLocale::setDefault(locale);

    const QList<QStringList> rows = ProfileExport::rows(*computedDive(ModelCodes::code(ModelCode::dcTAVEX), 9));
    // rows[3] is sample 4 (123 dm). The table keeps depth positive, in the locale's notation.
    QCOMPARE(rows[3][1], depth);
    // The clipboard keeps the regional notation.
    QVERIFY(ProfileExport::clipboardText(rows).contains(QStringLiteral("\t-") + depth + u'\t'));
    QVERIFY(ProfileExport::openInSpreadsheet(rows));
    QCOMPARE(m_env->fakes.message->shown.size(), 0);
    QVERIFY(!m_env->fakes.busyPointer->busy);
    QCOMPARE(m_env->fakes.spreadsheet->opened.size(), 1);
    const QString workbook = m_env->fakes.spreadsheet->opened.first();
    // Removes the workbook whatever the outcome of the checks below.
    const auto removeWorkbook = qScopeGuard([&] { QFile::remove(workbook); });
    QVERIFY(workbook.endsWith(QStringLiteral(".xlsx")));

    const QString sheet = zipMember(workbook, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString strings = zipMember(workbook, QStringLiteral("xl/sharedStrings.xml"));
    // Sheet row 1 is the header, so the nine samples fill rows 2 to 10.
    QVERIFY(sheet.contains(QStringLiteral("<row r=\"10\"")));
    QVERIFY(!sheet.contains(QStringLiteral("<row r=\"11\"")));
    // Depths are negative numbers, in the file's notation whatever the desktop's.
    QVERIFY(sheet.contains(QStringLiteral("<c r=\"B5\"><v>-12.3</v></c>")));
    QVERIFY(sheet.contains(QStringLiteral("<c r=\"B2\"><v>-3</v></c>")));
    QVERIFY(strings.contains(QStringLiteral("Consuption (lit/min) ")));
    QVERIFY(strings.contains(QStringLiteral("Deco Stop Violation")));
    QVERIFY(strings.contains(QStringLiteral("1' 00")));
    // Tank figures are numbers too; the marks stay texts.
    QVERIFY(sheet.contains(QStringLiteral("<c r=\"E4\"><v>185</v></c>")));
    QVERIFY(sheet.contains(QStringLiteral("<c r=\"F7\"><v>16</v></c>")));
    QVERIFY(strings.contains(QStringLiteral(">*<")));

    // Every figure of the table is a number cell that reads back as the table's value.
    const QHash<QString, QString> numbers = numberCells(sheet);
    // A text the locale cannot read as a number ("-" or empty) must not be a number cell. Any
    // other text must be a number cell whose value, read in C notation, equals the shown figure,
    // negated for depth.
    for (int r = 0; r < rows.size(); ++r) {
        for (int column : {1, 4, 5}) {
            const QString cell = QChar(u'A' + column) + QString::number(r + 2);
            bool figure = false;
            const double shown = locale.toDouble(rows[r][column], &figure);
            if (!figure) {
                QVERIFY2(!numbers.contains(cell), qPrintable(cell));
                continue;
            }
            bool number = false;
            const double written = numbers.value(cell).toDouble(&number);
            QVERIFY2(number && written == (column == 1 ? -shown : shown),
                     qPrintable(cell + u' ' + numbers.value(cell) + QStringLiteral(" for ") + rows[r][column]));
        }
    }
    // Nor does any other figure of the sheet (sizes, margins) carry a decimal comma.
    QVERIFY2(!sheet.contains(QRegularExpression(QStringLiteral("[0-9],[0-9]"))), qPrintable(sheet));
}

void tst_ProfileExport::noSpreadsheetProgram() {
    // The spreadsheet program is missing, and one Ok answer is queued for the expected box.
    m_env->fakes.spreadsheet->available = false;
    m_env->fakes.message->answers.enqueue(Msg::Ok);
    QVERIFY(
        !ProfileExport::openInSpreadsheet(ProfileExport::rows(*computedDive(ModelCodes::code(ModelCode::dcTAVEX), 3))));
    QCOMPARE(m_env->fakes.message->shown.size(), 1);
    const ShownMessage& m = m_env->fakes.message->shown.first();
    QCOMPARE(m.text, getString(3043));
    QCOMPARE(m.flags, Msg::OkOnly | Msg::Critical);
    QCOMPARE(m.title, getString(1005));
    // The message comes after the busy pointer is gone.
    QVERIFY(!m_env->fakes.busyPointer->busy);
    // Two changes: the busy pointer was set once and cleared once.
    QCOMPARE(m_env->fakes.busyPointer->changes, 2);
}

void tst_ProfileExport::unwritableWorkbook() {
    // The folder does not exist, so writing fails even with no rows.
    QVERIFY(!ProfileExport::writeWorkbook({}, m_env->folder() + QStringLiteral("missing/folder/profile.xlsx")));
}

void tst_ProfileExport::workbookTheFolderRefuses_data() {
    QTest::addColumn<int>("room"); // bytes a file may grow to; -1 for no limit, the folder read-only
    QTest::newRow("no room") << 0;
    QTest::newRow("room for part of the workbook") << 3000;
    QTest::newRow("read-only temporary folder") << -1;
}

// A workbook the temporary folder does not take is not handed to the spreadsheet program
// half-written, nor left there: the user is told why, not that a spreadsheet program is missing.
void tst_ProfileExport::workbookTheFolderRefuses() {
    QFETCH(int, room);
    QTemporaryDir temporary;
    const QByteArray savedTemporary = qgetenv("TMPDIR");
    // TMPDIR points at a fresh folder so the workbook is written there. The guard restores the old
    // value, or unsets TMPDIR if it was empty.
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    const auto restore = qScopeGuard([&] {
        if (savedTemporary.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTemporary);
    });
    // Ninety samples, so the workbook outgrows the 3000-byte limit part way, as that row requires.
    const QList<QStringList> rows = ProfileExport::rows(*computedDive(ModelCodes::code(ModelCode::dcTAVEX), 90));
    m_env->fakes.message->answers.enqueue(Msg::Ok);
    // Sums up the outcome as one string: the result, how many files the fake program opened and
    // the texts of all boxes joined with '|'.
    const auto exportRows = [&] {
        const bool opened = ProfileExport::openInSpreadsheet(rows);
        QStringList texts;
        for (const ShownMessage& box : m_env->fakes.message->shown)
            texts << box.text;
        return QStringLiteral("opened %1, %2 opened by the program: %3")
            .arg(opened)
            .arg(m_env->fakes.spreadsheet->opened.size())
            .arg(texts.join(u'|'));
    };

    QString told;
    // Writing beyond a file-size limit fails with EFBIG. For the read-only folder the cause is
    // taken from a real failed open in that folder, so the expected text matches the platform's
    // wording.
    QString cause = qt_error_string(EFBIG);
    if (room >= 0) {
        told = FileSizeLimit::run(rlim_t(room), exportRows);
    } else {
        const ReadOnlyFolder readOnly(temporary.path());
        QVERIFY(readOnly.ok());
        QFile plain(temporary.filePath(QStringLiteral("plain.xlsx")));
        QVERIFY(!plain.open(QIODevice::WriteOnly));
        cause = plain.errorString();
        told = exportRows();
    }

    // Nothing is opened and only the failure message with its cause is shown.
    QCOMPARE(told, QStringLiteral("opened 0, 0 opened by the program: ") +
                       getStringWithArgs(3046, {QStringLiteral("|1"), cause}));
    // The user is not told that the spreadsheet program is missing.
    QVERIFY(!told.contains(getString(3043)));
    // No file, complete or partial, is left in the temporary folder.
    QCOMPARE(QDir(temporary.path()).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(tst_ProfileExport)
#include "tst_profileexport.moc"
