/*
 * Prints whole jobs through PrinterManager into PDF files and an image, then checks the results
 * from outside. Pages are counted in the PDF bytes, and when pdftoppm is on the path the pages are
 * rasterized and checked for ink and orientation. Several cases put an earlier file at the target
 * path first. They check that a job which fails, whether from a file size limit or from a device
 * that throws on its second page, leaves that file's bytes unchanged and no other file in the
 * folder.
 */
#include "FileSizeLimit.h"
#include "ImageDevice.h"
#include "Neighbours.h"
#include "PdfFile.h"
#include "PrintFixture.h"
#include "PrinterDevice.h"
#include "PrinterManager.h"
#include "RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

namespace {
// A printer whose second page cannot be drawn, as when a dive's drawing fails.
class FailingOnSecondPage : public PrinterDevice {
public:
    using PrinterDevice::PrinterDevice;

protected:
    // Hands out the base painter while the device reports at most one page; from the second page
    // on it throws RuntimeError 9, so the first dive is drawn and the second fails partway.
    QPainter& painter() override {
        QPainter& p = PrinterDevice::painter();
        if (pages() > 1)
            throw RuntimeError(9, QStringLiteral("test"), QStringLiteral("Subscript out of range"));
        return p;
    }
};
} // namespace

// Jobs printed end to end into PDF files: one page per dive, no blank sheet, every page readable.
class tst_PdfPrint : public QObject {
    Q_OBJECT

    static int pdfPages(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        // The [^s] drops the /Pages tree nodes, so a two-page file counts 2, and reading the bytes
        // as Latin-1 maps each byte to one character; -1 above means the file could not be opened.
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
        return int(QString::fromLatin1(file.readAll()).count(page));
    }

    static bool hasInk(const QImage& image) {
        // Samples every second pixel in each direction; one pixel darker than mid grey (qGray
        // under 128) is enough to call the page printed.
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2) {
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
            }
        }
        return false;
    }

    // The file an earlier job left, which a job that fails must leave as it is.
    static QByteArray earlierJob() { return QByteArrayLiteral("%PDF an earlier job"); }
    static bool writeEarlierJob(const QString& path) {
        QFile file(path);
        // True only when the whole marker was written, so a short write fails the QVERIFY instead
        // of leaving a partial earlier file.
        return file.open(QIODevice::WriteOnly) && file.write(earlierJob()) == earlierJob().size();
    }
    static QByteArray contents(const QString& path) {
        QFile file(path);
        // A file that cannot be opened yields a text that cannot match earlierJob, so the
        // comparison fails.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
    }
    static void addTwoDataPages(PrinterManager& job) {
        // Two dives in mode 1, the data-and-profile pages, so a complete job has two pages.
        job.setMode(1);
        for (int depth : {15, 20})
            job.addProfile(PrintFixture::profileOf(PrintFixture::squareDive(depth, 30, 8)));
        job.iDivePosition = 20;
    }

    // The pages as pictures; empty when the converter is not installed.
    static QList<QImage> rasterize(const QString& pdf, const QString& folder) {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (tool.isEmpty())
            return {};
        // A 30 dpi raster is enough for the ink and orientation checks; each page becomes a PNG
        // whose name starts with page, read back sorted by name.
        QProcess::execute(tool, {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), pdf,
                                 folder + QStringLiteral("/page")});
        QList<QImage> images;
        const QStringList files = QDir(folder).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
        for (const QString& f : files)
            images.append(QImage(folder + u'/' + f));
        return images;
    }

