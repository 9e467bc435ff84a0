/*
 * Runs an SQL statement over a database connection and keeps a current row, and lets rows of one
 * table be added or edited through pending values. The main constructor runs its statement at
 * once, while table() only stores a SELECT that ensureExecuted() runs at first use. Each run
 * rebuilds a map of upper-cased column names that lookups by name go through. addNew() or edit()
 * opens an edit mode, setValue() collects column values, and update() writes them as one INSERT or
 * UPDATE and keeps the written row's key in m_lastModified. Moving, cancelling or closing drops
 * the pending values.
 */
#include "Recordset.h"

#include "DbConnection.h"
#include "DbError.h"
#include "SqlDates.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace {
QString quoted(const QString& name) {
    return u'"' + name + u'"';
}

RuntimeError noCurrentRecord() {
    return RuntimeError(DbError::NoCurrentRecord, QStringLiteral("Recordset"), QStringLiteral("No current record."));
}

RuntimeError notSupported(const QString& what) {
    return RuntimeError(DbError::NotSupported, QStringLiteral("Recordset"),
                        QStringLiteral("Operation is not supported for this type of object (%1).").arg(what));
}
} // namespace

Recordset::Recordset(const Database& db, const QString& statement, const QVariantList& params, Option option)
    : m_db(db), m_statement(statement), m_params(params), m_option(option) {
    m_db.connection(); // a closed handle fails here, not at the first read
    // Running here makes a faulty statement or parameter throw from the constructor, not from a
    // later read.
    execute();
}

// Only m_statement is stored; ensureExecuted() runs it at the first read. Only recordsets built
// here set m_updateTable, which addNew(), edit(), setValue() and update() need. The table's name
// is taken as tableInfo() reports it, so later lookups and SQL use that spelling.
Recordset Recordset::table(const Database& db, const QString& tableName) {
    Recordset rs;
    rs.m_db = db;
    const DbConnection::TableInfo& info = db.connection().tableInfo(tableName);
    rs.m_statement = QStringLiteral("SELECT * FROM ") + quoted(info.name);
    rs.m_updateTable = info.name;
    return rs;
}

Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

void Recordset::execute() {
    static const QString source = QStringLiteral("Database.OpenRecordset");
    // Set before anything can throw, so a statement that fails is not run again by the next
    // ensureExecuted() call.
    m_executed = true;
    m_query = std::make_unique<QSqlQuery>(m_db.connection().database());
    // Must be set before exec(): a forward-only query cannot go back, which is why moveFirst() and
    // recordCount() refuse that option.
    m_query->setForwardOnly(m_option == ForwardOnly);
    if (!m_query->prepare(SqlDates::rewriteDateLiterals(m_statement)))
        throw m_db.connection().failure(m_query->lastError(), source);
    // Parameters are bound by position: the first value fills the first "?", each converted by
    // Database::toEngine first.
    for (qsizetype i = 0; i < m_params.size(); ++i)
        m_query->bindValue(int(i), Database::toEngine(m_params[i]));
    if (!m_query->exec())
        throw m_db.connection().failure(m_query->lastError(), source);
    // The column map must exist before the first row is fetched; fetchFirst() then sets m_valid,
    // which eof() reports.
    mapColumns();
    fetchFirst();
}

void Recordset::ensureExecuted() {
    if (!m_executed)
        execute();
}

void Recordset::fetchFirst() {
    // next() returns false both on an empty result and on a failure; only a set lastError() tells
    // the failure apart.
    m_valid = m_query->next();
    if (!m_valid && m_query->lastError().isValid())
        throw m_db.connection().failure(m_query->lastError(), QStringLiteral("Database.OpenRecordset"));
}

// Keys are upper-cased, so lookups ignore case, and each column is also keyed as TABLE.NAME when
// the driver reports its table. For a join of A (ID, X) and B (ID), "ID" and "A.ID" map to 0 and
// "B.ID" to 2. m_names keeps each name as the engine spells it.
void Recordset::mapColumns() {
    m_columns.clear();
    m_names.clear();
    const QSqlRecord record = m_query->record();
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        const QString name = field.name().toUpper();
        m_names.append(field.name());
        // In a join the same name can come from two tables: the plain name means the first.
        if (!m_columns.contains(name))
            m_columns.insert(name, i);
        if (!field.tableName().isEmpty())
            m_columns.insert(field.tableName().toUpper() + u'.' + name, i);
    }
}

bool Recordset::eof() {
    ensureExecuted();
    return !m_valid;
}

