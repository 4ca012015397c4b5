/*
 * Loads a shared library from a given path after judging its file, and looks up functions in it.
 * Open goes from the file's kind through ReadStart and CheckElfHeader to dlopen, and the first
 * step that refuses fills in the reason and ends it. FindSymbol searches a loaded library and
 * accepts an address only if SegmentKindAt places it in code. The file checks go through calls_,
 * the loading itself through dlopen, dlsym and dlclose.
 */
#include "platform/DynamicLibrary.h"

#include "platform/LoadedSegments.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// e_ident, e_type and e_machine: the part of the header that is judged.
constexpr std::size_t kJudgedHeaderBytes = EI_NIDENT + 4;

std::string MachineName(unsigned machine)
{
    switch (machine) {
    case EM_386: return "x86 (32-bit)";
    case EM_X86_64: return "x86-64";
    case EM_ARM: return "ARM";
    case EM_AARCH64: return "AArch64";
    case EM_RISCV: return "RISC-V";
    case EM_PPC: return "PowerPC";
    case EM_PPC64: return "PowerPC 64";
    case EM_S390: return "S/390";
    case EM_MIPS: return "MIPS";
    case EM_SPARCV9: return "SPARC V9";
    case EM_LOONGARCH: return "LoongArch";
    default: return "machine " + std::to_string(machine);
    }
}

constexpr const char* kNotARegularFileReason = "is not a regular file";

std::string ReasonFromErrno(int error)
{
    return error == ENOENT ? "no such file" : std::strerror(error);
}

} // namespace

ElfCheck CheckElfHeader(std::span<const unsigned char> start)
{
    // The size test comes first: the indexes below stay within 16 + 4 = 20 bytes, so a short start
    // is refused before anything is read past its end.
    if (start.size() < kJudgedHeaderBytes || std::memcmp(start.data(), ELFMAG, SELFMAG) != 0)
        return {ElfCheck::Kind::NotElf, "is no shared library (not an ELF file)"};
    const bool bigEndian = start[EI_DATA] == ELFDATA2MSB;
    // Joins two bytes in the file's own byte order, so that a foreign header still names its
    // machine: 00 16 read big-endian gives 22 (EM_S390), where little-endian would give 5632.
    auto half = [&](std::size_t at) {
        return bigEndian ? (start[at] << 8 | start[at + 1]) : (start[at + 1] << 8 | start[at]);
    };
    const unsigned type = static_cast<unsigned>(half(EI_NIDENT));
    const unsigned machine = static_cast<unsigned>(half(EI_NIDENT + 2));
    const char* const width = start[EI_CLASS] == ELFCLASS64 ? "64-bit" : start[EI_CLASS] == ELFCLASS32 ? "32-bit" : "unknown-class";
    // Judged before the type, so a 32-bit ARM executable is reported as built for another
    // architecture, not as an executable.
    if (start[EI_CLASS] != ELFCLASS64 || start[EI_DATA] != ELFDATA2LSB || machine != EM_X86_64)
        return {ElfCheck::Kind::OtherArchitecture, std::string("is for another architecture (") + width +
                                                       (bigEndian ? " big-endian" : "") + " ELF for " +
                                                       MachineName(machine) + "; this program is 64-bit x86-64)"};
    if (type != ET_DYN)
        return {ElfCheck::Kind::NotSharedLibrary,
                type == ET_EXEC ? "is no shared library (an executable)"
                : type == ET_REL ? "is no shared library (an object file: link it with -shared)"
                                 : "is no shared library (ELF type " + std::to_string(type) + ")"};
    return {ElfCheck::Kind::Loadable, {}};
}

void* SystemLoader::Open(const std::string& path, std::string& reason)
{
    struct stat status{};
    // Status follows links, so a link to a library is judged by the file it leads to.
    if (calls_.Status(path.c_str(), status) != 0) {
        reason = ReasonFromErrno(errno);
        return nullptr;
    }
    if (S_ISDIR(status.st_mode)) {
        reason = "is a folder, not a shared library";
        return nullptr;
    }
    // Before it is opened: a FIFO would block the open, and a pipe would
    // lose the bytes the header check reads before the loader reads them.
    if (!S_ISREG(status.st_mode)) {
        reason = kNotARegularFileReason;
        return nullptr;
    }
    std::array<unsigned char, kJudgedHeaderBytes> start{};
    std::size_t length = 0;
    if (!ReadStart(path, start, length, reason))
        return nullptr;
    // Only the bytes really read are judged, not the zeros that fill the rest of the array: a
    // 7-byte file gives a span of 7 and is refused as not ELF.
    const ElfCheck check = CheckElfHeader(std::span(start.data(), length));
    if (check.kind != ElfCheck::Kind::Loadable) {
        reason = check.reason;
        return nullptr;
    }
    // Every symbol bound now: a missing dependency shows here, not at the first call.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        reason = std::string("cannot be loaded: ") + ::dlerror();
    return library;
}

void* SystemLoader::FindSymbol(void* library, const std::string& symbol, std::string& reason)
{
    ::dlerror();
    // The null address itself is the test, so a symbol that resolves to null counts as missing
    // too.
    void* address = ::dlsym(library, symbol.c_str());
    if (address == nullptr) {
        reason = "has no symbol \"" + symbol + "\"";
        return nullptr;
    }
    // Called, data would fault at once or run whatever its bytes say.
    switch (SegmentKindAt(address)) {
    case SegmentKind::Code: return address;
    case SegmentKind::Data: reason = symbol + " is not a function (it lies in a data segment)"; break;
    case SegmentKind::NotLoaded:
        reason = symbol + " is not a function (it lies outside the loaded segments)";
        break;
    }
    return nullptr;
}

void SystemLoader::Close(void* library)
{
    ::dlclose(library);
}

bool SystemLoader::ReadStart(const std::string& path, std::span<unsigned char> start, std::size_t& length,
                             std::string& reason)
{
    // Non-blocking, in case a FIFO took the file's place since the check.
    const int file = calls_.Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (file < 0) {
        reason = ReasonFromErrno(errno);
        return false;
    }
    struct stat opened {};
    // Judged again on the descriptor, which stays with one file while the path may come to lead to
    // another.
    if (calls_.FileStatus(file, opened) != 0 || !S_ISREG(opened.st_mode)) {
        calls_.Close(file);
        reason = kNotARegularFileReason;
        return false;
    }
    ssize_t got = 0;
    // A read may return less than asked, so it goes on until the span is full or the file ends: 12
    // bytes of 20 leave 8 for the next read. Filling starts at length, which the caller sets to 0.
    while (length < start.size() &&
           (got = calls_.Read(file, reinterpret_cast<char*>(start.data() + length), start.size() - length)) > 0)
        length += static_cast<std::size_t>(got);
    // Taken before Close, which may overwrite errno; it has a meaning only when got is negative.
    const int readError = errno;
    calls_.Close(file);
    if (got < 0) {
        reason = std::strerror(readError);
        return false;
    }
    return true;
}

DynamicLoader& SystemDynamicLoader()
{
    // The file calls object is complete before the loader that refers to it, so at exit it is
    // destroyed after the loader.
    static SystemLoader loader;
    return loader;
}

} // namespace platform
