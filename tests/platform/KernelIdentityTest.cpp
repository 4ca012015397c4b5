/*
 * Checks the name read from a distribution's description file and the kernel facts read from the
 * running system. The first test writes small files of its own and reads each back through
 * ReadDistributionName, with "Linux" as the answer when no usable name is found. The second
 * compares ReadKernelIdentity with a direct uname() call, so it holds on whatever kernel runs it.
 */
#include "platform/KernelIdentity.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/utsname.h>
#include <unistd.h>

namespace platform_test {
namespace {

using namespace platform;

TEST(KernelIdentityTest, DistributionNameIsThePrettyNameUnquoted)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("dovi_os_release_" + std::to_string(::getpid()));
    struct Case {
        const char* content;
        const char* name;
    };
    for (const Case& row : {
             Case{"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
                  "Debian GNU/Linux 12 (bookworm)"},
             Case{"PRETTY_NAME='Fedora Linux 40 (Workstation Edition)'", "Fedora Linux 40 (Workstation Edition)"},
             Case{"PRETTY_NAME=Arch\n", "Arch"},
             Case{"PRETTY_NAME=\"Say \\\"hi\\\" \\\\ OS\"\n", "Say \"hi\" \\ OS"},
             Case{"NAME=Nameless\n# PRETTY_NAME=\"commented\"\n", "Linux"},
             Case{"PRETTY_NAME=\"\"\n", "Linux"},
             Case{"", "Linux"},
         }) {
        // The unnamed stream closes at the end of this statement, so the content is on disk before
        // the next line reads it.
        std::ofstream(file, std::ios::trunc) << row.content;
        EXPECT_EQ(ReadDistributionName(file), row.name) << row.content;
    }
    std::filesystem::remove(file);
    // A missing file gives the same fallback as one without the name.
    EXPECT_EQ(ReadDistributionName(file), "Linux");
    EXPECT_FALSE(ReadDistributionName().empty());
}

TEST(KernelIdentityTest, KernelIdentityIsWhatUnameReports)
{
    utsname names{};
    ASSERT_EQ(::uname(&names), 0);
    const KernelIdentity kernel = ReadKernelIdentity();
    EXPECT_EQ(kernel.release, names.release);
    EXPECT_EQ(kernel.version, names.version);
}

} // namespace
} // namespace platform_test
