/*
 * Keeps the filter's rows as light `Row` records, a DIVE_ID to position index, and the whole DIVE
 * row of the current dive. The light rows are read through `EngineRows` with the filter wrapped by
 * `rowStatement`; the current row is read through `Recordset`. Edits to bound columns wait in
 * `m_pending`, tied to `m_pendingDiveID`. `updateRecord` writes them in one UPDATE and copies them
 * into `m_current` only while that dive is still current. `refresh` and `moveToDive` finish every
 * read before changing any state, then `setPosition` emits `reposition`. The connection opens on
 * first use in `database()` and closes when the file name changes.
 */
#include "DiveDataControl.h"

#include "DbConnection.h"
#include "DbError.h"
#include "DiveColumns.h"
#include "EngineRows.h"
#include "Recordset.h"
#include "SqlDates.h"
#include "Workspace.h"

namespace {
// Names the operation in the errors this file builds itself; errors the engine raises carry their
// own source.
const QString SOURCE = QStringLiteral("DiveDataControl");

// A change for a dive whose row another program deleted: no row took it.
RuntimeError diveGone() {
    return RuntimeError(DbError::RecordDeleted, SOURCE, QStringLiteral("The dive is no longer in the logbook."));
}

// The message keeps the caller's spelling of the column, not the upper-cased name used for the
// lookup.
RuntimeError noSuchColumn(const QString& column) {
    return RuntimeError(DbError::ItemNotFound, SOURCE,
                        QStringLiteral("Item not found in this collection: %1.").arg(column));
}

// The position of the statement's own ORDER BY, outside quoted texts; -1 when it has none.
qsizetype orderByPosition(const QString& statement) {
    // Keeps the last match, so an ORDER BY inside a subquery is replaced by a later outer one. For
    // "SELECT * FROM DIVE ORDER BY DATETIME" this gives 19.
    qsizetype found = -1;
    // Holds the opening quote while inside a quoted text and is null outside. A doubled quote such
    // as 'it''s' closes and reopens the text, so the scan still ends outside it.
    QChar quote;
    for (qsizetype i = 0; i < statement.size(); ++i) {
        const QChar c = statement[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        // A match must start the statement or follow whitespace, so "XORDER BY" is not taken.
        if ((i == 0 || statement[i - 1].isSpace()) &&
            QStringView(statement).mid(i, 8).compare(QLatin1String("ORDER BY"), Qt::CaseInsensitive) == 0)
            found = i;
    }
    return found;
}

// Returns -1 on any non-digit: the unsigned subtraction turns characters below '0' into large
// values, so only 0..9 pass. A -1 then makes the QDate or QTime built from it invalid.
int digits(QByteArrayView text, qsizetype from, qsizetype count) {
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - '0';
        if (digit > 9)
            return -1;
        value = value * 10 + int(digit);
    }
    return value;
}

// The stored "yyyy-MM-dd HH:mm:ss" read where the engine holds it, without the cost of a format
// parser: a hundred thousand rows are read at every start. Anything else goes through the general
// reader.
void readDateTime(const EngineRows& rows, int index, QDate& date, QTime& time) {
    // Reset first, so a NULL or unreadable value leaves both invalid, which Row treats as NULL.
    date = QDate();
    time = QTime();
    const EngineRows::Type type = rows.type(index);
    if (type == EngineRows::Null)
        return;
    if (type == EngineRows::Text) {
        const QByteArrayView text = rows.textBytes(index);
        // The year is at 0-3, the month at 5-6, the day at 8-9, and the time fields at 11, 14 and
        // 17. Any other length or separator goes to the general reader.
        if (text.size() == 19 && text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':' &&
            text[16] == ':') {
            const QDate d(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
            const QTime t(digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2));
            // A text of the right shape but out of range, such as month 13, falls through to
            // `SqlDates::fromStored` instead of being dropped.
            if (d.isValid() && t.isValid()) {
                date = d;
                time = t;
                return;
            }
        }
    }
    // Numbers and other text shapes are read here; when this fails too, the date and time stay
    // invalid.
    const QDateTime other = SqlDates::fromStored(rows.value(index));
    if (other.isValid()) {
        date = other.date();
        time = other.time();
    }
}
// A key or code column as an int, as the Qt driver's value would convert.
int intOf(const EngineRows& rows, int index) {
    // An integer is read directly and cut to int; any other type goes through toInt, so a
    // non-numeric text gives 0.
    return rows.type(index) == EngineRows::Integer ? int(rows.integer(index)) : rows.value(index).toInt();
}
} // namespace

namespace {
// `setValue` upper-cases the name and then uses a case-sensitive contains, so these entries must
// be upper-case or they never match.
QStringList boundColumns() {
    QStringList columns;
    for (const DiveColumns::Text& column : DiveColumns::descriptiveTexts())
        columns.append(QLatin1String(column.name));
    columns.append(DiveColumns::PICTURE);
    return columns;
}

// `writeValue` writes these columns at once, without going through the pending edits.
QStringList writableColumns() {
    QStringList columns;
    for (const DiveColumns::Code& column : DiveColumns::descriptiveCodes())
        columns.append(QLatin1String(column.name));
    return columns;
}
} // namespace

