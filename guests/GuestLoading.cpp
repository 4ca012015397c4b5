/*
 * Turns the --candidate values into callable routines in two passes. PlanGuests parses each value
 * and settles its name without opening a library; LoadGuests then opens the libraries of the
 * accepted guests and looks up their symbols. Both go on past a bad value and collect one message
 * for it, so a single run can report several mistakes, and both keep the order of the switches.
 */
#include "guests/GuestLoading.h"

#include "candidates/EntryAlgorithm.h"

#include "StrICompCandidate.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

namespace guests {
namespace {

// The authors' header and the program agree on the routine's form.
static_assert(std::is_same_v<StrICompCandidateFunction, CandidateFunction>);

std::string Message(const std::string& value, const std::string& reason)
{
    return std::string(kCandidateOption) + value + ": " + reason;
}

std::string NameTakenReason(const GuestSwitch& parsed, const std::string& holder)
{
    // The hint is added for a default name alone; a user who wrote =NAME already knows how to
    // choose another.
    std::string reason = "the name \"" + parsed.name + "\" is already " + holder;
    if (!parsed.named)
        reason += "; give this one another with =NAME";
    return reason;
}

} // namespace

GuestPlan PlanGuests(const std::vector<std::string>& values, const std::vector<std::string>& fieldNames,
                     const std::vector<std::string>& ourNames)
{
    GuestPlan plan;
    for (const std::string& value : values) {
        GuestSwitch parsed;
        try {
            parsed = ParseGuestSwitch(value);
        } catch (const std::invalid_argument& error) {
            plan.errors.push_back(Message(value, error.what()));
            continue;
        }
        if (std::find(fieldNames.begin(), fieldNames.end(), parsed.name) != fieldNames.end()) {
            plan.errors.push_back(Message(value, NameTakenReason(parsed, "a field entry's")));
            continue;
        }
        // Taken whether or not they are listed, so that a stored figure under one is always ours.
        if (std::find(ourNames.begin(), ourNames.end(), parsed.name) != ourNames.end()) {
            plan.errors.push_back(Message(value, NameTakenReason(parsed, "one of our own routines' (--modern)")));
            continue;
        }
        // A guest is an algorithm of its own: a name of the field's form
        // would count its figures for a field algorithm.
        if (candidates::IsFieldName(parsed.name)) {
            plan.errors.push_back(
                Message(value, NameTakenReason(parsed, "kept for the field, as an algorithm's name or a copy's")));
            continue;
        }
        // Searches the guests accepted so far, so a value rejected earlier does not hold its name.
        // Given "lib/fast.so" twice, both parse to "StrIComp_fast": the first is planned, and the
        // second gets a message quoting the first one's value.
        const auto earlier = std::find_if(plan.guests.begin(), plan.guests.end(),
                                          [&](const PlannedGuest& guest) { return guest.parsed.name == parsed.name; });
        if (earlier != plan.guests.end()) {
            plan.errors.push_back(
                Message(value, NameTakenReason(parsed, "that of " + std::string(kCandidateOption) + earlier->value)));
            continue;
        }
        // The move empties parsed, so every check on its name has to come before this.
        plan.guests.push_back({value, std::move(parsed)});
    }
    return plan;
}

GuestLoad LoadGuests(const std::vector<PlannedGuest>& planned, platform::DynamicLoader& loader)
{
    GuestLoad load;
    for (const PlannedGuest& guest : planned) {
        std::string reason;
        void* library = loader.Open(guest.parsed.path, reason);
        if (library == nullptr) {
            load.errors.push_back(Message(guest.value, guest.parsed.path + ": " + reason));
            continue;
        }
        void* symbol = loader.FindSymbol(library, guest.parsed.symbol, reason);
        if (symbol == nullptr) {
            // No guest will refer to this library, so its handle is given back. A library whose
            // symbol is found stays open, because the function pointer stored below points into
            // it.
            loader.Close(library);
            load.errors.push_back(Message(guest.value, guest.parsed.path + ": " + reason));
            continue;
        }
        // A looked-up symbol carries no type, so the cast rests on the routine having the form
        // StrICompCandidate.h asks for.
        load.guests.push_back({guest.parsed.name, reinterpret_cast<CandidateFunction>(symbol)});
    }
    return load;
}

} // namespace guests
