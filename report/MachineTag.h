#pragma once

#include "sysinfo/MachineTag.h"

#include <optional>
#include <string>
#include <string_view>

namespace report {

// The machine tag lives in sysinfo, where the library can reach it without the report.
using sysinfo::MachineTag;

// The window caption: the design-time caption, then the compiler, its
// settings, the target name and the instruction-set text.
std::string ComposeCaption(std::string_view designCaption, std::string_view compilerIdentifier,
                           std::string_view compilerSettings, std::string_view targetName,
                           std::string_view instructionSet);

// The caption from the process's machine texts.
std::string ComposeCaption(std::string_view designCaption);

struct ResultFileNames {
    std::string validation; // written by Validate All
    std::string benchmark;  // written by Benchmark All
    std::string results;    // proposed when saving the report

    bool operator==(const ResultFileNames&) const = default;
};

// The three file names, without a directory, e.g. "StrIComp_1.3.1_Validation_Dothan.txt".
ResultFileNames ComposeResultFileNames(std::string_view version, std::string_view machineTag);

// The names from the program's version and the process's machine tag.
ResultFileNames ComposeResultFileNames();

// What a validation or benchmark result file's name says.
struct ResultFileNameParts {
    std::string version;
    bool benchmark = false; // else validation
    std::string machineTag;

    bool operator==(const ResultFileNameParts&) const = default;
};

// The inverse of ComposeResultFileNames for the validation and benchmark
// names (without a directory); nothing for any other name.
std::optional<ResultFileNameParts> ReadResultFileName(std::string_view fileName);

} // namespace report
