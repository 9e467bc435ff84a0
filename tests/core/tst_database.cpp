/*
 * Tests the database layer end to end. The checks cover date-literal rewriting and stored dates,
 * script splitting and file creation, refused opens, the schema, constraints, recordset and
 * engine-row reading, workspace transactions and savepoints. They also cover a logbook in a
 * read-only folder, locked by another connection, or on a full, failing or size-limited disk. Each
 * test gets a new TestEnvironment in init(), and cleanup() tears it down after clearing the
 * private-copy hook and rolling back any transaction left open. Helpers build the logbook file,
 * add logbooks and dives through table recordsets, and read the engine's key back with
 * lastModified(). Another program is played by OtherConnection, a separate Qt SQLite connection to
 * the same file.
 */
#include "Database.h"
#include "DbConnection.h"
#include "DbError.h"
#include "EngineRows.h"
#include "ErrorOf.h"
#include "FileSizeLimit.h"
#include "FullDisk.h"
#include "MainModule.h"
#include "PrivateCopy.h"
#include "ReadOnlyFolder.h"
#include "Recordset.h"
#include "RuntimeError.h"
#include "SavepointGuard.h"
#include "SqlDates.h"
#include "SqlScript.h"
#include "TestEnvironment.h"
#include "TransactionGuard.h"
#include "WallClock.h"
#include "Workspace.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// Qt Test runs each private slot as one test, with init() before it and cleanup() after it. A slot
// that has a matching _data slot runs once per row that slot adds, reading the row's columns with
// QFETCH.
class tst_Database : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rewriteDateLiterals_data();
    void rewriteDateLiterals();
    void dateLiteralIgnoresLocale();
    void storedDateTimes();
    void splitScript();

    void openRefusesMissingOrForeignFiles_data();
    void openRefusesMissingOrForeignFiles();
    void createDatabaseNeverOverwrites();
    void schemaHasEveryColumn();

    void duplicateDiveIsRefused();
    void tooLongTextIsRefused_data();
    void tooLongTextIsRefused();
    void deletingLogbookDeletesItsDives();
    void keysAreNeverReused();
    void unsetNumericColumnsHoldZero();
    void diveNeedsItsLogbook();
    void userTextIsBound();
    void dateLiteralsInStatements();

    void readingByName();
    void readingPastTheEnd();
    void engineRowsReadAsRecordsetDoes();
    void engineRowsErrors();
    void dynasetMovesAndCounts();
    void editWritesTheCurrentRow();

    void oneConnectionPerFile();
    void transactionCoversLaterOpens();
    void rollbackUndoesEveryWrite();
    void guardRollsBackUnlessCommitted();
    void savepointUndoesOnlyItsStep_data();
    void savepointUndoesOnlyItsStep();
    void transactionMisuse();

    void logbookIsOneFile();
    void writeAheadFileTurnsBack();
    void readOnlyPlace();
    void lockCodesAreLocked_data();
    void lockCodesAreLocked();
    void keysComeFromTheEngine();
    void lockAtTheFirstReadIsALock();
    void readOnlyPlaceReadsTheWriteAheadLog();
    void readOnlyPlaceShowsTheLastSavedState_data();
    void readOnlyPlaceShowsTheLastSavedState();
    void readOnlyPlaceThroughALink_data();
    void readOnlyPlaceThroughALink();
    void readOnlyPlaceWithoutATemporaryFolder_data();
    void readOnlyPlaceWithoutATemporaryFolder();
    void failedWriteSaysWhetherTheTransactionIsOpen_data();
    void failedWriteSaysWhetherTheTransactionIsOpen();
    void writePastASizeLimitIsTold_data();
    void writePastASizeLimitIsTold();
    void failingDiskIsToldWhereItFails_data();
    void failingDiskIsToldWhereItFails();

private:
    // folder() is joined to the file name with no separator, so the environment's folder string
    // must already end in one.
    QString path() const { return m_env->folder() + QStringLiteral("dives.mdb"); }
    Database freshDatabase();
    qint32 addLogbook(Database& db, const QString& name);
    qint32 addDive(Database& db, qint32 logbook, const QDateTime& when);
    // `count` dives a minute apart, each with a profile of pages of its own, in one transaction.
    void addLongDives(Database& db, qint32 logbook, int count);
    // The logbooks' names in key order, then the number of dives.
    QStringList logbooksAndDives(Database& db);
    // The logbook as another program left it in a folder of its own: stopped in the middle of a
    // write that outgrew its cache, with its side file `side` beside it.
    QString interruptedWrite(const QString& side);

    // Replaced in every init() and reset in every cleanup(). It supplies the folder under test and
    // the fakes whose shown messages and queued answers the read-only tests inspect.
    std::unique_ptr<TestEnvironment> m_env;
};

void tst_Database::init() {
    m_env = std::make_unique<TestEnvironment>();
}

// The default workspace is shared by every test. Clearing the hook and rolling back an open
// transaction here keeps a test that failed midway from leaving either behind for the next one.
void tst_Database::cleanup() {
    PrivateCopy::setBeforeEachFile({});
    if (Workspace::defaultWorkspace().inTransaction())
        Workspace::defaultWorkspace().rollback();
    m_env.reset();
}

// createDatabase refuses a path that already exists (see createDatabaseNeverOverwrites), so a
// second call within one test would throw rather than give an empty logbook.
Database tst_Database::freshDatabase() {
    SqlScript::createDatabase(path(), SqlScript::currentSchema());
    return Database::open(path());
}

// Only FILENAME and DIVE_MODEL vary in meaning here; CREATION_DATE is fixed. The engine assigns
// FILE_ID when update() writes the row, and lastModified() returns that key.
qint32 tst_Database::addLogbook(Database& db, const QString& name) {
    Recordset rs = Recordset::table(db, QStringLiteral("FILE"));
    rs.addNew();
    rs.setValue(QStringLiteral("FILENAME"), name);
    rs.setValue(QStringLiteral("DIVE_MODEL"), 1);
    rs.setValue(QStringLiteral("CREATION_DATE"), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    rs.update();
    return rs.lastModified().toInt();
}

// The tests below expect two things of the DIVE table. A second dive in the same logbook at the
// same DATETIME is refused with DuplicateKey, and a FILE_ID that names no logbook is refused with
// RelatedRecordRequired.
qint32 tst_Database::addDive(Database& db, qint32 logbook, const QDateTime& when) {
    Recordset rs = Recordset::table(db, QStringLiteral("DIVE"));
    rs.addNew();
    rs.setValue(QStringLiteral("FILE_ID"), logbook);
    rs.setValue(QStringLiteral("DATETIME"), when);
    rs.update();
    return rs.lastModified().toInt();
}

// Dates run from 09:00 on 14 March 2004, one minute per dive, so a count above 60 would reach an
// invalid QTime. If an insert throws, the guard leaves scope uncommitted and every insert is
// undone, as guardRollsBackUnlessCommitted shows.
void tst_Database::addLongDives(Database& db, qint32 logbook, int count) {
    TransactionGuard transaction;
    for (int minute = 0; minute < count; ++minute)
        db.execute(QStringLiteral("INSERT INTO DIVE (FILE_ID, DATETIME, SAMPLE) VALUES (?, ?, ?)"),
                   {logbook, QDateTime(QDate(2004, 3, 14), QTime(9, minute)), QString(20000, u'0')});
    transaction.commit();
}

QStringList tst_Database::logbooksAndDives(Database& db) {
    QStringList found;
    for (Recordset rs(db, QStringLiteral("SELECT FILENAME FROM FILE ORDER BY FILE_ID")); !rs.eof(); rs.moveNext())
        found << rs.value(0).toString();
    // A count query always yields exactly one row, so value(0) is read without checking eof().
    Recordset dives(db, QStringLiteral("SELECT count(*) FROM DIVE"));
    return found << QStringLiteral("dives: %1").arg(dives.value(0).toInt());
}

// Each row pairs a statement with what rewriteDateLiterals must return. A #month/day/year
// [hh:mm[:ss]]# literal outside quotes becomes quoted 'yyyy-MM-dd hh:mm:ss' text. Missing seconds
// become 00 and a missing time becomes midnight. For example, #3/1/2004# gives '2004-03-01
// 00:00:00'.
void tst_Database::rewriteDateLiterals_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no literal") << "SELECT * FROM DIVE WHERE DIVE_ID = 5"
                                << "SELECT * FROM DIVE WHERE DIVE_ID = 5";
    QTest::newRow("minute literal") << "UPDATE DIVE SET [DATETIME] = #03/14/2004 09:05# WHERE DIVE_ID = 5"
                                    << "UPDATE DIVE SET [DATETIME] = '2004-03-14 09:05:00' WHERE DIVE_ID = 5";
    QTest::newRow("filter range")
        << "SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL AND [DATETIME] BETWEEN #05/01/2004 14:30# AND "
           "#05/31/2004 14:30#  ORDER BY [DATETIME] DESC"
        << "SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL AND [DATETIME] BETWEEN '2004-05-01 14:30:00' AND "
           "'2004-05-31 14:30:00'  ORDER BY [DATETIME] DESC";
    QTest::newRow("date only") << "x > #3/1/2004#"
                               << "x > '2004-03-01 00:00:00'";
    QTest::newRow("with seconds") << "x < #12/31/1999 23:59:58#"
                                  << "x < '1999-12-31 23:59:58'";
    // Inside a quoted string the number signs are ordinary text and are not touched.
    QTest::newRow("in quotes untouched") << "x = '#03/14/2004 09:05#'"
                                         << "x = '#03/14/2004 09:05#'";
    // The doubled quote does not end the string, so the first literal is still inside the text.
    // Only the literal after AND is rewritten.
    QTest::newRow("quote doubled inside text") << "x = 'a''#1/1/2000#' AND y = #1/1/2000#"
                                               << "x = 'a''#1/1/2000#' AND y = '2000-01-01 00:00:00'";
    // 30 February is not a valid date, so the literal is passed through unchanged.
    QTest::newRow("impossible date left for the engine") << "x = #02/30/2004 09:05#"
                                                         << "x = #02/30/2004 09:05#";
    QTest::newRow("not a date") << "x = #abc# AND y = 1"
                                << "x = #abc# AND y = 1";
    // There is no closing number sign, so nothing counts as a literal.
    QTest::newRow("lone number sign") << "x = #03/14/2004"
                                      << "x = #03/14/2004";
    QTest::newRow("NULL date") << "UPDATE DIVE SET [DATETIME] = NULL"
                               << "UPDATE DIVE SET [DATETIME] = NULL";
}

