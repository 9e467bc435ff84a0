/*
 * Checks DiveDataControl, which runs a record source statement over DIVE and keeps its rows, a
 * current dive and field edits waiting for a commit. Most tests build ThreeDives, a temporary
 * logbook of three dives with the control already refreshed on ALL. They then move between dives,
 * edit, and read back what reached the database through LogbookFixture::column. The control needs
 * setDatabaseName and setRecordSource before refresh, and a move before values can be read. Edits
 * made with setValue wait for updateRecord or the next move, while writeValue writes at once.
 */
#include "DbError.h"
#include "DiveDataControl.h"
#include "ErrorOf.h"
#include "LockHolder.h"
#include "LogbookFixture.h"
#include "OtherProgram.h"
#include "RuntimeError.h"
#include "TestEnvironment.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// DESC on DATETIME puts the newest dive in row 0 and the oldest last.
const QString ALL = QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL ORDER BY [DATETIME] DESC");

// Three dives of one logbook, the newest last; the control open on all of them.
struct ThreeDives {
    // Members are built in declaration order, so env, fixture and data all exist before this body
    // stores dives through them. Only the oldest dive gets a time of 9:30 and a LOCATION of "Bay".
    ThreeDives() {
        logbook = fixture.logbook(QStringLiteral("Reef"), 1);
        oldest = fixture.dive(logbook, at(2004, 3, 5, 9, 30), {{QStringLiteral("LOCATION"), QStringLiteral("Bay")}});
        middle = fixture.dive(logbook, at(2004, 3, 6));
        newest = fixture.dive(logbook, at(2004, 3, 7));
        // The record source must be set before refresh loads the rows.
        data.setDatabaseName(Settings::instance().databaseName());
        data.setRecordSource(ALL);
        data.refresh();
    }

    // Must stay the first member, because fixture and data are constructed after it and destroyed
    // before it.
    TestEnvironment env;
    LogbookFixture fixture;
    DiveDataControl data;
    // Logbook and dive IDs, which are 0 until the constructor fills them.
    qint32 logbook = 0;
    qint32 oldest = 0;
    qint32 middle = 0;
    qint32 newest = 0;
};

const QString TOO_LONG = QString(101, u'x'); // LOCATION holds 100 characters
} // namespace

class tst_DiveDataControl : public QObject {
    Q_OBJECT
private slots:
    void rowStatement_data();
    void rowStatement();
    void rowsFollowTheRecordSource();
    void sampleStates_data();
    void sampleStates();
    void moveToDive();
    void editsAreWrittenToTheirDive();
    void editBackToTheStoredValueIsNoEdit();
    void refusedEditStaysPending();
    void moveWithRefusedEditDoesNotMove();
    void lockedReadKeepsTheRowAndItsValues();
    void pendingEditsSurviveARequery();
    void requeryLosesADiveThatLeftTheRows();
    void writeValueGoesStraightToTheRow();
    void onlyBoundColumnsAreEdited();
    void editsOfADiveDeletedMeanwhileAreRefused();
};

void tst_DiveDataControl::rowStatement_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("tail");
    // rowStatement puts the source's statement, without its ORDER BY, in parentheses and keeps the
    // ORDER BY after them. A source with no ORDER BY is wrapped whole. Only the tail is compared.
    QTest::newRow("ordered") << ALL << ") ORDER BY [DATETIME] DESC";
    QTest::newRow("without order") << "SELECT * FROM DIVE"
                                   << "(SELECT * FROM DIVE)";
    // An ORDER BY inside quotes is text, not the clause, so only the last, unquoted one is moved
    // out.
    QTest::newRow("order by in a quoted text") << "SELECT * FROM DIVE WHERE DIVER = ' ORDER BY x' ORDER BY DIVE_ID"
                                               << "(SELECT * FROM DIVE WHERE DIVER = ' ORDER BY x') ORDER BY DIVE_ID";
}

void tst_DiveDataControl::rowStatement() {
    QFETCH(QString, source);
    QFETCH(QString, tail);
    // On failure the full statement is printed.
    QVERIFY2(DiveDataControl::rowStatement(source).endsWith(tail), qPrintable(DiveDataControl::rowStatement(source)));
}

