/*
 * The logbook program's main window. The constructor builds the data control, the controls, the
 * General tab, the logbook edits and one command object per menu group, each holding this window.
 * It wires the signals so that command exceptions are reported through CommandFailure::guarded,
 * then runs the load steps: database name, localisation, sizing, combos and a first refresh. Every
 * action carries a "wanted" property next to its enabled state. Closing goes closeEvent →
 * Form_QueryUnload → committing edits in a way chosen by how the close began → unloadAllForms.
 * SizeControls asks MainLayout for the part rectangles in twips.
 */
#include "frmMain.h"
#include "DiveDateText.h"

#include "CalendarTab.h"
#include "CommandFailure.h"
#include "DbError.h"
#include "DiveDataControl.h"
#include "DownloadCommands.h"
#include "FileCommands.h"
#include "FormLocalizer.h"
#include "GeneralTab.h"
#include "GuardedApplication.h"
#include "HelpCommands.h"
#include "LogbookCommands.h"
#include "LogbookEdits.h"
#include "LogbookViews.h"
#include "Logbooks.h"
#include "MainLayout.h"
#include "MainModule.h"
#include "ProfileCommands.h"
#include "ProfilePanel.h"
#include "RuntimeError.h"
#include "Seams.h"
#include "Settings.h"
#include "StartUp.h"
#include "Twips.h"
#include "WindowHelpers.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>

using Twips::pixels;
using Twips::twips;

namespace {
// Property holding the enabled state setCommandEnabled last asked for; isWanted reads it back
// apart from QAction::isEnabled.
const char* const WANTED = "selectionEnabled";

// A menu entry runs its command; nothing may escape into the event loop.
template <typename F> void wire(QObject* context, QAction* entry, const char* origin, const char* what, F command) {
    // guarded wraps the command so that an exception is reported with `origin` and `what` and does
    // not propagate from the slot.
    QObject::connect(entry, &QAction::triggered, context, CommandFailure::guarded(origin, what, std::move(command)));
}
} // namespace

// The command objects each take this window by reference and reach the controls and data through
// it.
frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent), dbData(new DiveDataControl(this)), m_ui(this, dbData),
      m_general(std::make_unique<GeneralTab>(*dbData,
                                             GeneralTab::Controls{m_ui.boundFields, m_ui.cmbWeather, m_ui.cmbActivity,
                                                                  m_ui.cmbWetsuit, m_ui.lbl_AirTemperature})),
      m_edits(std::make_unique<LogbookEdits>(*dbData, this)), m_fileCommands(std::make_unique<FileCommands>(*this)),
      m_logbookCommands(std::make_unique<LogbookCommands>(*this)),
      m_downloadCommands(std::make_unique<DownloadCommands>(*this)),
      m_profileCommands(std::make_unique<ProfileCommands>(*this)),
      m_helpCommands(std::make_unique<HelpCommands>(*this)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("S.O.N.A. 2.2"));
    Forms::add(this);
    // Looks of a logbook node come from the data control, queried by its file ID.
    m_nodes.looks = [this](qint32 fileID) { return dbData->looksOfLogbook(fileID); };
    // The calendar names the selected logbook as the tree shows it, renamed or not.
    m_ui.calendarTab->nodeText = [this](const QString& key) {
        const QTreeWidgetItem* logbook = m_nodes.find(key);
        return logbook ? logbook->text(0) : QString();
    };
    // Every action starts with "wanted" equal to its designed enabled state; Logbook > Delete is
    // then switched off in both.
    for (QAction* command : findChildren<QAction*>())
        setCommandEnabled(command, command->isEnabled());
    setCommandEnabled(m_ui.mnuLBDelete, false);
    connectHandlers();

    // Form_Load.
    dbData->setDatabaseName(Settings::instance().databaseName());
    // Localisation runs before the sizing below, because firstWidth measures the translated tab
    // captions.
    localizeForm(this);
    // Tool tips take the menu texts; the access keys mean nothing there.
    for (QAction* button : m_ui.tlbMainToolbar->actions())
        button->setToolTip(button->toolTip().remove(u'&'));
    // Sizes are worked out in twips and converted to pixels. SizeControls needs the final size,
    // and centring needs it too.
    resize(pixels(firstWidth()), pixels(firstHeight()));
    SizeControls();
    centerForm(this);
    m_ui.INFO_PANEL->setText(getString(1055) + QStringLiteral(": ") + getString(1057));
    // The profile panel's face is made before the first refresh.
    m_ui.profilePanel->createDiveComputerDisplay();
    m_general->fillCombos();
    // isMenuEnabled is false only for mnuImportDB, so import starts disabled and unwanted while
    // download settings stays as wanted.
    setCommandEnabled(m_ui.mnuDownloadSettings, isMenuEnabled(m_ui.mnuDownloadSettings->objectName()));
    setCommandEnabled(m_ui.mnuImportDB, isMenuEnabled(m_ui.mnuImportDB->objectName()));
    refreshMainWindow();
    Logbooks::reportDivesWithoutLogbook();
    m_ui.lvListView->setColumnHidden(frmMainControls::COLUMN_MAX_DEPTH, true);
    m_ui.lvListView->setColumnHidden(frmMainControls::COLUMN_MIN_TEMPERATURE, true);
    // Only the first two tab captions of tabLeft get the leading space.
    for (int i = 0; i < 2; ++i)
        m_ui.tabLeft->setTabText(i, u' ' + m_ui.tabLeft->tabText(i));
    for (int i = 0; i < m_ui.tabDive->count(); ++i)
        m_ui.tabDive->setTabToolTip(i, m_ui.tabDive->tabText(i));
    // The lists' columns are fitted to their width: a window made narrower or wider fits them again.
    for (QTreeView* list : {m_ui.lvListView, m_ui.lvDiveRecord})
        list->viewport()->installEventFilter(this);

    // Filled at once so the status labels are not empty during the first second; the timer then
    // refreshes them every 1000 ms.
    updateClock();
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &frmMain::updateClock);
    clock->start(1000);
}

