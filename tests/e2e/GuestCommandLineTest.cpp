// Routines of the user's own named on the command line: what the console
// refuses before anything runs, the list they join, and Ctrl-C while one
// never returns.

#include "platform/FileReader.h"
#include "report/ResultFileNames.h"
#include "sysinfo/MachineTag.h"
#include "sysinfo/TamborelCPUID.h"
#include "sysinfo/VersionInfo.h"
#include "tests/e2e/ProgramProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace e2e_test {
namespace {

namespace fs = std::filesystem;

// The build passes both library paths in as macros. The expected messages below repeat them
// character for character, because the program quotes the switch as it was given.
const std::string kExample = DOVI_EXAMPLE_LIBRARY;
const std::string kFaulty = DOVI_FAULTY_LIBRARY;

// Each test works in a folder of its own, named from the process id and the test's name, so tests
// running side by side in separate processes don't see each other's files. The constructor plants
// four files that are no usable library, and every later check of the folder's contents has to
// count them in.
class GuestCommandLineTest : public ::testing::Test {
protected:
    // Runs once, before the first test. The result file names are composed from the version text
    // of the program under test, not of this test binary, so that they match what that program
    // would write on this machine.
    static void SetUpTestSuite()
    {
        sysinfo::InitializeTamborelCPUID();
        names = report::ComposeResultFileNames(sysinfo::ProgramVersionText(DOVI_PROGRAM_FILE), sysinfo::MachineTag());
    }

