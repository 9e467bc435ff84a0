#pragma once

// Every window and dialog of the program over one small logbook, and the states in which a check of
// a whole window looks at each: the window as it opens, each page of its page tree and tab sets, and
// for the main window each list and dive tab as the diver reaches it.

#include "CutText.h"
#include "DiveModule.h"
#include "InterfaceLibraries.h"
#include "LogbookFixture.h"
#include "QtTranslations.h"
#include "StartUp.h"
#include "TestEnvironment.h"
#include "TreeNodeKey.h"
#include "WindowHelpers.h"
#include "frmAbout.h"
#include "frmDiveComputerSettings.h"
#include "frmDownLoad.h"
#include "frmDownloadConfirmDialog.h"
#include "frmFilter.h"
#include "frmImportDB.h"
#include "frmMain.h"
#include "frmModifyDateTime.h"
#include "frmPreview.h"
#include "frmPrint.h"
#include "frmProfile.h"
#include "frmSettings.h"
#include "frmSimulator.h"
#include "frmSimulatorSave.h"
#include "frmSimulatorSettings.h"
#include "frmSplash.h"
#include "frmStats.h"
#include "frmStatsAskForMode.h"

#include <QApplication>
#include <QLocale>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <functional>

namespace EveryWindow {

// A logbook of the air-integrated Tavex, so that the tank fields show too, with a nitrox dive.
constexpr int MODEL = 8;

struct World {
    explicit World(int language) {
        // The six languages are measured on one desktop locale: how wide the desktop writes a date
        // would otherwise decide how much room the dive list leaves its other columns.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        env.storeSetting(QStringLiteral("Language"), QString::number(language));
        env.storeSetting(QStringLiteral("DiveComputer"), QString::number(MODEL));
        env.storeSetting(QStringLiteral("Statistics"), QStringLiteral("2"));
        env.restart();
        env.fakes.message->failOnUnexpected = false;
        QtTranslations::install(qint16(language));
        // The About window and the download windows show the libraries' versions.
        InterfaceLibraries::installEmulated();
        book = std::make_unique<LogbookFixture>();
        logbook = book->logbook(QStringLiteral("Red Sea"), MODEL);
        QString samples;
        for (int depth : {30, 120, 180, 180, 150, 90, 50, 30, 0})
            samples += QStringLiteral("%1").arg(depth, 4, 10, QLatin1Char('0')) + QString(16, QLatin1Char('0'));
        dive = book->dive(logbook, at(2004, 3, 5, 9, 30),
                          {{QStringLiteral("DIVER"), QStringLiteral("Anna")},
                           {QStringLiteral("LOCATION"), QStringLiteral("Blue Hole")},
                           {QStringLiteral("ACTIVITY"), 0},
                           {QStringLiteral("DIVE_MODE"), 1},
                           {QStringLiteral("MIX_NITROX"), 32},
                           {QStringLiteral("MAX_DEPTH"), 18.0},
                           {QStringLiteral("DIVE_TIME"), 3},
                           {QStringLiteral("SAMPLE"), samples},
                           // Notes whose words the diver coloured.
                           {QStringLiteral("MEMO"), QStringLiteral("<p>A <span style=\"color:#000080;\">turtle</span> "
                                                                   "at the <b>wall</b>.</p>")}});
        Settings::instance().setCurrentLogbookID(logbook);
        Settings::instance().setCurrentDiveID(dive);
    }
    ~World() {
        unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QtTranslations::install(Settings::LANG_ENGLISH);
        InterfaceLibraries::reset();
        QLocale::setDefault(desktop);
    }

    const QLocale desktop;

    TestEnvironment env;
    std::unique_ptr<LogbookFixture> book;
    qint32 logbook = 0;
    qint32 dive = 0;
};

using Opener = std::function<QWidget*(World&)>;
// What a check finds in a window in its current state, one line each.
using Check = std::function<QStringList(QWidget*)>;

inline bool isFace(const QWidget* w) {
    return w->inherits("DiveComputerDisplay") || w->objectName() == QLatin1String("DiveComputerDisplay1");
}

inline void settle(QWidget* window) {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    window->update();
}

// The check in one state, each line named by the state. With SONA_SCREENSHOT_DIR set, each state
// checked is saved as a picture too, for looking.
inline QStringList checkIn(QWidget* window, const QString& state, const Check& check) {
    settle(window);
    CutText::saveLook(window, state);
    QStringList found = check(window);
    for (QString& line : found)
        line.prepend(state + QStringLiteral(": "));
    return found;
}

// Brings the pages that hold `widget` to the front of their tab sets.
inline void reveal(QWidget* widget) {
    for (QWidget* w = widget; w && w->parentWidget(); w = w->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            stack->setCurrentWidget(w);
    }
}

// The window as it opens, then each page of its page tree and of each of its tab sets.
inline QStringList onEveryPage(QWidget* window, const Check& check) {
    QStringList found = checkIn(window, QStringLiteral("as opened"), check);
    for (QTreeWidget* pages : window->findChildren<QTreeWidget*>(QStringLiteral("tvSettings"))) {
        for (int root = 0; root < pages->topLevelItemCount(); ++root) {
            for (int i = 0; i < pages->topLevelItem(root)->childCount(); ++i) {
                QTreeWidgetItem* page = pages->topLevelItem(root)->child(i);
                pages->setCurrentItem(page);
                found += checkIn(window, QStringLiteral("page %1").arg(page->text(0)), check);
            }
        }
    }
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        reveal(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            found += checkIn(window, QStringLiteral("%1 page %2").arg(tabs->objectName()).arg(i), check);
        }
    }
    return found;
}

