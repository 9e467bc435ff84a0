/*
 * Builds every control of the main window in one pass and hands them out as fields, which frmMain
 * reads through its accessors. The constructor makes the menus and toolbar, then the central
 * widget: the title band, the graph, the left tab set with the tree and the profile panel, the
 * title labels, the dive tabs, and last the status bar. Each caption holds its string number, in
 * its text or through setTag, rather than words. Two steps depend on order: the graph must exist
 * before the left tabs, whose panel is given it, and the titles are raised after the dive tabs are
 * made.
 */
#include "frmMainControls.h"

#include "CalendarTab.h"
#include "Contrast.h"
#include "DiveGraph.h"
#include "DivePicture.h"
#include "DiveTabs.h"
#include "FormLocalizer.h"
#include "ListRowsDelegate.h"
#include "ListRowsModel.h"
#include "MainPictures.h"
#include "NotesTab.h"
#include "ProfileDataTab.h"
#include "ProfilePanel.h"
#include "SettingsTab.h"
#include "TechnicalTab.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Used on all four sides by every tab page's layout and by the grid that stacks the two lists.
constexpr int MARGIN_PIXELS = 5; // the 70-twip margin around the contents of a tab

// Returns its argument unchanged, so creating and naming a control fits one expression and keeps
// the control's own pointer type.
template <typename T> T* named(T* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    return control;
}

// A menu entry keeps its string number in its first four characters until the window is
// localised.
QAction* entry(QMenu* menu, const char* name, const char* number, int shortcutKey = 0) {
    // A shortcutKey of 0 gives no shortcut; any other is combined with Ctrl, so 'P' on the print
    // entry gives Ctrl+P.
    QAction* action = named(menu->addAction(QLatin1String(number)), name);
    if (shortcutKey)
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(shortcutKey)));
    return action;
}

// A separator is an action too; returning it lets buildMenus keep it in a field and hide it with
// the entries around it.
QAction* separator(QMenu* menu, const char* name) {
    return named(menu->addSeparator(), name);
}

// Unlike a menu entry, the label's text stays empty and the string number goes in through setTag.
QLabel* caption(const char* name, const char* number, QWidget* parent) {
    auto* label = named(new QLabel(parent), name);
    setTag(label, QLatin1String(number));
    return label;
}

// A list view in report style over its rows; each column keeps its title's string number and its key.
QTreeView* listView(const char* name, ListRowsModel* rows, QWidget* parent) {
    auto* list = named(new QTreeView(parent), name);
    list->setProperty("listView", true);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setModel(rows);
    // The model is parented to its view, so Qt deletes the rows along with the list.
    rows->setParent(list);
    list->setItemDelegate(new ListRowsDelegate(list));
    // The last column takes whatever width the others leave.
    list->header()->setStretchLastSection(true);
    return list;
}

// Tabs are appended, so the order of the page calls sets each tab's index: on the dive tabs the
// list page is 0 and the graph page is 7.
QWidget* page(QTabWidget* tabs, const char* number) {
    auto* p = new QWidget(tabs);
    tabs->addTab(p, QLatin1String(number));
    return p;
}

QVBoxLayout* pageLayout(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(MARGIN_PIXELS, MARGIN_PIXELS, MARGIN_PIXELS, MARGIN_PIXELS);
    return layout;
}

// A tab's contents, filling the tab.
template <typename T> T* place(QWidget* page, T* contents) {
    // Each call installs a new layout on the page, so place suits a page that holds one widget
    // only.
    pageLayout(page)->addWidget(contents);
    return contents;
}
} // namespace

