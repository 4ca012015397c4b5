#pragma once

#include "app/CandidateList.h"
#include "benchmark/DataSets.h"
#include "commands/BenchmarkContext.h"
#include "platform/Locale.h"
#include "platform/PerformanceCounter.h"
#include "ui/MainWindow.h"
#include "validation/RandomGenerator.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace benchmark_test {

// A locale with a chosen decimal separator.
class FixedLocale final : public platform::Locale {
public:
    explicit FixedLocale(char separator = '.') : separator_(separator) {}
    char DecimalSeparator() const override { return separator_; }
    std::string ShortDate(const std::tm&) const override { return "01.02.2003"; }
    std::string LongTime(const std::tm&) const override { return "04:05:06"; }

private:
    char separator_;
};

// Answers with scripted readings (nothing = a failed read). Once the script
// is used up, the reads alternate between starts and ends of repetitions that
// last what nextElapsed says.
class ScriptedCounter final : public platform::PerformanceCounter {
public:
    std::vector<std::optional<std::int64_t>> readings;
    std::function<std::int64_t()> nextElapsed = [] { return 10'000; };
    // Told before every read.
    std::function<void()> onRead;
    int reads = 0;

    bool QueryFrequency(std::int64_t& frequency) override
    {
        frequency = 1'000'000;
        return true;
    }
    bool QueryCounter(std::int64_t& count) override
    {
        if (onRead)
            onRead();
        const auto index = static_cast<std::size_t>(reads++);
        if (index < readings.size()) {
            if (!readings[index])
                return false;
            count = *readings[index];
            return true;
        }
        clock_ += startNext_ ? 1000 : nextElapsed();
        startNext_ = !startNext_;
        count = clock_;
        return true;
    }

    // Appends eight repetitions whose smallest elapsed count is the given one,
    // at the fourth place, with larger ones around it.
    void AddSubBenchmark(std::int64_t smallest)
    {
        const std::int64_t extra[] = {7, 3, 90, 0, 1, 250, 12, 5};
        for (std::int64_t more : extra)
            AddRepetition(smallest + more);
    }
    void AddRepetition(std::int64_t elapsed)
    {
        const std::int64_t start = clock_ += 1000;
        clock_ += elapsed;
        readings.emplace_back(start);
        readings.emplace_back(clock_);
    }

private:
    std::int64_t clock_ = 5'000'000;
    bool startNext_ = true;
};

// A main window whose list is the registry's field, wired as the main form
// wires it, with everything the benchmark commands need. The designed entry
// 0 is selected.
// A window model as start-up leaves it: empty report pane and edit boxes.
inline void ClearDesignTimeTexts(ui::MainWindow& window)
{
    window.ReportRichEdit.Clear();
    window.EmptyEditBoxes();
}

struct BenchmarkFixture {
    BenchmarkFixture()
    {
        app::BindCandidateList(window.FunctionSelectionRadioGroup);
        // As at start-up: the design-time texts go, the designed selection is taken.
        ClearDesignTimeTexts(window);
        window.FunctionSelectionRadioGroup.Click();
        window.onRepaint = [this] { ++repaints; };
    }

    commands::BenchmarkContext Context(benchmarking::OuterCounts counts = {0, 0, 0})
    {
        return {window, {counter, frequency, dataSets, generator, counts}, locale};
    }

    ui::MainWindow window;
    ScriptedCounter counter;
    // With the counter's usual 10,000 ticks a repetition, every result is 3.
    std::int64_t frequency = 1'000'000;
    benchmarking::DataSets dataSets;
    validation::RandomGenerator generator;
    FixedLocale locale;
    int repaints = 0;
};

} // namespace benchmark_test