private slots:
    void onePagePerDiveNoBlankSheet_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("dives");
        QTest::newRow("three data-and-profile pages") << 1 << 3;
        QTest::newRow("two profile pages") << 0 << 2;
        QTest::newRow("statistics page") << 2 << 0;
    }
    void onePagePerDiveNoBlankSheet() {
        QFETCH(int, mode);
        QFETCH(int, dives);
        PrintFixture f(8);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
        // The statistics mode selects printer 1 and the dive modes printer 2.
        f.env.fakes.printers->current = mode == 2 ? 1 : 2;
        f.env.fakes.printers->pdfPath = pdf;
        PrinterManager job;
        job.setMode(qint16(mode));
        for (int i = 0; i < dives; ++i) {
            auto dive = PrintFixture::squareDive(15 + 5 * i, 25 + 10 * i, 8);
            dive->setDiveInfo(PrintFixture::info());
            job.addProfile(PrintFixture::profileOf(dive, false));
        }
        job.iDivePosition = 20;
        bool done = false;
        connect(&job, &PrinterManager::printerWorkTerminate, this, [&](bool d) { done = d; });
        {
            // The printer lives in its own scope so it is destroyed before done is checked and the
            // file is read.
            PrinterDevice printer(f.env.fakes.printers->openDocument());
            job.doPrint(printer);
            // A statistics job prints its one page even with no dives, and the dive modes print
            // exactly one page per dive.
            QCOMPARE(printer.pages(), std::max(dives, mode == 2 ? 1 : 0));
        }
        QVERIFY(done);
        const int expected = mode == 2 ? 1 : dives;
        QCOMPARE(pdfPages(pdf), expected);
        const QList<QImage> pictures = rasterize(pdf, dir.path());
        if (pictures.isEmpty())
            QSKIP("pdftoppm is not installed: the pages were counted but not looked at");
        QCOMPARE(pictures.size(), expected);
        for (const QImage& picture : pictures) {
            QVERIFY(hasInk(picture));
            // Dive pages are landscape and the statistics page is portrait.
            QCOMPARE(picture.width() > picture.height(), mode != 2);
        }
    }

    void emptyJobWritesNoPage() {
        PrintFixture f;
        QTemporaryDir dir;
        f.env.fakes.printers->pdfPath = dir.filePath(QStringLiteral("empty.pdf"));
        PrinterManager job;
        bool done = false;
        connect(&job, &PrinterManager::printerWorkTerminate, this, [&](bool d) { done = d; });
        PrinterDevice printer(f.env.fakes.printers->openDocument());
        // With no profiles and the default mode, the job still ends with done true and starts no
        // page.
        job.doPrint(printer);
        QVERIFY(done);
        QCOMPARE(printer.pages(), 0);
    }

    void pdfFileOnAFullDisk_data() {
        QTest::addColumn<int>("room"); // -1: as much as it takes
        QTest::newRow("room enough") << -1;
        QTest::newRow("no room") << 0;
        QTest::newRow("room for part of the document") << 20000;
    }
    // The PDF file takes the place of the one chosen only when the job is written whole; otherwise the
    // job fails, saying why, and the file that was there is left as it was.
    void pdfFileOnAFullDisk() {
        QFETCH(int, room);
        PrintFixture f(8);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
        QVERIFY(writeEarlierJob(pdf));

        // The job runs under a file size limit, where -1 maps to no limit. The lambda reports done
        // as 1 or 0 plus, on failure, the error's number and description, trying RuntimeError
        // before other std::exception types.
        const QString told = FileSizeLimit::run(room < 0 ? RLIM_INFINITY : rlim_t(room), [&] {
            PrinterManager job;
            addTwoDataPages(job);
            bool done = false;
            QObject::connect(&job, &PrinterManager::printerWorkTerminate, [&](bool d) { done = d; });
            {
                PrinterDevice printer(std::make_unique<PdfFile>(pdf));
                job.doPrint(printer);
            }
            QString failure;
            if (job.failure()) {
                try {
                    std::rethrow_exception(job.failure());
                } catch (const RuntimeError& e) {
                    failure = QStringLiteral(" [%1] %2").arg(e.number()).arg(e.description());
                } catch (const std::exception& e) {
                    failure = QString::fromUtf8(e.what());
                }
            }
            return QStringLiteral("done %1%2").arg(done).arg(failure);
        });

        // Whatever happened, the folder holds only job.pdf, with no temporary or partial file
        // beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("job.pdf")});
        if (room < 0) {
            QCOMPARE(told, QStringLiteral("done 1"));
            QCOMPARE(pdfPages(pdf), 2);
            return;
        }
        // On failure the earlier bytes are intact, and the error is number 75, naming the path and
        // the system text for EFBIG, the error a write past the size limit gives.
        QCOMPARE(contents(pdf), earlierJob());
        QCOMPARE(told, QStringLiteral("done 0 [75] The file '%1' could not be written: %2")
                           .arg(pdf, QString::fromLocal8Bit(std::strerror(EFBIG))));
    }

    // A job that fails for another cause than the disk leaves the earlier file too, and nothing beside it.
    void failedJobKeepsTheEarlierFile() {
        PrintFixture f(8);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
        QVERIFY(writeEarlierJob(pdf));
        PrinterManager job;
        addTwoDataPages(job);
        QSignalSpy ended(&job, &PrinterManager::printerWorkTerminate);
        {
            FailingOnSecondPage printer(std::make_unique<PdfFile>(pdf));
            job.doPrint(printer);
            // Two pages were started before the second one threw.
            QCOMPARE(printer.pages(), 2);
        }
        // The terminate signal comes exactly once and carries false.
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.at(0).at(0).toBool(), false);
        QCOMPARE(contents(pdf), earlierJob());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("job.pdf")});
    }

    // The user's copies beside the chosen file stay as they were, whatever their names, age, mode or
    // owner; a temporary file of a print killed long ago goes.
    void neighboursOfThePdfStay() {
        PrintFixture f(8);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        QVERIFY(writeEarlierJob(pdf));
        // Neighbours is built before the job, so changed() and leftover() compare against the
        // folder as it was.
        const Neighbours neighbours(pdf);
        PrinterManager job;
        addTwoDataPages(job);
        {
            PrinterDevice printer(std::make_unique<PdfFile>(pdf));
            job.doPrint(printer);
        }
        QVERIFY(!job.failure());
        QCOMPARE(pdfPages(pdf), 2);
        QCOMPARE(neighbours.changed(), QStringList());
        QVERIFY(!QFileInfo::exists(neighbours.leftover()));
        // The folder's file count afterwards is checked too, so the job left no file of its own
        // beside the others.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 25);
    }

    void previewPictureAt96Dpi() {
        PrintFixture f;
        PrinterManager job;
        job.addProfile(PrintFixture::profileOf(PrintFixture::squareDive(20, 30)));
        ImageDevice picture(PAGE_W, PAGE_H);
        job.doPrint(picture);
        // The picture is 1/15 of the page each way: at 1440 twips per inch that is 96 dots per
        // inch, 1008 by 768 dots for a 15,120 by 11,520 page.
        QCOMPARE(picture.image().size(), QSize(int(PAGE_W / 15), int(PAGE_H / 15)));
        QVERIFY(hasInk(picture.image()));
        // Text is measured in the picture's own dots: a 24-point title is about a third of an inch.
        picture.setFont({QStringLiteral("Tahoma"), false, true, 24});
        // The result is in twips: 24 points is 480 twips, and the window from 400 to 700 leaves
        // room for the font's metrics.
        QVERIFY(picture.textHeight(QStringLiteral("S")) > 400 && picture.textHeight(QStringLiteral("S")) < 700);
    }
};

QTEST_MAIN(tst_PdfPrint)
#include "tst_pdfprint.moc"
