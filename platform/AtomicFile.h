#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

// write(2) as the atomic replacement uses it; tests inject short or failing writes.
using WriteFunction = std::function<ssize_t(int fd, const char* data, std::size_t size)>;

// Replaces the file's whole content by data: the bytes go to a temporary file
// in the same folder, which is flushed to disk and renamed over the target.
// On any failure the target keeps its old content (or stays absent), the
// temporary file is removed and std::system_error is thrown.
void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view data,
                           const WriteFunction& write = {});

// The file's bytes, unchanged. Throws std::system_error when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

} // namespace platform
