/*
 * Turns the program's words into a CommandLine and builds the usage and help texts, both from one
 * constant option table. A word that starts with "--" is looked up there, its value is checked for
 * presence and repetition, the row's apply function records it, and a file it names to write is
 * checked. No command runs here: commands are queued in the order given and settings are stored.
 * Checks that need more than one word wait until the last word is read. Because the help walks the
 * same table, a new row shows up in it unaided.
 */
#include "program/CommandLine.h"

#include "app/BatchSwitches.h"
#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "program/VectorStart.h"
#include "registry/CandidateRegistry.h"
#include "report/ChartFormat.h"
#include "results/Schema.h"
#include "results/SiteFolder.h"

#include <charconv>
#include <limits>
#include <set>
#include <sstream>

namespace program {
namespace {

// The one place that queues a command, so that queuing one always chooses the console as well.
void AddConsoleCommand(CommandLine& line, console::Command command)
{
    line.console = true;
    line.consoleCommands.push_back(std::move(command));
}

// The button's member pointer is a template argument, so that each instantiation has the plain
// signature Option::apply needs and a table row can name it directly.
template <auto control>
void Click(CommandLine& line, std::string_view option, std::string_view)
{
    AddConsoleCommand(line, console::ClickCommand(std::string(option), &console::ControlOf<control>));
}

// A value written in decimal digits only: no sign, blank or base prefix.
enum class Digits { Malformed, TooLarge, Read };

// number is written only for Read; callers set it to 0 beforehand. Leading zeros are accepted:
// "007" reads as 7.
Digits ReadDigits(std::string_view value, int& number)
{
    // from_chars alone would accept "-5" and would stop without an error at the "x" of "12x".
    // Requiring digits throughout rules out both, so its end pointer needs no check below.
    if (value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos)
        return Digits::Malformed;
    const std::errc error = std::from_chars(value.data(), value.data() + value.size(), number).ec;
    // With nothing but digits, overflow is the one error left: "2147483648" is TooLarge for a
    // 32-bit int.
    return error == std::errc::result_out_of_range ? Digits::TooLarge : Digits::Read;
}

// Returned, not thrown, so that the caller's own throw ends its branch. option is the whole word
// as typed: "'101' is too large in '--rounds=101': at most 100".
CommandLineError TooLarge(std::string_view option, std::string_view value, int largest)
{
    return CommandLineError("'" + std::string(value) + "' is too large in '" + std::string(option) + "': at most " +
                            std::to_string(largest));
}

// Checks only how the number is written. Whether the entry exists depends on --candidate and
// --modern words that may still follow, so the index is also kept in selections for
// CheckSelections.
void Select(CommandLine& line, std::string_view option, std::string_view value)
{
    int index = 0;
    switch (ReadDigits(value, index)) {
    case Digits::Malformed:
        throw CommandLineError("'" + std::string(value) + "' is not a valid entry index in '" + std::string(option) + "'");
    case Digits::TooLarge:
        throw TooLarge(option, value, std::numeric_limits<int>::max());
    case Digits::Read:
        break;
    }
    line.selections.push_back(index);
    AddConsoleCommand(line, console::SelectCommand(std::string(option), index));
}

// Accepts 1 to largest. With largest 100, "100" is returned, "101" and "99999999999" are too
// large, and "0", "-3" and "1.5" are not whole numbers from 1.
int WholeNumberFromOne(std::string_view option, std::string_view value, int largest = std::numeric_limits<int>::max())
{
    int number = 0;
    const Digits read = ReadDigits(value, number);
    // Must come before the test for less than 1: from_chars leaves number at 0 when the digits
    // overflow, and that 0 would be reported as not being a whole number.
    if (read == Digits::TooLarge || (read == Digits::Read && number > largest))
        throw TooLarge(option, value, largest);
    if (read == Digits::Malformed || number < 1)
        throw CommandLineError("'" + std::string(value) + "' is not a whole number from 1 in '" + std::string(option) + "'");
    return number;
}

// Without a third argument the bound is the largest int, so a count above the number of processors
// passes here.
void Jobs(CommandLine& line, std::string_view option, std::string_view value)
{
    line.form.validateAllWorkers = WholeNumberFromOne(option, value);
}

void Rounds(CommandLine& line, std::string_view option, std::string_view value)
{
    line.form.benchmarkAllRounds = WholeNumberFromOne(option, value, kMaxRounds);
}

void Save(CommandLine& line, std::string_view option, std::string_view value)
{
    AddConsoleCommand(line, console::SaveCommand(std::string(option), std::string(value)));
}

void ShowErrorDialog(CommandLine& line, std::string_view option, std::string_view)
{
    AddConsoleCommand(line, console::ShowErrorDialogCommand(std::string(option)));
}

// The format is judged from the value alone, so a wrong ending is refused before any command runs.
void Chart(CommandLine& line, std::string_view option, std::string_view value)
{
    if (report::ChartFormatOf(value) == report::ChartFormat::Unknown)
        throw CommandLineError("A chart file ends in .png or .svg: '" + std::string(option) + "'");
    line.form.chartFile = std::string(value);
}

// An empty value stands for a bare --ranking, since ApplyOption has already refused "--ranking=".
// Formats are compared exactly: "CSV" is an error.
void Ranking(CommandLine& line, std::string_view option, std::string_view value)
{
    if (value.empty())
        line.results.ranking = RankingFormat::Text;
    else if (value == "csv")
        line.results.ranking = RankingFormat::Csv;
    else if (value == "json")
        line.results.ranking = RankingFormat::Json;
    else
        throw CommandLineError("A ranking is written as text, csv or json: '" + std::string(option) + "'");
}

using W = ui::MainWindow;
using G = Group;

// Adding an option is one row here: its group, its name, the name of its
// value (empty for none), its --help text and what it records.
constexpr Option kOptions[] = {
    {G::Setting, "--console", "", "use the console even where a display exists",
     [](CommandLine& line, std::string_view, std::string_view) { line.console = true; }},
    {G::Information, "--help", "", "print this text and end",
     [](CommandLine& line, std::string_view, std::string_view) { line.help = true; }},
    {G::Information, "--list", "", "print every entry (index, display name, alignment digit) and end",
     [](CommandLine& line, std::string_view, std::string_view) { line.list = true; }},
    {G::Information, "--version", "", "print the program's version and end",
     [](CommandLine& line, std::string_view, std::string_view) { line.version = true; }},
    {G::Command, "--select", "N", "select entry N (see --list)", Select, Repeats::EachRuns},
    {G::Setting, "--candidate", "PATH[:SYMBOL][=NAME]",
     "load the routine SYMBOL (StrIComp) of the shared library PATH as an entry after the field, named NAME "
     "(StrIComp_ + file name up to its first dot [+ _SYMBOL]); repeatable; RUNS THE LIBRARY'S CODE",
     [](CommandLine& line, std::string_view, std::string_view value) { line.candidates.emplace_back(value); },
     Repeats::EachRuns},
    {G::Setting, "--modern", "", "add our own vector routines (SSE2, AVX2, AVX-512BW) as entries after the field and the "
     "--candidate routines; those this processor cannot run are named and left out",
     [](CommandLine& line, std::string_view, std::string_view) { line.modern = true; }},
    {G::Setting, "--guest-limit", "SECONDS",
     "end a --candidate routine's process, and fail the routine, after SECONDS without progress (default 10)",
     [](CommandLine& line, std::string_view option, std::string_view value) {
         line.guestLimitSeconds = WholeNumberFromOne(option, value);
     },
     Repeats::Refused},
    {G::Command, "--validate", "", "click Validate: run the validation suite on the selected entry", Click<&W::ValidateButton>},
    {G::Command, "--validate-all", "", "click Validate All: validate every entry, add the run to the validation result file",
     Click<&W::ValidateAllButton>},
    {G::Setting, "--jobs", "N", "Validate All on N threads (1: one entry at a time; default: the processors this process may use)",
     Jobs},
    {G::Command, "--benchmark", "", "click Benchmark: time the selected entry on the three workloads", Click<&W::BenchmarkButton>},
    {G::Command, "--benchmark-all", "", "click Benchmark All: time every entry, add the run to the benchmark result file",
     Click<&W::BenchmarkAllButton>},
    {G::Setting, "--rounds", "N",
     "Benchmark All in N sweeps over the field (1 to 100), alternating direction; each entry keeps per workload its "
     "fastest repetition of all sweeps (default 1)",
     Rounds},
    {G::Command, "--benchmark-data", "",
     "time every entry, our vector routines this processor runs and the C library's strcasecmp on the real-data "
     "workloads (median of 21 repetitions, one "
     "processor) and print the table; with --json and --db, write and store the run; not with the clicks or -b/-v",
     [](CommandLine& line, std::string_view, std::string_view) { line.benchmarkData = true; }},
    {G::Command, "--bench-test", "", "click Bench Test: five Benchmark sweeps over the field", Click<&W::BenchTestButton>},
    {G::Command, "--spread-test", "", "click Spread Test: twenty Benchmark runs of the selected entry", Click<&W::SpreadTestButton>},
    {G::Command, "--clean-results", "", "click Clean Results: keep the first result line of each entry",
     Click<&W::CleanResultsButton>},
    {G::Command, "--align-check", "", "click Align Check: add every entry's alignment line, look for repeated digits",
     Click<&W::AlignCheckButton>},
    {G::Command, "--clear", "", "click Clear: empty the report", Click<&W::ClearButton>},
    {G::Command, "--copy-spread", "", "click Max Spread [%]: copy the largest spread", Click<&W::MaxSpreadBenchPercentageEdit>},
    {G::Output, "--save", "FILE", "save the report to FILE", Save, Repeats::EachRuns, Writes::SavedFile},
    {G::Output, "--print", "", "print the report on the default printer", Click<&W::PrintReportSpeedButton>},
    {G::Command, "--about", "", "show the About box's texts (on standard error)", Click<&W::AboutSpeedButton>},
    {G::Command, "--show-error-dialog", "", "tick Show Error Dialog: a validation failure names its strings",
     ShowErrorDialog},
    {G::Output, "--json", "FILE",
     "after each command, write every benchmark and validation run since start-up to FILE in Google Benchmark's "
     "JSON format (window and console)",
     [](CommandLine& line, std::string_view, std::string_view value) { line.form.jsonFile = std::string(value); },
     Repeats::Refused, Writes::ReplacedFile},
    {G::Output, "--chart", "FILE",
     "after each command, draw the report's charts into FILE, a .png or .svg (window and console)", Chart,
     Repeats::Refused, Writes::ReplacedFile},
    {G::Results, "--db", "FILE",
     "the results database (default results.sqlite): --import, --ranking and --publish use it, and each Validate "
     "All and Benchmark All run is also stored in it as its result file is written (window and console)",
     [](CommandLine& line, std::string_view, std::string_view value) { line.form.databaseFile = std::string(value); },
     Repeats::Refused, Writes::Database},
    {G::Results, "--import", "PATH",
     "store the runs of a result file or --json file, or of every such file in the folder PATH; repeatable; a run "
     "already stored, from its result file or its --json file, is not stored again",
     [](CommandLine& line, std::string_view, std::string_view value) { line.results.imports.emplace_back(value); },
     Repeats::EachRuns},
    {G::Results, "--machine", "TAG", "the machine tag of imported result files whose names carry none",
     [](CommandLine& line, std::string_view, std::string_view value) {
         line.results.machineTag = std::string(value);
     },
     Repeats::Refused},
    {G::Results, "--ranking", "[=FORMAT]",
     "print, per machine tag and over all tags, the algorithms ranked by their ratio to StrIComp_RTL, with "
     "winners, validation and alignment spreads, and beside them the ranking on real data (--benchmark-data runs): in "
     "aligned columns, or as FORMAT csv or json",
     Ranking, Repeats::Refused},
    {G::Results, "--publish", "DIR", "write a static web site of the rankings into the folder DIR (index.html)",
     [](CommandLine& line, std::string_view, std::string_view value) {
         line.results.publishFolder = std::string(value);
     },
     Repeats::Refused, Writes::SiteFolder},
    {G::Results, "--winners-table", "FILE",
     "write each machine tag's winner (its fastest copy, clear or close as --ranking says; on real data where the "
     "tag has --benchmark-data runs) to FILE, the table libstricomp is built with (library/WinnersTable.tsv)",
     [](CommandLine& line, std::string_view, std::string_view value) {
         line.results.winnersTableFile = std::string(value);
     },
     Repeats::Refused, Writes::SavedFile},
};

// HelpText prints under each heading the options of that group. An option whose group had no row
// here would still be accepted but would be missing from --help.
constexpr GroupText kGroupTexts[] = {
    {G::Command, "Console commands, run in the order given after the batch switches; any of them means the console"},
    {G::Setting, "Settings, wherever they stand, in the window too"},
    {G::Output, "Outputs: --save and --print run in their turn as console commands; the --json and --chart files are "
                "written after each command, in the window too"},
    {G::Results, "Results database commands, run in the console after every other command (unless one raised an "
                 "error), in this order: every import, the ranking, the site, the winners table; then the program "
                 "ends. --machine applies to --import only"},
    {G::Information, "Information, printed before anything runs; then the program ends"},
};

// Serves the help only. app::IsBatchSwitch decides which words are batch switches, so a row added
// here alone describes a switch without making it one.
constexpr BatchSwitchText kBatchSwitchTexts[] = {
    {'c', "delete the validation and benchmark result files first"},
    {'b', "run Benchmark All, then end the program"},
    {'v', "run Validate All, then end the program (-b wins over -v)"},
};

// Matches the whole name in its exact case: "--Jobs" and the shortened "--job" give nullptr. The
// result points into the constant table, so it stays valid.
const Option* FindOption(std::string_view name)
{
    for (const Option& option : kOptions)
        if (option.name == name)
            return &option;
    return nullptr;
}

// Refuses a file the program could not write where it lies, as the write would.
void CheckWritable(const Option& option, std::string_view word, std::string_view value, platform::FileCalls& calls)
{
    // Each kind of output has its own check; an option marked Writes::Nothing, such as --import,
    // matches no branch and passes.
    try {
        if (option.writes == Writes::SavedFile)
            platform::CheckSavable(std::string(value), calls);
        else if (option.writes == Writes::ReplacedFile)
            platform::CheckReplaceable(std::string(value), calls);
        else if (option.writes == Writes::Database)
            results::CheckDatabaseFile(std::string(value));
        else if (option.writes == Writes::SiteFolder)
            results::CheckSiteFolder(std::string(value));
    } catch (const std::runtime_error& error) {
        // Rethrown as a CommandLineError, so that a file that cannot be written is reported like
        // any other bad word, with the word in front to show which option named it.
        throw CommandLineError(std::string(word) + ": " + error.what());
    }
}

// "(0 to 55)", "(0 to 55, or 56 with the loaded routine)" or "(0 to 55, or 56 to 57 with the loaded routines)".
std::string EntryRange(int guests)
{
    // Indexes count from 0 and the guests follow the field directly: with 56 field entries the
    // last is 55 and the first guest is 56.
    const int field = registry::FixedEntryCount();
    std::string text = "(0 to " + std::to_string(field - 1);
    if (guests == 1)
        text += ", or " + std::to_string(field) + " with the loaded routine";
    else if (guests > 1)
        text += ", or " + std::to_string(field) + " to " + std::to_string(field + guests - 1) + " with the loaded routines";
    return text + ")";
}

// Every --select names an entry of the field, a guest the command line
// loads or, with --modern, a vector routine this processor can run.
void CheckSelections(const CommandLine& line)
{
    // Each --candidate value counts as one entry; no library is loaded for this check.
    const int guests = static_cast<int>(line.candidates.size());
    // The processor is asked only under --modern; otherwise there are no vector entries and the
    // count is 0.
    const int vectors = line.modern ? UsableVectorRoutineCount(sysinfo::SystemCpuIdSource()) : 0;
    // Only the upper end needs a test, because ReadDigits lets no minus sign through. With 56
    // field entries, 2 guests and 3 vector routines, 60 is accepted and 61 refused.
    for (const int index : line.selections)
        if (index >= registry::FixedEntryCount() + guests + vectors) {
            // The vector part is inserted before the closing parenthesis, the last character. The
            // same numbers give "(0 to 55, or 56 to 57 with the loaded routines, or 58 to 60 with
            // --modern)".
            std::string range = EntryRange(guests);
            if (vectors > 0)
                range.insert(range.size() - 1, ", or " + std::to_string(registry::FixedEntryCount() + guests) + " to " +
                                                   std::to_string(registry::FixedEntryCount() + guests + vectors - 1) +
                                                   " with --modern");
            throw CommandLineError("'" + std::to_string(index) + "' is not an entry index " + range);
        }
}

// Handles one "--" word, going from its form to its meaning to the file system; the first step
// that fails throws. settingsGiven carries the options seen so far from one word to the next.
void ApplyOption(CommandLine& line, std::string_view word, std::set<std::string_view>& settingsGiven,
                 platform::FileCalls& calls)
{
    // Only the first '=' splits, because a value may hold others: "--candidate=./a.so:Cmp=Mine"
    // gives the value "./a.so:Cmp=Mine". Without any '=', the name is the whole word.
    const std::size_t equals = word.find('=');
    const std::string_view name = word.substr(0, equals);
    const Option* option = FindOption(name);
    if (option == nullptr)
        throw CommandLineError("Unknown option '" + std::string(word) + "'");
    // Options without a value leave here, before the repeat check: --modern given twice changes
    // nothing more, and --clear given twice queues two commands. Even an empty value, as in
    // "--list=", is refused.
    if (option->valueName.empty()) {
        if (equals != std::string_view::npos)
            throw CommandLineError("Option '" + std::string(name) + "' takes no value: '" + std::string(word) + "'");
        option->apply(line, word, {});
        return;
    }
    const std::string_view value = equals == std::string_view::npos ? std::string_view{} : word.substr(equals + 1);
    // An empty value passes only when the value is optional and no '=' was written: "--ranking" is
    // accepted, while "--ranking=", "--jobs" and "--jobs=" are errors.
    if (value.empty() && !(option->ValueIsOptional() && equals == std::string_view::npos))
        throw CommandLineError("Option '" + std::string(name) + "' needs a value: " + Synopsis(*option));
    // insert reports false when the name is already in the set. The set holds the table's own
    // name, which outlives every word.
    if (option->repeats == Repeats::Refused && !settingsGiven.insert(option->name).second)
        throw CommandLineError("Option '" + std::string(name) + "' is given twice: '" + std::string(word) + "'");
    // apply goes first, so a value it rejects, such as a chart file with a wrong ending, is
    // reported before the file system is consulted. It only records the value; the file is written
    // later, if at all.
    option->apply(line, word, value);
    CheckWritable(*option, word, value, calls);
}

} // namespace

// Gives "--list", "--jobs=N" or "--ranking[=FORMAT]": an optional value's name brings its own
// brackets and equals sign, so none is added.
std::string Synopsis(const Option& option)
{
    std::string text(option.name);
    if (option.ValueIsOptional()) {
        text += option.valueName;
    } else if (!option.valueName.empty()) {
        text += '=';
        text += option.valueName;
    }
    return text;
}

std::span<const BatchSwitchText> BatchSwitchHelp()
{
    return kBatchSwitchTexts;
}

std::span<const Option> Options()
{
    return kOptions;
}

// Returns a complete CommandLine or throws; a partly filled one never reaches the caller. Of
// several mistakes the leftmost word's is reported, and the checks across words come last.
CommandLine ParseCommandLine(const std::vector<std::string>& words, platform::FileCalls& calls)
{
    CommandLine line;
    line.arguments = words;
    std::set<std::string_view> settingsGiven;
    for (const std::string& word : words) {
        // A lone "--" goes this way too and is refused as unknown: there is no marker that ends
        // the options.
        if (word.starts_with("--"))
            ApplyOption(line, word, settingsGiven, calls);
        else if (word == "-h")
            line.shortHelp = true;
        else if (!app::IsBatchSwitch(word))
            line.strayWords.push_back(word);
    }
    // From here on every word has been read, so these checks give the same answer wherever
    // --candidate, --modern or --import stand.
    CheckSelections(line);
    // --select and --save are queued commands too, so they are refused here as well; --json and
    // --db are only recorded and may be combined with the real-data run.
    if (line.benchmarkData && !line.consoleCommands.empty())
        throw CommandLineError("Option '--benchmark-data' runs on its own: give the console's commands in another run");
    // An empty tag can only mean that --machine was not given, because ApplyOption refuses an
    // empty value for it.
    if (!line.results.machineTag.empty() && line.results.imports.empty())
        throw CommandLineError("Option '--machine' names the tag of imported files: give it with --import");
    return line;
}

// An optional value shows as nested brackets, "[--ranking[=FORMAT]]". The text is not wrapped and
// has no final newline.
std::string UsageLine()
{
    std::string text = "usage: DovIZuraVU [-c] [-b | -v]";
    for (const Option& option : kOptions)
        text += " [" + Synopsis(option) + "]";
    return text;
}

// Broken into lines by hand, because HelpText prints it as it stands; the first line follows "Exit
// status: " and is 77 characters wide with it. The header's extern declaration gives the constant
// external linkage, which const alone would not.
const std::string_view kExitStatusText =
    "2 bad command line, nothing run; else 1 when an error was shown;\n"
    "else 3 when a validation or benchmark line of this run says Failed; else 0.\n"
    "4 when a --candidate routine ended the program (exit) during a command, in the\n"
    "window too. Otherwise the window ends with 0.\n";

// One unbroken string, unlike the exit statuses, because AppendEntry wraps it to the help's width.
const std::string_view kLibraryVariableText =
    "use the routine NAME, a field entry (StrIComp_TAW_Pas_19_c) or an algorithm (StrIComp_TAW_Pas_19), instead of "
    "the machine's winner; an unknown name is ignored, and stricomp_active_reason() says so";

namespace {

// The help fits a terminal of the classic width; descriptions start in one column.
constexpr std::size_t kHelpWidth = 80;
// The columns before it hold two blanks of indent, a name of up to 20 characters and a gap of at
// least two blanks.
constexpr std::size_t kDescriptionColumn = 24;

// Appends text word by word from column, breaking before a word that would
// pass the help's width; a continuation line starts at indent.
void AppendWrapped(std::ostringstream& out, std::string_view text, std::size_t column, std::size_t indent)
{
    // The first word gets neither a blank nor a break before it, since the caller has already
    // brought the output to column.
    bool first = true;
    while (!text.empty()) {
        // When no blank is left, word takes the rest and text becomes empty, which ends the loop.
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
        // The 1 is the blank before the word. At column 74 a word of 5 letters ends at 80 and
        // stays, while one of 6 would need 81 and moves down. A word wider than a line is not
        // split.
        if (!first && column + 1 + word.size() > kHelpWidth) {
            out << '\n' << std::string(indent, ' ');
            column = indent;
        } else if (!first) {
            out << ' ';
            ++column;
        }
        out << word;
        column += word.size();
        first = false;
    }
    // Written even for an empty text, so that every call ends its line.
    out << '\n';
}

// A name and its description, the description on a line of its own when the name is too wide.
void AppendEntry(std::ostringstream& out, std::string_view name, std::string_view description)
{
    out << "  " << name;
    std::size_t column = 2 + name.size();
    // "--winners-table=FILE" has 20 characters, ends at column 22 and stays beside its
    // description; "--guest-limit=SECONDS" has 21 and gets its own line. Restarting at column 0
    // also keeps the unsigned subtraction below from wrapping round for long names.
    if (column + 2 > kDescriptionColumn) {
        out << '\n';
        column = 0;
    }
    out << std::string(kDescriptionColumn - column, ' ');
    AppendWrapped(out, description, kDescriptionColumn, kDescriptionColumn);
}

// The text before has ended its own line, so this newline leaves an empty line between them.
void AppendParagraph(std::ostringstream& out, std::string_view text)
{
    out << '\n';
    AppendWrapped(out, text, 0, 0);
}

} // namespace

std::span<const GroupText> Groups()
{
    return kGroupTexts;
}

std::string HelpText()
{
    std::ostringstream text;
    // Text streamed directly has to bring its own line breaks and fit the width, since it does not
    // pass through AppendWrapped.
    text << "usage: DovIZuraVU [-c] [-b | -v] [OPTION...]\n"
            "\n"
            "Batch switches, written -x or /x in either case:\n";
    for (const BatchSwitchText& batchSwitch : kBatchSwitchTexts)
        AppendEntry(text, std::string("-") + batchSwitch.letter, batchSwitch.help);
    AppendParagraph(text, "In the console, -h is --help, and a word that is neither a batch switch nor an option "
                          "is refused; the window leaves such words alone. Options are matched exactly.");
    // Goes through the whole table once per group, so headings follow the order of kGroupTexts and
    // options keep their table order within a group, even where rows of different groups are
    // mixed.
    for (const GroupText& group : kGroupTexts) {
        AppendParagraph(text, std::string(group.heading) + ":");
        for (const Option& option : kOptions)
            if (option.group == group.group)
                AppendEntry(text, Synopsis(option), option.help);
    }
    std::string twice = "Given twice, ";
    // Empty until the first name is written, so that no comma stands before the list.
    std::string separator;
    for (const Option& option : kOptions) {
        // Mirrors the test in ApplyOption. Repeats::Refused alone is not enough: it is the
        // default, so rows without a value, such as --clear, carry it too, although giving them
        // twice is accepted.
        if (!option.valueName.empty() && option.repeats == Repeats::Refused) {
            twice += separator + std::string(option.name);
            separator = ", ";
        }
    }
    AppendParagraph(text, twice + " refuse the command line; the other options run once for each time given. A file "
                                  "to write whose folder does not exist or is not writable refuses it too.");
    AppendParagraph(text, "A file to write (--save, --json, --chart, --winners-table, like the result files) may be a "
                          "symbolic link: the file it leads to is replaced and the link stays. --publish replaces its "
                          "folder whole and follows no link: it refuses a link, and a folder holding a link or any "
                          "file that is no page of a site.");
    AppendParagraph(text, "A --candidate library is loaded, and so runs its code, only when named: name only "
                          "libraries you trust.");
    // Each backslash is doubled in the literal; the reader sees \xHH and \\.
    AppendParagraph(text, "The console writes messages and errors with each byte outside printable ASCII as \\xHH "
                          "and a backslash as \\\\ (a failure's test strings hold every byte).");
    // A figure counts units of time: 10 for mixed is 10/258 s, about 39 ms. The three units are
    // about 3.9, 3.1 and 3.9 ms.
    AppendParagraph(text, "A result line's values are times, each the fastest of eight repetitions: mixed in 1/258 s, "
                          "prefix in 1/325 s, names in 1/255 s (3 to 4 ms a unit), and the total their sum; lower is "
                          "faster. StrIComp_RTL totals about 100 on a typical machine. Compare figures within one "
                          "machine only; across machines, compare each total divided by StrIComp_RTL's total of the "
                          "same run.");
    AppendParagraph(text, "The library's variable, read by libstricomp in the programs that load it:");
    // At 28 characters the name is too wide for its column, so the description starts on the next
    // line.
    AppendEntry(text, "STRICOMP_IMPLEMENTATION=NAME", kLibraryVariableText);
    // Not sent through AppendWrapped, which splits at blanks only and would count the text's own
    // newlines as letters of a word.
    text << "\nExit status: " << kExitStatusText;
    return text.str();
}

} // namespace program
