/*
 * A group box that shows and edits the MEMO field of the current row of a DiveDataControl as rich
 * text, with a formatting toolbar above the editor. fill() loads the field on every reposition and
 * sets read-only state. It does so under m_filling, so that the document's change signal does not
 * write the loaded text straight back. Every later edit goes through notesEdited() to the data
 * control. Toolbar actions reach one dispatcher by their "key" property. Printing asks the
 * replaceable printDialog first, then prints either the selection or the whole document.
 */
#include "NotesTab.h"

#include "CommandFailure.h"
#include "Contrast.h"
#include "DiveDataControl.h"
#include "FailureNotices.h"
#include "FormLocalizer.h"
#include "MainModule.h"
#include "RuntimeError.h"
#include "Seams.h"
#include "TabPictures.h"

#include <QAction>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The field name read in fill() and written in notesEdited().
const QString MEMO = QStringLiteral("MEMO");
const QString RTF_PRINT = QStringLiteral("RTF_PRINT");
} // namespace

NotesTab::NotesTab(DiveDataControl* dataControl, QWidget* parent) : QGroupBox(parent), m_data(dataControl) {
    setObjectName(QStringLiteral("frameNotes"));
    setTag(this, QStringLiteral("1406"));

    tlbNotes = new QToolBar(this);
    tlbNotes->setObjectName(QStringLiteral("tlbNotes"));
    tlbNotes->setIconSize(QSize(20, 20));
    // Each entry pairs a button key with the text set as the button's tool tip. The key picks the
    // icon, the object name and the branch taken in tlbNotes_ButtonClick.
    static const QPair<const char*, const char*> buttons[] = {
        {"RTF_BOLD", "1510"}, {"RTF_ITALIC", "1511"}, {"RTF_UNDERLINE", "1512"},
        {"RTF_LEFT", "1513"}, {"RTF_CENTER", "1514"}, {"RTF_RIGHT", "1515"},
        {"RTF_FONT", "1516"}, {"RTF_COLOR", "1517"},  {"RTF_PRINT", "1518"},
    };
    for (const auto& [key, tip] : buttons) {
        const QString name = QLatin1String(key);
        // Separators split the buttons into four groups: character style, alignment, font and
        // colour, and print.
        if (name == QLatin1String("RTF_LEFT") || name == QLatin1String("RTF_FONT") || name == RTF_PRINT)
            tlbNotes->addSeparator();
        QAction* button = tlbNotes->addAction(TabPictures::toolbarIcon(name), QString());
        button->setObjectName(QStringLiteral("tlbNotes_") + name);
        // The key stored on each action is how the single actionTriggered connection below tells
        // the buttons apart.
        button->setProperty("key", name);
        button->setToolTip(QLatin1String(tip));
        // Only the format buttons are disabled by fill(), so printing stays available on notes
        // that cannot be edited.
        if (name != RTF_PRINT)
            m_formatButtons.append(button);
    }
    connect(tlbNotes, &QToolBar::actionTriggered, this,
            [this](QAction* button) { tlbNotes_ButtonClick(button->property("key").toString()); });

    txtNotes = new QTextEdit(this);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    txtNotes->setAcceptRichText(true);
    // The notes keep the colours the diver gave their words, chosen on white as they print: they stay on
    // white whatever the desktop's base.
    Contrast::setBackground(txtNotes, QPalette::Base, Qt::white);
    // Programmatic loads in fill() fire this signal too, which is why notesEdited() checks
    // m_filling.
    connect(txtNotes->document(), &QTextDocument::contentsChanged, this, &NotesTab::notesEdited);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tlbNotes);
    layout->addWidget(txtNotes, 1);

    // Returns true only when the dialog is accepted. The selection choice is offered, and
    // preselected, only when text is selected.
    printDialog = [this](QPrinter& printer, bool selection) {
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, selection);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        if (selection)
            dialog.setPrintRange(QAbstractPrintDialog::Selection);
        const FailureNotices::BoxUp up;
        return dialog.exec() == QDialog::Accepted;
    };

    // Each move to another row reloads the notes and their read-only state.
    connect(m_data, &DiveDataControl::reposition, this, &NotesTab::fill);
    localizeForm(this);
    setTitle(getString(1406)); // a window localises its own caption only as a child
    // Loads the notes of whatever row is current when the tab is built.
    fill();
}