const QStringList DiveDataControl::BOUND_COLUMNS = boundColumns();
const QStringList DiveDataControl::WRITABLE_COLUMNS = writableColumns();

DiveDataControl::DiveDataControl(QObject* parent) : QObject(parent) {}

// The same name returns early, so the open connection is kept. Rows, position and pending edits
// are not cleared by a new name.
void DiveDataControl::setDatabaseName(const QString& fileName) {
    if (fileName == m_databaseName)
        return;
    m_databaseName = fileName;
    m_db.close();
}

Database& DiveDataControl::database() {
    if (!m_db.isOpen())
        m_db = Workspace::defaultWorkspace().openDatabase(m_databaseName);
    return m_db;
}

qint32 DiveDataControl::currentDiveID() const {
    // `setPosition` only receives -1 or a position from the `m_index` built with the current
    // `m_rows`, so this index stays in range.
    return m_position < 0 ? -1 : m_rows[m_position].diveID;
}

// The outer ORDER BY is moved after the subquery because an order inside a subquery is not kept by
// the enclosing SELECT. For example, "SELECT * FROM DIVE WHERE FILE_ID = 2 ORDER BY DATETIME DESC"
// becomes "SELECT DIVE_ID, FILE_ID, DATETIME FROM (SELECT * FROM DIVE WHERE FILE_ID = 2) ORDER BY
// DATETIME DESC".
QString DiveDataControl::rowStatement(const QString& recordSource) {
    const QString source = recordSource.trimmed();
    const qsizetype order = orderByPosition(source);
    const QString rows = order < 0 ? source : source.left(order).trimmed();
    const QString ordering = order < 0 ? QString() : u' ' + source.mid(order);
    return QStringLiteral("SELECT DIVE_ID, FILE_ID, DATETIME FROM (") + rows + u')' + ordering;
}

QHash<qint32, DiveDataControl::Look> DiveDataControl::looksOfLogbook(qint32 fileID) {
    // The state of SAMPLE without copying every profile out of the engine: a profile starts with
    // a digit, so only a rare text beginning with a blank is trimmed whole.
    EngineRows rs(database(),
                  QStringLiteral("SELECT DIVE_ID, IS_SIMUL, "
                                 "CASE WHEN SAMPLE IS NULL THEN 0 WHEN SAMPLE = '' THEN 1 "
                                 "WHEN substr(SAMPLE, 1, 1) <> ' ' THEN 3 WHEN trim(SAMPLE) = '' THEN 2 ELSE 3 END "
                                 "FROM DIVE WHERE FILE_ID = ?"),
                  {fileID});
    // The CASE yields 0..3 in the declaration order of SampleState, so `intOf` converts straight
    // to it. A text that starts with a blank but holds more is Data (3).
    QHash<qint32, Look> looks;
    for (; !rs.atEnd(); rs.next()) {
        // A non-integer IS_SIMUL goes through toLongLong, so a non-numeric text counts as not
        // simulated.
        const bool simulated = rs.type(1) == EngineRows::Integer ? rs.integer(1) != 0 : rs.value(1).toLongLong() != 0;
        looks.insert(intOf(rs, 0), {simulated, SampleState(intOf(rs, 2))});
    }
    return looks;
}

void DiveDataControl::refresh() {
    QList<Row> rows;
    QHash<qint32, qint32> index;
    {
        // Scoped in a block, so this statement is finalized before `readRow` prepares its own on
        // the same connection.
        EngineRows rs(database(), rowStatement(m_recordSource));
        for (; !rs.atEnd(); rs.next()) {
            Row row;
            row.diveID = intOf(rs, 0);
            if (rs.type(1) == EngineRows::Integer) {
                row.hasFileID = true;
                row.fileID = int(rs.integer(1));
            } else {
                const QVariant fileID = rs.value(1);
                // A FILE_ID stored as text counts as present only when it is not blank; its number
                // is then whatever toInt gives, which is 0 for a non-numeric text.
                row.hasFileID = !fileID.isNull() && !fileID.toString().trimmed().isEmpty();
                row.fileID = fileID.toInt();
            }
            readDateTime(rs, 2, row.date, row.time);
            // A DIVE_ID seen twice points to its last position.
            index.insert(row.diveID, qint32(rows.size()));
            rows.append(row);
        }
    }

    // Every read is done before anything changes: a read refused (another program's lock) leaves the
    // control on the rows and the dive it had.
    const qint32 current = currentDiveID();
    // Is -1 when the previous dive dropped out of the filter.
    const qint32 position = index.value(current, -1);
    // The row is read again so that changes made by another program show. An empty result means
    // the row was deleted after the light read, and the control then has no current row.
    QHash<QString, QVariant> currentRow = position >= 0 ? readRow(current) : QHash<QString, QVariant>();
    // `m_pending` and `m_pendingDiveID` are left alone, so an edit still targets its own dive,
    // even one that has left the rows.
    m_rows = std::move(rows);
    m_index = std::move(index);
    m_current = std::move(currentRow);
    // Emits `reposition` even when the position did not change.
    setPosition(m_current.isEmpty() ? -1 : position);
}

