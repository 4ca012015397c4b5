#pragma once

#include "platform/ProcessIdentity.h"

#include <string>
#include <string_view>

namespace platform {

// Names of the hidden files kept beside a file while it is replaced or
// locked. Their length is bounded whatever the file's name, so a folder that
// accepts the name accepts them too; they start with at most the first 40
// bytes of the name (for whoever finds one) and carry a hash of the whole
// name, so each file's own side files are known. A temporary name also
// carries the process that created it and a serial, so that writers do not
// pick the same name (in one PID namespace; elsewhere an exclusive create
// tells them apart):
//   .<name, cut>~<hash>.lock
//   .<name, cut>~<hash>.<pid>.<start time>.<serial>.tmp

// Longest side-file name, in bytes.
inline constexpr std::size_t kMaximumSideFileName = 110;

std::string LockFileName(std::string_view fileName);

std::string TemporaryFileName(std::string_view fileName, ProcessIdentity creator, unsigned serial);

// True when entryName is a temporary file of fileName.
bool IsTemporaryFileOf(std::string_view fileName, std::string_view entryName);

} // namespace platform
