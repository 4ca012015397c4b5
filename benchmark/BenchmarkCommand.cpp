#include "benchmark/BenchmarkCommands.h"

#include "benchmark/ReportAnalysis.h"
#include "benchmark/SubBenchmarks.h"
#include "registry/CandidateRegistry.h"

#include <cstdint>
#include <string>

namespace benchmarking {
namespace {

std::string LineStart(const std::string& displayName, char alignmentDigit)
{
    return displayName + '\t' + alignmentDigit;
}

} // namespace

void BenchmarkButtonClick(const BenchmarkContext& context)
{
    ui::MainWindow& window = context.window;
    const std::string lineStart =
        LineStart(window.FunctionSelectionRadioGroup.SelectedItem(), registry::AlignmentDigit(registry::CurrentCandidate()));
    window.BenchmarkButton.caption = "Running";
    try {
        const std::int32_t mixedStrings = MixedStringSubBenchmark(context);
        const std::int32_t prefixChain = PrefixChainSubBenchmark(context);
        const std::int32_t names = NameSubBenchmark(context);
        // A 32-bit sum, as every result is; the int64 detour keeps it defined.
        const auto total = static_cast<std::int32_t>(std::int64_t{mixedStrings} + prefixChain + names);
        window.RuntimeEdit.text = std::to_string(total);
        window.ReportRichEdit.AddLine(lineStart + '\t' + std::to_string(mixedStrings) + '\t' +
                                      std::to_string(prefixChain) + '\t' + std::to_string(names) + '\t' +
                                      std::to_string(total));
        SortReport(window.ReportRichEdit, context.locale);
        AnalyseSpread(window, context.locale);
        AnalyseAlignmentSpread(window, context.locale);
    } catch (...) {
        window.ReportRichEdit.AddLine(lineStart + "\tFailed\t9999\t9999\t9999");
    }
    window.BenchmarkButton.caption = "Benchmark";
}

} // namespace benchmarking
