/*
 * Compares the composed texts for operating system, compiler and instruction sets with fixed
 * strings. Most inputs are records filled in by hand, so Windows versions can be checked on any
 * system. Two tests instead describe the running kernel and the current build, and therefore check
 * the form of the text or choose the expectation by preprocessor macros.
 */
#include "sysinfo/CompilerTexts.h"
#include "sysinfo/InstructionSetText.h"
#include "sysinfo/OperatingSystemText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <sys/utsname.h>

namespace sysinfo_test {
namespace {

using namespace sysinfo;

OsVersionRecord WindowsRecord(std::uint32_t major, std::uint32_t minor, std::uint32_t build, std::uint32_t platform,
                              const char* servicePack)
{
    OsVersionRecord record;
    record.majorVersion = major;
    record.minorVersion = minor;
    record.buildNumber = build;
    record.platformId = platform;
    // Copies at most one character less than the array holds and pads shorter text with zeros, so
    // the last element is not overwritten.
    std::strncpy(record.servicePack.data(), servicePack, record.servicePack.size() - 1);
    return record;
}

TEST(OperatingSystemTextTest, WindowsRecordsDecodeByPlatformAndVersion)
{
    struct Case {
        OsVersionRecord record;
        const char* text;
    };
    // Platform 2 gives the NT form and platform 1 the 9x form. A version without a known name,
    // such as 6.1, leaves the name empty but keeps the blank before the parenthesis. The service
    // pack is appended as it stands: an empty one leaves a trailing blank, and " A " keeps its own
    // blanks. The build number is unsigned, so 0xFFFFFFFF prints as 4294967295.
    for (const Case& row : {
             Case{WindowsRecord(5, 1, 2600, 2, "Service Pack 2"), "Windows XP (NT.5.1.2600) Service Pack 2"},
             Case{WindowsRecord(6, 1, 7601, 2, "Service Pack 1"), " (NT.6.1.7601) Service Pack 1"},
             Case{WindowsRecord(6, 0, 6000, 2, ""), "Windows Vista (NT.6.0.6000) "},
             Case{WindowsRecord(3, 51, 1057, 2, ""), "Windows NT 3.51 (NT.3.51.1057) "},
             Case{WindowsRecord(4, 10, 67766446, 1, " A "), "Windows 98 (9x.4.10.67766446)  A "},
             Case{WindowsRecord(4, 90, 73010104, 1, ""), "Windows Me (9x.4.90.73010104) "},
             Case{WindowsRecord(4, 3, 950, 1, ""), " (9x.4.3.950) "},
             Case{WindowsRecord(3, 10, 0xFFFFFFFF, 0, "Win32s"), "3.10.4294967295) Win32s"},
         }) {
        // The second argument must not show up in the text of a Windows record.
        EXPECT_EQ(OperatingSystemText(row.record, "Unused"), row.text);
    }
}

TEST(OperatingSystemTextTest, LinuxRowNamesTheDistributionAndKernel)
{
    const OsVersionRecord record =
        LinuxVersionRecord({"6.1.0-18-amd64", "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)"});
    // Five 32-bit numbers and 128 characters make 20 + 128 = 148 bytes, the size of the Win32
    // OSVERSIONINFOA structure.
    EXPECT_EQ(record.size, 148U);
    EXPECT_EQ(OperatingSystemText(record, "Debian GNU/Linux 12 (bookworm)"),
              "Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) #1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)");
}

TEST(OperatingSystemTextTest, KernelReleaseGivesItsLeadingNumbers)
{
    struct Case {
        const char* release;
        std::uint32_t major, minor, build;
    };
    // Up to three numbers are taken and the rest is ignored: "3.10.0.957.el7" gives 3, 10, 0. A
    // missing part counts as zero, and text that starts with no digit gives three zeros.
    for (const Case& row : {Case{"6.18.44-fc-v4990", 6, 18, 44}, Case{"5.4", 5, 4, 0}, Case{"4.19.0+", 4, 19, 0},
                            Case{"3.10.0.957.el7", 3, 10, 0}, Case{"weird", 0, 0, 0}, Case{"", 0, 0, 0}}) {
        const OsVersionRecord record = LinuxVersionRecord({row.release, ""});
        EXPECT_EQ(record.majorVersion, row.major) << row.release;
        EXPECT_EQ(record.minorVersion, row.minor) << row.release;
        EXPECT_EQ(record.buildNumber, row.build) << row.release;
        EXPECT_EQ(record.platformId, kPlatformLinux);
    }
    // The kernel version goes into the 128-character service pack field, so 300 characters are cut
    // to 127 plus the terminator.
    const std::string longVersion(300, 'v');
    const OsVersionRecord record = LinuxVersionRecord({"6.1.0", longVersion});
    EXPECT_EQ(OperatingSystemText(record, "X"), "X (Linux.6.1.0) " + std::string(127, 'v'));
}

TEST(OperatingSystemTextTest, ThisSystemIsDescribedByItsKernel)
{
    utsname names{};
    ASSERT_EQ(::uname(&names), 0);
    const std::string text = OperatingSystemText();
    EXPECT_NE(text.find(" (Linux."), std::string::npos) << text;
    // A version field of utsname holds at most 64 characters on Linux, so the cut at 127 cannot
    // affect this comparison.
    EXPECT_TRUE(text.ends_with(std::string(") ") + names.version)) << text;
}

TEST(CompilerTextsTest, SettingsTextNamesEachSwitch)
{
    EXPECT_EQ(ComposeCompilerSettingsText(false, false, true), "R- Q- O+");
    EXPECT_EQ(ComposeCompilerSettingsText(true, false, false), "R+ Q- O-");
    EXPECT_EQ(ComposeCompilerSettingsText(false, true, true), "R- Q+ O+");
}

TEST(CompilerTextsTest, TextsDescribeThisBuild)
{
    const std::string identifier = CompilerIdentifier();
    // Splits the identifier at its first digit: a compiler name before it, and after it a version
    // made of digits and exactly two dots.
    const std::size_t digits = identifier.find_first_of("0123456789");
    ASSERT_NE(digits, std::string::npos) << identifier;
    EXPECT_TRUE(identifier.substr(0, digits) == "GCC" || identifier.substr(0, digits) == "Clang") << identifier;
    EXPECT_EQ(identifier.find_first_not_of("0123456789.", digits), std::string::npos) << identifier;
    EXPECT_EQ(std::count(identifier.begin(), identifier.end(), '.'), 2) << identifier;
#if defined(__SANITIZE_ADDRESS__)
    // This branch comes before the one for __OPTIMIZE__ because a sanitized build may be optimised
    // too, and its checks are expected as switched on.
    EXPECT_EQ(CompilerSettingsText(), "R+ Q+ O+");
#elif defined(__OPTIMIZE__)
    EXPECT_EQ(CompilerSettingsText(), "R- Q- O+");
#else
    EXPECT_EQ(CompilerSettingsText(), "R- Q- O-");
#endif
}

TEST(InstructionSetTextTest, VendorNameThenTheFourExtensionsInOrder)
{
    using enum CpuFeature;
    // FPU, ThreeDNow and CX16 are set as well, to show that they do not appear in the text.
    const CpuFeatureSet all = FeatureBit(MMX) | FeatureBit(SSE) | FeatureBit(SSE2) | FeatureBit(SSE3) |
                              FeatureBit(FPU) | FeatureBit(ThreeDNow) | FeatureBit(CX16);
    EXPECT_EQ(InstructionSetText(CpuRecord{.vendor = CpuVendor::Intel, .features = all}), "Intel MMX SSE SSE2 SSE3");
    EXPECT_EQ(InstructionSetText(CpuRecord{.vendor = CpuVendor::Centaur, .features = FeatureBit(SSE2)}),
              "Centaur (VIA) SSE2");
    // With no vendor given and none of the four extensions, the name stands alone without a
    // trailing blank.
    EXPECT_EQ(InstructionSetText(CpuRecord{.features = FeatureBit(FPU) | FeatureBit(ThreeDNow)}), "Unknown");
}

} // namespace
} // namespace sysinfo_test
