#pragma once

#include "platform/FileCalls.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

// The bytes of a replacement as they are produced, in order, written
// straight to its temporary file (see ReplaceFileAtomically), so a content
// of any size costs no more memory than its pieces. Raises FileError
// ("Cannot write") naming the file being replaced.
class ReplacementContent {
public:
    ReplacementContent(FileCalls& calls, int fd, const std::filesystem::path& file);
    void Append(std::string_view bytes);
    // Appends that many zero bytes, as a hole where the file system keeps holes.
    void AppendZeros(off_t count);
    // Ends the content; called by the replacement once the producer is done.
    void Finish();

private:
    FileCalls& calls_;
    int fd_;
    const std::filesystem::path& file_;
    bool endsInHole_ = false;
};

// Replaces a file's whole content by data. The name may lead through
// symbolic links: the file at their end is replaced and the links stay. The
// bytes go to a temporary file in that file's folder, which is synced and
// renamed over it, and the folder is synced after the rename. Leftover
// temporary files of this file are removed first: the writer of a temporary
// file holds a lock on it until the rename, so one whose lock can be taken
// is a leftover, whichever process, PID namespace or machine made it. SIGINT,
// SIGTERM or SIGHUP during the write removes the pending one.
//
// Refused, each with a FileError that names the file: an existing file this
// process could not open for writing (access(W_OK), so root keeps its
// rights), and a name that leads to anything but a regular file, which is
// never replaced by one. A replaced file keeps its mode, and its owner and
// group where this process may set them (a caller without the right keeps
// them as the new file gets them, as other tools do). A hard-linked file is
// replaced under this name only: its other names keep the old content.
//
// On any failure before the rename the file keeps its old content (or stays
// absent), no temporary file is left and FileError is thrown; a failed
// folder sync after the rename is reported the same way, with the new
// content in place.
void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view data,
                           FileCalls& calls = SystemFileCalls());

// The same with the content produced piece by piece into the temporary file:
// produce may raise, and the file then keeps its old content.
void ReplaceFileAtomically(const std::filesystem::path& path,
                           const std::function<void(ReplacementContent& content)>& produce,
                           FileCalls& calls = SystemFileCalls());

// Saves data as the content of a file the user chose: a name for one of this
// process's open descriptors (/dev/stdout, /dev/fd/N, /proc/self/fd/N) is
// written through that descriptor at its offset, whatever it is open on, so
// a redirected standard output keeps what it had; a FIFO or a character
// device (a terminal) is written in place, as a shell redirection would; and
// anything else is replaced as above.
void SaveFile(const std::filesystem::path& path, std::string_view data, FileCalls& calls = SystemFileCalls());

// Raises, without writing anything, the FileError that ReplaceFileAtomically
// would raise before its first byte because of where path leads: a name
// that leads to anything but a regular file, an existing file this process
// could not open for writing, a folder that does not exist or is not writable.
void CheckReplaceable(const std::filesystem::path& path, FileCalls& calls = SystemFileCalls());

// The same for SaveFile: an own descriptor passes, a FIFO or character device
// must be writable, anything else is checked as for a replacement.
void CheckSavable(const std::filesystem::path& path, FileCalls& calls = SystemFileCalls());

} // namespace platform
