#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace report {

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
