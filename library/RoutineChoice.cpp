/*
 * Decides which routine a machine gets and explains the decision in words. A name is settled
 * first, from the forced text, the winners table or the reference, in that order; only then is the
 * processor asked whether it can run that routine. The reason travels with the choice, and
 * ReasonText must be given the same tag and forced text to describe it truly.
 */
#include "library/RoutineChoice.h"

#include "library/LibraryRoutines.h"

#include <optional>

namespace library {

namespace {

Choice NamedChoice(std::string_view tag, std::span<const Winner> winners, const char* forced)
{
    bool forcedUnknown = false;
    if (forced != nullptr) {
        if (const std::optional<std::size_t> routine = FindRoutine(forced))
            return {*routine, STRICOMP_FORCED};
        forcedUnknown = true;
    }
    // A row whose routine is not found does not end the search; a later row of the same tag may
    // still serve.
    for (const Winner& row : winners) {
        if (row.tag != tag)
            continue;
        if (const std::optional<std::size_t> routine = FindRoutine(row.routine))
            return {*routine, forcedUnknown ? STRICOMP_UNKNOWN_FORCED_TABLE : STRICOMP_WINNERS_TABLE};
    }
    return {kReferenceRoutine, forcedUnknown ? STRICOMP_UNKNOWN_FORCED_FALLBACK : STRICOMP_REFERENCE_FALLBACK};
}

} // namespace

Choice ChooseRoutine(std::string_view tag, std::span<const Winner> winners, const char* forced,
                     sysinfo::CpuIdSource& cpuid)
{
    const Choice named = NamedChoice(tag, winners, forced);
    if (RoutineUsable(named.routine, cpuid))
        return named;
    // The reference is usable on any processor, so a reason other than forced means here that the
    // winners table named the routine.
    return {BestUsableVectorRoutine(cpuid).value_or(kReferenceRoutine), STRICOMP_NOT_USABLE, named.routine,
            named.reason != STRICOMP_FORCED};
}

std::string ReasonText(const Choice& choice, std::string_view tag, const char* forced)
{
    const std::string table = "the winners table's entry for " + std::string(tag);
    const std::string fallback = "the reference: the winners table has no entry for " + std::string(tag);
    // Built for every reason, so a null forced must become empty text: a std::string cannot be
    // made from a null pointer.
    const std::string ignored =
        "STRICOMP_IMPLEMENTATION=" + std::string(forced != nullptr ? forced : "") +
        " names no routine and is ignored; ";
    switch (choice.reason) {
    case STRICOMP_WINNERS_TABLE: return table;
    case STRICOMP_REFERENCE_FALLBACK: return fallback;
    case STRICOMP_FORCED: return "forced by STRICOMP_IMPLEMENTATION";
    case STRICOMP_UNKNOWN_FORCED_TABLE: return ignored + table;
    case STRICOMP_UNKNOWN_FORCED_FALLBACK: return ignored + fallback;
    case STRICOMP_NOT_USABLE:
        return std::string(Routines()[choice.passedOver].name) + ", " +
               (choice.passedOverFromTable ? table : std::string("forced by STRICOMP_IMPLEMENTATION")) +
               ", is not usable on this processor; instead the widest usable vector routine";
    }
    return {};
}

} // namespace library