frmMain::~frmMain() = default;

void frmMain::connectHandlers() {
    using CommandFailure::guarded;
    // currentItemChanged reports a selection that changed (clicked = false). itemClicked also
    // covers a click on the item already current (clicked = true). A click on a new item raises
    // both.
    connect(m_ui.tvTreeView, &QTreeWidget::currentItemChanged, this,
            guarded("tvTreeView_NodeClick", "Error selecting the node",
                    [this](QTreeWidgetItem* item, QTreeWidgetItem*) { treeItemChosen(item, false); }));
    connect(m_ui.tvTreeView, &QTreeWidget::itemClicked, this,
            guarded("tvTreeView_NodeClick", "Error selecting the node",
                    [this](QTreeWidgetItem* item, int) { treeItemChosen(item, true); }));
    // Children are filled in when a node is first expanded; this slot is not guarded.
    connect(m_ui.tvTreeView, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { m_nodes.fill(item); });
    connect(m_ui.tabDive, &QTabWidget::currentChanged, this,
            guarded("tabDive_Click", "Error showing the tab", [this](int index) {
                // m_shownDiveTab is updated before the handler runs, and the handler gets the
                // index that was shown before.
                const int previous = m_shownDiveTab;
                m_shownDiveTab = index;
                tabDive_Click(previous);
            }));
    connect(dbData, &DiveDataControl::reposition, this, &frmMain::dbData_Reposition);

    FileCommands* file = m_fileCommands.get();
    wire(this, m_ui.mnuImportDB, "mnuImportDB_Click", "Error importing", [file] { file->mnuImportDB_Click(); });
    wire(this, m_ui.mnuPrint, "mnuPrint_Click", "Error printing", [file] { file->mnuPrint_Click(); });
    wire(this, m_ui.mnuViewPreference, "mnuViewPreference_Click", "Error opening the options",
         [file] { file->mnuViewPreference_Click(); });
    wire(this, m_ui.mnuExit, "mnuExit_Click", "Error", [file] { file->mnuExit_Click(); });

    LogbookCommands* logbook = m_logbookCommands.get();
    wire(this, m_ui.mnuLBDelete, "mnuLBDelete_click", "Error deleting", [logbook] { logbook->mnuLBDelete_Click(); });
    wire(this, m_ui.mnuLBModifyDiveTime, "mnuLBModifyDiveTime_click", "Error",
         [logbook] { logbook->mnuLBModifyDiveTime_Click(); });
    wire(this, m_ui.mnuLBRename, "mnuLBRename_Click", "Error", [logbook] { logbook->mnuLBRename_Click(); });
    // The delegate closes with RevertModelCache when editing is cancelled; any other hint is
    // treated as a commit of the typed label.
    connect(m_ui.tvTreeView->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            guarded("tvTreeView_AfterLabelEdit", "Error updating node label",
                    [logbook](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                        logbook->labelEditClosed(hint != QAbstractItemDelegate::RevertModelCache);
                    }));
    wire(this, m_ui.mnuLBFilter, "mnuLBFilter_Click", "Error", [logbook] { logbook->mnuLBFilter_Click(); });
    wire(this, m_ui.mnuLBStatistics, "mnuLBStatistics_Click", "Error", [logbook] { logbook->mnuLBStatistics_Click(); });

    DownloadCommands* download = m_downloadCommands.get();
    wire(this, m_ui.mnuDownloadDCPC, "mnuDownloadDCPC_Click", "Error downloading",
         [download] { download->mnuDownloadDCPC_Click(); });
    wire(this, m_ui.mnuDownloadSettings, "mnuDownloadSettings_Click", "Error",
         [download] { download->mnuDownloadSettings_Click(); });

    ProfileCommands* profile = m_profileCommands.get();
    wire(this, m_ui.mnuViewProfile, "mnuViewProfile_Click", "Error opening the profile",
         [profile] { profile->mnuViewProfile_Click(); });
    wire(this, m_ui.mnuViewSimulator, "mnuViewSimulator_Click", "Error",
         [profile] { profile->mnuViewSimulator_Click(); });
    // The profile panel continues the dive it shows; an open simulator keeps its own.
    connect(
        m_ui.profilePanel, &ProfilePanel::simulatorRequested, this,
        guarded("tblProfile_ButtonClick", "Error", [this, profile] { profile->mnuViewSimulator_Click(currentDive); }));

    // The help commands report their own failures.
    HelpCommands* help = m_helpCommands.get();
    wire(this, m_ui.mnuHelpAbout, "mnuHelpAbout_Click", "Error", [help] { help->mnuHelpAbout_Click(); });
    connect(m_ui.mnuHelpContents, &QAction::triggered, this, [help] { help->mnuHelpContents_Click(); });
    connect(m_ui.mnuHelpSearchForHelpOn, &QAction::triggered, this, [help] { help->mnuHelpSearchForHelpOn_Click(); });
    // Main toolbar actions carry their key in the "key" property.
    connect(m_ui.tlbMainToolbar, &QToolBar::actionTriggered, this,
            guarded("tlbMainToolbar_ButtonClick", "Error", [this](QAction* action) {
                const QString key = action->property("key").toString();
                if (!m_ui.helpLanguages.contains(key)) // the languages answer through their own entries
                    tlbMainToolbar_ButtonClick(key);
            }));
    // Language entries are connected without guarded and answer only here, never through
    // tlbMainToolbar_ButtonClick.
    for (QAction* language : m_ui.helpLanguages)
        connect(language, &QAction::triggered, this,
                [help, language] { help->tlbMainToolbar_ButtonMenuClick(language->property("key").toString()); });
}

