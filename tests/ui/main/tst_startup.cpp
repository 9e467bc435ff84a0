/*
 * Tests the program's start-up and shutdown: the dive computer model check, the reduced options
 * dialog it opens when the stored model is not valid, the splash screen, Main's steps up to the
 * main window, and unloadAllForms. Each test builds a TestEnvironment whose fakes answer message
 * boxes and count event yields, stores the settings it needs, and swaps in a main window through
 * setMainWindowFactory, so Main's result can be seen without the real window. Modal dialogs are
 * driven by whenSettingsShown, which must be queued before the call that blocks. cleanup clears
 * the copy hook, unloads and deletes every form and resets the factory, so no window or hook
 * reaches the next test.
 */
#include "Database.h"
#include "Internationalization.h"
#include "LockHolder.h"
#include "MainModule.h"
#include "PrivateCopy.h"
#include "ReadOnlyFolder.h"
#include "Recordset.h"
#include "Settings.h"
#include "SettingsStore.h"
#include "SqlScript.h"
#include "StartUp.h"
#include "TestEnvironment.h"
#include "WindowHelpers.h"
#include "frmDisplayTissue.h"
#include "frmDiveComputerDisplay.h"
#include "frmSettings.h"
#include "frmSplash.h"

#include <QLabel>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Runs `action` on the options dialog once it is shown modally. Start-up may let events run
// before the dialog exists, so the check repeats until it appears.
void whenSettingsShown(const std::function<void(frmSettings*)>& action, int attempts = 500) {
    // A zero timer fires only once an event loop runs, which here is the modal dialog's own loop.
    // Each retry queues another zero timer, so the 500 attempts bound the wait in event-loop
    // passes, not in time.
    QTimer::singleShot(0, [action, attempts] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // The visibility test skips a dialog that has been created but not yet shown modally,
            // whose buttons would act too early.
            if (auto* dialog = qobject_cast<frmSettings*>(window); dialog && dialog->isVisible()) {
                action(dialog);
                return;
            }
        }
        // QFAIL inside the lambda marks the running test as failed and leaves the lambda; it
        // cannot stop the blocked call in the test body, which ends when its dialog does.
        if (attempts > 0)
            whenSettingsShown(action, attempts - 1);
        else
            QFAIL("the options dialog is not shown");
    });
}

// Deletes the windows that unloadAllForms left to the event loop.
void flushDeletes() {
    // Windows closed with deleteLater are only destroyed when deferred-delete events are
    // delivered. Without this, isFormLoaded and Forms::loaded would still see forms that
    // unloadAllForms already let go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The "-" default tells a key that was never written apart from one stored as an empty string;
// unloadAllFormsLastLoadedFirst relies on this to show that shutdown writes nothing.
QString stored(const QString& key) {
    return SettingsStore::value(key, QStringLiteral("-"));
}

// Leaves `file` as another program killed in the write-ahead mode does: a logbook saved in the log,
// the log's index gone. Read-only, it can only be read from a copy the log is applied to.
void leaveSavedInTheLog(const QString& file) {
    // The other program's logbook is built as a sibling file, so its connection can stay open
    // while its files are copied onto `file`.
    const QString other = file + QStringLiteral(".other");
    const QString name = QStringLiteral("other-program");
    SqlScript::createDatabase(other, SqlScript::currentSchema());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(other);
        db.open();
        QSqlQuery query(db);
        // In write-ahead mode the insert below goes to the "-wal" file and not to the main file,
        // which is what the copies capture.
        query.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        query.exec(QStringLiteral("INSERT INTO FILE (FILENAME, DIVE_MODEL) VALUES ('Elba', 1)"));
        // While the other program runs: its end would fold the log into the file.
        QFile::copy(other, file);
        // Only the main file and its "-wal" are copied, not the "-shm" index, so whoever opens
        // `file` must rebuild the index from the log.
        QFile::copy(other + QStringLiteral("-wal"), file + QStringLiteral("-wal"));
        // The query is reset before close so the connection holds no active statement.
        // removeDatabase runs after the block, once `db` is destroyed, because Qt warns when a
        // connection is removed while a handle to it still exists.
        query = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// A window that notes when it is closed.
class LoggingForm : public QWidget {
public:
    // Forms::add registers the window so unloadAllForms finds it; registration order is what
    // unloadAllFormsLastLoadedFirst checks in reverse.
    LoggingForm(const QString& name, QStringList& log) : m_log(log) {
        setObjectName(name);
        Forms::add(this);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        // The name is logged before the base handler runs, so each close is recorded even if the
        // base handling later deletes the widget.
        m_log.append(objectName());
        QWidget::closeEvent(event);
    }

private:
    // A reference into the test's list: the list must outlive every LoggingForm, which holds
    // because the test flushes the deletes before returning.
    QStringList& m_log;
};

} // namespace

class tst_StartUp : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void modelCheck_data();
    void modelCheck();
    void reducedOptionsDialog_data();
    void reducedOptionsDialog();
    void splashShowsVersion();
    void mainOpensMainWindowAfterChecks();
    void mainEndsWithoutMainWindowWhenNoModel();
    void mainWindowFindsTheDatabaseUpgraded();
    void versionCheckAndMainWindowShareOneCopy();
    void lockedLogbookAtStartUp_data();
    void lockedLogbookAtStartUp();
    void unloadAllFormsLastLoadedFirst();
    void quittingOverAnUnwritableStore();
    void diveComputerName_data();
    void diveComputerName();
};

