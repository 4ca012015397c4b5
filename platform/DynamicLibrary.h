#pragma once

#include "platform/FileCalls.h"

#include <span>
#include <string>

namespace platform {

// What the start of a file says about loading it into this program.
struct ElfCheck {
    enum class Kind { Loadable, NotElf, OtherArchitecture, NotSharedLibrary };
    Kind kind;
    // For anything but Loadable, the reason as a phrase that follows the
    // file's name ("is for another architecture (32-bit ELF for ARM)").
    std::string reason;
};

// Judges the first bytes of a file: an x86-64 little-endian ELF shared
// object is loadable. Fewer bytes than an ELF file header make no ELF file.
ElfCheck CheckElfHeader(std::span<const unsigned char> start);

// Loads shared libraries and finds symbols in them. Loading runs the
// library's own initialisers, so only libraries the user named get here.
class DynamicLoader {
public:
    virtual ~DynamicLoader() = default;

    // Loads the library at exactly this path (never a library search path):
    // the library handle, or nullptr with the reason (a phrase following
    // the path, "no such file") in reason.
    virtual void* Open(const std::string& path, std::string& reason) = 0;
    // The address of the function the symbol names in that library, or
    // nullptr with the reason: a missing symbol, or one that lies outside
    // the loaded code segments ("StrIComp is not a function (it lies in a
    // data segment)").
    virtual void* FindSymbol(void* library, const std::string& symbol, std::string& reason) = 0;
    // Unloads a library none of whose code is in use any more.
    virtual void Close(void* library) = 0;
};

// The operating system's loader: checks the file's ELF header first, read
// through the file calls, so a library for another processor gets a plain
// answer, then binds every symbol at once and keeps the library's symbols to
// itself.
class SystemLoader final : public DynamicLoader {
public:
    explicit SystemLoader(FileCalls& calls = SystemFileCalls()) : calls_(calls) {}

    void* Open(const std::string& path, std::string& reason) override;
    void* FindSymbol(void* library, const std::string& symbol, std::string& reason) override;
    void Close(void* library) override;

private:
    // The file's first bytes, as many as the header check judges (fewer in a
    // shorter file); false with the reason when it cannot be read.
    bool ReadStart(const std::string& path, std::span<unsigned char> start, std::size_t& length,
                   std::string& reason);

    FileCalls& calls_;
};

// The loader with the system's file calls.
DynamicLoader& SystemDynamicLoader();

} // namespace platform
