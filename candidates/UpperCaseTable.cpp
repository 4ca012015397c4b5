/*
 * Builds and frees a 256-entry heap table, so that folding a byte becomes one lookup.
 */
#include "candidates/UpperCaseTable.h"

#include "candidates/CaseFolding.h"

#include <algorithm>
#include <string>

namespace candidates {
namespace {

std::string AsciiUpperCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(FoldToUpper(static_cast<std::uint8_t>(c))); });
    return text;
}

} // namespace

std::uint8_t* NewUpperCaseTable()
{
    auto* table = new std::uint8_t[256];
    // The counter is wider than a byte because it must reach 256 to end the loop; a uint8_t would
    // wrap to 0.
    for (unsigned byte = 0; byte < 256; ++byte)
        table[byte] = static_cast<std::uint8_t>(AsciiUpperCase(std::string(1, static_cast<char>(byte)))[0]);
    return table;
}

void ReleaseUpperCaseTable(std::uint8_t*& table)
{
    delete[] table;
    table = nullptr;
}

} // namespace candidates