bool DiveDataControl::moveToDive(qint32 diveID) {
    // If this throws, the method leaves before any read or move. The edits stay pending, or are
    // dropped for 3167.
    updateRecord();
    const qint32 position = m_index.value(diveID, -1);
    m_current = position >= 0 ? readRow(diveID) : QHash<QString, QVariant>();
    setPosition(m_current.isEmpty() ? -1 : position);
    return m_position >= 0;
}

QHash<QString, QVariant> DiveDataControl::readRow(qint32 diveID) {
    QHash<QString, QVariant> row;
    // Field names are upper-cased below, so `value` finds them by the upper-cased argument.
    Recordset rs(database(), QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID = ?"), {diveID}, Recordset::ForwardOnly);
    if (rs.eof())
        return row; // deleted since the rows were read
    for (int i = 0; i < rs.fieldCount(); ++i)
        row.insert(rs.fieldName(i).toUpper(), rs.value(i));
    return row;
}

void DiveDataControl::setPosition(qint32 position) {
    // Keeps `m_current` empty whenever there is no current row.
    if (position < 0)
        m_current.clear();
    m_position = position;
    emit reposition();
}

QVariant DiveDataControl::value(const QString& column) const {
    if (m_position < 0)
        return {};
    const QString name = column.toUpper();
    // Edits for a dive the control has since left stay pending but are not shown here.
    if (m_pendingDiveID == currentDiveID()) {
        const auto edited = m_pending.constFind(name);
        if (edited != m_pending.constEnd())
            return *edited;
    }
    const auto stored = m_current.constFind(name);
    if (stored == m_current.constEnd())
        throw noSuchColumn(column);
    return *stored;
}

bool DiveDataControl::isReadOnly() const {
    return m_db.isOpen() && m_db.connection().isReadOnly();
}

void DiveDataControl::setValue(const QString& column, const QVariant& value) {
    const QString name = column.toUpper();
    // The name is checked before the current row, so an unbound name raises 3265 even without a
    // row.
    if (!BOUND_COLUMNS.contains(name))
        throw noSuchColumn(column);
    if (m_position < 0)
        return;
    if (isReadOnly())
        throw RuntimeError(DbError::ReadOnly, SOURCE,
                           QStringLiteral("Cannot update. The logbook database is read-only: its file or folder "
                                          "cannot be written by this user."));
    // For example, with edits for dive 7 pending and the control on dive 9, dive 7's row is
    // written first. If that write throws, nothing for dive 9 is recorded.
    if (!m_pending.isEmpty() && m_pendingDiveID != currentDiveID())
        updateRecord();
    m_pendingDiveID = currentDiveID();
    // A field left empty stores NULL; an empty text and NULL are the same entry to the diver.
    const auto isEmpty = [](const QVariant& v) {
        return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    };
    const QVariant stored = m_current.value(name);
    // Two empty values count as the same, and an empty value against a non-empty one counts as
    // different; otherwise QVariant equality decides. For example, NULL stored and "" typed
    // removes the edit, so nothing is written.
    const bool same = isEmpty(stored) || isEmpty(value) ? isEmpty(stored) && isEmpty(value) : stored == value;
    if (same)
        m_pending.remove(name);
    else
        m_pending.insert(name, value);
}

void DiveDataControl::updateRecord() {
    if (m_pending.isEmpty())
        return;
    QStringList assignments;
    QVariantList params;
    // The column names spliced into the SQL come only from `m_pending`, which `setValue` fills
    // from `BOUND_COLUMNS`. The QMap walks its keys in sorted order, so the values line up with
    // their placeholders, and the dive ID follows for the WHERE.
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        assignments.append(it.key() + QStringLiteral(" = ?"));
        params.append(it.value());
    }
    params.append(m_pendingDiveID);
    // If this throws, the statements below never run: the edits stay pending and `m_current` is
    // unchanged.
    const qint64 changed =
        database().execute(QStringLiteral("UPDATE DIVE SET ") + assignments.join(QStringLiteral(", ")) +
                               QStringLiteral(" WHERE DIVE_ID = ?"),
                           params);
    if (changed == 0) {
        // The entries have no row left to go to; kept pending, every later commit would refuse them again.
        m_pending.clear();
        throw diveGone();
    }
    // The copy is made only when the written dive is current; any other dive's row shows the
    // values from storage the next time `readRow` reads it.
    if (m_pendingDiveID == currentDiveID()) {
        for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
            m_current.insert(it.key(), it.value());
    }
    m_pending.clear();
}

void DiveDataControl::writeValue(const QString& column, const QVariant& value) {
    const QString name = column.toUpper();
    // This list guards the name that is spliced into the UPDATE.
    if (!WRITABLE_COLUMNS.contains(name))
        throw noSuchColumn(column);
    if (m_position < 0)
        return;
    if (database().execute(QStringLiteral("UPDATE DIVE SET ") + name + QStringLiteral(" = ? WHERE DIVE_ID = ?"),
                           {value, currentDiveID()}) == 0)
        throw diveGone();
    // The cache changes only after the write has succeeded.
    m_current.insert(name, value);
}
