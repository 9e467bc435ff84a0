/*
 * A print-preview window. It renders a printer manager's job once to an image, shows it scaled in
 * a label inside a grey container, and offers toolbar buttons to print, step through profiles and
 * zoom. setPrinterManager() must come first: it draws the page into m_page, and zooming, printing
 * and the combo's activation do nothing useful without a manager. makeZoom() validates the combo's
 * text, scales m_page into PIC_ZOOM and resets both scroll bars. placeZoomPicture() then moves the
 * label by the bars' values. Navigation keeps iPosition between 1 and the manager's profile count,
 * and reports an attempt to pass either end.
 */
#include "frmPreview.h"

#include "CommandFailure.h"
#include "FormLocalizer.h"
#include "ImageDevice.h"
#include "MainModule.h"
#include "PrintPictures.h"
#include "PrinterManager.h"
#include "Seams.h"
#include "Twips.h"
#include "WindowHelpers.h"
#include "frmPrintMonitor.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Both scroll bars run from 0 to this value; placeZoomPicture divides by it to turn a bar value
// into a share of the overhang.
constexpr int SCROLL_MAXIMUM = 50;
// Past this the stretched page would overflow the sizes a window can hold.
constexpr double ZOOM_LIMIT_TWIPS = 65535;
} // namespace

frmPreview::frmPreview(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPreview"));
    setTag(this, QStringLiteral("1750"));
    Forms::add(this);
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    buildControls();
    // The window size is given in twips and converted to pixels for the current screen.
    resize(Twips::pixels(9330), Twips::pixels(6705));
    centerForm(this);
    // The preview starts on the first profile.
    iPosition = 1;
    localizeForm(this);
    // Entries run 10, 20, … 200, so index i holds 10·(i+1), and index 9 is "100".
    cmbZoom->setCurrentIndex(9);
    // The read-only field beside the combo shows string 1759.
    txtZoom->setText(getString(1759));
}

frmPreview::~frmPreview() = default;

void frmPreview::buildControls() {
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    const QSize iconSize(20, 20);
    Toolbar1->setIconSize(iconSize);
    struct Button {
        const char* key;
        const char* tip;
        QIcon icon;
    };
    QStyle* style = this->style();
    // Print and zoom icons are drawn by PrintPictures at the toolbar's icon size; the navigation
    // icons come from the current style.
    const Button buttons[] = {
        {"PRINT", "1751", QIcon(PrintPictures::printer(iconSize))},
        {"FIRST", "1752", style->standardIcon(QStyle::SP_MediaSkipBackward)},
        {"PREVIOUS", "1753", style->standardIcon(QStyle::SP_MediaSeekBackward)},
        {"NEXT", "1754", style->standardIcon(QStyle::SP_MediaSeekForward)},
        {"LAST", "1755", style->standardIcon(QStyle::SP_MediaSkipForward)},
        {"ZOOM_IN", "1756", QIcon(PrintPictures::zoom(iconSize, true))},
        {"ZOOM_OUT", "1757", QIcon(PrintPictures::zoom(iconSize, false))},
    };
    for (const Button& b : buttons) {
        const QString key = QLatin1String(b.key);
        QAction* action = Toolbar1->addAction(b.icon, QString());
        action->setObjectName(QStringLiteral("Toolbar1_") + key);
        action->setToolTip(QLatin1String(b.tip));
        // Each action captures its own key by value, so one dispatcher serves all seven.
        connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
        toolbarButtons.insert(key, action);
        // Separators after PRINT and LAST split the toolbar into print, navigation and zoom
        // groups.
        if (key == QLatin1String("PRINT") || key == QLatin1String("LAST"))
            Toolbar1->addSeparator();
    }
    cmbZoom = new QComboBox(this);
    cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    cmbZoom->setToolTip(QStringLiteral("1758"));
    // Twenty entries, 10 to 200 in steps of 10.
    for (int percent = 10; percent <= 200; percent += 10)
        cmbZoom->addItem(QString::number(percent));
    Toolbar1->addWidget(cmbZoom);
    txtZoom = new QLineEdit(this);
    txtZoom->setObjectName(QStringLiteral("txtZoom"));
    txtZoom->setReadOnly(true);
    txtZoom->setFrame(false);
    txtZoom->setFocusPolicy(Qt::NoFocus);
    // The field takes the button colours so that it reads as a label on the toolbar, not as an
    // input.
    txtZoom->setStyleSheet(QStringLiteral("background: palette(button); color: palette(button-text);"));
    txtZoom->setMaximumWidth(Twips::pixels(1800));
    Toolbar1->addWidget(txtZoom);
    // The user's choice applies the zoom; the window's own selection at load does not.
    connect(cmbZoom, &QComboBox::activated, this, [this] {
        if (m_previewPM)
            makeZoom();
    });

    PIC_CONTAINER = new QWidget(this);
    PIC_CONTAINER->setObjectName(QStringLiteral("PIC_CONTAINER"));
    PIC_CONTAINER->setAutoFillBackground(true);
    QPalette grey = PIC_CONTAINER->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    PIC_CONTAINER->setPalette(grey);
    // The label is a plain child of the container, outside any layout, so it can be moved freely
    // and is clipped by the container's edges.
    PIC_ZOOM = new QLabel(PIC_CONTAINER);
    PIC_ZOOM->setObjectName(QStringLiteral("PIC_ZOOM"));
    // The pixmap is scaled once in makeZoom(); the label shows it at its own size.
    PIC_ZOOM->setScaledContents(false);

    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    for (QScrollBar* bar : {VScroll1, HScroll1}) {
        bar->setRange(0, SCROLL_MAXIMUM);
        bar->setSingleStep(1);
        // A page step is a tenth of the 0–50 range.
        bar->setPageStep(5);
    }
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmPreview::VScroll1_Change);
    connect(HScroll1, &QScrollBar::valueChanged, this, &frmPreview::HScroll1_Change);

    // The container sits at top left, the vertical bar to its right and the horizontal bar beneath
    // it.
    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    grid->addWidget(PIC_CONTAINER, 0, 0);
    grid->addWidget(VScroll1, 0, 1);
    grid->addWidget(HScroll1, 1, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Toolbar1);
    layout->addLayout(grid, 1);
}

