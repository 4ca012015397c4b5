#pragma once

#include <string>

namespace app {

// What the command line sets for the main form, in the window and the
// console alike: each settings option of the command line fills one field,
// wherever it stands among the words, and the form reads it where the
// setting acts. Without the option a field keeps the behaviour the window
// has with no command line.
struct FormSettings {
    // --jobs=N: the threads Validate All validates on, 1 for one entry after
    // another on the GUI thread; 0 for as many as the processors the process
    // may use.
    int validateAllWorkers = 0;
    // --rounds=N: Benchmark All's sweeps over the field, each entry keeping
    // per workload its fastest repetition of all of them; 1 as without it.
    int benchmarkAllRounds = 1;
    // --json=FILE: every benchmark and validation run since start-up, in
    // Google Benchmark's JSON form, rewritten after each command.
    std::string jsonFile;
    // --chart=FILE: the report's charts as PNG or SVG, redrawn after each command.
    std::string chartFile;
    // --db=FILE: the results database that each Validate All and Benchmark
    // All run is also stored in as its result file is written; none without it.
    std::string databaseFile;
};

} // namespace app