// Order matters: the hook and forms are cleared before the factory is reset, and the flush makes
// sure deleted windows are really gone before the next test counts loaded forms.
void tst_StartUp::cleanup() {
    PrivateCopy::setBeforeEachFile({});
    unloadAllForms();
    flushDeletes();
    setMainWindowFactory({});
}

// The stored code is read as a set of model bits: in these rows one or more bits up to 63 is
// valid, while 0, the bit 64 above them and -1 are not.
void tst_StartUp::modelCheck_data() {
    QTest::addColumn<QString>("storedCode");
    QTest::addColumn<bool>("valid");
    QTest::newRow("no model") << "0" << false;
    QTest::newRow("one model") << "32" << true;
    QTest::newRow("several model bits") << "3" << true;
    QTest::newRow("all model bits") << "63" << true;
    QTest::newRow("bit above the models") << "64" << false;
    QTest::newRow("negative") << "-1" << false;
}

void tst_StartUp::modelCheck() {
    QFETCH(QString, storedCode);
    QFETCH(bool, valid);
    TestEnvironment env;
    env.storeSetting(QStringLiteral("DiveComputer"), storedCode);

    bool dialogShown = false;
    // A dialog is expected only for invalid codes. The cancel is queued before checkDiveComputer,
    // since that call blocks in the modal dialog until the timer closes it.
    if (!valid)
        whenSettingsShown([&](frmSettings* dialog) {
            dialogShown = true;
            dialog->cmdCancel_Click();
        });
    QCOMPARE(checkDiveComputer(), valid);
    QCOMPARE(dialogShown, !valid);
    flushDeletes();
    QVERIFY(!isFormLoaded(QStringLiteral("frmSettings")));
    // Cancelling leaves the stored code exactly as it was, for valid and invalid rows alike.
    QCOMPARE(stored(QStringLiteral("DiveComputer")), storedCode);
}

// Rows: OK with nothing chosen keeps "0" and shows no notice; choosing Kobi (32) and pressing OK
// stores "32" and shows one notice; Cancel after choosing keeps "0".
void tst_StartUp::reducedOptionsDialog_data() {
    QTest::addColumn<int>("chosenModel"); // 0: none
    QTest::addColumn<bool>("pressOk");
    QTest::addColumn<QString>("storedAfter");
    QTest::addColumn<int>("notices");
    QTest::newRow("OK without a choice") << 0 << true << "0" << 0;
    QTest::newRow("OK with a model") << 32 << true << "32" << 1;
    QTest::newRow("Cancel after a choice") << 32 << false << "0" << 0;
}

