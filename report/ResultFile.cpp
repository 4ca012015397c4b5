#include "report/ResultFile.h"

#include <system_error>

namespace report {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool EndsLine(char last)
{
    return last == '\n' || last == '\r';
}

} // namespace

void ResultFileBuffer::Load(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::exists(file, error) && !error) {
        content_.clear();
        return;
    }
    content_ = platform::ReadWholeFile(file);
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
                     const platform::WriteFunction& write)
{
    buffer.Load(file);
    for (const std::string& line : ComposeRunHeader(kind, header))
        buffer.AppendLine(line);
    for (const std::string& line : reportLines)
        buffer.AppendLine(line);
    buffer.AppendLine("");
    platform::ReplaceFileAtomically(file, buffer.Content(), write);
}

} // namespace report
