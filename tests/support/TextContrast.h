#pragma once

// Finds the texts of a window, in colours the program or the user fixed, that do not stand out from what
// lies behind them. A control's colours count as fixed when its palette (its own or one it inherits)
// differs from the application's in a colour of text or background, when a style sheet colours it or
// a parent, and for the colours the words of a formatted text were given; colours all of the
// application's palette are the desktop theme's own. The text's colour is the palette role its
// control draws it with; the background is what the window shows there: the colour most of the
// control's visible part has in a picture of the window, whoever painted it (the control's own fill, a
// parent, a picture, a style sheet). Looked at:
// - labels, buttons, check boxes, options and frame titles that show a text;
// - text boxes, spin boxes, date pickers, combo boxes, lists and their headers, empty or not (the user
//   types there).
// Disabled controls are left out, and so is a label that lies under another of the same text, raised
// above it (a shadow, drawn to be faint). A text reads at `Contrast::minimumFor` its font.
//
//     const QStringList faint = TextContrast::findIn(window);
//     QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u'\n')));

#include "Contrast.h"
#include "CutText.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <functional>

namespace TextContrast {

// Controls whose texts another check reads (the faces draw their own): nothing inside is looked at.
using Skip = std::function<bool(const QWidget*)>;

namespace detail {

using CutText::detail::nameOf;

// The part of `area` (in `control`'s coordinates) that its parents let show, window coordinates.
inline QRect visiblePart(const QWidget* control, const QRect& area, const QWidget* window) {
    return CutText::detail::visiblePart(control, window) & area.translated(control->mapTo(window, QPoint(0, 0)));
}

inline QColor mostCommon(const QImage& picture, const QRect& area) {
    QHash<QRgb, int> counts;
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xFF000000u];
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgb(best);
}

// A label drawn under a raised sibling label that shows the same text over most of it.
inline bool isShadow(const QLabel* label) {
    const QWidget* parent = label->parentWidget();
    if (!parent)
        return false;
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(label) + 1; i < siblings.size(); ++i) {
        const auto* above = qobject_cast<const QLabel*>(siblings.at(i));
        if (!above || !above->isVisible() || above->text() != label->text())
            continue;
        const QRect both = above->geometry() & label->geometry();
        if (both.width() * 2 > label->width() && both.height() * 2 > label->height())
            return true;
    }
    return false;
}

// What a control shows as text: its role, and the part of it the text stands on (the control's
// coordinates); no role when it shows none.
struct Shown {
    QPalette::ColorRole role = QPalette::NoRole;
    QRect area;
};

inline Shown shownText(const QWidget* w) {
    const QRect inner = w->rect().adjusted(2, 2, -2, -2);
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().trimmed().isEmpty() || !label->pixmap().isNull() || isShadow(label))
            return {};
        return {label->foregroundRole(), w->rect()};
    }
    if (qobject_cast<const QHeaderView*>(w))
        return {QPalette::ButtonText, w->rect()};
    if (const auto* view = qobject_cast<const QAbstractItemView*>(w))
        return {QPalette::Text, view->viewport()->geometry()};
    if (const auto* edit = qobject_cast<const QTextEdit*>(w))
        return {QPalette::Text, edit->viewport()->geometry()};
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(w))
        return {QPalette::Text, edit->viewport()->geometry()};
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return {QPalette::Text, inner};
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return {combo->isEditable() ? QPalette::Text : QPalette::ButtonText, inner};
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().trimmed().isEmpty())
            return {};
        if (const auto* tool = qobject_cast<const QToolButton*>(w);
            tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return {};
        const bool pushed = qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w);
        return {pushed ? QPalette::ButtonText : QPalette::WindowText, w->rect()};
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
        if (group->title().trimmed().isEmpty())
            return {};
        // The title's own line, above the frame's contents.
        return {QPalette::WindowText, QRect(0, 0, w->width(), w->fontMetrics().height() + 2)};
    }
    return {};
}

// The colours the words of a formatted text were given, beside the text's own.
inline QList<QColor> wordColours(const QWidget* w) {
    const QTextDocument* document = nullptr;
    if (const auto* edit = qobject_cast<const QTextEdit*>(w))
        document = edit->document();
    QList<QColor> colours;
    if (!document)
        return colours;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.hasProperty(QTextFormat::ForegroundBrush) && !colours.contains(format.foreground().color()))
                colours.append(format.foreground().color());
        }
    }
    return colours;
}

inline bool coloursFixed(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (!p->styleSheet().isEmpty())
            return true;
        if (p == window)
            break;
    }
    const QPalette application = QApplication::palette(w);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
                                     QPalette::Button, QPalette::ButtonText}) {
        if (w->palette().color(role) != application.color(role))
            return true;
    }
    return false;
}

inline bool skippedWithin(const QWidget* w, const QWidget* window, const Skip& skip) {
    for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
        if (skip && skip(p))
            return true;
    }
    return false;
}

} // namespace detail

// One line per text that does not read, naming the control, its colours and the contrast.
inline QStringList findIn(QWidget* window, const Skip& skip = {}) {
    using namespace detail;
    const QImage picture = window->grab().toImage();
    QStringList found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || !w->isEnabled() || skippedWithin(w, window, skip))
            continue;
        const Shown shown = shownText(w);
        if (shown.role == QPalette::NoRole)
            continue;
        const QList<QColor> words = wordColours(w);
        if (words.isEmpty() && !coloursFixed(w, window))
            continue;
        const QRect area = visiblePart(w, shown.area, window);
        if (area.isEmpty())
            continue;
        const QColor background = mostCommon(picture, area);
        const QList<QColor> texts = QList<QColor>{w->palette().color(shown.role)} + words;
        const double minimum = Contrast::minimumFor(w->font());
        for (const QColor& text : texts) {
            const double ratio = Contrast::ratio(text, background);
            if (ratio < minimum)
                found.append(QStringLiteral("%1: text %2 on %3, contrast %4 below %5")
                                 .arg(nameOf(w, window), text.name(), background.name())
                                 .arg(ratio, 0, 'f', 2)
                                 .arg(minimum, 0, 'f', 1));
        }
    }
    return found;
}

} // namespace TextContrast
