/*
 * Finds the segment holding an address by having dl_iterate_phdr call ExamineObject for one loaded
 * object after another until it returns nonzero. Lookup carries the address in and the answer out,
 * and its kind stays NotLoaded when nothing matches.
 */
#include "platform/LoadedSegments.h"

#include <cstdint>
#include <link.h>

namespace platform {
namespace {

struct Lookup {
    std::uintptr_t address;
    SegmentKind kind;
};

int ExamineObject(dl_phdr_info* info, std::size_t, void* data)
{
    auto& lookup = *static_cast<Lookup*>(data);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD)
            continue;
        const std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
        // Subtracting after the first test avoids an overflow of start plus size. The size in
        // memory also covers zero-filled data that the file does not store.
        if (lookup.address >= start && lookup.address - start < header.p_memsz) {
            lookup.kind = (header.p_flags & PF_X) != 0 ? SegmentKind::Code : SegmentKind::Data;
            return 1;
        }
    }
    return 0;
}

} // namespace

SegmentKind SegmentKindAt(const void* address)
{
    Lookup lookup{reinterpret_cast<std::uintptr_t>(address), SegmentKind::NotLoaded};
    ::dl_iterate_phdr(ExamineObject, &lookup);
    return lookup.kind;
}

} // namespace platform
