/*
 * Runs the real-data benchmark on its own thread and shows its progress, then a table of results
 * or an error. The thread touches no widget: it posts functions to the application's thread, which
 * call ShowProgress(), ShowRun() or ShowError() if the window still exists. The main window is
 * disabled from construction until Finish() or the destructor enables it again. Both join the
 * thread, and the destructor first asks it to stop.
 */
#include "frontends/qt/RealDataWindow.h"

#include "commands/RealDataBenchmark.h"
#include "frontends/qt/WindowText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

#include <atomic>
#include <exception>
#include <stdexcept>
#include <thread>

namespace qt {

// The thread that times, joined when the window goes; a window closed
// before the end stops it after the repetition under way.
struct RealDataWindow::Timing {
    std::thread thread;
    // Written by the window's thread and read by the timing thread, hence atomic.
    std::atomic<bool> stop = false;
};

RealDataWindow::RealDataWindow(QWidget* mainWindow, std::vector<benchmarking::TimedRoutine> routines)
    : QWidget(nullptr, Qt::Window), mainWindow_(mainWindow), status_(new QLabel(this)),
      table_(new QTableWidget(this)), timing_(std::make_unique<Timing>())
{
    setObjectName(QStringLiteral("RealDataWindow"));
    setWindowTitle(QStringLiteral("Benchmark Data"));
    // The window deletes itself on close, so it must be created with new; its destructor then ends
    // the timing.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(table_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resize(1000, 700);
    status_->setText(QStringLiteral("Running Benchmark Data: repetition 1/%1").arg(benchmarking::kRealDataRepetitions));
    if (mainWindow_)
        mainWindow_->setEnabled(false);
    // Posted functions may arrive after the window is gone; the pointer is then null. It is tested
    // in the application's thread, where the window is also deleted, so the window cannot vanish
    // between test and use.
    QPointer<RealDataWindow> self(this);
    // Stays valid as long as the thread runs, because the destructor joins before timing_ is
    // released.
    Timing* timing = timing_.get();
    timing_->thread = std::thread([self, timing, routines = std::move(routines)] {
        const auto post = [self](auto show) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [self, show] { if (self) show(*self); }, Qt::QueuedConnection);
        };
        // An exception that left the thread function would end the program.
        try {
            const report::RealDataRun run =
                commands::RunRealDataBenchmark(routines, [post, timing](int done, int total) {
                    // The destructor alone sets stop, so a message posted after this throw finds
                    // no window and is not shown.
                    if (timing->stop)
                        throw std::runtime_error("Benchmark Data stopped");
                    post([done, total](RealDataWindow& window) { window.ShowProgress(done, total); });
                });
            // The run is copied, as the thread's own may be gone when the posted function is
            // called.
            post([run](RealDataWindow& window) { window.ShowRun(run); });
        } catch (const std::exception& error) {
            const QString message = WindowText(error.what());
            post([message](RealDataWindow& window) { window.ShowError(message); });
        }
    });
}

RealDataWindow::~RealDataWindow()
{
    // Set before joining, or the close would wait for all the remaining repetitions.
    timing_->stop = true;
    if (timing_->thread.joinable())
        timing_->thread.join();
    if (mainWindow_)
        mainWindow_->setEnabled(true);
}

void RealDataWindow::ShowProgress(int done, int total)
{
    // With 1 of 5 done it shows repetition 2/5, the one now under way; 5 of 5 leaves the text for
    // the result to replace.
    if (done < total)
        status_->setText(QStringLiteral("Running Benchmark Data: repetition %1/%2").arg(done + 1).arg(total));
}

void RealDataWindow::ShowRun(const report::RealDataRun& run)
{
    Finish();
    const std::vector<std::optional<std::size_t>> fastest = report::FastestRows(run);
    table_->setColumnCount(static_cast<int>(run.workloads.size()));
    table_->setRowCount(static_cast<int>(run.rows.size()));
    for (std::size_t column = 0; column < run.workloads.size(); ++column) {
        const report::RealDataWorkloadRecord& workload = run.workloads[column];
        auto* header = new QTableWidgetItem(QString::fromStdString(workload.name) + QLatin1Char('\n') +
                                            QLatin1String(workload.longStrings ? "bytes/ns" : "ns/call"));
        header->setToolTip(QString::fromStdString(workload.description));
        table_->setHorizontalHeaderItem(static_cast<int>(column), header);
    }
    for (std::size_t row = 0; row < run.rows.size(); ++row) {
        const report::RealDataRow& line = run.rows[row];
        table_->setVerticalHeaderItem(static_cast<int>(row),
                                      new QTableWidgetItem(WindowText(line.displayName + (line.outside ? " (outside)" : ""))));
        // A routine that failed has its reason across the row instead of figures.
        if (!line.failure.empty() && !run.workloads.empty()) {
            table_->setSpan(static_cast<int>(row), 0, 1, static_cast<int>(run.workloads.size()));
            table_->setItem(static_cast<int>(row), 0, new QTableWidgetItem(WindowText(line.failure)));
        }
        // Bounded by both counts, so a row with fewer cells than workloads leaves its last columns
        // empty.
        for (std::size_t column = 0; column < line.cells.size() && column < run.workloads.size(); ++column) {
            // A column without a fastest row holds an empty optional, which equals no row.
            const bool isFastest = fastest[column] == row;
            auto* item = new QTableWidgetItem(
                QString::fromStdString(report::RealDataCellText(run.workloads[column], line.cells[column]) +
                                       (isFastest ? " *" : "")));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (isFastest) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
            table_->setItem(static_cast<int>(row), static_cast<int>(column), item);
        }
    }
    table_->resizeColumnsToContents();
    status_->setText(QStringLiteral("Each figure is the median of %1 repetitions, in brackets the spread between its "
                                    "quartiles; * marks the fastest of a column. An outside row is shown for "
                                    "comparison only: it is not validated and never the fastest.")
                         .arg(run.repetitions));
    status_->setWordWrap(true);
}

void RealDataWindow::ShowError(const QString& message)
{
    Finish();
    status_->setText(QStringLiteral("Error: ") + message);
}

void RealDataWindow::Finish()
{
    // The result or error is the last thing the thread posts, so this wait is short. A joined
    // thread is no longer joinable, and the destructor then skips its own join.
    if (timing_->thread.joinable())
        timing_->thread.join();
    if (mainWindow_)
        mainWindow_->setEnabled(true);
}

} // namespace qt