void tst_DiveDataControl::rowsFollowTheRecordSource() {
    ThreeDives t;
    // After refresh all three rows are there, newest first, each carrying its dive ID, date, time
    // and logbook ID. No row is current until a move, so the position is -1.
    QCOMPARE(t.data.recordCount(), 3);
    QCOMPARE(t.data.rows()[0].diveID, t.newest);
    QCOMPARE(t.data.rows()[2].diveID, t.oldest);
    QCOMPARE(t.data.rows()[2].date, QDate(2004, 3, 5));
    QCOMPARE(t.data.rows()[2].time, QTime(9, 30));
    QVERIFY(t.data.rows()[2].hasFileID);
    QCOMPARE(t.data.rows()[2].fileID, t.logbook);
    QCOMPARE(t.data.absolutePosition(), -1);

    // A filter with a date literal, as the filter dialog writes them.
    t.data.setRecordSource(QStringLiteral("SELECT * FROM DIVE WHERE [DATETIME] >= #03/06/2004 00:00# "
                                          "ORDER BY [DATETIME] DESC"));
    // The date literal filter keeps only the two later dives, so the oldest is no longer found
    // among the rows.
    t.data.refresh();
    QCOMPARE(t.data.recordCount(), 2);
    QCOMPARE(t.data.indexOfDive(t.oldest), -1);
}

void tst_DiveDataControl::sampleStates_data() {
    QTest::addColumn<QVariant>("sample");
    QTest::addColumn<int>("state");
    // A null text reads as Null, an empty text as Empty, blanks alone as Blank, and a profile,
    // even after a leading blank, as Data.
    QTest::newRow("null") << QVariant(QMetaType::fromType<QString>()) << int(DiveDataControl::SampleState::Null);
    QTest::newRow("empty") << QVariant(QStringLiteral("")) << int(DiveDataControl::SampleState::Empty);
    QTest::newRow("blanks") << QVariant(QStringLiteral("   ")) << int(DiveDataControl::SampleState::Blank);
    QTest::newRow("profile") << QVariant(LogbookFixture::ONE_SAMPLE) << int(DiveDataControl::SampleState::Data);
    QTest::newRow("profile after a blank")
        << QVariant(u' ' + LogbookFixture::ONE_SAMPLE) << int(DiveDataControl::SampleState::Data);
}

void tst_DiveDataControl::sampleStates() {
    QFETCH(QVariant, sample);
    QFETCH(int, state);
    // Built by hand instead of through ThreeDives, with env declared first so that it outlives the
    // fixture and the control below.
    TestEnvironment env;
    LogbookFixture fixture;
    const qint32 logbook = fixture.logbook(QStringLiteral("L"), 1);
    const qint32 dive = fixture.dive(logbook, at(2010, 1, 1), {{QStringLiteral("SAMPLE"), sample}});
    const qint32 simulated = fixture.dive(logbook, at(2010, 1, 2), {{QStringLiteral("IS_SIMUL"), 1}});
    // A dive in a second logbook, which looksOfLogbook must leave out; hence two looks.
    fixture.dive(fixture.logbook(QStringLiteral("M"), 1), at(2010, 1, 1));
    DiveDataControl data;
    data.setDatabaseName(Settings::instance().databaseName());
    // The control is given only its database name here; looksOfLogbook is called with no record
    // source and no refresh.
    const QHash<qint32, DiveDataControl::Look> looks = data.looksOfLogbook(logbook);
    QCOMPARE(looks.size(), 2);
    QCOMPARE(int(looks.value(dive).sample), state);
    QVERIFY(!looks.value(dive).isSimul);
    // The IS_SIMUL column sets isSimul, and the profile dive, which lacks it, is not marked
    // simulated.
    QVERIFY(looks.value(simulated).isSimul);
}