frmMainControls::frmMainControls(QMainWindow* window, DiveDataControl* data) {
    buildMenus(window);
    buildToolbar(window);

    // Everything below the toolbar hangs from this widget, and the window owns it.
    auto* central = named(new QWidget(window), "centralWidget");
    window->setCentralWidget(central);
    imgTitles = named(new QLabel(central), "imgTitles");
    imgTitles->setScaledContents(true);
    // The pixmap is drawn at 640 by 22 and setScaledContents stretches it across the label's
    // width.
    imgTitles->setFixedHeight(22);
    imgTitles->setPixmap(MainPictures::titleBand(QSize(640, 22)));
    // The graph stands on the Profile tab; the panel on the left tab set drives it.
    DiveGraph1 = named(new DiveGraph(central), "DiveGraph1");
    // The profile panel built here is handed DiveGraph1, so the graph has to be made first.
    buildLeftTabs(central);

    // The shadow is made first and raised first, so the title always stacks above it.
    lblTitleShadow = named(new QLabel(central), "lblTitleShadow");
    lblTitle = named(new QLabel(central), "lblTitle");
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    // Both labels share a bold font 1.4 times the default size; each label's height is its line
    // height plus 6 pixels.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    for (QLabel* title : {lblTitleShadow, lblTitle}) {
        title->setFont(titleFont);
        title->setFixedHeight(QFontMetrics(titleFont).height() + 6);
        // Clicks pass through the titles to whatever lies beneath them.
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The title and its shadow stand on the window's own background: where the desktop's is too dark for
    // the dark blue, the title turns to the plain colour that reads, its shadow to the other one.
    const QColor ground = window->palette().color(QPalette::Window);
    QColor title(10, 50, 110);
    QColor shadow(175, 185, 200);
    if (Contrast::ratio(title, ground) < Contrast::MINIMUM) {
        title = Contrast::textOn(ground);
        shadow = Contrast::textOn(title);
    }
    // The colour is written as its hex name; the default title colour (10, 50, 110) becomes
    // "#0a326e".
    lblTitle->setStyleSheet(QStringLiteral("color: %1;").arg(title.name()));
    lblTitleShadow->setStyleSheet(QStringLiteral("color: %1;").arg(shadow.name()));

    // The dive tabs are made after the title labels and would cover them; the two raise calls that
    // follow put the titles back on top.
    buildDiveTabs(central, data);
    lblTitleShadow->raise();
    lblTitle->raise();
    buildStatusBar(window);
}

void frmMainControls::buildMenus(QMainWindow* window) {
    QMenuBar* bar = window->menuBar();
    mnuFile = named(bar->addMenu(QStringLiteral("1321")), "mnuFile");
    // Shortcuts in this menu bar are Ctrl+P print, Ctrl+X exit, Ctrl+R rename, Ctrl+D delete,
    // Ctrl+G profile and Ctrl+S simulator.
    mnuImportDB = entry(mnuFile, "mnuImportDB", "2200");
    mnuSeparatorFile1 = separator(mnuFile, "mnuSeparatorFile1");
    mnuPrint = entry(mnuFile, "mnuPrint", "1303", 'P');
    mnuViewPreference = entry(mnuFile, "mnuViewPreference", "1314");
    mnuSeparatorFile2 = separator(mnuFile, "mnuSeparatorFile2");
    mnuExit = entry(mnuFile, "mnuExit", "1307", 'X');

    mnuLB = named(bar->addMenu(QStringLiteral("1300")), "mnuLB");
    mnuLBRename = entry(mnuLB, "mnuLBRename", "1301", 'R');
    mnuLBDelete = entry(mnuLB, "mnuLBDelete", "1302", 'D');
    mnuSeparator1 = separator(mnuLB, "mnuSeparator1");
    mnuLBStatistics = entry(mnuLB, "mnuLBStatistics", "1304");
    mnuLBFilter = entry(mnuLB, "mnuLBFilter", "1305");
    // Checkable, like the toolbar's FILTER button.
    mnuLBFilter->setCheckable(true);
    mnuLBModifyDiveTime = entry(mnuLB, "mnuLBModifyDiveTime", "1306");

    mnuDownload = named(bar->addMenu(QStringLiteral("1308")), "mnuDownload");
    mnuDownloadDCPC = entry(mnuDownload, "mnuDownloadDCPC", "1309");
    mnuSeparator3 = separator(mnuDownload, "mnuSeparator3");
    mnuDownloadSettings = entry(mnuDownload, "mnuDownloadSettings", "1310");

    mnuView = named(bar->addMenu(QStringLiteral("1311")), "mnuView");
    mnuViewProfile = entry(mnuView, "mnuViewProfile", "1312", 'G');
    mnuViewSimulator = entry(mnuView, "mnuViewSimulator", "1313", 'S');

    mnuHelp = named(bar->addMenu(QStringLiteral("1315")), "mnuHelp");
    mnuHelpContents = entry(mnuHelp, "mnuHelpContents", "1316");
    mnuHelpSearchForHelpOn = entry(mnuHelp, "mnuHelpSearchForHelpOn", "1317");
    mnuHelpBar4 = separator(mnuHelp, "mnuHelpBar4");
    mnuHelpAbout = entry(mnuHelp, "mnuHelpAbout", "1318");

    // Entries that no user action reaches.
    for (QAction* hidden : {mnuImportDB, mnuSeparatorFile1, mnuSeparator3, mnuDownloadSettings})
        hidden->setVisible(false);
}

