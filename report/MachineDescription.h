#pragma once

#include <string>

namespace report {

// The machine and build a run was made on, as every record of a run states
// it: the run header, the JSON file's context and the database's row. Each
// text is what the source names; one a source does not name stays empty
// (a result file's header names no compiler and no tag, the JSON context
// no instruction set).
struct MachineDescription {
    std::string machineTag;
    std::string processor;
    std::string instructionSet;
    std::string operatingSystem;
    std::string programVersion;
    std::string compiler;
    std::string compilerSettings;

    bool operator==(const MachineDescription&) const = default;
};

// This machine and program. The processor description measures the clock
// rate the first time in a process; its failure propagates.
MachineDescription SystemMachineDescription();

} // namespace report