void NotesTab::fill() {
    // Set for the whole load and restored on every return, so the edits made by setHtml or
    // setPlainText are not stored as user changes.
    QScopedValueRollback filling(m_filling, true);
    const bool onRow = m_data->hasCurrentRow();
    // Without a current row the null variant gives an empty text, and the editor is cleared.
    const QVariant memo = onRow ? m_data->value(MEMO) : QVariant();
    const QString text = memo.toString();
    // Notes kept by other means may be plain text; shown as HTML, their line breaks would be lost.
    if (Qt::mightBeRichText(text))
        txtNotes->setHtml(text);
    else
        txtNotes->setPlainText(text);
    // Notes that cannot be kept cannot be formatted either: a format shown but never stored misleads.
    const bool readOnly = !onRow || m_data->isReadOnly();
    txtNotes->setReadOnly(readOnly);
    for (QAction* button : std::as_const(m_formatButtons))
        button->setEnabled(!readOnly);
    // The freshly loaded text counts as unmodified.
    txtNotes->document()->setModified(false);
}

void NotesTab::notesEdited() {
    // Edits made while loading, or with no row to store them in, are dropped.
    if (m_filling || !m_data->hasCurrentRow())
        return;
    const QTextDocument* notes = txtNotes->document();
    try {
        // Notes left empty store NULL, as the other fields do.
        m_data->setValue(MEMO, notes->isEmpty() ? QVariant() : QVariant(notes->toHtml()));
    } catch (const RuntimeError& error) {
        // Edits of another dive that the database refused: the same report as when moving on.
        CommandFailure::reportRefusedEdit(error);
    }
}

// Read-only notes still allow printing, which changes nothing in the document.
void NotesTab::tlbNotes_ButtonClick(const QString& key) {
    // A format is applied to the document whatever the box's read-only flag says.
    if (txtNotes->isReadOnly() && key != RTF_PRINT)
        return;
    QTextCharFormat format;
    const QTextCharFormat current = txtNotes->textCursor().charFormat();
    if (key == QLatin1String("RTF_BOLD")) {
        // Toggles against the format at the cursor: any weight of Bold or heavier turns back to
        // Normal.
        format.setFontWeight(current.fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
        // Merging applies only the changed property, to the selection or, with no selection, to
        // the text typed next.
        txtNotes->mergeCurrentCharFormat(format);
    } else if (key == QLatin1String("RTF_ITALIC")) {
        format.setFontItalic(!current.fontItalic());
        txtNotes->mergeCurrentCharFormat(format);
    } else if (key == QLatin1String("RTF_UNDERLINE")) {
        format.setFontUnderline(!current.fontUnderline());
        txtNotes->mergeCurrentCharFormat(format);
    } else if (key == QLatin1String("RTF_LEFT")) {
        txtNotes->setAlignment(Qt::AlignLeft);
    } else if (key == QLatin1String("RTF_CENTER")) {
        txtNotes->setAlignment(Qt::AlignHCenter);
    } else if (key == QLatin1String("RTF_RIGHT")) {
        txtNotes->setAlignment(Qt::AlignRight);
    } else if (key == QLatin1String("RTF_FONT")) {
        // The dialog starts from the cursor's font, and a cancel returns with nothing changed.
        QFont font = current.font();
        if (!Seams::fileDialogs().chooseFont(font))
            return;
        // Name, size, bold, italic, underline and strikethrough, as the dialog chose them.
        format.setFont(font);
        txtNotes->mergeCurrentCharFormat(format);
    } else if (key == QLatin1String("RTF_COLOR")) {
        QColor color = current.foreground().color();
        if (!Seams::fileDialogs().chooseColor(color))
            return;
        format.setForeground(color);
        txtNotes->mergeCurrentCharFormat(format);
    } else if (key == RTF_PRINT) {
        print();
    }
}

// The document handed to the printer: a copy of the whole notes, or a new document holding only
// the selected fragment.
std::unique_ptr<QTextDocument> NotesTab::printableNotes() const {
    const QTextCursor cursor = txtNotes->textCursor();
    if (!cursor.hasSelection())
        return std::unique_ptr<QTextDocument>(txtNotes->document()->clone());
    auto document = std::make_unique<QTextDocument>();
    // Copied so that unformatted parts of the selection print in the editor's font, not the new
    // document's default.
    document->setDefaultFont(txtNotes->document()->defaultFont());
    QTextCursor(document.get()).insertFragment(cursor.selection());
    return document;
}

void NotesTab::print() {
    QPrinter printer;
    // The printer is configured by the dialog; a cancel leaves nothing printed.
    if (!printDialog(printer, txtNotes->textCursor().hasSelection()))
        return;
    BusyGuard busy;
    // The temporary document lives only for this statement and is freed once printing returns.
    printableNotes()->print(&printer);
}
