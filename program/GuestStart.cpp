/*
 * Turns candidate values into registry entries behind the fixed field and takes them out again, by
 * planning first, loading second and appending last.
 */
#include "program/GuestStart.h"

#include "guests/GuestLoading.h"
#include "registry/CandidateRegistry.h"

namespace program {

std::vector<std::string> StartGuests(const std::vector<std::string>& candidates, bool console,
                                     platform::DynamicLoader& loader)
{
    if (candidates.empty())
        return {};
    std::vector<std::string> fieldNames;
    for (const registry::Entry& entry : registry::Entries())
        fieldNames.emplace_back(entry.displayName);
    const guests::GuestPlan plan = guests::PlanGuests(candidates, fieldNames);
    // A window run carries on past planning errors with whatever guests the plan still holds.
    if (console && !plan.errors.empty())
        return plan.errors;
    const guests::GuestLoad load = guests::LoadGuests(plan.guests, loader);
    for (const guests::LoadedGuest& guest : load.guests)
        registry::AppendEntry(guest.name, guest.function, true);
    // Guests that loaded stay registered even when messages are returned.
    std::vector<std::string> errors = plan.errors;
    errors.insert(errors.end(), load.errors.begin(), load.errors.end());
    return errors;
}

void EndGuests()
{
    registry::RemoveAppendedEntries();
}

} // namespace program