// Leaving a row drops an unfinished AddNew or Edit with its pending values.
void Recordset::moveNext() {
    ensureExecuted();
    if (!m_valid)
        throw noCurrentRecord();
    m_mode = EditMode::None;
    m_pending.clear();
    m_valid = m_query->next();
    if (!m_valid && m_query->lastError().isValid())
        throw m_db.connection().failure(m_query->lastError(), QStringLiteral("Recordset.MoveNext"));
}

// The forward-only check comes before running, so it throws even on a recordset not yet run.
void Recordset::moveFirst() {
    if (m_option == ForwardOnly)
        throw notSupported(QStringLiteral("MoveFirst on a forward-only recordset"));
    ensureExecuted();
    // No query remains after close(), which also marks the recordset run so nothing runs again.
    if (!m_query)
        throw noCurrentRecord();
    m_mode = EditMode::None;
    m_pending.clear();
    m_valid = m_query->first();
}

qint32 Recordset::recordCount() {
    if (m_option == ForwardOnly)
        throw notSupported(QStringLiteral("RecordCount on a forward-only recordset"));
    ensureExecuted();
    if (!m_query)
        return 0;
    const int at = m_query->at();
    // The count comes from jumping to the last row: with three rows last() lands at index 2,
    // giving 3. An empty result gives 0.
    const qint32 count = m_query->last() ? m_query->at() + 1 : 0;
    // The position is put back: on a row it seeks to it again; past the end, next() from the last
    // row leaves it past the end, so eof() stays true.
    if (m_valid)
        m_query->seek(at);
    else
        m_query->next(); // stays past the last row
    return count;
}

int Recordset::fieldIndex(const QString& name) {
    ensureExecuted();
    // Accepts a plain name or TABLE.NAME as mapColumns() keyed them; -1 when neither is there.
    return m_columns.value(name.toUpper(), -1);
}

int Recordset::fieldCount() {
    ensureExecuted();
    return int(m_names.size());
}

QString Recordset::fieldName(int index) {
    ensureExecuted();
    return m_names.value(index);
}

