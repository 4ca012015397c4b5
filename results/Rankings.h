#pragma once

#include "report/ReportLines.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace results {

// One result line of a benchmark run: the entry, its total and its three
// workloads' weighted figures (none when not known: all 0).
struct EntryTotal {
    std::string entry;
    std::int32_t total = 0;
    std::array<std::int32_t, report::kWorkloadCount> weighted{};
    bool guest = false; // an algorithm of its own (candidates::AlgorithmOf)
};

// One validation verdict of a validation run.
struct EntryVerdict {
    std::string entry;
    bool passed = false;
    bool guest = false;
};

// One routine's median time per call on one real-data workload.
struct RealDataFigure {
    std::string entry;
    std::string workload;
    double nanosecondsPerCall = 0;
};

// What the rankings of one machine tag are computed from.
struct TagRuns {
    std::string tag;
    // Each benchmark run's result lines (failure lines left out).
    std::vector<std::vector<EntryTotal>> benchmarkRuns;
    // Every verdict of the tag's validation runs.
    std::vector<EntryVerdict> verdicts;
    std::size_t validationRuns = 0;
};

// The real-data benchmark runs of one machine tag: each run's figures
// (outside routines left out).
struct TagRealData {
    std::string tag;
    std::vector<std::vector<RealDataFigure>> runs;
};

enum class Validation { Passed, Failed, NotValidated };

// One algorithm on one tag.
struct AlgorithmRank {
    std::string algorithm;
    // The copy with the smallest median ratio.
    std::string fastestCopy;
    // The median over the tag's runs of the best copy's total over the reference's.
    double medianRatio = 0;
    // The runs that gave a ratio.
    std::size_t runs = 0;
    Validation validation = Validation::NotValidated;
    // The median over runs of slowest copy / fastest copy; only where a run
    // timed two copies or more.
    std::optional<double> alignmentSpread;
    // On real data: the median over the tag's real-data runs of the best
    // copy's geometric mean over the workloads of its time over the fastest
    // algorithm's time there (1 is the fastest); none without such runs.
    std::optional<double> realDataRatio;
    std::string realDataFastestCopy;
    // Per workload, in report::kWorkloadNames' order: the median over runs of
    // the best copy's figure over the reference's; none where a run lacks them.
    std::optional<std::array<double, report::kWorkloadCount>> workloadRatios;
};

// Each side needs this many runs for the test of a winner's lead.
inline constexpr std::size_t kFewestRunsForALead = 4;
// A lead whose p-value is below this is clear.
inline constexpr double kClearLeadPValue = 0.05;

struct TagWinnerRank {
    std::string algorithm;
    std::string displayName;
    // Its lead over the runner-up, by the Mann-Whitney U test over the two
    // algorithms' per-run ratios: clear when p < kClearLeadPValue, and
    // clear too when no other algorithm passed validation.
    bool clear = false;
    // Fewer than kFewestRunsForALead runs of it or of the runner-up: its lead is not tested.
    bool tooFewRuns = false;
    // The runner-up, the fastest other algorithm that passed validation.
    std::optional<std::string> runnerUp;
    // The runner-up's median ratio over the winner's, less 1: 0.05 is 5% slower.
    double margin = 0;
    std::optional<double> pValue;
};

struct TagRanking {
    std::string tag;
    std::size_t benchmarkRuns = 0;
    std::size_t validationRuns = 0;
    // Fastest first; those timed on real data only (runs 0) last.
    std::vector<AlgorithmRank> algorithms;
    // The fastest algorithm that passed validation on this tag.
    std::optional<TagWinnerRank> winner;
    std::size_t realDataRuns = 0;
    // The same on real data: the smallest real-data ratio that passed validation.
    std::optional<TagWinnerRank> realDataWinner;
};

// One algorithm over every tag.
struct OverallRank {
    std::string algorithm;
    // The geometric mean of its per-tag median ratios.
    double geometricMean = 0;
    std::size_t tags = 0;
    std::size_t wins = 0;
    // The tags of those where it passed validation.
    std::size_t passedTags = 0;

    bool PassedEverywhere() const { return passedTags == tags; }
};

struct Rankings {
    std::vector<TagRanking> tags; // in the order given
    // Those that passed validation on every tag first, each part by smallest geometric mean.
    std::vector<OverallRank> overall;
};

// The median of values (the mean of the middle two for an even count); 0 for none.
double Median(std::vector<double> values);

// "passed on N of M tags".
std::string OverallValidationText(const OverallRank& rank);

// Why a tag has no winner: "no benchmark run", "no benchmark run has a
// result of StrIComp_RTL", "no validation run" or "no algorithm passed
// validation here".
std::string NoWinnerReason(const TagRanking& tag);

// Ranks each tag's algorithms and all of them over the tags. A benchmark run
// without a result line of the reference gives no ratios. Real-data runs
// rank the algorithms of their tag on real data too; a tag that has only
// those is ranked after the others.
Rankings ComputeRankings(const std::vector<TagRuns>& tags, const std::vector<TagRealData>& realData = {});

} // namespace results
