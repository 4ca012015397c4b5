#pragma once

#include <string_view>

namespace program {

// The switch that starts the program as a guest's own process; never given
// by a user, so it is not among the options.
inline constexpr std::string_view kGuestWorkerSwitch = "--guest-worker";

// The program as a guest's own process: reads its one task from the link
// (descriptor 3), loads the guest, answers whether it loaded and with which
// alignment digit, then validates or times it as the program would and
// sends the outcome, reporting progress meanwhile, or, for the real-data
// benchmark, times one workload at a time on request until the link ends.
// Returns the exit status.
int RunGuestWorker();

} // namespace program
