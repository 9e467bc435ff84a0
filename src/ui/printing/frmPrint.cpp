/*
 * A dialog where the user picks which dives to print (the current one, all of the logbook's, or
 * the filtered ones), the kind of page (profile data, profile or statistics) and the printer, then
 * sends the job to a preview window or to a print monitor. buildControls creates the widgets and
 * connects each click to a handler. The option handlers keep the two groups consistent: statistics
 * is enabled only by choosing all dives, and Preview is enabled according to the pair chosen. The
 * Print and Preview buttons go through makeFromButton into make, which checks printers and page
 * orientation, builds a PrinterManager from the settings unless a caller supplied one, and runs
 * frmPreview or frmPrintMonitor modally. doPreview and doPrinter force the profile page of the
 * current dive before calling make with the caller's job.
 */
#include "frmPrint.h"

#include "CommandFailure.h"
#include "DiveModule.h"
#include "FormLocalizer.h"
#include "MainModule.h"
#include "PrintPictures.h"
#include "PrinterManager.h"
#include "Profile.h"
#include "Seams.h"
#include "Settings.h"
#include "Twips.h"
#include "WindowHelpers.h"
#include "frmPreview.h"
#include "frmPrintMonitor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// A frame whose options stand one below the other.
QGroupBox* group(const char* name, const char* tag, QWidget* parent) {
    // The QVBoxLayout created with g as its parent becomes g's layout, and option() relies on
    // group->layout() being set.
    auto* g = new QGroupBox(parent);
    g->setObjectName(QLatin1String(name));
    setTag(g, QLatin1String(tag));
    new QVBoxLayout(g);
    return g;
}

// QRadioButtons sharing a parent are auto-exclusive by default, so the options of one frame
// exclude each other and at most one of them is checked.
QRadioButton* option(const char* name, const char* tag, QGroupBox* group) {
    auto* o = new QRadioButton(group);
    o->setObjectName(QLatin1String(name));
    setTag(o, QLatin1String(tag));
    group->layout()->addWidget(o);
    return o;
}

// Buttons are only created here; buildControls places them in its rows.
QPushButton* button(const char* name, const char* tag, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    setTag(b, QLatin1String(tag));
    return b;
}

// Both arguments are string ids resolved through getString.
void showCritical(qint32 text, qint32 title) {
    Seams::message().show(getString(text), Msg::OkOnly | Msg::Critical, getString(title));
}
} // namespace

frmPrint::frmPrint(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrint"));
    setTag(this, QStringLiteral("2007"));
    Forms::add(this);
    // A fixed-size dialog with only a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildControls();

    // This runs after buildControls, so the child widgets exist when the form is localized.
    localizeForm(this);
    PrinterService& printers = Seams::printers();
    Combo1->addItems(printers.printerNames());
    // If the current printer is not among the names, findText gives -1, and setCurrentIndex(-1)
    // leaves the combo with no selection.
    Combo1->setCurrentIndex(Combo1->findText(printers.currentPrinterName()));
    // This is set after localizeForm so that the ": " suffix is not overwritten by the localized
    // caption.
    lblPrinter->setText(getString(2000) + QStringLiteral(": "));
    // buildControls disabled the filtered option; it becomes available only when a filter is on at
    // the moment the dialog is built.
    if (Settings::instance().isFilterOn())
        optFilteredDives->setEnabled(true);
    // Its size comes from its captions and printer names: centred once it has it.
    adjustSize();
    centerForm(this);
}