void tst_DiveDataControl::moveToDive() {
    ThreeDives t;
    // reposition is emitted once for the successful move.
    QSignalSpy moved(&t.data, &DiveDataControl::reposition);
    QVERIFY(t.data.moveToDive(t.oldest));
    QCOMPARE(moved.count(), 1);
    // The oldest dive is the third row, position 2.
    QCOMPARE(t.data.absolutePosition(), 2);
    QCOMPARE(t.data.currentDiveID(), t.oldest);
    // Column names are found in either letter case. A column with no value reads as null, and an
    // unknown name throws RuntimeError.
    QCOMPARE(t.data.value(QStringLiteral("location")).toString(), QStringLiteral("Bay"));
    QVERIFY(t.data.value(QStringLiteral("DIVER")).isNull());
    QVERIFY_THROWS_EXCEPTION(RuntimeError, t.data.value(QStringLiteral("NO_SUCH_COLUMN")));

    // An ID not among the rows returns false and leaves no current row, so values then read as
    // null.
    QVERIFY(!t.data.moveToDive(9999));
    QCOMPARE(t.data.absolutePosition(), -1);
    QVERIFY(t.data.value(QStringLiteral("LOCATION")).isNull());
}

void tst_DiveDataControl::editsAreWrittenToTheirDive() {
    ThreeDives t;
    t.data.moveToDive(t.middle);
    t.data.setValue(QStringLiteral("LOCATION"), QStringLiteral("Wreck"));
    t.data.setValue(QStringLiteral("DIVER"), QStringLiteral("Ann"));
    // The edit is held by the control, and value already shows it.
    QVERIFY(t.fixture.column(t.middle, QStringLiteral("LOCATION")).isNull()); // not before the commit
    QCOMPARE(t.data.value(QStringLiteral("LOCATION")).toString(), QStringLiteral("Wreck"));

    // Moving on writes them first.
    t.data.moveToDive(t.newest);
    QVERIFY(!t.data.hasPendingEdits());
    QCOMPARE(t.fixture.column(t.middle, QStringLiteral("LOCATION")).toString(), QStringLiteral("Wreck"));
    QCOMPARE(t.fixture.column(t.middle, QStringLiteral("DIVER")).toString(), QStringLiteral("Ann"));
    QVERIFY(t.fixture.column(t.newest, QStringLiteral("LOCATION")).isNull());

    // An emptied field stores NULL.
    t.data.moveToDive(t.oldest);
    // An invalid QVariant clears the field, and the commit stores NULL.
    t.data.setValue(QStringLiteral("LOCATION"), QVariant());
    t.data.updateRecord();
    QVERIFY(t.fixture.column(t.oldest, QStringLiteral("LOCATION")).isNull());
}

void tst_DiveDataControl::editBackToTheStoredValueIsNoEdit() {
    ThreeDives t;
    t.data.moveToDive(t.oldest);
    t.data.setValue(QStringLiteral("LOCATION"), QStringLiteral("Bay2"));
    // Setting the stored value again drops the pending edit instead of keeping one.
    t.data.setValue(QStringLiteral("LOCATION"), QStringLiteral("Bay"));
    QVERIFY(!t.data.hasPendingEdits());
    t.data.setValue(QStringLiteral("DIVER"), QStringLiteral("")); // NULL and an empty text are one entry
    QVERIFY(!t.data.hasPendingEdits());
}

void tst_DiveDataControl::refusedEditStaysPending() {
    ThreeDives t;
    t.data.moveToDive(t.middle);
    t.data.setValue(QStringLiteral("DIVER"), QStringLiteral("Ann"));
    t.data.setValue(QStringLiteral("LOCATION"), TOO_LONG);
    try {
        // The commit is refused with FieldTooSmall because LOCATION holds only 100 characters.
        t.data.updateRecord();
        QFAIL("a text too long for its column was written");
    } catch (const RuntimeError& error) {
        QCOMPARE(error.number(), RuntimeError::FieldTooSmall);
    }
    // The refused edits stay pending, including the valid DIVER one.
    QVERIFY(t.data.hasPendingEdits());
    QVERIFY(t.fixture.column(t.middle, QStringLiteral("DIVER")).isNull()); // all or nothing

    // With LOCATION corrected, the same pending DIVER entry is written along with it.
    t.data.setValue(QStringLiteral("LOCATION"), QStringLiteral("Reef"));
    t.data.updateRecord();
    QCOMPARE(t.fixture.column(t.middle, QStringLiteral("DIVER")).toString(), QStringLiteral("Ann"));
    QCOMPARE(t.fixture.column(t.middle, QStringLiteral("LOCATION")).toString(), QStringLiteral("Reef"));
}

