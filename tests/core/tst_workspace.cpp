#include "Database.h"
#include "DbConnection.h"
#include "ErrorOf.h"
#include "Recordset.h"
#include "SqlScript.h"
#include "StatementTrace.h"
#include "TestEnvironment.h"
#include "Workspace.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlDriver>
#include <QtTest>
#include <sqlite3.h>
#include <vector>

// The workspace's table of open files, seen from a process that has opened nothing before: the
// first case must run in a fresh table, so these cases live in a program of their own.
class tst_Workspace : public QObject {
    Q_OBJECT
private slots:
    void transactionBeginsEachOpenFileOnce();
};

namespace {
// A table of up to 64 files has 128 slots, and a key goes to the slot its hash names.
constexpr size_t SLOTS = 128;

size_t slotOf(const QString& key) {
    return qHash(key, QHashSeed::globalSeed()) & (SLOTS - 1);
}

// `count` file names in `folder` whose keys fall in the same slot.
QStringList namesInOneSlot(const QString& folder, size_t slot, int count) {
    QStringList names;
    for (int i = 0; names.size() < count; ++i) {
        const QString name = folder + QStringLiteral("/logbook%1.mdb").arg(i);
        if (slotOf(name) == slot)
            names.append(name);
    }
    return names;
}

// The files that begin a transaction, in the order they begin it: the order of the workspace's walk
// of its table. The files must stay open while it lives.
class BeginOrder {
public:
    explicit BeginOrder(const QList<Database>& files) {
        m_files.reserve(files.size());
        for (const Database& file : files) {
            const QVariant handle = file.connection().database().driver()->handle();
            m_files.push_back({this, file.name(), *static_cast<sqlite3* const*>(handle.data())});
        }
        for (File& file : m_files)
            sqlite3_trace_v2(file.handle, SQLITE_TRACE_STMT, &BeginOrder::traced, &file);
    }
    ~BeginOrder() {
        for (const File& file : m_files)
            sqlite3_trace_v2(file.handle, 0, nullptr, nullptr);
    }
    BeginOrder(const BeginOrder&) = delete;
    BeginOrder& operator=(const BeginOrder&) = delete;

    const QStringList& began() const { return m_began; }

private:
    struct File {
        BeginOrder* order;
        QString name;
        sqlite3* handle;
    };
    static int traced(unsigned, void* context, void* statement, void*) {
        const auto* file = static_cast<const File*>(context);
        if (qstrncmp(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)), "BEGIN", 5) == 0)
            file->order->m_began.append(file->name);
        return 0;
    }

    std::vector<File> m_files;
    QStringList m_began;
};
} // namespace

// Two closed files and an open one in the same slot at the table's end, so the third wraps round
// to its start: a walk that erased the closed two as it met them would move the open one back
// behind it, then meet it, and begin it, twice.
void tst_Workspace::transactionBeginsEachOpenFileOnce() {
    TestEnvironment env;
    const QString folder = QDir(env.folder()).canonicalPath();
    const QStringList names = namesInOneSlot(folder, SLOTS - 2, 3);
    SqlScript::createDatabase(names[0], SqlScript::currentSchema());
    for (const QString& name : names.mid(1))
        QVERIFY(QFile::copy(names[0], name));
    const QStringList wrapped = {names[2], names[0], names[1]};

    // The layout, in a table of the same kind: the third comes first, at the start, and erasing the
    // first moves it back to the end.
    QHash<QString, std::weak_ptr<DbConnection>> table;
    for (const QString& name : names)
        table.insert(name, {});
    QVERIFY2(table.keys() == wrapped,
             "this Qt's QHash does not put the third key round at the table's start: the case would not meet "
             "the layout it is about");
    table.remove(names[0]);
    QVERIFY2(table.keys() == names.mid(1), "this Qt's QHash does not move the wrapped key back when one before it "
                                           "goes: the case would not meet the layout it is about");

    // All three open at once: an open forgets the files closed before it.
    Workspace& ws = Workspace::defaultWorkspace();
    Database first = ws.openDatabase(names[0]);
    Database second = ws.openDatabase(names[1]);
    Database open = ws.openDatabase(names[2]);
    {
        // The workspace's own table holds that layout.
        const BeginOrder order({first, second, open});
        ws.beginTrans();
        ws.rollback();
        const QString walk = QStringLiteral("the workspace walked its files as %1, not with the third first: the "
                                            "case would not meet the layout it is about")
                                 .arg(order.began().join(QStringLiteral(", ")));
        QVERIFY2(order.began() == wrapped, qPrintable(walk));
    }
    // Closed, they stay in the table until something forgets them.
    first.close();
    second.close();
    StatementTrace trace(open);

    QString failure;
    const qint32 error = errorOf([&] { ws.beginTrans(); }, &failure);
    QCOMPARE(trace.count(QRegularExpression(QStringLiteral("^BEGIN"))), 1);
    QVERIFY2(error == 0, qPrintable(failure));
    open.execute(QStringLiteral("INSERT INTO FILE (FILENAME, DIVE_MODEL) VALUES ('Elba', 1)"));
    ws.commitTrans();
    Recordset rs(open, QStringLiteral("SELECT count(*) FROM FILE"));
    QCOMPARE(rs.value(0).toInt(), 1);
}

QTEST_GUILESS_MAIN(tst_Workspace)
#include "tst_workspace.moc"