// Pure text transformation: no database is opened for these rows.
void tst_Database::rewriteDateLiterals() {
    QFETCH(QString, statement);
    QFETCH(QString, expected);
    QCOMPARE(SqlDates::rewriteDateLiterals(statement), expected);
}

// toLiteral writes month/day/year with two-digit fields and drops the seconds, so 09:05:42 gives
// 09:05. The result must not depend on the default locale. An invalid QDateTime gives the bare
// text NULL.
void tst_Database::dateLiteralIgnoresLocale() {
    // The default locale is process-wide, so it is saved here and set back before the last check.
    const QLocale before;
    for (const QLocale::Language language : {QLocale::German, QLocale::Arabic, QLocale::English}) {
        QLocale::setDefault(QLocale(language));
        QCOMPARE(SqlDates::toLiteral(QDateTime(QDate(2004, 3, 14), QTime(9, 5, 42))),
                 QStringLiteral("#03/14/2004 09:05#"));
    }
    QLocale::setDefault(before);
    QCOMPARE(SqlDates::toLiteral(QDateTime()), QStringLiteral("NULL"));
}

// The stored form keeps the seconds, unlike the literal. It reads back through fromStored as the
// same wall-clock time that wallClock builds from the date and time. An invalid date stores NULL.
// A NULL value, or day-first text such as 14/03/2004, reads back as an invalid date.
void tst_Database::storedDateTimes() {
    const QDateTime when(QDate(2004, 3, 14), QTime(9, 5, 42));
    QCOMPARE(SqlDates::toStored(when).toString(), QStringLiteral("2004-03-14 09:05:42"));
    QCOMPARE(SqlDates::fromStored(SqlDates::toStored(when)), SqlDates::wallClock(when.date(), when.time()));
    QVERIFY(SqlDates::toStored(QDateTime()).isNull());
    QVERIFY(!SqlDates::fromStored(QVariant()).isValid());
    QVERIFY(!SqlDates::fromStored(QStringLiteral("14/03/2004")).isValid());
}

// The split must ignore the semicolon inside the -- comment and the one inside the quoted string.
// It keeps the doubled quote as written, drops the comment and the trailing semicolons, and yields
// nothing for the blank tail.
void tst_Database::splitScript() {
    const QStringList statements = SqlScript::split(QStringLiteral(
        "-- a comment; with a semicolon\nCREATE TABLE T (A TEXT);\nINSERT INTO T VALUES ('x;y''z');\n\n"));
    QCOMPARE(statements, QStringList({QStringLiteral("CREATE TABLE T (A TEXT)"),
                                      QStringLiteral("INSERT INTO T VALUES ('x;y''z')")}));
}

// Each row names what lies at path() and the error Database::open must raise. A missing path gives
// FileNotFound and a directory gives CannotOpenFile. Plain text, 4096 bytes of 0x01, and a
// zero-length file all give NotADatabase.
void tst_Database::openRefusesMissingOrForeignFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("error");
    QTest::newRow("missing") << "missing" << DbError::FileNotFound;
    QTest::newRow("not a database") << "text" << DbError::NotADatabase;
    QTest::newRow("empty-looking garbage") << "zeros" << DbError::NotADatabase;
    QTest::newRow("a folder") << "folder" << DbError::CannotOpenFile;
    QTest::newRow("empty file") << "empty" << DbError::NotADatabase;
}

void tst_Database::openRefusesMissingOrForeignFiles() {
    QFETCH(QString, kind);
    QFETCH(int, error);
    QByteArray content;
    if (kind == QLatin1String("text"))
        content = "These are my dives, not a database.\n";
    else if (kind == QLatin1String("zeros"))
        content = QByteArray(4096, '\x01');
    // For the folder case, mkpath creates a directory at the logbook's own path.
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path()));
    } else if (!content.isEmpty() || kind == QLatin1String("empty")) {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QString description;
    // errorOf runs the lambda and returns the number of the error it raised, filling description.
    // Every refusal must name the path it refused.
    QCOMPARE(errorOf([&] { Database::open(path()); }, &description), error);
    QVERIFY2(description.contains(path()), qPrintable(description));
    // Nothing is created or written.
    if (kind == QLatin1String("missing"))
        QVERIFY(!QFileInfo::exists(path()));
    // Whatever was there must come back byte for byte, so opening may not format, pad or stamp a
    // foreign or empty file.
    if (!content.isEmpty() || kind == QLatin1String("empty")) {
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }
    // A refused open must not leave a journal or write-ahead file beside the path either.
    for (const char* side : {"-wal", "-shm", "-journal"})
        QVERIFY(!QFileInfo::exists(path() + QLatin1String(side)));
}

// Two checks on createDatabase. On an existing logbook it raises Reserved and leaves the rows
// already saved. A script whose second statement is not SQL also fails, and leaves no partly built
// file.
void tst_Database::createDatabaseNeverOverwrites() {
    {
        Database db = freshDatabase();
        addLogbook(db, QStringLiteral("Kept"));
    }
    QCOMPARE(errorOf([&] { SqlScript::createDatabase(path(), SqlScript::currentSchema()); }), DbError::Reserved);
    Database db = Database::open(path());
    Recordset rs(db, QStringLiteral("SELECT FILENAME FROM FILE"));
    QCOMPARE(rs.value(0).toString(), QStringLiteral("Kept"));
    // A script that fails leaves no file behind.
    const QString other = m_env->folder() + QStringLiteral("broken.mdb");
    // Only that some error is raised is required here, not which number.
    QVERIFY(errorOf([&] { SqlScript::createDatabase(other, QStringLiteral("CREATE TABLE T (A);\nNOT SQL;")); }) != 0);
    QVERIFY(!QFileInfo::exists(other));
}

// The column order each table recordset reports must match these lists exactly, so adding,
// removing or reordering a schema column fails the test. The VERSION row with ID 0 must read 2.2.
void tst_Database::schemaHasEveryColumn() {
    Database db = freshDatabase();
    const QStringList dive = {"DIVE_ID",
                              "FILE_ID",
                              "DATETIME",
                              "DIVE_TIME",
                              "MAX_DEPTH",
                              "MIN_TEMP",
                              "WATER_MODE",
                              "ASCENT_MODE",
                              "BUZZER_FLAG",
                              "STOP_MODE",
                              "ALTITUDE_FLAG",
                              "DIVE_MODE",
                              "VRIS_FLAG",
                              "DECO_FLAG",
                              "VIOLATION_STOP_FLAG",
                              "ASCENT_FLAG",
                              "DECO_STOP_FLAG",
                              "MIX_NITROX",
                              "PPO2",
                              "START_CNS",
                              "MAX_CNS",
                              "TISSUE_1",
                              "TISSUE_2",
                              "TISSUE_3",
                              "TISSUE_4",
                              "TISSUE_5",
                              "TISSUE_6",
                              "TISSUE_7",
                              "TISSUE_8",
                              "TISSUE_9",
                              "TISSUE_10",
                              "TISSUE_11",
                              "SAMPLE",
                              "DIVER",
                              "LOCATION",
                              "POINT",
                              "INSTRUCTOR",
                              "DIVEMASTER",
                              "FRIEND",
                              "ACTIVITY",
                              "WEATHER",
                              "WETSUIT",
                              "AIR_TEMPERATURE",
                              "WEIGHT",
                              "MEMO",
                              "PICTURE",
                              "AUTOZERO",
                              "AIRTIME_FLAG",
                              "VOLUME_MEASURE",
                              "RESERVE100_FLAG",
                              "DEPTH_M_PREC",
                              "DEPTH_M",
                              "DIVE_DAYS",
                              "TSR",
                              "TANK_VOLUME",
                              "TANK_PRESSURE",
                              "TANK_USE",
                              "START_TANK_PRESSURE",
                              "STOP_TANK_PRESSURE",
                              "RESERVE50",
                              "RESERVE100",
                              "DEEP_STOP_1",
                              "DEEP_STOP_2",
                              "IS_SIMUL"};
    // QMap iterates in key order, so the tables are checked DIVE, FILE, VERSION. Each check stands
    // alone, so the order does not change the result.
    const QMap<QString, QStringList> tables = {
        {QStringLiteral("FILE"), {"FILE_ID", "FILENAME", "DIVE_MODEL", "CREATION_DATE"}},
        {QStringLiteral("DIVE"), dive},
        {QStringLiteral("VERSION"), {"ID", "VERSION"}}};
    for (auto it = tables.begin(); it != tables.end(); ++it) {
        Recordset rs = Recordset::table(db, it.key());
        QStringList columns;
        for (int i = 0; i < rs.fieldCount(); ++i)
            columns.append(rs.fieldName(i));
        QCOMPARE(columns, it.value());
    }
    Recordset version(db, QStringLiteral("SELECT * FROM VERSION where ID = 0"));
    QCOMPARE(version.value(QStringLiteral("VERSION")).toString(), QStringLiteral("2.2"));
}

