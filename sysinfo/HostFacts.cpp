/*
 * Gathers facts about the host: caches and frequency governors from the kernel's text files, name
 * and load from the C library. For the kernel's files, NumberedFolders picks the folders,
 * FirstLine fetches a file's text and small parsers turn it into values. Missing or malformed text
 * becomes nullopt instead of an exception, so one bad entry drops out without spoiling the rest.
 */
#include "sysinfo/HostFacts.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace sysinfo {
namespace {

// Gives nullopt for a file that cannot be opened or is empty; a blank line still counts as a line
// and gives an empty string.
std::optional<std::string> FirstLine(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    std::string line;
    if (!stream || !std::getline(stream, line))
        return std::nullopt;
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        line.pop_back();
    return line;
}

// Parses only the leading number and ignores what follows, so "32K" gives 32. Text that starts
// with a blank, a plus sign or a letter, or that overflows 64 bits, gives nullopt.
std::optional<std::int64_t> Number(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end == text.data())
        return std::nullopt;
    return value;
}

// "32K", "16384K", "1M" or plain bytes.
std::optional<std::int64_t> SizeInBytes(const std::string& text)
{
    const std::optional<std::int64_t> number = Number(text);
    if (!number)
        return std::nullopt;
    // back() needs a non-empty text, which the number parsed above guarantees. "32K" becomes 32 *
    // 1024 = 32768.
    const char unit = text.back();
    if (unit == 'K')
        return *number * 1024;
    if (unit == 'M')
        return *number * 1024 * 1024;
    if (unit == 'G')
        return *number * 1024 * 1024 * 1024;
    // A digit at the end means plain bytes; another unit is rejected rather than misread as bytes.
    return std::isdigit(static_cast<unsigned char>(unit)) ? number : std::nullopt;
}

// Set bits of a hexadecimal mask in 32-bit groups separated by commas: "7fff", "00000000,0000ffff".
std::optional<int> ProcessorsInMask(const std::string& mask)
{
    int count = 0;
    for (const char digit : mask) {
        if (digit == ',')
            continue;
        // The -1 marks a character that is neither a digit nor a comma, which voids the whole
        // mask.
        const int value = std::isdigit(static_cast<unsigned char>(digit)) ? digit - '0'
                          : std::isxdigit(static_cast<unsigned char>(digit))
                              ? std::tolower(static_cast<unsigned char>(digit)) - 'a' + 10
                              : -1;
        if (value < 0)
            return std::nullopt;
        // Each digit stands for four processors: "7fff" adds 3 + 4 + 4 + 4 = 15.
        count += std::popcount(static_cast<unsigned>(value));
    }
    return count;
}

std::optional<CacheFacts> ReadCache(const std::filesystem::path& folder)
{
    const auto type = FirstLine(folder / "type");
    const auto level = FirstLine(folder / "level");
    const auto size = FirstLine(folder / "size");
    const auto mask = FirstLine(folder / "shared_cpu_map");
    // A cache is reported only when all four files can be read and parsed, so no entry carries a
    // default in place of a fact.
    if (!type || !level || !size || !mask)
        return std::nullopt;
    const auto levelNumber = Number(*level);
    const auto bytes = SizeInBytes(*size);
    const auto sharing = ProcessorsInMask(*mask);
    if (!levelNumber || !bytes || !sharing)
        return std::nullopt;
    return CacheFacts{*type, static_cast<int>(*levelNumber), *bytes, *sharing};
}

// The number after a fixed prefix of a folder name ("index3", "cpu12"), if it is all digits.
std::optional<int> NumberAfter(const std::string& name, std::string_view prefix)
{
    // A name equal to the prefix has no number and is refused too.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const std::string_view digits = std::string_view(name).substr(prefix.size());
    // Number alone would accept trailing text such as "3x". This check also keeps out neighbours
    // of the processor folders such as "cpufreq".
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    const auto value = Number(digits);
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

// Sub-folders whose names are prefix and a number, in numeric order.
std::vector<std::filesystem::path> NumberedFolders(const std::filesystem::path& folder, std::string_view prefix)
{
    std::vector<std::pair<int, std::filesystem::path>> found;
    std::error_code error;
    // The error_code overloads keep a missing folder from throwing: the loop then ends at once and
    // the result is empty.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (const auto number = NumberAfter(it->path().filename().string(), prefix))
            found.emplace_back(*number, it->path());
    // Pairs sort by number first, so "cpu2" comes before "cpu10", which sorting by name would
    // reverse.
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> folders;
    for (auto& [number, path] : found)
        folders.push_back(std::move(path));
    return folders;
}

} // namespace

std::filesystem::path SystemProcessorFolder()
{
    return "/sys/devices/system/cpu";
}

std::vector<CacheFacts> ReadCaches(const std::filesystem::path& processorFolder)
{
    std::vector<CacheFacts> caches;
    for (const std::filesystem::path& folder : NumberedFolders(processorFolder / "cpu0" / "cache", "index"))
        if (auto cache = ReadCache(folder))
            caches.push_back(std::move(*cache));
    return caches;
}

bool ReadFrequencyScaling(const std::filesystem::path& processorFolder)
{
    for (const std::filesystem::path& folder : NumberedFolders(processorFolder, "cpu")) {
        const auto governor = FirstLine(folder / "cpufreq" / "scaling_governor");
        // One such processor settles the answer. A processor without a readable governor file is
        // passed over.
        if (governor && *governor != "performance")
            return true;
    }
    return false;
}

std::string HostName()
{
    // The zero fill and the spare last byte keep the name terminated even if gethostname cuts it
    // without a terminator.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

std::array<double, 3> LoadAverages()
{
    std::array<double, 3> averages{};
    // Fewer than three samples count as none, so partial figures are not returned.
    if (::getloadavg(averages.data(), 3) != 3)
        averages = {};
    return averages;
}

} // namespace sysinfo