void tst_DiveDataControl::moveWithRefusedEditDoesNotMove() {
    ThreeDives t;
    t.data.moveToDive(t.middle);
    t.data.setValue(QStringLiteral("LOCATION"), TOO_LONG);
    // The move writes the pending edits first. Their refusal throws and keeps the control on the
    // middle dive.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, t.data.moveToDive(t.newest));
    QCOMPARE(t.data.currentDiveID(), t.middle);
    // cancelUpdate drops the pending edits, so the move can go on.
    t.data.cancelUpdate();
    QVERIFY(t.data.moveToDive(t.newest));
}

// Another program's lock refuses the read of the next row, or of the rows anew: the control stays on
// the dive it had, its values still readable, and moves once the lock is gone.
void tst_DiveDataControl::lockedReadKeepsTheRowAndItsValues() {
    ThreeDives t;
    t.data.moveToDive(t.oldest);
    QSignalSpy moved(&t.data, &DiveDataControl::reposition);
    {
        // The lock is held until the end of this block. errorOf returns the DbError code raised by
        // the call.
        const LockHolder other(Settings::instance().databaseName());
        QVERIFY(other.locked());
        // Both the move and the refresh are refused with Locked.
        QCOMPARE(errorOf([&] { t.data.moveToDive(t.newest); }), DbError::Locked);
        QCOMPARE(errorOf([&] { t.data.refresh(); }), DbError::Locked);
    }
    // No reposition was sent, and the current dive, the three rows and their values are kept.
    // Reading another column raises nothing.
    QCOMPARE(moved.count(), 0);
    QCOMPARE(t.data.currentDiveID(), t.oldest);
    QCOMPARE(t.data.recordCount(), 3);
    QCOMPARE(t.data.value(QStringLiteral("LOCATION")).toString(), QStringLiteral("Bay"));
    QCOMPARE(errorOf([&] { t.data.value(QStringLiteral("WEATHER")); }), 0);
    // The lock was released at the end of the block, so the same move now goes through.
    QVERIFY(t.data.moveToDive(t.newest));
    QCOMPARE(t.data.currentDiveID(), t.newest);
}

void tst_DiveDataControl::pendingEditsSurviveARequery() {
    ThreeDives t;
    t.data.moveToDive(t.middle);
    t.data.setValue(QStringLiteral("LOCATION"), QStringLiteral("Cave"));
    // A dive stored meanwhile comes first in the rows: the control keeps to its dive, not its row.
    const qint32 added = t.fixture.dive(t.logbook, at(2004, 3, 8));
    // requery reloads the rows but keeps the pending edit and the current dive, found by its ID.
    t.data.requery();
    QCOMPARE(t.data.recordCount(), 4);
    QCOMPARE(t.data.rows()[0].diveID, added);
    QCOMPARE(t.data.currentDiveID(), t.middle);
    QCOMPARE(t.data.value(QStringLiteral("LOCATION")).toString(), QStringLiteral("Cave"));
    t.data.updateRecord();
    // The commit reaches the middle dive, not the new one now in row 0.
    QCOMPARE(t.fixture.column(t.middle, QStringLiteral("LOCATION")).toString(), QStringLiteral("Cave"));
    QVERIFY(t.fixture.column(added, QStringLiteral("LOCATION")).isNull());
}

void tst_DiveDataControl::requeryLosesADiveThatLeftTheRows() {
    ThreeDives t;
    t.data.moveToDive(t.oldest);
    t.data.setValue(QStringLiteral("DIVER"), QStringLiteral("Bob"));
    // The new source leaves out the oldest dive, which holds the pending edit.
    t.data.setRecordSource(QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID <> ? ORDER BY [DATETIME] DESC")
                               .replace(u'?', QString::number(t.oldest)));
    t.data.refresh();
    // The oldest dive is no longer a row, so there is no current row, but pendingDiveID still
    // names the dive the edit belongs to.
    QCOMPARE(t.data.absolutePosition(), -1);
    QCOMPARE(t.data.pendingDiveID(), t.oldest);
    // The next move writes the edit to the dive it was typed for, not to the row now first.
    t.data.moveToDive(t.newest);
    QCOMPARE(t.fixture.column(t.oldest, QStringLiteral("DIVER")).toString(), QStringLiteral("Bob"));
    QVERIFY(t.fixture.column(t.newest, QStringLiteral("DIVER")).isNull());
}