void frmPreview::setPrinterManager(std::shared_ptr<PrinterManager> pManager) {
    m_previewPM = std::move(pManager);
    // The paper, not its printable area: at 100 % the preview shows the sheet as it comes out.
    const QRectF page = Seams::printers().pageLayout().fullRect(QPageLayout::Point);
    // Points times 20 are twips. A 612 × 792 point Letter sheet, for example, gives 12240 × 15840.
    ImageDevice picture(page.width() * 20, page.height() * 20);
    // The whole job is drawn once here; zooming later only rescales m_page.
    m_previewPM->doPrint(picture);
    m_page = picture.image();
    // The page keeps what was drawn; a blank or partial page is not passed off as the whole job.
    if (const std::exception_ptr failure = m_previewPM->failure()) {
        try {
            // Rethrown so that the stored error can be caught as a std::exception and its text
            // passed on.
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            CommandFailure::reportAt(QStringLiteral("frmPreview"), QStringLiteral("The page could not be drawn."),
                                     error);
        }
    }
}

// Returns 0 for a usable zoom, otherwise a string id. Texts with a comma, point, plus or minus, or
// that are not whole numbers, give 3019, and "0" gives 3020. For example, "1,5" gives 3019, while
// " 150 " passes because the text is trimmed.
qint32 frmPreview::zoomTextError(const QString& text) {
    for (const QChar c : {u',', u'.', u'+', u'-'}) {
        if (text.contains(c))
            return 3019;
    }
    bool number = false;
    const int value = text.trimmed().toInt(&number);
    if (!number)
        return 3019;
    if (value == 0)
        return 3020;
    return value < 0 ? 3021 : 0;
}

