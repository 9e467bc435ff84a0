/*
 * Tests LogbookEdits, which deletes a logbook or dive node after a yes/no question, moves the
 * selected dive to a new date and time, and renames a logbook. Each case builds a fresh Logbooks
 * fixture. The fixture restarts the test environment, creates four logbooks and four dives, and
 * loads a DiveDataControl over every dive; LogbookEdits then works through that control. The fake
 * message service records each box it shows and answers from a queue, so cases check each box's
 * text, flags and title, then the rows left in the database. Failure cases give a second
 * LogbookEdits a control whose database file does not exist.
 */
#include "DiveDataControl.h"
#include "DiveDateText.h"
#include "LogbookEdits.h"
#include "LogbookFixture.h"
#include "TestEnvironment.h"
#include "TreeNodeKey.h"
#include "WallClock.h"
#include "frmModifyDateTime.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>

namespace {
// Column used to leave an unsaved edit on the current row, so cases can see whether it is written,
// kept or dropped.
const QString LOCATION = QStringLiteral("LOCATION");

// Zento logbooks Reef (three dives), Lake (one dive) and Été (none), and a Lumo logbook Shore; the
// data control on every dive, newest first.
struct Logbooks {
    Logbooks() {
        // These cases read every box they get from the message list.
        env.fakes.message->failOnUnexpected = false;
        // Both settings are stored before restart() so that the restarted environment starts with
        // them.
        env.storeSetting(QStringLiteral("Language"), QStringLiteral("0"));
        env.storeSetting(QStringLiteral("DiveComputer"), QStringLiteral("1"));
        env.restart();
        reef = fixture.logbook(QStringLiteral("Reef"), 1);
        lake = fixture.logbook(QStringLiteral("Lake"), 1);
        fixture.logbook(QStringLiteral("Été"), 1);
        shore = fixture.logbook(QStringLiteral("Shore"), 2);
        // first and second share 5 March in Reef, so moving first to 15:00 clashes inside one
        // logbook. lakeDive has first's start in another logbook, and third's start is later given
        // to lakeDive to show that only times within one logbook clash.
        first = fixture.dive(reef, at(2004, 3, 5, 9, 30));
        second = fixture.dive(reef, at(2004, 3, 5, 15, 0));
        third = fixture.dive(reef, at(2004, 3, 6, 11, 0));
        lakeDive = fixture.dive(lake, at(2004, 3, 5, 9, 30));
        // The control opens the same database the settings name, so LogbookEdits and the fixture's
        // own queries see the same rows.
        data.setDatabaseName(Settings::instance().databaseName());
        // Newest first, so rowIDs() and recordCount() follow the order of the dives' starts.
        data.setRecordSource(QStringLiteral("SELECT * FROM DIVE ORDER BY [DATETIME] DESC"));
        data.refresh();
        // Built after refresh() so that LogbookEdits starts on a loaded control.
        edits = std::make_unique<LogbookEdits>(data);
        // Replaces the date/time prompt with a recorder: it counts the calls, keeps the text and
        // current value it was given, and returns `answer`. That stays empty unless a case sets
        // it, and the redate cases read an empty answer as a cancelled prompt.
        edits->askDateTime = [this](const QString& text, const QDateTime& current) {
            ++asked;
            askedText = text;
            askedCurrent = current;
            return answer;
        };
    }

    // The dive selected, as the tree's selection leaves it.
    void select(qint32 diveID) {
        // Both the Settings value and the control's position are set, because redateWithoutADive
        // shows that LogbookEdits takes the selected dive from Settings. A failed QVERIFY here
        // returns only from this helper.
        Settings::instance().setCurrentDiveID(diveID);
        QVERIFY(data.moveToDive(diveID));
    }
    // Returns the first column of the first row, so it suits any single COUNT(*) statement.
    qint32 count(const QString& statement, const QVariantList& params = {}) {
        Recordset rs(fixture.db, statement, params);
        return rs.value(0).toInt();
    }
    qint32 dives(qint32 fileID) {
        return count(QStringLiteral("SELECT COUNT(*) FROM DIVE WHERE FILE_ID = ?"), {fileID});
    }
    // The dive's start as the logbook holds it.
    QString start(qint32 diveID) {
        // The stored DATETIME is converted and written as wall-clock text, so comparisons do not
        // depend on how the column stores it.
        return wallClockText(SqlDates::fromStored(fixture.column(diveID, QStringLiteral("DATETIME"))));
    }
    QString name(qint32 fileID) {
        Recordset rs(fixture.db, QStringLiteral("SELECT FILENAME FROM FILE WHERE FILE_ID = ?"), {fileID});
        return rs.value(0).toString();
    }
    QStringList messages() const {
        QStringList texts;
        // Texts are kept in the order the boxes were shown, so a case can compare a whole sequence
        // of messages.
        for (const ShownMessage& m : env.fakes.message->shown)
            texts.append(m.text);
        return texts;
    }
    QList<qint32> rowIDs() const {
        QList<qint32> ids;
        for (const DiveDataControl::Row& row : data.rows())
            ids.append(row.diveID);
        return ids;
    }

