#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace e2e_test {

struct ProgramRun {
    // The exit status as a shell shows it: 128 + the signal's number when a
    // signal ended the program.
    int status = -1;
    std::string out;
    std::string err;
};

// Where the program's standard output goes: a file read back afterwards,
// or a device or closed descriptor that refuses writes.
enum class Output { File, FullDevice, Closed };

// Starts the built program without a display, in folder, and waits for it.
ProgramRun RunProgram(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                      Output output = Output::File);

// The same, but once the program's error stream shows awaitedText, sends it
// the signal (as Ctrl-C would) and waits for it to end.
ProgramRun RunProgramAndSignal(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                               std::string_view awaitedText, int signalNumber);

// The same, but ends the program with SIGKILL after delay unless it ended before.
ProgramRun RunProgramKilledAfter(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                                 std::chrono::microseconds delay);

// One program to start among others.
struct ProgramStart {
    std::filesystem::path folder; // each its own: the standard streams go to files there
    std::vector<std::string> arguments;
};

// Starts every program at once and waits for all of them.
std::vector<ProgramRun> RunProgramsTogether(const std::vector<ProgramStart>& starts);

} // namespace e2e_test
