#include "CommandFailure.h"
#include "DiveComputerDisplayFactory.h"
#include "FileSizeSignal.h"
#include "GuardedApplication.h"
#include "HeapPolicy.h"
#include "InterfaceLibraries.h"
#include "QtSeams.h"
#include "QtTranslations.h"
#include "ScreenFit.h"
#include "Seams.h"
#include "Settings.h"
#include "StartUp.h"
#include "StartupTiming.h"
#include "StatisticsPrinting.h"
#include "frmDownloadConfirmDialog.h"
#include "frmMain.h"

#include <clocale>

int main(int argc, char* argv[]) {
    StartupTiming timing;
    HeapPolicy::keepFreedMemory();
    FileSizeSignal::failWritesInstead();
    GuardedApplication app(argc, argv);
    app.endOnSystemSignals();
    // The application took the C library's locale from the desktop; what the C library prints or reads
    // for a file keeps the C notation (a decimal point), while the windows follow the desktop's language.
    std::setlocale(LC_NUMERIC, "C");
    timing.mark("application");
    QApplication::setApplicationName(QStringLiteral("S.O.N.A 2"));
    installQtSeams();
    // Before the first window: every window opens within the screen, its frame included.
    ScreenFit::install();
    InterfaceLibraries::installEmulated();
    frmDownloadConfirmDialog::install();
    installDiveComputerDisplays();
    StatisticsPrinting::install();

    // The factory runs once the splash is up and the checks are done.
    setMainWindowFactory([&timing] {
        timing.mark("splash-and-checks");
        auto* window = new frmMain;
        timing.mark("main-window-loaded");
        return window;
    });

    int exitCode = 0;
    bool started = false;
    try {
        // Before the first window, so that every standard button speaks the user's language.
        QtTranslations::install(Settings::instance().currentLanguage());
        if (Main()) {
            timing.mark("shown");
            timing.watchFirstPaint(mainWindow());
            started = true;
        }
    } catch (const std::exception& error) {
        Seams::message().show(CommandFailure::textAt(QStringLiteral("Main"), QStringLiteral("Start-up failed."), error),
                              Msg::OkOnly | Msg::Critical, QString());
        exitCode = 1;
    }
    // Outside the start-up's catch: from here on the application reports what a handler lets through,
    // and the program goes on.
    if (started)
        exitCode = app.run();

    // Whatever is still loaded when the loop ends (a close the system started) goes the same way.
    unloadAllForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return exitCode;
}
