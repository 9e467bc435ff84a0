/*
 * Backs the program's service interfaces with Qt: message boxes, text input, file, colour and font
 * dialogs, the busy pointer, the event loop, the clipboard, printers and PDF output, opening files
 * with the desktop, help pages, a system-information tool and the clock. Each method that runs a
 * Qt dialog holds a WaitingForUser while it is open, which empties the override-cursor stack and
 * restores it afterwards. The printer service keeps one shared QPrinter, built on first use, that
 * holds the chosen printer, orientation and paper. openDocument builds a fresh device from that
 * printer for each job. installQtSeams hands one instance of each service to Seams::install.
 */
#include "QtSeams.h"

#include "FailureNotices.h"
#include "MainModule.h"
#include "PdfFile.h"
#include "Seams.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {
// An empty title falls back to the application's name, so no window goes untitled.
QString titleOr(const QString& title) {
    return title.isEmpty() ? QApplication::applicationName() : title;
}

// While a window waits for the user, the normal pointer, whatever the caller is busy with: a wait
// pointer over a file dialog says the program is not ready for a name. The caller's pointers come
// back when the window closes. A failure meanwhile is told once the user has answered: one window
// asks the user at a time.
class WaitingForUser {
public:
    // Pops the stack until it is empty, prepending each cursor: A pushed before B pops as B and
    // then A, and the list ends as [A, B].
    WaitingForUser() {
        while (const QCursor* cursor = QApplication::overrideCursor()) {
            m_cursors.prepend(*cursor);
            QApplication::restoreOverrideCursor();
        }
    }
    // Pushing in list order rebuilds the stack as it was, with the last-pushed cursor on top
    // again.
    ~WaitingForUser() {
        for (const QCursor& cursor : std::as_const(m_cursors))
            QApplication::setOverrideCursor(cursor);
    }
    WaitingForUser(const WaitingForUser&) = delete;
    WaitingForUser& operator=(const WaitingForUser&) = delete;

private:
    QList<QCursor> m_cursors; // the first set first
    // Members are destroyed after the destructor's body, so this is released only once the cursors
    // are back.
    const FailureNotices::BoxUp m_up;
};

// Turns the Msg flags into a QMessageBox and its pressed button back into a Msg answer.
class QtMessageService : public MessageService {
public:
    int show(const QString& text, int flags, const QString& title) override {
        // On the heap: the window it stands over may be closed and deleted while it waits, and its
        // children with it.
        QPointer<QMessageBox> owned = new QMessageBox(QApplication::activeWindow());
        QMessageBox& box = *owned;
        box.setWindowTitle(titleOr(title));
        box.setText(text);
        // An icon value not listed here leaves the box without an icon.
        switch (Msg::icon(flags)) {
        case Msg::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case Msg::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Msg::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case Msg::Information:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
        }
        // Pairs each Qt button with the Msg answer returned for it; the list's order is also the
        // order in which the pressed button is matched.
        struct Choice {
            QMessageBox::StandardButton button;
            int answer;
        };
        QList<Choice> choices;
        switch (Msg::buttons(flags)) {
        case Msg::OkCancel:
            choices = {{QMessageBox::Ok, Msg::Ok}, {QMessageBox::Cancel, Msg::Cancel}};
            break;
        case Msg::AbortRetryIgnore:
            choices = {
                {QMessageBox::Abort, Msg::Abort}, {QMessageBox::Retry, Msg::Retry}, {QMessageBox::Ignore, Msg::Ignore}};
            break;
        case Msg::YesNoCancel:
            choices = {{QMessageBox::Yes, Msg::Yes}, {QMessageBox::No, Msg::No}, {QMessageBox::Cancel, Msg::Cancel}};
            break;
        case Msg::YesNo:
            choices = {{QMessageBox::Yes, Msg::Yes}, {QMessageBox::No, Msg::No}};
            break;
        case Msg::RetryCancel:
            choices = {{QMessageBox::Retry, Msg::Retry}, {QMessageBox::Cancel, Msg::Cancel}};
            break;
        default:
            // Any other button set, OK-only included, shows a single OK button.
            choices = {{QMessageBox::Ok, Msg::Ok}};
            break;
        }
        QMessageBox::StandardButtons buttons;
        for (const Choice& c : choices)
            buttons |= c.button;
        box.setStandardButtons(buttons);
        // WaitingForUser lives only inside the lambda, so the cursors are back before the box is
        // deleted.
        const auto pressed = [&box, &owned] {
            const WaitingForUser waiting;
            const auto button = QMessageBox::StandardButton(box.exec());
            // Gone with its window: as if closed without a choice.
            return owned ? button : QMessageBox::NoButton;
        }();
        // If the box went with its parent, the QPointer is null and this deletes nothing.
        delete owned.data();
        for (const Choice& c : choices) {
            if (c.button == pressed)
                return c.answer;
        }
        // A box closed without a listed button reports Ok when it had one button and Cancel
        // otherwise; for example, a Yes/No box closed with its title-bar button returns Cancel.
        return choices.size() == 1 ? Msg::Ok : Msg::Cancel;
    }
};

