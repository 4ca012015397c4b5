/*
 * Hands out a file's lines one by one, counted from 1 and without their line ends. Next looks for
 * a newline in block_ from position_ on, and calls Fill for another block when it finds none.
 */
#include "results/LineReader.h"

#include "results/ImportError.h"

#include <string_view>

namespace results {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

LineReader::LineReader(const std::filesystem::path& file, platform::FileCalls& calls)
    : bytes_(file, "result file", calls)
{
}

bool LineReader::Fill()
{
    if (ended_)
        return false;
    // Drops the lines already handed out, so that block_ keeps just the unfinished one; position_
    // has to go back to 0 with it.
    block_.erase(0, position_);
    position_ = 0;
    ended_ = !bytes_.Append(block_, lineNumber_ + 1);
    return !ended_;
}

bool LineReader::Next(std::string& line)
{
    for (;;) {
        const std::size_t end = block_.find('\n', position_);
        if (end != std::string::npos || (ended_ && position_ < block_.size())) {
            const std::size_t stop = end == std::string::npos ? block_.size() : end;
            line.assign(block_, position_, stop - position_);
            position_ = end == std::string::npos ? block_.size() : end + 1;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // An editor's byte order mark says only that the text is UTF-8.
            if (++lineNumber_ == 1 && line.starts_with(kByteOrderMark))
                line.erase(0, kByteOrderMark.size());
            if (line.size() > kMaxLineLength)
                throw ImportError(bytes_.Name(), lineNumber_, "the line is longer than 1 MiB");
            return true;
        }
        // One byte beyond the limit is allowed here, as it may be the '\r' that is removed once
        // the line is complete.
        if (block_.size() - position_ > kMaxLineLength + 1)
            throw ImportError(bytes_.Name(), lineNumber_ + 1, "the line is longer than 1 MiB");
        if (!Fill())
            return false;
    }
}

} // namespace results
