/*
 * Qt Test cases for the notes tab. Each test builds a Notes fixture: it restarts the test
 * environment, writes three dives into a fresh logbook, opens a DiveDataControl on the DIVE table
 * newest first and shows a NotesTab bound to it. Tests move the control between dives, type or
 * select text in txtNotes and trigger toolbar actions by their "key" property. They then check the
 * shown text, the character and block formats, pending edits, the stored MEMO column and the boxes
 * recorded by the fake message service. Font and colour dialogs are answered from queues on the
 * environment's fakes, and printing goes through the tab's replaceable printDialog function.
 */
#include "DiveDataControl.h"
#include "FailureNotices.h"
#include "LogbookFixture.h"
#include "NotesTab.h"
#include "ReadOnlyFolder.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

namespace {
// ReadOnly makes the constructor close the fixture's database and lock the environment folder
// after the dives are written, so the data control opens a logbook it cannot change.
enum class Logbook { Writable, ReadOnly };

// Two dives with notes and one without, the data control on them and the tab following it.
struct Notes {
    // The order matters: the language setting and restart come before any dive is written, the
    // lock comes after the writes but before the data control opens the database, and refresh runs
    // before the tab is built so the tab starts on a loaded control.
    explicit Notes(Logbook kind = Logbook::Writable) {
        env.storeSetting(QStringLiteral("Language"), QStringLiteral("0"));
        env.restart();
        const qint32 logbook = fixture.logbook(QStringLiteral("Reef"), 1);
        // The first dive keeps HTML notes, the second keeps plain text with a line break, and the
        // third has no MEMO at all, covering the three ways a note can be stored.
        formatted = fixture.dive(logbook, at(2004, 3, 5),
                                 {{QStringLiteral("MEMO"), QStringLiteral("<p>A <b>big</b> grouper</p>")}});
        plain = fixture.dive(logbook, at(2004, 3, 6), {{QStringLiteral("MEMO"), QStringLiteral("Cold\nGreen water")}});
        none = fixture.dive(logbook, at(2004, 3, 7));
        if (kind == Logbook::ReadOnly) {
            fixture.db.close();
            lock = std::make_unique<ReadOnlyFolder>(env.folder());
        }
        data.setDatabaseName(Settings::instance().databaseName());
        data.setRecordSource(QStringLiteral("SELECT * FROM DIVE ORDER BY [DATETIME] DESC"));
        data.refresh();
        tab = std::make_unique<NotesTab>(&data);
        tab->show();
    }
    // Triggers every action whose "key" property equals `key`: an unknown key triggers nothing,
    // and two actions sharing a key would both fire.
    void click(const char* key) {
        for (QAction* button : tab->tlbNotes->actions()) {
            if (button->property("key").toString() == QLatin1String(key))
                button->trigger();
        }
    }
    // Selects the characters from `from` up to `to` of the notes.
    void select(int from, int to) {
        // Positions count characters of the whole document. The cursor is a value, so it must be
        // handed back through setTextCursor for the selection to reach the edit.
        QTextCursor cursor = tab->txtNotes->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        tab->txtNotes->setTextCursor(cursor);
    }
    // Every toolbar button but Print.
    QList<QAction*> formatButtons() const {
        QList<QAction*> buttons;
        for (QAction* button : tab->tlbNotes->actions()) {
            const QString key = button->property("key").toString();
            // Actions without a key are skipped, and the tests expect eight buttons to remain.
            if (!key.isEmpty() && key != QLatin1String("RTF_PRINT"))
                buttons.append(button);
        }
        return buttons;
    }
    // A separate cursor leaves the edit's selection alone. charFormat gives the format of the
    // character before `position`: on "A big grouper", position 4 reads 'i' of the bold "big".
    QTextCharFormat formatAt(int position) {
        QTextCursor cursor(tab->txtNotes->document());
        cursor.setPosition(position);
        return cursor.charFormat();
    }

    // Members are destroyed in reverse order: the tab goes before the data control it points to,
    // and the folder lock is lifted before the fixture and the environment are torn down.
    TestEnvironment env;
    LogbookFixture fixture;
    std::unique_ptr<ReadOnlyFolder> lock;
    DiveDataControl data;
    std::unique_ptr<NotesTab> tab;
    // Dive ids returned by the fixture, used with moveToDive.
    qint32 formatted = 0, plain = 0, none = 0;
};
} // namespace

