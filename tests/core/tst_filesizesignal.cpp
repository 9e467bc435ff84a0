#include "FileSizeLimit.h"
#include "FileSizeSignal.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstring>

// A write past a file-size limit fails as on a full disk instead of ending the program.
class tst_FileSizeSignal : public QObject {
    Q_OBJECT
private slots:
    void writePastTheLimitFails();
    void startedProgramKeepsTheDefault();
};

void tst_FileSizeSignal::writePastTheLimitFails() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file"));
    const QString told = FileSizeLimit::run(10, [&] {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return QStringLiteral("open: ") + file.errorString();
        const qint64 first = file.write(QByteArray(100, 'x'));
        const qint64 second = file.write(QByteArray(100, 'x'));
        return QStringLiteral("%1 %2 %3").arg(first).arg(second).arg(file.errorString());
    });
    QCOMPARE(told, QStringLiteral("10 -1 %1").arg(QString::fromLocal8Bit(std::strerror(EFBIG))));
}

// A program started from this one (the spreadsheet, the help) is ended by the signal as usual.
void tst_FileSizeSignal::startedProgramKeepsTheDefault() {
    FileSizeSignal::failWritesInstead();
    QProcess status;
    status.start(QStringLiteral("cat"), {QStringLiteral("/proc/self/status")});
    QVERIFY(status.waitForFinished());
    const QRegularExpressionMatch ignored =
        QRegularExpression(QStringLiteral("SigIgn:\\s*([0-9a-f]+)")).match(QString::fromLatin1(status.readAll()));
    QVERIFY(ignored.hasMatch());
    QCOMPARE(ignored.captured(1).toULongLong(nullptr, 16) & (1ULL << (SIGXFSZ - 1)), 0ULL);
}

QTEST_GUILESS_MAIN(tst_FileSizeSignal)
#include "tst_filesizesignal.moc"
