/*
 * Times and checks one guest on the real-data workloads over a single connection, opened by the
 * first request and ended by Finish or by a failure. Time and Finish both go through Ask, which
 * resumes the process, sends one request, waits for one frame and pauses the process again. Time
 * compares a count of negative results with one worked out here, and Finish compares the sign of
 * every call. The first failure is kept in failure_, after which Ask sends nothing more.
 */
#include "guests/RealDataGuest.h"

#include "candidates/Candidate.h"
#include "candidates/StrIComp.h"

#include <stdexcept>
#include <utility>

namespace guests {
namespace {

constexpr const char* kCommand = "Benchmark Data";
constexpr const char* kNoAnswer = "Its process stopped answering (what it sent is no answer)";

std::int64_t ReferenceNegatives(const benchmarking::RealDataWorkload& workload)
{
    // An unequal pair adds one, from whichever order is negative, and an equal pair adds none:
    // three pairs of which one is equal give 2. The total does not tell which order was the
    // negative one; Finish settles that sign by sign.
    std::int64_t negatives = 0;
    for (const benchmarking::StringPair& pair : workload.pairs)
        negatives += (StrIComp(pair.first, pair.second) < 0) + (StrIComp(pair.second, pair.first) < 0);
    return negatives;
}

// The first call whose sign is not the reference's, as "String1: ... String2: ...";
// empty when every one has it.
std::string FirstWrongCall(const benchmarking::RealDataWorkload& workload, const std::string& signs)
{
    // Checked first so that the indexes 2 * at and 2 * at + 1 below stay inside the string: three
    // pairs need exactly 6 signs.
    if (signs.size() != 2 * workload.pairs.size())
        return "its results cover " + std::to_string(signs.size()) + " calls of " +
               std::to_string(2 * workload.pairs.size());
    for (std::size_t at = 0; at < workload.pairs.size(); ++at) {
        const benchmarking::StringPair& pair = workload.pairs[at];
        // Plain char may be unsigned, where a stored -1 would read as 255; the cast makes it -1 on
        // every platform.
        if (static_cast<signed char>(signs[2 * at]) != candidates::ResultSign(StrIComp(pair.first, pair.second)))
            return std::string("String1: ") + pair.first + " String2: " + pair.second;
        if (static_cast<signed char>(signs[2 * at + 1]) != candidates::ResultSign(StrIComp(pair.second, pair.first)))
            return std::string("String1: ") + pair.second + " String2: " + pair.first;
    }
    return {};
}

} // namespace

RealDataGuest::RealDataGuest(ApartGuest guest, char alignmentDigit)
    : guest_(std::move(guest)), alignmentDigit_(alignmentDigit)
{
}

std::optional<std::string> RealDataGuest::Ask(FrameKind request, std::size_t index, FrameKind expected,
                                              const benchmarking::RealDataWorkload& workload)
{
    // Once failed, the connection has been ended, so no request may reach it.
    if (!failure_.empty())
        return std::nullopt;
    if (!connection_) {
        // The process starts with the first request, and its first frame has to be Loaded before a
        // request is sent.
        connection_ = std::make_unique<GuestConnection>(TaskFor(TaskKind::RealData, guest_));
        const std::optional<Frame> loaded = connection_->Next();
        if (!loaded || loaded->kind != FrameKind::Loaded)
            return Unanswered(workload, loaded);
    }
    // The previous request left the process paused, and it must run again to read this one.
    connection_->Resume();
    std::optional<Frame> answer;
    // A send that fails leaves answer empty, so it is handled like a process that gave no answer.
    if (connection_->Send(request, EncodeCount(index)))
        answer = connection_->Next();
    if (!answer || answer->kind != expected)
        return Unanswered(workload, answer);
    // Stopped while the program times the others.
    connection_->Pause();
    return std::move(answer->bytes);
}

std::nullopt_t RealDataGuest::Unanswered(const benchmarking::RealDataWorkload& workload,
                                         const std::optional<Frame>& answer)
{
    // Ended before anything is decided, because both the choice and the message below depend on
    // how the process ended.
    const ProcessEnd end = connection_->End();
    if (!answer && end.kind == ProcessEnd::Kind::Exited)
        EndProgram(guest_.name, end, kCommand);
    if (answer && answer->kind == FrameKind::Refused)
        Fail(workload, "Its process could not load it: " + answer->bytes);
    else
        Fail(workload, answer ? std::string(kNoAnswer) : "Its process " + end.text);
    return std::nullopt;
}

void RealDataGuest::Fail(const benchmarking::RealDataWorkload& workload, const std::string& reason)
{
    // The fixed words keep this text from ever being empty, so a non-empty failure_ can serve as
    // the failed flag.
    failure_ = "failed on " + workload.name + ": " + reason;
    // After Unanswered this is the second End on the same connection, so End has to bear being
    // repeated.
    if (connection_)
        connection_->End();
}

std::optional<std::int64_t> RealDataGuest::Time(std::size_t index, const benchmarking::RealDataWorkload& workload)
{
    const std::optional<std::string> bytes = Ask(FrameKind::TimeData, index, FrameKind::DataTimed, workload);
    if (!bytes)
        return std::nullopt;
    DataTiming timed;
    try {
        timed = DecodeDataTiming(*bytes);
    } catch (const std::runtime_error&) {
        Fail(workload, kNoAnswer);
        return std::nullopt;
    }
    if (!timed.fault.empty()) {
        Fail(workload, timed.fault);
        return std::nullopt;
    }
    // The insertion succeeds only the first time an index is seen, so the reference pass over the
    // workload runs once however often it is timed.
    const auto [reference, first] = referenceNegatives_.try_emplace(index, 0);
    if (first)
        reference->second = ReferenceNegatives(workload);
    // The time is handed back only if the counts are equal; a fast routine with a wrong count
    // fails and gives no figure.
    if (timed.timing.negatives != reference->second) {
        Fail(workload, "Function returned wrong results in Benchmark Data: " +
                           std::to_string(timed.timing.negatives) + " of its timed results were negative, " +
                           std::to_string(reference->second) + " of the reference's");
        return std::nullopt;
    }
    return timed.timing.nanoseconds;
}

void RealDataGuest::Finish(std::span<const benchmarking::RealDataWorkload> workloads)
{
    // Without a connection no timing was ever asked for, so no process is started just to be
    // checked.
    for (std::size_t index = 0; index < workloads.size() && connection_ && failure_.empty(); ++index) {
        const benchmarking::RealDataWorkload& workload = workloads[index];
        const std::optional<std::string> bytes = Ask(FrameKind::CheckData, index, FrameKind::DataChecked, workload);
        // Ask has already recorded the failure and ended the process, so returning past the End
        // below leaves nothing running.
        if (!bytes)
            return;
        DataSigns checked;
        try {
            checked = DecodeDataSigns(*bytes);
        } catch (const std::runtime_error&) {
            Fail(workload, kNoAnswer);
            return;
        }
        if (!checked.fault.empty()) {
            Fail(workload, checked.fault);
            return;
        }
        // An empty text means every sign agreed; otherwise it holds the two strings in the order
        // of the failing call.
        if (const std::string wrong = FirstWrongCall(workload, checked.signs); !wrong.empty()) {
            Fail(workload, "Function returned a wrong result in Benchmark Data " + wrong);
            return;
        }
    }
    if (connection_)
        connection_->End();
}

} // namespace guests