// Only the import entry is switched off at load; every other name passes.
bool frmMain::isMenuEnabled(const QString& name) {
    return name != QLatin1String("mnuImportDB");
}

QString frmMain::keyOf(const QTreeWidgetItem* node) {
    return LogbookViews::keyOf(node);
}

bool frmMain::isWanted(const QAction* command) {
    return command->property(WANTED).toBool();
}

// Writes the wanted state and the enabled state together, so they agree until something changes
// one alone.
void frmMain::setCommandEnabled(QAction* command, bool wanted) {
    command->setProperty(WANTED, wanted);
    command->setEnabled(wanted);
}

// ---------------------------------------------------------------------------------------------
// Layout

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    SizeControls();
}

// Only width changes of the two list viewports re-spread columns, and only for lists whose column
// widths have been recorded. The event is never consumed.
bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        const auto* resized = static_cast<const QResizeEvent*>(event);
        for (QTreeView* list : {m_ui.lvListView, m_ui.lvDiveRecord}) {
            if (watched == list->viewport() && m_columnWidths.contains(list) &&
                resized->size().width() != resized->oldSize().width())
                LogbookViews::spreadColumns(list, m_columnWidths[list]);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Example: captions 600 px wide plus the frame (twice the style's frame width plus 4 px) are
// converted to twips. MainLayout turns that into a window width, which is raised to WINDOW_WIDTH
// if smaller and capped at the screen's available width.
int frmMain::firstWidth() const {
    // Wide enough for every dive tab's whole caption in the language of the day (Italian and German
    // captions are much longer than the English ones), within the screen.
    QTabBar* captions = m_ui.tabDive->tabBar();
    captions->ensurePolished();
    const int frame = 2 * m_ui.tabDive->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_ui.tabDive) + 4;
    int width = std::max(WINDOW_WIDTH, MainLayout::windowWidthFor(twips(captions->sizeHint().width() + frame)));
    if (const QScreen* shown = screen())
        width = std::min(width, twips(shown->availableGeometry().width()));
    return width;
}

int frmMain::firstHeight() const {
    // Twice the tab bar's height plus the fixed rest, capped at the screen's available height.
    int height = 2 * twips(m_ui.tabLeft->tabBar()->sizeHint().height()) + WINDOW_HEIGHT_BELOW_TABS;
    if (const QScreen* shown = screen())
        height = std::min(height, twips(shown->availableGeometry().height()));
    return height;
}

void frmMain::SizeControls() {
    MainLayout::Input in;
    // frameGeometry includes the window frame; the height is measured inside the central widget.
    in.windowWidth = twips(frameGeometry().width());
    in.innerHeight = twips(centralWidget()->height());
    in.tabHeight = twips(m_ui.tabLeft->tabBar()->sizeHint().height());
    in.imgTitlesHeight = twips(m_ui.imgTitles->height());
    in.lblTitleHeight = twips(m_ui.lblTitle->height());
    const MainLayout layout = MainLayout::compute(in);
    // A part that cannot take its size keeps the one it had; the others still move.
    const QPair<QWidget*, QRect> parts[] = {{m_ui.tabLeft, layout.tabLeft},
                                            {m_ui.imgTitles, layout.imgTitles},
                                            {m_ui.lblTitle, layout.lblTitle},
                                            {m_ui.lblTitleShadow, layout.lblTitleShadow},
                                            {m_ui.tabDive, layout.tabDive}};
    for (const auto& [part, rect] : parts) {
        // A rectangle MainLayout::fits rejects is skipped, so a very small window leaves that part
        // where it was.
        if (MainLayout::fits(rect))
            part->setGeometry(pixels(rect));
    }
}

// ---------------------------------------------------------------------------------------------
// Commands and shutdown

bool frmMain::commitPendingEdits() {
    // Returns true when the edit is stored, or when its record was deleted, since nothing is then
    // left to lose. Any other refusal is reported and false tells the caller to stop.
    try {
        dbData->updateRecord();
        return true;
    } catch (const RuntimeError& error) {
        CommandFailure::reportRefusedEdit(error);
        // Nothing is left pending to shorten or keep: what the user asked for goes on.
        return error.number() == DbError::RecordDeleted;
    }
}

// Used when closing. A refused edit is offered for discarding; accepting cancels the update and
// lets the close go on, and declining keeps the window open.
bool frmMain::commitOrDiscardEdits() {
    try {
        dbData->updateRecord();
        return true;
    } catch (const RuntimeError& error) {
        if (error.number() == DbError::RecordDeleted) {
            CommandFailure::reportRefusedEdit(error);
            return true;
        }
        // Entries that can never be stored (a read-only logbook) must not keep the program open.
        if (!CommandFailure::discardRefusedEdit(error))
            return false;
        dbData->cancelUpdate();
        return true;
    }
}

// Used when the system ends the session. A failed store is cancelled and only logged, and a
// failure to log is swallowed, so nothing escapes this noexcept function.
void frmMain::commitOrDropEdits() noexcept {
    try {
        dbData->updateRecord();
    } catch (const std::exception& error) {
        dbData->cancelUpdate();
        try {
            CommandFailure::logDroppedEdit(error);
        } catch (...) {
            // The end goes on untold.
        }
    }
}

void frmMain::reportFailure(const QString& origin, const QString& what, const std::exception& error) {
    CommandFailure::report(origin, what, error);
}

// Returns true to cancel the close. Only a close from the window's own control asks for
// confirmation; answering No keeps the program open.
bool frmMain::Form_QueryUnload(UnloadMode mode) {
    if (mode == UnloadMode::FormControlMenu &&
        Seams::message().show(getString(3000), Msg::YesNo | Msg::Question, getString(1002)) == Msg::No)
        return true;
    // Typed entries are kept whichever way the program ends; an entry the database refuses keeps
    // the program open so that it can be shortened, unless the user drops it, or the system ends it.
    if (mode == UnloadMode::SystemEnd)
        commitOrDropEdits();
    else if (!commitOrDiscardEdits())
        return true;
    // Returning false lets the close proceed; the other windows are unloaded here.
    unloadAllForms(this);
    return false;
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Closing this window ends the program, which waits while a dialog's own loop runs.
    if (GuardedApplication::endWaits()) {
        event->ignore();
        return;
    }
    // A spontaneous close comes from the window system (the title bar, say); a non-spontaneous one
    // comes from a close() call in code.
    const UnloadMode mode = GuardedApplication::systemEnds() ? UnloadMode::SystemEnd
                            : event->spontaneous()           ? UnloadMode::FormControlMenu
                                                             : UnloadMode::FormCode;
    // When Form_QueryUnload throws, the failure is reported, cancel stays false and the window
    // still closes.
    bool cancel = false;
    try {
        cancel = Form_QueryUnload(mode);
    } catch (const std::exception& error) {
        reportFailure(QStringLiteral("Form_QueryUnload"), QStringLiteral("Error closing the program"), error);
    }
    event->setAccepted(!cancel);
}

// Keys not listed are ignored. FILTER passes its own action, which has already toggled its check,
// and toggleFilter reads that state inverted.
void frmMain::tlbMainToolbar_ButtonClick(const QString& key) {
    if (key == QLatin1String("PRINT"))
        m_fileCommands->mnuPrint_Click();
    else if (key == QLatin1String("PREVIEW"))
        m_fileCommands->previewCurrentDive();
    else if (key == QLatin1String("DOWNLOAD"))
        m_downloadCommands->mnuDownloadDCPC_Click();
    else if (key == QLatin1String("SETTINGS"))
        m_fileCommands->mnuViewPreference_Click();
    else if (key == QLatin1String("SIMULATOR"))
        m_profileCommands->mnuViewSimulator_Click();
    else if (key == QLatin1String("HELP"))
        m_helpCommands->mnuHelpContents_Click();
    else if (key == QLatin1String("PROFILE"))
        m_profileCommands->mnuViewProfile_Click();
    else if (key == QLatin1String("FILTER"))
        m_logbookCommands->toggleFilter(m_ui.toolbarButtons.value(key));
}

// These slots only forward to the General tab and the command objects.
void frmMain::cmbActivity_Click() {
    m_general->cmbActivity_Click();
}
void frmMain::cmbWeather_Click() {
    m_general->cmbWeather_Click();
}
void frmMain::cmbWetsuit_Click() {
    m_general->cmbWetsuit_Click();
}
void frmMain::mnuExit_Click() {
    m_fileCommands->mnuExit_Click();
}
void frmMain::mnuDownloadSettings_Click() {
    m_downloadCommands->mnuDownloadSettings_Click();
}
void frmMain::mnuLBRename_Click() {
    m_logbookCommands->mnuLBRename_Click();
}
frmSimulator* frmMain::simulator() const {
    return m_profileCommands->simulator();
}

void frmMain::updateClock() {
    // The time comes from Seams::clock; the date uses the locale's short format.
    const QDateTime now = Seams::clock().now();
    const QLocale locale;
    m_ui.sbDate->setText(locale.toString(now.date(), QLocale::ShortFormat));
    // The locale's short time format, passed through DiveDateText::withoutZoneOrPeriod before use.
    m_ui.sbTime->setText(
        locale.toString(now.time(), DiveDateText::withoutZoneOrPeriod(locale.timeFormat(QLocale::ShortFormat))));
}
