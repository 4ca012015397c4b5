#include "program/CommandLine.h"

#include <gtest/gtest.h>

namespace program_test {
namespace {

TEST(CommandLineTest, HelpDescribesEveryOptionAndTheBatchSwitches)
{
    const std::string help = program::HelpText();
    for (const program::Option& option : program::Options()) {
        const std::string synopsis = program::Synopsis(option);
        EXPECT_NE(help.find("  " + synopsis + " "), std::string::npos) << synopsis;
        EXPECT_NE(help.find(option.help), std::string::npos) << synopsis;
        EXPECT_NE(program::UsageLine().find("[" + synopsis + "]"), std::string::npos) << synopsis;
    }
    for (const char* batchSwitch : {"  -c  ", "  -b  ", "  -v  "})
        EXPECT_NE(help.find(batchSwitch), std::string::npos) << batchSwitch;
}

TEST(CommandLineTest, EveryWordStaysABatchArgumentAndConsoleCommandsKeepTheirOrder)
{
    const std::vector<std::string> words = {"/C", "--clear", "-platform", "offscreen", "--select=3", "--validate", "B"};
    const program::CommandLine line = program::ParseCommandLine(words);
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
    for (const Case& row : {Case{"--jobs=1", 1}, Case{"--jobs=2", 2}, Case{"--jobs=15", 15}, Case{"--jobs=512", 512},
                            Case{"--jobs=08", 8}})
        EXPECT_EQ(program::ParseCommandLine({row.word}).form.validateAllWorkers, row.workers) << row.word;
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
    EXPECT_EQ(program::ParseCommandLine({"-b"}).form.benchmarkAllRounds, 1);
    for (const char* word : {"--rounds", "--rounds=", "--rounds=0", "--rounds=-2", "--rounds=2.5", "--rounds=three"})
        EXPECT_THROW(program::ParseCommandLine({word}), program::CommandLineError) << word;
}

} // namespace
} // namespace program_test
