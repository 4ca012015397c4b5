#include "results/FileBytes.h"

#include "platform/FileError.h"
#include "results/ImportError.h"

namespace results {
namespace {

std::string CannotRead(const platform::FileError& error)
{
    return "cannot be read: " + error.code().message();
}

// The import's own words for a file it cannot open: a folder, a FIFO or a
// device is "not a regular file", whichever the system would call it.
std::unique_ptr<platform::FileReader> OpenReader(const std::filesystem::path& file, const std::string& name,
                                                 platform::FileCalls& calls)
{
    try {
        return std::make_unique<platform::FileReader>(file, calls);
    } catch (const platform::FileKindError&) {
        throw ImportError(name, 0, "cannot be read: not a regular file");
    } catch (const platform::FileError& error) {
        throw ImportError(name, 0, CannotRead(error));
    }
}

} // namespace

FileBytes::FileBytes(const std::filesystem::path& file, const char* kind, platform::FileCalls& calls)
    : name_(file.string()), kind_(kind), reader_(OpenReader(file, name_, calls))
{
}

bool FileBytes::Append(std::string& bytes, std::int64_t line)
{
    platform::FileReader::Piece piece;
    bool more = false;
    try {
        more = reader_->Next(piece);
    } catch (const platform::FileError& error) {
        throw ImportError(name_, line, CannotRead(error));
    }
    // A hole in the file reads as NUL bytes.
    if (piece.zeros > 0 || piece.bytes.find('\0') != std::string_view::npos)
        throw ImportError(name_, 0, std::string("a binary file (it holds a NUL byte), not a ") + kind_);
    bytes.append(piece.bytes);
    return more;
}

} // namespace results
