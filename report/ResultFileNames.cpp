/*
 * Builds result file names from a version, a kind and a machine tag, and takes validation and
 * benchmark names apart again. Both directions spell the prefix, kinds and suffix themselves, so a
 * change to one needs the same change in the other.
 */
#include "report/ResultFileNames.h"

#include "sysinfo/MachineTag.h"
#include "sysinfo/VersionInfo.h"

namespace report {

ResultFileNames ComposeResultFileNames(std::string_view version, std::string_view machineTag)
{
    const auto name = [&](std::string_view kind) {
        std::string text = "StrIComp_";
        text += version;
        text += "_";
        text += kind;
        text += "_";
        text += machineTag;
        text += ".txt";
        return text;
    };
    return {name("Validation"), name("Benchmark"), name("Results")};
}

ResultFileNames ComposeResultFileNames()
{
    return ComposeResultFileNames(sysinfo::ProgramVersionText(), sysinfo::MachineTag());
}

std::optional<ResultFileNameParts> ReadResultFileName(std::string_view fileName)
{
    constexpr std::string_view prefix = "StrIComp_";
    constexpr std::string_view suffix = ".txt";
    if (!fileName.starts_with(prefix) || !fileName.ends_with(suffix))
        return std::nullopt;
    // Prefix and suffix cannot overlap, as the prefix has no dot, so the length never goes below
    // zero.
    const std::string_view middle = fileName.substr(prefix.size(), fileName.size() - prefix.size() - suffix.size());
    // The version has no underscore; the tag may hold anything.
    for (const auto& [kind, benchmark] : {std::pair{std::string_view("_Validation_"), false},
                                          std::pair{std::string_view("_Benchmark_"), true}}) {
        const std::size_t at = middle.find(kind);
        const std::size_t versionEnd = middle.find('_');
        // The kind must begin at the first underscore, so a tag that contains "_Benchmark_" is not
        // mistaken for it. In "1.3.1_Validation_Dothan" both positions are 5, and the tag starts
        // at 5 + 12 = 17.
        if (at == std::string_view::npos || at != versionEnd || at == 0 || at + kind.size() == middle.size())
            continue;
        return ResultFileNameParts{std::string(middle.substr(0, at)), benchmark,
                                   std::string(middle.substr(at + kind.size()))};
    }
    return std::nullopt;
}

} // namespace report
