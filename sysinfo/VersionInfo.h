#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace sysinfo {

// Owner and type of the ELF note that carries a file's version.
inline constexpr const char* kVersionNoteOwner = "DovIZuraVU";
inline constexpr std::uint32_t kVersionNoteType = 1;

// A file's version numbers, each 16 bits wide, and their text.
struct VersionInfo {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t release = 0;
    std::uint32_t build = 0;
    std::string text; // "major.minor.release.build", or "No version info"

    bool operator==(const VersionInfo&) const = default;
};

// The file version (or, with product set, the product version) from the
// version note of an ELF file. A file that is missing, unreadable, not ELF,
// truncated or without the note gives zero numbers and "No version info".
VersionInfo ReadVersionInfo(const std::filesystem::path& file, bool product);

// "major.minor.release" of the given program file; "0.0.0" without a version note.
std::string ProgramVersionText(const std::filesystem::path& programFile);

// "major.minor.release" of the running program, read the first time from the
// version note of its image in memory; "0.0.0" without one.
std::string ProgramVersionText();

} // namespace sysinfo
