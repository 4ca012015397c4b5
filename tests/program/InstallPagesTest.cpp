#include "program/InstallPages.h"

#include "platform/AtomicFile.h"
#include "program/CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace program_test {
namespace {

// roff's form of an option's name: every hyphen escaped.
std::string RoffName(std::string_view name)
{
    std::string text;
    for (const char c : name)
        text += c == '-' ? std::string("\\-") : std::string(1, c);
    return text;
}

TEST(InstallPagesTest, ManualPageCarriesTheVersionEveryOptionAndEverySwitch)
{
    const std::string page = program::ManualPage("1.3.1");
    EXPECT_TRUE(page.starts_with(".TH DOVIZURAVU 1 \"\" \"DovIZuraVU 1.3.1\""));
    for (const program::Option& option : program::Options()) {
        const std::string entry = ".TP\n\\fB" + RoffName(option.name) + "\\fR";
        const std::size_t at = page.find(entry);
        ASSERT_NE(at, std::string::npos) << option.name;
        // The value's name in italics on the option's line, an optional one with its brackets.
        const std::string value(option.valueName);
        const std::string line = page.substr(at + 4, page.find('\n', at + 4) - at - 4);
        EXPECT_EQ(line.find("\\fI" + RoffName(value)) != std::string::npos, !value.empty()) << line;
    }
    for (const program::BatchSwitchText& batchSwitch : program::BatchSwitchHelp())
        EXPECT_NE(page.find(".B \\-" + std::string(1, batchSwitch.letter) + "\n"), std::string::npos);
    // No line of the page may start a roff request by accident.
    for (std::size_t line = page.find('\n'); line != std::string::npos; line = page.find('\n', line + 1))
        if (line + 1 < page.size() && page[line + 1] == '\'')
            ADD_FAILURE() << page.substr(line + 1, 40);
}

// What the completion offers for the words typed so far, as bash splits them
// (at '=' too), with the current word last; run in bash itself.
std::string Completions(const std::string& words, const std::filesystem::path& folder)
{
    const std::filesystem::path script = folder / "completion.bash";
    platform::ReplaceFileAtomically(script, program::BashCompletion());
    const std::string command = "cd '" + folder.string() +
                                "' && bash -c 'source completion.bash; COMP_WORDS=(DovIZuraVU " + words +
                                "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _DovIZuraVU; echo \"${COMPREPLY[*]}\"'";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        ::pclose(pipe);
    }
    return output;
}

TEST(InstallPagesTest, BashCompletesOptionsAndFileNamesAfterFileOptions)
{
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("dovi_completion_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    platform::ReplaceFileAtomically(folder / "report.txt", "");
    struct Case {
        const char* words;
        const char* offered;
    };
    for (const Case& row : {
             Case{"--sa", "--save=\n"},
             Case{"--ch", "--chart=\n"},
             Case{"--valid", "--validate --validate-all\n"},
             Case{"--json = comp", "completion.bash\n"},
             Case{"--save = rep", "report.txt\n"},
             Case{"--candidate = rep", "report.txt\n"},
             Case{"--select = ", "\n"},
             Case{"--li", "--list\n"},
         }) {
        EXPECT_EQ(Completions(row.words, folder), row.offered) << row.words;
    }
    // A bare '-' offers the batch switches, then every option once.
    const std::string everything = Completions("-", folder);
    EXPECT_TRUE(everything.starts_with("-c -b -v --")) << everything;
    EXPECT_EQ(std::count(everything.begin(), everything.end(), ' '), 2 + program::Options().size()) << everything;
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace program_test
