#pragma once

#include "results/Rankings.h"

#include <optional>
#include <string>

namespace results {

// "passed", "failed" or "not validated".
const char* ValidationText(Validation validation);

// "clear", "close" or "too few runs".
const char* WinnerKind(const TagWinnerRank& winner);

// How far the winner leads: "5.2% ahead of StrIComp_X, p = 0.008"; "too few
// runs"; empty when no other algorithm passed.
std::string LeadText(const TagWinnerRank& winner);

// A ratio or spread as every output writes it: four decimals.
std::string RatioText(double value);

// The tag's algorithms that have a real-data ratio, smallest first.
std::vector<const AlgorithmRank*> RealDataOrder(const TagRanking& tag);

// An alignment spread as RatioText writes it, "-" for an algorithm with one copy.
std::string SpreadText(const std::optional<double>& spread);

// For people: per tag a table in aligned columns and its winner, then the table over all tags.
std::string RankingText(const Rankings& rankings);

// For programs: one header row, then a row per algorithm of each tag
// (table "tag") and per algorithm over all tags (table "overall").
std::string RankingCsv(const Rankings& rankings);

// For programs: {"tags": [...], "overall": [...]}.
std::string RankingJson(const Rankings& rankings);

} // namespace results
