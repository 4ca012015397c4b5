/*
 * Checks what the form and app::RunExports hand on after a command: the JSON file of the runs, the
 * chart of the report pane and the outputs of a single finished run. RunExportsTest drives a whole
 * form with both files asked for, collects the charts in charts_ instead of drawing them and reads
 * the JSON back from disk. The RunExportsListTest cases do without a form and give RunExports
 * small exporters that record their calls, so that order, skipping and failure can be seen
 * directly.
 */
#include "app/MainUnit.h"

#include "platform/FileReader.h"
#include "report/CountedText.h"
#include "tests/json/JsonRunFixture.h"
#include "tests/support/ScriptedServices.h"
#include "ui/DispatchEvent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <unistd.h>

namespace app_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A form with --json and --chart in a folder of its own, each benchmark doing
// the least work, every repetition a tenth of a second long.
class RunExportsTest : public ::testing::Test {
protected:
    RunExportsTest()
        : folder_(fs::temp_directory_path() / ("dovi-run-exports-" + std::to_string(::getpid()))),
          form_(services_, counter_, {}, Settings(folder_))
    {
        fs::create_directories(folder_);
        // 100,000,000 ticks are a tenth of a second, which later shows as 1e5 microseconds in
        // real_time and 1e8 nanoseconds in ns_per_call.
        counter_.step = 100'000'000;
        form_.UseOuterCounts({0, 0, 0});
        form_.UseJsonContextReader(json_test::FixtureContext);
        form_.UseChartWriter([this](const report::ReportEntries& pane, const fs::path& file) {
            std::vector<std::string> lines;
            for (const report::ReportEntry& entry : pane)
                lines.push_back(report::ReportLineOf(entry));
            charts_.push_back({file.filename().string(), lines});
        });
    }
    ~RunExportsTest() override { fs::remove_all(folder_); }

    static app::FormSettings Settings(const fs::path& folder)
    {
        app::FormSettings settings;
        settings.jsonFile = (folder / "run.json").string();
        settings.chartFile = (folder / "chart.svg").string();
        return settings;
    }
    // False when the click's handler threw; the error text is then in scripted_.errors.
    bool Click(ui::Control& control)
    {
        return ui::DispatchEvent(scripted_, [&] { control.Click(); });
    }
    Json Written() const { return Json::parse(platform::ReadWholeFile(folder_ / "run.json")); }

    struct Chart {
        std::string file;
        std::vector<std::string> lines;
    };

    // Members are initialised in the order declared here, and form_ needs four of them: folder_
    // for Settings, then services_, which comes from scripted_, and counter_. Moving form_ up
    // would hand it members not yet built.
    fs::path folder_;
    support_test::ScriptedServices scripted_;
    ui::Services services_ = scripted_.Services();
    support_test::ScriptedCounter counter_;
    app::TMainForm form_;
    std::vector<Chart> charts_;
};

// Each file written after a command is told, with what it holds, after the
// command's own end.
TEST_F(RunExportsTest, EachWrittenFileIsToldWithWhatItHoldsAfterTheCommandEnded)
{
    std::vector<std::string> told;
    // Both callbacks append to the same list, which makes their order relative to one another
    // visible.
    form_.onCommandEnded = [&] { told.push_back("ended"); };
    form_.onFileWritten = [&](const std::string& file, const std::string& extent) {
        told.push_back(fs::path(file).filename().string() + " (" + extent + ")");
    };
    ASSERT_TRUE(ui::DispatchEvent(scripted_, [&] { form_.FormCreate(); }));
    form_.window.FunctionSelectionRadioGroup.SetItemIndex(17);
    ASSERT_TRUE(Click(form_.window.BenchmarkButton));
    ASSERT_TRUE(Click(form_.window.ValidateButton));
    // The JSON file holds the runs so far, so its count goes from 1 to 2, with the validation
    // counted as a run. The chart gives no extent, hence the empty brackets.
    EXPECT_EQ(told, (std::vector<std::string>{"ended", "run.json (1 run)", "chart.svg ()", "ended", "run.json (2 runs)",
                                              "chart.svg ()"}));
}

