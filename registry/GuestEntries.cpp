/*
 * Tells guests from other entries by scanning what stands behind the fixed field.
 */
#include "registry/GuestEntries.h"

#include "registry/CandidateRegistry.h"

#include <algorithm>

namespace registry {
namespace {

template <class Predicate>
bool AnyGuest(Predicate matches)
{
    const std::span<const Entry> entries = Entries().subspan(static_cast<std::size_t>(FixedEntryCount()));
    // The flag is tested as well, since AppendEntry also accepts entries that are not guests.
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& entry) { return entry.isGuest && matches(entry); });
}

} // namespace

bool IsGuestName(std::string_view displayName)
{
    // Compares characters, not pointers, because the displayName parameter is a string_view.
    return AnyGuest([&](const Entry& entry) { return entry.displayName == displayName; });
}

bool IsGuestFunction(CandidateFunction function)
{
    return AnyGuest([&](const Entry& entry) { return entry.function == function; });
}

} // namespace registry
