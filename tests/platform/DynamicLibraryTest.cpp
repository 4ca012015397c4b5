/*
 * Checks how shared libraries are judged and loaded: first the verdict on header bytes held in
 * memory, then real files opened through the system loader, then a loader whose file calls are
 * made to fail. Hand-built ELF starts feed both the in-memory checks and the files written to a
 * temporary folder. Failures are compared by their exact wording, except where the system loader's
 * own message follows a fixed prefix. The expected texts name x86-64 as the running program, so
 * they hold only for a build for that machine.
 */
#include "platform/DynamicLibrary.h"

#include "candidates/Candidate.h"
#include "tests/platform/FaultyFileCalls.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace platform_test {
namespace {

namespace fs = std::filesystem;
using Kind = platform::ElfCheck::Kind;

// The start of an ELF file: identification, then e_type and e_machine in
// the file's byte order.
std::vector<unsigned char> ElfStart(unsigned char elfClass, unsigned char data, unsigned type, unsigned machine)
{
    std::vector<unsigned char> bytes = {ELFMAG0, ELFMAG1, ELFMAG2, ELFMAG3, elfClass, data, EV_CURRENT};
    // Pads the identification with zeros to its 16 bytes, so that e_type lands at offset 16 and
    // e_machine at 18, 20 bytes in all.
    bytes.resize(EI_NIDENT);
    const bool big = data == ELFDATA2MSB;
    for (unsigned half : {type, machine}) {
        // The high byte goes first only for big-endian data: EM_PPC64, 21, becomes 00 15 there,
        // while EM_X86_64, 62, becomes 3E 00 in little-endian order.
        bytes.push_back(static_cast<unsigned char>(big ? half >> 8 : half & 0xFF));
        bytes.push_back(static_cast<unsigned char>(big ? half & 0xFF : half >> 8));
    }
    return bytes;
}

struct HeaderCase {
    const char* what;
    std::vector<unsigned char> start;
    Kind kind;
    const char* reason;
};

TEST(DynamicLibraryTest, ElfHeadersAreJudgedBeforeLoading)
{
    // The text row is 20 bytes long, as much as ElfStart gives, so its length does not set it
    // apart from a real header; its missing magic does. The row cut short has the right magic but
    // ends after 6 bytes, before the type and machine.
    const HeaderCase cases[] = {
        {"x86-64 shared object", ElfStart(ELFCLASS64, ELFDATA2LSB, ET_DYN, EM_X86_64), Kind::Loadable, ""},
        {"32-bit ARM", ElfStart(ELFCLASS32, ELFDATA2LSB, ET_DYN, EM_ARM), Kind::OtherArchitecture,
         "is for another architecture (32-bit ELF for ARM; this program is 64-bit x86-64)"},
        {"AArch64", ElfStart(ELFCLASS64, ELFDATA2LSB, ET_DYN, EM_AARCH64), Kind::OtherArchitecture,
         "is for another architecture (64-bit ELF for AArch64; this program is 64-bit x86-64)"},
        {"32-bit x86", ElfStart(ELFCLASS32, ELFDATA2LSB, ET_DYN, EM_386), Kind::OtherArchitecture,
         "is for another architecture (32-bit ELF for x86 (32-bit); this program is 64-bit x86-64)"},
        {"big-endian PowerPC", ElfStart(ELFCLASS64, ELFDATA2MSB, ET_DYN, EM_PPC64), Kind::OtherArchitecture,
         "is for another architecture (64-bit big-endian ELF for PowerPC 64; this program is 64-bit x86-64)"},
        {"x86-64 executable", ElfStart(ELFCLASS64, ELFDATA2LSB, ET_EXEC, EM_X86_64), Kind::NotSharedLibrary,
         "is no shared library (an executable)"},
        {"x86-64 object file", ElfStart(ELFCLASS64, ELFDATA2LSB, ET_REL, EM_X86_64), Kind::NotSharedLibrary,
         "is no shared library (an object file: link it with -shared)"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', ' ', 'a', 'n', 'd', ' ', 'm', 'o', 'r', 'e'},
         Kind::NotElf, "is no shared library (not an ELF file)"},
        {"cut short", {ELFMAG0, ELFMAG1, ELFMAG2, ELFMAG3, ELFCLASS64, ELFDATA2LSB}, Kind::NotElf,
         "is no shared library (not an ELF file)"},
        {"empty", {}, Kind::NotElf, "is no shared library (not an ELF file)"},
    };
    for (const HeaderCase& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        const platform::ElfCheck check = platform::CheckElfHeader(testCase.start);
        EXPECT_EQ(check.kind, testCase.kind);
        EXPECT_EQ(check.reason, testCase.reason);
    }
}

// Gives each test a folder of its own for the files it writes. The process id in the name keeps
// test processes running at the same time apart, and the destructor removes the folder with all it
// holds.
class SystemLoaderTest : public ::testing::Test {
protected:
    SystemLoaderTest() : folder_(fs::temp_directory_path() / ("dovi-loader-" + std::to_string(::getpid())))
    {
        fs::create_directories(folder_);
    }
    ~SystemLoaderTest() override { fs::remove_all(folder_); }

    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        const fs::path path = folder_ / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement, and
        // the whole file is on hand before its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    // The reason Open gives, or "" when it loaded the library.
    static std::string OpenReason(const std::string& path)
    {
        std::string reason;
        void* library = platform::SystemDynamicLoader().Open(path, reason);
        // A loaded library is closed at once, since callers want only the text.
        if (library != nullptr)
            platform::SystemDynamicLoader().Close(library);
        return reason;
    }

