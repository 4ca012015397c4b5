#include "report/ResultFile.h"

#include "platform/AtomicFile.h"
#include "platform/FileLock.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace report {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool EndsLine(char last)
{
    return last == '\n' || last == '\r';
}

} // namespace

void ResultFileBuffer::Load(const std::filesystem::path& file, platform::FileCalls& calls)
{
    struct stat status {};
    if (calls.Status(file.c_str(), status) != 0 && errno == ENOENT) {
        content_.clear();
        return;
    }
    content_ = platform::ReadWholeFile(file, calls);
    if (!content_.empty() && !EndsLine(content_.back()))
        content_ += kLineEnd;
}

void ResultFileBuffer::AppendLine(std::string_view line)
{
    content_ += line;
    content_ += kLineEnd;
}

WrittenRunHeader WriteResultFile(ResultFileBuffer& buffer, const std::filesystem::path& file, RunKind kind,
                                 std::span<const std::string> reportLines, RunHeaderSource& header,
                                 platform::FileCalls& calls)
{
    const platform::ExclusiveFileLock lock(file, calls);
    buffer.Load(file, calls);
    const std::string& earlier = buffer.Content();
    WrittenRunHeader written{ComposeRunHeader(kind, header),
                             1 + static_cast<std::int64_t>(std::count(earlier.begin(), earlier.end(), '\n'))};
    for (const std::string& line : written.lines)
        buffer.AppendLine(line);
    for (const std::string& line : reportLines)
        buffer.AppendLine(line);
    buffer.AppendLine("");
    platform::ReplaceFileAtomically(file, buffer.Content(), calls);
    return written;
}

} // namespace report
