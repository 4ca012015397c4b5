/*
 * Builds the window caption and the result file names by plain concatenation. Each has a form that
 * takes its texts as arguments and one that fetches them from the process and passes them on, so
 * the wording is settled in one place.
 */
#include "report/MachineTag.h"

#include "sysinfo/CompilerTexts.h"
#include "sysinfo/InstructionSetText.h"
#include "sysinfo/VersionInfo.h"

namespace report {

std::string ComposeCaption(std::string_view designCaption, std::string_view compilerIdentifier,
                           std::string_view compilerSettings, std::string_view targetName,
                           std::string_view instructionSet)
{
    std::string caption(designCaption);
    caption += "   (";
    caption += compilerIdentifier;
    caption += " with ";
    caption += compilerSettings;
    caption += ") (";
    caption += targetName;
    caption += " : ";
    caption += instructionSet;
    caption += ")";
    return caption;
}

std::string ComposeCaption(std::string_view designCaption)
{
    return ComposeCaption(designCaption, sysinfo::CompilerIdentifier(), sysinfo::CompilerSettingsText(),
                          sysinfo::TargetName(sysinfo::ProcessorTargetClass()), sysinfo::InstructionSetText());
}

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
    // Filled by position, so the order must follow the members of ResultFileNames; all are
    // strings, and a swap would still compile.
    return {name("Validation"), name("Benchmark"), name("Results")};
}

ResultFileNames ComposeResultFileNames()
{
    return ComposeResultFileNames(sysinfo::ProgramVersionText(), MachineTag());
}

} // namespace report
