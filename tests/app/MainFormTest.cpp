/*
 * Drives app::TMainForm through its window model: the form gets scripted services and a scripted
 * counter, the tests click controls or set the list's index, then read back what the services
 * recorded and which candidate the registry holds. Start passes FormCreate through
 * ui::DispatchEvent, so an exception ends up in scripted.errors. The derived fixtures differ in
 * the command line they hand to the form; the noise gauge ones also fix the machine texts and work
 * in a temporary folder. The current candidate is state of the registry, not of the form.
 */
#include "app/MainUnit.h"

#include "benchmark/NoiseGauge.h"
#include "candidates/StrIComp.h"
#include "platform/FileReader.h"
#include "registry/CandidateRegistry.h"
#include "tests/support/ScopedGuests.h"
#include "tests/support/ScriptedServices.h"
#include "ui/DispatchEvent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace app_test {
namespace {

using support_test::ScriptedCounter;
using support_test::ScriptedServices;

class MainFormTest : public ::testing::Test {
protected:
    // Derived fixtures pass a command line up through this constructor. TEST_F needs a fixture
    // that can be built without arguments, so the default is an empty command line.
    explicit MainFormTest(std::vector<std::string> arguments = {}) : form(services, counter, std::move(arguments)) {}

    // Start-up as a front end runs it: an error is shown and the window opens anyway.
    void Start() { ui::DispatchEvent(scripted, [&] { form.FormCreate(); }); }