// The main window's tabs follow the tree: each list and dive tab is shown as the diver reaches it.
inline QStringList inMainWindow(World& world, frmMain* window, const Check& check) {
    QStringList found;
    window->tvTreeview_nodeClic(window->node(TreeNodeKey::root(MODEL)), false);
    found += checkIn(window, QStringLiteral("logbook list"), check);
    window->tvTreeview_nodeClic(window->node(TreeNodeKey::logbook(world.logbook)), false);
    found += checkIn(window, QStringLiteral("dive list"), check);
    window->changeCurrentTab(1);
    found += checkIn(window, QStringLiteral("calendar"), check);
    window->tvTreeview_nodeClic(window->node(TreeNodeKey::dive(world.dive)), false);
    for (qint16 tab = 2; tab <= 7; ++tab) {
        window->changeCurrentTab(tab);
        found += checkIn(window, QStringLiteral("dive tab %1").arg(tab), check);
    }
    return found;
}

// Every window but the main one, by name.
inline QList<QPair<QString, Opener>> windows() {
    return {
        {QStringLiteral("splash"), [](World&) { return new frmSplash; }},
        {QStringLiteral("about"), [](World&) { return new frmAbout; }},
        {QStringLiteral("filter"), [](World&) { return new frmFilter; }},
        {QStringLiteral("options"), [](World&) { return new frmSettings; }},
        {QStringLiteral("date and time"), [](World&) { return new frmModifyDateTime; }},
        {QStringLiteral("import"), [](World&) { return new frmImportDB; }},
        {QStringLiteral("dive computer settings"), [](World&) { return new frmDiveComputerSettings; }},
        {QStringLiteral("download"), [](World&) { return new frmDownLoad; }},
        {QStringLiteral("download confirmation"), [](World&) { return new frmDownloadConfirmDialog; }},
        {QStringLiteral("profile window"),
         [](World& w) {
             auto* window = new frmProfile;
             window->addDive(DiveModule::loadDive(w.dive, false), nullptr);
             return window;
         }},
        {QStringLiteral("statistics"), [](World&) { return new frmStats; }},
        {QStringLiteral("statistics scope"), [](World&) { return new frmStatsAskForMode; }},
        {QStringLiteral("simulator"), [](World&) { return new frmSimulator; }},
        {QStringLiteral("simulator save"), [](World&) { return new frmSimulatorSave; }},
        {QStringLiteral("simulator parameters"),
         [](World& w) {
             auto* window = new frmSimulatorSettings;
             window->addDive(DiveModule::loadDive(w.dive, false));
             return window;
         }},
        {QStringLiteral("print"), [](World&) { return new frmPrint; }},
        {QStringLiteral("preview"), [](World&) { return new frmPreview; }},
    };
}

// The names of every window, the main one first.
inline QStringList names() {
    QStringList all{QStringLiteral("main window")};
    for (const auto& [name, open] : windows())
        all.append(name);
    return all;
}

// What a check does beside the window's pages: `prepare` fills what the window's caller would before
// showing it, `more` checks states of the window's own after its pages.
struct Beside {
    std::function<void(QWidget*)> prepare;
    Check more;
};

// Opens the window of that name, checks it in each of its states and closes it.
inline QStringList checkWindow(World& world, const QString& name, const Check& check, const Beside& beside = {}) {
    QStringList found;
    if (name == QLatin1String("main window")) {
        auto* shown = new frmMain;
        shown->show();
        found = inMainWindow(world, shown, check);
        if (beside.more)
            found += beside.more(shown);
        return found;
    }
    for (const auto& [each, open] : windows()) {
        if (each != name)
            continue;
        QPointer<QWidget> shown = open(world);
        if (beside.prepare)
            beside.prepare(shown);
        shown->show();
        found = onEveryPage(shown, check);
        if (beside.more)
            found += beside.more(shown);
        delete shown.data();
    }
    return found;
}

// Offscreen, the windows open on a desktop screen of 1280 x 1024 at 96 dots per inch, as a diver's is,
// rather than on the small screen the platform makes up: a window's first size follows its screen.
// Called before the application is made.
inline void openOnADesktopScreen() {
    if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SONA_FIXTURES_DIR "/desktop-screen.json");
}

} // namespace EveryWindow
