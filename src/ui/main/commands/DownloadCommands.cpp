#include "DownloadCommands.h"

#include "CommandFailure.h"
#include "Seams.h"
#include "Settings.h"
#include "WindowHelpers.h"
#include "frmDiveComputerSettings.h"
#include "frmDownLoad.h"
#include "frmMain.h"

void DownloadCommands::mnuDownloadDCPC_Click() {
    if (!m_window.commitPendingEdits())
        return;
    Seams::busyPointer().setBusy(true); // the dialog's load sets it back
    frmDownLoad dialog(&m_window);
    dialog.exec();
    if (!dialog.bOk)
        return;
    // The dives are stored whatever follows: a tree that cannot be read again is told as such, and
    // stays as it was, usable, until a retry reads it.
    for (;;) {
        try {
            m_window.loadTreeView(qint16(Settings::instance().currentDiveComputer()), QString());
            return;
        } catch (const std::exception& error) {
            if (!CommandFailure::retryRefresh(QStringLiteral("mnuDownloadDCPC_Click"),
                                              QStringLiteral("The dives are stored, but the logbooks could not be "
                                                             "read again. To show them, choose Retry."),
                                              error))
                return;
        }
    }
}

void DownloadCommands::mnuDownloadSettings_Click() {
    // A closed window is on its way out and does not count.
    for (auto* open : m_window.findChildren<frmDiveComputerSettings*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (open->isVisible()) {
            bringForward(open);
            return;
        }
    }
    (new frmDiveComputerSettings(&m_window))->show();
}
