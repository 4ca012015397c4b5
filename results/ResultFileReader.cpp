/*
 * Reads a report file line by line as a state machine with three states: outside a run, after a
 * header's first line, and inside a run until an empty line. Each run is passed to the sink while
 * it is read, so the file is never held as a whole. A fault throws at once, when the sink may
 * already have received earlier runs and part of the current one; a sink must therefore cope with
 * a BeginRun that no EndRun follows.
 */
#include "results/ResultFileReader.h"

#include "results/ImportError.h"


namespace results {
namespace {

// Rebuilds the line from the name and digit found in it and compares the whole, so a line with
// anything added or changed does not pass. The digit is tested first because front() needs a
// non-empty view.
bool IsAlignmentLine(std::string_view line)
{
    const std::string_view digit = report::LineAlignmentDigit(line);
    return !digit.empty() && line == report::AlignmentLine(report::DisplayName(line), digit.front());
}

// Why a line inside a run is none of the lines a run holds.
std::string LineFault(std::string_view line)
{
    // RunLineOf has already refused the line, so a correct number of fields means that their
    // contents are at fault.
    const std::size_t fields = report::FieldCount(line);
    if (fields == report::kResultLineFields)
        return "a result line's figures are not all whole numbers that fit 32 bits";
    if (fields == report::kValidationLineFields)
        return "a validation line's verdict is neither Passed nor Failed";
    return "a line of " + std::to_string(fields) + (fields == 1 ? " field" : " fields") + " (a result line has " +
           std::to_string(report::kResultLineFields) + ", a validation line " +
           std::to_string(report::kValidationLineFields) + ")";
}

} // namespace

void ReadResultFileRuns(LineReader& reader, const std::string& sourceFile, const std::string& machineTag,
                        RunSink& sink)
{
    enum class State { Outside, HeaderStarted, InRun } state = State::Outside;
    std::string line;
    std::string firstHeaderLine;
    // Kept for faults that show only at a run's end, so that the message can name where the run
    // began.
    std::int64_t runStart = 0;
    std::size_t runs = 0;
    report::RunKind kind = report::RunKind::Benchmark;
    bool reference = false;
    while (reader.Next(line)) {
        switch (state) {
        case State::Outside:
            if (report::IsRunHeaderFirstLine(line)) {
                // Copied because the next read overwrites line, and the header can be read only
                // from both lines together.
                firstHeaderLine = line;
                runStart = reader.LineNumber();
                state = State::HeaderStarted;
            } else if (RunLineOf(line) || IsAlignmentLine(line)) {
                // Skipping such a line would silently lose a result: after a stray empty line in
                // mid-run, the rest of that run arrives here.
                throw ImportError(sourceFile, reader.LineNumber(),
                                  "a report line outside any run: the run header above it is damaged, or an empty "
                                  "line ended its run early");
            } else if (report::StartsLikeRunHeaderSecondLine(line)) {
                throw ImportError(sourceFile, reader.LineNumber(),
                                  "a run header's second line without its first (a damaged run header)");
            }
            break;
        // Whatever follows the first line is taken as the second, even an empty line.
        case State::HeaderStarted: {
            const std::optional<report::RunHeaderTexts> header = report::ReadRunHeader(firstHeaderLine, line);
            if (!header)
                throw ImportError(sourceFile, reader.LineNumber(), "the run header's second line cannot be read");
            sink.BeginRun(StoredRunOf(*header, machineTag, sourceFile, runStart));
            kind = header->kind;
            reference = false;
            state = State::InRun;
            break;
        }
        case State::InRun:
            if (line.empty()) {
                // Tested before EndRun, so the sink never sees a benchmark run without the
                // reference completed.
                if (kind == report::RunKind::Benchmark && !reference)
                    throw ImportError(sourceFile, runStart,
                                      "a benchmark run without a line of " + std::string(report::kReferenceName) +
                                          ", which every Benchmark All times");
                sink.EndRun();
                ++runs;
                state = State::Outside;
            } else if (std::optional<RunLine> runLine = RunLineOf(line)) {
                // Figures are checked before the sink gets the line.
                if (const std::optional<std::string> fault = ImplausibleFigures(*runLine))
                    throw ImportError(sourceFile, reader.LineNumber(), *fault);
                reference = reference || runLine->entry == report::kReferenceName;
                sink.AddLine(*runLine);
            } else if (report::IsRunHeaderFirstLine(line)) {
                throw ImportError(sourceFile, reader.LineNumber(),
                                  "a run header where the run of line " + std::to_string(runStart) +
                                      " should have ended with an empty line (a truncated run)");
            } else if (!IsAlignmentLine(line)) {
                // An alignment line matches none of the tests and falls through without effect.
                throw ImportError(sourceFile, reader.LineNumber(), LineFault(line));
            }
            break;
        }
    }
    // Also catches a file that stops right after a header's first line, as runStart is already set
    // by then.
    if (state != State::Outside)
        throw ImportError(sourceFile, runStart, "the run ends before its closing empty line (a truncated run)");
    if (runs == 0)
        throw ImportError(sourceFile, 0, "not a result file: it holds no run header");
}

} // namespace results
