/*
 * Checks CutText::findIn first on small hand-built windows that each hold one fault, then runs it
 * on every window of the program in each language. findsWhatIsCut builds one window per data row
 * and shows it. It then expects either no finding, or exactly one finding that contains the row's
 * fragment. everyTextReadsWhole builds a World for each language and hands cuts to checkWindow. It
 * logs each finding before it fails on any.
 */
#include "CutText.h"
#include "EveryWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QtTest>

// Every window and dialog, in each of the six languages, at the size it opens with: no caption,
// button text, frame title, tab caption or list column title is cut, and no two texts overlap.
// The faces are measured by their own check and left out here.

using namespace EveryWindow;

namespace {

// Has the shape checkWindow takes as its check, and passes isFace on to findIn as its filter.
QStringList cuts(QWidget* window) {
    return CutText::findIn(window, isFace);
}

// A list of dives in three columns, 400 x 200, the last column stretching.
QTreeWidget* diveList(QWidget* window, const QList<QStringList>& rows) {
    auto* list = new QTreeWidget(window);
    // The object name opens each finding about this list, as in the "cell" row's "lvDives column 1
    // item".
    list->setObjectName(QStringLiteral("lvDives"));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({QStringLiteral("Date/Time"), QStringLiteral("Activity"), QStringLiteral("Mode")});
    for (const QStringList& row : rows)
        list->addTopLevelItem(new QTreeWidgetItem(row));
    list->setGeometry(0, 0, 400, 200);
    // Columns 0 and 1 take 250 of the 400 px, and the last column stretches over the rest; the
    // "cell" row narrows column 1 to 60 px and expects "Exploration" to be reported cut.
    list->setColumnWidth(0, 150);
    list->setColumnWidth(1, 100);
    return list;
}

// A tree of pages, 120 px wide, as the dialogs have, with one page under its open root.
QTreeWidget* pageTree(QWidget* window) {
    auto* tree = new QTreeWidget(window);
    tree->setObjectName(QStringLiteral("tvPages"));
    tree->setHeaderHidden(true);
    auto* root = new QTreeWidgetItem(tree, {QStringLiteral("Preferences")});
    root->addChild(new QTreeWidgetItem({QStringLiteral("General")}));
    // Only the root is expanded, so a grandchild added under "General" sits in a folded branch;
    // the "items" row expects no finding for it.
    root->setExpanded(true);
    tree->setGeometry(10, 10, 120, 150);
    return tree;
}

// Indexed by the language number 0 to 5 that everyTextReadsWhole_data counts up to; the names only
// label the rows.
const char* const LANGUAGES[] = {"English", "French", "German", "Italian", "Portuguese", "Spanish"};

} // namespace

