// The calendar tab on a large window resized between 3000x2000 and 3840x2160 and back, as a diver
// does who moves the program between two screens or maximises it: each resize changes the grid of
// month calendars (about 120 and 170 of them), on a logbook with a dive every few days for twenty
// years. Timed with and without the events the resize posts, the painting among them.
#include "BenchTime.h"
#include "MainWindowBench.h"

#include "CalendarTab.h"
#include "LogbookTree.h"
#include "MonthView.h"

#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int MODEL = 1;

// The window less the tree's column, the titles above the dive tabs and the status bar below.
QSize calendarPage(const QSize& window) {
    return window - QSize(290, 180);
}

LogbookTree diveEveryFewDays() {
    QList<DiveDataControl::Row> rows;
    qint32 id = 0;
    const QDate today = QDate::currentDate();
    for (QDate day = today; day >= today.addYears(-20); day = day.addDays(-3)) {
        DiveDataControl::Row row;
        row.diveID = ++id;
        row.fileID = 1;
        row.hasFileID = true;
        row.date = day;
        row.time = QTime(10, 0);
        rows.append(row);
    }
    return LogbookTree::build(MODEL, {{1, QStringLiteral("Reef")}}, rows, QString());
}

void BM_ResizeCalendar(benchmark::State& state) {
    const bool painted = state.range(0) != 0;
    QWidget window;
    auto* tab = new CalendarTab(&window);
    tab->fill(diveEveryFewDays());
    tab->showToday();
    window.resize(calendarPage(QSize(3840, 2160)));
    window.show();
    const QSize sizes[] = {calendarPage(QSize(3000, 2000)), calendarPage(QSize(3840, 2160))};
    int months[2] = {};
    int next = 0;
    for (auto _ : state) {
        tab->resize(sizes[next]);
        if (!painted)
            state.PauseTiming();
        // The events the resize posted, the paint among them, run before the next resize.
        QCoreApplication::processEvents();
        if (!painted)
            state.ResumeTiming();
        months[next] = tab->MonthView1->monthColumns() * tab->MonthView1->monthRows();
        next = 1 - next;
    }
    state.counters["months small"] = months[0];
    state.counters["months large"] = months[1];
    if (months[0] == months[1])
        state.SkipWithError("the two sizes hold the same grid");
}
BENCHMARK(BM_ResizeCalendar)
    ->ArgName("painted")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(benchMinTime(3.0));

} // namespace

int main(int argc, char** argv) {
    bench::useOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    bench::GeneratedLogbook logbook(0, MODEL, 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
