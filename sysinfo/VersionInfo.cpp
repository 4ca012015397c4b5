// The version note is found through the section headers (SHT_NOTE) or, in a
// file stripped of them, the program headers (PT_NOTE). Every offset and
// size read from the file is checked against its length before use, so a
// truncated or foreign file simply has no version.
#include "sysinfo/VersionInfo.h"

#include <array>
#include <cstring>
#include <fstream>
#include <link.h>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace sysinfo {
namespace {

constexpr const char* kNoVersionInfo = "No version info";
constexpr std::uint32_t kSectionTypeNote = 7; // SHT_NOTE
constexpr std::uint32_t kSegmentTypeNote = 4; // PT_NOTE
// Caps the buffer allocated for one region at 1 MiB (1 << 20 = 1,048,576 bytes), because the size
// comes from the file. Larger regions are skipped, not cut short.
constexpr std::uint64_t kLargestNoteRegion = 1 << 20;

// Little-endian values at an offset of a byte buffer.
std::uint64_t Little(const unsigned char* bytes, std::size_t size)
{
    std::uint64_t value = 0;
    // Runs from the last byte down, so that the first byte ends up lowest: the bytes 34 12 give
    // 0x12, then 0x1234.
    for (std::size_t i = size; i-- > 0;)
        value = (value << 8) | bytes[i];
    return value;
}

class FileBytes {
public:
    explicit FileBytes(const std::filesystem::path& path) : stream_(path, std::ios::binary)
    {
        if (stream_) {
            stream_.seekg(0, std::ios::end);
            const std::streamoff end = stream_.tellg();
            // tellg gives -1 on failure, which must become length 0 and not a huge unsigned
            // number.
            size_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;
        }
    }

