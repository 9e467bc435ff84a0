/*
 * Tests how logbook names are checked and how logbooks are created and removed, against a fixture
 * database. Each test starts from a fresh environment for dive model 4, with "Red Sea" added under
 * model 4 and "Lakes" under model 8. The name rows show three rules. Blank padding is trimmed
 * before the length limit is counted. It is kept when looking for an existing name. A name only
 * clashes with a logbook of the environment's own model, compared without regard to case.
 */
#include "LogbookFixture.h"
#include "Logbooks.h"
#include "ModelEnvironment.h"
#include "TestEnvironment.h"
#include "WallClock.h"

#include <QtTest>
#include <memory>

using NameCheck = Logbooks::NameCheck;
// Registering NameCheck lets it be a QTest data column and be fetched by QTEST.
Q_DECLARE_METATYPE(Logbooks::NameCheck)

class tst_Logbooks : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_env = modelEnvironment(4);
        m_logbooks = std::make_unique<LogbookFixture>();
        m_logbooks->logbook(QStringLiteral("Red Sea"), 4);
        m_logbooks->logbook(QStringLiteral("Lakes"), 8);
    }
    // Releases the fixture before the environment, the reverse of the order init made them in.
    void cleanup() {
        m_logbooks.reset();
        m_env.reset();
    }

    void checkName_data();
    void checkName();
    void createAndRemove();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<LogbookFixture> m_logbooks;
};

void tst_Logbooks::checkName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<NameCheck>("check");
    QTest::newRow("empty") << "" << NameCheck::Empty;
    // A name of blanks only counts as empty, not as a one-character or accepted name.
    QTest::newRow("blanks only") << "   " << NameCheck::Empty;
    QTest::newRow("20 characters") << "abcdefghijklmnopqrst" << NameCheck::Accepted;
    QTest::newRow("21 characters") << "abcdefghijklmnopqrstu" << NameCheck::TooLong;
    // Twenty-four characters pass because the two blanks at each end are trimmed before counting.
    QTest::newRow("20 characters between blanks") << "  abcdefghijklmnopqrst  " << NameCheck::Accepted;
    QTest::newRow("apostrophe") << "Diver's" << NameCheck::InvalidChars;
    QTest::newRow("ampersand") << "A & B" << NameCheck::InvalidChars;
    QTest::newRow("percent") << "100%" << NameCheck::InvalidChars;
    QTest::newRow("asterisk") << "Best*" << NameCheck::InvalidChars;
    QTest::newRow("existing name") << "Red Sea" << NameCheck::Exists;
    QTest::newRow("existing name in another case") << "RED SEA" << NameCheck::Exists;
    // "Lakes" exists only under model 8, so it does not clash in this model 4 environment.
    QTest::newRow("name of another model") << "Lakes" << NameCheck::Accepted;
    // The leading blank is kept in the comparison, so this differs from "Red Sea".
    QTest::newRow("existing name with blanks is another name") << " Red Sea" << NameCheck::Accepted;
}

void tst_Logbooks::checkName() {
    QFETCH(QString, name);
    QTEST(Logbooks::checkName(name), "check");
}

void tst_Logbooks::createAndRemove() {
    // Fixes the fake clock so that the stored creation date has a known value to compare against.
    m_env->fakes.clock->current = QDateTime(QDate(2026, 2, 1), QTime(8, 0));
    const qint32 id = Logbooks::create(QStringLiteral(" Sim "));
    Recordset rs(m_logbooks->db,
                 QStringLiteral("SELECT FILENAME, DIVE_MODEL, CREATION_DATE FROM FILE WHERE FILE_ID = ?"), {id});
    // The name is stored with its blanks, as given.
    QCOMPARE(rs.value(0).toString(), QStringLiteral(" Sim "));
    QCOMPARE(rs.value(1).toInt(), 4);
    // Both sides go through wallClockText, so only the date's text form has to match.
    QCOMPARE(wallClockText(rs.dateTime(QStringLiteral("CREATION_DATE"))), wallClockText(m_env->fakes.clock->current));
    rs.close();
    QCOMPARE(Logbooks::checkName(QStringLiteral(" Sim ")), NameCheck::Exists);

    QCOMPARE(Logbooks::diveCount(id), 0);
    // Adds a dive so that removal is tested on a logbook that holds one.
    m_logbooks->dive(id, at(2026, 2, 1));
    QCOMPARE(Logbooks::diveCount(id), 1);
    Logbooks::remove(id);
    // After removal the name no longer clashes, so the logbook row is gone.
    QCOMPARE(Logbooks::checkName(QStringLiteral(" Sim ")), NameCheck::Accepted);
}

QTEST_GUILESS_MAIN(tst_Logbooks)
#include "tst_logbooks.moc"