class QtInputService : public InputService {
public:
    // A cancelled dialog gives a null QString, not the default text.
    QString ask(const QString& prompt, const QString& title, const QString& defaultText) override {
        const WaitingForUser waiting;
        bool ok = false;
        const QString text = QInputDialog::getText(QApplication::activeWindow(), titleOr(title), prompt,
                                                   QLineEdit::Normal, defaultText, &ok);
        return ok ? text : QString();
    }
};

class QtFileDialogService : public FileDialogService {
public:
    // Qt returns an empty string when the user cancels.
    QString openFile(const QString& title, const QString& filter) override {
        const WaitingForUser waiting;
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, QString(), filter);
    }
    // The suggested name is passed as the dialog's starting path, so it may carry a folder as well
    // as a file name.
    QString saveFile(const QString& title, const QString& filter, const QString& suggestedName) override {
        const WaitingForUser waiting;
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, suggestedName, filter);
    }
    // Qt returns an invalid colour on cancel; the caller's colour is then left unchanged.
    bool chooseColor(QColor& color) override {
        const WaitingForUser waiting;
        const QColor chosen = QColorDialog::getColor(color, QApplication::activeWindow());
        if (!chosen.isValid())
            return false;
        color = chosen;
        return true;
    }
    // The font is written back only when the user accepted.
    bool chooseFont(QFont& font) override {
        const WaitingForUser waiting;
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, QApplication::activeWindow());
        if (ok)
            font = chosen;
        return ok;
    }
};

class QtBusyPointer : public BusyPointer {
public:
    // Each busy call pushes another wait pointer, but clearing pops every override cursor,
    // including ones other code set.
    void setBusy(bool busy) override {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            while (QApplication::overrideCursor())
                QApplication::restoreOverrideCursor();
    }
};

class QtEventPump : public EventPump {
public:
    void processEvents() override { QApplication::processEvents(); }
};

class QtClipboard : public ClipboardService {
public:
    void setText(const QString& text) override { QApplication::clipboard()->setText(text); }
    QString text() const override { return QApplication::clipboard()->text(); }
};

// The installed printers and a PDF-file printer, so printing works everywhere. The program's
// printer settings (which printer, orientation, paper) live in one shared printer object.
// Asking the print system for its printers takes a while: it is asked when the program first prints,
// not at start.
class QtPrinterService : public PrinterService {
public:
    // 600 dots to the inch: the line widths the pages ask for in dots read as on a laser printer.
    static constexpr int PDF_RESOLUTION = 600;
    // In the language of the session: the language is chosen at start-up, so the name holds for the run.
    static QString pdfPrinterName() { return getString(2017); }