    // The size bytes at offset, or nothing when they lie (partly) beyond the file's end.
    std::optional<std::vector<unsigned char>> Read(std::uint64_t offset, std::uint64_t size)
    {
        // Compares by subtraction, because offset + size could wrap around; the offset test comes
        // first so that size_ - offset cannot. In a 100-byte file, offset 90 with size 20 is
        // refused, as 20 > 10.
        if (!stream_ || offset > size_ || size > size_ - offset)
            return std::nullopt;
        std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
        stream_.seekg(static_cast<std::streamoff>(offset));
        stream_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
        // A short read leaves the stream failed, so later calls return nothing as well.
        if (!stream_)
            return std::nullopt;
        return bytes;
    }

private:
    std::ifstream stream_;
    std::uint64_t size_ = 0;
};

// Where the ELF header and its tables keep their fields, for 32- and 64-bit files.
struct ElfLayout {
    std::size_t wordSize;
    std::size_t headerSize;
    std::size_t programTableOffset, sectionTableOffset;
    std::size_t programEntrySize, programCount, sectionEntrySize, sectionCount;
    // Positions within one table entry. The type is read as 4 bytes in both classes, the other
    // fields as wordSize bytes.
    std::size_t sectionType, sectionOffset, sectionSize, sectionAlign;
    std::size_t segmentType, segmentOffset, segmentSize, segmentAlign;
};

// The values follow the member order of ElfLayout; moving a member there would assign them wrongly
// without a compile error.
constexpr ElfLayout kElf32{4, 52, 0x1C, 0x20, 0x2A, 0x2C, 0x2E, 0x30, 4, 0x10, 0x14, 0x20, 0, 4, 0x10, 0x1C};
constexpr ElfLayout kElf64{8, 64, 0x20, 0x28, 0x36, 0x38, 0x3A, 0x3C, 4, 0x18, 0x20, 0x30, 0, 8, 0x20, 0x30};

// A stretch of the file that holds notes, as a table entry describes it. Its bounds are checked
// only when it is read.
struct NoteRegion {
    std::uint64_t offset;
    std::uint64_t size;
    std::uint64_t alignment;
};

// The nearest multiple at or above value: for alignment 4, 11 gives 14 / 4 * 4 = 12, and 12 stays
// 12. The alignment must not be zero; callers pass 4 or 8.
std::uint64_t AlignUp(std::uint64_t value, std::uint64_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

// The description of our version note inside one note region.
std::optional<std::array<std::uint32_t, 4>> FindVersionNote(std::span<const unsigned char> notes,
                                                            std::uint64_t alignment)
{
    const std::string_view owner = kVersionNoteOwner;
    std::uint64_t position = 0;
    while (position + 12 <= notes.size()) {
        const unsigned char* header = notes.data() + position;
        const std::uint64_t nameSize = Little(header, 4);
        const std::uint64_t descriptionSize = Little(header + 4, 4);
        const std::uint64_t type = Little(header + 8, 4);
        const std::uint64_t nameStart = position + 12;
        const std::uint64_t descriptionStart = nameStart + AlignUp(nameSize, alignment);
        if (descriptionStart > notes.size() || descriptionSize > notes.size() - descriptionStart)
            return std::nullopt;
        const bool ours = type == kVersionNoteType && nameSize == owner.size() + 1 &&
                          std::memcmp(notes.data() + nameStart, owner.data(), owner.size() + 1) == 0;
        if (ours && descriptionSize >= 16) {
            std::array<std::uint32_t, 4> words{};
            for (std::size_t i = 0; i < words.size(); ++i)
                words[i] = static_cast<std::uint32_t>(Little(notes.data() + descriptionStart + 4 * i, 4));
            return words;
        }
        position = descriptionStart + AlignUp(descriptionSize, alignment);
    }
    return std::nullopt;
}

// Note regions listed by one of the header tables.
std::vector<NoteRegion> NoteRegions(FileBytes& file, const std::vector<unsigned char>& header, const ElfLayout& layout,
                                    bool sections)
{
    const std::uint64_t tableOffset =
        Little(header.data() + (sections ? layout.sectionTableOffset : layout.programTableOffset), layout.wordSize);
    const std::uint64_t entrySize =
        Little(header.data() + (sections ? layout.sectionEntrySize : layout.programEntrySize), 2);
    const std::uint64_t count = Little(header.data() + (sections ? layout.sectionCount : layout.programCount), 2);
    const std::size_t typeField = sections ? layout.sectionType : layout.segmentType;
    const std::size_t offsetField = sections ? layout.sectionOffset : layout.segmentOffset;
    const std::size_t sizeField = sections ? layout.sectionSize : layout.segmentSize;
    const std::size_t alignField = sections ? layout.sectionAlign : layout.segmentAlign;
    const std::uint32_t noteType = sections ? kSectionTypeNote : kSegmentTypeNote;

    std::vector<NoteRegion> regions;
    // The alignment is the last field read from an entry, so an entry that reaches its end covers
    // the others too: 0x30 + 8 = 56 bytes for 64-bit sections.
    if (tableOffset == 0 || count == 0 || entrySize < alignField + layout.wordSize)
        return regions;
    // Both factors are 16-bit values, so the product stays below 2^32.
    const auto table = file.Read(tableOffset, entrySize * count);
    if (!table)
        return regions;
    for (std::uint64_t i = 0; i < count; ++i) {
        const unsigned char* entry = table->data() + i * entrySize;
        if (Little(entry + typeField, 4) != noteType)
            continue;
        const std::uint64_t size = Little(entry + sizeField, layout.wordSize);
        // Notes are padded to 4 bytes, or 8 in a region aligned so.
        const std::uint64_t alignment = Little(entry + alignField, layout.wordSize) == 8 ? 8 : 4;
        if (size <= kLargestNoteRegion)
            regions.push_back({Little(entry + offsetField, layout.wordSize), size, alignment});
    }
    return regions;
}

std::optional<std::array<std::uint32_t, 4>> ReadVersionWords(const std::filesystem::path& path)
{
    FileBytes file(path);
    const auto identification = file.Read(0, 16);
    // The literal is split because E is a hex digit and would otherwise be taken into the \x
    // escape.
    if (!identification || std::memcmp(identification->data(), "\x7F" "ELF", 4) != 0)
        return std::nullopt;
    const unsigned char elfClass = (*identification)[4];
    const unsigned char byteOrder = (*identification)[5];
    if ((elfClass != 1 && elfClass != 2) || byteOrder != 1) // 32 or 64 bits, little-endian
        return std::nullopt;
    const ElfLayout& layout = elfClass == 1 ? kElf32 : kElf64;
    const auto header = file.Read(0, layout.headerSize);
    if (!header)
        return std::nullopt;
    // Program headers are tried whenever the sections yield no matching note, not only when there
    // is no section table. A region outside the file is skipped without failing the stream, so the
    // next one can still be read.
    for (const bool sections : {true, false}) {
        for (const NoteRegion& region : NoteRegions(file, *header, layout, sections)) {
            const auto notes = file.Read(region.offset, region.size);
            if (!notes)
                continue;
            if (const auto words = FindVersionNote(*notes, region.alignment))
                return words;
        }
    }
    return std::nullopt;
}

// The version words of the running program, from its note segments as the
// loader mapped them: what this build carries, with no file to open.
std::optional<std::array<std::uint32_t, 4>> RunningProgramVersionWords()
{
    std::optional<std::array<std::uint32_t, 4>> words;
    dl_iterate_phdr(
        [](dl_phdr_info* image, std::size_t, void* found) {
            auto& result = *static_cast<std::optional<std::array<std::uint32_t, 4>>*>(found);
            for (ElfW(Half) index = 0; index < image->dlpi_phnum && !result; ++index) {
                const ElfW(Phdr)& segment = image->dlpi_phdr[index];
                if (segment.p_type != PT_NOTE)
                    continue;
                const auto* start = reinterpret_cast<const unsigned char*>(image->dlpi_addr + segment.p_vaddr);
                result = FindVersionNote({start, static_cast<std::size_t>(segment.p_memsz)},
                                         segment.p_align == 8 ? 8 : 4);
            }
            return 1; // the program is always the first image
        },
        &words);
    return words;
}

} // namespace

VersionInfo ReadVersionInfo(const std::filesystem::path& file, bool product)
{
    VersionInfo info;
    const auto words = ReadVersionWords(file);
    if (!words) {
        info.text = kNoVersionInfo;
        return info;
    }
    // Words 0 and 1 carry the file version, 2 and 3 the product version. Each packs two numbers,
    // the first in its upper half: 0x00010003 gives major 1 and minor 3.
    const std::uint32_t high = (*words)[product ? 2 : 0];
    const std::uint32_t low = (*words)[product ? 3 : 1];
    info.major = high >> 16;
    info.minor = high & 0xFFFF;
    info.release = low >> 16;
    info.build = low & 0xFFFF;
    info.text = std::to_string(info.major) + "." + std::to_string(info.minor) + "." + std::to_string(info.release) +
                "." + std::to_string(info.build);
    return info;
}

namespace {

std::string ReleaseText(std::uint32_t high, std::uint32_t low)
{
    return std::to_string(high >> 16) + "." + std::to_string(high & 0xFFFF) + "." + std::to_string(low >> 16);
}

} // namespace

std::string ProgramVersionText(const std::filesystem::path& programFile)
{
    const VersionInfo info = ReadVersionInfo(programFile, false);
    // Built from the numbers and not from info.text, which has a fourth part and is a phrase when
    // no note was found.
    return std::to_string(info.major) + "." + std::to_string(info.minor) + "." + std::to_string(info.release);
}

std::string ProgramVersionText()
{
    // Read from memory, not from a file: it needs no /proc, and a rebuild
    // while the program runs does not change it.
    static const std::string captured = [] {
        const auto words = RunningProgramVersionWords();
        return words ? ReleaseText((*words)[0], (*words)[1]) : ReleaseText(0, 0);
    }();
    return captured;
}

} // namespace sysinfo
