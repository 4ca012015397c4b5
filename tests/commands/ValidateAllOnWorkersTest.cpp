#include "commands/ValidateCommand.h"

#include "tests/commands/WindowFixture.h"
#include "tests/validation/TestCandidates.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace commands_test {
namespace {

struct FieldEntry {
    const char* name;
    CandidateFunction function;
    // A routine of the user's own, which gets the contract check too.
    bool guest = false;
};

// Quick entries that pass, with faulty ones among them: failures in test 1
// (no draws), an access fault and an illegal instruction on a worker, a
// thrown error, a failure in test 13 (after test 3's draws) and one in test
// 15 whose place and strings depend on the state the entry starts from.
const FieldEntry kMixedField[] = {
    {"Passes_1", &validation_test::ScaledResult},
    {"ReversedSign", &validation_test::ReversedSign},
    {"Passes_2", &validation_test::ScaledResult},
    {"ReadsAddress16", &ValidationTestReadsAddress16},
    {"MisjudgesDrawnStrings", &validation_test::MisjudgesDrawnStrings},
    {"Passes_3", &validation_test::ScaledResult},
    {"ThrowsOnLetterR", &validation_test::ThrowsOnLetterR},
    {"ExecutesUd2", &ValidationTestExecutesUd2},
    {"NonZeroForSamePointer", &validation_test::NonZeroForSamePointer},
    {"Passes_4", &validation_test::ScaledResult},
};
constexpr int kFieldSize = static_cast<int>(std::size(kMixedField));

// Everything the user sees of a Validate All run, and the generator it leaves.
struct Walk {
    std::vector<std::string> lines;
    std::vector<std::string> messages;
    std::vector<ValidationWindow::Shown> repaints;
    int selected;
    CandidateFunction current;
    ui::Color validationColor;
    std::uint32_t seed;
    // What the run told its recorder, for the --json file.
    std::vector<report::ValidationOutcome> outcomes;
    // The entries whose failure was explained, and what was found.
    std::vector<std::pair<std::string, validation::EntryOutcome>> explained;

    bool operator==(const Walk&) const = default;
};

// A field appended to the registry, and a window that lists only it.
class ValidateAllOnWorkersTest : public ::testing::Test {
protected:
    ~ValidateAllOnWorkersTest() override { registry::RemoveAppendedEntries(); }

