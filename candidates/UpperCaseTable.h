#pragma once

#include <cstdint>

namespace candidates {

// A family's upper-case table on the heap, built at module initialisation:
// entry b is the first byte of the ASCII upper-casing of the one-byte string
// holding b. The caller owns it and releases it with ReleaseUpperCaseTable.
std::uint8_t* NewUpperCaseTable();

// Frees a table from NewUpperCaseTable and clears the pointer; a null pointer
// is left alone, so releasing twice is harmless.
void ReleaseUpperCaseTable(std::uint8_t*& table);

} // namespace candidates