int Recordset::pendingIndex(const QString& column) const {
    // A linear, case-insensitive search; the list holds at most one entry per column, as
    // setValue() keeps it.
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
        if (m_pending[i].first.compare(column, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QVariant Recordset::value(const QString& name) {
    // During AddNew or Edit a value set with setValue() is read back before it is written.
    if (m_mode != EditMode::None) {
        const int pending = pendingIndex(name);
        if (pending >= 0)
            return m_pending[pending].second;
        // In AddNew the row is not in the result yet, so only the table's own columns are accepted
        // and unset ones read as NULL. In Edit an unset column falls through to the current row's
        // stored value.
        if (m_mode == EditMode::Add) {
            // A column of the new row that was not set yet: NULL until the row is written.
            if (!m_db.connection().tableInfo(m_updateTable).columns.contains(name, Qt::CaseInsensitive))
                throw RuntimeError(DbError::ItemNotFound, QStringLiteral("Recordset"),
                                   QStringLiteral("Item not found in this collection: %1.").arg(name));
            return QVariant();
        }
    }
    const int index = fieldIndex(name);
    if (index < 0)
        throw RuntimeError(DbError::ItemNotFound, QStringLiteral("Recordset"),
                           QStringLiteral("Item not found in this collection: %1.").arg(name));
    return value(index);
}

QVariant Recordset::value(int index) {
    ensureExecuted();
    if (!m_valid)
        throw noCurrentRecord();
    // The bound is m_names, the columns of the result, not of the table.
    if (index < 0 || index >= m_names.size())
        throw RuntimeError(DbError::ItemNotFound, QStringLiteral("Recordset"),
                           QStringLiteral("Item not found in this collection: column %1.").arg(index));
    return m_query->value(index);
}

QDateTime Recordset::dateTime(const QString& name) {
    return SqlDates::fromStored(value(name));
}

QVariant Recordset::insertedKey() {
    // The engine's key of the row this connection inserted last, read in the same transaction: no
    // other process can have picked it, as one could a key computed before the insert.
    QSqlQuery& query =
        m_db.connection().prepared(QStringLiteral("SELECT last_insert_rowid()"), QStringLiteral("Recordset.Update"));
    if (!query.exec() || !query.next()) {
        const RuntimeError error = m_db.connection().failure(query.lastError(), QStringLiteral("Recordset.Update"));
        // finish() runs on both paths so the prepared query the connection hands out can be run
        // again.
        query.finish();
        throw error;
    }
    const QVariant key = query.value(0);
    query.finish();
    return key;
}

void Recordset::addNew() {
    if (m_updateTable.isEmpty())
        throw notSupported(QStringLiteral("AddNew on a recordset that is not on a table"));
    // The new row needs no current row, so AddNew works on an empty recordset too.
    m_db.connection().tableInfo(m_updateTable); // a table dropped meanwhile fails here
    m_pending.clear();
    m_mode = EditMode::Add;
}

void Recordset::edit() {
    if (m_updateTable.isEmpty())
        throw notSupported(QStringLiteral("Edit on a recordset that is not on a table"));
    const DbConnection::TableInfo& info = m_db.connection().tableInfo(m_updateTable);
    if (info.key.isEmpty())
        throw notSupported(QStringLiteral("Edit on a table without a key"));
    if (eof())
        throw noCurrentRecord();
    // The qualified name comes first, so in a join a same-named key column of another table is not
    // taken.
    int keyIndex = fieldIndex(info.name + u'.' + info.key);
    if (keyIndex < 0)
        keyIndex = fieldIndex(info.key);
    if (keyIndex < 0)
        throw notSupported(QStringLiteral("Edit on rows without their key"));
    // The key is read now, so update() changes the row that was current at Edit even if the cursor
    // moves in between.
    m_editKey = value(keyIndex);
    m_pending.clear();
    m_mode = EditMode::Edit;
}

void Recordset::setValue(const QString& name, const QVariant& value) {
    if (m_mode == EditMode::None)
        throw RuntimeError(DbError::UpdateWithoutAddNew, QStringLiteral("Recordset"),
                           QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    const QStringList& columns = m_db.connection().tableInfo(m_updateTable).columns;
    // The name must be a column of the table, not merely of the result. The entry stores the
    // table's own spelling, which update() puts into the SQL.
    qsizetype column = columns.size() - 1;
    while (column >= 0 && columns[column].compare(name, Qt::CaseInsensitive) != 0)
        --column;
    if (column < 0)
        throw RuntimeError(DbError::ItemNotFound, QStringLiteral("Recordset"),
                           QStringLiteral("Item not found in this collection: %1.").arg(name));
    const int pending = pendingIndex(name);
    // Setting a column again replaces its value and keeps its first place in the order.
    if (pending >= 0)
        m_pending[pending].second = value;
    else
        m_pending.append({columns[column], value});
}

void Recordset::update() {
    if (m_mode == EditMode::None)
        throw RuntimeError(DbError::UpdateWithoutAddNew, QStringLiteral("Recordset.Update"),
                           QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    const DbConnection::TableInfo& info = m_db.connection().tableInfo(m_updateTable);
    QStringList columns;
    QVariantList values;
    // Columns and values stay in the order they were first set, so each value lines up with its
    // "?".
    for (const auto& [column, value] : std::as_const(m_pending)) {
        columns.append(quoted(column));
        values.append(value);
    }
    QString sql;
    if (m_mode == EditMode::Add) {
        if (columns.isEmpty()) {
            // An AddNew with nothing set still inserts a row, with every column at its default.
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(info.name));
        } else {
            QStringList marks;
            marks.fill(QStringLiteral("?"), columns.size());
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoted(info.name), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
    } else if (!columns.isEmpty()) {
        // Joining with " = ?, " builds the SET list: pending A and B on key ID give UPDATE "T" SET
        // "A" = ?, "B" = ? WHERE "ID" = ?, with the key value bound last.
        sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                  .arg(quoted(info.name), columns.join(QStringLiteral(" = ?, ")), quoted(info.key));
        values.append(m_editKey);
    }
    try {
        // An Edit with nothing set runs no SQL but still ends the edit and sets m_lastModified.
        if (!sql.isEmpty())
            m_db.execute(sql, values);
    } catch (const RuntimeError& e) {
        // Keeps the engine's number and description but names Recordset.Update as the source. Mode
        // and pending values stay, so the caller can correct and update again or cancel.
        throw RuntimeError(e.number(), QStringLiteral("Recordset.Update"), e.description());
    }
    if (m_mode == EditMode::Add) {
        // A key set by hand is taken as given; only a table with a key and no key value set asks
        // the engine for the inserted row's key, and a table without a key leaves m_lastModified
        // NULL.
        const int key = info.key.isEmpty() ? -1 : pendingIndex(info.key);
        m_lastModified = key >= 0 ? m_pending[key].second : (info.key.isEmpty() ? QVariant() : insertedKey());
    } else {
        m_lastModified = m_editKey;
    }
    m_mode = EditMode::None;
    m_pending.clear();
}

void Recordset::cancelUpdate() {
    m_mode = EditMode::None;
    m_pending.clear();
}

void Recordset::close() {
    m_mode = EditMode::None;
    m_pending.clear();
    m_query.reset();
    // Marked as run so that no later call runs the statement again; reads then find no current
    // record.
    m_executed = true;
    m_valid = false;
    // Closes m_db as well, not only this recordset's query.
    m_db.close();
}
