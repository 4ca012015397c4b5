/*
 * Joins the design-time caption with compiler, settings, target and instruction set, giving "T
 * (C with S) (P : I)"; the short overload supplies the process's own texts.
 */
#include "report/WindowCaption.h"

#include "sysinfo/CompilerTexts.h"
#include "sysinfo/InstructionSetText.h"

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
    // All five parameters have the same type, so the compiler would not notice two arguments in
    // the wrong order.
    return ComposeCaption(designCaption, sysinfo::CompilerIdentifier(), sysinfo::CompilerSettingsText(),
                          sysinfo::TargetName(sysinfo::ProcessorTargetClass()), sysinfo::InstructionSetText());
}

} // namespace report