    // Declared first, so the environment is constructed before the fixture and the control and
    // destroyed after them.
    TestEnvironment env;
    LogbookFixture fixture;
    DiveDataControl data;
    std::unique_ptr<LogbookEdits> edits;
    // Left empty, this stands for a cancelled prompt.
    std::optional<QDateTime> answer;
    int asked = 0;
    QString askedText;
    QDateTime askedCurrent;
    qint32 reef = 0, lake = 0, shore = 0;
    qint32 first = 0, second = 0, third = 0, lakeDive = 0;
};

// Builds a tree node's text the way DiveDateText formats it, so redate can check the text it
// returns for the node.
QString diveText(const QDateTime& dateTime) {
    return DiveDateText().text(dateTime.date(), dateTime.time());
}
} // namespace

class tst_LogbookEdits : public QObject {
    Q_OBJECT
private slots:
    // A UK English locale gives day-first dates such as "05/03/2004 15:00:00", which the expected
    // texts use.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void deletingALogbookDeletesItsDives();
    void deletionDropsEditsOfDeletedRows_data();
    void deletionDropsEditsOfDeletedRows();
    void deleteFailureChangesNothing();
    void redate_data();
    void redate();
    void redateWithoutADive();
    void redateWritesPendingEditsFirst();
    void redateRefusedEditLosesNothing();
    void redateOfAVanishedDive();
    void redateThroughTheDialog();
    void rename_data();
    void rename();
    void renameOnlyLogbooks();
    void renameFailure();
};

// Each row gives the node kind ("LB" for a logbook, "DR" for a dive), the answer queued for the
// question, and whether anything should be deleted.
void tst_LogbookEdits::deleteAsksFirst_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("logbook, yes") << "LB" << Msg::Yes << true;
    QTest::newRow("logbook, no") << "LB" << Msg::No << false;
    QTest::newRow("dive, yes") << "DR" << Msg::Yes << true;
    QTest::newRow("dive, no") << "DR" << Msg::No << false;
}

void tst_LogbookEdits::deleteAsksFirst() {
    QFETCH(QString, kind);
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    Logbooks l;
    const bool logbook = kind == QLatin1String("LB");
    const QString key = logbook ? TreeNodeKey::logbook(l.lake) : TreeNodeKey::dive(l.second);
    // The text passed is the node's label, and the question quotes it back.
    const QString text = logbook ? QStringLiteral("Lake") : QStringLiteral("05/03/2004 15:00:00");
    // Only one answer is queued, and the question box uses it up.
    l.env.fakes.message->answers.enqueue(answer);
    QCOMPARE(l.edits->deleteNode(key, text), deleted);

    // Only the question is shown; a failure would have added a second box.
    QCOMPARE(l.env.fakes.message->shown.size(), 1);
    const ShownMessage& question = l.env.fakes.message->shown.first();
    QCOMPARE(question.text, logbook ? QStringLiteral("Delete Logbook number 'Lake' and all the dives which it "
                                                     "contains: are you sure?")
                                    : QStringLiteral("Delete dive '05/03/2004 15:00:00' : are you sure?"));
    QCOMPARE(question.flags, Msg::YesNo | Msg::Question);
    QCOMPARE(question.title, QStringLiteral("Request"));

    // Lake holds one dive, so either deletion leaves 3 dives. Only deleting the logbook takes
    // files from 4 to 3. recordCount() matching the table shows that the control was reloaded.
    const qint32 files = l.count(QStringLiteral("SELECT COUNT(*) FROM FILE"));
    const qint32 dives = l.count(QStringLiteral("SELECT COUNT(*) FROM DIVE"));
    QCOMPARE(files, logbook && deleted ? 3 : 4);
    QCOMPARE(dives, deleted ? 3 : 4);
    QCOMPARE(l.data.recordCount(), dives);
}