// Every slot builds its own Notes, so no logbook, tab or fake queue carries over between tests.
class tst_NotesTab : public QObject {
    Q_OBJECT
private slots:
    void followsTheDataControl();
    void withoutARowNothingCanBeTyped();
    void readOnlyLogbookCannotBeFormatted();
    void typedNotesAreKeptAsHtml();
    void emptiedNotesStoreNull();
    void styleToggles_data();
    void styleToggles();
    void alignment_data();
    void alignment();
    void fontAndColour();
    void cancelledDialogsChangeNothing();
    void printableNotes_data();
    void printableNotes();
    void printCancelledOrDone();
    void failureWaitsForThePrintDialog();
};

void tst_NotesTab::followsTheDataControl() {
    Notes n;
    // HTML notes are shown as rich text: the tags disappear from the plain text and "big" keeps
    // its bold weight.
    QVERIFY(n.data.moveToDive(n.formatted));
    QCOMPARE(n.tab->txtNotes->toPlainText(), QStringLiteral("A big grouper"));
    QVERIFY(n.formatAt(4).fontWeight() >= QFont::Bold);
    QVERIFY(!n.tab->txtNotes->isReadOnly());
    for (QAction* button : n.formatButtons())
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
    // Text kept without markup keeps its line breaks.
    QVERIFY(n.data.moveToDive(n.plain));
    QCOMPARE(n.tab->txtNotes->toPlainText(), QStringLiteral("Cold\nGreen water"));
    QVERIFY(n.data.moveToDive(n.none));
    QCOMPARE(n.tab->txtNotes->toPlainText(), QString());
    QVERIFY(!n.data.hasPendingEdits()); // showing is not editing
}

void tst_NotesTab::withoutARowNothingCanBeTyped() {
    Notes n;
    // Right after refresh the control has no current row, so the edit is read-only and empty, and
    // all eight format buttons are disabled.
    QVERIFY(!n.data.hasCurrentRow());
    QVERIFY(n.tab->txtNotes->isReadOnly());
    QVERIFY(n.tab->txtNotes->toPlainText().isEmpty());
    QCOMPARE(n.formatButtons().size(), 8);
    for (QAction* button : n.formatButtons())
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
}

void tst_NotesTab::readOnlyLogbookCannotBeFormatted() {
    Notes n(Logbook::ReadOnly);
    // Some file systems ignore the read-only lock. The test is then skipped rather than failed.
    if (!n.lock->ok())
        QSKIP("this file system cannot make a folder read-only");
    QVERIFY(n.data.isReadOnly());
    QVERIFY(n.data.moveToDive(n.formatted));
    QVERIFY(n.tab->txtNotes->isReadOnly());
    const QList<QAction*> buttons = n.formatButtons();
    QCOMPARE(buttons.size(), 8);
    for (QAction* button : buttons)
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
    QAction* print = n.tab->tlbNotes->findChild<QAction*>(QStringLiteral("tlbNotes_RTF_PRINT"));
    QVERIFY(print && print->isEnabled()); // reading is still allowed

    // The HTML is taken as a baseline. A font and a colour are queued so the font and colour
    // buttons would have an answer if they reached their dialogs.
    const QString shown = n.tab->txtNotes->toHtml();
    n.env.fakes.fileDialogs->fonts.enqueue(QFont(QStringLiteral("DejaVu Sans"), 18));
    n.env.fakes.fileDialogs->colors.enqueue(QColor(200, 0, 0));
    n.select(0, 5);
    // Each button is triggered as an action and is also passed straight to tlbNotes_ButtonClick,
    // so the handler is reached whatever the action's enabled state. The bold, italic and
    // underline shortcuts are tried as well.
    for (QAction* button : buttons) {
        button->trigger();
        n.tab->tlbNotes_ButtonClick(button->property("key").toString());
    }
    for (const QKeyCombination key : {Qt::CTRL | Qt::Key_B, Qt::CTRL | Qt::Key_I, Qt::CTRL | Qt::Key_U})
        QTest::keyClick(n.tab->txtNotes, key.key(), key.keyboardModifiers());
    // Nothing may change: the same HTML, no pending edit and no box shown.
    QCOMPARE(n.tab->txtNotes->toHtml(), shown);
    QVERIFY(!n.data.hasPendingEdits());
    QVERIFY(n.env.fakes.message->shown.isEmpty());
}

