// One Validate run (the suite under its fault guard) against a bare loop that
// makes the same calls on the same strings, for every registry entry. Each
// iteration times the bare loop and the suite back to back, so the overhead
// is a ratio taken within one run. Pick entries with --benchmark_filter.

#include "app/ProgramModules.h"
#include "candidates/StrIComp.h"
#include "platform/FaultGuard.h"
#include "registry/CandidateRegistry.h"
#include "validation/RandomGenerator.h"
#include "validation/ValidationSuite.h"

#include <benchmark/benchmark.h>

#include <array>
#include <initializer_list>
#include <chrono>
#include <string>
#include <string_view>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;
using StandardTestString = std::array<char, 256>;

StandardTestString MakeStandardTestString()
{
    StandardTestString text{};
    text[0] = 'A';
    for (int i = 1; i <= 254; ++i)
        text[static_cast<std::size_t>(i)] = static_cast<char>(i);
    return text;
}

// The calls of a passing run in its order, with nothing else: results are
// summed instead of compared, and no failure path exists.
class BareCalls {
public:
    BareCalls(CandidateFunction candidate, validation::RandomGenerator& generator)
        : candidate_(candidate), generator_(generator)
    {
        growing1_.reserve(2002);
        growing2_.reserve(2002);
    }

    std::int64_t Run()
    {
        sum_ = 0;
        ShortBuffers();
        RandomByteReplacement();
        Sweeps();
        Grids();
        SelfComparisonGrid();
        GrowingStrings();
        return sum_;
    }

private:
    void Pair(const char* string1, const char* string2)
    {
        sum_ += StrIComp(string1, string2);
        sum_ += candidate_(string1, string2);
    }

    template <std::size_t Size>
    void Buffers(std::initializer_list<std::pair<std::string_view, std::string_view>> cases)
    {
        std::array<char, Size> string1{};
        std::array<char, Size> string2{};
        for (const auto& [text1, text2] : cases) {
            for (std::size_t i = 0; i < Size; ++i) {
                string1[i] = i < text1.size() ? text1[i] : '\0';
                string2[i] = i < text2.size() ? text2[i] : '\0';
            }
            Pair(string1.data(), string2.data());
        }
    }

    void ShortBuffers()
    {
        Buffers<2>({{"", ""}, {"", "R"}, {"R", ""}, {"A", "A"}, {"a", "A"}, {"A", "a"}});
        Buffers<3>({{"AB", "AB"}, {"Ab", "AB"}, {"Zb", "AB"}, {"A", "AB"},
                    {"Ab", "A"}, {"Ab", ""}, {"", "A"}, {"AB", "Ab"}});
    }

    void RandomByteReplacement()
    {
        const StandardTestString string1 = MakeStandardTestString();
        StandardTestString string2 = MakeStandardTestString();
        for (std::size_t k = 0; k <= 254; ++k) {
            const char kept = string2[k];
            string2[k] = static_cast<char>(generator_.Draw(255));
            Pair(string1.data(), string2.data());
            string2[k] = kept;
        }
    }

    void Sweeps()
    {
        for (std::size_t index : {0, 1}) {
            StandardTestString string1 = MakeStandardTestString();
            StandardTestString string2 = MakeStandardTestString();
            for (int v = 0; v <= 255; ++v) {
                string1[index] = static_cast<char>(v);
                Pair(string1.data(), string2.data());
            }
            for (int v = 0; v <= 255; ++v) {
                string2[index] = static_cast<char>(v);
                Pair(string1.data(), string2.data());
            }
        }
    }

    void Grids()
    {
        StandardTestString string1 = MakeStandardTestString();
        StandardTestString string2 = MakeStandardTestString();
        for (int i = 0; i <= 255; ++i) {
            for (int j = 0; j <= 255; ++j) {
                string1[0] = static_cast<char>(i);
                string2[0] = static_cast<char>(j);
                Pair(string1.data(), string2.data());
            }
        }
        for (std::size_t p = 0; p <= 4; ++p) {
            string1 = MakeStandardTestString();
            string2 = MakeStandardTestString();
            for (int a = 0; a <= 25; ++a)
                for (int b = 25; b <= 50; ++b)
                    for (int c = 50; c <= 75; ++c)
                        for (int d = 75; d <= 100; ++d) {
                            string1[p] = static_cast<char>(a);
                            string2[p] = static_cast<char>(b);
                            string1[p + 1] = static_cast<char>(c);
                            string2[p + 1] = static_cast<char>(d);
                            Pair(string1.data(), string2.data());
                        }
        }
        string1 = MakeStandardTestString();
        string2 = MakeStandardTestString();
        for (int a = 0; a <= 7; ++a)
            for (int b = 5; b <= 10; ++b)
                for (int c = 50; c <= 55; ++c)
                    for (int d = 75; d <= 80; ++d)
                        for (int e = 110; e <= 125; ++e)
                            for (int f = 125; f <= 175; ++f) {
                                string1[5] = static_cast<char>(a);
                                string2[5] = static_cast<char>(b);
                                string1[6] = static_cast<char>(c);
                                string2[6] = static_cast<char>(d);
                                string1[7] = static_cast<char>(e);
                                string2[7] = static_cast<char>(f);
                                Pair(string1.data(), string2.data());
                            }
    }

