/*
 * Runs the real-data benchmark from module start-up to exit status. Guests are started first, then
 * the routines are timed, and one run result feeds the table, the JSON file and the database in
 * that order. Only the table goes to out, while progress, warnings and errors go to err. Guests
 * end before the modules are finalised, whether the run succeeded, threw a standard exception or
 * was refused.
 */
#include "program/DataBenchmarkRun.h"

#include "app/ProgramModules.h"
#include "commands/RealDataBenchmark.h"
#include "frontends/console/TerminalText.h"
#include "platform/AtomicFile.h"
#include "program/GuestStart.h"
#include "json/JsonRun.h"
#include "results/RealDataStore.h"
#include "ui/ProgressText.h"
#include "results/Schema.h"

#include <algorithm>
#include <ostream>

namespace program {
namespace {

constexpr int kErrorStatus = 1;
constexpr const char* kProgressPrefix = "Running Benchmark Data: repetition ";

// Told after each repetition: the next one's line with the time left, from the time taken so far.
benchmarking::RepetitionDone Progress(std::ostream& err)
{
    // The clock starts when the callback is made, just before the benchmark is called. The
    // callback keeps a reference to err, so the stream must outlive it.
    const std::int64_t started = benchmarking::MonotonicNanoseconds();
    return [&err, started](int done, int total) {
        if (done >= total)
            return;
        // The mean time per repetition so far, times the repetitions left: after 2 of 5 in 6
        // seconds that is 6 / 2 * 3 = 9 seconds, shown on the line for 3/5. It needs done to be at
        // least 1.
        const double elapsed = static_cast<double>(benchmarking::MonotonicNanoseconds() - started) / 1e9;
        err << kProgressPrefix << done + 1 << "/" << total << ", " << ui::TimeLeft(elapsed / done * (total - done))
            << '\n';
    };
}

void Store(const std::string& databaseFile, const json::JsonRunContext& context, const report::RealDataRun& run,
           std::ostream& err)
{
    const std::unique_ptr<results::Database> database = results::OpenForWriting(databaseFile);
    // A run that is there already is only reported; it does not change the exit status.
    const bool stored = results::StoreRealDataRun(*database, {context.machine, context.date}, run);
    err << (stored ? "Stored the real-data run in " : "The real-data run was stored already in ") << databaseFile
        << '\n';
}

// Times the routines and writes what the command line asks for.
int TimeAndWrite(const CommandLine& line, std::ostream& out, std::ostream& err)
{
    const report::RealDataRun run = commands::RunRealDataBenchmark(commands::RealDataRoutines(), Progress(err));
    if (!run.processor)
        err << "Warning: the timing thread could not be pinned to one processor\n";
    out << report::RealDataTableText(run);
    // Flushing first lets a write that fails late show in the stream's state, which is tested
    // below.
    out.flush();
    int status = 0;
    if (std::ranges::any_of(run.rows, [](const report::RealDataRow& row) { return !row.failure.empty(); }))
        status = console::kFailedLineStatus;
    // Tested after the rows, so a refused table outranks a failed guest. The files asked for are
    // still written in both cases.
    if (!out) {
        err << "Error: standard output refused the table\n";
        status = kErrorStatus;
    }
    if (line.form.jsonFile.empty() && line.form.databaseFile.empty())
        return status;
    const json::JsonRunContext context = json::SystemJsonRunContext(report::SystemMachineDescription());
    if (!line.form.jsonFile.empty()) {
        platform::ReplaceFileAtomically(line.form.jsonFile, json::ComposeRealDataJson(context, run));
        err << "Wrote " << line.form.jsonFile << '\n';
    }
    if (!line.form.databaseFile.empty())
        Store(line.form.databaseFile, context, run, err);
    return status;
}

} // namespace

int RunDataBenchmark(const CommandLine& line, const FrontEnds& frontEnds, std::ostream& out, std::ostream& err)
{
    app::InitializeProgramModules();
    int status = 0;
    // Must come before any guest is loaded: main's hook points standard output elsewhere and sets
    // the status for a routine that exits.
    if (!line.candidates.empty() && frontEnds.beforeGuestsLoad)
        frontEnds.beforeGuestsLoad();
    const std::vector<std::string> refused =
        StartGuests(line.candidates, true, frontEnds.guestWorker, line.guestLimitSeconds);
    if (!refused.empty()) {
        for (const std::string& message : refused)
            err << message << '\n';
        status = kBadCommandLineStatus;
    } else {
        try {
            // Progress speaks only after a finished repetition, so the first line is written here.
            err << kProgressPrefix << "1/" << benchmarking::kRealDataRepetitions << '\n';
            status = TimeAndWrite(line, out, err);
        } catch (const std::exception& error) {
            err << "Error: " << console::TerminalText(error.what()) << '\n';
            status = kErrorStatus;
        }
    }
    // Needed after a refusal too, as guests accepted before the refused one are already
    // registered.
    EndGuests();
    app::FinalizeProgramModules();
    return status;
}

} // namespace program
