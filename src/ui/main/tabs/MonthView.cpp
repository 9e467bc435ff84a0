#include "MonthView.h"

#include "RuntimeError.h"

#include <QCalendarWidget>
#include <QScopedValueRollback>
#include <QTextCharFormat>
#include <algorithm>

namespace {
// Every month page shows some days of the months around it; the bold days are asked for with this
// margin, so that those days are marked like the others.
constexpr int MARGIN_DAYS = 14;
constexpr int SPACING = 4;

QDate firstOfMonth(const QDate& date) {
    return QDate(date.year(), date.month(), 1);
}

int monthsFrom(const QDate& first, const QDate& day) {
    return (day.year() - first.year()) * 12 + day.month() - first.month();
}
} // namespace

MonthView::MonthView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MonthView1"));
    m_value = QDate::currentDate();
    m_firstMonth = firstOfMonth(m_value);
    setMonthCount(1);
}

void MonthView::setMonthGrid(int columns, int rows) {
    if (columns < 1 || rows < 1)
        throw RuntimeError(RuntimeError::InvalidPropertyValue, QStringLiteral("MonthView"),
                           QStringLiteral("Invalid property value"));
    if (columns == m_columns && rows == m_rows)
        return;
    m_columns = columns;
    m_rows = rows;
    setMonthCount(columns * rows);
}

QSize MonthView::gridSize(int columns, int rows) const {
    const QSize month = m_months.first()->sizeHint();
    return QSize(columns * month.width() + (columns - 1) * SPACING, rows * month.height() + (rows - 1) * SPACING);
}

// A month keeps its index in the run of months, and with it its page, the chosen date and its bold
// days: only the months added are set up, and only the months cut off are freed.
void MonthView::setMonthCount(int count) {
    while (m_months.size() > count)
        delete m_months.takeLast();
    const int kept = int(m_months.size());
    for (int i = kept; i < count; ++i)
        m_months.append(newMonth(i));
    placeMonths();
    if (kept < count) {
        showMonths(kept, count);
        refreshBoldDays(kept, count);
    }
}

QCalendarWidget* MonthView::newMonth(int index) {
    auto* month = new QCalendarWidget(this);
    month->setObjectName(QStringLiteral("MonthView1_%1").arg(index));
    month->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    month->setGridVisible(false);
    connect(month, &QCalendarWidget::currentPageChanged, this,
            [this, index](int year, int m) { pageChanged(index, year, m); });
    connect(month, &QCalendarWidget::clicked, this, &MonthView::dayClicked);
    month->show();
    return month;
}

void MonthView::placeMonths() {
    const QSize cell = m_months.first()->sizeHint();
    for (int i = 0; i < m_months.size(); ++i) {
        const int column = i % m_columns;
        const int row = i / m_columns;
        m_months[i]->setGeometry(
            QRect(QPoint(column * (cell.width() + SPACING), row * (cell.height() + SPACING)), cell));
    }
}

void MonthView::setValue(const QDate& date) {
    if (!date.isValid())
        return;
    m_value = date;
    const QDate month = firstOfMonth(date);
    const QDate last = m_firstMonth.addMonths(int(m_months.size()) - 1);
    showFrom(month < m_firstMonth || month > last ? month : m_firstMonth);
}

void MonthView::showFrom(const QDate& firstMonth) {
    m_firstMonth = firstMonth;
    showMonths(0, int(m_months.size()));
    refreshBoldDays();
}

// Every page shows the chosen date as selected; a page keeps the month the grid gives it.
void MonthView::showMonths(int from, int to) {
    QScopedValueRollback syncing(m_syncing, true);
    for (int i = from; i < to; ++i) {
        QCalendarWidget* month = m_months[i];
        const QDate page = m_firstMonth.addMonths(i);
        month->setSelectedDate(m_value);
        month->setCurrentPage(page.year(), page.month());
    }
}

void MonthView::pageChanged(int index, int year, int month) {
    if (m_syncing)
        return;
    showFrom(QDate(year, month, 1).addMonths(-index));
}

void MonthView::dayClicked(const QDate& date) {
    m_value = date;
    showFrom(m_firstMonth);
    emit dateClicked(date);
}

void MonthView::refreshBoldDays() {
    refreshBoldDays(0, int(m_months.size()));
}

// Each page is given the bold days it shows, its own month's and those of the margin around it.
void MonthView::refreshBoldDays(int from, int to) {
    const QDate start = m_firstMonth.addMonths(from).addDays(-MARGIN_DAYS);
    const QDate end = m_firstMonth.addMonths(to).addDays(MARGIN_DAYS - 1);
    const int count = int(start.daysTo(end)) + 1;
    QList<bool> bold(count, false);
    if (getDayBold)
        getDayBold(start, count, bold);
    QTextCharFormat boldFormat;
    boldFormat.setFontWeight(QFont::Bold);
    for (int m = from; m < to; ++m) {
        QCalendarWidget* month = m_months[m];
        month->setDateTextFormat(QDate(), QTextCharFormat());
        const QDate page = m_firstMonth.addMonths(m);
        const int first = int(start.daysTo(page.addDays(-MARGIN_DAYS)));
        const int last = int(start.daysTo(page.addMonths(1).addDays(MARGIN_DAYS - 1)));
        for (int i = first; i <= last; ++i) {
            if (bold.value(i))
                month->setDateTextFormat(start.addDays(i), boldFormat);
        }
    }
}

// A day is drawn on the page of its own month, or at either end of the run on the nearest page.
bool MonthView::isBold(const QDate& day) const {
    const int index = std::clamp(monthsFrom(m_firstMonth, day), 0, int(m_months.size()) - 1);
    return m_months[index]->dateTextFormat(day).fontWeight() >= QFont::Bold;
}