void tst_NotesTab::typedNotesAreKeptAsHtml() {
    Notes n;
    QVERIFY(n.data.moveToDive(n.none));
    // The dive without notes is the one typed into. The first five characters, "Manta", are then
    // made bold.
    QTest::keyClicks(n.tab->txtNotes, QStringLiteral("Manta at the cleaning station"));
    n.select(0, 5);
    n.click("RTF_BOLD");
    QVERIFY(n.data.hasPendingEdits());
    n.data.updateRecord();
    const QString stored = n.fixture.column(n.none, QStringLiteral("MEMO")).toString();
    // The MEMO column is saved as markup, not as plain text.
    QVERIFY(Qt::mightBeRichText(stored));

    // Read back as the next showing of the dive reads it.
    QVERIFY(n.data.moveToDive(n.plain));
    // Moving away and back reloads the notes from the stored row. formatAt(3) reads 'n' inside
    // "Manta", which is bold, and formatAt(8) reads 't' of "at", which is not.
    QVERIFY(n.data.moveToDive(n.none));
    QCOMPARE(n.tab->txtNotes->toPlainText(), QStringLiteral("Manta at the cleaning station"));
    QVERIFY(n.formatAt(3).fontWeight() >= QFont::Bold);
    QVERIFY(n.formatAt(8).fontWeight() < QFont::Bold);
}

void tst_NotesTab::emptiedNotesStoreNull() {
    Notes n;
    QVERIFY(n.data.moveToDive(n.plain));
    // Deleting every character and saving must leave MEMO as NULL, not as an empty string.
    n.tab->txtNotes->selectAll();
    QTest::keyClick(n.tab->txtNotes, Qt::Key_Delete);
    n.data.updateRecord();
    QVERIFY(n.fixture.column(n.plain, QStringLiteral("MEMO")).isNull());
}

void tst_NotesTab::styleToggles_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("bold") << "RTF_BOLD";
    QTest::newRow("italic") << "RTF_ITALIC";
    QTest::newRow("underline") << "RTF_UNDERLINE";
}

void tst_NotesTab::styleToggles() {
    QFETCH(QString, key);
    Notes n;
    QVERIFY(n.data.moveToDive(n.plain));
    // Maps the row's key to the format property it toggles. Underline is the fallback for the
    // third key.
    const auto styled = [&](int position) {
        const QTextCharFormat f = n.formatAt(position);
        if (key == QLatin1String("RTF_BOLD"))
            return f.fontWeight() >= QFont::Bold;
        if (key == QLatin1String("RTF_ITALIC"))
            return f.fontItalic();
        return f.fontUnderline();
    };
    // Selects "Cold". formatAt(2) reads 'o' inside the selection, and formatAt(7) reads 'r' of
    // "Green" in the second paragraph. A second click turns the style off again.
    n.select(0, 4);
    n.click(key.toLatin1().constData());
    QVERIFY(styled(2));
    QVERIFY(!styled(7)); // outside the selection
    n.click(key.toLatin1().constData());
    QVERIFY(!styled(2));
}

void tst_NotesTab::alignment_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("alignment");
    // The left row is included so the check on the second paragraph has a case where it matches.
    QTest::newRow("centre") << "RTF_CENTER" << int(Qt::AlignHCenter);
    QTest::newRow("right") << "RTF_RIGHT" << int(Qt::AlignRight);
    QTest::newRow("left") << "RTF_LEFT" << int(Qt::AlignLeft);
}

void tst_NotesTab::alignment() {
    QFETCH(QString, key);
    QFETCH(int, alignment);
    Notes n;
    QVERIFY(n.data.moveToDive(n.plain));
    // "Cold\nGreen water" has two blocks, and the selection touches only the first.
    n.select(0, 2); // in the first paragraph only
    n.click(key.toLatin1().constData());
    const QTextDocument* notes = n.tab->txtNotes->document();
    // The first block takes the chosen alignment. The second block must read as left in every row,
    // so it equals the chosen alignment only in the left row.
    QCOMPARE(int(notes->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask), alignment);
    QCOMPARE(int(notes->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask) == alignment,
             alignment == int(Qt::AlignLeft));
    // A change of alignment alone counts as an edit of the row.
    QVERIFY(n.data.hasPendingEdits());
}

