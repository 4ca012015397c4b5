#include "platform/FileReader.h"
#include "tests/e2e/ProgramProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace e2e_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Debian's comparison script, run by Debian's own Python, whose SciPy its U-test needs.
constexpr const char* kCompareScript = "/usr/share/benchmark/compare.py";
constexpr const char* kPython = "/usr/bin/python3";

// The names of entries 17 and 0, which WriteRun selects by number; the two must be changed
// together.
const std::vector<std::string> kEntries = {"StrIComp_MEZ_IA32_1_a", "StrIComp_RTL"};
const std::vector<std::string> kWorkloads = {"mixed", "prefix", "names"};

// What a shell command printed, on both streams, and its exit status. The status stays -1 if the
// command could not be started, and is -1 too if it did not exit normally.
struct Output {
    int status = -1;
    std::string text;
};

// Joins standard error to standard output, so that a failure of the script shows its traceback in
// the test's message.
Output RunShell(const std::string& command)
{
    Output output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return output;
    // A line longer than the buffer arrives in several pieces, which the appending puts together
    // again.
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr)
        output.text += buffer.data();
    // Called only after the output has been read to its end; the value is a wait status that still
    // has to be taken apart.
    const int status = ::pclose(pipe);
    output.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

class JsonCompareTest : public ::testing::Test {
protected:
    JsonCompareTest() : folder(fs::temp_directory_path() / ("dovi-e2e-json-" + std::to_string(::getpid())))
    {
        fs::create_directories(folder);
    }
    ~JsonCompareTest() override { fs::remove_all(folder); }