    fs::path folder_;
};

TEST_F(SystemLoaderTest, TheExampleLoadsAndItsRoutineCompares)
{
    platform::DynamicLoader& loader = platform::SystemDynamicLoader();
    std::string reason;
    void* library = loader.Open(DOVI_EXAMPLE_LIBRARY, reason);
    ASSERT_NE(library, nullptr) << reason;
    // The routine's code lives in the library, so the pointer may be called only until Close at
    // the end of the test.
    const auto routine = reinterpret_cast<CandidateFunction>(loader.FindSymbol(library, "StrIComp", reason));
    ASSERT_NE(routine, nullptr) << reason;
    EXPECT_EQ(routine("abc", "ABC"), 0);
    EXPECT_LT(routine("abc", "ABD"), 0);
    // Tells which way case is folded: '[' is 0x5B, above 'A' (0x41) but below 'a' (0x61), so the
    // result is positive only if letters are compared in upper case.
    EXPECT_GT(routine("[", "a"), 0);
    EXPECT_EQ(loader.FindSymbol(library, "NoSuchRoutine", reason), nullptr);
    EXPECT_EQ(reason, "has no symbol \"NoSuchRoutine\"");
    loader.Close(library);
}

TEST_F(SystemLoaderTest, FilesThatCannotBeLoadedSayWhy)
{
    std::vector<unsigned char> brokenLibrary = ElfStart(ELFCLASS64, ELFDATA2LSB, ET_DYN, EM_X86_64);
    // Keeps the valid first 20 bytes and fills the rest with zeros, so the header check passes and
    // the refusal has to come from the system loader.
    brokenLibrary.resize(200, 0);
    const std::string text = Write("notes.so", {'n', 'o', 't', ' ', 'a', ' ', 'l', 'i', 'b', 'r', 'a', 'r', 'y', ' ',
                                                'a', 't', ' ', 'a', 'l', 'l'});
    const std::string arm = Write("arm.so", ElfStart(ELFCLASS32, ELFDATA2LSB, ET_DYN, EM_ARM));
    const std::string broken = Write("broken.so", brokenLibrary);

    EXPECT_EQ(OpenReason((folder_ / "missing.so").string()), "no such file");
    EXPECT_EQ(OpenReason(folder_.string()), "is a folder, not a shared library");
    EXPECT_EQ(OpenReason(text), "is no shared library (not an ELF file)");
    EXPECT_EQ(OpenReason(arm), "is for another architecture (32-bit ELF for ARM; this program is 64-bit x86-64)");
    // A header that passes but a body the system loader refuses: its own words follow.
    EXPECT_EQ(OpenReason(broken).rfind("cannot be loaded: ", 0), 0u) << OpenReason(broken);
}

TEST_F(SystemLoaderTest, AFileThatCannotBeReadSaysWhyAndIsNotLoaded)
{
    struct Case {
        FileCall failing;
        int error;
        const char* reason;
    };
    const Case cases[] = {
        {FileCall::Open, EACCES, "Permission denied"},
        {FileCall::Open, ENOENT, "no such file"},
        {FileCall::Read, EIO, "Input/output error"},
    };
    // The path is that of the library that loads in the test above, so a refusal here comes from
    // the injected error alone. ENOENT is expected in the loader's own words, the same as for a
    // file that is really missing, while the other two give the system's text for the error.
    for (const Case& row : cases) {
        FaultyFileCalls calls(row.failing, row.error);
        platform::SystemLoader loader(calls);
        std::string reason;
        EXPECT_EQ(loader.Open(DOVI_EXAMPLE_LIBRARY, reason), nullptr) << row.reason;
        EXPECT_EQ(reason, row.reason);
    }
}

} // namespace
} // namespace platform_test
