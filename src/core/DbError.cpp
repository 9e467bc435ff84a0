#include "DbError.h"

#include "MainModule.h"

#include <QFileInfo>
#include <QSqlError>
#include <sqlite3.h>

namespace DbError {

namespace {
// A write the system refused (a file-size limit, a failing disk) is told with the system's own
// words; a full disk already says so. When the engine could not take the write back, its journal
// stays beside the file, and the next open rolls it back.
QString withSystemCause(int code, const QString& detail, sqlite3* engine) {
    const int kind = code & 0xff;
    if (!engine || (kind != SQLITE_IOERR && kind != SQLITE_FULL))
        return detail;
    QString told = detail;
    const int cause = sqlite3_system_errno(engine);
    if (kind == SQLITE_IOERR && cause != 0)
        told += QStringLiteral(" (%1)").arg(qt_error_string(cause));
    const char* file = sqlite3_db_filename(engine, "main");
    if (file && *file && sqlite3_get_autocommit(engine) != 0 &&
        QFileInfo::exists(QString::fromUtf8(file) + QStringLiteral("-journal")))
        told += QStringLiteral(". ") + getString(3047);
    return told;
}
} // namespace

RuntimeError inUse(const QString& path, const QString& detail) {
    return RuntimeError(
        Locked, OpenDatabase,
        QStringLiteral("The logbook database '%1' is in use by another program. (%2)").arg(path, detail));
}

RuntimeError fromSql(const QSqlError& error, const QString& source, sqlite3* engine) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    const QString detail = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (!ok)
        return RuntimeError(Reserved, source, detail.isEmpty() ? QStringLiteral("Database error") : detail);
    return fromEngine(code, detail, source, engine);
}

RuntimeError fromEngine(int code, const QString& given, const QString& source, sqlite3* engine) {
    const QString detail = withSystemCause(code, given, engine);
    // The extended codes of one kind share its primary code in their low byte: a lock is a lock,
    // however the engine came to meet it.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return RuntimeError(Locked, source, QStringLiteral("Could not update; currently locked. (%1)").arg(detail));
    case SQLITE_READONLY:
        return RuntimeError(ReadOnly, source,
                            QStringLiteral("Cannot update. The logbook database is read-only: its file or folder "
                                           "cannot be written by this user. (%1)")
                                .arg(detail));
    case SQLITE_NOTADB:
        return RuntimeError(
            NotADatabase, source,
            QStringLiteral("Cannot open the database: it is not a database or it is damaged. (%1)").arg(detail));
    case SQLITE_CANTOPEN:
        return RuntimeError(CannotOpenFile, source, QStringLiteral("Cannot open the file. (%1)").arg(detail));
    default:
        break;
    }
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return RuntimeError(DuplicateKey, source,
                            QStringLiteral("The changes you requested to the table were not successful because they "
                                           "would create duplicate values in the index, primary key, or "
                                           "relationship. (%1)")
                                .arg(detail));
    case SQLITE_CONSTRAINT_CHECK:
        // Every CHECK of the schema is a length limit.
        return RuntimeError(FieldTooSmall, source,
                            QStringLiteral("The field is too small to accept the amount of data you attempted to "
                                           "add. Try inserting or pasting less data. (%1)")
                                .arg(detail));
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return RuntimeError(RelatedRecordRequired, source,
                            QStringLiteral("You cannot add or change a record because a related record is required "
                                           "in table 'FILE'."));
    case SQLITE_CONSTRAINT_NOTNULL:
        return RuntimeError(NullNotAllowed, source,
                            QStringLiteral("The field cannot contain a Null value. (%1)").arg(detail));
    default:
        return RuntimeError(Reserved, source, detail.isEmpty() ? QStringLiteral("Database error") : detail);
    }
}

} // namespace DbError