TEST_F(RunExportsTest, EveryRunSinceStartUpIsWrittenAfterEachCommandWithTheCommandThatRanIt)
{
    ASSERT_TRUE(ui::DispatchEvent(scripted_, [&] { form_.FormCreate(); }));
    ui::MainWindow& window = form_.window;
    // Entry 17 is StrIComp_MEZ_IA32_1_a; its index comes back as family_index in each row.
    window.FunctionSelectionRadioGroup.SetItemIndex(17);
    ASSERT_TRUE(Click(window.BenchmarkButton));
    // One run gives 3 * (8 + 5) = 39 rows, and they are on disk before the next command starts.
    EXPECT_EQ(Written()["benchmarks"].size(), 39u) << "written after the command";
    ASSERT_TRUE(Click(window.SpreadTestButton)) << ::testing::PrintToString(scripted_.errors);
    ASSERT_TRUE(Click(window.ValidateButton));

    const Json written = Written();
    // The expected context comes from composing a run file with the same fixture context and no
    // runs at all.
    EXPECT_EQ(written["context"], Json::parse(json::ComposeJsonRun(json_test::FixtureContext(), {}))["context"]);
    std::map<std::string, int> rowsByCommand;
    std::map<int, int> rowsByRun;
    for (const Json& row : written["benchmarks"]) {
        ++rowsByCommand[row["command"].get<std::string>()];
        ++rowsByRun[row["run"].get<int>()];
        EXPECT_EQ(row["family_index"], 17);
        EXPECT_EQ(row["alignment_digit"], "8");
    }
    // Per run three workloads of eight repetitions and five aggregates.
    EXPECT_EQ(rowsByCommand, (std::map<std::string, int>{{"Benchmark", 39}, {"Spread Test", 20 * 39}}));
    // One run of Benchmark and 20 of Spread Test, each with a run number of its own. The
    // validation has no row here; it is listed under validations.
    EXPECT_EQ(rowsByRun.size(), 21u);
    const Json& first = written["benchmarks"][0];
    EXPECT_EQ(first["name"], "StrIComp_MEZ_IA32_1_a/mixed");
    EXPECT_EQ(first["real_time"], 1e5) << "a repetition of a tenth of a second, in us";
    EXPECT_EQ(first["ns_per_call"], 1e8) << "no calls: the whole repetition counts as one";
    EXPECT_EQ(first["total"], 84);
    EXPECT_EQ(written["validations"],
              Json::parse(R"([{"entry": "StrIComp_MEZ_IA32_1_a", "digit": "8", "passed": true}])"));

    // The chart follows the report after each command.
    ASSERT_EQ(charts_.size(), 3u);
    EXPECT_EQ(charts_[0].file, "chart.svg");
    EXPECT_EQ(charts_[0].lines, (std::vector<std::string>{"StrIComp_MEZ_IA32_1_a\t8\t26\t32\t26\t84"}));
    // By the third command the pane has grown, and the last chart holds all its lines, not just
    // those of the latest command.
    EXPECT_EQ(charts_[2].lines, window.ReportRichEdit.AllLines());
}

TEST_F(RunExportsTest, AFailedRunIsKeptWithItsErrorAndTheFilesAreWrittenAnyway)
{
    ASSERT_TRUE(ui::DispatchEvent(scripted_, [&] { form_.FormCreate(); }));
    // Switched off only after start-up, so FormCreate passes and the failure falls into the run
    // itself.
    counter_.counterAvailable = false;
    // The click still succeeds: the failure of the run is kept as a record instead of leaving the
    // handler as an exception.
    ASSERT_TRUE(Click(form_.window.BenchmarkButton));
    const Json written = Written();
    EXPECT_TRUE(written["benchmarks"].empty());
    ASSERT_EQ(written["benchmark_failures"].size(), 1u);
    const Json& failure = written["benchmark_failures"][0];
    EXPECT_EQ(failure["entry"], "StrIComp_RTL");
    EXPECT_EQ(failure["command"], "Benchmark");
    // Run numbers start at 0, and a failed run takes one too.
    EXPECT_EQ(failure["run"], 0);
    EXPECT_EQ(failure["error"], "QueryPerformanceCounter failed");
    EXPECT_EQ(charts_.size(), 1u);
}

TEST(RunExportsStartUpTest, AChartWithoutAWriterStopsStartUpBeforeTheBatchMessage)
{
    support_test::ScriptedServices scripted;
    ui::Services services = scripted.Services();
    support_test::ScriptedCounter counter;
    app::FormSettings settings;
    // This form is given no chart writer, so asking for a chart is what makes FormCreate fail. The
    // -b argument is there because a start-up that succeeds would post the batch message.
    settings.chartFile = "report.png";
    app::TMainForm form(services, counter, {"-b"}, settings);
    EXPECT_FALSE(ui::DispatchEvent(scripted, [&] { form.FormCreate(); }));
    EXPECT_EQ(scripted.errors,
              std::vector<std::string>{"--chart=report.png: this program was built without Qt, which draws the charts"});
    unsigned message = 0;
    EXPECT_FALSE(form.TakePostedMessage(message)) << "nothing runs";
}

// An output that says, as what it holds, what it was written from:
// "<benchmark runs> <validations> <noise gauges> <pane records>".
app::RunExporter CountingExporter(std::string file, bool readsRuns)
{
    return {std::move(file), readsRuns, nullptr, [](const std::string&, const app::ExportSources& sources) {
                return std::to_string(sources.runs.benchmarks.size()) + " " +
                       std::to_string(sources.runs.validations.size()) + " " +
                       std::to_string(sources.runs.noiseGauges.size()) + " " +
                       std::to_string(sources.pane.size());
            }};
}

