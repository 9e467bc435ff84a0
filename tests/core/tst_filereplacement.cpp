#include "FailingSync.h"
#include "FileReplacement.h"
#include "FileSizeLimit.h"
#include "Neighbours.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

// A file replaced whole or not at all: what it held stays until every new byte is on the disk, and
// nothing written for it is left beside it when that fails.
class tst_FileReplacement : public QObject {
    Q_OBJECT
private slots:
    void init();

    void replacesWholeKeepingItsMode();
    void linksStayLinks_data();
    void linksStayLinks();
    void fullDiskKeepsTheFile_data();
    void fullDiskKeepsTheFile();
    void failedSyncKeepsTheFile();
    void notCommittedKeepsTheFile();
    void missingFolderIsTold();
    void loopOfLinksIsTold_data();
    void loopOfLinksIsTold();
    void leftoversGoAtTheNextSave_data();
    void leftoversGoAtTheNextSave();
    void neighboursStay();
    void longNameIsSaved();

private:
    QString target() const { return m_dir->filePath(QStringLiteral("file.txt")); }
    QStringList files() const { return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
    }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    const QByteArray m_old = QByteArray("what the file held\n").repeated(20);
};

void tst_FileReplacement::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    write(target(), m_old);
}

void tst_FileReplacement::replacesWholeKeepingItsMode() {
    QVERIFY(QFile::setPermissions(target(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    FileReplacement file(target());
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    const QByteArray bytes = QByteArray("new ").repeated(50000);
    QCOMPARE(file.write(bytes), bytes.size());
    QVERIFY2(file.commit(), qPrintable(file.errorString()));
    QCOMPARE(read(target()), bytes);
    QCOMPARE(QFile::permissions(target()),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    QCOMPARE(files(), QStringList{QStringLiteral("file.txt")});
}

void tst_FileReplacement::linksStayLinks_data() {
    QTest::addColumn<QStringList>("links"); // each pointing at the next, the last at the file
    QTest::newRow("one link") << QStringList{QStringLiteral("link.txt")};
    // A relative link in another folder, as a user who keeps the file elsewhere makes it.
    QTest::newRow("a chain of two") << QStringList{QStringLiteral("link1.txt"), QStringLiteral("store/link2.txt")};
}

void tst_FileReplacement::linksStayLinks() {
    QFETCH(QStringList, links);
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("store")));
    QString next = target();
    for (qsizetype i = links.size() - 1; i >= 0; --i) {
        const QString link = m_dir->filePath(links[i]);
        QVERIFY(QFile::link(QFileInfo(link).dir().relativeFilePath(next), link));
        next = link;
    }
    FileReplacement file(next);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("through the links");
    QVERIFY2(file.commit(), qPrintable(file.errorString()));
    for (const QString& link : links)
        QVERIFY2(QFileInfo(m_dir->filePath(link)).isSymLink(), qPrintable(link));
    QCOMPARE(read(target()), QByteArray("through the links"));
}

void tst_FileReplacement::fullDiskKeepsTheFile_data() {
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("pieces");
    QTest::newRow("no room, one small write") << 0 << 1;
    QTest::newRow("room for half, one small write") << 2000 << 1;
    // Full while it is written, not only at the end.
    QTest::newRow("room for a few blocks, many writes") << 200000 << 1000;
}

void tst_FileReplacement::fullDiskKeepsTheFile() {
    QFETCH(int, room);
    QFETCH(int, pieces);
    const QString path = target();
    const QString told = FileSizeLimit::run(rlim_t(room), [&] {
        FileReplacement file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QStringLiteral("open: ") + file.errorString();
        const QByteArray piece = QByteArray("0123456789abcdef").repeated(4000 / 16 / pieces + 64);
        for (int i = 0; i < pieces; ++i) {
            if (file.write(piece) != piece.size())
                return QStringLiteral("write: ") + file.errorString();
        }
        return file.commit() ? QStringLiteral("committed") : QStringLiteral("commit: ") + file.errorString();
    });
    QCOMPARE(read(path), m_old);
    QCOMPARE(files(), QStringList{QStringLiteral("file.txt")});
    QVERIFY2(told.endsWith(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(told));
}

// A disk that did not take what was written (a network home, a stick pulled out) says so only at the
// sync: the file stays as it was.
void tst_FileReplacement::failedSyncKeepsTheFile() {
    FailingSync disk;
    FileReplacement file(target());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write("never on the disk"), 17);
    QVERIFY(!file.commit());
    QCOMPARE(file.errorString(), QString::fromLocal8Bit(std::strerror(EIO)));
    QCOMPARE(disk.syncs(), 1);
    QCOMPARE(read(target()), m_old);
    QCOMPARE(files(), QStringList{QStringLiteral("file.txt")});
}

void tst_FileReplacement::notCommittedKeepsTheFile() {
    {
        FileReplacement file(target());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(100000, 'x'));
    }
    QCOMPARE(read(target()), m_old);
    QCOMPARE(files(), QStringList{QStringLiteral("file.txt")});
}

void tst_FileReplacement::missingFolderIsTold() {
    FileReplacement file(m_dir->filePath(QStringLiteral("missing/file.txt")));
    QVERIFY(!file.open(QIODevice::WriteOnly));
    QVERIFY(!file.commit());
    // The cause as the platform's files word it, in the program's language rather than the desktop's.
    QFile plain(m_dir->filePath(QStringLiteral("missing/file.txt")));
    QVERIFY(!plain.open(QIODevice::WriteOnly));
    QCOMPARE(file.errorString(), plain.errorString());
}

void tst_FileReplacement::loopOfLinksIsTold_data() {
    QTest::addColumn<QStringList>("links"); // each pointing at the next, the last at the first
    QTest::newRow("a link to itself") << QStringList{QStringLiteral("a.txt")};
    QTest::newRow("two links to each other") << QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")};
}

// A loop of links leads to no file to replace: the write is refused, saying so, and every link stays.
void tst_FileReplacement::loopOfLinksIsTold() {
    QFETCH(QStringList, links);
    for (qsizetype i = 0; i < links.size(); ++i)
        QVERIFY(QFile::link(links[(i + 1) % links.size()], m_dir->filePath(links[i])));
    FileReplacement file(m_dir->filePath(links[0]));
    QVERIFY(!file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write("lost"), -1);
    QVERIFY(!file.commit());
    QCOMPARE(file.errorString(), QString::fromLocal8Bit(std::strerror(ELOOP)));
    for (const QString& link : links)
        QVERIFY2(QFileInfo(m_dir->filePath(link)).isSymLink(), qPrintable(link));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), links.size() + 1);
}

