#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Files a user keeps beside a file the program saves, named after it, a dot and six letters of mixed
// case as people name their copies: old and new ones, a read-only one and, when the test may give a
// file away, one of another user's. A save of the file leaves every one as it was. Beside them, a
// temporary file of a save of the program's that was killed long ago, which a save may remove.
//
//     Neighbours neighbours(path);
//     save(path);
//     QCOMPARE(neighbours.changed(), QStringList());
class Neighbours {
public:
    explicit Neighbours(const QString& file) {
        static const char* const words[] = {"myCopy", "backUp", "MyCopy", "iPhone", "ToSend", "ForBob",
                                            "OldOne", "oldVer", "eMails", "keepMe", "forBen", "preFix",
                                            "qWErtY", "hGbWxq", "ZtRkpA", "aBcDeF", "xYzWvU", "NewOne",
                                            "toMail", "myMail", "BackUp", "sentTo", "forAnn", "isOkay"};
        const time_t now = ::time(nullptr);
        int index = 0;
        for (const char* word : words) {
            Neighbour n;
            n.path = file + u'.' + QLatin1String(word);
            n.bytes = QByteArray("kept by the user: ") + word;
            QFile out(n.path);
            if (!out.open(QIODevice::WriteOnly) || out.write(n.bytes) != n.bytes.size())
                m_failures << n.path;
            out.close();
            // Half of them not written for hours, the rest a moment ago.
            const timespec times[2] = {{now, 0}, {index % 2 == 0 ? now - 7200 : now - 2, 0}};
            ::utimensat(AT_FDCWD, QFile::encodeName(n.path).constData(), times, 0);
            if (qstrcmp(word, "backUp") == 0)
                ::chmod(QFile::encodeName(n.path).constData(), 0444);
            if (qstrcmp(word, "ForBob") == 0 && ::geteuid() == 0)
                ::chown(QFile::encodeName(n.path).constData(), OTHER_USER, OTHER_USER);
            n.status = statusOf(n.path);
            m_neighbours << n;
            ++index;
        }
        // Its own leftover: hidden, marked as the program marks its temporary files.
        QFileInfo info(file);
        m_leftover = info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".sona-save-Ab3dEf9h");
        QFile leftover(m_leftover);
        if (!leftover.open(QIODevice::WriteOnly) || leftover.write("killed") != 6)
            m_failures << m_leftover;
        leftover.close();
        const timespec old[2] = {{now - 7200, 0}, {now - 7200, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(m_leftover).constData(), old, 0);
    }

    // The neighbours that are gone or not as they were, and the ones that could not be made.
    QStringList changed() const {
        QStringList changed = m_failures;
        for (const Neighbour& n : m_neighbours) {
            QFile in(n.path);
            const struct stat now = statusOf(n.path);
            if (!in.open(QIODevice::ReadOnly) || in.readAll() != n.bytes || now.st_ino != n.status.st_ino ||
                now.st_mode != n.status.st_mode || now.st_uid != n.status.st_uid ||
                now.st_mtim.tv_sec != n.status.st_mtim.tv_sec)
                changed << QFileInfo(n.path).fileName();
        }
        return changed;
    }

    QString leftover() const { return m_leftover; }

    static constexpr uid_t OTHER_USER = 65534;

private:
    struct Neighbour {
        QString path;
        QByteArray bytes;
        struct stat status {};
    };
    static struct stat statusOf(const QString& path) {
        struct stat status {};
        ::lstat(QFile::encodeName(path).constData(), &status);
        return status;
    }

    QList<Neighbour> m_neighbours;
    QString m_leftover;
    QStringList m_failures;
};