    // The order of these members matters: services comes from scripted, and the form's constructor
    // takes services and counter, so both must be built before the form and outlive it.
    ScriptedServices scripted;
    ui::Services services = scripted.Services();
    ScriptedCounter counter;
    app::TMainForm form;
};

TEST_F(MainFormTest, StartUpLeavesEmptyEditsEmptyPaneAndTheReferenceSelected)
{
    Start();
    EXPECT_TRUE(scripted.errors.empty());
    for (ui::Control* control : form.window.Components()) {
        if (auto* edit = dynamic_cast<ui::Edit*>(control)) {
            EXPECT_EQ(edit->text, "") << edit->name;
        }
    }
    EXPECT_EQ(form.window.ReportRichEdit.LineCount(), 0);
    EXPECT_EQ(form.window.ReportRichEdit.tabStopsPoints, (std::vector<double>{100, 120, 150, 180, 220}));
    EXPECT_EQ(form.window.FunctionSelectionRadioGroup.ItemIndex(), 0);
    EXPECT_EQ(form.window.FunctionSelectionRadioGroup.SelectedItem(), "StrIComp_RTL");
    EXPECT_EQ(registry::CurrentCandidate(), &StrIComp);
    EXPECT_FALSE(form.window.ShowErrorDialogCheckBox.checked);
    // The scripted counter runs at 1,000,000,000 ticks a second, so one tick is a nanosecond and a
    // step of 10,000,000 is 10 ms.
    EXPECT_EQ(form.CounterFrequency(), 1'000'000'000);
    unsigned message = 0;
    EXPECT_FALSE(form.TakePostedMessage(message));
}

TEST_F(MainFormTest, TheListShowsEveryRegistryNameInOrder)
{
    std::vector<std::string> names;
    for (const registry::Entry& entry : registry::Entries())
        names.emplace_back(entry.displayName);
    EXPECT_EQ(form.window.FunctionSelectionRadioGroup.items, names);
}

TEST(MainFormGuestsTest, GuestsFollowTheFieldAndAreSelectedLikeAnyEntry)
{
    ScriptedServices scripted;
    ui::Services services = scripted.Services();
    ScriptedCounter counter;
    {
        // The guests are registered before the form is built and last until the inner block ends;
        // the form, declared after them, is destroyed first.
        const support_test::ScopedGuests guests({"Mine", "Other_a"});
        app::TMainForm form(services, counter, {});
        ui::DispatchEvent(scripted, [&] { form.FormCreate(); });
        const std::vector<std::string>& items = form.window.FunctionSelectionRadioGroup.items;
        // The field has 56 entries, 0 to 55, so the two guests take 56 and 57 and the list shows
        // 58.
        ASSERT_EQ(items.size(), 58u);
        EXPECT_EQ(items[55], "StrIComp_QVR_IA32_18_d");
        EXPECT_EQ(items[56], "Mine");
        EXPECT_EQ(items[57], "Other_a");
        form.window.FunctionSelectionRadioGroup.SetItemIndex(57);
        EXPECT_EQ(registry::CurrentCandidate(), &support_test::GuestThatFindsAllEqual);
        EXPECT_TRUE(scripted.errors.empty());
    }
    // Without guests the field stands alone, as before.
    EXPECT_EQ(registry::Entries().size(), 56u);
    // 56 was the first guest's index and is one past the end again, so selecting it throws.
    EXPECT_THROW(registry::SelectCandidate(56), std::runtime_error);
}

TEST_F(MainFormTest, AnUnreadableCounterIsReportedAndTheWindowStillOpens)
{
    counter.frequencyAvailable = false;
    Start();
    EXPECT_EQ(scripted.errors, std::vector<std::string>{"QueryPerformanceFrequency failed"});
    EXPECT_EQ(registry::CurrentCandidate(), &StrIComp);
}

TEST_F(MainFormTest, AnIndexOutsideTheTableIsRefusedAndTheCandidateStays)
{
    Start();
    const CandidateFunction before = registry::CurrentCandidate();
    // -1 and EntryCount() are the nearest indices outside the valid range 0 to EntryCount() - 1.
    // DispatchEvent returns false when the handler threw, and each refusal leaves one error text.
    EXPECT_FALSE(ui::DispatchEvent(scripted, [&] { form.window.FunctionSelectionRadioGroup.SetItemIndex(-1); }));
    EXPECT_FALSE(ui::DispatchEvent(scripted, [&] { form.window.FunctionSelectionRadioGroup.SetItemIndex(registry::EntryCount()); }));
    EXPECT_EQ(scripted.errors, (std::vector<std::string>{"Invalid Function Number", "Invalid Function Number"}));
    EXPECT_EQ(registry::CurrentCandidate(), before);
}

TEST_F(MainFormTest, SelectingAnEntryMakesItsFunctionCurrent)
{
    Start();
    const int last = registry::EntryCount() - 1;
    form.window.FunctionSelectionRadioGroup.SetItemIndex(last);
    EXPECT_EQ(registry::CurrentCandidate(), registry::Entries()[static_cast<std::size_t>(last)].function);
    form.window.FunctionSelectionRadioGroup.SetItemIndex(0);
    EXPECT_EQ(registry::CurrentCandidate(), &StrIComp);
}

TEST_F(MainFormTest, ClickingTheSpreadPercentageCopiesAllOfIt)
{
    Start();
    form.window.MaxSpreadBenchPercentageEdit.text = "3.9";
    form.window.MaxSpreadBenchPercentageEdit.Click();
    EXPECT_EQ(scripted.clipboard, "3.9");
    EXPECT_EQ(form.window.MaxSpreadBenchPercentageEdit.selectionLength, 3);
}

TEST_F(MainFormTest, AboutShowsTheProductBox)
{
    // No Start here: the constructor alone is enough for the About button to work.
    form.window.AboutSpeedButton.Click();
    ASSERT_EQ(scripted.aboutShown.size(), 1u);
    EXPECT_EQ(scripted.aboutShown[0].caption, "About");
    EXPECT_EQ(scripted.aboutShown[0].productName, "Product Name: StrIComp Benchmark and Validation Tool");
}

TEST_F(MainFormTest, PrintingSendsTheWholeReportWithTheTabStops)
{
    Start();
    form.window.ReportRichEdit.AddLine("StrIComp_RTL\t4\tPassed");
    form.window.PrintReportSpeedButton.Click();
    EXPECT_EQ(scripted.printedLines, std::vector<std::string>{"StrIComp_RTL\t4\tPassed"});
    EXPECT_EQ(scripted.printedLayout.tabStopsPoints, form.window.ReportRichEdit.tabStopsPoints);
}

TEST_F(MainFormTest, PrintingWithoutAPrinterIsAnErrorAndKeepsTheReport)
{
    Start();
    form.window.ReportRichEdit.AddLine("line");
    scripted.printerAvailable = false;
    EXPECT_FALSE(ui::DispatchEvent(scripted, [&] { form.window.PrintReportSpeedButton.Click(); }));
    EXPECT_EQ(scripted.errors, std::vector<std::string>{"No printer is available"});
    EXPECT_EQ(form.window.ReportRichEdit.AllLines(), std::vector<std::string>{"line"});
}

TEST_F(MainFormTest, SaveProposesTheResultsFileInTheProgramFolderAndCancelWritesNothing)
{
    Start();
    form.window.ReportRichEdit.AddLine("line");
    // An empty answer stands for a cancelled dialog; the request is still recorded, so its
    // proposals can be checked.
    scripted.saveAnswer.reset();
    form.window.SaveReportSpeedButton.Click();
    ASSERT_EQ(scripted.saveRequests.size(), 1u);
    const ui::SaveDialogRequest& request = scripted.saveRequests[0];
    EXPECT_EQ(request.filterCaption, "Text files (*.txt)");
    EXPECT_EQ(request.filterPattern, "*.TXT");
    EXPECT_EQ(request.fileName, form.ResultsFileName());
    EXPECT_EQ(request.defaultExtension, "");
    EXPECT_TRUE(request.promptBeforeOverwrite);
    EXPECT_TRUE(request.hideReadOnlyOption);
    // On Linux /proc/self/exe links to the running program, so its parent is the program folder
    // whatever the current directory is.
    EXPECT_EQ(request.initialDirectory, std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
    EXPECT_TRUE(scripted.errors.empty());
}

TEST_F(MainFormTest, SaveWritesThePaneToTheChosenFile)
{
    Start();
    // The process id keeps test processes that run at the same time from sharing a file.
    const auto file = std::filesystem::temp_directory_path() / ("main-form-save-" + std::to_string(::getpid()) + ".TXT");
    form.window.ReportRichEdit.AddLine("a\tb");
    scripted.saveAnswer = file.string();
    form.window.SaveReportSpeedButton.Click();
    // The line was added without an ending and is written with CR LF.
    EXPECT_EQ(platform::ReadWholeFile(file), "a\tb\r\n");
    std::filesystem::remove(file);
}

// Machine texts that take no time to compose.
class FixedRunHeaderSource final : public report::RunHeaderSource {
public:
    std::string ExecutableFileName() override { return "DovIZuraVU"; }
    report::MachineDescription Machine() override
    {
        return {"Tag", "Processor", "SSE2", "Linux", "1.3.1", "GCC", "O+"};
    }
    std::tm LocalNow() override { return {}; }
    const platform::Locale& Locale() override { return platform::SystemLocale(); }
};

// Benchmark All with repetitions of 10 ms, 20 ms from the last entry on: the
// reference's names take 3 at the start of the sweep and 5 after it.
class NoiseGaugeFormTest : public MainFormTest {
protected:
    explicit NoiseGaugeFormTest(std::vector<std::string> arguments = {}) : MainFormTest(std::move(arguments))
    {
        // The result file and its lock go into a folder of the test's own.
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
        form.UseRunHeaderSource(headers);
        form.UseOuterCounts({0, 0, 0});
        form.onNoiseGauge = [this](const benchmarking::NoiseGauge& gauge) { told.push_back(gauge); };
        counter.step = 10'000'000;
        // Progress steps count from 0, so steps - 1 is the last. Until it is told, repetitions
        // keep the 10 ms set above; the slower ones follow from there.
        form.window.onProgress = [this](const ui::ProgressStep& step) {
            if (step.step == step.steps - 1)
                counter.step = 20'000'000;
        };
    }
    ~NoiseGaugeFormTest() override
    {
        // Leave the folder before removing it, or the tests that follow would start in a directory
        // that no longer exists.
        std::filesystem::current_path(startFolder_);
        std::filesystem::remove_all(folder_);
    }

    // GoogleTest's ASSERT macros leave only the function they stand in, so after a failure here
    // the calling test goes on with its own checks.
    void ExpectToldOnceOfADrift()
    {
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told.front().before, 3);
        EXPECT_EQ(told.front().after, 5);
        ASSERT_TRUE(form.LastNoiseGauge());
        EXPECT_EQ(form.LastNoiseGauge()->after, 5);
    }

    FixedRunHeaderSource headers;
    std::vector<benchmarking::NoiseGauge> told;

private:
    // Members are initialised before the constructor's body runs, so this still holds the folder
    // from before the change of directory.
    const std::filesystem::path startFolder_ = std::filesystem::current_path();
    const std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("dovi-noise-gauge-" + std::to_string(::getpid()));
};

TEST_F(NoiseGaugeFormTest, ADriftBeyondTenPercentIsWarnedOfAfterTheRun)
{
    Start();
    EXPECT_FALSE(form.LastNoiseGauge());
    form.window.BenchmarkAllButton.Click();
    ExpectToldOnceOfADrift();
    ASSERT_EQ(scripted.messages.size(), 1u);
    EXPECT_EQ(scripted.messages.front().title, "Benchmark All");
    // rfind with position 0 matches only at the start of the text. From 3 to 5 is two thirds more,
    // the 66.7 quoted, well over the ten percent in the test's name.
    EXPECT_EQ(scripted.messages.front().text.rfind("The reference ran 66.7", 0), 0u) << scripted.messages.front().text;
}

class BatchNoiseGaugeFormTest : public NoiseGaugeFormTest {
protected:
    BatchNoiseGaugeFormTest() : NoiseGaugeFormTest({"-b"}) {}
};

TEST_F(BatchNoiseGaugeFormTest, BatchModeWaitsForNoOne)
{
    Start();
    bool terminated = false;
    form.onTerminate = [&](int) { terminated = true; };
    unsigned message = 0;
    ASSERT_TRUE(form.TakePostedMessage(message));
    form.DispatchMessage(message);
    EXPECT_TRUE(terminated);
    ExpectToldOnceOfADrift();
    // The same drift that brings up a message after a click brings up none here, though
    // onNoiseGauge is still told of it.
    EXPECT_TRUE(scripted.messages.empty());
}

class BatchFormTest : public MainFormTest {
protected:
    // "b" has no dash or slash, so it is no switch: it still counts as an argument and posts the
    // message, but dispatching that message does not end the program.
    BatchFormTest() : MainFormTest({"b"}) {}
};

TEST_F(BatchFormTest, AnyArgumentPostsTheBatchMessageOnce)
{
    Start();
    unsigned message = 0;
    ASSERT_TRUE(form.TakePostedMessage(message));
    EXPECT_EQ(message, app::TMainForm::kBatchMessage);
    EXPECT_FALSE(form.TakePostedMessage(message));
    bool terminated = false;
    form.onTerminate = [&](int) { terminated = true; };
    form.DispatchMessage(message);
    EXPECT_FALSE(terminated);
}

} // namespace
} // namespace app_test