void tst_FileReplacement::leftoversGoAtTheNextSave_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind"); // "file", "link" (to an old file elsewhere), "folder" or "another user's"
    QTest::addColumn<int>("age");      // seconds since it was last written
    QTest::addColumn<bool>("removed");
    // Each kept one differs from the removed one in one thing only, the length of its name kept.
    const QString leftover = QStringLiteral(".file.txt.sona-save-qWE4tY7u");
    QTest::newRow("left by a killed save") << leftover << "file" << 120 << true;
    QTest::newRow("a save of another copy under way") << leftover << "file" << 5 << false;
    QTest::newRow("a link") << leftover << "link" << 120 << false;
    QTest::newRow("a folder") << leftover << "folder" << 120 << false;
    QTest::newRow("another user's") << leftover << "another user's" << 120 << false;
    QTest::newRow("of another file") << ".fila.txt.sona-save-qWE4tY7u"
                                     << "file" << 120 << false;
    QTest::newRow("not hidden") << "xfile.txt.sona-save-qWE4tY7u"
                                << "file" << 120 << false;
    QTest::newRow("another mark") << ".file.txt.sona-copy-qWE4tY7u"
                                  << "file" << 120 << false;
    QTest::newRow("a character no save makes") << ".file.txt.sona-save-qWE4t-7u"
                                               << "file" << 120 << false;
    QTest::newRow("a longer end") << ".file.txt.sona-save-qWE4tY7uv"
                                  << "file" << 120 << false;
    QTest::newRow("a shorter end") << ".file.txt.sona-save-qWE4tY7"
                                   << "file" << 120 << false;
    // As QSaveFile named its temporary files, and as people name their copies.
    QTest::newRow("the file, a dot and mixed case") << "file.txt.qWErtY"
                                                    << "file" << 120 << false;
}

// A save killed before its rename leaves its temporary file beside the file. The next save removes
// such files, and nothing else.
void tst_FileReplacement::leftoversGoAtTheNextSave() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(int, age);
    QFETCH(bool, removed);
    if (kind == QLatin1String("another user's") && ::geteuid() != 0)
        QSKIP("only the superuser can give a file to another user");
    const QString path = m_dir->filePath(name);
    QString written = path;
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(m_dir->path()).mkdir(name));
    } else {
        if (kind == QLatin1String("link")) {
            QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("elsewhere")));
            written = m_dir->filePath(QStringLiteral("elsewhere/kept.txt"));
            QVERIFY(QFile::link(written, path));
        }
        write(written, m_old);
        QFile file(written);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime));
        if (kind == QLatin1String("another user's"))
            QCOMPARE(::chown(QFile::encodeName(written).constData(), Neighbours::OTHER_USER, Neighbours::OTHER_USER),
                     0);
    }

    FileReplacement file(target());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("new");
    QVERIFY2(file.commit(), qPrintable(file.errorString()));
    QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !removed);
    // Nor is the file a link leads to.
    if (kind == QLatin1String("link"))
        QCOMPARE(read(written), m_old);
    QCOMPARE(read(target()), QByteArray("new"));
}

// The user's copies beside the file, whatever their names, age, mode or owner, stay as they were; a
// temporary file of a save killed long ago goes.
void tst_FileReplacement::neighboursStay() {
    const Neighbours neighbours(target());
    FileReplacement file(target());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("new");
    QVERIFY2(file.commit(), qPrintable(file.errorString()));
    QCOMPARE(neighbours.changed(), QStringList());
    QVERIFY(!QFileInfo::exists(neighbours.leftover()));
    QCOMPARE(files().size(), 25);
}

// A name too long for its temporary file's mark is cut for it: the save works, and its leftovers are
// still found.
void tst_FileReplacement::longNameIsSaved() {
    const QString path = m_dir->filePath(QString(250, u'n'));
    write(path, m_old);
    const QString leftover =
        m_dir->filePath(FileReplacement::temporaryPrefix(QFileInfo(path).fileName()) + QStringLiteral("qWE4tY7u"));
    QCOMPARE(QFileInfo(leftover).fileName().size(), 255);
    write(leftover, m_old);
    QFile old(leftover);
    QVERIFY(old.open(QIODevice::ReadWrite));
    QVERIFY(old.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
    old.close();

    FileReplacement file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    file.write("new");
    QVERIFY2(file.commit(), qPrintable(file.errorString()));
    QCOMPARE(read(path), QByteArray("new"));
    QVERIFY(!QFileInfo::exists(leftover));
}

QTEST_GUILESS_MAIN(tst_FileReplacement)
#include "tst_filereplacement.moc"