void tst_Database::duplicateDiveIsRefused() {
    Database db = freshDatabase();
    const qint32 logbook = addLogbook(db, QStringLiteral("Elba"));
    const QDateTime when(QDate(2004, 3, 14), QTime(9, 5));
    const qint32 first = addDive(db, logbook, when);
    // The depth is set so the final read can show that the refused duplicate did not replace or
    // alter the first dive.
    db.execute(QStringLiteral("UPDATE DIVE SET MAX_DEPTH = 18.5 WHERE DIVE_ID = ?"), {first});

    QCOMPARE(errorOf([&] { addDive(db, logbook, when); }), DbError::DuplicateKey);
    // Re-dating another dive onto the same minute is refused the same way.
    const qint32 second = addDive(db, logbook, when.addSecs(3600));
    // The literal is `when` itself, 09:05 on 14 March 2004. Moving the second dive from 10:05 onto
    // it therefore collides with the first dive in the same logbook.
    QCOMPARE(errorOf([&] {
                 db.execute(QStringLiteral("UPDATE DIVE SET [DATETIME] = #03/14/2004 09:05# WHERE DIVE_ID = ?"),
                            {second});
             }),
             DbError::DuplicateKey);
    // The same minute in another logbook is another dive.
    addDive(db, addLogbook(db, QStringLiteral("Giglio")), when);

    Recordset rs(db, QStringLiteral("SELECT MAX_DEPTH FROM DIVE WHERE DIVE_ID = ?"), {first});
    QCOMPARE(rs.value(0).toDouble(), 18.5);
}

// Each row names a text column and its limit in characters. The test writes exactly that many,
// then one more.
void tst_Database::tooLongTextIsRefused_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("limit");
    QTest::newRow("logbook name") << "FILE"
                                  << "FILENAME" << 50;
    QTest::newRow("diver") << "DIVE"
                           << "DIVER" << 50;
    QTest::newRow("location") << "DIVE"
                              << "LOCATION" << 100;
    QTest::newRow("weight") << "DIVE"
                            << "WEIGHT" << 20;
}

void tst_Database::tooLongTextIsRefused() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(int, limit);
    Database db = freshDatabase();
    const qint32 logbook = addLogbook(db, QStringLiteral("Elba"));
    addDive(db, logbook, QDateTime(QDate(2004, 3, 14), QTime(9, 5)));
    // There is no WHERE clause because each table holds one row at this point: the Elba logbook or
    // its single dive.
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, column);
    // The limit counts characters, not bytes.
    db.execute(update, {QString(limit, QChar(0x00E8))});
    // One ASCII character over the limit is refused with FieldTooSmall, and the earlier accented
    // value must remain.
    QCOMPARE(errorOf([&] { db.execute(update, {QString(limit + 1, u'x')}); }), DbError::FieldTooSmall);
    Recordset rs(db, QStringLiteral("SELECT %1 FROM %2").arg(column, table));
    QCOMPARE(rs.value(0).toString(), QString(limit, QChar(0x00E8)));
}

void tst_Database::deletingLogbookDeletesItsDives() {
    Database db = freshDatabase();
    const qint32 gone = addLogbook(db, QStringLiteral("Gone"));
    const qint32 kept = addLogbook(db, QStringLiteral("Kept"));
    // Each hour from 09:00 to 11:00 gets a dive in both logbooks. The minutes repeat across
    // logbooks without colliding, since the duplicate rule is per logbook.
    for (int h = 0; h < 3; ++h) {
        addDive(db, gone, QDateTime(QDate(2004, 3, 14), QTime(9 + h, 0)));
        addDive(db, kept, QDateTime(QDate(2004, 3, 14), QTime(9 + h, 0)));
    }
    // execute returns the number of rows the statement changed: just the one logbook. The test
    // then expects that logbook's dives to have gone with it.
    QCOMPARE(db.execute(QStringLiteral("DELETE FROM FILE WHERE FILE_ID = ") + QString::number(gone)), 1);
    // Grouping must leave a single group, the kept logbook with its three dives, and then end.
    Recordset rs(db, QStringLiteral("SELECT FILE_ID, count(*) FROM DIVE GROUP BY FILE_ID"));
    QCOMPARE(rs.value(0).toInt(), kept);
    QCOMPARE(rs.value(1).toInt(), 3);
    rs.moveNext();
    QVERIFY(rs.eof());
}

void tst_Database::keysAreNeverReused() {
    Database db = freshDatabase();
    const qint32 first = addLogbook(db, QStringLiteral("One"));
    const qint32 second = addLogbook(db, QStringLiteral("Two"));
    // Keys grow with each insert.
    QVERIFY(second > first);
    db.execute(QStringLiteral("DELETE FROM FILE WHERE FILE_ID = ?"), {second});
    // The highest key, Two's, was deleted, yet Three must get a key above it, so a freed key is
    // not handed out again.
    QVERIFY(addLogbook(db, QStringLiteral("Three")) > second);

    // The engine assigns the new dive's key when the row is written; it is read back at once.
    Recordset rs = Recordset::table(db, QStringLiteral("DIVE"));
    rs.addNew();
    // Before update() the new row has no key at all; it is not reserved in advance.
    QVERIFY(rs.value(QStringLiteral("DIVE_ID")).isNull());
    rs.setValue(QStringLiteral("FILE_ID"), first);
    rs.setValue(QStringLiteral("DATETIME"), QDateTime(QDate(2004, 3, 14), QTime(9, 5)));
    rs.update();
    const QVariant key = rs.lastModified();
    QVERIFY(key.toInt() > 0);
    Recordset check(db, QStringLiteral("SELECT DIVE_ID FROM DIVE"));
    // The single dive's stored key must equal what lastModified() reported.
    QCOMPARE(check.value(0), key);
}