void tst_StartUp::reducedOptionsDialog() {
    QFETCH(int, chosenModel);
    QFETCH(bool, pressOk);
    QFETCH(QString, storedAfter);
    QFETCH(int, notices);
    TestEnvironment env;
    env.storeSetting(QStringLiteral("DiveComputer"), QStringLiteral("0"));
    // One Ok answer is queued per expected notice, so every box is answered and the fake counts
    // none as unexpected.
    for (int i = 0; i < notices; ++i)
        env.fakes.message->answers.enqueue(Msg::Ok);

    QString caption;
    QStringList pageKeys;
    bool treeEnabled = true;
    bool generalShown = false;
    QString title;
    int titleSize = 0;
    bool modelSelected = true;
    // The dialog's state is captured inside the callback because the dialog is gone once
    // checkDiveComputer returns. modelSelected starts true, so the check on it also fails if the
    // callback never ran.
    whenSettingsShown([&](frmSettings* dialog) {
        caption = dialog->windowTitle();
        QTreeWidgetItem* root = dialog->node(QStringLiteral("settings"));
        for (int i = 0; i < root->childCount(); ++i)
            pageKeys << root->child(i)->data(0, Qt::UserRole).toString();
        treeEnabled = dialog->tvSettings->isEnabled();
        generalShown = !dialog->picOptions[0]->isHidden() && dialog->picOptions[0]->isEnabled();
        title = dialog->lbl_Setting->text();
        titleSize = dialog->lbl_Setting->font().pointSize();
        modelSelected = false;
        for (QRadioButton* option : {dialog->optZento, dialog->optLUMO, dialog->optZentoRGBM, dialog->optTAVEX,
                                     dialog->optLUMO_AIR, dialog->optKOBI})
            modelSelected = modelSelected || option->isChecked();
        if (chosenModel == 32)
            dialog->optKOBI->setChecked(true);
        if (pressOk)
            dialog->cmdOk_Click();
        else
            dialog->cmdCancel_Click();
    });

    // checkDiveComputer returns false in every row, even after OK with a model, so a first choice
    // made in this dialog never passes the check in the same call.
    QVERIFY(!checkDiveComputer());
    QCOMPARE(
        caption,
        QStringLiteral("S.O.N.A v.%1.%2.%3").arg(SONA_VERSION_MAJOR).arg(SONA_VERSION_MINOR).arg(SONA_VERSION_PATCH));
    // The reduced dialog lists a single page, A0, under the settings root, and its tree is
    // disabled so no other page can be reached.
    QCOMPARE(pageKeys, QStringList{QStringLiteral("A0")});
    QVERIFY(!treeEnabled);
    QVERIFY(generalShown);
    // The page title is the translated string 2093 with one leading space, in 14-point type.
    QCOMPARE(title, QLatin1Char(' ') + getString(2093));
    QCOMPARE(titleSize, 14);
    QVERIFY(!modelSelected);
    QCOMPARE(stored(QStringLiteral("DiveComputer")), storedAfter);
    QCOMPARE(env.fakes.message->shown.size(), notices);
    QCOMPARE(env.fakes.message->unexpected, 0);
}

void tst_StartUp::splashShowsVersion() {
    TestEnvironment env;
    frmSplash splash;
    // The splash shows the translated string 1604 followed by major and minor version only, unlike
    // the options caption, which also shows the patch number.
    QCOMPARE(splash.lblVersion->text(),
             getString(1604) + QStringLiteral(" %1.%2").arg(SONA_VERSION_MAJOR).arg(SONA_VERSION_MINOR));
    QVERIFY(!splash.Image1->pixmap().isNull());
    QVERIFY(isFormLoaded(QStringLiteral("frmSplash")));
}

// With code 3 (two model bits, valid) Main creates the main window while the splash is still
// visible, after exactly one event yield and with none after; the splash is then unloaded and the
// new window is registered as frmMain and shown.
void tst_StartUp::mainOpensMainWindowAfterChecks() {
    TestEnvironment env;
    env.storeSetting(QStringLiteral("DiveComputer"), QStringLiteral("3"));

    bool splashShownAtCreation = false;
    int yieldsBeforeCreation = -1;
    QPointer<QWidget> created;
    setMainWindowFactory([&] {
        for (QWidget* form : Forms::loaded())
            splashShownAtCreation = splashShownAtCreation || (qobject_cast<frmSplash*>(form) && form->isVisible());
        yieldsBeforeCreation = env.fakes.events->calls;
        created = new QWidget;
        created->setObjectName(QStringLiteral("frmMain"));
        return created.data();
    });

    QVERIFY(Main());
    QVERIFY(splashShownAtCreation);
    QCOMPARE(yieldsBeforeCreation, 1);
    QCOMPARE(mainWindow(), created.data());
    QVERIFY(created->isVisible());
    QVERIFY(!isFormLoaded(QStringLiteral("frmSplash")));
    QVERIFY(isFormLoaded(QStringLiteral("frmMain")));
    QCOMPARE(env.fakes.events->calls, 1);
}

