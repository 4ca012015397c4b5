#pragma once

#include "benchmark/RealDataTiming.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QTableWidget;

namespace report {
struct RealDataRun;
}

namespace qt {

// "Benchmark Data": a window of its own that times every entry and the C
// library's strcasecmp on the real-data workloads, on a thread of its own
// while the main window waits, and then shows the same table as
// --benchmark-data: a row per routine, a column per workload, the fastest of
// each column marked.
class RealDataWindow : public QWidget {
public:
    // Starts timing the routines at once; mainWindow is disabled until it ends.
    RealDataWindow(QWidget* mainWindow, std::vector<benchmarking::TimedRoutine> routines);
    ~RealDataWindow() override;

private:
    void ShowProgress(int done, int total);
    void ShowRun(const report::RealDataRun& run);
    void ShowError(const QString& message);
    void Finish();

    // Watched: the main window may go first.
    QPointer<QWidget> mainWindow_;
    QLabel* status_;
    QTableWidget* table_;
    struct Timing;
    std::unique_ptr<Timing> timing_;
};

} // namespace qt
