/*
 * Tests the desktop services the program installs (file, colour and font dialogs, printers,
 * message and input boxes) by working their real modal windows from timers. init installs the
 * services before each case. cleanup installs them again, drops the wait pointer and resets Seams,
 * so a case that built its own environment leaves nothing behind. whenModal waits for whatever
 * modal window comes up and acts on it, which lets a case answer a dialog while ask is still
 * blocked inside it. ask turns a row's name into one service call.
 */
#include "FileSizeLimit.h"
#include "GuardedApplication.h"
#include "PrinterDevice.h"
#include "QtSeams.h"
#include "RuntimeError.h"
#include "Seams.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <cstring>
#include <functional>

namespace {
// Runs `act` on the next modal window once it is up, as the user would.
void whenModal(const std::function<void(QWidget*)>& act) {
    // The single shot fires inside the modal window's own loop, so act runs while the call that
    // opened it is still blocked. When no modal window is up yet, it schedules itself again every
    // 10 ms, with no limit.
    QTimer::singleShot(10, [act] {
        if (QWidget* modal = QApplication::activeModalWidget())
            act(modal);
        else
            whenModal(act);
    });
}

// QMessageBox derives from QDialog, so boxes count too. A count of 1 shows that only the question
// stood when the failing timer fired.
int dialogsUp() {
    int up = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && qobject_cast<QDialog*>(window))
            ++up;
    }
    return up;
}

// Asks the user through the service that `window` names, as the program does.
void ask(const QString& window) {
    // Each call blocks in its window's loop until the whenModal action answers. Any name not
    // matched here, "input" included, falls through to the input box.
    if (window == QLatin1String("save")) {
        Seams::fileDialogs().saveFile(QString(), QStringLiteral("PDF (*.pdf)"), QString());
    } else if (window == QLatin1String("open")) {
        Seams::fileDialogs().openFile(QString(), QStringLiteral("PDF (*.pdf)"));
    } else if (window == QLatin1String("colour")) {
        // The colour and the font are passed for the dialog to change; their values play no part,
        // since every case here rejects the dialog.
        QColor colour(Qt::red);
        Seams::fileDialogs().chooseColor(colour);
    } else if (window == QLatin1String("font")) {
        QFont font;
        Seams::fileDialogs().chooseFont(font);
    } else if (window == QLatin1String("page setup")) {
        Seams::printers().showSetup();
    } else if (window == QLatin1String("message")) {
        Seams::message().show(QStringLiteral("Exit?"), Msg::YesNo | Msg::Question, QString());
    } else {
        Seams::input().ask(QStringLiteral("Name"), QString(), QString());
    }
}
} // namespace

// The desktop's own services, as the program installs them.
class tst_QtSeams : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void noWaitPointerWhileTheUserIsAsked_data();
    void noWaitPointerWhileTheUserIsAsked();
    void pdfPrinterInTheUsersLanguage_data();
    void pdfPrinterInTheUsersLanguage();
    void windowDeletedUnderAMessageBox_data();
    void windowDeletedUnderAMessageBox();
    void failureWaitsForTheProgramsBox_data();
    void failureWaitsForTheProgramsBox();
    void pdfFileOnAFullDisk();
};

void tst_QtSeams::init() {
    installQtSeams();
}

void tst_QtSeams::cleanup() {
    // A case that made its own environment leaves no service behind.
    installQtSeams();
    // Without this, the wait pointer that noWaitPointerWhileTheUserIsAsked sets would stay up as
    // an override cursor into later cases.
    Seams::busyPointer().setBusy(false);
    Seams::reset();
}

void tst_QtSeams::noWaitPointerWhileTheUserIsAsked_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("PDF file to save") << "save";
    QTest::newRow("file to open") << "open";
    QTest::newRow("message box") << "message";
    QTest::newRow("input box") << "input";
}