// The schema's cascade: a logbook's dives go with it, the other logbooks keep theirs.
void tst_LogbookEdits::deletingALogbookDeletesItsDives() {
    Logbooks l;
    l.env.fakes.message->answers.enqueue(Msg::Yes);
    QVERIFY(l.edits->deleteNode(TreeNodeKey::logbook(l.reef), QStringLiteral("Reef")));
    QCOMPARE(l.dives(l.reef), 0);
    QCOMPARE(l.dives(l.lake), 1);
    // The reloaded control holds only the one dive outside Reef.
    QCOMPARE(l.rowIDs(), QList<qint32>{l.lakeDive});
}

// Each row says whether the node deleted is a logbook, and whether the deletion removes the row
// that holds the unsaved edit.
void tst_LogbookEdits::deletionDropsEditsOfDeletedRows_data() {
    QTest::addColumn<bool>("logbook");
    QTest::addColumn<bool>("editedRowDeleted");
    QTest::newRow("the dive deleted") << false << true;
    QTest::newRow("its logbook deleted") << true << true;
    QTest::newRow("another logbook deleted") << true << false;
}

void tst_LogbookEdits::deletionDropsEditsOfDeletedRows() {
    QFETCH(bool, logbook);
    QFETCH(bool, editedRowDeleted);
    Logbooks l;
    l.select(l.first);
    l.data.setValue(LOCATION, QStringLiteral("Typed, not saved"));
    QString key = TreeNodeKey::dive(l.first);
    if (logbook)
        key = TreeNodeKey::logbook(editedRowDeleted ? l.reef : l.lake);
    l.env.fakes.message->answers.enqueue(Msg::Yes);
    QVERIFY(l.edits->deleteNode(key, QStringLiteral("node")));

    // The edit goes with its row; when the row survives, both the edit and the current row stay.
    QCOMPARE(l.data.hasPendingEdits(), !editedRowDeleted);
    QCOMPARE(l.data.hasCurrentRow(), !editedRowDeleted);
    QCOMPARE(l.rowIDs().contains(l.first), !editedRowDeleted);
    // Whatever is selected next writes only what belongs to it.
    const qint32 next = logbook && editedRowDeleted ? l.lakeDive : l.second;
    // Moving off the row writes any pending edit, so exactly one stored LOCATION means the typed
    // text was kept, and none means it was dropped.
    QVERIFY(l.data.moveToDive(next));
    QCOMPARE(l.count(QStringLiteral("SELECT COUNT(*) FROM DIVE WHERE LOCATION IS NOT NULL")), editedRowDeleted ? 0 : 1);
}

void tst_LogbookEdits::deleteFailureChangesNothing() {
    Logbooks l;
    DiveDataControl elsewhere;
    // The database file does not exist, so the deletion fails after the question has been
    // answered.
    elsewhere.setDatabaseName(l.env.folder() + QStringLiteral("missing.mdb"));
    LogbookEdits edits(elsewhere);
    l.env.fakes.message->answers.enqueue(Msg::Yes);
    QVERIFY(!edits.deleteNode(TreeNodeKey::dive(l.first), QStringLiteral("node")));
    // Two boxes: the question, then the failure.
    QCOMPARE(l.env.fakes.message->shown.size(), 2);
    const ShownMessage& failure = l.env.fakes.message->shown.last();
    // Only the prefix is compared: the handler's name, then the error number in brackets. What
    // follows comes from the database layer.
    QVERIFY(failure.text.startsWith(
        QStringLiteral("[frmMain.mnuLBDelete_click] Error deleting LogBook or Dive Record\n[3024] ")));
    QCOMPARE(failure.flags, Msg::OkOnly | Msg::Critical);
    QCOMPARE(failure.title, QStringLiteral("Warning!"));
    // The real database keeps all 4 dives.
    QCOMPARE(l.count(QStringLiteral("SELECT COUNT(*) FROM DIVE")), 4);
}

