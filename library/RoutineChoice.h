#pragma once

#include "library/Winner.h"
#include "library/public/stricomp.h"
#include "sysinfo/CpuIdSource.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace library {

struct Choice {
    std::size_t routine; // index into Routines()
    stricomp_reason reason;
    // For STRICOMP_NOT_USABLE: the routine named, which the processor cannot
    // run, and whether the winners table (not STRICOMP_IMPLEMENTATION) named it.
    std::size_t passedOver = 0;
    bool passedOverFromTable = false;

    bool operator==(const Choice&) const = default;
};

// The routine for a machine of the given tag: the one forced names (a field
// entry's or an algorithm's name) when it names one; else the winners row of
// the tag; else the reference. Null forced means nothing was forced. A named
// routine the processor behind cpuid cannot run gives way to the widest
// vector routine it can, or else the reference.
Choice ChooseRoutine(std::string_view tag, std::span<const Winner> winners, const char* forced,
                     sysinfo::CpuIdSource& cpuid = sysinfo::SystemCpuIdSource());

// The choice's reason as a sentence, e.g. "the winners table's entry for Dothan".
std::string ReasonText(const Choice& choice, std::string_view tag, const char* forced);

} // namespace library
