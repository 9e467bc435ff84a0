#include "FileReplacement.h"
#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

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
    void notCommittedKeepsTheFile();
    void missingFolderIsTold();

private:
    QString target() const { return m_dir->filePath(QStringLiteral("file.txt")); }
    QStringList files() const { return QDir(m_dir->path()).entryList(QDir::Files | QDir::System); }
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
    QCOMPARE(file.errorString(), QString::fromLocal8Bit(std::strerror(ENOENT)));
}

QTEST_GUILESS_MAIN(tst_FileReplacement)
#include "tst_filereplacement.moc"
