/*
 * Tests TreeNodes, which turns a LogbookTree into QTreeWidgetItems with logbook items at first and
 * dive items made only when needed. find() sees only items that exist, while childCount() and
 * children() answer from the tree's data. node() makes a dive's logbook children on demand, fill()
 * makes them when an item is expanded, and forget() drops an item that is about to be deleted.
 * Icons for dives come from a looks callback, called once per logbook when its dives are made. The
 * file also tests ListRowsModel's header and row roles and LogbookViews::setTreeBackColor.
 */
#include "ListRowsModel.h"
#include "LogbookFixture.h"
#include "LogbookTree.h"
#include "LogbookViews.h"
#include "MainPictures.h"
#include "RuntimeError.h"
#include "TreeNodes.h"
#include "TreeRows.h"

#include <QTreeWidget>
#include <QtTest>

namespace {
// Two logbooks, dives 3 and 1 in the first, 2 in the second; dive 9 belongs to no logbook shown.
LogbookTree twoLogbooks() {
    // The rows are mixed across logbooks, and dive 9 names logbook 99, which has no logbook row.
    // Red Sea's children come out as DR3 then DR1, in the order the rows are given.
    return LogbookTree::build(
        1, {{10, QStringLiteral("Red Sea")}, {11, QStringLiteral("Lakes")}, {12, QStringLiteral("Empty")}},
        {treeRow(3, 10, at(2004, 3, 7)), treeRow(2, 11, at(2004, 3, 6)), treeRow(9, 99, at(2004, 3, 6)),
         treeRow(1, 10, at(2004, 3, 5, 9, 30))},
        QString());
}

QStringList keys(const QList<DiveListRows::Node>& nodes) {
    QStringList found;
    for (const DiveListRows::Node& node : nodes)
        found.append(node.key);
    return found;
}

// Reads the keys of items that exist, unlike children(), which answers from data.
QStringList childKeys(const QTreeWidgetItem* item) {
    QStringList found;
    for (int i = 0; i < item->childCount(); ++i)
        found.append(LogbookViews::keyOf(item->child(i)));
    return found;
}
} // namespace

// The tree's dive items are made when first needed; until then the tree reads as if they were there.
class tst_TreeNodes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void logbooksWaitForTheirDives();
    void openingALogbookMakesItsDives();
    void askingForADiveMakesItsLogbook();
    void forgettingALogbook();
    void divePicturesFromTheirLooks();
    void listRows();
    void treeBackColor_data();
    void treeBackColor();
};

