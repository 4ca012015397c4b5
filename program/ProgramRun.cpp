#include "program/ProgramRun.h"

#include "app/ProgramModules.h"
#include "registry/CandidateRegistry.h"

#include <ostream>

namespace program {
namespace {

void PrintEntries(std::ostream& out)
{
    int index = 0;
    for (const registry::Entry& entry : registry::Entries())
        out << index++ << '\t' << entry.displayName << '\t' << registry::AlignmentDigit(entry.function) << '\n';
}

int RunFrontEnd(const CommandLine& line, std::ostream& out, const FrontEnds& frontEnds)
{
    if (line.list) {
        PrintEntries(out);
        return 0;
    }
    if (!line.console && frontEnds.windowAvailable())
        return frontEnds.runWindow(line);
    return frontEnds.runConsole(line);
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
        err << error.what() << '\n' << kHelpPointer << '\n';
        return kBadCommandLineStatus;
    }
    if (line.help) {
        out << HelpText();
        return 0;
    }
    InitializeProgramModules();
    const int status = RunFrontEnd(line, out, frontEnds);
    FinalizeProgramModules();
    return status;
}

} // namespace program