// With code 0 and OK pressed without a choice, Main returns false before the factory runs, leaves
// no forms loaded and destroys the Settings instance.
void tst_StartUp::mainEndsWithoutMainWindowWhenNoModel() {
    TestEnvironment env;
    env.storeSetting(QStringLiteral("DiveComputer"), QStringLiteral("0"));
    int created = 0;
    setMainWindowFactory([&] {
        ++created;
        return new QWidget;
    });
    whenSettingsShown([](frmSettings* dialog) { dialog->cmdOk_Click(); });

    QVERIFY(!Main());
    flushDeletes();
    QCOMPARE(created, 0);
    QVERIFY(Forms::loaded().isEmpty());
    QVERIFY(!Settings::exists());
}

void tst_StartUp::mainWindowFindsTheDatabaseUpgraded() {
    TestEnvironment env;
    const QString path = Settings::instance().databaseName();
    // The database is built from the 2.1 fixture at the path the settings name. The factory reads
    // the version only after Main's checks, so seeing 2.2 proves the upgrade ran before the main
    // window was made.
    SqlScript::createDatabase(path, SqlScript::readFile(QStringLiteral(SONA_FIXTURES_DIR "/db_2_1.sql")));
    QString versionSeen;
    setMainWindowFactory([&] {
        Database db = Database::open(path);
        Recordset rs(db, QStringLiteral("SELECT VERSION FROM VERSION WHERE ID = 0"));
        versionSeen = rs.value(0).toString();
        return new QWidget;
    });

    QVERIFY(Main());
    QCOMPARE(versionSeen, QStringLiteral("2.2"));
}

// A read-only logbook is copied once at start-up, not once for the version check and again
// for the main window.
void tst_StartUp::versionCheckAndMainWindowShareOneCopy() {
    TestEnvironment env;
    env.storeSetting(QStringLiteral("DiveComputer"), QStringLiteral("3"));
    const QString path = Settings::instance().databaseName();
    // After this the logbook row exists only in the "-wal" file, as the next check confirms.
    leaveSavedInTheLog(path);
    QVERIFY(QFileInfo(path + QStringLiteral("-wal")).size() > 0);
    ReadOnlyFolder readOnly(QFileInfo(path).absolutePath());
    // Where the file system cannot make the folder read-only, the test cannot reach the copying
    // path and is skipped instead of failing.
    if (!readOnly.ok())
        QSKIP("this file system cannot make a folder read-only");

    // Counted as they are made: a copy made anew goes with the folder of the one it replaces.
    int copies = 0;
    // The hook counts only copies whose source equals the logbook's canonical path, so copies of
    // other files are ignored.
    const QString real = QFileInfo(path).canonicalFilePath();
    PrivateCopy::setBeforeEachFile([&](const QString& source) { copies += source == real ? 1 : 0; });
    int logbooksSeen = -1;
    setMainWindowFactory([&] {
        Database db = Database::open(path);
        Recordset rs(db, QStringLiteral("SELECT count(*) FROM FILE"));
        logbooksSeen = rs.value(0).toInt();
        return new QWidget;
    });

    QVERIFY(Main());
    // Seeing one row proves the copy had the log applied; 1 copy proves the version check and the
    // main window used the same copy, and no message box was shown.
    QCOMPARE(logbooksSeen, 1);
    QCOMPARE(copies, 1);
    QCOMPARE(env.fakes.message->shown.size(), 0);
}

void tst_StartUp::lockedLogbookAtStartUp_data() {
    QTest::addColumn<int>("answer");
    // Retry succeeds because onShow releases the lock before the answer is read; Cancel ends
    // start-up.
    QTest::newRow("retry once it is let go") << Msg::Retry;
    QTest::newRow("cancel") << Msg::Cancel;
}

