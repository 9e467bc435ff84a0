#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// Another program on the same logbook file: what it changes is there for the program's next read.
namespace OtherProgram {

inline bool deleteDive(const QString& path, qint32 diveID) {
    static const QString NAME = QStringLiteral("other-program");
    bool deleted = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), NAME);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            deleted = query.exec(QStringLiteral("DELETE FROM DIVE WHERE DIVE_ID = %1").arg(diveID)) &&
                      query.numRowsAffected() == 1;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(NAME);
    return deleted;
}

} // namespace OtherProgram