class tst_CutText : public QObject {
    Q_OBJECT
private slots:
    // The check itself, on the smallest windows that show each fault.
    void findsWhatIsCut_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("expected");
        // An empty expected text means findIn must report nothing; any other text must appear in
        // its single finding.
        QTest::newRow("fits") << "none"
                              << "";
        QTest::newRow("label too narrow") << "narrow"
                                          << "lblNarrow \"Dekompressionsstopps\": the text needs";
        QTest::newRow("clipped by its frame") << "clipped"
                                              << "lblClipped \"Zwischen\"";
        QTest::newRow("overlap") << "overlap"
                                 << "\"Between\" and";
        QTest::newRow("check box") << "check"
                                   << "chkLong \"Tauchgang mit Dekompressionsstopps\"";
        QTest::newRow("list column") << "column"
                                     << "column 1 \"Activity\": the title needs";
        QTest::newRow("items that fit, hidden or folded") << "items"
                                                          << "";
        QTest::newRow("tree item") << "tree"
                                   << "tvPages item \"Téléchargement des données\": the text needs";
        QTest::newRow("list item") << "list"
                                   << "lstKinds item \"DECO with Ascent violation\": the text needs";
        QTest::newRow("list scrolled across") << "across"
                                              << "lstKinds: the items need";
        QTest::newRow("list cell") << "cell"
                                   << "lvDives column 1 item \"Exploration\": the text needs";
        QTest::newRow("item out of sight") << "out of sight"
                                           << "tvPages item \"Condiciones meteorológicas de la inmersión\": the text";
    }
    void findsWhatIsCut() {
        QFETCH(QString, fault);
        QFETCH(QString, expected);
        QWidget window;
        window.resize(420, 200);
        // Places each label absolutely, with no layout, under the window unless a parent is given;
        // what a row then sees comes from these rectangles alone.
        const auto label = [&window](const char* name, const char* text, QRect geometry, QWidget* parent = nullptr) {
            auto* l = new QLabel(QString::fromUtf8(text), parent ? parent : &window);
            l->setObjectName(QLatin1String(name));
            l->setGeometry(geometry);
            return l;
        };
        if (fault == QLatin1String("none")) {
            label("lblFits", "Depth", QRect(10, 10, 120, 20));
        } else if (fault == QLatin1String("narrow")) {
            // 40 px is far narrower than the word, so the label itself is too narrow.
            label("lblNarrow", "Dekompressionsstopps", QRect(10, 10, 40, 20));
        } else if (fault == QLatin1String("clipped")) {
            auto* frame = new QWidget(&window);
            frame->setGeometry(10, 10, 40, 40);
            // The label's own 120 px box would hold the text, but the 40 x 40 frame around it
            // clips it; the finding must say it is clipped rather than too narrow.
            label("lblClipped", "Zwischen", QRect(10, 10, 120, 20), frame);
        } else if (fault == QLatin1String("overlap")) {
            label("lblBetween", "Between", QRect(10, 10, 120, 20));
            // lblAnd starts at x 40 and y 12, inside lblBetween's 10 to 130 and 10 to 30, so their
            // texts overlap; the finding names "Between" first.
            label("lblAnd", "And", QRect(40, 12, 120, 20));
        } else if (fault == QLatin1String("check")) {
            auto* box = new QCheckBox(QStringLiteral("Tauchgang mit Dekompressionsstopps"), &window);
            box->setObjectName(QStringLiteral("chkLong"));
            box->setGeometry(10, 10, 120, 20);
        } else if (fault == QLatin1String("column")) {
            // This list has no object name, so its finding begins at "column 1".
            auto* list = new QTreeWidget(&window);
            list->setHeaderLabels({QStringLiteral("Date/Time"), QStringLiteral("Activity"), QStringLiteral("Mode")});
            list->setGeometry(0, 0, 300, 200);
            list->setColumnWidth(0, 150);
            // Leaves column 1 only 20 px, too little for its title "Activity".
            list->setColumnWidth(1, 20);
        } else if (fault == QLatin1String("items")) {
            auto* list = diveList(&window, {{"05/03/2004 09:30", "Reef", "Air"}});
            // A hidden column's cells are never reported.
            list->hideColumn(1);
            auto* tree = pageTree(&window);
            tree->topLevelItem(0)->child(0)->addChild(
                new QTreeWidgetItem({QStringLiteral("Téléchargement des données")}));
        } else if (fault == QLatin1String("tree")) {
            pageTree(&window)->topLevelItem(0)->addChild(
                new QTreeWidgetItem({QStringLiteral("Téléchargement des données")}));
        } else if (fault == QLatin1String("list")) {
            auto* list = new QListWidget(&window);
            list->setObjectName(QStringLiteral("lstKinds"));
            list->addItems({QStringLiteral("Normal"), QStringLiteral("DECO with Ascent violation")});
            list->setGeometry(10, 10, 100, 100);
        } else if (fault == QLatin1String("across")) {
            auto* list = new QListWidget(&window);
            list->setObjectName(QStringLiteral("lstKinds"));
            list->addItem(QStringLiteral("Normal"));
            // An item 300 px wide in a 100 px list, so the items as a whole need more width than
            // the view has.
            list->item(0)->setSizeHint(QSize(300, 20));
            list->setGeometry(10, 10, 100, 100);
        } else if (fault == QLatin1String("cell")) {
            diveList(&window, {{"05/03/2004 09:30", "Exploration", "Air"}})->setColumnWidth(1, 60);
        } else if (fault == QLatin1String("out of sight")) {
            // Wide enough a column, in a tree that is not.
            auto* tree = pageTree(&window);
            tree->topLevelItem(0)->addChild(
                new QTreeWidgetItem({QStringLiteral("Condiciones meteorológicas de la inmersión")}));
            // With no stretch and a 400 px column, the item has room in its column, but the 120 px
            // tree shows only part of it; the item is still expected to be reported.
            tree->header()->setStretchLastSection(false);
            tree->setColumnWidth(0, 400);
        }
        // Shown before the check, so the checked geometry is that of a shown window.
        window.show();
        // Called with no filter: every widget here counts.
        const QStringList found = CutText::findIn(&window);
        if (expected.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        } else {
            // On failure, the whole list of findings becomes the message.
            QVERIFY2(found.size() == 1, qPrintable(found.join(u'\n')));
            QVERIFY2(found.constFirst().contains(expected), qPrintable(found.constFirst()));
        }
    }

    void everyTextReadsWhole_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("language");
        for (const QString& name : names()) {
            for (int language = 0; language < 6; ++language)
                QTest::newRow(qPrintable(name + QStringLiteral(", ") + QLatin1String(LANGUAGES[language])))
                    << name << language;
        }
    }
    void everyTextReadsWhole() {
        QFETCH(QString, window);
        QFETCH(int, language);
        // Holds the language for this row while checkWindow opens and checks the named window.
        World world(language);
        const QStringList found = checkWindow(world, window, cuts);
        // Each finding is logged in full, because the failure message below gives only their
        // count.
        for (const QString& line : found)
            qInfo("%s", qPrintable(line));
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 texts do not read whole").arg(found.size())));
    }
};

// A main of its own, so that openOnADesktopScreen runs before QApplication is constructed.
int main(int argc, char* argv[]) {
    openOnADesktopScreen();
    QApplication app(argc, argv);
    tst_CutText test;
    // Sets the source directory QtTest uses to find test data, as QTEST_MAIN would.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_cuttext.moc"
