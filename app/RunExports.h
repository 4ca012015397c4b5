#pragma once

#include "report/JsonRun.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// What --json and --chart ask for: every benchmark and validation run since
// start-up, written as one JSON file, and the report's charts, both redrawn
// after each command. Without either option it records and writes nothing.
class RunExports {
public:
    using ChartWriter =
        std::function<void(const std::vector<std::string>& reportLines, const std::filesystem::path& file)>;
    using ContextReader = std::function<report::JsonRunContext()>;

    RunExports(std::string jsonFile, std::string chartFile);

    // How charts are drawn: only a program built with Qt has a writer.
    void UseChartWriter(ChartWriter writer) { chartWriter_ = std::move(writer); }
    // Where the JSON file's context comes from; this machine unless a test substitutes one.
    void UseContextReader(ContextReader reader) { contextReader_ = std::move(reader); }

    // Throws std::runtime_error when a chart file is asked for and no writer can draw it.
    void CheckChartWriter() const;

    // Keeps a run for the JSON file (only when one is asked for).
    void Add(report::JsonBenchmarkRun run);
    void Add(report::JsonValidation validation);

    // Writes the files asked for, each replaced atomically: the JSON file
    // with every run kept so far, the charts of reportLines. File errors propagate.
    void Write(const std::vector<std::string>& reportLines) const;

private:
    std::string jsonFile_;
    std::string chartFile_;
    ChartWriter chartWriter_;
    ContextReader contextReader_ = report::SystemJsonRunContext;
    report::JsonRunLog log_;
};
