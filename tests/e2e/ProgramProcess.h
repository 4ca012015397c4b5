#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace e2e_test {

struct ProgramRun {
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

} // namespace e2e_test
