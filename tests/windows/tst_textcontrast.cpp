/*
 * Sets the application palette to dark desktop colours and checks that TextContrast::findIn
 * reports text that does not stand out from what lies behind it. findsFaintText builds one small
 * window per fault and expects either no report or exactly one line that begins with a known
 * prefix. everyFaceReads opens each listed dive computer face alone. everyTextReads runs
 * checkWindow on every window that names() lists, under both palettes, with two hooks that fill in
 * text and set the extra states. init resets the palette before each row, and main fixes the
 * Fusion style and installs the faces before any test runs.
 */
#include "DiveComputerDisplay.h"
#include "DiveComputerDisplayFactory.h"
#include "EveryWindow.h"
#include "LogbookViews.h"
#include "TextContrast.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTextEdit>
#include <QtTest>

// Every window and dialog, and every face, under desktop palettes other than the light default: each text
// in a colour the program or the user fixed, or on one (a white box, a grey band, a tree in the user's
// colour, a title in dark blue, a face's glass), stands out from what lies behind it.

using namespace EveryWindow;

namespace {

// Light text on dark bases, as a dark desktop theme gives.
QPalette darkPalette() {
    // The reported colours trace back to these values: window 53 becomes #353535, text 240 becomes
    // #f0f0f0, and base 35 becomes #232323, as in the expected rows below.
    QPalette p;
    const QColor window(53, 53, 53);
    const QColor text(240, 240, 240);
    const QColor faint(127, 127, 127);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, QColor(35, 35, 35));
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::PlaceholderText, faint);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Midlight, QColor(66, 66, 66));
    p.setColor(QPalette::Mid, QColor(40, 40, 40));
    p.setColor(QPalette::Dark, QColor(25, 25, 25));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Link, QColor(42, 130, 218));
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    // The setColor calls above without a group set every group, so only the Disabled group of
    // these three text roles becomes the faint grey.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, faint);
    return p;
}

// A dark frame around light boxes: the texts of the boxes and of the frame are not the same colour.
QPalette lightBoxesPalette() {
    // Only the boxes turn light: Window stays #353535 with #f0f0f0 WindowText, while Base and Text
    // become white and black.
    QPalette p = darkPalette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    // Without this line, disabled box text would stay black, because the line before it set Text
    // for all groups.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    return p;
}

// Any name other than "dark" gives the light-boxes palette. The data rows pass only "dark" and
// "light boxes".
QPalette paletteNamed(const QString& name) {
    return name == QLatin1String("dark") ? darkPalette() : lightBoxesPalette();
}

// A light yellow, red in the low byte.
constexpr qint32 USER_TREE_COLOUR = 0x00C0FFFF;

// Gives findIn the shape that checkIn and checkWindow take as their check.
QStringList faint(QWidget* window) {
    return TextContrast::findIn(window);
}

// Only frmModifyDateTime is changed. Every other window passes through untouched.
void fillAsCallerDoes(QWidget* window) {
    if (auto* dateTime = qobject_cast<frmModifyDateTime*>(window))
        dateTime->lbl_CurrentDateTime->setText(QStringLiteral("05/03/2004 09:30:00"));
}

// The states beyond the window's pages in which a colour is fixed: the filter's depth bounds ticked and
// typed, the tree in a colour of the user's.
QStringList inOwnStates(QWidget* window) {
    // Types both depth bounds and ticks the box, then checks the window in that state under the
    // label "by depth".
    if (auto* filter = qobject_cast<frmFilter*>(window)) {
        filter->fldStartDepth->setText(QStringLiteral("10"));
        filter->fldStopDepth->setText(QStringLiteral("30"));
        filter->chkBetween->setChecked(true);
        return checkIn(window, QStringLiteral("by depth"), faint);
    }
    if (auto* main = qobject_cast<frmMain*>(window)) {
        // Colours the tree with USER_TREE_COLOUR.
        LogbookViews::setTreeBackColor(main->tvTreeView(), USER_TREE_COLOUR);
        return checkIn(window, QStringLiteral("tree in the user's colour"), faint);
    }
    // Windows without extra states add no results.
    return {};
}

// The label is parented to the given widget, which owns it and deletes it. Its object name is the
// prefix of a report, for example "lblDate: ...", or "frameGlass/lblDepth: ..." when the label
// sits under a named parent.
QLabel* label(QWidget* window, const char* name, const QString& text, const QRect& geometry) {
    auto* l = new QLabel(text, window);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    return l;
}

// Starts from the widget's current palette, so earlier fills survive: the heading keeps its grey
// Window after WindowText turns white. The role is changed for all groups.
void fill(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = w->palette();
    palette.setColor(role, colour);
    w->setPalette(palette);
}

} // namespace

