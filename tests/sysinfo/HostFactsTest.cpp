/*
 * Checks how cache facts and the frequency governor are read from a folder tree that imitates the
 * kernel's. Each test builds the files it needs under a temporary root and passes that root to the
 * reader, so the real system is not consulted. Entries that are incomplete or out of place are
 * mixed in to show which ones are skipped.
 */
#include "sysinfo/HostFacts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace sysinfo_test {
namespace {

using sysinfo::CacheFacts;
using sysinfo::ReadCaches;
using sysinfo::ReadFrequencyScaling;

namespace fs = std::filesystem;

// A processor folder laid out as the kernel lays out /sys/devices/system/cpu.
class HostFactsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's tree.
        folder_ = fs::temp_directory_path() / ("dovi_host_facts_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    void Put(const fs::path& relative, const std::string& content) const
    {
        // Parents are created on demand, so a test can place a single file and leave its
        // neighbours out.
        fs::create_directories((folder_ / relative).parent_path());
        std::ofstream(folder_ / relative) << content;
    }
    void PutCache(const std::string& index, const std::string& type, const std::string& level,
                  const std::string& size, const std::string& map) const
    {
        const fs::path cache = fs::path("cpu0") / "cache" / index;
        Put(cache / "type", type + "\n");
        Put(cache / "level", level + "\n");
        Put(cache / "size", size + "\n");
        Put(cache / "shared_cpu_map", map + "\n");
    }

    fs::path folder_;
};

TEST_F(HostFactsTest, CachesComeInIndexOrderWithSizesInBytesAndSharingCounted)
{
    // Written first but expected last: indexes sort as numbers, whereas sorting by name would put
    // index10 before index2.
    PutCache("index10", "Unified", "4", "1M", "ffffffff,ffffffff");
    PutCache("index0", "Data", "1", "32K", "0001");
    PutCache("index1", "Instruction", "1", "32K", "00000000,00000003");
    PutCache("index2", "Unified", "3", "16384K", "7fff");
    PutCache("index3", "Unified", "2", "512", "1");
    PutCache("index4", "Unified", "2", "lots", "1");     // an unreadable size
    Put("cpu0/cache/index5/type", "Data\n");               // incomplete
    Put("cpu0/cache/uevent", "");                           // not an index folder
    // Sharing is the number of bits set in the map: 3 gives 2, 7fff gives 15, and two full groups
    // of 32 give 64. The entries with an unreadable size or missing files are dropped whole.
    const std::vector<CacheFacts> expected = {
        {"Data", 1, 32 * 1024, 1},         {"Instruction", 1, 32 * 1024, 2}, {"Unified", 3, 16 * 1024 * 1024, 15},
        {"Unified", 2, 512, 1},            {"Unified", 4, 1024 * 1024, 64},
    };
    EXPECT_EQ(ReadCaches(folder_), expected);
    EXPECT_TRUE(ReadCaches(folder_ / "absent").empty());
}

TEST_F(HostFactsTest, FrequencyScalingIsAnyGovernorButPerformance)
{
    EXPECT_FALSE(ReadFrequencyScaling(folder_)) << "no governor exposed";
    Put("cpu0/cpufreq/scaling_governor", "performance\n");
    Put("cpu1/cpufreq/scaling_governor", "performance\n");
    // This powersave governor must not count, so the next check still expects false.
    Put("cpufreq/policy0/scaling_governor", "powersave\n"); // not a processor folder
    EXPECT_FALSE(ReadFrequencyScaling(folder_));
    // One differing processor is enough, and its folder number may have two digits.
    Put("cpu11/cpufreq/scaling_governor", "schedutil\n");
    EXPECT_TRUE(ReadFrequencyScaling(folder_));
}

} // namespace
} // namespace sysinfo_test