void tst_TreeNodes::logbooksWaitForTheirDives() {
    const LogbookTree tree = twoLogbooks();
    TreeNodes nodes;
    // build() returns an unparented root item, so the case owns it.
    std::unique_ptr<QTreeWidgetItem> root(nodes.build(tree));
    QCOMPARE(childKeys(root.get()), (QStringList{"LB10", "LB11", "LB12"}));
    QTreeWidgetItem* redSea = nodes.find(QStringLiteral("LB10"));
    QCOMPARE(redSea->childCount(), 0);
    // There are no child items yet, but the expand sign is shown so the view offers to open the
    // logbook.
    QCOMPARE(redSea->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    QVERIFY(!nodes.isFilled(redSea));
    // childCount() and children() answer from the tree data without making items.
    QCOMPARE(nodes.childCount(redSea), 2);
    QCOMPARE(keys(nodes.children(redSea)), (QStringList{"DR3", "DR1"}));
    QCOMPARE(nodes.children(redSea).value(1).text, QStringLiteral("05/03/2004 09:30:00"));
    QCOMPARE(nodes.childCount(root.get()), 3);
    QCOMPARE(nodes.children(root.get()).value(0).childCount, 2);
    // A logbook without dives shows no expand sign.
    QVERIFY(nodes.find(QStringLiteral("LB12"))->childIndicatorPolicy() != QTreeWidgetItem::ShowIndicator);
    // find() does not see dive items before they are made.
    QVERIFY(!nodes.find(QStringLiteral("DR3")));
}

void tst_TreeNodes::openingALogbookMakesItsDives() {
    const LogbookTree tree = twoLogbooks();
    TreeNodes nodes;
    QTreeWidget view;
    // Expansion calls fill(), which makes the dive items.
    QObject::connect(&view, &QTreeWidget::itemExpanded, [&nodes](QTreeWidgetItem* item) { nodes.fill(item); });
    view.addTopLevelItem(nodes.build(tree));
    QTreeWidgetItem* redSea = nodes.find(QStringLiteral("LB10"));
    redSea->setExpanded(true);
    QCOMPARE(childKeys(redSea), (QStringList{"DR3", "DR1"}));
    QCOMPARE(redSea->child(1)->text(0), QStringLiteral("05/03/2004 09:30:00"));
    QCOMPARE(nodes.find(QStringLiteral("DR1")), redSea->child(1));
    QCOMPARE(keys(nodes.children(redSea)), (QStringList{"DR3", "DR1"}));
    // Opened again, nothing is added twice.
    redSea->setExpanded(false);
    // On a second expansion, fill() finds the logbook already filled and adds nothing.
    redSea->setExpanded(true);
    QCOMPARE(redSea->childCount(), 2);
    // The keyboard opens a logbook the same way.
    view.show();
    // Key events reach the view only once it is shown. Right on a collapsed current item expands
    // it, which emits itemExpanded.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setCurrentItem(nodes.find(QStringLiteral("LB11")));
    QTest::keyClick(&view, Qt::Key_Right);
    QCOMPARE(childKeys(nodes.find(QStringLiteral("LB11"))), (QStringList{"DR2"}));
}

void tst_TreeNodes::askingForADiveMakesItsLogbook() {
    const LogbookTree tree = twoLogbooks();
    TreeNodes nodes;
    std::unique_ptr<QTreeWidgetItem> root(nodes.build(tree));
    // Unlike find(), node() makes the dive's logbook children first, so DR1 exists afterwards.
    QTreeWidgetItem* dive = nodes.node(QStringLiteral("DR1"));
    QVERIFY(dive);
    QCOMPARE(LogbookViews::keyOf(dive->parent()), QStringLiteral("LB10"));
    // Only the logbook holding the dive asked for is filled.
    QVERIFY(!nodes.isFilled(nodes.find(QStringLiteral("LB11"))));
    QVERIFY(!nodes.node(QStringLiteral("DR9")));  // its logbook is not in the tree
    QVERIFY(!nodes.node(QStringLiteral("DR77"))); // no such dive
    // node() on a logbook key also fills that logbook.
    QCOMPARE(childKeys(nodes.node(QStringLiteral("LB11"))), (QStringList{"DR2"}));
}

void tst_TreeNodes::forgettingALogbook() {
    const LogbookTree tree = twoLogbooks();
    TreeNodes nodes;
    std::unique_ptr<QTreeWidgetItem> root(nodes.build(tree));
    QTreeWidgetItem* lakes = nodes.find(QStringLiteral("LB11"));
    // forget() comes before delete, so TreeNodes drops the item and its dives' keys before the
    // pointer is freed.
    nodes.forget(lakes);
    delete lakes;
    QVERIFY(!nodes.find(QStringLiteral("LB11")));
    QVERIFY(!nodes.node(QStringLiteral("DR2")));
    QCOMPARE(childKeys(root.get()), (QStringList{"LB10", "LB12"}));
}

void tst_TreeNodes::divePicturesFromTheirLooks() {
    const LogbookTree tree = twoLogbooks();
    TreeNodes nodes;
    QList<qint32> asked;
    // Records each file ID asked for and throws for logbook 11. Dive 3's look is expected to give
    // the simulated picture and dive 1's the profile picture.
    nodes.looks = [&asked](qint32 fileID) {
        asked.append(fileID);
        if (fileID == 11)
            throw RuntimeError(3044, QStringLiteral("test"), QStringLiteral("unreadable"));
        return QHash<qint32, DiveDataControl::Look>{{3, {true, DiveDataControl::SampleState::Data}},
                                                    {1, {false, DiveDataControl::SampleState::Data}}};
    };
    std::unique_ptr<QTreeWidgetItem> root(nodes.build(tree));
    // build() asks for no looks, because dive items are not made yet.
    QVERIFY(asked.isEmpty());
    const auto imageOf = [&nodes](const char* key) {
        // Icons are compared as 16-pixel images, since QIcon has no equality.
        return nodes.node(QLatin1String(key))->icon(0).pixmap(16).toImage();
    };
    QCOMPARE(imageOf("DR3"), MainPictures::logBookIcon(LogbookTree::IMAGE_DIVE_SIMULATED).pixmap(16).toImage());
    QCOMPARE(imageOf("DR1"), MainPictures::logBookIcon(LogbookTree::IMAGE_DIVE_PROFILE).pixmap(16).toImage());
    // Looks that cannot be read leave the dives shown with the plain picture.
    QCOMPARE(imageOf("DR2"), MainPictures::logBookIcon(LogbookTree::IMAGE_DIVE).pixmap(16).toImage());
    // Red Sea is asked once for both of its dives, then Lakes once for DR2.
    QCOMPARE(asked, (QList<qint32>{10, 11}));
}

void tst_TreeNodes::listRows() {
    // Each column pairs the value read through ColumnKeyRole with the one read through KeyRole.
    ListRowsModel rows({{"LOGBOOK", "1490"}, {"DIVES_NUMBER", "1491"}});
    QCOMPARE(rows.headerData(0, Qt::Horizontal, ListRowsModel::KeyRole).toString(), QStringLiteral("1490"));
    QCOMPARE(rows.headerData(1, Qt::Horizontal, ListRowsModel::ColumnKeyRole).toString(),
             QStringLiteral("DIVES_NUMBER"));
    QVERIFY(rows.setHeaderData(1, Qt::Horizontal, QStringLiteral("Number of Dive")));
    QCOMPARE(rows.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Number of Dive"));
    // Only two columns exist, so a header for column 2 is refused.
    QVERIFY(!rows.setHeaderData(2, Qt::Horizontal, QStringLiteral("none")));

    // Each row gives a key, an image and the texts of its columns.
    rows.setRows({{QStringLiteral("LB1"), LogbookTree::IMAGE_LOGBOOK, {QStringLiteral("Reef"), QStringLiteral("3")}},
                  {QStringLiteral("LB2"), LogbookTree::IMAGE_LOGBOOK, {QStringLiteral("Lake"), QStringLiteral("0")}}});
    QCOMPARE(rows.rowCount(), 2);
    QCOMPARE(rows.rowTexts(1), (QStringList{"Lake", "0"}));
    QCOMPARE(rows.index(0, 0).data(ListRowsModel::KeyRole).toString(), QStringLiteral("LB1"));
    // The image shows only in the first column.
    QVERIFY(!rows.index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(!rows.index(0, 1).data(Qt::DecorationRole).isValid());
    rows.clear();
    QCOMPARE(rows.rowCount(), 0);
}

void tst_TreeNodes::treeBackColor_data() {
    QTest::addColumn<qint32>("color");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text"); // the one of black and white that reads on the background
    // The rows expect the low byte as red, the next as green and the third as blue, with the high
    // byte ignored: 0x00804020 gives red 0x20, green 0x40, blue 0x80. With -1, the tree's own
    // palette is expected back.
    QTest::newRow("red in the low byte") << qint32(0x000000FF) << QColor(255, 0, 0) << QColor(Qt::black);
    QTest::newRow("blue in the third") << qint32(0x00FF0000) << QColor(0, 0, 255) << QColor(Qt::white);
    QTest::newRow("mixed") << qint32(0x00804020) << QColor(0x20, 0x40, 0x80) << QColor(Qt::white);
    QTest::newRow("the high byte is no colour") << qint32(0x02123456) << QColor(0x56, 0x34, 0x12) << QColor(Qt::white);
    QTest::newRow("-1: the tree's own again") << qint32(-1) << QColor() << QColor();
}

void tst_TreeNodes::treeBackColor() {
    QFETCH(qint32, color);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    QTreeWidget tree;
    const QColor own = tree.palette().color(QPalette::Base);
    if (!background.isValid())
        background = own;
    if (!text.isValid())
        text = tree.palette().color(QPalette::Text);
    tree.resize(200, 200);
    // A root with an expanded child gives two item lines, so the sampled pixel lies below the
    // items.
    auto* root = new QTreeWidgetItem(QStringList{QStringLiteral("Kobi")});
    root->addChild(new QTreeWidgetItem(QStringList{QStringLiteral("Red Sea")}));
    tree.addTopLevelItem(root);
    tree.expandAll();
    // A colour is set first, so that the -1 row has to undo it.
    LogbookViews::setTreeBackColor(&tree, 0x00800000);
    LogbookViews::setTreeBackColor(&tree, color);
    QCOMPARE(tree.palette().color(QPalette::Base), background);
    QCOMPARE(tree.palette().color(QPalette::Text), text);
    // Below the items, and between the lines, the new background shows.
    const QImage shown = tree.viewport()->grab().toImage();
    // The pixel at x 150, 10 from the bottom of the 200-high tree, lies below both items.
    QCOMPARE(shown.pixelColor(150, shown.height() - 10), background);
}

QTEST_MAIN(tst_TreeNodes)
#include "tst_treenodes.moc"