    // Two entries timed once each, the JSON option last: it applies wherever it stands.
    Json WriteRun(const std::string& jsonName, const std::vector<std::string>& more = {})
    {
        std::vector<std::string> arguments = {"--select=17", "--benchmark", "--select=0", "--benchmark"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        arguments.push_back("--json=" + jsonName);
        const ProgramRun run = RunProgram(folder, arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        return Json::parse(platform::ReadWholeFile(folder / jsonName));
    }

    // compare.py over old.json and new.json: for each benchmark name, a row
    // per repetition, the U-test over them, and a row per aggregate.
    void ExpectComparedRows(const std::map<std::string, int>& repetitions)
    {
        const Output compared = RunShell(std::string(kPython) + " " + kCompareScript + " --no-color benchmarks " +
                                         (folder / "old.json").string() + " " + (folder / "new.json").string());
        ASSERT_EQ(compared.status, 0) << compared.text;
        // Names may hold blanks: a row is the name and the blank that pads it.
        auto rowsOf = [&](const std::string& name) {
            int rows = 0;
            std::istringstream lines(compared.text);
            for (std::string line; std::getline(lines, line);)
                rows += line.starts_with(name + " ") ? 1 : 0;
            return rows;
        };
        // The script prints times in whole units: each of a row's four times
        // (old and new, wall clock and CPU) shows at least three digits.
        auto timesShowThreeDigits = [&](const std::string& name) {
            std::istringstream lines(compared.text);
            for (std::string line; std::getline(lines, line);) {
                if (!line.starts_with(name + " "))
                    continue;
                std::istringstream fields(line.substr(name.size()));
                std::vector<std::string> words;
                for (std::string word; fields >> word;)
                    words.push_back(word);
                if (words.size() != 6)
                    return false;
                for (std::size_t at = 2; at < words.size(); ++at)
                    if (words[at].size() < 3 || words[at].find_first_not_of("0123456789") != std::string::npos)
                        return false;
            }
            return true;
        };
        for (const auto& [name, count] : repetitions) {
            EXPECT_EQ(rowsOf(name), count) << name << "\n" << compared.text;
            for (const std::string& row : {name, name + "_min", name + "_median"})
                EXPECT_TRUE(timesShowThreeDigits(row)) << row << "\n" << compared.text;
            for (const char* suffix : {"_pvalue", "_min", "_mean", "_median", "_stddev", "_cv"})
                EXPECT_EQ(rowsOf(name + suffix), 1) << name << suffix << "\n" << compared.text;
        }
    }

    fs::path folder;
};

TEST_F(JsonCompareTest, TheComparisonScriptComparesTwoRunsPerEntryAndWorkload)
{
#ifdef DOVI_WITH_QT
    const Json old = WriteRun("old.json", {"--chart=old.png"});
    // These eight bytes open every PNG file, so the chart was written as an image and not just
    // created.
    EXPECT_EQ(platform::ReadWholeFile(folder / "old.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
#else
    const Json old = WriteRun("old.json");
#endif
    WriteRun("new.json");

    // Aggregate rows such as the mean have another run_type and are left out, so each count is the
    // number of repetitions.
    std::map<std::string, int> repetitions;
    for (const Json& row : old["benchmarks"])
        if (row["run_type"] == "iteration")
            ++repetitions[row["name"].get<std::string>()];
    // Two entries with three workloads each make six names of 8 repetitions. Comparing whole maps
    // also catches a name too many.
    std::map<std::string, int> expected;
    for (const std::string& entry : kEntries)
        for (const std::string& workload : kWorkloads)
            expected[entry + "/" + workload] = 8;
    EXPECT_EQ(repetitions, expected);
    // canonical() resolves links and relative parts, so the context must hold the resolved path of
    // the program.
    EXPECT_EQ(old["context"]["executable"], fs::canonical(DOVI_PROGRAM_FILE).string());

    if (!fs::exists(kCompareScript) || !fs::exists(kPython))
        GTEST_SKIP() << kCompareScript << " is not installed (Debian package libbenchmark-tools)";
    ExpectComparedRows(expected);
}

// A guest's name is text in the file: its UTF-8 as it is, a byte that is no
// UTF-8 as the character of its number; the script compares it like any other.
TEST_F(JsonCompareTest, AGuestsNameReachesTheComparisonAsItsText)
{
    // CE BB is a valid UTF-8 pair, the Greek small lambda, and is kept. FF cannot occur in UTF-8,
    // so it becomes the character U+00FF, which UTF-8 writes as C3 BF.
    const std::string name = "a<b \xCE\xBB\xFF";
    const std::string written = "a<b \xCE\xBB\xC3\xBF";
    for (const char* file : {"old.json", "new.json"}) {
        const ProgramRun run = RunProgram(
            folder, {"--candidate=" + std::string(DOVI_EXAMPLE_LIBRARY) + "=" + name, "--select=56", "--benchmark",
                     std::string("--json=") + file});
        ASSERT_EQ(run.status, 0) << run.err;
    }
    const Json old = Json::parse(platform::ReadWholeFile(folder / "old.json"));
    EXPECT_EQ(old["benchmarks"][0]["name"], written + "/mixed");

    if (!fs::exists(kCompareScript) || !fs::exists(kPython))
        GTEST_SKIP() << kCompareScript << " is not installed (Debian package libbenchmark-tools)";
    std::map<std::string, int> expected;
    for (const std::string& workload : kWorkloads)
        expected[written + "/" + workload] = 8;
    ExpectComparedRows(expected);
}

// The results database reads the program's own JSON file: its tag from the
// context, its benchmark runs as one run and its validations as another.
TEST_F(JsonCompareTest, ARunsJsonFileImportsAndRanksUnderItsMachineTag)
{
    // Entries 17 and 0 are timed but only 17 is validated, which is why the ranking below says
    // "passed" for one and "not validated" for the other.
    const Json run = WriteRun("run.json", {"--select=17", "--validate"});
    // Maps an entry to its total by cutting the workload off the run name: "StrIComp_RTL/mixed"
    // becomes "StrIComp_RTL". Several rows share an entry, and each sets the same key again.
    std::map<std::string, int> totals;
    for (const Json& row : run["benchmarks"])
        totals[row["run_name"].get<std::string>().substr(0, row["run_name"].get<std::string>().rfind('/'))] =
            row["total"].get<int>();
    ASSERT_EQ(totals.size(), 2u);
    const std::string tag = run["context"]["machine_tag"].get<std::string>();

    const ProgramRun imported = RunProgram(folder, {"--db=db.sqlite", "--import=run.json", "--ranking=csv"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err, "Imported 2 runs from run.json (0 already stored)\n");
    // The ranking gives a total relative to that of StrIComp_RTL: 450 against 900 would read
    // 0.5000, and StrIComp_RTL itself reads 1.0000.
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%.4f",
                  static_cast<double>(totals["StrIComp_MEZ_IA32_1_a"]) / totals["StrIComp_RTL"]);
    EXPECT_NE(imported.out.find("tag," + tag + ","), std::string::npos) << imported.out;
    EXPECT_NE(imported.out.find(",StrIComp_MEZ_IA32_1,StrIComp_MEZ_IA32_1_a," + std::string(ratio) + ",1,passed,"),
              std::string::npos)
        << imported.out;
    EXPECT_NE(imported.out.find(",StrIComp_RTL,StrIComp_RTL,1.0000,1,not validated,"), std::string::npos)
        << imported.out;

    // The same file a second time adds nothing: both runs are recognised as stored, and that is
    // still a success.
    const ProgramRun again = RunProgram(folder, {"--db=db.sqlite", "--import=run.json"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.err, "Imported 0 runs from run.json (2 already stored)\n");
}

} // namespace
} // namespace e2e_test