class tst_TextContrast : public QObject {
    Q_OBJECT
private slots:
    // everyTextReads replaces the application palette on each row, so each row starts again from
    // the dark one.
    void init() { QApplication::setPalette(darkPalette()); }

    // The check itself, under the dark palette, on the smallest windows that show each fault.
    void findsFaintText_data() {
        // "fault" picks the scene to build. "expected" is the start of the single line that should
        // be reported, or empty when no line should be.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the palette's own colours, its default button too") << "none"
                                                                           << "";
        // The white box under the dark palette: text 240 on fill 255 gives "#f0f0f0 on #ffffff".
        QTest::newRow("white box, the palette's text") << "box"
                                                       << "txtBounds: text #f0f0f0 on #ffffff";
        QTest::newRow("grey label, the palette's text") << "label"
                                                        << "lblDate: text #f0f0f0 on #e0e0e0";
        QTest::newRow("grey label with its own text") << "label and text"
                                                      << "";
        QTest::newRow("label on a parent's grey") << "parent"
                                                  << "frameGlass/lblDepth: text #f0f0f0 on #e0e0e0";
        // rgb(10, 50, 110) on window 53 gives "#0a326e on #353535". The shadow label is also
        // present in this row, and only lblTitle is expected.
        QTest::newRow("dark title on the window") << "title"
                                                  << "lblTitle: text #0a326e on #353535";
        QTest::newRow("its shadow") << "shadow"
                                    << "";
        QTest::newRow("disabled box") << "disabled"
                                      << "";
        QTest::newRow("white text on a light picture") << "picture"
                                                       << "lblVersion: text #ffffff on #dcdcdc";
        // This row and the next differ only in point size, 8 against 18, yet only the small
        // heading is expected to be reported.
        QTest::newRow("small heading, white on mid grey") << "small heading"
                                                          << "lblHeading: text #ffffff on #808080";
        QTest::newRow("large heading, white on mid grey") << "large heading"
                                                          << "";
        // The span colour #000080 lies on the dark Base, 35, which gives #232323.
        QTest::newRow("coloured words") << "words"
                                        << "txtNotes: text #000080 on #232323";
    }
    void findsFaintText() {
        QFETCH(QString, fault);
        QFETCH(QString, expected);
        // Each widget below is a child of this stack window and is destroyed with it at the end of
        // the row.
        QWidget window;
        window.resize(420, 200);
        if (fault == QLatin1String("none")) {
            label(&window, "lblDepth", QStringLiteral("Depth"), QRect(10, 10, 120, 20));
            (new QLineEdit(QStringLiteral("30"), &window))->setGeometry(10, 40, 120, 24);
            auto* ok = new QPushButton(QStringLiteral("OK"), &window);
            ok->setGeometry(10, 80, 120, 28);
            // The default button is part of the scene that must produce no report.
            ok->setDefault(true);
            (new QCheckBox(QStringLiteral("By Depth"), &window))->setGeometry(10, 120, 120, 20);
        } else if (fault == QLatin1String("box") || fault == QLatin1String("disabled")) {
            auto* box = new QLineEdit(QStringLiteral("30"), &window);
            box->setObjectName(QStringLiteral("txtBounds"));
            box->setGeometry(10, 10, 120, 24);
            fill(box, QPalette::Base, Qt::white);
            // The "box" and "disabled" rows build the same widget, and only its enabled state
            // differs.
            box->setEnabled(fault == QLatin1String("box"));
        } else if (fault == QLatin1String("label") || fault == QLatin1String("label and text")) {
            QLabel* date = label(&window, "lblDate", QStringLiteral("05/03/2004 09:30"), QRect(10, 10, 200, 22));
            // Without auto-fill, the label would not paint its Window role, and the #e0e0e0 would
            // not lie behind the text.
            date->setAutoFillBackground(true);
            fill(date, QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
            // Black on #e0e0e0 is the case expected to pass.
            if (fault == QLatin1String("label and text"))
                fill(date, QPalette::WindowText, Qt::black);
        } else if (fault == QLatin1String("parent")) {
            auto* glass = new QWidget(&window);
            glass->setObjectName(QStringLiteral("frameGlass"));
            glass->setGeometry(10, 10, 200, 60);
            glass->setAutoFillBackground(true);
            fill(glass, QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
            // The label has no fill of its own. The grey behind it belongs to its parent, so the
            // report names the path frameGlass/lblDepth.
            label(glass, "lblDepth", QStringLiteral("18.0"), QRect(10, 10, 100, 22));
        } else if (fault == QLatin1String("title") || fault == QLatin1String("shadow")) {
            // The shadow is created first and 2 pixels lower and to the right, so the title
            // created after it stacks on top.
            QLabel* shadow = label(&window, "lblTitleShadow", QStringLiteral("Red Sea"), QRect(12, 12, 200, 22));
            shadow->setStyleSheet(QStringLiteral("color: rgb(20, 20, 20);"));
            QLabel* title = label(&window, "lblTitle", QStringLiteral("Red Sea"), QRect(10, 10, 200, 22));
            title->setStyleSheet(fault == QLatin1String("title") ? QStringLiteral("color: rgb(10, 50, 110);")
                                                                 : QStringLiteral("color: white;"));
        } else if (fault == QLatin1String("picture")) {
            QPixmap light(300, 60);
            light.fill(QColor(220, 220, 220));
            // A picture label with no text, filled with 220 grey, lies behind the version label at
            // (100, 20).
            label(&window, "imgSplash", QString(), QRect(0, 0, 300, 60))->setPixmap(light);
            QLabel* version = label(&window, "lblVersion", QStringLiteral("Version 1.0"), QRect(100, 20, 150, 22));
            // The version label does not auto-fill, so the picture shows through behind its white
            // text: "#ffffff on #dcdcdc".
            fill(version, QPalette::WindowText, Qt::white);
        } else if (fault == QLatin1String("small heading") || fault == QLatin1String("large heading")) {
            QLabel* heading = label(&window, "lblHeading", QStringLiteral("Print"), QRect(0, 0, 420, 40));
            QFont font = heading->font();
            font.setBold(true);
            font.setPointSize(fault == QLatin1String("large heading") ? 18 : 8);
            heading->setFont(font);
            heading->setAutoFillBackground(true);
            fill(heading, QPalette::Window, QColor(128, 128, 128));
            fill(heading, QPalette::WindowText, Qt::white);
        } else if (fault == QLatin1String("words")) {
            auto* notes = new QTextEdit(&window);
            notes->setObjectName(QStringLiteral("txtNotes"));
            notes->setGeometry(10, 10, 300, 100);
            notes->setHtml(QStringLiteral("<p>A <span style=\"color:#000080;\">turtle</span></p>"));
        }
        window.show();
        // The check runs only once the window is exposed on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList found = TextContrast::findIn(&window);
        if (expected.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        } else {
            // Exactly one line must be reported, and the failure message lists everything that was
            // found.
            QVERIFY2(found.size() == 1, qPrintable(found.join(u'\n')));
            QVERIFY2(found.constFirst().startsWith(expected), qPrintable(found.constFirst()));
        }
    }

    // The faces keep their glass and its ink whatever the desktop's colours: each, alone, as it opens.
    void everyFaceReads_data() {
        QTest::addColumn<int>("model");
        // One row per model: 1, 2, 8 and 32, each named after its number.
        for (int model : {1, 2, 8, 32})
            QTest::newRow(qPrintable(QString::number(model))) << model;
    }
    void everyFaceReads() {
        QFETCH(int, model);
        TestEnvironment env;
        // The model is stored as the DiveComputer setting before the restart.
        env.storeSetting(QStringLiteral("DiveComputer"), QString::number(model));
        env.restart();
        // With no parent, the face is a top-level window, and the unique_ptr deletes it when the
        // row ends.
        std::unique_ptr<DiveComputerDisplay> face(createDiveComputerDisplay(model, nullptr));
        face->show();
        QVERIFY(QTest::qWaitForWindowExposed(face.get()));
        const QStringList found = TextContrast::findIn(face.get());
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    void everyTextReads_data() {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QString>("window");
        // Each palette is paired with every window name, giving rows named "window, palette".
        for (const char* palette : {"dark", "light boxes"}) {
            for (const QString& name : names())
                QTest::newRow(qPrintable(name + QStringLiteral(", ") + QLatin1String(palette)))
                    << QString::fromLatin1(palette) << name;
        }
    }
    void everyTextReads() {
        QFETCH(QString, palette);
        QFETCH(QString, window);
        // The palette is set before the World and the window are built.
        QApplication::setPalette(paletteNamed(palette));
        World world(Settings::LANG_ENGLISH);
        // fillAsCallerDoes and inOwnStates are passed as the two hooks, alongside the faint check.
        const QStringList found = checkWindow(world, window, faint, {fillAsCallerDoes, inOwnStates});
        // Each reported line goes to the log, while the failure message carries only their count.
        for (const QString& line : found)
            qInfo("%s", qPrintable(line));
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 texts do not read").arg(found.size())));
    }
};

// The style draws with the palette's colours as they are, as a desktop theme's does.
int main(int argc, char* argv[]) {
    // Called before QApplication is constructed.
    openOnADesktopScreen();
    QApplication app(argc, argv);
    // Fusion is set on the application before any test widget is created.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The hosts of a replayed dive show their faces, as in the program.
    installDiveComputerDisplays();
    tst_TextContrast test;
    // Points QtTest at this file's directory for the source path it records.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_textcontrast.moc"
