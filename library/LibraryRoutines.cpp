#include "library/LibraryRoutines.h"

#include "candidates/FieldTable.h"
#include "modern/VectorUsability.h"

#include <algorithm>
#include <array>
#include <type_traits>

namespace library {
namespace {

using candidates::FieldCopy;

// The field's routines are handed out as they are: int is the field's 32-bit result.
static_assert(std::is_same_v<CandidateFunction, stricomp_function>);

// The library takes each algorithm's first copy (its "_a", the reference's
// only one): the copies of an algorithm are the same instructions at other
// code alignments, and the first is the one every algorithm has.
constexpr bool IsFirstCopy(std::size_t index)
{
    const auto copies = candidates::FieldCopies();
    const std::string_view algorithm = copies[index].algorithm.name;
    return std::none_of(copies.begin(), copies.begin() + static_cast<std::ptrdiff_t>(index),
                        [&](const FieldCopy& earlier) { return earlier.algorithm.name == algorithm; });
}

constexpr std::size_t kAlgorithmCount = [] {
    std::size_t count = 0;
    for (std::size_t index = 0; index < candidates::FieldCopies().size(); ++index)
        count += IsFirstCopy(index) ? 1 : 0;
    return count;
}();

constexpr std::size_t kVectorCount = std::size(modern::kVectorRoutines);

// A vector routine is an algorithm of its own: its name is both.
constexpr std::array<Routine, kAlgorithmCount + kVectorCount> kRoutines = [] {
    std::array<Routine, kAlgorithmCount + kVectorCount> routines{};
    std::size_t next = 0;
    for (std::size_t index = 0; index < candidates::FieldCopies().size(); ++index) {
        const FieldCopy& copy = candidates::FieldCopies()[index];
        if (IsFirstCopy(index))
            routines[next++] = {copy.displayName, copy.algorithm.name.data(), copy.function};
    }
    for (const modern::VectorRoutine& vector : modern::kVectorRoutines)
        routines[next++] = {vector.name.data(), vector.name.data(), vector.function};
    return routines;
}();

static_assert(std::string_view(kRoutines[kReferenceRoutine].name) == "StrIComp_RTL");
static_assert(kRoutines.size() <= kMostRoutines);

} // namespace

std::span<const Routine> Routines()
{
    return kRoutines;
}

std::optional<std::size_t> FindRoutine(std::string_view name)
{
    for (std::size_t vector = 0; vector < kVectorCount; ++vector)
        if (name == modern::kVectorRoutines[vector].name)
            return kAlgorithmCount + vector;
    for (const FieldCopy& copy : candidates::FieldCopies()) {
        if (name != copy.displayName && name != copy.algorithm.name)
            continue;
        for (std::size_t index = 0; index < kRoutines.size(); ++index)
            if (copy.algorithm.name == kRoutines[index].algorithm)
                return index;
    }
    return std::nullopt;
}

bool RoutineUsable(std::size_t routine, sysinfo::CpuIdSource& cpuid)
{
    return routine < kAlgorithmCount || modern::FeatureUsable(modern::kVectorRoutines[routine - kAlgorithmCount].feature, cpuid);
}

std::optional<std::size_t> BestUsableVectorRoutine(sysinfo::CpuIdSource& cpuid)
{
    for (std::size_t vector = kVectorCount; vector-- > 0;)
        if (RoutineUsable(kAlgorithmCount + vector, cpuid))
            return kAlgorithmCount + vector;
    return std::nullopt;
}

} // namespace library