void tst_LogbookEdits::redate_data() {
    QTest::addColumn<int>("diveChoice"); // 0 first, 1 the Lake dive
    QTest::addColumn<QDateTime>("chosen");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QDateTime>("stored");
    QTest::addColumn<bool>("apply");
    QTest::addColumn<QString>("message");
    // The start of first as the fixture stored it.
    const QDateTime original = at(2004, 3, 5, 9, 30);
    // 11:15:42 is stored as 11:15, and since that differs from the original the outcome asks to
    // apply.
    QTest::newRow("a new time loses its seconds")
        << 0 << QDateTime(QDate(2004, 3, 7), QTime(11, 15, 42)) << false << at(2004, 3, 7, 11, 15) << true << "";
    QTest::newRow("the same date and time") << 0 << original << false << original << false << "";
    // In the cancelled row, chosen is ignored and answer stays empty.
    QTest::newRow("cancelled") << 0 << QDateTime() << true << original << false << "";
    // 15:00 on 5 March belongs to second in Reef. The start stays unchanged and the message is
    // shown, while the outcome still reports apply.
    QTest::newRow("another dive of the logbook has it: 3039")
        << 0 << at(2004, 3, 5, 15, 0) << false << original << true
        << "The selected date and time already exist in this Logbook. The operation is invalid.";
    // lakeDive takes third's start: the clash check stays within one logbook, so the new start is
    // stored.
    QTest::newRow("a dive of another logbook has it")
        << 1 << at(2004, 3, 6, 11, 0) << false << at(2004, 3, 6, 11, 0) << true << "";
}

void tst_LogbookEdits::redate() {
    QFETCH(int, diveChoice);
    QFETCH(QDateTime, chosen);
    QFETCH(bool, cancelled);
    QFETCH(QDateTime, stored);
    QFETCH(bool, apply);
    QFETCH(QString, message);
    Logbooks l;
    const qint32 diveID = diveChoice == 0 ? l.first : l.lakeDive;
    l.select(diveID);
    // In cancelled rows the answer stays empty, which the prompt recorder returns as a cancel.
    if (!cancelled)
        l.answer = chosen;
    // The same node text is passed for both dives, and the prompt is expected to receive it
    // unchanged.
    const LogbookEdits::Redate outcome = l.edits->modifyDiveTime(QStringLiteral("05/03/2004 09:30:00"));

    QCOMPARE(l.asked, 1);
    QCOMPARE(l.askedText, QStringLiteral("05/03/2004 09:30:00"));
    // The prompt gets the selected dive's current start, 5 March 09:30, for either dive.
    QCOMPARE(wallClockText(l.askedCurrent), wallClockText(at(2004, 3, 5, 9, 30)));
    QCOMPARE(l.start(diveID), wallClockText(stored));
    QCOMPARE(outcome.apply, apply);
    // When applied, the outcome gives the caller the node key and its new text. The control's row
    // already holds the stored start and stays on the same dive.
    if (apply) {
        // The node's text comes from the row as stored.
        QCOMPARE(outcome.key, TreeNodeKey::dive(diveID));
        QCOMPARE(outcome.text, diveText(stored));
        QCOMPARE(wallClockText(SqlDates::fromStored(l.data.value(QStringLiteral("DATETIME")))), wallClockText(stored));
        QCOMPARE(l.data.currentDiveID(), diveID);
    }
    QCOMPARE(l.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        // Clash messages use Critical flags and the "Warning!" title.
        QCOMPARE(l.env.fakes.message->shown.first().flags, Msg::OkOnly | Msg::Critical);
        QCOMPARE(l.env.fakes.message->shown.first().title, QStringLiteral("Warning!"));
    }
}

void tst_LogbookEdits::redateWithoutADive() {
    Logbooks l;
    // Only the Settings value is cleared while the control keeps its row, and no prompt is
    // expected.
    Settings::instance().setCurrentDiveID(-1);
    QVERIFY(!l.edits->modifyDiveTime(QStringLiteral("Reef")).apply);
    QCOMPARE(l.asked, 0);
    QCOMPARE(l.messages(), QStringList{QStringLiteral("No dive has been selected.")});
    // A Critical box with the title "Information".
    QCOMPARE(l.env.fakes.message->shown.first().flags, Msg::OkOnly | Msg::Critical);
    QCOMPARE(l.env.fakes.message->shown.first().title, QStringLiteral("Information"));
}

