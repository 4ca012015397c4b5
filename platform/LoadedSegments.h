#pragma once

namespace platform {

// What holds an address among the segments the program and its libraries
// were loaded into: code (an executable segment), data (any other loaded
// segment), or neither (the heap, a stack, an unmapped address).
enum class SegmentKind { Code, Data, NotLoaded };

// Looks the address up in the program headers of every loaded object.
SegmentKind SegmentKindAt(const void* address);

} // namespace platform