    // steps, when given, receives every progress step the walk shows.
    static Walk ValidateAll(int workers, bool showErrorDialog, std::vector<ui::ProgressStep>* steps = nullptr,
                            std::span<const FieldEntry> field = kMixedField)
    {
        registry::RemoveAppendedEntries();
        for (const FieldEntry& entry : field)
            registry::AppendEntry(entry.name, entry.function, entry.guest);
        ValidationWindow shown;
        if (steps != nullptr)
            shown.window.onProgress = [steps](const ui::ProgressStep& step) { steps->push_back(step); };
        auto& list = shown.window.FunctionSelectionRadioGroup;
        list.items.clear();
        for (const FieldEntry& entry : field)
            list.items.push_back(entry.name);
        list.onClick = [&list] { registry::SelectCandidate(registry::FixedEntryCount() + list.ItemIndex()); };
        list.Click();
        shown.window.ShowErrorDialogCheckBox.checked = showErrorDialog;
        // Not the state of a fresh program, so that nothing rests on a seed of 0.
        for (int i = 0; i < 7; ++i)
            shown.generator.Draw(255);

        const commands::ValidateAllJobs jobs{
            workers, [field](int listIndex) { return field[static_cast<std::size_t>(listIndex)].function; }};
        std::vector<report::ValidationOutcome> recorded;
        std::vector<std::pair<std::string, validation::EntryOutcome>> explained;
        commands::RunValidateAllCommand(
            shown.window, shown.services, shown.generator, [] {}, jobs,
            [&recorded](const report::ValidationOutcome& outcome) { recorded.push_back(outcome); },
            [&explained](const std::string& name, const validation::EntryOutcome& outcome) {
                explained.emplace_back(name, outcome);
            });

        Walk walk{shown.window.ReportRichEdit.AllLines(),
                  {},
                  shown.repaints,
                  list.ItemIndex(),
                  registry::CurrentCandidate(),
                  shown.window.ValidationEdit.color,
                  shown.generator.Seed(),
                  recorded,
                  explained};
        for (const auto& message : shown.services.messages)
            walk.messages.push_back(message.title + ": " + message.text);
        return walk;
    }
};

// The console's time left reads how far the work is: on workers, the work
// done ahead of the walk counts too, and never less than the entries the
// walk has shown, each the reference's share when its cost is unknown.
TEST_F(ValidateAllOnWorkersTest, EveryStepTellsHowFarTheWorkIs)
{
    constexpr int kReferenceCost = 100;
    for (const int workers : {1, 4, 16}) {
        SCOPED_TRACE(std::to_string(workers) + " workers");
        std::vector<ui::ProgressStep> steps;
        ValidateAll(workers, false, &steps);
        ASSERT_EQ(steps.size(), static_cast<std::size_t>(kFieldSize));
        for (int index = 0; index < kFieldSize; ++index) {
            const ui::ProgressStep& step = steps[static_cast<std::size_t>(index)];
            EXPECT_EQ(step.steps, kFieldSize * kReferenceCost);
            EXPECT_LE(step.step, step.steps);
            if (workers == 1)
                EXPECT_EQ(step.step, index * kReferenceCost);
            else
                EXPECT_GE(step.step, index * kReferenceCost);
        }
    }
}

TEST_F(ValidateAllOnWorkersTest, ShowsExactlyWhatTheWalkOneAtATimeShows)
{
    struct Case {
        bool showErrorDialog;
        std::vector<int> workers;
    };
    for (const Case& row : {Case{true, {2, 16}}, Case{false, {4}}}) {
        SCOPED_TRACE(row.showErrorDialog ? "Show Error Dialog ticked" : "Show Error Dialog not ticked");
        const Walk oneAtATime = ValidateAll(1, row.showErrorDialog);

        // The field does what it is meant to.
        std::vector<std::string> outcomes;
        for (const std::string& line : oneAtATime.lines)
            outcomes.push_back(line.substr(line.rfind('\t') + 1));
        EXPECT_EQ(outcomes, (std::vector<std::string>{"Passed", "Failed", "Passed", "Failed", "Failed", "Passed",
                                                      "Failed", "Failed", "Failed", "Passed"}));
        EXPECT_EQ(oneAtATime.selected, kFieldSize - 1);
        // Every outcome is recorded, a mismatch with its test and strings whether or not a box shows it.
        ASSERT_EQ(oneAtATime.outcomes.size(), static_cast<std::size_t>(kFieldSize));
        EXPECT_EQ(oneAtATime.outcomes[0], (report::ValidationOutcome{"Passes_1", oneAtATime.outcomes[0].alignmentDigit,
                                                                     true, std::nullopt, "", ""}));
        EXPECT_EQ(oneAtATime.outcomes[1].displayName, "ReversedSign");
        EXPECT_FALSE(oneAtATime.outcomes[1].passed);
        EXPECT_EQ(oneAtATime.outcomes[1].failedTest, 1);
        EXPECT_EQ(oneAtATime.outcomes[1].firstString, "");
        EXPECT_EQ(oneAtATime.outcomes[1].secondString, "R");
        EXPECT_EQ(oneAtATime.outcomes[3].failedTest, 1) << "a mismatch whose repeated call faults";
        EXPECT_EQ(oneAtATime.outcomes[4].failedTest, 15);
        EXPECT_EQ(oneAtATime.outcomes[8].failedTest, 13);
        if (row.showErrorDialog) {
            // Test 1's mismatch, test 15's drawn strings and test 13's self-comparison.
            ASSERT_EQ(oneAtATime.messages.size(), 3u);
            EXPECT_EQ(oneAtATime.messages[0], "Error: Function failed in Validate1 String1:  String2: R");
            EXPECT_EQ(oneAtATime.messages[1].rfind("Error: Function failed in Validate15 String1: ", 0), 0u);
            EXPECT_EQ(oneAtATime.messages[2].rfind("Error: Function failed in Validate13 String1: ", 0), 0u);
        } else {
            EXPECT_TRUE(oneAtATime.messages.empty());
        }

        // Every failure explained, the fault that ended a suite with it.
        ASSERT_EQ(oneAtATime.explained.size(), 6u);
        EXPECT_EQ(oneAtATime.explained[1].first, "ReadsAddress16");
        EXPECT_EQ(oneAtATime.explained[1].second.fault, "Access violation reading 0x10 in test 1");

        for (const int workers : row.workers)
            EXPECT_EQ(ValidateAll(workers, row.showErrorDialog), oneAtATime) << workers << " workers";
    }
}

// An entry that fails only on a worker thread, as one that shares what it
// should not with the entries beside it does: validated once more alone, it
// is shown as the walk one at a time shows it, and the note says why.
TEST_F(ValidateAllOnWorkersTest, AFailureOnlyBesideOthersIsCheckedAloneAndNoted)
{
    const FieldEntry field[] = {
        {"Passes_1", &validation_test::ScaledResult},
        {"BesideOthers", &validation_test::ReversedOffTheMainThread},
        {"Passes_2", &validation_test::ScaledResult},
        {"ReversedSign", &validation_test::ReversedSign},
    };
    const Walk oneAtATime = ValidateAll(1, true, nullptr, field);
    ASSERT_EQ(oneAtATime.explained.size(), 1u);
    EXPECT_EQ(oneAtATime.explained[0].first, "ReversedSign");
    for (const int workers : {2, 4}) {
        SCOPED_TRACE(std::to_string(workers) + " workers");
        Walk parallel = ValidateAll(workers, true, nullptr, field);
        ASSERT_EQ(parallel.explained.size(), 2u);
        EXPECT_EQ(parallel.explained[0].first, "BesideOthers");
        EXPECT_TRUE(parallel.explained[0].second.passed);
        EXPECT_TRUE(parallel.explained[0].second.failedOnlyBesideOthers);
        // A routine that fails alone too is shown failing, with no note.
        EXPECT_FALSE(parallel.explained[1].second.failedOnlyBesideOthers);
        parallel.explained.erase(parallel.explained.begin());
        EXPECT_EQ(parallel, oneAtATime);
    }
}

// Routines of the user's own that fail only in the last slice of the
// longest test, or at the first call of its first slice (which every other
// slice of it fails as well), beside guests that pass and one whose failure
// depends on the state it starts from: shown as the walk one at a time
// shows them, the contract check and all.
TEST_F(ValidateAllOnWorkersTest, GuestsFailingInTheFirstOrTheLastSliceShowWhatTheWalkOneAtATimeShows)
{
    const FieldEntry field[] = {
        {"Passes", &validation_test::ScaledResult, true},
        {"FailsAtTheLast", &validation_test::FailsAtTheLastSelfComparison, true},
        {"FailsAtTheFirst", &validation_test::FailsAtTheFirstSelfComparison, true},
        {"MisjudgesDrawnStrings", &validation_test::MisjudgesDrawnStrings, true},
        {"FoldsArgumentsInPlace", &validation_test::FoldsArgumentsInPlace, true},
        {"Passes_2", &validation_test::ScaledResult, true},
    };
    const Walk oneAtATime = ValidateAll(1, true, nullptr, field);
    ASSERT_EQ(oneAtATime.outcomes.size(), std::size(field));
    std::vector<std::optional<int>> failedTests;
    for (const report::ValidationOutcome& outcome : oneAtATime.outcomes)
        failedTests.push_back(outcome.failedTest);
    EXPECT_EQ(failedTests, (std::vector<std::optional<int>>{std::nullopt, 13, 13, 15, std::nullopt, std::nullopt}));
    ASSERT_EQ(oneAtATime.messages.size(), 4u);
    EXPECT_EQ(oneAtATime.messages[0].rfind("Error: Function failed in Validate13 String1: \xFF\x11\x0D", 0), 0u);
    EXPECT_EQ(oneAtATime.messages[1], "Error: Function failed in Validate13 String1:  String2: ");
    EXPECT_EQ(oneAtATime.messages[3].rfind("Error: Function changes its arguments in Validate", 0), 0u);
    EXPECT_FALSE(oneAtATime.outcomes[4].passed) << "the contract check";
    EXPECT_TRUE(oneAtATime.outcomes[5].passed);
    for (const int workers : {2, 16})
        EXPECT_EQ(ValidateAll(workers, true, nullptr, field), oneAtATime) << workers << " workers";
}

} // namespace
} // namespace commands_test
