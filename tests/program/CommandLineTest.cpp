/*
 * Checks how a list of words becomes a program::CommandLine, and that the help text agrees with
 * the option table. The help tests walk program::Options() and look for each entry in the
 * generated text, so an option added to the table is checked without an edit here. The parsing
 * tests pass words to ParseCommandLine and look at the arguments, console commands and form
 * settings it returns, or at the CommandLineError it throws. ReadOnlyFolders stands in for the
 * system's file calls where a refusal depends on a folder's permissions, which makes that answer
 * the same for every user.
 */
#include "program/CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace program_test {
namespace {

// The help as one line: its wrapped texts read whole again.
std::string Unwrapped(const std::string& help)
{
    std::string text;
    for (std::size_t at = 0; at < help.size(); ++at) {
        if (help[at] != '\n') {
            text += help[at];
            continue;
        }
        text += ' ';
        // A line break and the indentation after it become one space, so "a\n    b" reads "a b".
        // The loop stops on the last space of the indentation and the outer ++at moves on to the
        // next word. Spaces within a line are kept, and an empty line adds a second space.
        while (at + 1 < help.size() && help[at + 1] == ' ')
            ++at;
    }
    return text;
}

TEST(CommandLineTest, HelpDescribesEveryOptionAndTheBatchSwitches)
{
    const std::string help = Unwrapped(program::HelpText());
    for (const program::Option& option : program::Options()) {
        const std::string synopsis = program::Synopsis(option);
        // The space on either side keeps a synopsis from being found inside a longer one, as
        // --validate would be in --validate-all.
        EXPECT_NE(help.find(" " + synopsis + " "), std::string::npos) << synopsis;
        EXPECT_NE(help.find(option.help), std::string::npos) << synopsis;
        EXPECT_NE(program::UsageLine().find("[" + synopsis + "]"), std::string::npos) << synopsis;
    }
    // Searched in the help as printed: Unwrapped would shrink the two leading spaces at the start
    // of a line to one, and these patterns would no longer match there.
    for (const char* batchSwitch : {"  -c  ", "  -b  ", "  -v  "})
        EXPECT_NE(program::HelpText().find(batchSwitch), std::string::npos) << batchSwitch;
}

// Every line fits 80 columns, and each option stands under its own group's heading.
TEST(CommandLineTest, HelpFitsEightyColumnsInGroups)
{
    const std::string help = program::HelpText();
    std::vector<std::string> lines;
    // The help has to end with a newline: after the last line end + 1 then equals help.size() and
    // the loop stops, where npos + 1 would wrap to 0.
    for (std::size_t at = 0; at < help.size();) {
        const std::size_t end = help.find('\n', at);
        lines.push_back(help.substr(at, end - at));
        at = end + 1;
    }
    for (const std::string& line : lines)
        EXPECT_LE(line.size(), 80u) << line;
    const std::string text = Unwrapped(help);
    for (const program::Option& option : program::Options()) {
        const std::size_t at = text.find(" " + program::Synopsis(option) + " ");
        std::size_t nearest = 0;
        const program::GroupText* heading = nullptr;
        // Finds the last heading that starts before the option, whatever order Groups() has. With
        // headings at 100 and 900, an option at 950 belongs to the second. The >= lets a heading
        // at position 0 count, since nearest starts at 0.
        for (const program::GroupText& group : program::Groups()) {
            const std::size_t start = text.find(std::string(group.heading) + ":");
            ASSERT_NE(start, std::string::npos) << group.heading;
            if (start < at && start >= nearest) {
                nearest = start;
                heading = &group;
            }
        }
        ASSERT_NE(heading, nullptr) << option.name << " before every heading";
        EXPECT_EQ(heading->group, option.group) << option.name << " under " << heading->heading;
    }
}

TEST(CommandLineTest, EveryWordStaysABatchArgumentAndConsoleCommandsKeepTheirOrder)
{
    const std::vector<std::string> words = {"/C", "--clear", "-platform", "offscreen", "--select=3", "--validate", "B"};
    const program::CommandLine line = program::ParseCommandLine(words);
    // Words read as options stay in arguments as well: all seven are there, while consoleCommands
    // below takes three of them, each with its value still attached.
    EXPECT_EQ(line.arguments, words);
    EXPECT_TRUE(line.console);
    std::vector<std::string> options;
    for (const console::Command& command : line.consoleCommands)
        options.push_back(command.option);
    EXPECT_EQ(options, (std::vector<std::string>{"--clear", "--select=3", "--validate"}));
}

TEST(CommandLineTest, OnlyConsoleCommandsImplyTheConsole)
{
    struct Case {
        std::vector<std::string> words;
        bool console;
    };
    // Options that only set a value, such as --jobs and --rounds, leave console false, and so do
    // --help and --list.
    for (const Case& row : {Case{{}, false}, Case{{"-b", "/v", "-c"}, false}, Case{{"--help"}, false},
                            Case{{"--list"}, false}, Case{{"--console"}, true}, Case{{"--about"}, true},
                            Case{{"--select=0"}, true}, Case{{"--save=x.txt"}, true},
                            Case{{"--show-error-dialog"}, true}, Case{{"--jobs=2"}, false},
                            Case{{"--rounds=3"}, false}}) {
        const program::CommandLine line = program::ParseCommandLine(row.words);
        EXPECT_EQ(line.console, row.console) << ::testing::PrintToString(row.words);
    }
}

TEST(CommandLineTest, OptionsMatchExactlyWhereBatchSwitchesDoNot)
{
    // A word with two leading hyphens has to be an option to the letter: case, a trailing space, a
    // missing letter or an unwanted value each refuse it. The words of the next loop lack the two
    // hyphens and are let through, even those that resemble an option.
    for (const char* word : {"--Console", "--CONSOLE", "--console ", "--consol", "--console=1", "---console", "--"})
        EXPECT_THROW(program::ParseCommandLine({word}), program::CommandLineError) << word;
    for (const char* word : {"-console", "/console", "console", "-C", "/b", "-"})
        EXPECT_NO_THROW(program::ParseCommandLine({word})) << word;
}

// A whole number from 1, more than the processors too; anything else is refused.
TEST(CommandLineTest, JobsTakesAWholeNumberFromOne)
{
    struct Case {
        const char* word;
        int workers;
    };
    // A leading zero does not mean octal: 08 is read as 8.
    for (const Case& row : {Case{"--jobs=1", 1}, Case{"--jobs=2", 2}, Case{"--jobs=15", 15}, Case{"--jobs=512", 512},
                            Case{"--jobs=08", 8}})
        EXPECT_EQ(program::ParseCommandLine({row.word}).form.validateAllWorkers, row.workers) << row.word;
    // 0 stands for no --jobs given. It cannot be confused with a request, because --jobs=0 is
    // refused below.
    EXPECT_EQ(program::ParseCommandLine({"-v"}).form.validateAllWorkers, 0);
    for (const char* word : {"--jobs", "--jobs=", "--jobs=0", "--jobs=-1", "--jobs=+2", "--jobs=1.5", "--jobs=2x",
                             "--jobs= 2", "--jobs=two", "--jobs=99999999999", "--jobs=0x10", "--Jobs=2"})
        EXPECT_THROW(program::ParseCommandLine({word}), program::CommandLineError) << word;
}

TEST(CommandLineTest, RoundsTakesAWholeNumberFromOne)
{
    struct Case {
        const char* word;
        int rounds;
    };
    for (const Case& row : {Case{"--rounds=1", 1}, Case{"--rounds=3", 3}, Case{"--rounds=40", 40}})
        EXPECT_EQ(program::ParseCommandLine({row.word}).form.benchmarkAllRounds, row.rounds) << row.word;
    // Without --rounds the form holds 1, the same as for --rounds=1.
    EXPECT_EQ(program::ParseCommandLine({"-b"}).form.benchmarkAllRounds, 1);
    for (const char* word : {"--rounds", "--rounds=", "--rounds=0", "--rounds=-2", "--rounds=2.5", "--rounds=three"})
        EXPECT_THROW(program::ParseCommandLine({word}), program::CommandLineError) << word;
}

// The system's file calls, but the folders named here are not writable.
class ReadOnlyFolders final : public platform::FileCalls {
public:
    // Compared with the path as plain strings, so a folder has to be spelled just as the parser
    // asks for it, here without a trailing slash.
    std::vector<std::string> folders;
    int Access(const char* path, int mode) override
    {
        // Only a question about writing is answered here; others go to the system. Real mode bits
        // would not do for this, as access(2) lets root write regardless of them.
        if ((mode & W_OK) != 0 && std::find(folders.begin(), folders.end(), path) != folders.end()) {
            errno = EACCES;
            return -1;
        }
        return FileCalls::Access(path, mode);
    }
};

// One row of the table below: the words to read and the exact message expected.
struct LineCase {
    std::vector<std::string> words;
    // The refusal's message; empty for a command line that is read.
    std::string refusal;
};

// Command lines refused when they are read, before anything runs, and their neighbours that are not.
TEST(CommandLineTest, RefusesWhatCannotRunBeforeAnythingRuns)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("command-line-" + std::to_string(::getpid()));
    // Creates the parent folder too. "absent" is never created, which the rows about a missing
    // folder rely on.
    std::filesystem::create_directories(folder / "closed");
    const std::string in = folder.string() + "/";
    ReadOnlyFolders calls;
    calls.folders = {in + "closed"};
    const std::string missing = "Its folder \"" + in + "absent\" does not exist";
    const std::string closed = "Its folder \"" + in + "closed\" is not writable";
    const std::string guest = "--candidate=a.so";
    // The built-in entries end at index 55 and each --candidate adds one more: with one the last
    // is 56, with two 57. The order of the words does not matter, as --select=56 is accepted ahead
    // of its --candidate. A new built-in entry shifts all these numbers. The .pdf row names a
    // missing folder as well, yet expects the message about the ending, so that check has to come
    // first.
    const LineCase cases[] = {
        {{"--select=0"}, ""},
        {{"--select=55"}, ""},
        {{"--select=56"}, "'56' is not an entry index (0 to 55)"},
        {{"--select=3", "--select=4000"}, "'4000' is not an entry index (0 to 55)"},
        {{"--select=56", guest}, ""},
        {{"--select=57", guest}, "'57' is not an entry index (0 to 55, or 56 with the loaded routine)"},
        {{"--select=57", guest, "--candidate=b.so"}, ""},
        {{"--select=58", guest, "--candidate=b.so"},
         "'58' is not an entry index (0 to 55, or 56 to 57 with the loaded routines)"},
        {{"--version"}, ""},
        {{"--version=1"}, "Option '--version' takes no value: '--version=1'"},
        {{"--rounds=100"}, ""},
        {{"--rounds=101"}, "'101' is too large in '--rounds=101': at most 100"},
        {{"--rounds=99999999999"}, "'99999999999' is too large in '--rounds=99999999999': at most 100"},
        // A setting has one value; commands and routines run once for each time given.
        {{"--jobs=1", "--jobs=2"}, "Option '--jobs' is given twice: '--jobs=2'"},
        {{"--jobs=2", "--jobs=2"}, "Option '--jobs' is given twice: '--jobs=2'"},
        {{"--rounds=2", "-b", "--rounds=3"}, "Option '--rounds' is given twice: '--rounds=3'"},
        {{"--json=" + in + "a", "--json=" + in + "b"}, "Option '--json' is given twice: '--json=" + in + "b'"},
        {{"--chart=" + in + "a.png", "--chart=" + in + "b.svg"},
         "Option '--chart' is given twice: '--chart=" + in + "b.svg'"},
        {{"--select=1", "--select=2", guest, guest, "--save=" + in + "a", "--save=" + in + "b"}, ""},
        {{"--console", "--console", "--validate", "--validate"}, ""},
        // A file to write must have a folder this process may write.
        {{"--json=" + in + "a.json", "--chart=" + in + "a.svg", "--save=" + in + "a.txt"}, ""},
        {{"--json=a.json"}, ""},
        {{"--json=" + in + "absent/a.json"}, "--json=" + in + "absent/a.json: Cannot write \"" + in + "absent/a.json\": " + missing},
        {{"--chart=" + in + "absent/a.png"}, "--chart=" + in + "absent/a.png: Cannot write \"" + in + "absent/a.png\": " + missing},
        {{"--save=" + in + "absent/a.txt"}, "--save=" + in + "absent/a.txt: Cannot write \"" + in + "absent/a.txt\": " + missing},
        {{"--json=" + in + "closed/a.json"}, "--json=" + in + "closed/a.json: Cannot write \"" + in + "closed/a.json\": " + closed},
        {{"--save=" + in + "closed/a.txt"}, "--save=" + in + "closed/a.txt: Cannot write \"" + in + "closed/a.txt\": " + closed},
        {{"--chart=" + in + "absent/a.pdf"}, "A chart file ends in .png or .svg: '--chart=" + in + "absent/a.pdf'"},
        {{"--save=/dev/stdout"}, ""},
    };
    for (const LineCase& row : cases) {
        SCOPED_TRACE(::testing::PrintToString(row.words));
        // Stays empty when nothing is thrown, so one comparison catches both a missing refusal and
        // an unexpected one.
        std::string refusal;
        try {
            program::ParseCommandLine(row.words, calls);
        } catch (const program::CommandLineError& error) {
            refusal = error.what();
        }
        EXPECT_EQ(refusal, row.refusal);
    }
    // The folder is closed only in the answers of calls; on disk it can be written, so a file
    // created while reading would show up here.
    EXPECT_TRUE(std::filesystem::is_empty(folder / "closed")) << "reading the command line writes nothing";
    std::filesystem::remove_all(folder);
}

