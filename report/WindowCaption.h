#pragma once

#include <string>
#include <string_view>

namespace report {

// The window caption: the design-time caption, then the compiler, its
// settings, the target name and the instruction-set text.
std::string ComposeCaption(std::string_view designCaption, std::string_view compilerIdentifier,
                           std::string_view compilerSettings, std::string_view targetName,
                           std::string_view instructionSet);

// The caption from the process's machine texts.
std::string ComposeCaption(std::string_view designCaption);

} // namespace report
