#include "results/MannWhitney.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace results {
namespace {

constexpr std::size_t kLargestExactSample = 50;

// The number of orderings of m and n values whose U is u, for every u: the
// last value of the joint ordering is either one of a (adding n) or of b.
std::vector<double> UCounts(std::size_t m, std::size_t n)
{
    // counts[i][j] for the current m as a flat table over j and u.
    const std::size_t most = m * n;
    std::vector<std::vector<double>> previous(n + 1, std::vector<double>(most + 1, 0));
    for (std::size_t j = 0; j <= n; ++j)
        previous[j][0] = 1;
    for (std::size_t i = 1; i <= m; ++i) {
        std::vector<std::vector<double>> current(n + 1, std::vector<double>(most + 1, 0));
        current[0][0] = 1;
        for (std::size_t j = 1; j <= n; ++j)
            for (std::size_t u = 0; u <= i * j; ++u)
                current[j][u] = (u >= j ? previous[j][u - j] : 0) + current[j - 1][u];
        previous = std::move(current);
    }
    return previous[n];
}

} // namespace

double MannWhitneyPValue(std::span<const double> a, std::span<const double> b)
{
    const std::size_t m = a.size();
    const std::size_t n = b.size();
    if (m == 0 || n == 0)
        return 1;
    // Ranks over both samples, ties sharing their mean rank.
    std::vector<std::pair<double, bool>> all;
    for (const double value : a)
        all.emplace_back(value, true);
    for (const double value : b)
        all.emplace_back(value, false);
    std::sort(all.begin(), all.end());
    double rankSumA = 0;
    double tieTerm = 0;
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = start;
        while (end < all.size() && all[end].first == all[start].first)
            ++end;
        const double meanRank = (static_cast<double>(start + 1) + static_cast<double>(end)) / 2;
        for (std::size_t index = start; index < end; ++index)
            rankSumA += all[index].second ? meanRank : 0;
        const double tied = static_cast<double>(end - start);
        tieTerm += tied * tied * tied - tied;
        start = end;
    }
    const double dm = static_cast<double>(m);
    const double dn = static_cast<double>(n);
    const double u = rankSumA - dm * (dm + 1) / 2;
    if (tieTerm == 0 && m <= kLargestExactSample && n <= kLargestExactSample) {
        const std::vector<double> counts = UCounts(m, n);
        double total = 0;
        double atMost = 0;
        double atLeast = 0;
        const auto observed = static_cast<std::size_t>(std::llround(u));
        for (std::size_t value = 0; value < counts.size(); ++value) {
            total += counts[value];
            atMost += value <= observed ? counts[value] : 0;
            atLeast += value >= observed ? counts[value] : 0;
        }
        return std::min(1.0, 2 * std::min(atMost, atLeast) / total);
    }
    const double count = dm + dn;
    const double variance = dm * dn / 12 * ((count + 1) - tieTerm / (count * (count - 1)));
    if (variance <= 0)
        return 1;
    const double z = std::max(0.0, std::abs(u - dm * dn / 2) - 0.5) / std::sqrt(variance);
    return std::min(1.0, std::erfc(z / std::sqrt(2.0)));
}

} // namespace results
