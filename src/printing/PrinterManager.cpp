/*
 * Draws a print job on a PrintDevice: one page per profile, or one statistics page, with the page
 * kind chosen by m_mode. doPrint loads the device's colours, computes any profile not yet
 * elaborated and, on a printer, breaks the page after each profile, then ends the document and
 * emits printerWorkTerminate. A std::exception never leaves doPrint; it is kept for failure(), and
 * on a printer the document is ended as failed and the event carries false.
 */
#include "PrinterManager.h"

#include "DataProfilePage.h"
#include "PrintColors.h"
#include "PrintDevice.h"
#include "Profile.h"
#include "ProfilePage.h"

#include <exception>

namespace {
// A function-local static, so every PrinterManager shares one provider, which stays empty until
// installStatisticsProvider sets it.
StatisticsProvider& installedStatistics() {
    static StatisticsProvider provider;
    return provider;
}
} // namespace

void PrinterManager::installStatisticsProvider(StatisticsProvider provider) {
    installedStatistics() = std::move(provider);
}

void PrinterManager::printPage(PrintDevice& device, Profile& profile) {
    if (!profile.wasElaborated())
        profile.compute();
    // A mode outside the three draws nothing, though the profile has still been computed.
    if (m_mode == PROFILE_MODE)
        printProfileOnly(device, m_colors, profile, iDivePosition);
    else if (m_mode == PROFILE_DATA_MODE)
        printProfileData(device, m_colors, profile);
    else if (m_mode == STATISTICS_MODE)
        printStatisticsPage(device);
}

void PrinterManager::printStatisticsPage(PrintDevice& device) {
    // The job's own provider comes first, then the installed one; when neither is set, the page is
    // drawn from default-built StatisticsFigures.
    const StatisticsProvider& provider = m_statistics ? m_statistics : installedStatistics();
    printStatistics(device, provider ? provider() : StatisticsFigures{});
}

void PrinterManager::doPrint(PrintDevice& device, std::shared_ptr<Profile> cProfile) {
    // Cleared first, so that failure() speaks only of this run.
    m_failure = nullptr;
    try {
        m_colors = PrintColors::forDevice(device);
        if (!cProfile) {
            if (m_mode == STATISTICS_MODE) {
                printStatisticsPage(device);
            } else {
                // A copy: a page may not change the job it is drawn for.
                const QList<std::shared_ptr<Profile>> profiles = cProfiles;
                for (const auto& profile : profiles) {
                    if (!profile->wasElaborated())
                        profile->compute();
                    if (m_mode == PROFILE_MODE || m_mode == PROFILE_DATA_MODE)
                        printPage(device, *profile);
                    // The break follows every profile, the last one included; on a PrinterDevice a
                    // page begins only at its first drawing, so that break adds no sheet.
                    if (device.isPrinter())
                        device.newPage();
                }
            }
        } else {
            printPage(device, *cProfile);
        }
        cProfile.reset();
        if (device.isPrinter()) {
            device.endDoc();
            emit printerWorkTerminate(true);
        }
    } catch (const std::exception&) {
        m_failure = std::current_exception();
        cProfile.reset();
        // The preview has no event and learns of the error only through failure().
        if (!device.isPrinter())
            return;
        // An error while ending the document is swallowed, so the event still goes out and
        // m_failure keeps the first error.
        try {
            device.endFailedDoc();
        } catch (const std::exception&) {
            // Past the first failure the printer only has to let go of the document.
        }
        emit printerWorkTerminate(false);
    }
}
