/*
 * Checks how version numbers are read from a note inside ELF files. The helpers build small ELF
 * images in a string, byte by byte, the fixture writes them to a temporary folder, and
 * ReadVersionInfo and ProgramVersionText read them back. The images reach the same notes through a
 * program header and a section header, either of which can be switched off or damaged, so the
 * tests can show that one table is enough. Further tests feed in truncated, damaged and random
 * files, and the last one reads the note of the test program itself.
 */
#include "sysinfo/VersionInfo.h"

#include "platform/ExecutablePath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace sysinfo_test {
namespace {

using namespace sysinfo;

namespace fs = std::filesystem;

// Writes the low byte first, so 62 in two bytes becomes 3E 00. The string grows with zero bytes
// when the field lies beyond its end; otherwise the old bytes are overwritten in place and the
// length stays the same.
void PutLittle(std::string& bytes, std::size_t offset, std::uint64_t value, std::size_t size)
{
    if (bytes.size() < offset + size)
        bytes.resize(offset + size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void AppendLittle(std::string& bytes, std::uint64_t value, std::size_t size)
{
    PutLittle(bytes, bytes.size(), value, size);
}

// One ELF note: sizes, type, owner name and description, each padded to 4 bytes.
std::string Note(const std::string& owner, std::uint32_t type, const std::vector<std::uint32_t>& words)
{
    std::string note;
    // The stored name size includes the terminating zero but not the padding that follows it.
    AppendLittle(note, owner.size() + 1, 4);
    AppendLittle(note, 4 * words.size(), 4);
    AppendLittle(note, type, 4);
    note += owner;
    // Adds the terminating zero and then pads to a multiple of 4. "GNU" gets 1 + 0 bytes and takes
    // 4; a name of 4 characters gets 1 + 3 and takes 8. The description consists of 4-byte words
    // and needs no padding.
    note.resize(note.size() + 1 + (3 - owner.size() % 4), '\0');
    for (const std::uint32_t word : words)
        AppendLittle(note, word, 4);
    return note;
}

// The file version comes first and the product version second. Each word holds two numbers, the
// upper 16 bits before the lower: 0x0007007B is 7 and 123.
std::string VersionNote(std::uint32_t fileHigh, std::uint32_t fileLow, std::uint32_t productHigh,
                        std::uint32_t productLow)
{
    return Note(kVersionNoteOwner, kVersionNoteType, {fileHigh, fileLow, productHigh, productLow});
}

// Selects the 64-bit or 32-bit layout and which of the two tables the header announces. The tests
// fill it by position, so the order of the members matters.
struct ElfShape {
    bool is64 = true;
    bool sectionHeaders = true;
    bool programHeaders = true;
};

// A minimal ELF file: header, one PT_NOTE program header, the notes, and a
// section table with a null section and one SHT_NOTE section.
std::string ElfWithNotes(const std::string& notes, ElfShape shape = {})
{
    const std::size_t word = shape.is64 ? 8 : 4;
    const std::size_t headerSize = shape.is64 ? 64 : 52;
    const std::size_t programEntry = shape.is64 ? 56 : 32;
    const std::size_t sectionEntry = shape.is64 ? 64 : 40;
    // The notes directly follow the single program header, at 64 + 56 = 120 in a 64-bit file and
    // 52 + 32 = 84 in a 32-bit one.
    const std::size_t notesOffset = headerSize + programEntry;
    const std::size_t sectionsOffset = notesOffset + notes.size();

    // The literal is split because a hex escape takes as many hex digits as follow, and the 'E' of
    // "ELF" would be read as part of it.
    std::string file = "\x7F" "ELF";
    file += static_cast<char>(shape.is64 ? 2 : 1);
    file += '\x01'; // little-endian
    file += '\x01'; // version
    file.resize(16, '\0');
    PutLittle(file, 16, 2, 2); // executable
    PutLittle(file, 18, shape.is64 ? 62 : 3, 2);
    PutLittle(file, 20, 1, 4);
    const std::size_t phoff = shape.is64 ? 0x20 : 0x1C;
    const std::size_t shoff = shape.is64 ? 0x28 : 0x20;
    const std::size_t sizes = shape.is64 ? 0x34 : 0x28;
    // Switching a table off clears its offset here and its count below, but its bytes are still
    // written. With both off, the notes are in the file and nothing points to them.
    PutLittle(file, phoff, shape.programHeaders ? headerSize : 0, word);
    PutLittle(file, shoff, shape.sectionHeaders ? sectionsOffset : 0, word);
    // From here six 2-byte fields follow one another: header size, program entry size and count,
    // section entry size and count, and the index of the name section.
    PutLittle(file, sizes, headerSize, 2);
    PutLittle(file, sizes + 2, programEntry, 2);
    PutLittle(file, sizes + 4, shape.programHeaders ? 1 : 0, 2);
    PutLittle(file, sizes + 6, sectionEntry, 2);
    PutLittle(file, sizes + 8, shape.sectionHeaders ? 2 : 0, 2);
    PutLittle(file, sizes + 10, 0, 2);

    // PT_NOTE segment.
    PutLittle(file, headerSize, 4, 4);
    // The two classes differ in field widths and also in field positions, so each needs its own
    // offsets. The length is stored twice, as the size in the file and the size in memory.
    if (shape.is64) {
        PutLittle(file, headerSize + 8, notesOffset, 8);
        PutLittle(file, headerSize + 0x20, notes.size(), 8);
        PutLittle(file, headerSize + 0x28, notes.size(), 8);
        PutLittle(file, headerSize + 0x30, 4, 8);
    } else {
        PutLittle(file, headerSize + 4, notesOffset, 4);
        PutLittle(file, headerSize + 0x10, notes.size(), 4);
        PutLittle(file, headerSize + 0x14, notes.size(), 4);
        PutLittle(file, headerSize + 0x1C, 4, 4);
    }
    file.resize(notesOffset, '\0');
    file += notes;

    // Null section, then the SHT_NOTE section.
    file.resize(sectionsOffset + 2 * sectionEntry, '\0');
    // Skips the null section, whose zero bytes came from the resize above, and fills the second
    // entry.
    const std::size_t note = sectionsOffset + sectionEntry;
    PutLittle(file, note + 4, 7, 4);
    if (shape.is64) {
        PutLittle(file, note + 0x18, notesOffset, 8);
        PutLittle(file, note + 0x20, notes.size(), 8);
        PutLittle(file, note + 0x30, 4, 8);
    } else {
        PutLittle(file, note + 0x10, notesOffset, 4);
        PutLittle(file, note + 0x14, notes.size(), 4);
        PutLittle(file, note + 0x20, 4, 4);
    }
    return file;
}

class VersionInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folders, which matters because TearDown deletes the whole folder.
        folder_ = fs::temp_directory_path() / ("dovi_version_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path Write(const std::string& bytes)
    {
        // The counter gives each call a new file. The temporary stream is destroyed at the end of
        // the next statement, so the bytes are written out before the path is returned.
        const fs::path path = folder_ / ("file" + std::to_string(counter_++));
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path folder_;
    int counter_ = 0;
};

// The result expected when no usable note is found: four zeros and a fixed text.
// ProgramVersionText gives "0.0.0" in that case, not this text.
const VersionInfo kNoVersion{0, 0, 0, 0, "No version info"};
const std::string kVersion2 = VersionNote(0x00020000, 0x0007007B, 0x00030001, 0x00000002); // 2.0.7.123, 3.1.0.2

TEST_F(VersionInfoTest, ReadsFileOrProductVersionOfEveryShape)
{
    // This foreign note is placed before the version note, so the reader must step over it by its
    // sizes and cannot just take the first note.
    const std::string buildId = Note("GNU", 3, {0x11111111, 0x22222222});
    for (const ElfShape shape : {ElfShape{true, true, true}, ElfShape{false, true, true}, ElfShape{true, false, true},
                                 ElfShape{true, true, false}, ElfShape{false, false, true}}) {
        const fs::path file = Write(ElfWithNotes(buildId + kVersion2, shape));
        EXPECT_EQ(ReadVersionInfo(file, false), (VersionInfo{2, 0, 7, 123, "2.0.7.123"}));
        EXPECT_EQ(ReadVersionInfo(file, true), (VersionInfo{3, 1, 0, 2, "3.1.0.2"}));
        EXPECT_EQ(ProgramVersionText(file), "2.0.7");
    }
}

TEST_F(VersionInfoTest, FilesWithoutTheNoteHaveNoVersion)
{
    const std::vector<std::string> files = {
        "",
        "plain text, not a program\n",
        ElfWithNotes(""),
        ElfWithNotes(Note("GNU", 3, {1, 2, 3, 4})),
        ElfWithNotes(Note(kVersionNoteOwner, 2, {0x00020000, 0x0007007B, 0, 0})), // another note type
        ElfWithNotes(Note("DovIZuraV", kVersionNoteType, {0x00020000, 0x0007007B, 0, 0})),
        ElfWithNotes(Note(kVersionNoteOwner, kVersionNoteType, {0x00020000, 0x0007007B})), // too short
        ElfWithNotes(kVersion2, {true, false, false}),
    };
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(ReadVersionInfo(Write(files[i]), false), kNoVersion) << "file " << i;
    // A missing path and a directory must give the same result as a file without the note, not an
    // exception.
    EXPECT_EQ(ReadVersionInfo(folder_ / "missing", false), kNoVersion);
    EXPECT_EQ(ReadVersionInfo(folder_, false), kNoVersion);
    EXPECT_EQ(ProgramVersionText(folder_ / "missing"), "0.0.0");

    std::string bigEndian = ElfWithNotes(kVersion2);
    // Byte 5 of the header states the byte order, and 2 means big-endian. The rest of the image
    // stays valid, so this byte alone causes the rejection.
    bigEndian[5] = '\x02';
    EXPECT_EQ(ReadVersionInfo(Write(bigEndian), false), kNoVersion);
}

TEST_F(VersionInfoTest, TruncatedFilesNeverReadBeyondTheirEnd)
{
    for (const bool is64 : {true, false}) {
        const std::string whole = ElfWithNotes(kVersion2, {is64, true, true});
        const fs::path file = Write("");
        // Tries each length from 0 up to one byte less than the whole, so cuts fall inside the
        // header, the program header, the notes and the section table.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, length);
            const VersionInfo info = ReadVersionInfo(file, false);
            // Cut after the notes, the program header still leads to them.
            const bool notesComplete = length >= whole.find(kVersion2) + kVersion2.size();
            EXPECT_EQ(info, (notesComplete ? VersionInfo{2, 0, 7, 123, "2.0.7.123"} : kNoVersion)) << length;
        }
    }
}

TEST_F(VersionInfoTest, GarbageSizesAndOffsetsGiveNoVersion)
{
    std::string hugeNote = kVersion2;
    // A name size of 0xFFFFFFFF becomes 0 when it is rounded up to a multiple of 4 in 32 bits, so
    // a bounds check made after such rounding would pass.
    PutLittle(hugeNote, 0, 0xFFFFFFFF, 4); // owner name size
    std::string hugeDescription = kVersion2;
    PutLittle(hugeDescription, 4, 0xFFFFFFF0, 4);
    for (const std::string& notes : {hugeNote, hugeDescription})
        EXPECT_EQ(ReadVersionInfo(Write(ElfWithNotes(notes)), false), kNoVersion);

    // Offsets and sizes of both tables and of the note regions set to extremes.
    const std::string whole = ElfWithNotes(kVersion2);
    // The fields are the offsets of the program and section tables, then offset and size of the
    // segment, then offset and size of the note section, whose 64-byte header ends the file. Only
    // one field is damaged in each copy, which leaves the other path to the note intact.
    for (const std::size_t field : {0x20UL, 0x28UL, 64UL + 8, 64UL + 0x20, whole.size() - 64 + 0x18,
                                    whole.size() - 64 + 0x20}) {
        for (const std::uint64_t value : {0xFFFFFFFFFFFFFFFFULL, 0x7FFFFFFFFFFFFFF0ULL, 0x100000ULL}) {
            std::string damaged = whole;
            PutLittle(damaged, field, value, 8);
            const VersionInfo info = ReadVersionInfo(Write(damaged), false);
            // The other table still leads to the note.
            EXPECT_EQ(info.text, "2.0.7.123") << std::hex << field << " " << value;
        }
    }

    // The fixed seed produces the same noise in each run, so a failure can be repeated.
    std::mt19937 random(20261222);
    std::string noise(4096, '\0');
    for (int round = 0; round < 200; ++round) {
        for (char& byte : noise)
            byte = static_cast<char>(random());
        // Written after the noise so that the file starts as a 64-bit little-endian ELF and the
        // random bytes behind it are treated as offsets, sizes and counts.
        std::memcpy(noise.data(), "\x7F" "ELF\x02\x01", 6);
        EXPECT_EQ(ReadVersionInfo(Write(noise), round % 2 == 0), kNoVersion);
    }
}

// Depends on the note linked into the test program, with equal file and product versions. The
// expected numbers must change together with the build's version.
TEST_F(VersionInfoTest, ThisProgramCarriesTheBuildsVersionNote)
{
    const VersionInfo expected{1, 3, 1, 9, "1.3.1.9"};
    EXPECT_EQ(ReadVersionInfo(platform::ExecutablePath(), false), expected);
    EXPECT_EQ(ReadVersionInfo(platform::ExecutablePath(), true), expected);
    EXPECT_EQ(ProgramVersionText(), "1.3.1");
}

} // namespace
} // namespace sysinfo_test
