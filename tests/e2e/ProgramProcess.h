#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Starts the built program without a display, in folder, and waits for it.
ProgramRun RunProgram(const std::filesystem::path& folder, const std::vector<std::string>& arguments);

} // namespace e2e
