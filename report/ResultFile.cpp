/*
 * Adds a run to a result file by building a full replacement: the earlier bytes are streamed from
 * a reader, and the new run's text follows from the buffer. Write, check and delete each take the
 * file's lock first and hold it to their end, so instances take turns. The buffer keeps the newest
 * run and the file's line count, from which the run's first line is derived.
 */
#include "report/ResultFile.h"

#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/FileLock.h"
#include "platform/FileReader.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/stat.h>

namespace report {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool EndsLine(char last)
{
    return last == '\n' || last == '\r';
}

std::size_t LineEnds(std::string_view bytes)
{
    // Counting LF alone makes a CR LF pair count once, even when its two bytes fall into different
    // pieces.
    return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

// The lock of a result file, telling onWaiting when it takes long.
platform::ExclusiveFileLock LockResultFile(const std::filesystem::path& file, const LockWaitNotice& onWaiting,
                                           platform::FileCalls& calls)
{
    // Calling an empty std::function would throw, hence the test.
    return platform::ExclusiveFileLock(file, calls, [&] {
        if (onWaiting)
            onWaiting(LockWaitText(file));
    });
}

// The file's earlier content, opened for the copy; none when it is absent.
std::unique_ptr<platform::FileReader> OpenEarlierRuns(const std::filesystem::path& file, platform::FileCalls& calls)
{
    struct stat status {};
    // Only ENOENT means that there is no file. Any other status failure goes on to the reader,
    // since taking it for an absent file would drop the earlier runs.
    if (calls.Status(file.c_str(), status) != 0 && errno == ENOENT)
        return nullptr;
    return std::make_unique<platform::FileReader>(file, calls);
}

} // namespace

void ResultFileBuffer::AppendLine(std::string_view line)
{
    lastRun_ += line;
    lastRun_ += kLineEnd;
}

std::size_t ResultFileBuffer::LastRunFirstLine() const
{
    return fileLines_ - LineEnds(lastRun_) + 1;
}

std::string LockWaitText(const std::filesystem::path& file)
{
    return "Waiting for \"" + file.string() + "\": another instance is writing it";
}

void WriteResultFile(ResultFileBuffer& buffer, const std::filesystem::path& file, RunKind kind,
                     std::span<const std::string> reportLines, RunHeaderSource& header,
                     const LockWaitNotice& onWaiting, platform::FileCalls& calls)
try {
    // Declared first, so it is released last, after the reader is gone.
    const platform::ExclusiveFileLock lock = LockResultFile(file, onWaiting, calls);
    const std::unique_ptr<platform::FileReader> earlier = OpenEarlierRuns(file, calls);
    RunHeaderTexts texts = RunHeaderNow(kind, header);
    const std::array<std::string, 2> headerLines = ComposeRunHeader(texts);
    // The lines are composed before texts is moved from, and a source that raises leaves the
    // buffer with its previous run.
    buffer.Start(std::move(texts));
    for (const std::string& line : headerLines)
        buffer.AppendLine(line);
    for (const std::string& line : reportLines)
        buffer.AppendLine(line);
    buffer.AppendLine("");
    std::size_t lines = 0;
    platform::ReplaceFileAtomically(
        file,
        [&](platform::ReplacementContent& content) {
            // Starting from a line feed, an absent or empty file gets no extra line end.
            char last = '\n';
            platform::FileReader::Piece piece;
            while (earlier && earlier->Next(piece)) {
                content.Append(piece.bytes);
                content.AppendZeros(piece.zeros);
                lines += LineEnds(piece.bytes);
                // A piece's zeros follow its bytes, so they decide the last character; a piece
                // without zeros must hold at least one byte.
                last = piece.zeros > 0 ? '\0' : piece.bytes.back();
            }
            if (!EndsLine(last)) {
                content.Append(kLineEnd);
                ++lines;
            }
            content.Append(buffer.LastRun());
        },
        calls);
    // Earlier content "a CR LF b" counts 1, its added line end makes 2, and a run of 6 lines gives
    // 8.
    buffer.SetFileLines(lines + LineEnds(buffer.LastRun()));
} catch (const std::bad_alloc&) {
    // Named like every other failure of the write; the old file stays.
    throw platform::FileError("Cannot write", file, ENOMEM);
}

void CheckResultFileWritable(const std::filesystem::path& file, const LockWaitNotice& onWaiting,
                             platform::FileCalls& calls)
{
    // The steps of a write up to its first byte, in the same order.
    const platform::ExclusiveFileLock lock = LockResultFile(file, onWaiting, calls);
    // Only the opening matters here; the reader is destroyed at once.
    OpenEarlierRuns(file, calls);
    platform::CheckReplaceable(file, calls);
}

void DeleteResultFile(const std::filesystem::path& file, const LockWaitNotice& onWaiting, platform::FileCalls& calls)
{
    try {
        const platform::ExclusiveFileLock lock = LockResultFile(file, onWaiting, calls);
        // The result is ignored, which keeps a failed deletion silent.
        calls.UnlinkAt(AT_FDCWD, file.c_str());
    } catch (const std::system_error&) {
        // As before the lock: a failed deletion changes nothing.
    }
}

} // namespace report