void tst_QtSeams::noWaitPointerWhileTheUserIsAsked() {
    QFETCH(QString, window);
    // The print job waits for the file's name under the wait pointer of the print command.
    Seams::busyPointer().setBusy(true);
    bool asked = false;
    bool waitPointer = true;
    whenModal([&](QWidget* modal) {
        asked = true;
        // This is sampled inside the dialog's loop: a cursor still overridden there means the wait
        // pointer showed while the user was asked.
        waitPointer = QApplication::overrideCursor() != nullptr;
        // A modal window that is no QDialog is closed instead of rejected.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });

    ask(window);

    QVERIFY(asked);
    QVERIFY(!waitPointer);
    // The caller is still busy once the user has answered.
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

void tst_QtSeams::windowDeletedUnderAMessageBox_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("answer");
    // Each row pairs a box's buttons with the answer expected once its parent is deleted under it:
    // Ok for an OK-only box, and Cancel for Yes and No.
    QTest::newRow("OK only") << int(Msg::OkOnly) << int(Msg::Ok);
    QTest::newRow("Yes and No") << int(Msg::YesNo) << int(Msg::Cancel);
}

void tst_QtSeams::windowDeletedUnderAMessageBox() {
    QFETCH(int, buttons);
    QFETCH(int, answer);
    // A timer or a signal closes the window the box stands over while the user reads it.
    auto* window = new QWidget;
    window->show();
    // The box is expected to stand over the active window; closedUnderTheBox checks that it did.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    bool closedUnderTheBox = false;
    whenModal([&](QWidget* modal) {
        closedUnderTheBox = modal->parentWidget() == window;
        // As a child widget, the box goes with its parent, yet show must still return the expected
        // answer.
        delete window;
    });

    QCOMPARE(Seams::message().show(QStringLiteral("Text"), buttons, QString()), answer);
    QVERIFY(closedUnderTheBox);
}

void tst_QtSeams::pdfPrinterInTheUsersLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    // The Language setting is an index: 0 is English, and the rows run on to 5 for Spanish.
    QTest::newRow("English") << "0"
                             << "PDF file";
    QTest::newRow("French") << "1"
                            << "Fichier PDF";
    QTest::newRow("German") << "2"
                            << "PDF-Datei";
    QTest::newRow("Italian") << "3"
                             << "File PDF";
    QTest::newRow("Portuguese") << "4"
                                << "Ficheiro PDF";
    QTest::newRow("Spanish") << "5"
                             << "Archivo PDF";
}

// The print dialog lists the printers by these names, and choosing one chooses by it.
void tst_QtSeams::pdfPrinterInTheUsersLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, name);
    TestEnvironment env;
    env.storeSetting(QStringLiteral("Language"), language);
    // The environment restarts so that installQtSeams builds the printer list under the newly
    // stored language.
    env.restart();
    installQtSeams();
    PrinterService& printers = Seams::printers();
    const QStringList names = printers.printerNames();
    QVERIFY(!names.isEmpty());
    // The PDF-file printer is expected last in the list; pdfFileOnAFullDisk picks it by that
    // position.
    QCOMPARE(names.constLast(), name);
    const QString before = printers.currentPrinterName();
    printers.setCurrentPrinter(name);
    QCOMPARE(printers.currentPrinterName(), name);
    // The previous printer is put back so that later cases keep their choice.
    printers.setCurrentPrinter(before);
}

void tst_QtSeams::failureWaitsForTheProgramsBox_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("the exit question") << "message";
    QTest::newRow("an input box") << "input";
    QTest::newRow("a dive's picture to open") << "open";
    QTest::newRow("a PDF file to save") << "save";
    QTest::newRow("the notes' colour") << "colour";
    QTest::newRow("the notes' font") << "font";
    QTest::newRow("the printer's page setup") << "page setup";
}

