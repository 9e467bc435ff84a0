/*
 * Carries out the edits made from the logbook tree against the dive database: deleting a logbook
 * or a dive, moving a dive's start time, and renaming a logbook. Each edit first asks the user or
 * checks its input, then opens the database named by the shared DiveDataControl and runs one SQL
 * statement. Failures are reported through CommandFailure or a critical message box. After a
 * delete or a redate the data control is requeried, so that its rows match what was stored. The
 * constructor sets askDateTime to a modal dialog that returns the time the user picked.
 */
#include "LogbookEdits.h"

#include "CommandFailure.h"
#include "DbError.h"
#include "DiveDataControl.h"
#include "DiveDateText.h"
#include "DiveModule.h"
#include "MainModule.h"
#include "Recordset.h"
#include "RuntimeError.h"
#include "Seams.h"
#include "Settings.h"
#include "SqlDates.h"
#include "TreeNodeKey.h"
#include "Workspace.h"
#include "frmModifyDateTime.h"

#include <QDateEdit>
#include <QLabel>
#include <QTimeEdit>

using TreeNodeKey::Kind;

namespace {
Database openDatabase(const DiveDataControl& data) {
    return Workspace::defaultWorkspace().openDatabase(data.databaseName());
}

// The DATETIME of a dive as stored; invalid when the dive has none or is gone.
QDateTime storedDateTime(const Database& db, qint32 diveID) {
    Recordset rs(db, QStringLiteral("SELECT DATETIME FROM DIVE WHERE DIVE_ID = ?"), {diveID}, Recordset::ForwardOnly);
    return rs.eof() ? QDateTime() : rs.dateTime(QStringLiteral("DATETIME"));
}

// Shows a critical message with only an OK button, titled with string 1005, for any edit the
// checks turn away.
void refuse(const QString& text) {
    Seams::message().show(text, Msg::OkOnly | Msg::Critical, getString(1005));
}

} // namespace

LogbookEdits::LogbookEdits(DiveDataControl& data, QWidget* dialogParent) : m_data(data), m_parent(dialogParent) {
    // Gives nullopt when the dialog closes without OK. Otherwise it gives the dialog's
    // newDateTime, which starts from the stored date and time shown in it.
    askDateTime = [this](const QString& currentText, const QDateTime& current) -> std::optional<QDateTime> {
        frmModifyDateTime dialog(m_parent);
        dialog.lbl_CurrentDateTime->setText(currentText);
        dialog.DTNewDate->setDate(current.date());
        dialog.DTNewTime->setTime(current.time());
        dialog.exec();
        if (!dialog.bOk)
            return std::nullopt;
        return dialog.newDateTime;
    };
}

void LogbookEdits::showFailure(const char* origin, const char* what, const std::exception& error) const {
    CommandFailure::report(QLatin1String(origin), QLatin1String(what), error);
}

bool LogbookEdits::deleteNode(const QString& key, const QString& nodeText) {
    const Kind kind = TreeNodeKey::kindOf(key);
    if (kind != Kind::Logbook && kind != Kind::Dive)
        return false;
    // Question 3032 is asked for a logbook and 3033 for a dive. In both, the placeholder |1 is
    // replaced by the node's text.
    const qint16 question = kind == Kind::Logbook ? 3032 : 3033;
    const QString text = getStringWithArgs(question, {QStringLiteral("|1"), nodeText});
    if (Seams::message().show(text, Msg::YesNo | Msg::Question, getString(1003)) != Msg::Yes)
        return false;

    try {
        Database db = openDatabase(m_data);
        // The schema deletes a logbook's dives with it.
        if (kind == Kind::Logbook)
            db.execute(QStringLiteral("DELETE FROM FILE WHERE FILE_ID = ?"), {TreeNodeKey::id(key)});
        else
            db.execute(QStringLiteral("DELETE FROM DIVE WHERE DIVE_ID = ?"), {TreeNodeKey::id(key)});
    } catch (const RuntimeError& error) {
        showFailure("mnuLBDelete_click", "Error deleting LogBook or Dive Record", error);
        return false;
    }
    // Reached only after the DELETE succeeded. A failed delete has already returned false and
    // leaves the rows untouched.
    forgetDeletedRows(m_data);
    return true;
}

void LogbookEdits::forgetDeletedRows(DiveDataControl& data) {
    try {
        // A pending edit whose dive was just deleted is cancelled before the requery, so the
        // requery never meets an edit of a row that is gone.
        if (data.hasPendingEdits()) {
            Recordset rs(openDatabase(data), QStringLiteral("SELECT DIVE_ID FROM DIVE WHERE DIVE_ID = ?"),
                         {data.pendingDiveID()}, Recordset::ForwardOnly);
            if (rs.eof())
                data.cancelUpdate();
        }
        data.requery();
    } catch (const RuntimeError&) {
        // The rows stay as they were read; the next rebuild of the tree reads them anew. Edits of a
        // row that is gone can only write nothing.
    }
}

