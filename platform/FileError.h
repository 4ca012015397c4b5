#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <system_error>

namespace platform {

// A failed file operation, in the program's words: the operation, the file
// as the user named it and the reason, as in
//   Cannot read "StrIComp_1.3.1_Validation_Dothan.txt": Is a directory
// The reason is the system's text for the error unless one is given.
class FileError : public std::system_error {
public:
    FileError(const std::string& operation, const std::filesystem::path& file, int error,
              const std::string& reason = {});
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A file refused for its kind (a folder, a FIFO, a device where a regular
// file is needed), so that a caller with words of its own can tell it from
// a call that failed.
class FileKindError : public FileError {
public:
    using FileError::FileError;
};

// The reasons of this program's own refusals.
inline constexpr const char* kNotARegularFile = "Not a regular file";
inline constexpr const char* kNotAFileForAReport = "Neither a regular file nor a FIFO or character device";

// Refuses path, a file of the given mode that operation does not take, with
// a FileKindError: a folder as the system says it ("Is a directory"),
// anything else for reason.
[[noreturn]] void RefuseKind(const char* operation, const std::filesystem::path& path, mode_t mode,
                             const char* reason);

// "Its folder "D" is not writable", with the folder shown in full.
std::string FolderNotWritable(const std::filesystem::path& folder);
// "Its folder "D" does not exist", with the folder shown in full.
std::string FolderMissing(const std::filesystem::path& folder);

} // namespace platform
