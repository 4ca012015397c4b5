/*
 * Builds the names of a file's lock and temporary files and recognises the temporary ones again.
 * Both kinds begin with the same stem, made from the start of the name and a hash of all of it.
 * Recognition rebuilds that stem and reads the rest number by number, so it must follow the layout
 * that the builder writes.
 */
#include "platform/SideFileNames.h"

#include <charconv>
#include <cstdint>

namespace platform {
namespace {

constexpr std::size_t kShownNameBytes = 40;
constexpr std::string_view kTemporarySuffix = ".tmp";

// FNV-1a, 64 bits: stable across builds and machines, which instances
// sharing a folder need.
std::uint64_t NameHash(std::string_view name)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char byte : name) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// "." + the name cut before a UTF-8 continuation byte + "~" + 16 hex digits.
std::string Stem(std::string_view fileName)
{
    // If byte 40 of a longer name continues a character that began at byte 39, shown drops to 39
    // and the character is left out whole.
    std::size_t shown = std::min(fileName.size(), kShownNameBytes);
    while (shown > 0 && shown < fileName.size() && (static_cast<unsigned char>(fileName[shown]) & 0xC0) == 0x80)
        --shown;
    char hex[17];
    const std::uint64_t hash = NameHash(fileName);
    // Highest four bits first: i = 0 shifts by 60, i = 15 by 0. Leading zeros stay, so the hash
    // takes 16 digits whatever its value.
    for (int i = 0; i < 16; ++i)
        hex[i] = "0123456789abcdef"[(hash >> (60 - 4 * i)) & 0xF];
    hex[16] = '\0';
    std::string stem(".");
    stem.append(fileName.substr(0, shown)).append("~").append(hex);
    return stem;
}

template <class Number>
bool TakeNumber(std::string_view& text, Number& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end == text.data())
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

bool TakeDot(std::string_view& text)
{
    if (text.empty() || text.front() != '.')
        return false;
    text.remove_prefix(1);
    return true;
}

} // namespace

std::string LockFileName(std::string_view fileName)
{
    return Stem(fileName) + ".lock";
}

std::string TemporaryFileName(std::string_view fileName, ProcessIdentity creator, unsigned serial)
{
    return Stem(fileName) + "." + std::to_string(creator.pid) + "." + std::to_string(creator.startTime) + "." +
           std::to_string(serial) + std::string(kTemporarySuffix);
}

bool IsTemporaryFileOf(std::string_view fileName, std::string_view entryName)
{
    const std::string stem = Stem(fileName);
    if (!entryName.starts_with(stem) || !entryName.ends_with(kTemporarySuffix))
        return false;
    // The stem ends in a hex digit and the suffix holds none, so the two cannot overlap and this
    // length cannot wrap below zero.
    std::string_view rest = entryName.substr(stem.size(), entryName.size() - stem.size() - kTemporarySuffix.size());
    ProcessIdentity creator;
    unsigned serial = 0;
    return TakeDot(rest) && TakeNumber(rest, creator.pid) && TakeDot(rest) && TakeNumber(rest, creator.startTime) &&
           TakeDot(rest) && TakeNumber(rest, serial) && rest.empty();
}

} // namespace platform