// The help names exactly the settings that are refused when given twice.
TEST(CommandLineTest, HelpNamesTheOptionsRefusedWhenGivenTwice)
{
    const std::string help = Unwrapped(program::HelpText());
    const std::string start = "Given twice, ";
    const std::size_t from = help.find(start) + start.size();
    const std::size_t to = help.find(" refuse the command line", from);
    ASSERT_NE(to, std::string::npos) << help;
    std::vector<std::string> named;
    // Splits at ", " and lets the phrase after the list end the last name: there the next comma is
    // past to or npos, min picks to, and at = to + 2 ends the loop. The help must therefore join
    // the names with commas alone, without an "and".
    for (std::size_t at = from; at < to;) {
        const std::size_t comma = std::min(help.find(", ", at), to);
        named.push_back(help.substr(at, comma - at));
        at = comma + 2;
    }
    std::vector<std::string> settings;
    // Only options that take a value are expected in the sentence, in the order of the table,
    // since the vectors are compared element by element.
    for (const program::Option& option : program::Options())
        if (!option.valueName.empty() && option.repeats == program::Repeats::Refused)
            settings.emplace_back(option.name);
    EXPECT_EQ(named, settings);
    // This follows the constant, while the refusal rows above spell the limit out as 100 and need
    // an edit when it changes.
    EXPECT_NE(help.find("(1 to " + std::to_string(program::kMaxRounds) + ")"), std::string::npos);
}

} // namespace
} // namespace program_test
