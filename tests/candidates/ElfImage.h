#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace candidates_test {

// A 64-bit ELF program file read whole: its symbol table and the bytes of
// its loaded sections, by link-time address.
class ElfImage {
public:
    struct Symbol {
        std::uint64_t address;
        std::uint64_t size;
        bool isFunction;
    };

    // Throws std::runtime_error when the file is missing or not a 64-bit ELF
    // file with a symbol table.
    explicit ElfImage(const std::string& path);

    std::optional<Symbol> Find(const std::string& name) const;
    const std::map<std::string, Symbol>& Symbols() const { return symbols_; }

    // The file bytes of [address, address + size); empty when they do not lie
    // within one section with contents.
    std::span<const std::uint8_t> Bytes(std::uint64_t address, std::uint64_t size) const;

    // True when address lies in a loaded section that holds no code (data,
    // read-only data, the GOT, zero-filled data).
    bool IsData(std::uint64_t address) const;

private:
    struct Section {
        std::uint64_t address;
        std::uint64_t size;
        std::uint64_t fileOffset;
        bool hasContents;
        bool isCode;
    };

    const Section* SectionAt(std::uint64_t address) const;

    std::vector<std::uint8_t> file_;
    std::vector<Section> sections_;
    std::map<std::string, Symbol> symbols_;
};

} // namespace candidates_test