// One window at a time: a timer that fails while the program asks the user waits until the user has answered.
void tst_QtSeams::failureWaitsForTheProgramsBox() {
    QFETCH(QString, box);
    TestEnvironment env;
    installQtSeams();
    auto window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("frmMain"));
    window->show();
    auto* failing = new QTimer(window.get());
    failing->setObjectName(QStringLiteral("Timer1"));
    failing->setSingleShot(true);
    // The throw escapes the slot into GuardedApplication, whose net shows the error box that the
    // second whenModal reads. The object names set above make up its "[frmMain.Timer1]" prefix.
    connect(failing, &QTimer::timeout, [] { throw RuntimeError::overflow(); });
    int stacked = -1;
    whenModal([&](QWidget* asking) {
        // The timer starts from inside the question's loop. The check 100 ms later counts 2
        // dialogs if the error box came over the question, and 1 if it waited.
        failing->start(0);
        QTimer::singleShot(100, asking, [&stacked, asking] {
            stacked = dialogsUp();
            // Whatever came over the question goes first, so that the case ends.
            for (QWidget* other : QApplication::topLevelWidgets()) {
                if (other != asking && other->isVisible() && qobject_cast<QMessageBox*>(other))
                    qobject_cast<QMessageBox*>(other)->reject();
            }
            // Rejecting the question ends ask; only after that may the held failure show its box.
            qobject_cast<QDialog*>(asking)->reject();
        });
    });

    ask(box);
    QCOMPARE(stacked, 1);

    QString told;
    whenModal([&told](QWidget* telling) {
        if (auto* shown = qobject_cast<QMessageBox*>(telling))
            told = shown->text();
        qobject_cast<QDialog*>(telling)->reject();
    });
    // qWaitFor runs the event loop, so the held error box can appear and be read; 2 s bounds the
    // wait.
    QVERIFY(QTest::qWaitFor([&] { return !told.isEmpty(); }, 2000));
    QCOMPARE(told, QStringLiteral("[frmMain.Timer1] The action could not be completed.\n[6] Overflow"));
}

// The PDF-file printer on a full disk: the job fails, saying why, and the file chosen keeps what it held.
void tst_QtSeams::pdfFileOnAFullDisk() {
    TestEnvironment env;
    installQtSeams();
    auto dialogs = std::make_unique<FakeFileDialogService>();
    // The name is queued without its extension; the expected message shows that the job writes to
    // job.pdf, the file filled beforehand.
    dialogs->files.enqueue(env.folder() + QStringLiteral("job"));
    Seams::install(std::move(dialogs));
    PrinterService& printers = Seams::printers();
    const QString before = printers.currentPrinterName();
    printers.setCurrentPrinter(printers.printerNames().constLast());
    const QString pdf = env.folder() + QStringLiteral("job.pdf");
    const QByteArray earlier("%PDF an earlier job");
    {
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }

    // The job runs under FileSizeLimit with a limit of 0, and the expected failure is EFBIG,
    // reported as error 75 with the file's path.
    const QString told = FileSizeLimit::run(0, [&] {
        std::unique_ptr<QPagedPaintDevice> document = printers.openDocument();
        // A null document returns its own text, so the comparison below fails with a readable
        // message.
        if (!document)
            return QStringLiteral("no document");
        PrinterDevice printer(std::move(document));
        // A write that fails in either call is caught as a RuntimeError and formatted as "[number]
        // description", as the program's box shows it.
        try {
            printer.line(0, 0, 1440, 1440);
            printer.endDoc();
        } catch (const RuntimeError& e) {
            return QStringLiteral("[%1] %2").arg(e.number()).arg(e.description());
        }
        return QStringLiteral("written");
    });
    // The printer is restored before the checks, because a failing QCOMPARE returns early and
    // would skip this.
    printers.setCurrentPrinter(before);

    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The failed job must leave the chosen file exactly as it was, neither truncated nor replaced.
    QCOMPARE(file.readAll(), earlier);
    QCOMPARE(told, QStringLiteral("[75] The file '%1' could not be written: %2")
                       .arg(pdf, QString::fromLocal8Bit(std::strerror(EFBIG))));
}

int main(int argc, char* argv[]) {
    // The program's application: its net catches what a handler lets through.
    GuardedApplication app(argc, argv);
    // Qt takes the screen as 96 DPI whatever it reports, so the windows' sizes do not depend on
    // the machine.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_QtSeams test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_qtseams.moc"
