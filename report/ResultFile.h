#pragma once

#include "platform/FileCalls.h"
#include "report/RunHeader.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace report {

// What the last write of a result file added: the run's lines, each ended
// by CR LF, and how many lines the file then held. The file's earlier bytes
// are copied into the new file piece by piece and never held here, so a
// result file of any size costs the same memory.
class ResultFileBuffer {
public:
    // Starts a new run under header: the lines of the last one go.
    void Start(RunHeaderTexts header)
    {
        lastRun_.clear();
        lastHeader_ = std::move(header);
    }
    // Adds one line and CR LF.
    void AppendLine(std::string_view line);
    const std::string& LastRun() const { return lastRun_; }
    std::size_t FileLines() const { return fileLines_; }
    // What the last run's header states, as it was composed; empty before any run.
    const RunHeaderTexts& LastRunHeader() const { return lastHeader_; }
    // The file's line that the last run's header starts on, from 1.
    std::size_t LastRunFirstLine() const;
    void SetFileLines(std::size_t lines) { fileLines_ = lines; }

private:
    RunHeaderTexts lastHeader_;
    std::string lastRun_;
    std::size_t fileLines_ = 0;
};

// Told, with a text for the user, while a write waits for another
// instance's lock on its result file (after platform::kLockPatience).
using LockWaitNotice = std::function<void(const std::string& text)>;

// `Waiting for "F": another instance is writing it`.
std::string LockWaitText(const std::filesystem::path& file);

// Adds a run to a result file: its earlier content, kept byte for byte (a
// last line without a line end is ended by CR LF so that the run starts on
// its own), the run header, every report line and one empty line. The
// header is composed before the file is touched, and the file is replaced
// atomically, so any failure leaves the old file (or none) in place and
// raises a FileError naming the file (memory running out too). Reading, adding and replacing run under the file's exclusive
// lock, so runs that other instances of the program add to the same file at
// the same time all land, in the order the instances got there. calls
// replaces the system's file calls in tests.
void WriteResultFile(ResultFileBuffer& buffer, const std::filesystem::path& file, RunKind kind,
                     std::span<const std::string> reportLines, RunHeaderSource& header,
                     const LockWaitNotice& onWaiting = {}, platform::FileCalls& calls = platform::SystemFileCalls());

// Raises the error WriteResultFile would raise now for want of a writable
// folder or file (missing or read-only folder, write-protected file, a
// name that leads to no regular file), so that a run can stop before it
// starts. Takes the file's lock for a moment, as a write does.
void CheckResultFileWritable(const std::filesystem::path& file, const LockWaitNotice& onWaiting = {},
                             platform::FileCalls& calls = platform::SystemFileCalls());

// Deletes a result file (the name; a link's file stays) under the same lock
// as a write, so that a write in progress cannot bring it back. A file that
// cannot be deleted, or locked, is left as it is, silently.
void DeleteResultFile(const std::filesystem::path& file, const LockWaitNotice& onWaiting = {},
                      platform::FileCalls& calls = platform::SystemFileCalls());

} // namespace report