void frmPreview::makeZoom() {
    const QString text = cmbZoom->currentText();
    // On a bad text the picture stays as it was, though the scroll reset below still runs.
    if (const qint32 error = zoomTextError(text)) {
        Seams::message().show(getString(error), Msg::OkOnly | Msg::Critical, getString(1005));
    } else {
        // "150" gives 1.5, so a 1000 × 1400 pixel page becomes 1500 × 2100.
        const double z = text.toInt() / 100.0;
        const QSize size(int(std::lround(m_page.width() * z)), int(std::lround(m_page.height() * z)));
        // Cleared before resizing, so the old pixmap is never shown at the new size.
        PIC_ZOOM->clear();
        PIC_ZOOM->resize(size);
        // The check comes after the resize. Past the limit the label stays empty at that size, and
        // the scroll bars keep their values.
        if (Twips::twips(size.width()) >= ZOOM_LIMIT_TWIPS || Twips::twips(size.height()) >= ZOOM_LIMIT_TWIPS) {
            Seams::message().show(QStringLiteral("[frmPreview.makeZoom: Pic_zoom value too high]\n[6] Overflow"),
                                  Msg::OkOnly, QString());
            return;
        }
        // Width and height share one factor, so ignoring the aspect ratio does not distort the
        // page.
        PIC_ZOOM->setPixmap(QPixmap::fromImage(m_page.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    }
    // Every zoom brings the view back to the page's top left corner.
    VScroll1->setValue(0);
    HScroll1->setValue(0);
    placeZoomPicture();
}

void frmPreview::placeZoomPicture() {
    // In twips: value/50 of the container width minus the picture width, less 10. A 10000-twip
    // container with a 15000-twip picture at value 25 gives 25·(−5000)/50 − 10 = −2510, which
    // shifts the picture left by half its overhang. At value 0 the offset is −10.
    const auto offset = [](int value, int container, int picture) {
        return value * (Twips::twips(container) - Twips::twips(picture)) / SCROLL_MAXIMUM - 10;
    };
    PIC_ZOOM->move(Twips::pixels(offset(HScroll1->value(), PIC_CONTAINER->width(), PIC_ZOOM->width())),
                   Twips::pixels(offset(VScroll1->value(), PIC_CONTAINER->height(), PIC_ZOOM->height())));
}

// Either bar moving repositions the picture from both bars' values.
void frmPreview::VScroll1_Change() {
    placeZoomPicture();
}

void frmPreview::HScroll1_Change() {
    placeZoomPicture();
}

// A new container size changes the overhang, so the picture is placed again.
void frmPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeZoomPicture();
}

void frmPreview::Toolbar1_ButtonClick(const QString& key) {
    // With no manager the count is 0, so NEXT and LAST always stop at the end.
    const int profiles = m_previewPM ? int(m_previewPM->cProfiles.size()) : 0;
    // True, after telling the user with string 3022, when already on the first profile; the caller
    // then returns unchanged.
    const auto atFirst = [this] {
        if (iPosition > 1)
            return false;
        Seams::message().show(getString(3022), Msg::OkOnly | Msg::Information, getString(1004));
        return true;
    };
    const auto atLast = [this, profiles] {
        if (iPosition < profiles)
            return false;
        Seams::message().show(getString(3023), Msg::OkOnly | Msg::Information, getString(1004));
        return true;
    };
    if (key == QLatin1String("PRINT")) {
        if (!m_previewPM)
            return;
        // The busy pointer is held for as long as the modal print monitor stays open.
        BusyGuard busy;
        // The monitor shares the same manager, so it prints the job that was previewed.
        frmPrintMonitor monitor(this);
        monitor.pm = m_previewPM;
        monitor.exec();
    } else if (key == QLatin1String("ZOOM_IN")) {
        // Stops at the last entry, "200".
        if (cmbZoom->currentIndex() < cmbZoom->count() - 1) {
            cmbZoom->setCurrentIndex(cmbZoom->currentIndex() + 1);
            if (m_previewPM)
                makeZoom();
        }
    } else if (key == QLatin1String("ZOOM_OUT")) {
        // The button stops at "20"; "10" is reached from the list only.
        if (cmbZoom->currentIndex() > 1) {
            cmbZoom->setCurrentIndex(cmbZoom->currentIndex() - 1);
            if (m_previewPM)
                makeZoom();
        }
    } else if (key == QLatin1String("FIRST")) {
        if (atFirst())
            return;
        iPosition = 1;
        // Each move redraws at the current zoom and brings the view back to the top left.
        makeZoom();
    } else if (key == QLatin1String("PREVIOUS")) {
        if (atFirst())
            return;
        --iPosition;
        makeZoom();
    } else if (key == QLatin1String("NEXT")) {
        if (atLast())
            return;
        ++iPosition;
        makeZoom();
    } else if (key == QLatin1String("LAST")) {
        if (atLast())
            return;
        // Jumps straight to the last profile, whose number is the count.
        iPosition = qint16(profiles);
        makeZoom();
    }
}