TEST(RunExportsListTest, TheRunsAreKeptOnlyWhileAnOutputAskedForReadsThem)
{
    struct Case {
        std::vector<std::pair<std::string, bool>> exporters; // file (empty: not asked for), reads the runs
        std::vector<std::string> told;
    };
    // Each row is fed one benchmark run, one validation, one gauge and two pane records. A reader
    // of runs that is not asked for changes nothing, so lines.svg says 0 0 0 2. Once runs.db is
    // asked for, the runs are kept for both outputs, and lines.svg too says 1 1 1 2.
    const Case cases[] = {
        {{}, {}},
        {{{"", true}}, {}},
        {{{"lines.svg", false}}, {"lines.svg (0 0 0 2)"}},
        {{{"", true}, {"lines.svg", false}}, {"lines.svg (0 0 0 2)"}},
        {{{"lines.svg", false}, {"runs.db", true}}, {"lines.svg (1 1 1 2)", "runs.db (1 1 1 2)"}},
    };
    for (const Case& row : cases) {
        std::vector<app::RunExporter> exporters;
        for (const auto& [file, readsRuns] : row.exporters)
            exporters.push_back(CountingExporter(file, readsRuns));
        app::RunExports exports(std::move(exporters));
        exports.BeginCommand();
        exports.Add(report::BenchmarkRunRecord{});
        exports.Add(report::ValidationOutcome{});
        exports.AddNoiseGauge({});
        std::vector<std::string> told;
        exports.Write({report::OtherLine{"first"}, report::OtherLine{"second"}}, [&](const std::string& file, const std::string& extent) {
            told.push_back(file + " (" + extent + ")");
        });
        EXPECT_EQ(told, row.told) << row.exporters.size() << " exporters";
    }
}

TEST(RunExportsListTest, EveryCheckOfTheOutputsAskedForRunsAndTheFirstErrorStops)
{
    std::vector<std::string> checked;
    // Check runs without calling the write function, so that member is null here.
    const auto entry = [&](std::string file, bool fails) {
        return app::RunExporter{std::move(file), false,
                                [&checked, fails](const std::string& name) {
                                    checked.push_back(name);
                                    if (fails)
                                        throw std::runtime_error(name + " cannot be written");
                                },
                                nullptr};
    };
    // The middle exporter would throw, but it is not asked for, so its check does not run and both
    // others do.
    app::RunExports({entry("a.png", false), entry("", true), entry("b.db", false)}).Check();
    EXPECT_EQ(checked, (std::vector<std::string>{"a.png", "b.db"}));
    checked.clear();
    EXPECT_THROW(app::RunExports({entry("a.png", true), entry("b.db", false)}).Check(), std::runtime_error);
    EXPECT_EQ(checked, std::vector<std::string>{"a.png"});
}

TEST(RunExportsListTest, AFinishedRunGoesToEveryOutputAskedForInOrderUntilOneFails)
{
    std::vector<std::string> written;
    // A failing output throws before it adds its name, so written holds just the outputs that
    // finished. The pair returned is the name and the extent that tell receives.
    const auto output = [&](std::string name, bool asked, bool fails) {
        return app::RunFileExporter{asked, [&written, name, fails](const app::FinishedRun& run) {
                                        if (fails)
                                            throw std::runtime_error(name + " cannot be written");
                                        written.push_back(name);
                                        return std::pair{name, report::Counted(run.pane.size(), "record")};
                                    }};
    };
    report::SystemRunHeaderSource header;
    const std::string resultFile = "result.txt";
    const report::ReportEntries pane = {report::OtherLine{"a line"}};
    const app::FinishedRun run{report::RunKind::Benchmark, resultFile, header, pane};
    std::vector<std::string> told;
    const app::RunExports::WrittenFile tell = [&](const std::string& file, const std::string& extent) {
        told.push_back(file + " (" + extent + ")");
    };
    // The first list, for outputs written after a command, stays empty; the second holds the
    // outputs of a finished run, taken in the order given.
    app::RunExports({}, {output("result", true, false), output("skipped", false, false), output("db", true, false)})
        .WriteFinishedRun(run, tell);
    EXPECT_EQ(told, (std::vector<std::string>{"result (1 record)", "db (1 record)"}));
    written.clear();
    // The result file comes first in the list, so its failure keeps the run out of the database as
    // well.
    EXPECT_THROW(
        app::RunExports({}, {output("result", true, true), output("db", true, false)}).WriteFinishedRun(run, tell),
        std::runtime_error);
    EXPECT_TRUE(written.empty()) << "a run whose result file failed is stored nowhere";
    const report::ResultFileBuffer buffer;
    EXPECT_FALSE(app::DatabaseExporter("", buffer).asked) << "no --db, no database";
}

} // namespace
} // namespace app_test
