#include "report/ResultFile.h"

#include "platform/AtomicFile.h"
#include "platform/FileLock.h"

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

void WriteResultFile(ResultFileBuffer& buffer, const std::filesystem::path& file, RunKind kind,
                     std::span<const std::string> reportLines, RunHeaderSource& header,
                     platform::FileCalls& calls)
{
    const platform::ExclusiveFileLock lock(file, calls);
    buffer.Load(file, calls);
    for (const std::string& line : ComposeRunHeader(kind, header))
        buffer.AppendLine(line);
    for (const std::string& line : reportLines)
        buffer.AppendLine(line);
    buffer.AppendLine("");
    platform::ReplaceFileAtomically(file, buffer.Content(), calls);
}

} // namespace report
