#include "registry/GuestEntries.h"

#include "registry/CandidateRegistry.h"

#include <algorithm>

namespace registry {

bool IsGuestName(std::string_view displayName)
{
    const std::span<const Entry> entries = Entries().subspan(static_cast<std::size_t>(FixedEntryCount()));
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& entry) { return entry.isGuest && entry.displayName == displayName; });
}

} // namespace registry