    void SelfComparisonGrid()
    {
        StandardTestString text = MakeStandardTestString();
        char* const s = text.data();
        const CandidateFunction candidate = candidate_;
        std::int64_t sum = 0;
        for (int s6 = 0; s6 <= 2; ++s6) {
            s[6] = static_cast<char>(s6);
            for (int s5 = 0; s5 <= 5; ++s5) {
                s[5] = static_cast<char>(s5);
                for (int s4 = 0; s4 <= 7; ++s4) {
                    s[4] = static_cast<char>(s4);
                    for (int s3 = 0; s3 <= 11; ++s3) {
                        s[3] = static_cast<char>(s3);
                        for (int s2 = 0; s2 <= 13; ++s2) {
                            s[2] = static_cast<char>(s2);
                            for (int s1 = 0; s1 <= 17; ++s1) {
                                s[1] = static_cast<char>(s1);
                                for (int s0 = 0; s0 <= 255; ++s0) {
                                    s[0] = static_cast<char>(s0);
                                    sum += candidate(s, s);
                                }
                            }
                        }
                    }
                }
            }
        }
        sum_ += sum;
    }

    void GrowingStrings()
    {
        growing1_.clear();
        for (int i = 0; i < 2000; ++i) {
            sum_ += candidate_(growing1_.c_str(), growing1_.c_str());
            growing1_.push_back(static_cast<char>(generator_.Draw(255)));
        }
        growing1_.assign(1, 'x');
        growing2_.assign(1, 'y');
        for (int r = 1; r <= 2000; ++r) {
            Pair(growing1_.c_str(), growing2_.c_str());
            const char c = static_cast<char>(generator_.Draw(255));
            if (r % 2 == 1) {
                growing1_.push_back(c);
                growing2_.push_back(c);
            } else {
                growing1_.insert(growing1_.begin(), c);
                growing2_.insert(growing2_.begin(), c);
            }
        }
    }

    CandidateFunction candidate_;
    validation::RandomGenerator& generator_;
    std::int64_t sum_ = 0;
    std::string growing1_;
    std::string growing2_;
};

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// Reports the suite's time; the counters give the bare loop's and the ratio.
void SuiteAgainstBareLoop(benchmark::State& state, CandidateFunction candidate)
{
    validation::RandomGenerator bareGenerator;
    validation::RandomGenerator suiteGenerator;
    BareCalls bare(candidate, bareGenerator);
    validation::ValidationSuite suite(candidate, suiteGenerator, [](int, const char*, const char*) {});
    double bareSeconds = 0;
    double suiteSeconds = 0;
    bool passed = true;
    for (auto _ : state) {
        const auto bareStart = Clock::now();
        benchmark::DoNotOptimize(bare.Run());
        const auto suiteStart = Clock::now();
        platform::RunUnderFaultGuard([&] { passed = suite.Run() && passed; });
        const auto suiteEnd = Clock::now();
        bareSeconds += Seconds(suiteStart - bareStart);
        suiteSeconds += Seconds(suiteEnd - suiteStart);
        state.SetIterationTime(Seconds(suiteEnd - suiteStart));
    }
    if (!passed)
        state.SkipWithError("the candidate failed the suite");
    const double iterations = static_cast<double>(state.iterations());
    state.counters["bare_s"] = bareSeconds / iterations;
    state.counters["suite_s"] = suiteSeconds / iterations;
    state.counters["suite_over_bare"] = suiteSeconds / bareSeconds;
}

// Runs exactly one of the two, once, for instruction counts under callgrind.
void OnlyBareLoop(benchmark::State& state, CandidateFunction candidate)
{
    validation::RandomGenerator generator;
    BareCalls bare(candidate, generator);
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.Run());
}

void OnlySuite(benchmark::State& state, CandidateFunction candidate)
{
    validation::RandomGenerator generator;
    validation::ValidationSuite suite(candidate, generator, [](int, const char*, const char*) {});
    for (auto _ : state)
        platform::RunUnderFaultGuard([&] { benchmark::DoNotOptimize(suite.Run()); });
}

} // namespace

int main(int argc, char** argv)
{
    InitializeProgramModules();
    for (const registry::Entry& entry : registry::Entries()) {
        const std::string name = entry.displayName;
        benchmark::RegisterBenchmark(("SuiteAgainstBareLoop/" + name).c_str(), SuiteAgainstBareLoop, entry.function)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("OnlyBareLoop/" + name).c_str(), OnlyBareLoop, entry.function)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("OnlySuite/" + name).c_str(), OnlySuite, entry.function)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FinalizeProgramModules();
    return 0;
}