void tst_StartUp::lockedLogbookAtStartUp() {
    QFETCH(int, answer);
    TestEnvironment env;
    const QString path = Settings::instance().databaseName();
    SqlScript::createDatabase(path, SqlScript::readFile(QStringLiteral(SONA_FIXTURES_DIR "/db_2_1.sql")));
    // Held through a unique_ptr so the message box callback can release the lock in the middle of
    // Main.
    auto other = std::make_unique<LockHolder>(path);
    QVERIFY(other->locked());
    env.fakes.message->answers << answer;
    // The other program lets go while the user reads the box.
    env.fakes.message->onShow = [&other](const ShownMessage&) { other.reset(); };
    int created = 0;
    QString versionSeen;
    setMainWindowFactory([&] {
        ++created;
        Database db = Database::open(path);
        Recordset rs(db, QStringLiteral("SELECT VERSION FROM VERSION WHERE ID = 0"));
        versionSeen = rs.value(0).toString();
        return new QWidget;
    });

    // Main succeeds only when the user retries.
    QCOMPARE(Main(), answer == Msg::Retry);
    QCOMPARE(env.fakes.message->shown.size(), 1);
    const ShownMessage& box = env.fakes.message->shown[0];
    QVERIFY2(box.text.contains(QStringLiteral("in use by another program")), qPrintable(box.text));
    // The box names the lock and carries the error code 3218, with Retry and Cancel buttons and
    // the exclamation icon.
    QVERIFY2(box.text.contains(QStringLiteral("[3218] ")), qPrintable(box.text));
    QCOMPARE(box.flags, Msg::RetryCancel | Msg::Exclamation);
    if (answer == Msg::Retry) {
        // The wait did not skip the upgrade.
        QCOMPARE(created, 1);
        QCOMPARE(versionSeen, QStringLiteral("2.2"));
    } else {
        // After Cancel no main window is made, no form is left, and the database is still at 2.1:
        // the upgrade did not run.
        flushDeletes();
        QCOMPARE(created, 0);
        QVERIFY(Forms::loaded().isEmpty());
        Database db = Database::open(path);
        Recordset rs(db, QStringLiteral("SELECT VERSION FROM VERSION WHERE ID = 0"));
        QCOMPARE(rs.value(0).toString(), QStringLiteral("2.1"));
    }
}

void tst_StartUp::quittingOverAnUnwritableStore() {
    TestEnvironment env;
    // Both floating windows are open before the store is made unwritable, so each one's close is
    // what meets the failing store.
    frmDiveComputerDisplay::showFloating();
    frmDisplayTissue::showFloating();
    QVERIFY(env.makeStoreUnwritable());
    // Two Ok answers, one for each window that cannot save; both windows are still unloaded, and
    // each box carries error code 75.
    env.fakes.message->answers << Msg::Ok << Msg::Ok;
    unloadAllForms();
    flushDeletes();
    QVERIFY(!frmDiveComputerDisplay::loaded());
    QVERIFY(!frmDisplayTissue::loaded());
    QCOMPARE(env.fakes.message->shown.size(), 2);
    for (const ShownMessage& box : env.fakes.message->shown)
        QVERIFY2(box.text.contains(QStringLiteral("[75] ")), qPrintable(box.text));
}

// Forms close from the last loaded to the first, and shutdown also destroys the
// Internationalization and Settings singletons, which are created here so there is something to
// destroy.
void tst_StartUp::unloadAllFormsLastLoadedFirst() {
    TestEnvironment env;
    QStringList closed;
    for (const char* name : {"first", "second", "third"})
        (new LoggingForm(QLatin1String(name), closed))->show();
    Settings::instance();
    Internationalization::instance();

    unloadAllForms();
    QCOMPARE(closed, (QStringList{"third", "second", "first"}));
    QVERIFY(!Internationalization::exists());
    QVERIFY(!Settings::exists());

    // A shutdown that runs again before the windows are gone does not close them twice.
    unloadAllForms();
    // The second call finds nothing to close: the count stays at 3 although the windows are not
    // yet deleted.
    QCOMPARE(closed.size(), 3);
    flushDeletes();
    QVERIFY(Forms::loaded().isEmpty());

    // Nothing is written by shutdown; a later use reads the store afresh.
    QCOMPARE(stored(QStringLiteral("SerialPort")), QStringLiteral("-"));
    // A new Settings instance reads the value stored after shutdown, so no old cached value
    // survives unloadAllForms.
    env.storeSetting(QStringLiteral("SerialPort"), QStringLiteral("7"));
    QCOMPARE(Settings::instance().comPort(), qint16(7));
}

// Each single bit from 1 to 32 names one model; several bits, none, a bit above them or a negative
// code give an empty name.
void tst_StartUp::diveComputerName_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("1") << 1 << "zento";
    QTest::newRow("2") << 2 << "Lumo";
    QTest::newRow("4") << 4 << "zento RGBM";
    QTest::newRow("8") << 8 << "Tavex";
    QTest::newRow("16") << 16 << "Lumo Air";
    QTest::newRow("32") << 32 << "Kobi";
    QTest::newRow("several model bits") << 3 << "";
    QTest::newRow("none") << 0 << "";
    QTest::newRow("above the models") << 64 << "";
    QTest::newRow("negative") << -1 << "";
}

void tst_StartUp::diveComputerName() {
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(getDiveComputerName(qint16(code)), name);
}

QTEST_MAIN(tst_StartUp)
#include "tst_startup.moc"