void tst_LogbookEdits::redateWritesPendingEditsFirst() {
    Logbooks l;
    l.select(l.first);
    l.data.setValue(LOCATION, QStringLiteral("North wall"));
    // The empty answer cancels the prompt, yet the typed location is already saved, so pending
    // edits are written before the prompt.
    l.edits->modifyDiveTime(QStringLiteral("node")); // cancelled
    QCOMPARE(l.fixture.column(l.first, LOCATION).toString(), QStringLiteral("North wall"));
}

void tst_LogbookEdits::redateRefusedEditLosesNothing() {
    Logbooks l;
    l.select(l.first);
    const QString tooLong(101, u'x'); // LOCATION holds 100 characters
    l.data.setValue(LOCATION, tooLong);
    l.answer = at(2004, 4, 1);
    // The failed save stops the redate before the prompt is shown, even though an answer is ready.
    QVERIFY(!l.edits->modifyDiveTime(QStringLiteral("node")).apply);
    QCOMPARE(l.asked, 0);
    QCOMPARE(l.messages(), QStringList{QStringLiteral(
                               "Some of the items entered are too long. Enter fewer characters into the fields.")});
    QCOMPARE(l.env.fakes.message->shown.first().title, QStringLiteral("Information"));
    // The refused value stays in the control, and the dive's start stays unchanged.
    QCOMPARE(l.data.value(LOCATION).toString(), tooLong); // still there to be shortened
    QCOMPARE(l.start(l.first), wallClockText(at(2004, 3, 5, 9, 30)));
}

void tst_LogbookEdits::redateOfAVanishedDive() {
    Logbooks l;
    // A dive ID that none of the fixture's dives has.
    Settings::instance().setCurrentDiveID(4711);
    QVERIFY(!l.edits->modifyDiveTime(QStringLiteral("node")).apply);
    QCOMPARE(l.asked, 0);
    QCOMPARE(l.env.fakes.message->shown.size(), 1);
    // The prompt is never shown; the one box starts with the handler's name and the error number
    // in brackets.
    QVERIFY(l.messages().first().startsWith(
        QStringLiteral("[frmMain.mnuLBModifyDiveTime_click] Error updating date/time\n[3021] ")));
}

// The real dialog, shown with the node's text and the dive's date and time.
void tst_LogbookEdits::redateThroughTheDialog() {
    Logbooks l;
    // This LogbookEdits has no askDateTime set, so the frmModifyDateTime dialog is shown.
    LogbookEdits edits(l.data);
    l.select(l.third);
    QString shownText;
    QDateTime shownDateTime;
    // A zero-delay timer runs once the dialog's modal loop is running. It reads the label and
    // editors, changes only the date and clicks OK. If no such dialog is active it does nothing,
    // and the comparisons below fail.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frmModifyDateTime*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shownText = dialog->lbl_CurrentDateTime->text();
        shownDateTime = QDateTime(dialog->DTNewDate->date(), dialog->DTNewTime->time());
        dialog->DTNewDate->setDate(QDate(2004, 3, 8));
        dialog->OKButton->click();
    });
    const LogbookEdits::Redate outcome = edits.modifyDiveTime(QStringLiteral("06/03/2004 11:00:00"));
    QCOMPARE(shownText, QStringLiteral("06/03/2004 11:00:00"));
    QCOMPARE(wallClockText(shownDateTime), wallClockText(at(2004, 3, 6, 11, 0)));
    QVERIFY(outcome.apply);
    // Only the date was changed, so the time stays 11:00 on the new day, 8 March.
    QCOMPARE(l.start(l.third), wallClockText(at(2004, 3, 8, 11, 0)));
}

