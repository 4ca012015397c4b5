#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace results {

// One result line of a benchmark run: the entry and its total.
struct EntryTotal {
    std::string entry;
    std::int32_t total = 0;
};

// One validation verdict of a validation run.
struct EntryVerdict {
    std::string entry;
    bool passed = false;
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
};

struct TagWinnerRank {
    std::string algorithm;
    std::string displayName;
    // Faster than the runner-up in every run that timed both.
    bool clear = false;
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
};

struct Rankings {
    std::vector<TagRanking> tags; // in the order given
    std::vector<OverallRank> overall; // smallest geometric mean first
};

// The algorithm an entry belongs to: its name less a copy suffix "_a" to
// "_d"; any other name is an algorithm of its own.
std::string AlgorithmOf(const std::string& entry);

// The median of values (the mean of the middle two for an even count); 0 for none.
double Median(std::vector<double> values);

// Ranks each tag's algorithms and all of them over the tags. A benchmark run
// without a result line of the reference gives no ratios. Real-data runs
// rank the algorithms of their tag on real data too; a tag that has only
// those is ranked after the others.
Rankings ComputeRankings(const std::vector<TagRuns>& tags, const std::vector<TagRealData>& realData = {});

} // namespace results