void frmMainControls::buildToolbar(QMainWindow* window) {
    tlbMainToolbar = named(new QToolBar(window), "tlbMainToolbar");
    tlbMainToolbar->setMovable(false);
    tlbMainToolbar->setFloatable(false);
    tlbMainToolbar->setIconSize(QSize(24, 24));
    tlbMainToolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    window->addToolBar(Qt::TopToolBarArea, tlbMainToolbar);

    // Each pair is a key and its tool tip's string number; a tip reuses its menu entry's number,
    // so PRINT and mnuPrint share 1303.
    static const QPair<const char*, const char*> buttons[] = {
        {"DOWNLOAD", "1309"}, {"SETTINGS", "1314"}, {"FILTER", "1305"},    {"PRINT", "1303"},
        {"PREVIEW", "1319"},  {"PROFILE", "1312"},  {"SIMULATOR", "1313"}, {"HELP", "1315"},
    };
    for (const auto& [key, tip] : buttons) {
        // The icon is looked up by key and the text is left empty, since the buttons show icons
        // only.
        QAction* button = tlbMainToolbar->addAction(MainPictures::toolbarIcon(QLatin1String(key)), QString());
        button->setObjectName(QStringLiteral("tlbMainToolbar_") + QLatin1String(key));
        button->setProperty("key", QLatin1String(key));
        button->setToolTip(QLatin1String(tip));
        // toolbarButtons maps each key to its button; value() gives null for a key not in this
        // table, which is what toolbarButton returns.
        toolbarButtons.insert(QLatin1String(key), button);
    }
    // Safe to dereference: FILTER is always in the table above.
    toolbarButtons.value(QStringLiteral("FILTER"))->setCheckable(true);

    static const QPair<const char*, const char*> languages[] = {
        {"HELP_E", "2067"}, {"HELP_F", "2068"}, {"HELP_D", "2069"},
        {"HELP_I", "2070"}, {"HELP_P", "2071"}, {"HELP_S", "2072"},
    };
    auto* menu = named(new QMenu(tlbMainToolbar), "tlbMainToolbar_HELP_menu");
    // The language entries have empty text at first; their string numbers go in through setTag.
    for (const auto& [key, number] : languages) {
        QAction* language = menu->addAction(QString());
        language->setObjectName(QLatin1String(key));
        language->setProperty("key", QLatin1String(key));
        setTag(language, QLatin1String(number));
        helpLanguages.insert(QLatin1String(key), language);
    }
    QAction* help = toolbarButtons.value(QStringLiteral("HELP"));
    help->setMenu(menu);
    // With MenuButtonPopup the HELP button splits in two: its face triggers the action and its
    // arrow opens the language menu. If the widget is not a QToolButton the mode stays as it was.
    if (auto* button = qobject_cast<QToolButton*>(tlbMainToolbar->widgetForAction(help)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
}

void frmMainControls::buildLeftTabs(QWidget* parent) {
    tabLeft = named(new QTabWidget(parent), "tabLeft");
    // Both captions have to fit the narrow panel, in every language.
    QFont captions = tabLeft->tabBar()->font();
    // Scaled to 0.9 of the tab bar's default font size, as the dive tabs are.
    captions.setPointSizeF(captions.pointSizeF() * 0.9);
    tabLeft->tabBar()->setFont(captions);
    // A narrow margin, as on the dive tabs: the longest captions (Spanish) fit the panel whole.
    tabLeft->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; }"));
    // With scroll buttons off, captions that do not fit are cut at the right end.
    tabLeft->tabBar()->setUsesScrollButtons(false);
    tabLeft->tabBar()->setElideMode(Qt::ElideRight);
    QWidget* trees = page(tabLeft, "1322");
    tvTreeView = named(new QTreeWidget(trees), "tvTreeView");
    tvTreeView->setHeaderHidden(true);
    tvTreeView->setUniformRowHeights(true);
    tvTreeView->setIconSize(QSize(16, 16));
    pageLayout(trees)->addWidget(tvTreeView);

    // This second page is the tab at index 1, whose availability applyTabAvailability sets from
    // m_profilePanel.
    QWidget* panel = page(tabLeft, "1323");
    profilePanel = place(panel, named(new ProfilePanel(DiveGraph1, panel), "profilePanel"));
    // The panel keeps its own margins: the face is as wide as the tab set, less only its frame.
    panel->layout()->setContentsMargins(0, 0, 0, 0);
}

void frmMainControls::buildDiveTabs(QWidget* parent, DiveDataControl* data) {
    tabDive = named(new QTabWidget(parent), "tabDive");
    QFont captions = tabDive->tabBar()->font();
    captions.setPointSizeF(captions.pointSizeF() * 0.9);
    tabDive->tabBar()->setFont(captions);
    // All eight tabs stay in sight: the captions fit side by side with a narrow margin at the
    // window's first size, and are shortened below it; each tool tip holds the whole caption.
    tabDive->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; }"));
    tabDive->tabBar()->setUsesScrollButtons(false);
    tabDive->tabBar()->setElideMode(Qt::ElideRight);

    QWidget* lists = page(tabDive, "1400");
    // Each column pairs a key with its title's string number.
    lvListViewRows = new ListRowsModel(
        {{"LOGBOOK", "1490"}, {"DIVES_NUMBER", "1491"}, {"MAX_DEPTH", "1492"}, {"MIN_TEMPERATURE", "1493"}});
    lvListView = listView("lvListView", lvListViewRows, lists);
    lvListView->setColumnWidth(COLUMN_LOGBOOK, 240);
    lvDiveRecordRows = new ListRowsModel(
        {{"DATETIME", "1500"}, {"DIVER", "1501"}, {"LOCATION", "1502"}, {"ACTIVITY", "1503"}, {"MODE", "1504"}});
    lvDiveRecord = listView("lvDiveRecord", lvDiveRecordRows, lists);
    // Sets the first four columns only; the fifth, MODE, stretches as the last section.
    for (const auto& [column, width] : {QPair{0, 150}, QPair{1, 110}, QPair{2, 120}, QPair{3, 100}})
        lvDiveRecord->setColumnWidth(column, width);
    // The two lists lie on each other; the selection shows one of them.
    auto* stack = new QGridLayout(lists);
    stack->setContentsMargins(MARGIN_PIXELS, MARGIN_PIXELS, MARGIN_PIXELS, MARGIN_PIXELS);
    stack->addWidget(lvListView, 0, 0);
    stack->addWidget(lvDiveRecord, 0, 0);
    // Hidden at start; a root selection shows lvListView and a logbook selection shows
    // lvDiveRecord.
    lvDiveRecord->hide();

    calendarTab = place(page(tabDive, "1407"), new CalendarTab);
    // The check box belongs to the calendar tab and is only exposed here.
    chkCurrentLogbook = calendarTab->chkCurrentLogbook;

    buildGeneralTab(page(tabDive, "1402"), data);
    frameSettings = place(page(tabDive, "1403"), new SettingsTab);
    frameTechnicalInfo = place(page(tabDive, "1404"), new TechnicalTab);
    frameProfileInfo = place(page(tabDive, "1405"), new ProfileDataTab);
    frameNotes = place(page(tabDive, "1406"), new NotesTab(data));
    // Adding the graph to the page's layout reparents it from the central widget onto the last
    // tab.
    place(page(tabDive, "1453"), DiveGraph1);
}