void tst_NotesTab::fontAndColour() {
    Notes n;
    QVERIFY(n.data.moveToDive(n.plain));
    // Italic and strike-out are set on the queued font to check that the whole font is applied,
    // not just the family and size.
    QFont font(QStringLiteral("DejaVu Sans"), 18);
    font.setItalic(true);
    font.setStrikeOut(true);
    n.env.fakes.fileDialogs->fonts.enqueue(font);
    n.env.fakes.fileDialogs->colors.enqueue(QColor(200, 0, 0));
    n.select(0, 4);
    n.click("RTF_FONT");
    n.click("RTF_COLOR");
    const QTextCharFormat f = n.formatAt(2);
    QCOMPARE(f.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Sans"));
    QCOMPARE(f.fontPointSize(), 18.0);
    QVERIFY(f.fontItalic());
    QVERIFY(f.fontStrikeOut());
    QCOMPARE(f.foreground().color(), QColor(200, 0, 0));
    // Position 7 reads 'r' in the second paragraph, outside the selection, so it keeps its colour.
    QVERIFY(n.formatAt(7).foreground().color() != QColor(200, 0, 0));
}

void tst_NotesTab::cancelledDialogsChangeNothing() {
    Notes n;
    QVERIFY(n.data.moveToDive(n.plain));
    // An invalid colour stands for a cancelled colour dialog, and an empty font queue for a
    // cancelled font dialog. Neither may mark the row as edited or show a box.
    n.env.fakes.fileDialogs->colors.enqueue(QColor()); // cancelled
    n.select(0, 4);
    n.click("RTF_FONT"); // nothing queued: cancelled
    n.click("RTF_COLOR");
    QVERIFY(!n.data.hasPendingEdits());
    QVERIFY(n.env.fakes.message->shown.isEmpty());
}

void tst_NotesTab::printableNotes_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("printed");
    // Positions 5 to 10 cover "Green" in "Cold\nGreen water". A collapsed cursor at 3 has no
    // selection, so the whole notes are printed.
    QTest::newRow("a selection prints the selection") << 5 << 10 << "Green";
    QTest::newRow("no selection prints everything") << 3 << 3 << "Cold\nGreen water";
}

void tst_NotesTab::printableNotes() {
    QFETCH(int, from);
    QFETCH(int, to);
    Notes n;
    QVERIFY(n.data.moveToDive(n.plain));
    n.select(from, to);
    // QTEST compares the result with the row's "printed" column.
    QTEST(n.tab->printableNotes()->toPlainText(), "printed");
}

void tst_NotesTab::printCancelledOrDone() {
    Notes n;
    QVERIFY(n.data.moveToDive(n.plain));
    const QString pdf = n.env.folder() + QStringLiteral("notes.pdf");
    bool offeredSelection = true;
    bool accept = false;
    // Replaces the dialog: it records whether printing a selection was offered, sends output to a
    // PDF in the environment folder and answers with `accept`.
    n.tab->printDialog = [&](QPrinter& printer, bool selection) {
        offeredSelection = selection;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return accept;
    };
    // With no selection, no selection is offered, and a refused dialog writes no file.
    n.click("RTF_PRINT");
    QVERIFY(!offeredSelection);
    QVERIFY(!QFile::exists(pdf));

    accept = true;
    n.select(0, 4);
    // With "Cold" selected and the dialog accepted, a non-empty PDF is written and the busy
    // pointer is off again afterwards.
    n.click("RTF_PRINT");
    QVERIFY(offeredSelection);
    QVERIFY(QFileInfo(pdf).size() > 0);
    QVERIFY(!n.env.fakes.busyPointer->busy);
}

// One window asks the user at a time: a failure while the print dialog is up is told once it is answered.
void tst_NotesTab::failureWaitsForThePrintDialog() {
    // The tab's own print dialog is used here. A timer polls every 10 ms until that dialog is the
    // active modal widget, then reports a failure and, 100 ms later, counts the boxes shown so far
    // and rejects the dialog.
    Notes n;
    FakeMessageService& boxes = *n.env.fakes.message;
    boxes.answers.enqueue(Msg::Ok);
    const QString failure = QStringLiteral("[frameNotes] The action could not be completed.\n[6] Overflow");
    // Starts at -1, so the comparison with 0 also fails if the timer never found the dialog.
    int toldUnderTheDialog = -1;
    QTimer asked;
    asked.setInterval(10);
    connect(&asked, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        asked.stop();
        FailureNotices::instance().tell(failure, n.tab.get(), FailureNotices::Repeat::Asked);
        // The dialog is the context object, so the delayed call is dropped if the dialog is gone
        // first.
        QTimer::singleShot(100, dialog, [&, dialog] {
            toldUnderTheDialog = int(boxes.shown.size());
            dialog->reject();
        });
    });
    asked.start();

    QPrinter printer;
    QVERIFY(!n.tab->printDialog(printer, false));
    // No box appeared while the dialog was up. Within two seconds after it closes exactly one
    // appears, with the failure's text.
    QCOMPARE(toldUnderTheDialog, 0);
    QVERIFY(QTest::qWaitFor([&] { return !boxes.shown.isEmpty(); }, 2000));
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].text, failure);
}

QTEST_MAIN(tst_NotesTab)
#include "tst_notestab.moc"
