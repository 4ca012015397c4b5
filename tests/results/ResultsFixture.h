/*
 * Gives each test its own folder in the system's temporary directory and helpers to fill it:
 * RunBlock composes the text of a run, Write puts it into a file there, and ImportInto reads such
 * files into a database the test already holds open.
 */
#pragma once

#include "results/Import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace results_test {

// A fresh folder per test, removed afterwards.
class ScratchFolder : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side apart, and the test name separates
    // the tests of one program. Clearing first removes what a killed run with the same id may have
    // left.
    ScratchFolder()
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("dovi_results_" + std::to_string(::getpid()) + "_" + test->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~ScratchFolder() override { std::filesystem::remove_all(folder); }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path file = folder / name;
        // The stream is a temporary, so the file is flushed and closed before its path is
        // returned. Binary mode keeps line ends as given.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    std::filesystem::path folder;
};

// A run block as the program writes it, CR LF ended: header, lines, empty line.
inline std::string RunBlock(const std::string& kind, const std::vector<std::string>& lines,
                            const std::string& time = "10:00:00", const std::string& lineEnd = "\r\n")
{
    std::string block = "[26.12.2026 " + time + "] Running \"DovIZuraVU\" " + kind +
                        " version 1.3.1 with compiler settings: \"R- Q- O+\"." + lineEnd;
    block += "OS: \"Debian GNU/Linux 12 (bookworm)\". CPU :\"AMD EPYC (AuthenticAMD), 2994.4 MHz / MMX SSE SSE2\"." +
             lineEnd;
    for (const std::string& line : lines)
        block += line + lineEnd;
    // The empty line ends the block, so blocks can be joined with + into one file.
    return block + lineEnd;
}

// ImportPaths into an open database, its messages on err one a line.
inline bool ImportInto(results::Database& database, const std::vector<std::string>& paths, std::ostream& err,
                       const std::string& machineTag = {})
{
    // Hands over the caller's open database instead of opening one.
    return results::ImportPaths([&]() -> results::Database& { return database; }, paths, machineTag,
                                [&](const std::string& line) { err << line << '\n'; });
}

} // namespace results_test
