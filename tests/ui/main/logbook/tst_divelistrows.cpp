/*
 * Tests how DiveListRows::diveRows turns tree nodes into list rows, reading each dive from a
 * freshly built fixture database. The first test checks which nodes get a row, the order of the
 * rows, their image and their column texts. The second test checks that diver and location still
 * come back whole when a row carries a long sample and a large picture. Each test sets up its own
 * TestEnvironment and LogbookFixture, so no state carries over between them.
 */
#include "DiveListRows.h"
#include "LogbookFixture.h"
#include "LogbookTree.h"
#include "TestEnvironment.h"
#include "TreeNodeKey.h"

#include <QtTest>

// The dive list's rows follow the tree's nodes, each with the columns its dive's row holds now.
class tst_DiveListRows : public QObject {
    Q_OBJECT
private slots:
    // Fixes the locale so the texts compared below do not depend on the desktop running the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void rowsInTheNodesOrder() {
        TestEnvironment env;
        LogbookFixture fixture;
        const qint32 reef = fixture.logbook(QStringLiteral("Reef"), 1);
        const qint32 lake = fixture.logbook(QStringLiteral("Lake"), 1);
        // This dive keeps the fixture's default sample, unlike bare, so it is expected with the
        // profile image; its DIVE_MODE of 1 is expected as the text Nitrox.
        const qint32 profiled = fixture.dive(reef, at(2004, 3, 5),
                                             {{QStringLiteral("DIVER"), QStringLiteral("Ann")},
                                              {QStringLiteral("LOCATION"), QStringLiteral("Bay")},
                                              {QStringLiteral("ACTIVITY"), 3},
                                              {QStringLiteral("DIVE_MODE"), 1}});
        // The null location and the ACTIVITY of -1 are expected to show as empty columns, and
        // DIVE_MODE 0 as Air; the null SAMPLE leaves it with the plain dive image.
        const qint32 bare = fixture.dive(reef, at(2004, 3, 6),
                                         {{QStringLiteral("DIVER"), QStringLiteral("Ann")},
                                          {QStringLiteral("LOCATION"), QVariant()},
                                          {QStringLiteral("ACTIVITY"), -1},
                                          {QStringLiteral("DIVE_MODE"), 0},
                                          {QStringLiteral("SAMPLE"), QVariant()}});
        // Lives in the lake logbook while the rows are asked for the reef one, so its node must be
        // dropped.
        const qint32 elsewhere = fixture.dive(lake, at(2004, 3, 7));
        const auto node = [](qint32 diveID, const QString& text) {
            return DiveListRows::Node{TreeNodeKey::dive(diveID), text, 0};
        };

        // A node whose dive is gone, or is in another logbook, has no row.
        const QList<ListRowsModel::Row> rows =
            DiveListRows::diveRows(fixture.db, reef,
                                   {node(bare, QStringLiteral("second")), node(9999, QStringLiteral("gone")),
                                    node(profiled, QStringLiteral("first")), node(elsewhere, QStringLiteral("lake"))},
                                   2, 3);
        // Of the four nodes, the missing dive and the lake dive are dropped; the rest keep the
        // nodes' order, bare before profiled, not date order.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].key, TreeNodeKey::dive(bare));
        QCOMPARE(rows[0].image, int(LogbookTree::IMAGE_DIVE));
        QCOMPARE(QStringList(rows[0].texts.begin(), rows[0].texts.end()),
                 (QStringList{QStringLiteral("second"), QStringLiteral("Ann"), QString(), QString(),
                              QStringLiteral("Air")}));
        QCOMPARE(rows[1].key, TreeNodeKey::dive(profiled));
        QCOMPARE(rows[1].image, int(LogbookTree::IMAGE_DIVE_PROFILE));
        QCOMPARE(QStringList(rows[1].texts.begin(), rows[1].texts.end()),
                 (QStringList{QStringLiteral("first"), QStringLiteral("Ann"), QStringLiteral("Bay"),
                              DiveListRows::activityText(3), QStringLiteral("Nitrox")}));
        // Guards the comparison above against passing only because activityText returns an empty
        // string.
        QVERIFY(!DiveListRows::activityText(3).isEmpty());
    }

    // A row that outgrows its page keeps the columns after its profile on overflow pages, whose
    // texts the engine hands over without a terminator: the list reads them whole, with a picture
    // of a real photo's size beside a long profile.
    void rowsOfDivesWithPictures() {
        TestEnvironment env;
        LogbookFixture fixture;
        const qint32 reef = fixture.logbook(QStringLiteral("Reef"), 1);
        // A 5000-character sample and a 300 KiB picture make each row outgrow its page; the
        // non-ASCII diver name checks that the text is read whole.
        const QVariantMap large{{QStringLiteral("DIVER"), QStringLiteral("Ann Ö")},
                                {QStringLiteral("LOCATION"), QStringLiteral("Bay")},
                                {QStringLiteral("SAMPLE"), QString(5000, u'0')},
                                {QStringLiteral("PICTURE"), QByteArray(300 * 1024, 'p')}};
        const qint32 first = fixture.dive(reef, at(2004, 3, 5), large);
        const qint32 second = fixture.dive(reef, at(2004, 3, 6), large);

        const QList<ListRowsModel::Row> rows =
            DiveListRows::diveRows(fixture.db, reef,
                                   {{TreeNodeKey::dive(first), QStringLiteral("first"), 0},
                                    {TreeNodeKey::dive(second), QStringLiteral("second"), 0}},
                                   2, 3);
        QCOMPARE(rows.size(), 2);
        // Both dives hold the same values, so the second row shows whether reading the first one
        // disturbed it.
        for (const ListRowsModel::Row& row : rows) {
            QCOMPARE(row.texts[1], QStringLiteral("Ann Ö"));
            QCOMPARE(row.texts[2], QStringLiteral("Bay"));
        }
    }
};

QTEST_MAIN(tst_DiveListRows)
#include "tst_divelistrows.moc"
