#pragma once

#include <string>
#include <vector>

namespace app {

// The command-line switches of batch mode: "C" deletes the old result
// files, "B" runs Benchmark All, "V" runs Validate All. A switch is "-" or "/"
// followed by exactly its name, in either case; other arguments are ignored.
struct BatchSwitches {
    bool clean = false;
    bool benchmark = false;
    bool validate = false;
};

BatchSwitches ParseBatchSwitches(const std::vector<std::string>& arguments);

// Whether the argument is one of the three switches.
bool IsBatchSwitch(const std::string& argument);

} // namespace app
