#pragma once

#include "benchmark/RealDataTiming.h"
#include "guests/GuestConnection.h"
#include "guests/GuestProcess.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace guests {

// An apart guest under the real-data benchmark: one process of its own for
// the whole run, started at its first timing on the timing thread (so it
// runs on that thread's processor), which times one workload at a time on
// request, its whole group stopped between requests so that nothing of it
// runs beside the program's own timings. Each timing's count of negative results is compared with the
// reference's, and after the last repetition every pair's results in both
// orders are: a routine that answers otherwise has failed, as has one whose
// process faulted, was killed or stopped answering; one whose process ended
// itself ends the program. The whole group is ended once its work is done.
class RealDataGuest final : public benchmarking::TimingElsewhere {
public:
    RealDataGuest(ApartGuest guest, char alignmentDigit);

    std::optional<std::int64_t> Time(std::size_t index, const benchmarking::RealDataWorkload& workload) override;
    void Finish(std::span<const benchmarking::RealDataWorkload> workloads) override;
    const std::string& Failure() const override { return failure_; }
    char AlignmentDigit() const override { return alignmentDigit_; }

private:
    // The answer of the kind expected to the request about workload index;
    // none once the guest has failed.
    std::optional<std::string> Ask(FrameKind request, std::size_t index, FrameKind expected,
                                   const benchmarking::RealDataWorkload& workload);
    // Fails the guest for an answer that is none, or not the one asked for;
    // a process that ended itself ends the program.
    std::nullopt_t Unanswered(const benchmarking::RealDataWorkload& workload, const std::optional<Frame>& answer);
    void Fail(const benchmarking::RealDataWorkload& workload, const std::string& reason);

    ApartGuest guest_;
    char alignmentDigit_;
    std::unique_ptr<GuestConnection> connection_;
    // The reference's count of negative results per workload timed.
    std::map<std::size_t, std::int64_t> referenceNegatives_;
    std::string failure_;
};

} // namespace guests
