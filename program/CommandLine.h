#pragma once

#include "guests/GuestProcess.h"

#include "app/FormSettings.h"
#include "frontends/console/ConsoleCommand.h"
#include "platform/FileCalls.h"
#include "program/ResultsCommands.h"

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace program {

// The exit status of a command line the program refuses; nothing runs.
inline constexpr int kBadCommandLineStatus = 2;

// The most sweeps --rounds accepts: a few hours of Benchmark All, whose
// kept repetitions and JSON rows grow with every sweep.
inline constexpr int kMaxRounds = 100;

// What the command line asks for. Only words that begin with "--" are
// options, each matched exactly; every word, option or not, also stays an
// argument for batch mode, which reads its switches (-c, -b, -v) itself.
struct CommandLine {
    std::vector<std::string> arguments;
    // Settings options, wherever they stand; either front end hands them to the form.
    app::FormSettings form;
    // Console command options in the order given.
    std::vector<console::Command> consoleCommands;
    // --console, or any console command: the console even where a display exists.
    bool console = false;
    bool help = false;
    // "-h": --help in the console; the window leaves it alone, as any other word.
    bool shortHelp = false;
    // Words that are neither an option nor a batch switch nor "-h", in the
    // order given: the window leaves them alone; the console refuses them.
    std::vector<std::string> strayWords;
    bool list = false;
    bool version = false;
    // --modern: our vector routines as entries after the guests.
    bool modern = false;
    // --candidate values in the order given: routines of the user's own to load.
    std::vector<std::string> candidates;
    // --guest-limit: how long a guest's process may show no progress.
    int guestLimitSeconds = guests::kDefaultTimeLimitSeconds;
    // --select values in the order given, each checked against the field
    // and the guests once every word is read.
    std::vector<int> selections;
    // Not parsed but filled at start-up: why a --candidate switch was
    // refused; the window shows it in an error box before it opens.
    std::vector<std::string> refusedCandidates;
    // --import, --machine, --ranking, --publish.
    ResultsCommands results;
    // --benchmark-data: the real-data benchmark, in the console, before the results commands.
    bool benchmarkData = false;
};

// A command line the program refuses: an unknown or mistyped option, a
// missing or bad value. The message says which word and why.
class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether an option with a value may be given more than once: a command
// or a routine to load runs once for each; a setting has one value.
enum class Repeats { Refused, EachRuns };

// Whether the value names a file the program writes, so that a file it
// could not write is refused before anything runs.
enum class Writes { Nothing, ReplacedFile, SavedFile, Database, SiteFolder };

// The part of --help (and of the manual page) an option is listed in.
enum class Group { Command, Setting, Output, Results, Information };

// One group's heading and what holds for all of its options.
struct GroupText {
    Group group;
    std::string_view heading;
};

// The groups in the order --help lists them.
std::span<const GroupText> Groups();

// One row of the option table. An option with a value is written
// "--name=VALUE"; apply records what it asks for in the command line.
struct Option {
    Group group;
    std::string_view name;
    // Empty: the option takes no value; "[=VALUE]": the value may be left
    // out, and apply then gets an empty one.
    std::string_view valueName;
    std::string_view help;
    void (*apply)(CommandLine& line, std::string_view option, std::string_view value);
    Repeats repeats = Repeats::Refused;
    Writes writes = Writes::Nothing;

    // Whether the value may be left out ("[=VALUE]").
    bool ValueIsOptional() const { return valueName.starts_with('['); }
};

// A batch switch, written -x or /x in either case.
struct BatchSwitchText {
    char letter;
    std::string_view help;
};

// The batch switches, in the order --help lists them.
std::span<const BatchSwitchText> BatchSwitchHelp();

// Every option, in the order --help lists them.
std::span<const Option> Options();

// How the option is written: "--name" or "--name=VALUE".
std::string Synopsis(const Option& option);

// Reads the words after the program name, checking through calls that every
// file an option names can be written; throws CommandLineError.
CommandLine ParseCommandLine(const std::vector<std::string>& words,
                             platform::FileCalls& calls = platform::SystemFileCalls());

// What --help prints: the batch switches and every option with its text.
std::string HelpText();

// What the exit statuses mean, as --help and the manual page state them:
// lines of the help's width.
extern const std::string_view kExitStatusText;

// What the library's environment variable STRICOMP_IMPLEMENTATION does.
extern const std::string_view kLibraryVariableText;

// The one line a console run without any command prints.
std::string UsageLine();

// The line after a refused command line's message.
inline constexpr const char* kHelpPointer = "Try 'DovIZuraVU --help' for the options.";

} // namespace program
