#include "registry/GuestEntries.h"

#include <algorithm>

namespace registry {
namespace {

std::vector<Guest>& StoredGuests()
{
    static std::vector<Guest> guests;
    return guests;
}

} // namespace

void SetGuests(std::vector<Guest> guests)
{
    StoredGuests() = std::move(guests);
}

std::span<const Guest> Guests()
{
    return StoredGuests();
}

bool IsGuestName(std::string_view displayName)
{
    const std::vector<Guest>& guests = StoredGuests();
    return std::any_of(guests.begin(), guests.end(), [&](const Guest& guest) { return guest.displayName == displayName; });
}

} // namespace registry