// Any refusal or failure returns a default Redate, whose apply is false. On success, apply is true
// and the Redate carries the dive's key and its new date text.
LogbookEdits::Redate LogbookEdits::modifyDiveTime(const QString& nodeText) {
    try {
        // Pending edits are saved first. If the save is refused, nothing is redated.
        m_data.updateRecord();
    } catch (const RuntimeError& error) {
        CommandFailure::reportRefusedEdit(error);
        return {};
    }
    const qint32 diveID = Settings::instance().currentDiveID();
    // -1 means that no dive is current.
    if (diveID == -1) {
        Seams::message().show(getString(3001), Msg::OkOnly | Msg::Critical, getString(1004));
        return {};
    }

    QDateTime current;
    try {
        current = storedDateTime(openDatabase(m_data), diveID);
        if (!current.isValid())
            throw RuntimeError(DbError::NoCurrentRecord, QStringLiteral("LogbookEdits"),
                               QStringLiteral("No current record."));
    } catch (const RuntimeError& error) {
        showFailure("mnuLBModifyDiveTime_click", "Error updating date/time", error);
        return {};
    }

    const std::optional<QDateTime> chosen = askDateTime(nodeText, current);
    // Compared and written as wall-clock times: the local zone plays no part in a stored start.
    if (!chosen || (chosen->date() == current.date() && chosen->time() == current.time()))
        return {};

    // A dive starts on a whole minute.
    const QDateTime minute = SqlDates::wallClock(chosen->date(), QTime(chosen->time().hour(), chosen->time().minute()));
    Database db;
    try {
        db = openDatabase(m_data);
        db.execute(QStringLiteral("UPDATE DIVE SET DATETIME = ? WHERE DIVE_ID = ?"),
                   {SqlDates::toStored(minute), diveID});
    } catch (const RuntimeError& error) {
        // A duplicate start time is turned away with message 3039 but does not return. The outcome
        // is still built from the stored time, which is then the unchanged one.
        if (error.number() != DbError::DuplicateKey) {
            showFailure("mnuLBModifyDiveTime_click", "Error updating date/time", error);
            return {};
        }
        refuse(getString(3039));
    }

    Redate outcome;
    outcome.key = TreeNodeKey::dive(diveID);
    try {
        // Reuses the connection from the update when it is open; otherwise a new one is opened.
        const QDateTime stored = storedDateTime(db.isOpen() ? db : openDatabase(m_data), diveID);
        // A dive row without a date gives an empty text.
        outcome.text = stored.isValid() ? DiveDateText().text(stored.date(), stored.time()) : QString();
        // The rows are in date order and the current one shows the date: both are read anew.
        m_data.requery();
    } catch (const RuntimeError& error) {
        showFailure("mnuLBModifyDiveTime_click", "Error updating date/time", error);
        return {};
    }
    outcome.apply = true;
    return outcome;
}

bool LogbookEdits::renameLogbook(const QString& key, const QString& newName) {
    if (TreeNodeKey::kindOf(key) != Kind::Logbook)
        return false;
    // Every test runs, so that the user learns everything wrong with the name at once.
    bool refused = false;
    // Length is measured on the trimmed name. The character test, the existence test and the
    // stored value all use the name as given.
    const QString trimmed = newName.trimmed();
    // An empty name is refused without a message of its own.
    if (trimmed.isEmpty())
        refused = true;
    if (trimmed.size() > MAX_NAME_LENGTH) {
        refuse(getString(3012));
        refused = true;
    }
    if (DiveModule::hasInvalidChars(newName)) {
        refuse(getString(3013) + QStringLiteral(": & ' % *"));
        refused = true;
    }
    try {
        if (DiveModule::logbookExists(newName)) {
            refuse(getString(3014));
            refused = true;
        }
        if (refused)
            return false;
        Database db = openDatabase(m_data);
        db.execute(QStringLiteral("UPDATE FILE SET FILENAME = ? WHERE FILE_ID = ?"), {newName, TreeNodeKey::id(key)});
    } catch (const RuntimeError& error) {
        // A name too long for its column is reported as a refused edit. Every other error is
        // reported as a failure.
        if (error.number() == DbError::FieldTooSmall)
            CommandFailure::reportRefusedEdit(error);
        else
            showFailure("mnuLBModifyDiveTime_click", "Error updating node label", error);
        return false;
    }
    return true;
}
