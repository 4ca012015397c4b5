#include "program/GuestStart.h"

#include "guests/GuestLoading.h"
#include "guests/GuestProcess.h"
#include "modern/VectorRoutines.h"
#include "platform/ChildProcess.h"
#include "registry/CandidateRegistry.h"

#include <chrono>

namespace program {
namespace {

std::vector<std::string> FieldNames()
{
    std::vector<std::string> names;
    for (const registry::Entry& entry : registry::Entries())
        names.emplace_back(entry.displayName);
    return names;
}

// The names of our vector routines, usable here or not.
std::vector<std::string> OurRoutineNames()
{
    std::vector<std::string> names;
    for (const modern::VectorRoutine& routine : modern::VectorRoutines())
        names.emplace_back(routine.name);
    return names;
}

// The load's answer: the guest's alignment digit, or why it was refused.
bool LoadApart(const guests::PlannedGuest& guest, char& digit, std::string& reason)
{
    const guests::TaskAnswer answer = guests::RunGuestTask(
        guests::TaskFor(guests::TaskKind::Load, {guest.parsed.path, guest.parsed.symbol, guest.parsed.name}));
    if (answer.answer && answer.answer->kind == guests::FrameKind::Loaded && answer.answer->bytes.size() == 1) {
        digit = answer.answer->bytes[0];
        return true;
    }
    if (answer.answer && answer.answer->kind == guests::FrameKind::Refused)
        reason = answer.answer->bytes;
    else
        reason = answer.end.text + " while loading";
    return false;
}

} // namespace

std::vector<std::string> StartGuests(const std::vector<std::string>& candidates, bool console,
                                     const std::string& worker, int limitSeconds)
{
    if (candidates.empty())
        return {};
    // A guest's process may start others that leave its group; they come
    // back to this program when their parent ends, to be ended too.
    platform::AdoptOrphansOfChildren();
    guests::SetGuestProcesses(worker, std::chrono::seconds(limitSeconds));
    const guests::GuestPlan plan = guests::PlanGuests(candidates, FieldNames(), OurRoutineNames());
    if (console && !plan.errors.empty())
        return plan.errors;
    std::vector<std::string> errors = plan.errors;
    for (const guests::PlannedGuest& guest : plan.guests) {
        char digit = '0';
        std::string reason;
        if (LoadApart(guest, digit, reason))
            guests::AppendApartGuest({guest.parsed.path, guest.parsed.symbol, guest.parsed.name}, digit);
        else
            errors.push_back(std::string(guests::kCandidateOption) + guest.value + ": " + guest.parsed.path + ": " +
                             reason);
    }
    return errors;
}

void EndGuests()
{
    guests::RemoveApartGuests();
    registry::RemoveAppendedEntries();
}

} // namespace program
