/*
 * Checks how the program finds and loads the chart module. A module file beside the program is
 * preferred to the place under the prefix's lib folder, the built module is loaded for real and
 * its SVG compared with the one the linked code writes, and a fake loader plays two ways in which
 * loading fails. The tests that touch files work in a folder under the temporary path, named by
 * process id, and remove it at their end.
 */
#include "frontends/charts/ChartFile.h"
#include "frontends/charts/ChartModule.h"
#include "platform/AtomicFile.h"
#include "platform/FileReader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <unistd.h>

namespace charts_test {
namespace {

using namespace charts;

namespace fs = std::filesystem;

TEST(ChartModuleTest, FoundBesideTheProgramElseWhereInstallingPutsIt)
{
    const fs::path folder = fs::temp_directory_path() / ("dovi_chart_path_" + std::to_string(::getpid()));
    fs::create_directories(folder / "bin");
    EXPECT_EQ(ChartModulePath(folder / "bin"), folder / "lib" / "dovizuravu" / kChartModuleFile)
        << "installed under the prefix's lib folder";
    // An empty file is enough to change the answer: the path goes by the file being there, not by
    // its being a library that loads.
    platform::ReplaceFileAtomically(folder / "bin" / kChartModuleFile, "");
    EXPECT_EQ(ChartModulePath(folder / "bin"), folder / "bin" / kChartModuleFile);
    fs::remove_all(folder);
}

TEST(ChartModuleTest, TheBuiltModuleDrawsWhatTheProgramWouldDraw)
{
    const ChartModule& module = LoadChartModule(DOVI_CHART_MODULE, platform::SystemDynamicLoader());
    const fs::path folder = fs::temp_directory_path() / ("dovi_chart_module_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::vector<std::string> report = {"StrIComp_RTL\t0\t300\t100\t200\t600",
                                             "StrIComp_QVR_Pas_6_a\t0\t100\t50\t100\t250"};
    module.writeChartFile(report, folder / "module.svg");
    WriteChartFile(report, folder / "linked.svg");
    const std::string drawn = platform::ReadWholeFile(folder / "module.svg");
    // Looking for a bar's name first matters because two files that were both empty would also
    // compare equal.
    EXPECT_NE(drawn.find("StrIComp_QVR_Pas_6_a"), std::string::npos);
    EXPECT_EQ(drawn, platform::ReadWholeFile(folder / "linked.svg"));
    EXPECT_THROW(module.writeChartFile(report, folder / "chart.jpg"), std::invalid_argument)
        << "its errors reach the caller";
    EXPECT_NE(module.openChartWindow, nullptr);
    fs::remove_all(folder);
}

// A loader that refuses the file or knows no entry in it.
class RefusingLoader final : public platform::DynamicLoader {
public:
    bool opens = false;
    int closed = 0;
    void* Open(const std::string&, std::string& reason) override
    {
        reason = "no such file";
        // With opens set, the loader's own address serves as the non-null handle, so the failure
        // moves on to FindSymbol.
        return opens ? this : nullptr;
    }
    void* FindSymbol(void*, const std::string& symbol, std::string& reason) override
    {
        reason = "no function " + symbol;
        return nullptr;
    }
    void Close(void*) override { ++closed; }
};

TEST(ChartModuleTest, AMissingOrForeignModuleRefusesChartsWithTheReason)
{
    struct Case {
        bool opens;
        const char* message;
        int closed;
    };
    // The message ends in the loader's reason, from Open in the first case and from FindSymbol in
    // the second. A failed Open leaves no handle to close, hence 0; a handle without the entry
    // must be closed once, hence 1.
    for (const Case& expected : {Case{false, "Charts cannot be drawn: /nowhere/m.so: no such file", 0},
                                 Case{true, "Charts cannot be drawn: /nowhere/m.so: no function dovi_chart_module", 1}}) {
        RefusingLoader loader;
        loader.opens = expected.opens;
        try {
            LoadChartModule("/nowhere/m.so", loader);
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), expected.message);
        }
        EXPECT_EQ(loader.closed, expected.closed) << "a library without the entry is unloaded again";
    }
}

} // namespace
} // namespace charts_test
