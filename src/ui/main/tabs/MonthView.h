#pragma once

#include <QDate>
#include <QList>
#include <QWidget>
#include <functional>

class QCalendarWidget;

// A month calendar of one or more months side by side and in rows, consecutive from the first
// month shown, with one chosen date (its value). The days the host names bold are drawn bold; the
// host is asked again for every range of days that comes into view. A change of the grid keeps the
// month calendars that stay in view and sets up only those it adds, since a large window holds over
// a hundred of them.
class MonthView : public QWidget {
    Q_OBJECT
public:
    explicit MonthView(QWidget* parent = nullptr);

    QDate value() const { return m_value; }
    // Chooses the date and brings its month into view; no dateClicked.
    void setValue(const QDate& date);

    int monthColumns() const { return m_columns; }
    int monthRows() const { return m_rows; }
    // At least one of each; a smaller count is refused (RuntimeError 380) and nothing changes.
    void setMonthGrid(int columns, int rows);
    // The size a grid of that many months needs.
    QSize gridSize(int columns, int rows) const;
    QSize sizeHint() const override { return gridSize(m_columns, m_rows); }

    // Fills `bold` (one entry per day from `start`, all false on entry) with the days to draw bold.
    std::function<void(const QDate& start, int count, QList<bool>& bold)> getDayBold;
    // Asks the host for the bold days of everything in view, and draws them.
    void refreshBoldDays();
    bool isBold(const QDate& day) const;

signals:
    // The user chose a day.
    void dateClicked(const QDate& date);

private:
    void showFrom(const QDate& firstMonth);
    void pageChanged(int index, int year, int month);
    void dayClicked(const QDate& date);
    void setMonthCount(int count);
    QCalendarWidget* newMonth(int index);
    void placeMonths();
    // Sets the months from `from` up to `to` (not included) on their pages and the chosen date.
    void showMonths(int from, int to);
    // Asks the host for the bold days of the months from `from` up to `to` (not included), and draws them.
    void refreshBoldDays(int from, int to);

    QList<QCalendarWidget*> m_months;
    int m_columns = 1;
    int m_rows = 1;
    QDate m_firstMonth;
    QDate m_value;
    bool m_syncing = false;
};