    QStringList printerNames() const override { return installedPrinters(); }
    QString defaultPrinterName() const override { return systemDefault(); }
    // The PDF printer is told apart by its output format, since in PDF mode the QPrinter keeps no
    // printer name of that kind.
    QString currentPrinterName() const override {
        return printer().outputFormat() == QPrinter::PdfFormat ? pdfPrinterName() : printer().printerName();
    }
    // The PDF name switches the shared printer to PDF output; any other name returns it to native
    // output under that name.
    void setCurrentPrinter(const QString& name) override {
        if (name == pdfPrinterName()) {
            usePdf(printer());
            return;
        }
        printer().setOutputFormat(QPrinter::NativeFormat);
        printer().setPrinterName(name);
    }
    // Orientation is coded 2 for landscape and 1 for portrait; setOrientation treats any value
    // other than 2 as portrait.
    int orientation() const override { return printer().pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1; }
    void setOrientation(int orientation) override {
        printer().setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    QPageLayout pageLayout() const override { return printer().pageLayout(); }

    // Returns nullptr when the user cancels the file dialog. Callers must treat that as "no job".
    std::unique_ptr<QPagedPaintDevice> openDocument() override {
        if (printer().outputFormat() == QPrinter::PdfFormat) {
            QString file = Seams::fileDialogs().saveFile(QString(), QStringLiteral("PDF (*.pdf)"), m_lastPdf);
            if (file.isEmpty())
                return nullptr;
            // Only a missing suffix gets ".pdf": "dives" becomes "dives.pdf", while "dives.v1" is
            // kept as it is.
            if (QFileInfo(file).suffix().isEmpty())
                file += QStringLiteral(".pdf");
            // Remembered so the next PDF job suggests the same path.
            m_lastPdf = file;
            // Put in place once the job has ended whole: a full disk leaves no truncated file.
            auto document = std::make_unique<PdfFile>(file);
            document->setResolution(PDF_RESOLUTION);
            document->setPageLayout(printer().pageLayout());
            return document;
        }
        // A new printer per job copies the name and layout, so a job never changes the shared
        // settings.
        auto document = std::make_unique<QPrinter>(QPrinter::HighResolution);
        document->setPrinterName(printer().printerName());
        document->setPageLayout(printer().pageLayout());
        return document;
    }
    void showSetup() override {
        // The dialog edits the shared printer directly, so its choices hold for later jobs.
        QPageSetupDialog dialog(&printer(), QApplication::activeWindow());
        const WaitingForUser waiting;
        dialog.exec();
    }

private:
    static void usePdf(QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setResolution(PDF_RESOLUTION);
    }
    // The PDF printer is always the last name, after whatever the print system lists.
    static QStringList installedPrinters() {
        QStringList names = QPrinterInfo::availablePrinterNames();
        names.append(pdfPrinterName());
        return names;
    }
    static QString systemDefault() {
        const QString name = QPrinterInfo::defaultPrinterName();
        // With no system default, the first installed printer is used; with none installed, that
        // is the PDF printer.
        return name.isEmpty() ? installedPrinters().constFirst() : name;
    }
    // The default printer until the user chooses another.
    static QPrinter& printer() {
        // The lambda runs once, on the first call, so the print system is queried only when
        // printing first needs it.
        static QPrinter& shared = []() -> QPrinter& {
            static QPrinter made(QPrinter::HighResolution);
            const QString name = systemDefault();
            if (name != pdfPrinterName())
                made.setPrinterName(name);
            else
                usePdf(made);
            return made;
        }();
        return shared;
    }
    // The starting suggestion for the first PDF; each saved job replaces it.
    QString m_lastPdf =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/sona.pdf");
};

class QtSpreadsheetService : public SpreadsheetService {
public:
    bool open(const QString& workbookPath) override {
        // Opens the workbook with whatever program the desktop assigns to its type; false when
        // that fails.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(workbookPath));
    }
};

class QtHelpService : public HelpService {
public:
    bool show(const QString& helpFile, int command) override {
        const QString page = HelpService::page(helpFile, command);
        // A missing page returns false without asking the desktop to open anything.
        if (!QFileInfo::exists(page))
            return false;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(page));
    }
};

class QtSystemInfoService : public SystemInfoService {
public:
    QString locate() const override {
        // The first tool found on the PATH, in this order, wins; an empty string when none is
        // found.
        for (const char* name : {"hardinfo", "hardinfo2", "gnome-system-monitor", "kinfocenter", "lshw-gtk"}) {
            const QString path = QStandardPaths::findExecutable(QLatin1String(name));
            if (!path.isEmpty())
                return path;
        }
        return QString();
    }
    // Started detached, so the tool outlives this program; false when it could not be started.
    bool start(const QString& path) override { return QProcess::startDetached(path, {}); }
};

class QtClock : public ClockService {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
} // namespace

// Each service is installed once; the Seams accessors used elsewhere, such as Seams::message(),
// reach these instances.
void installQtSeams() {
    Seams::install(std::make_unique<QtMessageService>());
    Seams::install(std::make_unique<QtInputService>());
    Seams::install(std::make_unique<QtFileDialogService>());
    Seams::install(std::make_unique<QtBusyPointer>());
    Seams::install(std::make_unique<QtEventPump>());
    Seams::install(std::make_unique<QtClipboard>());
    Seams::install(std::make_unique<QtPrinterService>());
    Seams::install(std::make_unique<QtSpreadsheetService>());
    Seams::install(std::make_unique<QtHelpService>());
    Seams::install(std::make_unique<QtSystemInfoService>());
    Seams::install(std::make_unique<QtClock>());
}
