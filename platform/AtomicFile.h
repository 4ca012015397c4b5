#pragma once

#include "platform/FileCalls.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Replaces a file's whole content by data. The name may lead through
// symbolic links: the file at their end is replaced and the links stay. The
// bytes go to a temporary file in that file's folder, which is synced and
// renamed over it, and the folder is synced after the rename. Leftover
// temporary files of this file whose creator is gone are removed first, and
// SIGINT, SIGTERM or SIGHUP during the write removes the pending one.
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
// may not write, a folder that does not exist or is not writable.
void CheckReplaceable(const std::filesystem::path& path, FileCalls& calls = SystemFileCalls());

// The same for SaveFile: an own descriptor passes, a FIFO or character device
// must be writable, anything else is checked as for a replacement.
void CheckSavable(const std::filesystem::path& path, FileCalls& calls = SystemFileCalls());

// The bytes of a regular file (or of one a link leads to), unchanged. Raises
// FileError for any other kind of file, without opening it and so without
// blocking on a FIFO, and when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path, FileCalls& calls = SystemFileCalls());

} // namespace platform