// Each row gives the name entered and the messages expected, in the order they are shown.
void tst_LogbookEdits::rename_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("messages");
    const QString tooLong = QStringLiteral("The name entered is too long. The maximum is 20 characters.");
    const QString characters = QStringLiteral("The following characters cannot be used: & ' % *");
    const QString exists = QStringLiteral("The name entered already exists. Change the name.");
    const QString fieldTooLong =
        QStringLiteral("Some of the items entered are too long. Enter fewer characters into the fields.");
    QTest::newRow("a new name") << "Red Sea" << QStringList();
    // Blanks are kept when the name is stored, but the 20-character limit ignores outer blanks: 22
    // characters with two blanks passes.
    QTest::newRow("stored with its blanks") << "  Red Sea " << QStringList();
    QTest::newRow("20 characters") << "12345678901234567890" << QStringList();
    QTest::newRow("20 characters and blanks") << " 12345678901234567890 " << QStringList();
    // Shore was made with another second argument to fixture.logbook, so its name does not count
    // as taken.
    QTest::newRow("the name of another model's logbook") << "Shore" << QStringList();
    QTest::newRow("21 characters") << "123456789012345678901" << QStringList{tooLong};
    // Names that are empty or only blanks show nothing and store nothing.
    QTest::newRow("blanks only: silent") << "   " << QStringList();
    QTest::newRow("empty: silent") << "" << QStringList();
    QTest::newRow("a quote") << "Bob's wall" << QStringList{characters};
    QTest::newRow("percent and ampersand") << "50% & more" << QStringList{characters};
    QTest::newRow("an asterisk") << "Reef*" << QStringList{characters};
    // 21 characters with a percent sign: both messages, the length one first.
    QTest::newRow("too long and a percent: both") << "100% of the old wreck" << QStringList{tooLong, characters};
    QTest::newRow("its own name") << "Reef" << QStringList{exists};
    // Names are matched against existing ones without regard to letter case, including É. The
    // logbook's own name counts, and so does Été, which has no dives.
    QTest::newRow("its own name in other letters") << "REEF" << QStringList{exists};
    QTest::newRow("another logbook's name") << "lake" << QStringList{exists};
    QTest::newRow("letter case beyond ASCII") << "ÉTÉ" << QStringList{exists};
    // "Reef" with 60 trailing blanks is expected to give only the field-length message.
    QTest::newRow("blanks beyond the column")
        << QStringLiteral("Reef") + QString(60, u' ') << QStringList{fieldTooLong};
}

void tst_LogbookEdits::rename() {
    QFETCH(QString, name);
    QFETCH(QStringList, messages);
    Logbooks l;
    // A name that trims to nothing is refused without a message; any other name is stored only
    // when no message is expected.
    const bool silent = name.trimmed().isEmpty();
    const bool stored = messages.isEmpty() && !silent;
    QCOMPARE(l.edits->renameLogbook(TreeNodeKey::logbook(l.reef), name), stored);
    QCOMPARE(l.messages(), messages);
    // A stored name is compared exactly as entered, blanks included.
    QCOMPARE(l.name(l.reef), stored ? name : QStringLiteral("Reef"));
    for (const ShownMessage& m : l.env.fakes.message->shown) {
        // The field-length box is skipped here, since it has its own title, "Information".
        if (m.text.startsWith(QLatin1String("Some")))
            continue;
        QCOMPARE(m.flags, Msg::OkOnly | Msg::Critical);
        QCOMPARE(m.title, QStringLiteral("Warning!"));
    }
}

void tst_LogbookEdits::renameOnlyLogbooks() {
    Logbooks l;
    // Dive keys and the root key are refused without any message.
    QVERIFY(!l.edits->renameLogbook(TreeNodeKey::dive(l.first), QStringLiteral("New label")));
    QVERIFY(!l.edits->renameLogbook(TreeNodeKey::root(1), QStringLiteral("New label")));
    QVERIFY(l.messages().isEmpty());
    // The dive refused as a rename target keeps its start.
    QCOMPARE(l.start(l.first), wallClockText(at(2004, 3, 5, 9, 30)));
}

void tst_LogbookEdits::renameFailure() {
    Logbooks l;
    DiveDataControl elsewhere;
    elsewhere.setDatabaseName(l.env.folder() + QStringLiteral("missing.mdb"));
    LogbookEdits edits(elsewhere);
    // The database file does not exist, so storing the name fails and the error box is the only
    // one shown.
    QVERIFY(!edits.renameLogbook(TreeNodeKey::logbook(l.reef), QStringLiteral("Red Sea")));
    QCOMPARE(l.env.fakes.message->shown.size(), 1);
    // The expected prefix names the handler and the error number in brackets; the rest comes from
    // the database layer.
    QVERIFY(l.messages().first().startsWith(
        QStringLiteral("[frmMain.mnuLBModifyDiveTime_click] Error updating node label\n[3024] ")));
    QCOMPARE(l.name(l.reef), QStringLiteral("Reef"));
}

QTEST_MAIN(tst_LogbookEdits)
#include "tst_logbookedits.moc"
