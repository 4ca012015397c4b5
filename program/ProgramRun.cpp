#include "program/ProgramRun.h"

#include "app/BatchSwitches.h"
#include "app/ProgramModules.h"
#include "frontends/console/ConsoleFrontEnd.h"
#include "frontends/console/OutputCheck.h"
#include "frontends/console/TerminalText.h"
#include "modern/VectorUsability.h"
#include "program/DataBenchmarkRun.h"
#include "program/GuestStart.h"
#include "program/VectorStart.h"
#include "registry/CandidateRegistry.h"
#include "sysinfo/VersionInfo.h"

#include <algorithm>
#include <ostream>

namespace program {
namespace {

// As for any error the program shows.
constexpr int kOutputFailedStatus = 1;

// The routines --modern left out follow the entries, with a dash for an index.
void PrintEntries(std::ostream& out, const std::vector<std::string>& unusable)
{
    int index = 0;
    for (const registry::Entry& entry : registry::Entries())
        out << index++ << '\t' << entry.displayName << '\t' << registry::AlignmentDigit(entry) << '\n';
    for (const std::string& name : unusable)
        out << "-\t" << name << '\t' << modern::kNotUsableText << '\n';
}

// The status after printing on out: an output that refused the text is an error.
int CheckedOutput(std::ostream& out, std::ostream& err, int status)
{
    // Buffered text may be refused only when it is written out, so the flush has to precede the
    // test of the stream.
    out.flush();
    if (out)
        return status;
    err << "Error: " << console::OutputFailure() << '\n';
    return kOutputFailedStatus;
}

// Whether the command line ends up in the console (or in no front end at
// all): the window is opened only when nothing asks for the console.
bool RunsInConsole(const CommandLine& line, const FrontEnds& frontEnds)
{
    return line.console || line.list || line.results.Any() || !frontEnds.windowAvailable();
}

int RunFrontEnd(CommandLine& line, std::ostream& out, std::ostream& err, const FrontEnds& frontEnds)
{
    const bool window = !RunsInConsole(line, frontEnds);
    if (!line.candidates.empty() && frontEnds.beforeGuestsLoad)
        frontEnds.beforeGuestsLoad();
    line.refusedCandidates = StartGuests(line.candidates, !window, frontEnds.guestWorker, line.guestLimitSeconds);
    if (!window && !line.refusedCandidates.empty()) {
        for (const std::string& message : line.refusedCandidates)
            err << message << '\n';
        return kBadCommandLineStatus;
    }
    const std::vector<std::string> unusable =
        line.modern ? StartVectorRoutines(sysinfo::SystemCpuIdSource()) : std::vector<std::string>{};
    if (line.list) {
        PrintEntries(out, unusable);
        return CheckedOutput(out, err, 0);
    }
    for (const std::string& name : unusable)
        err << name << ": " << modern::kNotUsableText << '\n';
    if (window)
        return frontEnds.runWindow(line);
    return frontEnds.runConsole(line);
}

// Between module initialisation and finalisation, with the guests loaded.
int RunFrontEnds(CommandLine& line, std::ostream& out, std::ostream& err, const FrontEnds& frontEnds)
{
    app::InitializeProgramModules();
    const int status = RunFrontEnd(line, out, err, frontEnds);
    EndGuests();
    app::FinalizeProgramModules();
    return status;
}

bool HasBatchSwitch(const std::vector<std::string>& arguments)
{
    const app::BatchSwitches switches = app::ParseBatchSwitches(arguments);
    return switches.clean || switches.benchmark || switches.validate;
}

// The database the results commands use: --db's, else the default.
std::string DatabaseFile(const CommandLine& line)
{
    return line.form.databaseFile.empty() ? kDefaultDatabaseFile : line.form.databaseFile;
}

} // namespace

console::ConsoleRun ConsoleRunFor(const CommandLine& line)
{
    return {line.arguments, line.form, line.consoleCommands, UsageLine(), {}};
}

int RunProgram(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
               const FrontEnds& frontEnds)
{
    CommandLine line;
    try {
        line = ParseCommandLine(words);
    } catch (const CommandLineError& error) {
        err << console::TerminalText(error.what()) << '\n' << kHelpPointer << '\n';
        return kBadCommandLineStatus;
    }
    if ((line.shortHelp || !line.strayWords.empty()) && RunsInConsole(line, frontEnds)) {
        if (!line.strayWords.empty()) {
            err << "Unknown argument '" << console::TerminalText(line.strayWords.front())
                << "': neither a batch switch (-c, -b, -v) nor an option\n"
                << kHelpPointer << '\n';
            return kBadCommandLineStatus;
        }
        line.help = true;
    }
    if (line.help) {
        out << HelpText();
        return CheckedOutput(out, err, 0);
    }
    if (line.version) {
        out << "DovIZuraVU " << sysinfo::ProgramVersionText() << '\n';
        return CheckedOutput(out, err, 0);
    }
    if (line.benchmarkData) {
        // The batch switches, and any other word that is no option, belong to another run.
        const auto word =
            std::ranges::find_if(line.arguments, [](const std::string& each) { return !each.starts_with("--"); });
        if (word != line.arguments.end()) {
            err << "Option '--benchmark-data' runs on its own: '" << console::TerminalText(*word)
                << "' belongs to another run\n"
                << kHelpPointer << '\n';
            return kBadCommandLineStatus;
        }
        const int status = RunDataBenchmark(line, frontEnds, out, err);
        if ((status != 0 && status != console::kFailedLineStatus) || !line.results.Any())
            return status;
        const int resultsStatus = RunResultsCommands(line.results, DatabaseFile(line), out, err);
        return resultsStatus != 0 ? resultsStatus : status;
    }
    if (!line.results.Any())
        return RunFrontEnds(line, out, err, frontEnds);
    // The results commands end the program after the console's own commands, if any.
    int status = 0;
    if (!line.consoleCommands.empty() || HasBatchSwitch(line.arguments)) {
        line.console = true;
        status = RunFrontEnds(line, out, err, frontEnds);
        // A line that says Failed is an outcome, not an error: the results commands still run.
        if (status != 0 && status != console::kFailedLineStatus)
            return status;
    }
    const int resultsStatus = RunResultsCommands(line.results, DatabaseFile(line), out, err);
    return resultsStatus != 0 ? resultsStatus : status;
}

} // namespace program
