// One Validate run (the suite under its fault guard) against an independent
// minimal loop: the same calls on the same strings in the same order, the
// reference and the candidate both called through function pointers, every
// result summed into a local and nothing compared.
//
//   Paired/...     both back to back in every iteration; the counters give
//                  each one's seconds and the median ratio suite/bare;
//   OnlyBare/..., OnlySuite/...  one run each, for instruction counts:
//     valgrind --tool=callgrind --callgrind-out-file=validation.cg
//       bench/validation_bench --benchmark_filter='^Only[A-Za-z]*/NAME/'
//     callgrind_annotate --inclusive=yes validation.cg | grep -E 'BareValidation|ValidationSuite::Run'
// Pick entries with --benchmark_filter.

#include "app/ProgramModules.h"
#include "candidates/StrIComp.h"
#include "platform/FaultGuard.h"
#include "registry/CandidateRegistry.h"
#include "validation/RandomGenerator.h"
#include "validation/ValidationSuite.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Text = std::array<char, 256>;

// "A", then the bytes 1 to 254, then the terminator.
Text StandardText()
{
    // Value initialisation zeroes the array and the loop stops at index 254, so text[255] stays
    // the terminator. No earlier byte is zero, which makes the string 255 characters long until a
    // caller overwrites one.
    Text text{};
    text[0] = 'A';
    for (int i = 1; i <= 254; ++i)
        text[static_cast<std::size_t>(i)] = static_cast<char>(i);
    return text;
}

template <std::size_t Size>
void Load(std::array<char, Size>& buffer, const char* text)
{
    // The text must be shorter than Size, since the copy loop checks only for the terminator. The
    // second loop then clears what an earlier case left behind: loading "A" after "AB" into three
    // bytes gives 'A', 0, 0.
    std::size_t i = 0;
    for (; text[i] != '\0'; ++i)
        buffer[i] = text[i];
    for (; i < Size; ++i)
        buffer[i] = '\0';
}