void tst_DiveDataControl::writeValueGoesStraightToTheRow() {
    ThreeDives t;
    t.data.writeValue(QStringLiteral("ACTIVITY"), 4); // no current row: nothing
    QCOMPARE(t.fixture.column(t.oldest, QStringLiteral("ACTIVITY")).toInt(), 0);
    t.data.moveToDive(t.oldest);
    t.data.setValue(QStringLiteral("DIVER"), QStringLiteral("Eve"));
    // writeValue writes ACTIVITY to the database and to the current row at once, while the earlier
    // setValue on DIVER stays pending.
    t.data.writeValue(QStringLiteral("ACTIVITY"), 4);
    QCOMPARE(t.fixture.column(t.oldest, QStringLiteral("ACTIVITY")).toInt(), 4);
    QCOMPARE(t.data.value(QStringLiteral("ACTIVITY")).toInt(), 4);
    QVERIFY(t.fixture.column(t.oldest, QStringLiteral("DIVER")).isNull()); // the fields wait for their commit
    QVERIFY(t.data.hasPendingEdits());
}

void tst_DiveDataControl::onlyBoundColumnsAreEdited() {
    ThreeDives t;
    t.data.moveToDive(t.oldest);
    // DIVE_ID cannot be edited. A column name outside the bound columns is refused whole, along
    // with any extra statement text in it.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, t.data.setValue(QStringLiteral("DIVE_ID"), 5));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, t.data.writeValue(QStringLiteral("LOCATION; DROP TABLE DIVE"), 1));
}

// Another program deletes the dive while entries typed for it wait: the commit says so instead of
// storing them nowhere, drops them so that the next commit and move go on, and touches no other dive.
void tst_DiveDataControl::editsOfADiveDeletedMeanwhileAreRefused() {
    ThreeDives t;
    t.data.moveToDive(t.oldest);
    t.data.setValue(QStringLiteral("DIVER"), QStringLiteral("Ann"));
    // The dive is deleted from outside the control while the DIVER edit waits.
    QVERIFY(OtherProgram::deleteDive(Settings::instance().databaseName(), t.oldest));

    QString description;
    // errorOf also hands back the description through the pointer.
    QCOMPARE(errorOf([&] { t.data.updateRecord(); }, &description), DbError::RecordDeleted);
    QCOMPARE(description, QStringLiteral("The dive is no longer in the logbook."));
    // The refused edits are dropped, so the next commit has nothing to write and raises nothing.
    QVERIFY(!t.data.hasPendingEdits());
    QCOMPARE(errorOf([&] { t.data.updateRecord(); }), 0);
    // A choice in a coded list is written at once, and refused the same way.
    QCOMPARE(errorOf([&] { t.data.writeValue(QStringLiteral("ACTIVITY"), 4); }), DbError::RecordDeleted);
    // The refused write leaves the control still reading ACTIVITY as 0.
    QCOMPARE(t.data.value(QStringLiteral("ACTIVITY")).toInt(), 0);

    // Entries still waiting when the control moves on: refused, and the next move goes.
    t.data.setValue(QStringLiteral("DIVER"), QStringLiteral("Bob"));
    // The move writes the new pending edit first and is refused. The edit is dropped, so the next
    // move goes through.
    QCOMPARE(errorOf([&] { t.data.moveToDive(t.middle); }), DbError::RecordDeleted);
    QVERIFY(t.data.moveToDive(t.middle));
    t.data.setValue(QStringLiteral("DIVER"), QStringLiteral("Eve"));
    t.data.updateRecord();
    // Edits on the middle dive still reach it, and the newest dive is neither edited nor deleted.
    QCOMPARE(t.fixture.column(t.middle, QStringLiteral("DIVER")).toString(), QStringLiteral("Eve"));
    QVERIFY(t.fixture.column(t.newest, QStringLiteral("DIVER")).isNull());
    QCOMPARE(t.fixture.column(t.newest, QStringLiteral("DIVE_ID")).toInt(), t.newest);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication. Q_OBJECT in a .cpp file needs its
// moc output included here.
QTEST_GUILESS_MAIN(tst_DiveDataControl)
#include "tst_divedatacontrol.moc"