    GuestCommandLineTest()
        : folder(fs::temp_directory_path() /
                 ("dovi-guests-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::create_directories(folder);
        std::ofstream(folder / "notes.so") << "Not a library at all, just some words.\n";
        // An ELF header for 32-bit ARM: the identification, then e_type and e_machine.
        std::vector<char> arm = {ELFMAG0, ELFMAG1, ELFMAG2, ELFMAG3, ELFCLASS32, ELFDATA2LSB, EV_CURRENT};
        // Pads the seven identification bytes with zeros to the full 16, so that e_type lands at
        // offset 16 and e_machine at offset 18, where a reader of the header looks for them.
        arm.resize(EI_NIDENT);
        // Both fields are 16 bits wide and, as ELFDATA2LSB says, stored low byte first: ET_DYN (3)
        // becomes 03 00 and EM_ARM (40) becomes 28 00.
        for (char byte : {char(ET_DYN), char(0), char(EM_ARM), char(0)})
            arm.push_back(byte);
        // A 32-bit ELF header is 52 bytes long. The rest of it stays zero, so the file is complete
        // as a header but has nothing behind it.
        arm.resize(52, 0);
        std::ofstream(folder / "arm.so", std::ios::binary).write(arm.data(), static_cast<std::streamsize>(arm.size()));
        // With no writer: opening it would wait for ever.
        ::mkfifo((folder / "fifo.so").c_str(), 0600);
        // The link itself lies in the folder while its target is a character device, so the
        // refusal depends on looking at what the link leads to.
        fs::create_symlink("/dev/null", folder / "null.so");
    }
    ~GuestCommandLineTest() override { fs::remove_all(folder); }

    // Names only, without paths, and without descending into folders. They are sorted because a
    // directory iterator gives its entries in no set order, and callers compare the whole list.
    std::vector<std::string> FolderContents() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    inline static report::ResultFileNames names;
    fs::path folder;
};

// One refused command line. The message is the whole of standard error without its final newline,
// which the loop adds.
struct RefusedCase {
    const char* what;
    std::vector<std::string> arguments;
    std::string message;
};

TEST_F(GuestCommandLineTest, BadInputIsRefusedWithItsReasonAndNothingRuns)
{
    // A bare file name is reported with "./" before it, while a path that already has a slash
    // stays as it is: missing.so becomes ./missing.so, but ./arm.so is unchanged. When two guests
    // clash over a name, the later switch is refused and the earlier one is named in the reason.
    // In the malformed switch's message the first colon of "::" belongs to the switch and the
    // second ends the quotation.
    const RefusedCase cases[] = {
        {"missing file", {"--candidate=missing.so"}, "--candidate=missing.so: ./missing.so: no such file"},
        {"no shared library", {"--candidate=notes.so"}, "--candidate=notes.so: ./notes.so: is no shared library (not an ELF file)"},
        {"another architecture", {"--candidate=./arm.so"},
         "--candidate=./arm.so: ./arm.so: is for another architecture (32-bit ELF for ARM; this program is 64-bit x86-64)"},
        {"missing symbol", {"--candidate=" + kExample + ":NoSuchRoutine"},
         "--candidate=" + kExample + ":NoSuchRoutine: " + kExample + ": has no symbol \"NoSuchRoutine\""},
        {"a field entry's name", {"--candidate=" + kExample + "=StrIComp_TAW_Pas_11_a"},
         "--candidate=" + kExample + "=StrIComp_TAW_Pas_11_a: the name \"StrIComp_TAW_Pas_11_a\" is already a field entry's"},
        {"a field copy's name", {"--candidate=" + kExample + "=StrIComp_RTL_b"},
         "--candidate=" + kExample + "=StrIComp_RTL_b: the name \"StrIComp_RTL_b\" is already kept for the field, "
         "as an algorithm's name or a copy's"},
        {"the same file twice without names", {"--candidate=" + kExample, "--candidate=" + kExample},
         "--candidate=" + kExample + ": the name \"StrIComp_example\" is already that of --candidate=" + kExample +
             "; give this one another with =NAME"},
        {"two guests of one name", {"--candidate=" + kExample + "=Mine", "--candidate=" + kFaulty + "=Mine"},
         "--candidate=" + kFaulty + "=Mine: the name \"Mine\" is already that of --candidate=" + kExample + "=Mine"},
        {"a FIFO", {"--candidate=fifo.so"}, "--candidate=fifo.so: ./fifo.so: is not a regular file"},
        {"a link to a character device", {"--candidate=null.so"}, "--candidate=null.so: ./null.so: is not a regular file"},
        {"malformed switch", {"--candidate=" + kExample + ":"}, "--candidate=" + kExample + ":: the symbol after \":\" is empty"},
    };
    for (const RefusedCase& refused : cases) {
        SCOPED_TRACE(refused.what);
        std::vector<std::string> arguments = refused.arguments;
        // Two actions follow the bad switch, so there is something that would print and change the
        // status if the refusal did not come first.
        arguments.insert(arguments.end(), {"--validate", "--align-check"});
        const ProgramRun run = RunProgram(folder, arguments);
        EXPECT_EQ(run.status, 2);
        // Equality rather than a search: one line is all that standard error may hold.
        EXPECT_EQ(run.err, refused.message + "\n");
        EXPECT_EQ(run.out, "");
    }
    // Checked once after all the cases: still just the four planted files, so no case has left a
    // result file behind.
    EXPECT_EQ(FolderContents(), (std::vector<std::string>{"arm.so", "fifo.so", "notes.so", "null.so"}));
}

// The list loads the guests too, and a FIFO stops it as it stops a run.
TEST_F(GuestCommandLineTest, AGuestThatIsNoRegularFileIsRefusedForTheListToo)
{
    const ProgramRun run = RunProgram(folder, {"--candidate=fifo.so", "--list"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "--candidate=fifo.so: ./fifo.so: is not a regular file\n");
    EXPECT_EQ(run.out, "");
}

TEST_F(GuestCommandLineTest, GuestsFollowTheFieldInTheOrderGiven)
{
    // The field takes indices 0 to 55, so the first guest gets 56 and the second 57. The faulty
    // library comes first here, which would show up if guests were sorted by name. A guest's
    // default name ends in its symbol when one was given, as in StrIComp_faulty_Faults. The
    // closing "$" makes the guests the last lines of the list.
    const ProgramRun run = RunProgram(folder, {"--candidate=" + kFaulty + ":Faults", "--candidate=" + kExample, "--list"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, ::testing::ContainsRegex("\n55\tStrIComp_QVR_IA32_18_d\t[048C]\n"
                                                  "56\tStrIComp_faulty_Faults\t[0-9A-F]\n"
                                                  "57\tStrIComp_example\t[0-9A-F]\n$"));
}

TEST_F(GuestCommandLineTest, CtrlCEndsAGuestThatNeverReturnsAndLeavesTheResultFilesAlone)
{
    // Files under the very names the program would use, with contents it would not write, so that
    // both a replaced and an emptied file can be told from an untouched one.
    for (const std::string& name : {names.validation, names.benchmark})
        std::ofstream(folder / name, std::ios::binary) << "old run\r\n";
    // Index 56 is the only guest. It never returns, so the run cannot finish by itself and the
    // signal has to end it.
    const ProgramRun run = RunProgramAndSignal(
        folder, {"--candidate=" + kFaulty + ":NeverReturns", "--select=56", "--validate"},
        "StrIComp_faulty_NeverReturns", SIGINT);
    // Ended by the signal itself, as a shell expects of Ctrl-C.
    EXPECT_EQ(run.status, 128 + SIGINT) << run.err;
    EXPECT_EQ(run.out, "");
    std::vector<std::string> expected = {"arm.so", "fifo.so", "notes.so", "null.so", names.validation, names.benchmark};
    // The composed names depend on version and machine, so their place among the planted files
    // isn't known beforehand. FolderContents sorts as well.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderContents(), expected);
    // The list of names alone would miss a file that was opened and truncated, hence the look at
    // the contents.
    for (const std::string& name : {names.validation, names.benchmark})
        EXPECT_EQ(platform::ReadWholeFile(folder / name), "old run\r\n");
}

} // namespace
} // namespace e2e_test