// Every call of a passing run, written out plainly.
[[gnu::noipa]] std::int64_t BareValidation(CandidateFunction candidate, CandidateFunction reference,
                                           validation::RandomGenerator& generator, std::string& growing1,
                                           std::string& growing2)
{
    // More than a hundred million int results go into this sum, which 64 bits hold without
    // overflow. Returning it gives the calls a visible result. The noipa attribute keeps the
    // compiler from specialising the function for the constant reference its caller passes, so
    // both routines are still called through pointers.
    std::int64_t sum = 0;
    {
        const char* const cases[][2] = {{"", ""}, {"", "R"}, {"R", ""}, {"A", "A"}, {"a", "A"}, {"A", "a"}};
        std::array<char, 2> s1{};
        std::array<char, 2> s2{};
        for (const auto& pair : cases) {
            Load(s1, pair[0]);
            Load(s2, pair[1]);
            sum += reference(s1.data(), s2.data());
            sum += candidate(s1.data(), s2.data());
        }
    }
    {
        const char* const cases[][2] = {{"AB", "AB"}, {"Ab", "AB"}, {"Zb", "AB"}, {"A", "AB"},
                                        {"Ab", "A"},  {"Ab", ""},   {"", "A"},    {"AB", "Ab"}};
        std::array<char, 3> s1{};
        std::array<char, 3> s2{};
        for (const auto& pair : cases) {
            Load(s1, pair[0]);
            Load(s2, pair[1]);
            sum += reference(s1.data(), s2.data());
            sum += candidate(s1.data(), s2.data());
        }
    }
    {
        const Text s1 = StandardText();
        Text s2 = StandardText();
        // One byte differs at a time: each of the 255 positions before the terminator takes a
        // drawn value and then gets its old byte back, so the next position starts from equal
        // texts again.
        for (std::size_t k = 0; k <= 254; ++k) {
            const char kept = s2[k];
            s2[k] = static_cast<char>(generator.Draw(255));
            sum += reference(s1.data(), s2.data());
            sum += candidate(s1.data(), s2.data());
            s2[k] = kept;
        }
    }
    for (std::size_t index = 0; index <= 1; ++index) {
        Text s1 = StandardText();
        Text s2 = StandardText();
        for (int v = 0; v <= 255; ++v) {
            // Value 0 ends s1 at this index. The last value, 255, is not undone, so the sweep of
            // s2 below runs against a first string that holds byte 255 here.
            s1[index] = static_cast<char>(v);
            sum += reference(s1.data(), s2.data());
            sum += candidate(s1.data(), s2.data());
        }
        for (int v = 0; v <= 255; ++v) {
            s2[index] = static_cast<char>(v);
            sum += reference(s1.data(), s2.data());
            sum += candidate(s1.data(), s2.data());
        }
    }
    {
        Text s1 = StandardText();
        Text s2 = StandardText();
        // All 65,536 pairs of first bytes, with identical tails behind them. A pair that compares
        // equal leads on to the terminator, unless both bytes are 0 and the strings are empty.
        for (int i = 0; i <= 255; ++i) {
            for (int j = 0; j <= 255; ++j) {
                s1[0] = static_cast<char>(i);
                s2[0] = static_cast<char>(j);
                sum += reference(s1.data(), s2.data());
                sum += candidate(s1.data(), s2.data());
            }
        }
    }
    for (std::size_t p = 0; p <= 4; ++p) {
        // Fresh texts for each p undo the two bytes the previous position changed. Each p makes
        // 26^4 = 456,976 pairs. The ranges of a and b share only 25, so just those pairs get past
        // position p. There c = d = 75 is equal, and c = 65 with d = 97 sets 'A' against 'a'.
        Text s1 = StandardText();
        Text s2 = StandardText();
        for (int a = 0; a <= 25; ++a)
            for (int b = 25; b <= 50; ++b)
                for (int c = 50; c <= 75; ++c)
                    for (int d = 75; d <= 100; ++d) {
                        s1[p] = static_cast<char>(a);
                        s2[p] = static_cast<char>(b);
                        s1[p + 1] = static_cast<char>(c);
                        s2[p + 1] = static_cast<char>(d);
                        sum += reference(s1.data(), s2.data());
                        sum += candidate(s1.data(), s2.data());
                    }
    }
    {
        Text s1 = StandardText();
        Text s2 = StandardText();
        // 8 * 6 * 6 * 6 * 16 * 51 = 1,410,048 pairs that vary the bytes 5 to 7. The ranges of a
        // and b meet at 5, 6 and 7; the comparison then ends at index 6, where '2' to '7' stand
        // against 'K' to 'P'. So e and f change only bytes behind the first difference.
        for (int a = 0; a <= 7; ++a)
            for (int b = 5; b <= 10; ++b)
                for (int c = 50; c <= 55; ++c)
                    for (int d = 75; d <= 80; ++d)
                        for (int e = 110; e <= 125; ++e)
                            for (int f = 125; f <= 175; ++f) {
                                s1[5] = static_cast<char>(a);
                                s2[5] = static_cast<char>(b);
                                s1[6] = static_cast<char>(c);
                                s2[6] = static_cast<char>(d);
                                s1[7] = static_cast<char>(e);
                                s2[7] = static_cast<char>(f);
                                sum += reference(s1.data(), s2.data());
                                sum += candidate(s1.data(), s2.data());
                            }
    }
    {
        // The candidate alone is called here, with one buffer as both arguments. The loops make 3
        // * 6 * 8 * 12 * 14 * 18 * 256 = 111,476,736 calls, by far the largest share of a run.
        Text text = StandardText();
        char* const s = text.data();
        for (int s6 = 0; s6 <= 2; ++s6) {
            // Each byte is stored only when its own loop advances, so the innermost loop costs one
            // store and one call. A zero ends the string at that index; with all seven bytes
            // nonzero it runs on to index 255.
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
    }
    // The strings outlive a run, so the text of the previous one has to go first. The calls below
    // then see sizes 0 to 1999, again with the same pointer on both sides.
    growing1.clear();
    for (int i = 0; i < 2000; ++i) {
        sum += candidate(growing1.c_str(), growing1.c_str());
        growing1.push_back(static_cast<char>(generator.Draw(255)));
    }
    // The 'x' and 'y' are the one difference between the two strings, as every later byte goes
    // into both.
    growing1.assign(1, 'x');
    growing2.assign(1, 'y');
    for (int r = 1; r <= 2000; ++r) {
        sum += reference(growing1.c_str(), growing2.c_str());
        sum += candidate(growing1.c_str(), growing2.c_str());
        const char c = static_cast<char>(generator.Draw(255));
        // Odd rounds append and even rounds prepend, so the difference moves inwards by one place
        // every two rounds. It is at index 0 in rounds 1 and 2, at 1 in rounds 3 and 4, and at 999
        // in round 2000.
        if (r % 2 == 1) {
            growing1.push_back(c);
            growing2.push_back(c);
        } else {
            growing1.insert(growing1.begin(), c);
            growing2.insert(growing2.begin(), c);
        }
    }
    return sum;
}

// The bare loop with its own generator and strings, room reserved as the suite reserves it.
class Bare {
public:
    explicit Bare(CandidateFunction candidate) : candidate_(candidate)
    {
        // The strings grow to 2001 characters, the first one plus 2000 rounds, so no push or
        // insert reallocates within the timed run.
        growing1_.reserve(2002);
        growing2_.reserve(2002);
    }
    std::int64_t Run() { return BareValidation(candidate_, &StrIComp, generator_, growing1_, growing2_); }

private:
    CandidateFunction candidate_;
    // It is not reseeded between runs, so every Run continues the sequence where the last one
    // stopped.
    validation::RandomGenerator generator_;
    std::string growing1_;
    std::string growing2_;
};

// The suite as the Validate command runs it: under its fault guard.
class Suite {
public:
    // The mismatch callback does nothing; a failure shows only in the result of Run.
    explicit Suite(CandidateFunction candidate) : suite_(candidate, generator_, [](const validation::Mismatch&) {})
    {
    }
    bool Run()
    {
        // Stays false unless the suite itself returns true inside the guard.
        bool passed = false;
        platform::RunUnderFaultGuard([&] { passed = suite_.Run(); });
        return passed;
    }

private:
    // Must be declared before suite_: members are constructed in this order, and the suite's
    // constructor is handed the generator.
    validation::RandomGenerator generator_;
    validation::ValidationSuite suite_;
};

double SecondsOf(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double>(end - start).count();
}

void Paired(benchmark::State& state, CandidateFunction candidate)
{
    Bare bare(candidate);
    Suite suite(candidate);
    std::vector<double> ratios;
    double bareSeconds = 0;
    double suiteSeconds = 0;
    bool passed = true;
    for (auto _ : state) {
        const auto bareStart = Clock::now();
        benchmark::DoNotOptimize(bare.Run());
        // This one reading ends the bare run and starts the suite's, so nothing untimed lies
        // between them.
        const auto suiteStart = Clock::now();
        // The run stands on the left of && on purpose: with passed first, one failure would
        // short-circuit all later runs and leave their times near zero.
        passed = suite.Run() && passed;
        const auto suiteEnd = Clock::now();
        bareSeconds += SecondsOf(bareStart, suiteStart);
        suiteSeconds += SecondsOf(suiteStart, suiteEnd);
        // Each ratio comes from two neighbouring runs, so a machine that slows down over the whole
        // benchmark affects both sides alike.
        ratios.push_back(SecondsOf(suiteStart, suiteEnd) / SecondsOf(bareStart, suiteStart));
        // The time the benchmark reports is the suite's alone; the bare run appears only in the
        // counters.
        state.SetIterationTime(SecondsOf(suiteStart, suiteEnd));
    }
    if (!passed)
        state.SkipWithError("the candidate failed the suite");
    std::ranges::sort(ratios);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["bare_s"] = bareSeconds / iterations;
    state.counters["suite_s"] = suiteSeconds / iterations;
    // The middle of the sorted ratios, index 2 of the five iterations main asks for. At least one
    // iteration must have run.
    state.counters["suite_over_bare"] = ratios[ratios.size() / 2];
}

void OnlyBare(benchmark::State& state, CandidateFunction candidate)
{
    // Construction and the reserving of the strings stay outside the timed loop.
    Bare bare(candidate);
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.Run());
}

void OnlySuite(benchmark::State& state, CandidateFunction candidate)
{
    Suite suite(candidate);
    // The pass flag is only kept from being optimised away; unlike Paired, this reports no
    // failure.
    for (auto _ : state)
        benchmark::DoNotOptimize(suite.Run());
}

} // namespace

int main(int argc, char** argv)
{
    // The modules stay initialised until the benchmarks have run, because the registered
    // candidates are called only inside RunSpecifiedBenchmarks.
    app::InitializeProgramModules();
    for (const registry::Entry& entry : registry::Entries()) {
        const std::string name = entry.displayName;
        benchmark::RegisterBenchmark(("Paired/" + name).c_str(), Paired, entry.function)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
        // A single iteration makes the instruction count that of one run. The fixed count also
        // adds "/iterations:1" to the benchmark's name, which the slash after NAME in the filter
        // above matches.
        benchmark::RegisterBenchmark(("OnlyBare/" + name).c_str(), OnlyBare, entry.function)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("OnlySuite/" + name).c_str(), OnlySuite, entry.function)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app::FinalizeProgramModules();
    return 0;
}