void frmMainControls::buildGeneralTab(QWidget* page, DiveDataControl* data) {
    frameGeneralInfo = named(new QGroupBox(page), "frameGeneralInfo");
    // Tagged with the same string number as the tab caption it sits under.
    setTag(frameGeneralInfo, QStringLiteral("1402"));
    pageLayout(page)->addWidget(frameGeneralInfo);

    // Each line edit is recorded in boundFields under its database column, fldDiver under "DIVER";
    // the combo boxes are not recorded there.
    auto field = [&](const char* name, const char* column) {
        auto* edit = named(new QLineEdit(frameGeneralInfo), name);
        boundFields.insert(QLatin1String(column), edit);
        return edit;
    };
    auto list = [&](const char* name) { return named(new QComboBox(frameGeneralInfo), name); };

    // Four columns: caption, control, caption, control, and only the two control columns take
    // spare width.
    auto* grid = new QGridLayout(frameGeneralInfo);
    grid->setHorizontalSpacing(8);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    int row = 0;
    // The control spans columns 1 to 3, and the row counter moves on after each call.
    auto wideRow = [&](const char* captionName, const char* number, QWidget* control) {
        grid->addWidget(caption(captionName, number, frameGeneralInfo), row, 0);
        grid->addWidget(control, row, 1, 1, 3);
        ++row;
    };
    fldDiver = field("fldDiver", "DIVER");
    wideRow("lbl_Diver", "1410", fldDiver);
    fldLocation = field("fldLocation", "LOCATION");
    wideRow("lbl_Location", "1411", fldLocation);
    fldPoint = field("fldPoint", "POINT");
    wideRow("lbl_Point", "1420", fldPoint);
    fldInstructor = field("fldInstructor", "INSTRUCTOR");
    wideRow("lbl_Instructor", "1412", fldInstructor);
    fldDiveMaster = field("fldDiveMaster", "DIVEMASTER");
    wideRow("lbl_DiveMaster", "1413", fldDiveMaster);
    fldFriend = field("fldFriend", "FRIEND");
    wideRow("lbl_Friend", "1414", fldFriend);

    lblAirTemperature = caption("lblAirTemperature", "1417", frameGeneralInfo);
    fldAirTemperature = field("fldAirTemperature", "AIR_TEMPERATURE");
    lbl_AirTemperature = named(new QLabel(frameGeneralInfo), "lbl_AirTemperature");
    // The edit and the unit label lbl_AirTemperature share column 1, with the edit taking its
    // spare width.
    auto* airTemperature = new QHBoxLayout;
    airTemperature->addWidget(fldAirTemperature, 1);
    airTemperature->addWidget(lbl_AirTemperature);
    grid->addWidget(lblAirTemperature, row, 0);
    grid->addLayout(airTemperature, row, 1);
    fldWeight = field("fldWeight", "WEIGHT");
    grid->addWidget(caption("lbl_Weight", "1419", frameGeneralInfo), row, 2);
    grid->addWidget(fldWeight, row, 3);
    ++row;

    cmbActivity = list("cmbActivity");
    cmbWeather = list("cmbWeather");
    cmbWetsuit = list("cmbWetsuit");
    grid->addWidget(caption("lbl_Activity", "1415", frameGeneralInfo), row, 0);
    grid->addWidget(cmbActivity, row, 1);
    grid->addWidget(caption("lbl_Weather", "1416", frameGeneralInfo), row, 2);
    grid->addWidget(cmbWeather, row, 3);
    ++row;
    grid->addWidget(caption("lbl_Wetsuit", "1418", frameGeneralInfo), row, 0);
    grid->addWidget(cmbWetsuit, row, 1);

    // The six wide rows fill rows 0 to 5, air temperature is row 6 and activity row 7, so the
    // wetsuit row and the picture are row 8; the picture spans rows 8 and 9 over columns 2 and 3,
    // and row 9 takes the spare height.
    pictureLocation = new DivePicture(data, frameGeneralInfo);
    // The picture's own popup menu and delete entry are exposed here so the window can reach them.
    mnuPopupImage = pictureLocation->mnuPopupImage;
    mnuPopupDeleteImage = pictureLocation->mnuPopupDeleteImage;
    grid->addWidget(pictureLocation, row, 2, 2, 2);
    grid->setRowStretch(row + 1, 1);
}

void frmMainControls::buildStatusBar(QMainWindow* window) {
    sbStatusBar = named(new QStatusBar(window), "sbStatusBar");
    window->setStatusBar(sbStatusBar);
    INFO_PANEL = named(new QLabel(sbStatusBar), "INFO_PANEL");
    sbDate = named(new QLabel(sbStatusBar), "sbDate");
    sbTime = named(new QLabel(sbStatusBar), "sbTime");
    // The info panel takes the spare width on the left; the date and time are permanent widgets
    // and sit on the right.
    sbStatusBar->addWidget(INFO_PANEL, 1);
    sbStatusBar->addPermanentWidget(sbDate);
    sbStatusBar->addPermanentWidget(sbTime);
}
