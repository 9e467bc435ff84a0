#include "../../printing/PrintFixture.h"
#include "FailingSync.h"
#include "FileSizeLimit.h"
#include "PdfFile.h"
#include "PrinterManager.h"
#include "frmPrintMonitor.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

// The printing monitor runs its job once per showing and never stays after the job has ended.
class tst_frmPrintMonitor : public QObject {
    Q_OBJECT

    static std::shared_ptr<PrinterManager> oneDiveJob() {
        auto job = std::make_shared<PrinterManager>();
        job->addProfile(PrintFixture::profileOf(PrintFixture::squareDive(18, 20)));
        return job;
    }

    // The PDF-file printer as the program has it: the file is put in place once it is written whole.
    class PdfFilePrinters : public FakePrinterService {
    public:
        std::unique_ptr<QPagedPaintDevice> openDocument() override {
            ++documents;
            auto file = std::make_unique<PdfFile>(pdfPath);
            file->setResolution(600);
            file->setPageLayout(pageLayout());
            return file;
        }
    };

private slots:
    void outcomes_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("documents");
        QTest::newRow("success") << "ok"
                                 << "" << 1;
        // The pages drawn so far are printed; the message says why the rest is not.
        QTest::newRow("failed job")
            << "fails"
            << "[frmPrintMonitor] Printing not completed successfully.\n[9] Subscript out of range" << 1;
        QTest::newRow("PDF file not chosen") << "cancel"
                                             << "" << 0;
        QTest::newRow("no job") << "none"
                                << "[frmPrintMonitor.Form_Activate] PrinterManager not set!" << 0;
    }
    void outcomes() {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QFETCH(int, documents);
        PrintFixture f;
        QTemporaryDir dir;
        if (setup != QLatin1String("cancel"))
            f.env.fakes.printers->pdfPath = dir.filePath(QStringLiteral("m.pdf"));
        frmPrintMonitor monitor;
        QCOMPARE(monitor.Label1->text(), QStringLiteral("Printing in progress... please wait."));
        if (setup != QLatin1String("none"))
            monitor.pm = oneDiveJob();
        if (setup == QLatin1String("fails"))
            monitor.pm->iDivePosition = 999;
        monitor.exec();
        QVERIFY(!monitor.isVisible());
        QCOMPARE(f.env.fakes.printers->documents, documents);
        QCOMPARE(f.env.fakes.message->shown.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(f.env.fakes.message->shown[0].text, message);
    }

    // A full disk under the PDF file: the failed job is told once, with its cause, and no file is left.
    void pdfFileOnAFullDisk() {
        PrintFixture f;
        QTemporaryDir dir;
        auto printers = std::make_unique<PdfFilePrinters>();
        printers->pdfPath = dir.filePath(QStringLiteral("m.pdf"));
        Seams::install(std::move(printers));
        f.env.fakes.message->answers << Msg::Ok;

        const QString told = FileSizeLimit::run(0, [&] {
            frmPrintMonitor monitor;
            monitor.pm = oneDiveJob();
            monitor.exec();
            QStringList texts;
            for (const ShownMessage& box : f.env.fakes.message->shown)
                texts << box.text;
            return texts.join(QStringLiteral("|"));
        });

        QCOMPARE(
            told,
            QStringLiteral(
                "[frmPrintMonitor] Printing not completed successfully.\n[75] The file '%1' could not be written: %2")
                .arg(dir.filePath(QStringLiteral("m.pdf")), QString::fromLocal8Bit(std::strerror(EFBIG))));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A disk that did not take the document (a network home, a stick pulled out) says so only at the
    // sync: the job is told failed once, with the cause, and the earlier file is kept byte for byte.
    void pdfFileWhoseSyncFails() {
        PrintFixture f;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("m.pdf"));
        QFile earlier(pdf);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("%PDF an earlier job");
        earlier.close();
        auto printers = std::make_unique<PdfFilePrinters>();
        printers->pdfPath = pdf;
        Seams::install(std::move(printers));
        f.env.fakes.message->answers << Msg::Ok;

        FailingSync disk;
        frmPrintMonitor monitor;
        monitor.pm = oneDiveJob();
        monitor.exec();

        QCOMPARE(f.env.fakes.message->shown.size(), 1);
        QCOMPARE(f.env.fakes.message->shown[0].text,
                 QStringLiteral("[frmPrintMonitor] Printing not completed successfully.\n[75] The file '%1' could "
                                "not be written: %2")
                     .arg(pdf, QString::fromLocal8Bit(std::strerror(EIO))));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("%PDF an earlier job"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("m.pdf")});
    }

    void oncePerShowing() {
        PrintFixture f;
        QTemporaryDir dir;
        f.env.fakes.printers->pdfPath = dir.filePath(QStringLiteral("m.pdf"));
        frmPrintMonitor monitor;
        monitor.pm = oneDiveJob();
        int runs = 0;
        connect(monitor.pm.get(), &PrinterManager::printerWorkTerminate, this, [&] { ++runs; });
        monitor.exec();
        QCOMPARE(runs, 1);
        monitor.exec();
        QCOMPARE(runs, 2);
    }
};

QTEST_MAIN(tst_frmPrintMonitor)
#include "tst_frmprintmonitor.moc"
