/*
 * Reads an ELF64 file into memory once and answers name and address queries from that copy. The
 * constructor walks the section headers, keeping the loaded sections and the defined symbols, and
 * throws if a header or symbol entry would run past the end of the file. Afterwards nothing
 * changes. Bytes and IsData both go through SectionAt, which maps a link-time address to its
 * section; a query that finds nothing returns an empty result instead of throwing.
 */
#include "ElfImage.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace candidates_test {
namespace {

template <class T>
T ReadAt(const std::vector<std::uint8_t>& file, std::uint64_t offset)
{
    // Subtracting only once offset is known to be in range keeps a huge offset from wrapping
    // round.
    if (offset > file.size() || file.size() - offset < sizeof(T))
        throw std::runtime_error("ELF file truncated");
    T value;
    // Copied, not cast, because offset need not be aligned for T.
    std::memcpy(&value, file.data() + offset, sizeof(T));
    return value;
}

} // namespace

ElfImage::ElfImage(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        throw std::runtime_error("cannot open " + path);
    file_.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());

    const auto header = ReadAt<Elf64_Ehdr>(file_, 0);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        throw std::runtime_error(path + " is not a 64-bit ELF file");

    std::vector<Elf64_Shdr> headers;
    for (unsigned i = 0; i < header.e_shnum; ++i)
        headers.push_back(ReadAt<Elf64_Shdr>(file_, header.e_shoff + std::uint64_t{i} * header.e_shentsize));

    const Elf64_Shdr* symbolTable = nullptr;
    for (const Elf64_Shdr& section : headers) {
        // SHT_NOBITS sections such as .bss have addresses but no bytes in the file.
        if ((section.sh_flags & SHF_ALLOC) != 0)
            sections_.push_back({section.sh_addr, section.sh_size, section.sh_offset, section.sh_type != SHT_NOBITS,
                                 (section.sh_flags & SHF_EXECINSTR) != 0});
        if (section.sh_type == SHT_SYMTAB)
            symbolTable = &section;
    }
    // For a symbol table, sh_link is the index of its string table, used just below.
    if (symbolTable == nullptr || symbolTable->sh_link >= headers.size())
        throw std::runtime_error(path + " has no symbol table");

    const Elf64_Shdr& names = headers[symbolTable->sh_link];
    // A remnant shorter than one entry is ignored: with 24-byte entries, a size of 50 gives
    // offsets 0 and 24.
    for (std::uint64_t offset = 0; offset + sizeof(Elf64_Sym) <= symbolTable->sh_size; offset += sizeof(Elf64_Sym)) {
        const auto symbol = ReadAt<Elf64_Sym>(file_, symbolTable->sh_offset + offset);
        if (symbol.st_name == 0 || symbol.st_name >= names.sh_size || symbol.st_shndx == SHN_UNDEF)
            continue;
        const char* name = reinterpret_cast<const char*>(file_.data() + names.sh_offset + symbol.st_name);
        // strnlen stops at the string table's end if no terminator comes first. When a name occurs
        // twice, the later entry wins.
        symbols_[std::string(name, strnlen(name, names.sh_size - symbol.st_name))] = {
            symbol.st_value, symbol.st_size, ELF64_ST_TYPE(symbol.st_info) == STT_FUNC};
    }
}

std::optional<ElfImage::Symbol> ElfImage::Find(const std::string& name) const
{
    const auto found = symbols_.find(name);
    if (found == symbols_.end())
        return std::nullopt;
    return found->second;
}

const ElfImage::Section* ElfImage::SectionAt(std::uint64_t address) const
{
    for (const Section& section : sections_)
        if (address >= section.address && address - section.address < section.size)
            return &section;
    return nullptr;
}

std::span<const std::uint8_t> ElfImage::Bytes(std::uint64_t address, std::uint64_t size) const
{
    const Section* section = SectionAt(address);
    // Address 0x10F0 in a section at 0x1000 of size 0x100 leaves 0x10 bytes, so a request for 0x11
    // is refused.
    if (section == nullptr || !section->hasContents || section->address + section->size - address < size)
        return {};
    const std::uint64_t offset = section->fileOffset + (address - section->address);
    if (offset > file_.size() || file_.size() - offset < size)
        return {};
    return {file_.data() + offset, static_cast<std::size_t>(size)};
}

bool ElfImage::IsData(std::uint64_t address) const
{
    const Section* section = SectionAt(address);
    return section != nullptr && !section->isCode;
}

} // namespace candidates_test
