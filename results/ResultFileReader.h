#pragma once

#include "results/LineReader.h"
#include "results/StoredRun.h"

#include <string>

namespace results {

// Receives a file's runs as they are read: a run's header, its lines one
// by one, its end.
class RunSink {
public:
    virtual ~RunSink() = default;
    virtual void BeginRun(const StoredRun& header) = 0;
    virtual void AddLine(const RunLine& line) = 0;
    virtual void EndRun() = 0;
};

// Reads the runs of a result file, one after another: each a run header's
// two lines, its report lines and an empty line. Lines outside a run that
// are neither a run header nor a report line (kept by earlier versions) are
// passed over; Align Check's lines inside a run carry no result and are
// passed over too. Each run goes to sink, tagged machineTag, as it is read.
// Raises ImportError naming the line for a header that cannot be read, a
// report line outside a run (its header damaged, or its run ended early by
// an empty line), a line of any other form, a run without its closing empty
// line and a file without any run.
void ReadResultFileRuns(LineReader& reader, const std::string& sourceFile, const std::string& machineTag,
                        RunSink& sink);

} // namespace results
