/*
 * Builds the texts of file errors: operation, quoted path, then the given reason or, when that is
 * empty, the system's message for the error number.
 */
#include "platform/FileError.h"

#include <cerrno>
#include <sys/stat.h>

namespace platform {

FileError::FileError(const std::string& operation, const std::filesystem::path& file, int error,
                     const std::string& reason)
    : std::system_error(error, std::generic_category()),
      message_(operation + " \"" + file.string() + "\": " + (reason.empty() ? code().message() : reason))
{
}

void RefuseKind(const char* operation, const std::filesystem::path& path, mode_t mode, const char* reason)
{
    // A directory is reported by its error number alone; reason is dropped.
    if (S_ISDIR(mode))
        throw FileKindError(operation, path, EISDIR);
    throw FileKindError(operation, path, EINVAL, reason);
}

namespace {

// The folder in full, without a trailing slash.
std::string ShownFolder(const std::filesystem::path& folder)
{
    // With an error code absolute() does not throw; on failure the folder is shown as an empty
    // text.
    std::error_code ignored;
    const std::filesystem::path shown = std::filesystem::absolute(folder.empty() ? "." : folder, ignored);
    std::string text = shown.lexically_normal().string();
    // An empty folder in /tmp gives "/tmp/.", normalised to "/tmp/" and cut to "/tmp"; the size
    // test keeps the root's "/".
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

} // namespace

std::string FolderNotWritable(const std::filesystem::path& folder)
{
    return "Its folder \"" + ShownFolder(folder) + "\" is not writable";
}

std::string FolderMissing(const std::filesystem::path& folder)
{
    return "Its folder \"" + ShownFolder(folder) + "\" does not exist";
}

} // namespace platform