// A dive written with only FILE_ID and DATETIME must read 0 in its numeric columns, not NULL.
// SAMPLE and DIVER stay NULL, and the date must keep its wall-clock value.
void tst_Database::unsetNumericColumnsHoldZero() {
    Database db = freshDatabase();
    const qint32 id = addDive(db, addLogbook(db, QStringLiteral("Elba")), QDateTime(QDate(2004, 3, 14), QTime(9, 5)));
    Recordset rs(db, QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID = ?"), {id});
    for (const char* column : {"DIVE_TIME", "MAX_DEPTH", "DIVE_MODE", "TISSUE_11", "ACTIVITY", "AUTOZERO", "TSR",
                               "DEEP_STOP_2", "IS_SIMUL"}) {
        const QVariant value = rs.value(QLatin1String(column));
        // The null check comes first because a NULL QVariant also converts to 0 and would pass the
        // second test on its own.
        QVERIFY2(!value.isNull() && value.toDouble() == 0, column);
    }
    QVERIFY(rs.isNull(QStringLiteral("SAMPLE")));
    QVERIFY(rs.isNull(QStringLiteral("DIVER")));
    QCOMPARE(wallClockText(rs.dateTime(QStringLiteral("DATETIME"))),
             wallClockText(QDateTime(QDate(2004, 3, 14), QTime(9, 5))));
}

void tst_Database::diveNeedsItsLogbook() {
    Database db = freshDatabase();
    // A fresh database holds no logbook, so key 42 names nothing and the insert is refused.
    QCOMPARE(errorOf([&] { addDive(db, 42, QDateTime(QDate(2004, 3, 14), QTime(9, 5))); }),
             DbError::RelatedRecordRequired);
}

void tst_Database::userTextIsBound() {
    Database db = freshDatabase();
    // The name holds quotes, a semicolon, a statement and a comment marker.
    const QString name = QStringLiteral("O'Brien'; DROP TABLE DIVE; --");
    const qint32 id = addLogbook(db, QStringLiteral("x"));
    // Bound as a value, the name is stored as written and matched as written by the SELECT.
    // Opening DIVE afterwards must still work.
    db.execute(QStringLiteral("UPDATE FILE SET FILENAME = ? WHERE FILE_ID = ?"), {name, id});
    Recordset rs(db, QStringLiteral("SELECT FILE_ID FROM FILE WHERE FILENAME = ?"), {name});
    QCOMPARE(rs.value(0).toInt(), id);
    Recordset::table(db, QStringLiteral("DIVE")); // still there
}

// Four dives straddle the bounds. 14:29:59 on 1 May is one second before the lower bound, and
// 14:31 on 31 May is one minute past the upper. Only the two 14:30 dives match, and they come
// newest first, so the 31 May one leads.
void tst_Database::dateLiteralsInStatements() {
    Database db = freshDatabase();
    const qint32 logbook = addLogbook(db, QStringLiteral("Elba"));
    addDive(db, logbook, QDateTime(QDate(2004, 5, 1), QTime(14, 29, 59)));
    const qint32 inside = addDive(db, logbook, QDateTime(QDate(2004, 5, 1), QTime(14, 30)));
    const qint32 last = addDive(db, logbook, QDateTime(QDate(2004, 5, 31), QTime(14, 30)));
    addDive(db, logbook, QDateTime(QDate(2004, 5, 31), QTime(14, 31)));
    Recordset rs(db, QStringLiteral("SELECT DIVE_ID FROM DIVE WHERE DIVE_ID IS NOT NULL AND [DATETIME] BETWEEN "
                                    "#05/01/2004 14:30# AND #05/31/2004 14:30# ORDER BY [DATETIME] DESC"));
    QCOMPARE(rs.value(0).toInt(), last);
    rs.moveNext();
    QCOMPARE(rs.value(0).toInt(), inside);
    rs.moveNext();
    QVERIFY(rs.eof());
}

void tst_Database::readingByName() {
    Database db = freshDatabase();
    const qint32 logbook = addLogbook(db, QStringLiteral("Elba"));
    addDive(db, logbook, QDateTime(QDate(2004, 3, 14), QTime(9, 5)));
    // In both join orders "DIVE.FILE_ID" is the dive's column and names ignore case.
    for (const QString& statement : {QStringLiteral("SELECT * FROM DIVE, FILE WHERE FILE.FILE_ID = DIVE.FILE_ID"),
                                     QStringLiteral("SELECT * FROM FILE INNER JOIN DIVE ON FILE.FILE_ID = "
                                                    "DIVE.FILE_ID")}) {
        Recordset rs(db, statement);
        QVERIFY(!rs.eof());
        QCOMPARE(rs.value(QStringLiteral("DIVE.FILE_ID")).toInt(), logbook);
        QCOMPARE(rs.value(QStringLiteral("filename")).toString(), QStringLiteral("Elba"));
        QVERIFY(rs.fieldIndex(QStringLiteral("DIVE.FILE_ID")) != rs.fieldIndex(QStringLiteral("FILE.FILE_ID")));
        // Unlike EngineRows, which answers -1, Recordset raises ItemNotFound for an unknown name.
        QCOMPARE(errorOf([&] { rs.value(QStringLiteral("NO_SUCH_COLUMN")); }), DbError::ItemNotFound);
    }
}

// An empty forward-only set starts at eof. Reading a field or moving on raises NoCurrentRecord.
// Moving back to the first row raises NotSupported, since such a set only moves forward. A
// statement on an unknown table fails with Reserved when the recordset is built.
void tst_Database::readingPastTheEnd() {
    Database db = freshDatabase();
    Recordset rs(db, QStringLiteral("SELECT * FROM DIVE"), {}, Recordset::ForwardOnly);
    QVERIFY(rs.eof());
    QCOMPARE(errorOf([&] { rs.value(QStringLiteral("DIVE_ID")); }), DbError::NoCurrentRecord);
    QCOMPARE(errorOf([&] { rs.moveNext(); }), DbError::NoCurrentRecord);
    QCOMPARE(errorOf([&] { rs.moveFirst(); }), DbError::NotSupported);
    QCOMPARE(errorOf([&] { Recordset(db, QStringLiteral("SELECT * FROM NOWHERE")); }), DbError::Reserved);
}

// The readers of many rows go straight to the engine: every column, by position and by name, reads
// as the recordset reads it, NULL, numbers, texts and bytes alike, with bound values and date literals.
void tst_Database::engineRowsReadAsRecordsetDoes() {
    Database db = freshDatabase();
    const qint32 logbook = addLogbook(db, QStringLiteral("Elba"));
    const qint32 dive = addDive(db, logbook, QDateTime(QDate(2004, 3, 14), QTime(9, 5)));
    addDive(db, logbook, QDateTime(QDate(2004, 3, 15), QTime(9, 5)));
    // The first dive gets one value of each kind: a non-ASCII text, a number, a digit string,
    // bytes starting with a zero byte (hence the explicit length 5), and an explicit NULL.
    db.execute(QStringLiteral("UPDATE DIVE SET DIVER = ?, MAX_DEPTH = 12.5, SAMPLE = ?, PICTURE = ?, WEIGHT = NULL "
                              "WHERE DIVE_ID = ?"),
               {QStringLiteral("Ann Ö"), QStringLiteral("0123000200000000"), QByteArray("\x00\x01pic", 5), dive});
    // Both readers get the same statement, bound logbook key and date literal. The literal keeps
    // only the 14 March dive, and the CAST adds a column whose value comes back as bytes.
    const QString statement =
        QStringLiteral("SELECT *, CAST(DIVE.SAMPLE AS BLOB) AS BYTES FROM DIVE, FILE WHERE FILE.FILE_ID = "
                       "DIVE.FILE_ID AND DIVE.FILE_ID = ? AND [DATETIME] < #03/15/2004 00:00# ORDER BY DIVE_ID");
    // A forward-only recordset is used as the reference the engine rows must match column by
    // column.
    Recordset expected(db, statement, {logbook}, Recordset::ForwardOnly);
    EngineRows rows(db, statement, {logbook});
    QVERIFY(!rows.atEnd());
    QCOMPARE(rows.columnCount(), expected.fieldCount());
    for (int c = 0; c < rows.columnCount(); ++c) {
        const QString name = expected.fieldName(c);
        QCOMPARE(rows.fieldName(c), name);
        // A lower-case name must find the same position the recordset gives for the exact name, so
        // lookup ignores case.
        QCOMPARE(rows.fieldIndex(name.toLower()), expected.fieldIndex(name));
        QCOMPARE(rows.value(c), expected.value(c));
        QCOMPARE(rows.value(c).isNull(), expected.value(c).isNull());
    }
    QVERIFY(rows.fieldIndex(QStringLiteral("DIVE.FILE_ID")) != rows.fieldIndex(QStringLiteral("FILE.FILE_ID")));
    // An unknown name gives -1 here instead of an error.
    QCOMPARE(rows.fieldIndex(QStringLiteral("NO_SUCH_COLUMN")), -1);
    const int bytes = rows.fieldIndex(QStringLiteral("BYTES"));
    QCOMPARE(rows.type(bytes), EngineRows::Blob);
    // The CAST column's bytes are the stored digit text, unchanged.
    QCOMPARE(rows.bytes(bytes).toByteArray(), QByteArray("0123000200000000"));
    QCOMPARE(rows.number(rows.fieldIndex(QStringLiteral("MAX_DEPTH"))), 12.5);
    QCOMPARE(rows.text(rows.fieldIndex(QStringLiteral("DIVER"))), QStringLiteral("Ann Ö"));
    QVERIFY(rows.isNull(rows.fieldIndex(QStringLiteral("WEIGHT"))));
    rows.next();
    QVERIFY(rows.atEnd()); // the second dive is after the literal
}

void tst_Database::engineRowsErrors() {
    Database db = freshDatabase();
    // A statement with no rows starts at the end, and next() there raises NoCurrentRecord.
    EngineRows none(db, QStringLiteral("SELECT * FROM DIVE"));
    QVERIFY(none.atEnd());
    QCOMPARE(errorOf([&] { none.next(); }), DbError::NoCurrentRecord);
    QString description;
    // A bad table fails at construction with Reserved, and the description names the table.
    QCOMPARE(errorOf([&] { EngineRows(db, QStringLiteral("SELECT * FROM NOWHERE")); }, &description),
             DbError::Reserved);
    QVERIFY2(description.contains(QStringLiteral("NOWHERE")), qPrintable(description));
    // The connection may close once the rows are gone.
    db.close();
}

void tst_Database::dynasetMovesAndCounts() {
    Database db = freshDatabase();
    const qint32 logbook = addLogbook(db, QStringLiteral("Elba"));
    for (int h = 0; h < 4; ++h)
        addDive(db, logbook, QDateTime(QDate(2004, 3, 14), QTime(9 + h, 0)));
    // This default recordset can move back, unlike the forward-only ones above.
    Recordset rs(db, QStringLiteral("SELECT DIVE_ID FROM DIVE ORDER BY DIVE_ID"));
    const QVariant first = rs.value(0);
    rs.moveNext();
    // Asked while on the second row; the next check shows the position did not move.
    QCOMPARE(rs.recordCount(), 4);
    QCOMPARE(rs.value(0).toInt(), first.toInt() + 1); // counting does not move
    int rows = 0;
    // moveFirst rewinds to the first dive. The loop counts four and stops at eof, where
    // recordCount still reports four.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        ++rows;
    QCOMPARE(rows, 4);
    QCOMPARE(rs.recordCount(), 4);
    QVERIFY(rs.eof());
}

void tst_Database::editWritesTheCurrentRow() {
    Database db = freshDatabase();
    const qint32 logbook = addLogbook(db, QStringLiteral("Elba"));
    addLogbook(db, QStringLiteral("Giglio"));
    // Opened by table name, the set sits on the first logbook, Elba, as lastModified() later
    // confirms.
    Recordset rs = db.openRecordset(QStringLiteral("FILE"));
    // setValue outside an edit or add is refused with UpdateWithoutAddNew.
    QCOMPARE(errorOf([&] { rs.setValue(QStringLiteral("FILENAME"), QStringLiteral("x")); }),
             DbError::UpdateWithoutAddNew);
    rs.edit();
    rs.setValue(QStringLiteral("FILENAME"), QStringLiteral("Isola d'Elba"));
    // An unknown field name inside the edit raises ItemNotFound but does not cancel the edit; the
    // rename is still written.
    QCOMPARE(errorOf([&] { rs.setValue(QStringLiteral("NOPE"), 1); }), DbError::ItemNotFound);
    rs.update();
    QCOMPARE(rs.lastModified().toInt(), logbook);
    Recordset check(db, QStringLiteral("SELECT FILENAME FROM FILE ORDER BY FILE_ID"));
    QCOMPARE(check.value(0).toString(), QStringLiteral("Isola d'Elba"));
    check.moveNext();
    // Giglio is untouched, so only the current row was written.
    QCOMPARE(check.value(0).toString(), QStringLiteral("Giglio"));
    // A statement is not a table: there is nothing to add to.
    Recordset query(db, QStringLiteral("SELECT * FROM FILE"));
    QCOMPARE(errorOf([&] { query.addNew(); }), DbError::NotSupported);
}

// Two opens of one path share one connection. Closing one handle leaves the other usable and still
// named by the path. Using the closed handle raises RuntimeError::ObjectNotSet.
void tst_Database::oneConnectionPerFile() {
    Database a = freshDatabase();
    Database b = Database::open(path());
    QCOMPARE(a.sharedConnection(), b.sharedConnection());
    a.close();
    QVERIFY(!a.isOpen());
    QCOMPARE(b.name(), path());
    QCOMPARE(errorOf([&] { a.execute(QStringLiteral("SELECT 1")); }), RuntimeError::ObjectNotSet);
}

void tst_Database::transactionCoversLaterOpens() {
    { freshDatabase(); }
    Workspace& ws = Workspace::defaultWorkspace();
    {
        TransactionGuard transaction;
        Database db = ws.openDatabase(path()); // opened after the transaction began
        addLogbook(db, QStringLiteral("Draft"));
        db.close(); // a driver closes its handle before the dialog commits
        // The commit must still cover the write made through the handle already closed, since the
        // next open counts one logbook.
        transaction.commit();
    }
    Database db = ws.openDatabase(path());
    Recordset rs(db, QStringLiteral("SELECT count(*) FROM FILE"));
    QCOMPARE(rs.value(0).toInt(), 1);
}

// One rollback on the workspace undoes writes made through two handles to the same file: the new
// logbook, the added dive and the deleted logbook. Only the logbook saved before the transaction
// remains, with no dives.
void tst_Database::rollbackUndoesEveryWrite() {
    Database db = freshDatabase();
    const qint32 kept = addLogbook(db, QStringLiteral("Kept"));
    Workspace& ws = Workspace::defaultWorkspace();
    ws.beginTrans();
    QVERIFY(ws.inTransaction());
    Database other = ws.openDatabase(path());
    addLogbook(other, QStringLiteral("New"));
    addDive(db, kept, QDateTime(QDate(2004, 3, 14), QTime(9, 5)));
    db.execute(QStringLiteral("DELETE FROM FILE WHERE FILE_ID = ?"), {kept});
    ws.rollback();
    QVERIFY(!ws.inTransaction());
    QCOMPARE(logbooksAndDives(db), (QStringList{"Kept", "dives: 0"}));
}

// The refused dive throws before commit(), so the guard leaves scope uncommitted and rolls back.
// The logbook added first is gone, and no transaction is left open.
void tst_Database::guardRollsBackUnlessCommitted() {
    Database db = freshDatabase();
    try {
        TransactionGuard transaction;
        addLogbook(db, QStringLiteral("Lost"));
        addDive(db, 999, QDateTime(QDate(2004, 3, 14), QTime(9, 5))); // refused: no such logbook
        transaction.commit();
        QFAIL("the dive was not refused");
    } catch (const RuntimeError& e) {
        QCOMPARE(e.number(), DbError::RelatedRecordRequired);
    }
    QVERIFY(!Workspace::defaultWorkspace().inTransaction());
    Recordset rs(db, QStringLiteral("SELECT count(*) FROM FILE"));
    QCOMPARE(rs.value(0).toInt(), 0);
}

// Each row gives how the savepoint ends and the logbook names that must remain after the outer
// commit.
void tst_Database::savepointUndoesOnlyItsStep_data() {
    QTest::addColumn<QString>("end"); // how the step ends
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("released") << "release" << QStringList{QStringLiteral("Before"), QStringLiteral("Step")};
    QTest::newRow("failed inside") << "failure" << QStringList{QStringLiteral("Before")};
    QTest::newRow("rolled back") << "rollback" << QStringList{QStringLiteral("Before")};
}

// A failed step inside a transaction takes back its own writes only: what came before it stays,
// and the transaction is still there to commit.
void tst_Database::savepointUndoesOnlyItsStep() {
    QFETCH(QString, end);
    QFETCH(QStringList, kept);
    Database db = freshDatabase();
    TransactionGuard transaction;
    addLogbook(db, QStringLiteral("Before"));
    try {
        SavepointGuard step(db, QStringLiteral("step"));
        addLogbook(db, QStringLiteral("Step"));
        // On failure the throw skips rollback and release alike, so the SavepointGuard's
        // destructor has to undo the step.
        if (end == QLatin1String("failure"))
            addDive(db, 999, QDateTime(QDate(2004, 3, 14), QTime(9, 5))); // refused: no such logbook
        if (end == QLatin1String("rollback"))
            step.rollback();
        else
            step.release();
        QVERIFY(!step.isActive());
    } catch (const RuntimeError& e) {
        QCOMPARE(e.number(), DbError::RelatedRecordRequired);
    }
    // However the step ended, the outer transaction must still be open here.
    QVERIFY(Workspace::defaultWorkspace().inTransaction());
    transaction.commit();

    QStringList names;
    for (Recordset rs(db, QStringLiteral("SELECT FILENAME FROM FILE ORDER BY FILE_ID")); !rs.eof(); rs.moveNext())
        names.append(rs.value(0).toString());
    QCOMPARE(names, kept);
}

// Commit or rollback with no transaction open raises NoTransaction. A second guard while one is
// open raises TooManyTransactions and leaves the first transaction open. That first guard is never
// committed and rolls back when the test returns.
void tst_Database::transactionMisuse() {
    Workspace& ws = Workspace::defaultWorkspace();
    QCOMPARE(errorOf([&] { ws.commitTrans(); }), DbError::NoTransaction);
    QCOMPARE(errorOf([&] { ws.rollback(); }), DbError::NoTransaction);
    TransactionGuard transaction;
    QCOMPARE(errorOf([&] { TransactionGuard nested; }), DbError::TooManyTransactions);
    QVERIFY(ws.inTransaction());
}

namespace {
// A connection of its own to the file, as another program would have.
class OtherConnection {
public:
    // The static counter gives each instance a distinct connection name, since Qt connection names
    // must be unique within the process.
    explicit OtherConnection(const QString& path) : m_name(QStringLiteral("other-%1").arg(++s_count)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    // The QSqlDatabase copy is dropped in the inner block so that no handle to the connection
    // remains when removeDatabase runs.
    ~OtherConnection() {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    // A failed statement logs the driver's text and returns false, so callers can wrap the call in
    // QVERIFY.
    bool exec(const QString& sql) {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        const bool ok = query.exec(sql);
        if (!ok)
            qWarning() << query.lastError().text();
        return ok;
    }
    // Returns the first column of the first row, or an invalid QVariant if the statement fails or
    // yields no row.
    QVariant value(const QString& sql) {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    }

private:
    QString m_name;
    static inline int s_count = 0;
};

// Gives the whole file, or an empty array if it cannot be opened. The tests compare these
// snapshots to prove a file was left unchanged.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// The logbook must use delete-mode journaling with full sync, so every committed dive lives in the
// main file alone. A copy of that one file, taken while the handle is still open, must hold the
// dive and leave no side file.
void tst_Database::logbookIsOneFile() {
    Database db = freshDatabase();
    Recordset mode(db, QStringLiteral("PRAGMA journal_mode"));
    QCOMPARE(mode.value(0).toString(), QStringLiteral("delete"));
    mode.close();
    Recordset sync(db, QStringLiteral("PRAGMA synchronous"));
    QCOMPARE(sync.value(0).toInt(), 2); // FULL
    sync.close();
    addDive(db, addLogbook(db, QStringLiteral("Elba")), QDateTime(QDate(2004, 3, 14), QTime(9, 5)));

    // A copy of the file alone, made while the program runs, holds every committed dive.
    const QString copy = m_env->folder() + QStringLiteral("copy.mdb");
    QVERIFY(QFile::copy(path(), copy));
    Database other = Database::open(copy);
    Recordset rs(other, QStringLiteral("SELECT count(*) FROM DIVE"));
    QCOMPARE(rs.value(0).toInt(), 1);
    for (const char* side : {"-wal", "-shm", "-journal"})
        QVERIFY(!QFileInfo::exists(path() + QLatin1String(side)));
}

void tst_Database::writeAheadFileTurnsBack() {
    SqlScript::createDatabase(path(), SqlScript::currentSchema());
    {
        // The block closes the other connection before Database opens the file, so the WAL setting
        // is all that remains of it.
        OtherConnection other(path());
        QVERIFY(other.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
    }
    Database db = Database::open(path());
    Recordset mode(db, QStringLiteral("PRAGMA journal_mode"));
    // Opening through Database must switch the file back to delete mode.
    QCOMPARE(mode.value(0).toString(), QStringLiteral("delete"));
}

// In a folder made read-only, the logbook still opens and reads. A delete raises ReadOnly with a
// message saying so, as does an insert inside a transaction. After closing, the file's bytes are
// as they were.
void tst_Database::readOnlyPlace() {
    {
        Database db = freshDatabase();
        addDive(db, addLogbook(db, QStringLiteral("Elba")), QDateTime(QDate(2004, 3, 14), QTime(9, 5)));
    }
    const QByteArray before = contents(path());
    // ok() is false where this file system cannot make a folder read-only, and the test is then
    // skipped instead of failed.
    ReadOnlyFolder readOnly(m_env->folder());
    if (!readOnly.ok())
        QSKIP("this file system cannot make a folder read-only");

    Database db = Database::open(path());
    Recordset rs(db, QStringLiteral("SELECT count(*) FROM DIVE"));
    QCOMPARE(rs.value(0).toInt(), 1);
    rs.close();
    QString description;
    QCOMPARE(errorOf([&] { db.execute(QStringLiteral("DELETE FROM DIVE")); }, &description), DbError::ReadOnly);
    QVERIFY2(description.contains(QStringLiteral("read-only")), qPrintable(description));
    {
        TransactionGuard transaction;
        QCOMPARE(errorOf([&] { addLogbook(db, QStringLiteral("Ustica")); }), DbError::ReadOnly);
    }
    db.close();
    QCOMPARE(contents(path()), before);
}

// Each row passes an engine result code, as text, in the driver's native-code slot. fromSql must
// map the busy and locked family to Locked and both read-only codes to ReadOnly. Code 26 maps to
// NotADatabase and 2067 to DuplicateKey. The disk-full code has no own mapping and falls to
// Reserved.
void tst_Database::lockCodesAreLocked_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("error");
    QTest::newRow("busy") << "5" << DbError::Locked;
    QTest::newRow("locked") << "6" << DbError::Locked;
    QTest::newRow("busy recovery") << "261" << DbError::Locked;
    QTest::newRow("locked shared cache") << "262" << DbError::Locked;
    QTest::newRow("busy snapshot") << "517" << DbError::Locked;
    QTest::newRow("locked virtual table") << "518" << DbError::Locked;
    QTest::newRow("busy timeout") << "773" << DbError::Locked;
    QTest::newRow("read-only") << "8" << DbError::ReadOnly;
    QTest::newRow("read-only, cannot lock") << "264" << DbError::ReadOnly;
    QTest::newRow("not a database") << "26" << DbError::NotADatabase;
    QTest::newRow("unique constraint") << "2067" << DbError::DuplicateKey;
    QTest::newRow("disk full") << "13" << DbError::Reserved;
}

void tst_Database::lockCodesAreLocked() {
    QFETCH(QString, code);
    QFETCH(int, error);
    // The driver and engine texts are fixed, so only the code can decide the result.
    const QSqlError sqlError(QStringLiteral("driver"), QStringLiteral("engine"), QSqlError::StatementError, code);
    QCOMPARE(DbError::fromSql(sqlError, QStringLiteral("test")).number(), error);
}

// Another connection inserts a dive after addNew() but before update(), so a key guessed from the
// table before the write would point at that row. lastModified() must give the key of the row this
// recordset wrote, whose date is 09:05 on 14 March.
void tst_Database::keysComeFromTheEngine() {
    Database db = freshDatabase();
    const qint32 logbook = addLogbook(db, QStringLiteral("Elba"));
    Recordset rs = Recordset::table(db, QStringLiteral("DIVE"));
    rs.addNew();
    rs.setValue(QStringLiteral("FILE_ID"), logbook);
    rs.setValue(QStringLiteral("DATETIME"), QDateTime(QDate(2004, 3, 14), QTime(9, 5)));
    // Another program adds a dive between the add and the save.
    {
        OtherConnection other(path());
        QVERIFY(other.exec(
            QStringLiteral("INSERT INTO DIVE (FILE_ID, DATETIME) VALUES (%1, '2004-03-15 10:00:00')").arg(logbook)));
    }
    rs.update();
    const qint32 key = rs.lastModified().toInt();
    Recordset check(db, QStringLiteral("SELECT DATETIME FROM DIVE WHERE DIVE_ID = ?"), {key});
    QCOMPARE(check.value(0).toString(), QStringLiteral("2004-03-14 09:05:00"));
}

void tst_Database::lockAtTheFirstReadIsALock() {
    {
        Database db = freshDatabase();
        addDive(db, addLogbook(db, QStringLiteral("Elba")), QDateTime(QDate(2004, 3, 14), QTime(9, 5)));
    }
    const QByteArray before = contents(path());
    OtherConnection other(path());
    // The other connection's exclusive transaction blocks even reading the file. Database::open
    // must report Locked, saying the file is in use by another program, not that it is damaged.
    QVERIFY(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    QString description;
    QCOMPARE(errorOf([&] { Database::open(path()); }, &description), DbError::Locked);
    QVERIFY2(description.contains(QStringLiteral("in use by another program")), qPrintable(description));
    // Once the lock is released, the same file opens with its one dive, and closing it leaves its
    // bytes unchanged.
    QVERIFY(other.exec(QStringLiteral("ROLLBACK")));

    // Let go, the same file opens as it was.
    Database db = Database::open(path());
    Recordset rs(db, QStringLiteral("SELECT count(*) FROM DIVE"));
    QCOMPARE(rs.value(0).toInt(), 1);
    rs.close();
    db.close();
    QCOMPARE(contents(path()), before);
}

namespace {
// The side files a logbook may have beside it: the write-ahead log, its index, and the rollback
// journal.
const QStringList ALL_SIDE_FILES = {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};

// Copies the logbook and the side files named, as they are at this moment, into `folder`.
QString copyWithSideFiles(const QString& path, const QString& folder, const QStringList& sides = ALL_SIDE_FILES) {
    QDir().mkpath(folder);
    const QString copy = folder + QStringLiteral("/dives.mdb");
    // The leading empty string stands for the logbook itself. Absent files are skipped, and
    // QFile::copy does not overwrite a file already at the target.
    for (const QString& side : QStringList{QString()} + sides)
        if (QFileInfo::exists(path + side))
            QFile::copy(path + side, copy + side);
    return copy;
}
} // namespace

void tst_Database::readOnlyPlaceReadsTheWriteAheadLog() {
    // Created and closed at once, so only the other connection has the file open while it writes.
    freshDatabase().close();
    QString copy;
    {
        // Another program left the file in the write-ahead mode, its last dives still in the log.
        OtherConnection other(path());
        QVERIFY(other.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
        QVERIFY(other.exec(QStringLiteral("INSERT INTO FILE (FILENAME, DIVE_MODEL) VALUES ('Elba', 1)")));
        for (int minute = 0; minute < 5; ++minute)
            QVERIFY(other.exec(
                QStringLiteral("INSERT INTO DIVE (FILE_ID, DATETIME) VALUES (1, '2004-03-14 09:0%1:00')").arg(minute)));
        // The copy is taken while the other connection is still open, so its five dives are still
        // in the log and not yet in the main file.
        copy = copyWithSideFiles(path(), m_env->folder() + QStringLiteral("readonly"));
    }
    // The copied log must really hold data, or the test below would prove nothing.
    QVERIFY(QFileInfo(copy + QStringLiteral("-wal")).size() > 0);
    ReadOnlyFolder readOnly(QFileInfo(copy).absolutePath());
    if (!readOnly.ok())
        QSKIP("this file system cannot make a folder read-only");

    // The log's index was copied too, so the read-only open must see all five dives and show no
    // message.
    Database db = Database::open(copy);
    QVERIFY(db.connection().isReadOnly());
    Recordset rs(db, QStringLiteral("SELECT count(*) FROM DIVE"));
    QCOMPARE(rs.value(0).toInt(), 5);
    QCOMPARE(m_env->fakes.message->shown.size(), 0);
}

void tst_Database::readOnlyPlaceShowsTheLastSavedState_data() {
    QTest::addColumn<QString>("side");
    QTest::addColumn<int>("dives");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<bool>("told");
    // The file holds half a write, which the journal undoes.
    QTest::newRow("hot journal") << "-journal" << 1 << "Saved" << true;
    // The log holds saved dives the file lacks, and its index is not there to read it in place.
    QTest::newRow("write-ahead log without its index") << "-wal" << 2 << "Saved in the log" << false;
}

namespace {
// TMPDIR set for the life of the object.
class TemporaryFolderAt {
public:
    explicit TemporaryFolderAt(const QString& folder)
        : m_had(qEnvironmentVariableIsSet("TMPDIR")), m_was(qgetenv("TMPDIR")) {
        // encodeName gives the path in the platform's local file-name encoding, as the environment
        // expects.
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFolderAt() {
        if (m_had)
            qputenv("TMPDIR", m_was);
        else
            qunsetenv("TMPDIR");
    }
    TemporaryFolderAt(const TemporaryFolderAt&) = delete;
    TemporaryFolderAt& operator=(const TemporaryFolderAt&) = delete;

private:
    bool m_had;
    QByteArray m_was;
};

// A folder on a file system of its own, `kib` KiB in all; ok() is false where none can be mounted.
class SmallDisk {
public:
    // Mounting a tmpfs needs privileges the test may lack. ok() then reports false, and the
    // destructor unmounts only when the mount succeeded.
    SmallDisk(const QString& folder, int kib) : m_folder(folder) {
        QDir().mkpath(folder);
        QProcess mount;
        mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                              QStringLiteral("size=%1k").arg(kib), QStringLiteral("tmpfs"), folder});
        m_ok = mount.waitForFinished() && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
    }
    ~SmallDisk() {
        if (m_ok)
            QProcess::execute(QStringLiteral("umount"), {m_folder});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool ok() const { return m_ok; }

private:
    QString m_folder;
    bool m_ok = false;
};

// Lists the folders matching the private-copy pattern in the temporary folder, which is how the
// test counts how many copies were made.
QStringList copyFolders(const QString& temporary) {
    return QDir(temporary).entryList({QStringLiteral("sona-copy-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
}
} // namespace

QString tst_Database::interruptedWrite(const QString& side) {
    {
        // First the committed state, written through Database and closed: one logbook and one dive
        // whose memo is Saved.
        Database db = freshDatabase();
        addDive(db, addLogbook(db, QStringLiteral("Elba")), QDateTime(QDate(2004, 3, 14), QTime(9, 5)));
        db.execute(QStringLiteral("UPDATE DIVE SET MEMO = 'Saved'"));
    }
    OtherConnection other(path());
    if (side == QLatin1String("-wal")) {
        // Saved in the log: new notes, a dive and more than the file has room for.
        other.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        other.exec(QStringLiteral("UPDATE DIVE SET MEMO = 'Saved in the log'"));
        other.exec(QStringLiteral("INSERT INTO DIVE (FILE_ID, DATETIME) VALUES (1, '2004-03-15 10:00:00')"));
        other.exec(QStringLiteral("CREATE TABLE saved (x)"));
        other.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
                                  "INSERT INTO saved SELECT randomblob(2000) FROM n"));
    }
    // A program stopped in the middle of a write, after the write outgrew its cache and went out
    // to the file (or the log).
    other.exec(QStringLiteral("PRAGMA cache_size = 1"));
    other.exec(QStringLiteral("BEGIN"));
    other.exec(QStringLiteral("UPDATE DIVE SET MEMO = 'Never saved'"));
    other.exec(QStringLiteral("INSERT INTO DIVE (FILE_ID, DATETIME) VALUES (1, '2004-03-16 10:00:00')"));
    other.exec(QStringLiteral("CREATE TABLE pad (x)"));
    for (int i = 0; i < 300; ++i)
        other.exec(QStringLiteral("INSERT INTO pad VALUES (randomblob(2000))"));
    // Only the side file named is copied, while the transaction is still open. The rollback then
    // returns the original to its saved state, while the copy keeps the half-done write.
    const QString copy = copyWithSideFiles(path(), m_env->folder() + QStringLiteral("readonly"), {side});
    other.exec(QStringLiteral("ROLLBACK"));
    return copy;
}

// Shown is what a folder the user can write to would show; the file and its side files stay as
// they were.
void tst_Database::readOnlyPlaceShowsTheLastSavedState() {
    QFETCH(QString, side);
    QFETCH(int, dives);
    QFETCH(QString, memo);
    QFETCH(bool, told);
    const QString copy = interruptedWrite(side);
    const QString folder = QFileInfo(copy).absolutePath();
    // The copied side file must hold data, or there would be nothing to recover.
    QVERIFY(QFileInfo(copy + side).size() > 0);
    const QByteArray before = contents(copy);
    const QByteArray sideBefore = contents(copy + side);
    const QStringList filesBefore = QDir(folder).entryList(QDir::Files);
    const QString temporary = m_env->folder() + QStringLiteral("tmp");
    QDir().mkpath(temporary);
    {
        ReadOnlyFolder readOnly(folder);
        if (!readOnly.ok())
            QSKIP("this file system cannot make a folder read-only");
        // Private copies go to a folder under the test's own folder, so they can be counted
        // afterwards.
        const TemporaryFolderAt copies(temporary);

        // Only the hot-journal case tells the user anything, so one Ok answer is queued for that
        // message.
        if (told)
            m_env->fakes.message->answers << Msg::Ok;
        // Counted as they are made: a copy made anew goes with the folder of the one it replaces.
        int made = 0;
        // Resolved once so the hook can recognise the logbook itself among the files it is told
        // about.
        const QString real = QFileInfo(copy).canonicalFilePath();
        PrivateCopy::setBeforeEachFile([&](const QString& source) { made += source == real ? 1 : 0; });
        // Opened twice, closing the first handle in between. The second open must reuse the first
        // copy, without copying or telling again.
        for (int open = 0; open < 2; ++open) {
            Database db = Database::open(copy);
            QVERIFY(db.connection().isReadOnly());
            Recordset check(db, QStringLiteral("PRAGMA integrity_check"));
            QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
            check.close();
            // The third column counts a table named pad, which only the interrupted write created.
            // Zero shows none of that write is visible.
            Recordset rs(db, QStringLiteral("SELECT MEMO, (SELECT count(*) FROM DIVE), (SELECT count(*) FROM "
                                            "sqlite_master WHERE name = 'pad') FROM DIVE WHERE DIVE_ID = 1"));
            QCOMPARE(rs.value(0).toString(), memo);
            QCOMPARE(rs.value(1).toInt(), dives);
            QCOMPARE(rs.value(2).toInt(), 0);
            rs.close();
            // Writes are refused even though the reads came from a private copy.
            QCOMPARE(errorOf([&] { db.execute(QStringLiteral("DELETE FROM DIVE")); }), DbError::ReadOnly);
        }
        // Told once, not at every open; copied once, though no handle kept the first open alive.
        QCOMPARE(m_env->fakes.message->shown.size(), told ? 1 : 0);
        if (told) {
            const QString text = m_env->fakes.message->shown[0].text;
            QVERIFY2(text.contains(QStringLiteral("interrupted")) && text.contains(QStringLiteral("last saved")),
                     qPrintable(text));
        }
        QCOMPARE(made, 1);
        QCOMPARE(copyFolders(temporary).size(), 1);
        // The logbook, its side file and the folder's file list must all be as they were before
        // the opens.
        QCOMPARE(contents(copy), before);
        QCOMPARE(contents(copy + side), sideBefore);
        QCOMPARE(QDir(folder).entryList(QDir::Files), filesBefore);
    }

    // The same logbook from a folder the user can write to.
    Database db = Database::open(copy);
    // Outside the block the folder can be written again. The same path then opens writable and
    // must show the same memo and dive count as the copy did.
    QVERIFY(!db.connection().isReadOnly());
    Recordset rs(db, QStringLiteral("SELECT MEMO, (SELECT count(*) FROM DIVE) FROM DIVE WHERE DIVE_ID = 1"));
    QCOMPARE(rs.value(0).toString(), memo);
    QCOMPARE(rs.value(1).toInt(), dives);
}

void tst_Database::readOnlyPlaceThroughALink_data() {
    QTest::addColumn<bool>("fileWritable");
    QTest::newRow("file read-only") << false;
    // Writable in a folder that is not: the engine would roll the journal back into it in place.
    QTest::newRow("file writable") << true;
}

// A link in a folder the user can write to, the file and its journal in one the user cannot.
void tst_Database::readOnlyPlaceThroughALink() {
    // Selects whether the files inside the read-only folder stay writable themselves.
    QFETCH(bool, fileWritable);
    const QString file = interruptedWrite(QStringLiteral("-journal"));
    const QString folder = QFileInfo(file).absolutePath();
    const QString link = m_env->folder() + QStringLiteral("link.mdb");
    // QFile::link creates a symbolic link, so the writable folder holds only the link.
    QVERIFY(QFile::link(file, link));
    const QByteArray before = contents(file);
    const QByteArray journalBefore = contents(file + QStringLiteral("-journal"));
    const QStringList filesBefore = QDir(folder).entryList(QDir::Files);
    {
        ReadOnlyFolder readOnly(folder,
                                fileWritable ? ReadOnlyFolder::Files::Writable : ReadOnlyFolder::Files::ReadOnly);
        if (!readOnly.ok())
            QSKIP("this file system cannot make a folder read-only");
        m_env->fakes.message->answers << Msg::Ok;
        Database db = Database::open(link);
        QVERIFY(db.connection().isReadOnly());
        Recordset rs(db, QStringLiteral("SELECT MEMO, (SELECT count(*) FROM DIVE) FROM DIVE WHERE DIVE_ID = 1"));
        // Through the link, the last saved state shows: memo Saved, one dive, and one message
        // told.
        QCOMPARE(rs.value(0).toString(), QStringLiteral("Saved"));
        QCOMPARE(rs.value(1).toInt(), 1);
        QCOMPARE(m_env->fakes.message->shown.size(), 1);
    }
    // Neither the file nor its journal was rolled back in place, and no file was added to their
    // folder.
    QCOMPARE(contents(file), before);
    QCOMPARE(contents(file + QStringLiteral("-journal")), journalBefore);
    QCOMPARE(QDir(folder).entryList(QDir::Files), filesBefore);
}

// temporary is a path under the test's folder that becomes TMPDIR during the open, and fault is
// the wording the error must put after that path. dives.mdb is the logbook file itself, so it
// names a file, not a folder. small is a 64 KiB mount, and full fails writes while it exists.
void tst_Database::readOnlyPlaceWithoutATemporaryFolder_data() {
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("temporary"); // in the test's folder
    QTest::addColumn<QString>("fault");
    QTest::newRow("missing") << "-journal"
                             << "none/tmp"
                             << "does not exist";
    QTest::newRow("a file") << "-journal"
                            << "dives.mdb"
                            << "is not a folder";
    QTest::newRow("read-only") << "-journal"
                               << "locked"
                               << "cannot be written";
    QTest::newRow("no room for the copy") << "-journal"
                                          << "small"
                                          << "has no room left";
    QTest::newRow("no room to apply the log") << "-wal"
                                              << "full"
                                              << "has no room left";
}

// The temporary folder's fault is named as such: the logbook is neither damaged nor changed.
void tst_Database::readOnlyPlaceWithoutATemporaryFolder() {
    QFETCH(QString, side);
    QFETCH(QString, temporary);
    QFETCH(QString, fault);
    FullDisk::install();
    const QString copy = interruptedWrite(side);
    QVERIFY(QFileInfo(copy + side).size() > 0);
    const QByteArray before = contents(copy);
    ReadOnlyFolder readOnly(QFileInfo(copy).absolutePath());
    if (!readOnly.ok())
        QSKIP("this file system cannot make a folder read-only");

    // For example, none/tmp gives a place whose parent folder does not exist either.
    const QString place = m_env->folder() + temporary;
    std::unique_ptr<ReadOnlyFolder> locked;
    std::unique_ptr<SmallDisk> small;
    std::unique_ptr<FullDisk> full;
    if (temporary == QLatin1String("locked")) {
        QDir().mkpath(place);
        locked = std::make_unique<ReadOnlyFolder>(place);
    } else if (temporary == QLatin1String("small")) {
        // 64 KiB is far below the roughly 600 KB the 300 padding rows of 2000 bytes put into the
        // file being copied.
        small = std::make_unique<SmallDisk>(place, 64);
        if (!small->ok())
            QSKIP("no small file system can be mounted here");
    } else if (temporary == QLatin1String("full")) {
        QDir().mkpath(place);
        full = std::make_unique<FullDisk>();
    }
    QString description;
    qint32 error = 0;
    {
        // TMPDIR points at the place only for the open, and is restored before the error is
        // checked.
        const TemporaryFolderAt copies(place);
        error = errorOf([&] { Database::open(copy); }, &description);
    }
    // The full disk is lifted before the copy's bytes are read back for comparison.
    full.reset();
    QCOMPARE(error, DbError::CannotOpenFile);
    // The message must quote the cleaned place path followed by the fault wording, such as the
    // place for none/tmp followed by "does not exist".
    QVERIFY2(description.contains(QStringLiteral("'%1' %2").arg(QDir::cleanPath(place), fault)),
             qPrintable(description));
    // The fault is the temporary folder's, so the logbook must not be called damaged and no
    // message box may appear.
    QVERIFY2(!description.contains(QStringLiteral("damaged")), qPrintable(description));
    QCOMPARE(m_env->fakes.message->shown.size(), 0);
    QCOMPARE(contents(copy), before);
}

void tst_Database::failedWriteSaysWhetherTheTransactionIsOpen_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<qint32>("error");
    QTest::addColumn<bool>("stillOpen");
    // The engine ends a transaction whose commit or write fails for a full disk; a commit that
    // meets another program's lock leaves it open.
    QTest::newRow("commit on a full disk") << "commit full" << DbError::Reserved << false;
    QTest::newRow("write on a full disk") << "write full" << DbError::Reserved << false;
    QTest::newRow("commit while another program reads") << "commit locked" << DbError::Locked << true;
}

void tst_Database::failedWriteSaysWhetherTheTransactionIsOpen() {
    QFETCH(QString, failure);
    QFETCH(qint32, error);
    QFETCH(bool, stillOpen);
    FullDisk::install();
    Database db = freshDatabase();
    const qint32 kept = addLogbook(db, QStringLiteral("Kept"));
    Workspace& ws = Workspace::defaultWorkspace();
    // Long enough to need pages of its own, which the commit adds to the file.
    const auto addLongDive = [&] {
        db.execute(QStringLiteral("INSERT INTO DIVE (FILE_ID, DATETIME, SAMPLE) VALUES (?, ?, ?)"),
                   {kept, QDateTime(QDate(2004, 3, 14), QTime(9, 5)), QString(20000, u'0')});
    };

    // Held by pointer so it can be destroyed at a chosen point, after its state has been checked.
    auto transaction = std::make_unique<TransactionGuard>();
    if (failure == QLatin1String("write full")) {
        // The disk is full while the long dive's pages are written, so the statement itself fails
        // before any commit.
        FullDisk full;
        QCOMPARE(errorOf(addLongDive), error);
    } else {
        addLogbook(db, QStringLiteral("Pending"));
        addLongDive();
        std::unique_ptr<FullDisk> full;
        std::unique_ptr<OtherConnection> reader;
        if (failure == QLatin1String("commit full")) {
            full = std::make_unique<FullDisk>();
        } else {
            // BEGIN alone takes no lock. The read that follows holds a shared lock, so the
            // writer's commit cannot finish.
            reader = std::make_unique<OtherConnection>(path());
            QVERIFY(reader->exec(QStringLiteral("BEGIN")));
            QVERIFY(reader->value(QStringLiteral("SELECT count(*) FROM FILE")).isValid());
        }
        QString description;
        QCOMPARE(errorOf([&] { transaction->commit(); }, &description), error);
        if (full)
            QVERIFY2(description.contains(QStringLiteral("full")), qPrintable(description));
    }
    // The workspace and the guard must agree on whether the transaction survived.
    QCOMPARE(ws.inTransaction(), stillOpen);
    QCOMPARE(transaction->isActive(), stillOpen);

    if (!stillOpen) {
        // Ended: there is nothing left to commit.
        QCOMPARE(errorOf([&] { ws.commitTrans(); }), DbError::NoTransaction);
    }
    // Destroying the guard rolls back if the transaction is still open. In every row the Pending
    // logbook and the long dive are then gone.
    transaction.reset();
    QVERIFY(!ws.inTransaction());
    QCOMPARE(logbooksAndDives(db), (QStringList{"Kept", "dives: 0"}));

    // A new transaction begins and commits as any other.
    TransactionGuard next;
    addLongDive();
    next.commit();
    QCOMPARE(logbooksAndDives(db), (QStringList{"Kept", "dives: 1"}));
}

void tst_Database::writePastASizeLimitIsTold_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("limitBelowTheFile");
    QTest::addColumn<bool>("journalLeft");
    // Below the file's size, the pages the change wrote there cannot be put back: the journal
    // stays for the next start.
    QTest::newRow("edit, limit below the logbook") << "edit" << true << true;
    QTest::newRow("delete, limit below the logbook") << "delete" << true << true;
    // New dives go to pages of their own past the file's end, which the engine simply drops.
    QTest::newRow("download, limit below the logbook") << "download" << true << false;
    QTest::newRow("download growing past the limit") << "download" << false << false;
}

// A file-size limit (`ulimit -f`) is named as the system names it, not as a bare I/O error; what
// was saved before is still there at the next start.
void tst_Database::writePastASizeLimitIsTold() {
    QFETCH(QString, change);
    QFETCH(bool, limitBelowTheFile);
    QFETCH(bool, journalLeft);
    qint32 lastDive = 0;
    {
        Database db = freshDatabase();
        const qint32 logbook = addLogbook(db, QStringLiteral("Elba"));
        // Stored dive by dive, as downloads store them: the last rows lie at the end of the file.
        addLongDives(db, logbook, 40);
        Recordset last(db, QStringLiteral("SELECT max(DIVE_ID) FROM DIVE"));
        lastDive = last.value(0).toInt();
    }
    // The bytes before the change, for comparison once the next start has rolled back.
    const QByteArray before = contents(path());
    const qint64 size = before.size();
    // The limit is either half the file or 8 KiB above it. A 1,000,000-byte file gives 500,000 in
    // the "below" rows and 1,008,192 otherwise. Eight new samples of 20000 characters outgrow the
    // latter too.
    const rlim_t limit = rlim_t(limitBelowTheFile ? size / 2 : size + 8192);

    // The lambda turns any RuntimeError into "[number] description" text, or reports no error.
    // That text is what must come back as told.
    const QString told = FileSizeLimit::run(limit, [&] {
        try {
            Database db = Database::open(path());
            if (change == QLatin1String("edit")) {
                db.execute(QStringLiteral("UPDATE DIVE SET DIVER = 'Ada' WHERE DIVE_ID = ?"), {lastDive});
            } else if (change == QLatin1String("delete")) {
                db.execute(QStringLiteral("DELETE FROM DIVE WHERE DIVE_ID = ?"), {lastDive});
            } else {
                TransactionGuard transaction;
                for (int minute = 0; minute < 8; ++minute)
                    db.execute(QStringLiteral("INSERT INTO DIVE (FILE_ID, DATETIME, SAMPLE) VALUES (1, ?, ?)"),
                               {QDateTime(QDate(2004, 3, 15), QTime(9, minute)), QString(20000, u'1')});
                transaction.commit();
            }
        } catch (const RuntimeError& e) {
            return QStringLiteral("[%1] %2").arg(e.number()).arg(e.description());
        }
        return QStringLiteral("no error");
    });

    const QString journal = path() + QStringLiteral("-journal");
    // The description must carry the system's own wording for EFBIG, the file-too-large error, not
    // just a bare I/O failure.
    QVERIFY2(told.startsWith(QStringLiteral("[3000] disk I/O error (%1)").arg(qt_error_string(EFBIG))),
             qPrintable(told));
    // The text of getString(3047) appears in the description exactly when the journal is left
    // behind.
    QCOMPARE(told.contains(getString(3047)), journalLeft);
    QCOMPARE(QFileInfo::exists(journal), journalLeft);
    // The next start rolls the journal back.
    Database db = Database::open(path());
    QCOMPARE(logbooksAndDives(db), (QStringList{"Elba", "dives: 40"}));
    Recordset diver(db, QStringLiteral("SELECT count(*) FROM DIVE WHERE DIVER = 'Ada'"));
    QCOMPARE(diver.value(0).toInt(), 0);
    diver.close();
    db.close();
    // Opening and closing consumed the journal, and the file is back to its bytes before the
    // failed change.
    QVERIFY(!QFileInfo::exists(journal));
    QCOMPARE(contents(path()), before);
}

void tst_Database::failingDiskIsToldWhereItFails_data() {
    QTest::addColumn<QString>("step");
    QTest::newRow("a statement of a transaction") << "execute";
    QTest::newRow("the next row of a list") << "moveNext";
}

// A disk that fails in the middle of a long download or a long list is named as the system names
// it, wherever the engine meets it, not only at the commit.
void tst_Database::failingDiskIsToldWhereItFails() {
    QFETCH(QString, step);
    FullDisk::install();
    {
        Database db = freshDatabase();
        const qint32 logbook = addLogbook(db, QStringLiteral("Elba"));
        // Rows of pages of their own, so that the next row is read from the disk.
        addLongDives(db, logbook, 20);
    }
    Database db = Database::open(path());
    // The guard turns the injected failures off even if a check below returns early.
    const auto failing = qScopeGuard([] { FullDisk::setFailing(0); });
    // Starts with number 0 and is replaced by the error raisedBy catches.
    RuntimeError told(0, {}, {});
    if (step == QLatin1String("execute")) {
        TransactionGuard transaction;
        FullDisk::setFailing(EIO);
        told = raisedBy([&] { db.execute(QStringLiteral("UPDATE DIVE SET DIVER = 'Ada'")); });
        FullDisk::setFailing(0);
    } else {
        // Forward-only, and checked to have a current row before the failures start, so the error
        // comes from a later moveNext.
        Recordset dives(db, QStringLiteral("SELECT SAMPLE FROM DIVE ORDER BY DIVE_ID"), {}, Recordset::ForwardOnly);
        QVERIFY(!dives.eof());
        FullDisk::setFailing(EIO);
        told = raisedBy([&] {
            while (!dives.eof())
                dives.moveNext();
        });
        FullDisk::setFailing(0);
    }
    QCOMPARE(told.number(), DbError::Reserved);
    // The source names the call that met the failure, the statement or the step to the next row,
    // not a later commit.
    QCOMPARE(told.source(), step == QLatin1String("execute") ? QStringLiteral("Database.Execute")
                                                             : QStringLiteral("Recordset.MoveNext"));
    // The description must contain the system's text for EIO in parentheses.
    QVERIFY2(told.description().contains(QStringLiteral("(%1)").arg(qt_error_string(EIO))),
             qPrintable(told.description()));
}

// Runs the tests with no GUI application object. The moc include follows because this QObject
// subclass is declared in the .cpp file.
QTEST_GUILESS_MAIN(tst_Database)
#include "tst_database.moc"