void frmPrint::buildControls() {
    lbl_Title = new QLabel(this);
    lbl_Title->setObjectName(QStringLiteral("lbl_Title"));
    setTag(lbl_Title, QStringLiteral("2007"));
    lbl_Title->setIndent(8);
    lbl_Title->setMinimumHeight(Twips::pixels(450));
    QFont titleFont(QStringLiteral("Tahoma"));
    titleFont.setPointSize(18);
    titleFont.setBold(true);
    lbl_Title->setFont(titleFont);
    Twips::makeTitleBand(lbl_Title);
    imgPrinter = new QLabel(this);
    imgPrinter->setObjectName(QStringLiteral("imgPrinter"));
    // The size is fixed before the picture is made, because the pixmap is requested at the label's
    // size.
    imgPrinter->setFixedSize(48, 48);
    imgPrinter->setPixmap(PrintPictures::printer(imgPrinter->size()));

    // Frame2 holds the choice of dives and frame holds the kind of page.
    Frame2 = group("Frame2", "2008", this);
    optCurrentDive = option("optCurrentDive", "2009", Frame2);
    optAllDives = option("optAllDives", "2010", Frame2);
    optFilteredDives = option("optFilteredDives", "2011", Frame2);
    frame = group("frame", "2001", this);
    optProfileData = option("optProfileData", "2002", frame);
    optProfile = option("optProfile", "2003", frame);
    optStatistics = option("optStatistics", "2004", frame);

    lblPrinter = new QLabel(this);
    lblPrinter->setObjectName(QStringLiteral("lblPrinter"));
    setTag(lblPrinter, QStringLiteral("2000"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Command3 = button("Command3", "2013", this);
    cmdPrint = button("cmdPrint", "2005", this);
    cmdPreview = button("cmdPreview", "2006", this);
    cmdClose = button("cmdClose", "1010", this);

    // The defaults are the current dive and the profile page; filtered dives and statistics start
    // disabled until the constructor or a handler enables them.
    optCurrentDive->setChecked(true);
    optFilteredDives->setEnabled(false);
    optProfile->setChecked(true);
    optStatistics->setEnabled(false);

    auto* top = new QHBoxLayout;
    top->addWidget(imgPrinter);
    auto* frames = new QHBoxLayout;
    // Both frames get stretch 1, so they share the width next to the printer picture equally.
    frames->addWidget(Frame2, 1);
    frames->addWidget(frame, 1);
    top->addLayout(frames, 1);
    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(lblPrinter);
    printerRow->addWidget(Combo1, 1);
    printerRow->addWidget(Command3);
    auto* buttons = new QHBoxLayout;
    // The stretch pushes the three buttons to the right edge.
    buttons->addStretch(1);
    for (QPushButton* b : {cmdPrint, cmdPreview, cmdClose})
        buttons->addWidget(b);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 10);
    body->addLayout(top);
    body->addLayout(printerRow);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    // With no outer margins the title band spans the whole width, while the body keeps its own
    // margins.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lbl_Title);
    layout->addLayout(body);
    // SetFixedSize makes the dialog take its layout's size hint and prevents resizing, which is
    // why the constructor's adjustSize is enough.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // clicked is emitted on user clicks and not on setChecked, so select() inside the handlers
    // does not call them again.
    connect(optCurrentDive, &QRadioButton::clicked, this, &frmPrint::optCurrentDive_Click);
    connect(optAllDives, &QRadioButton::clicked, this, &frmPrint::optAllDives_Click);
    connect(optFilteredDives, &QRadioButton::clicked, this, &frmPrint::optFilteredDives_Click);
    connect(optProfileData, &QRadioButton::clicked, this, &frmPrint::optProfileData_Click);
    connect(optProfile, &QRadioButton::clicked, this, &frmPrint::optProfile_Click);
    connect(optStatistics, &QRadioButton::clicked, this, &frmPrint::optStatistics_Click);
    // activated is emitted only when the user chooses an item, so the constructor's
    // setCurrentIndex does not change the current printer.
    connect(Combo1, &QComboBox::activated, this, &frmPrint::Combo1_Click);
    connect(Command3, &QPushButton::clicked, this, &frmPrint::Command3_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrint::cmdPrint_Click);
    connect(cmdPreview, &QPushButton::clicked, this, &frmPrint::cmdPreview_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPrint::cmdClose_Click);
}

// Handlers check their own option because doPreview and doPrinter call them from code, where no
// click has checked it.
void frmPrint::select(QRadioButton* option) {
    option->setChecked(true);
}

// A single dive has no statistics, so a checked statistics option is switched to profile before it
// is disabled; a disabled button would otherwise stay checked.
void frmPrint::optCurrentDive_Click() {
    select(optCurrentDive);
    cmdPreview->setEnabled(true);
    if (optStatistics->isChecked())
        select(optProfile);
    optStatistics->setEnabled(false);
}

// For all dives only statistics can be previewed; for example, all dives with profile leaves
// Preview disabled.
void frmPrint::optAllDives_Click() {
    select(optAllDives);
    cmdPreview->setEnabled(optStatistics->isChecked());
    optStatistics->setEnabled(true);
}

void frmPrint::optFilteredDives_Click() {
    select(optFilteredDives);
    cmdPreview->setEnabled(optStatistics->isChecked());
    optStatistics->setEnabled(false);
}

// Profile pages can be previewed only for the current dive.
void frmPrint::optProfileData_Click() {
    select(optProfileData);
    cmdPreview->setEnabled(optCurrentDive->isChecked());
}

void frmPrint::optProfile_Click() {
    select(optProfile);
    cmdPreview->setEnabled(optCurrentDive->isChecked());
}

void frmPrint::optStatistics_Click() {
    select(optStatistics);
    cmdPreview->setEnabled(true);
}

void frmPrint::Combo1_Click() {
    const QString name = Combo1->currentText();
    // An empty name occurs when the combo has no selection, and then the printer is left
    // unchanged.
    if (!name.isEmpty())
        Seams::printers().setCurrentPrinter(name);
}

void frmPrint::Command3_Click() {
    Seams::printers().showSetup();
}

void frmPrint::cmdPrint_Click() {
    makeFromButton(TARGET_PRINTER, QStringLiteral("cmdPrint_Click"), QStringLiteral("Error printing"));
}

void frmPrint::cmdPreview_Click() {
    makeFromButton(TARGET_PREVIEW, QStringLiteral("cmdPreview_Click"), QStringLiteral("Error previewing"));
}

// The buttons are the dialog's own commands: what stops them (dives another program keeps from being
// read) is told from here, with its cause. A caller's doPreview and doPrinter tell it from their place.
void frmPrint::makeFromButton(qint16 target, const QString& handler, const QString& what) {
    try {
        // No job is passed, so make builds one from the dialog's choices; anything make throws is
        // reported under the handler's name.
        make(target, nullptr);
    } catch (const std::exception& error) {
        CommandFailure::reportAt(QStringLiteral("frmPrint.") + handler, what, error);
    }
}

void frmPrint::cmdClose_Click() {
    // Closing the dialog ends it as Accepted.
    done(QDialog::Accepted);
}

void frmPrint::doPreview(std::shared_ptr<PrinterManager> currentPM) {
    // This forces the profile page of the current dive. The profile click comes first, and the
    // current-dive click then enables Preview whatever the order of checks.
    optProfile_Click();
    optCurrentDive_Click();
    make(TARGET_PREVIEW, std::move(currentPM));
    Seams::busyPointer().setBusy(false);
}

void frmPrint::doPrinter(std::shared_ptr<PrinterManager> currentPM) {
    optProfile_Click();
    optCurrentDive_Click();
    make(TARGET_PRINTER, std::move(currentPM));
}

// The BusyGuard covers the whole call, including the modal preview or monitor.
void frmPrint::make(qint16 target, std::shared_ptr<PrinterManager> currentPM) {
    BusyGuard busy;
    if (Seams::printers().printerNames().isEmpty()) {
        showCritical(3037, 1005);
        return;
    }
    // Profile pages need landscape and statistics need portrait; because the page options exclude
    // each other, at most one orientation check runs.
    const bool divePages = optProfileData->isChecked() || optProfile->isChecked();
    if (divePages && !setPrinterLandscape()) {
        showCritical(3024, 1005);
        return;
    }
    if (optStatistics->isChecked() && !setPrinterPortrait()) {
        showCritical(3025, 1005);
        return;
    }

    // A caller's job is used as it is, and its mode is left untouched.
    std::shared_ptr<PrinterManager> job = currentPM;
    if (!job) {
        if (divePages)
            job = loadDefaultPrinterManager();
        else if (optStatistics->isChecked())
            job = std::make_shared<PrinterManager>();
        // Null here means loadDefaultPrinterManager refused (after telling the user why, except
        // when no scope is checked).
        if (!job)
            return;
        if (optProfile->isChecked())
            job->setMode(job->PROFILE_MODE);
        else if (optProfileData->isChecked())
            job->setMode(job->PROFILE_DATA_MODE);
        else
            job->setMode(job->STATISTICS_MODE);
    }

    // The busy pointer is cleared before exec so that the modal preview is usable.
    if (target == TARGET_PREVIEW) {
        frmPreview preview(this);
        preview.setPrinterManager(job);
        preview.makeZoom();
        Seams::busyPointer().setBusy(false);
        preview.exec();
    } else {
        frmPrintMonitor monitor(this);
        // The monitor starts the job from its showEvent, so pm must be set before exec.
        monitor.pm = job;
        monitor.exec();
    }
}

std::shared_ptr<PrinterManager> frmPrint::loadDefaultPrinterManager() {
    const Settings& settings = Settings::instance();
    // This builds one Profile per dive, in list order; an empty list gives a job with no profiles.
    const auto jobOf = [](const DiveList& dives) {
        auto job = std::make_shared<PrinterManager>();
        for (const auto& dive : dives) {
            auto profile = std::make_shared<Profile>();
            profile->setCurrentDive(dive);
            job->addProfile(profile);
        }
        return job;
    };
    if (optCurrentDive->isChecked()) {
        // A current dive id of -1 means no dive is selected.
        if (settings.currentDiveID() == -1) {
            showCritical(3001, 1004);
            return nullptr;
        }
        // A dive deleted meanwhile: the query has said so, and there is nothing to print.
        const auto dive = DiveModule::loadDive(settings.currentDiveID(), true);
        return dive ? jobOf({dive}) : nullptr;
    }
    // With neither scope checked, nothing is built and no message is shown.
    if (!optAllDives->isChecked() && !optFilteredDives->isChecked())
        return nullptr;
    // A logbook id of -1 means no logbook is open.
    if (settings.currentLogbookID() == -1) {
        showCritical(3038, 1004);
        return nullptr;
    }
    if (optAllDives->isChecked())
        return jobOf(DiveModule::loadLogbookDives(settings.currentLogbookID(), true, QString()));
    // This is checked again here, because the option's enabled state was fixed when the dialog was
    // built.
    if (!settings.isFilterOn()) {
        Seams::message().show(
            QStringLiteral("[frmPrint.loadDefaultPrinterManager] Operation not supported in no filter on mode"),
            Msg::OkOnly | Msg::Critical, getString(1004));
        return nullptr;
    }
    return jobOf(DiveModule::loadLogbookDives(settings.currentLogbookID(), true, settings.currentFilter()));
}
