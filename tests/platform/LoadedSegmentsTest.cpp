/*
 * Checks how SegmentKindAt sorts an address: code, data, or not part of a loaded program or
 * library. Each row pairs an address of known origin with the kind expected for it.
 */
#include "platform/LoadedSegments.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace platform_test {
namespace {

// Writable, so in a data segment whatever the linker does with constants.
int loadedData = 1;

void LoadedCode() {}

TEST(LoadedSegmentsTest, CodeDataAndTheRestAreToldApart)
{
    using platform::SegmentKind;
    const auto heap = std::make_unique<int>(3);
    int stack = 4;
    struct Case {
        const char* what;
        const void* address;
        SegmentKind kind;
    };
    // The library function shows that shared libraries count as well as the program itself. Heap
    // and stack are valid memory but belong to no loaded file, and address 16 is never read, just
    // looked up.
    const Case cases[] = {
        {"a function of the program", reinterpret_cast<const void*>(&LoadedCode), SegmentKind::Code},
        {"a function of the C library", reinterpret_cast<const void*>(&std::abort), SegmentKind::Code},
        {"a variable", &loadedData, SegmentKind::Data},
        {"the heap", heap.get(), SegmentKind::NotLoaded},
        {"the stack", &stack, SegmentKind::NotLoaded},
        {"the first page", reinterpret_cast<const void*>(16), SegmentKind::NotLoaded},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(platform::SegmentKindAt(row.address), row.kind);
    }
}

} // namespace
} // namespace platform_test
