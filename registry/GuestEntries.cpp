#include "registry/GuestEntries.h"

#include "registry/CandidateRegistry.h"

#include <algorithm>

namespace registry {
namespace {

struct GuestRows {
    std::vector<Guest> guests;
    // The field's rows, then one per guest naming its stored display name.
    std::vector<Entry> entries;
};

GuestRows& Rows()
{
    static GuestRows rows;
    return rows;
}

} // namespace

void SetGuests(std::vector<Guest> guests)
{
    GuestRows& rows = Rows();
    rows.guests = std::move(guests);
    rows.entries.assign(FieldEntries().begin(), FieldEntries().end());
    for (const Guest& guest : rows.guests)
        rows.entries.push_back({guest.displayName.c_str(), guest.function});
}

std::span<const Guest> Guests()
{
    return Rows().guests;
}

std::span<const Entry> Entries()
{
    const GuestRows& rows = Rows();
    return rows.guests.empty() ? FieldEntries() : std::span<const Entry>(rows.entries);
}

bool IsGuestName(std::string_view displayName)
{
    const std::vector<Guest>& guests = Rows().guests;
    return std::any_of(guests.begin(), guests.end(), [&](const Guest& guest) { return guest.displayName == displayName; });
}

} // namespace registry
