/*
 * Checks the main window and its controls through their public state, without drawing anything.
 * The first tests cover the selection of a radio group and the state in which a new window leaves
 * its edits, colors, tab order and component names. The last one drives ShowProgress with a
 * scripted clock and follows the caption from a command's first step to its end. Every test makes
 * its own controls, so none depends on another.
 */
#include "ui/MainWindow.h"

#include "tests/support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ui_test {
namespace {

TEST(RadioGroupTest, SelectingRaisesTheClickOnlyWhenTheIndexChanges)
{
    ui::RadioGroup list("FunctionSelectionRadioGroup", {}, "Function Selection");
    list.items = {"a", "b", "c"};
    // Set before onClick is attached, so the count starts at zero with index 0 already selected.
    list.LoadDesignTimeIndex(0);
    int clicks = 0;
    list.onClick = [&] { ++clicks; };

    list.SetItemIndex(0);
    EXPECT_EQ(clicks, 0);
    list.SetItemIndex(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.SelectedItem(), "c");
    // -1 takes the selection away. That is a change of index as well, so it raises the click, and
    // the selected item reads as an empty string.
    list.SetItemIndex(-1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(list.SelectedItem(), "");
}

TEST(MainWindowTest, EmptyingEditBoxesVisitsEveryEditButNotTheReport)
{
    ui::MainWindow window;
    EXPECT_EQ(window.J1Edit.text, "J1Edit");
    window.EmptyEditBoxes();
    int edits = 0;
    for (ui::Control* control : window.Components()) {
        if (auto* edit = dynamic_cast<ui::Edit*>(control)) {
            ++edits;
            EXPECT_EQ(edit->text, "") << edit->name;
        }
    }
    // The fourteen are the eight info edits, the four in the tab order, and J1Edit and J2Edit. The
    // report is not an Edit to the cast, and it keeps its initial line.
    EXPECT_EQ(edits, 14);
    EXPECT_EQ(window.ReportRichEdit.AllLines(), std::vector<std::string>{"ReportRichEdit"});
}

TEST(MainWindowTest, InfoEditsAreReadOnlyToolTipColouredAndOutsideTheTabOrder)
{
    ui::MainWindow window;
    for (ui::Edit* info : {&window.ValidationEdit, &window.RuntimeEdit, &window.SpreadBench1Edit,
                           &window.SpreadBench2Edit, &window.MaxSpreadBenchPercentageEdit, &window.FunctionNameEdit,
                           &window.AlignSpreadBench1Edit, &window.AlignSpreadBench2Edit}) {
        EXPECT_TRUE(info->readOnly) << info->name;
        EXPECT_FALSE(info->tabStop) << info->name;
        EXPECT_EQ(info->color, ui::colors::InfoBackground) << info->name;
        EXPECT_EQ(info->fontColor, ui::colors::InfoText) << info->name;
    }
    // Read-only like the info edits above, but reached with the Tab key, so the two groups must
    // stay apart.
    for (ui::Edit* inTabOrder : {&window.AlignCheckEdit, &window.AlignMaxSpreadBenchPercentageEdit,
                                 &window.AlignFunctionName1Edit, &window.AlignFunctionName2Edit}) {
        EXPECT_TRUE(inTabOrder->readOnly) << inTabOrder->name;
        EXPECT_TRUE(inTabOrder->tabStop) << inTabOrder->name;
    }
    EXPECT_FALSE(window.J1Edit.visible);
    EXPECT_FALSE(window.J2Edit.visible);
    EXPECT_FALSE(window.ReportRichEdit.tabStop);
    EXPECT_TRUE(window.ReportRichEdit.readOnly);
}

TEST(MainWindowTest, ComponentNamesAreUniqueAndFindable)
{
    ui::MainWindow window;
    EXPECT_EQ(window.Components().size(), 42u);
    // Looking up each name must return the very same control. If two shared a name, the lookup
    // would give one of them for both and the comparison would fail for the other.
    for (ui::Control* control : window.Components())
        EXPECT_EQ(window.FindComponent(control->name), control);
    EXPECT_EQ(window.FindComponent("NoSuchControl"), nullptr);
    EXPECT_EQ(window.SaveReportSpeedButton.parent, &window.Panel1);
}

// A guest's Validate tells its calls done in the caption, with the time left
// once a second step shows how fast it goes; other steps leave the caption
// alone, and the command's end gives the window its name back.
TEST(MainWindowTest, CaptionedStepsTellTheCallsDoneAndTheTimeLeft)
{
    ui::MainWindow window;
    window.FunctionSelectionRadioGroup.items = {"StrIComp_RTL", "StrIComp_fast"};
    window.FunctionSelectionRadioGroup.SetItemIndex(1);
    // Read as set: the test moves the clock itself.
    support_test::ScriptedCounter clock;
    // With a step of 0 a reading does not move the clock, so the seconds between two steps are
    // exactly those added to now, which counts in nanoseconds.
    clock.step = 0;
    window.UseCounter(clock);
    std::vector<std::string> told;
    window.onProgress = [&](const ui::ProgressStep& step) { told.push_back(step.stageName); };
    const std::string name = window.caption;
    // The stage counts from 0 and the step from 1, so 1000 calls done are stage 999 and step 1000.
    const auto calls = [&](int done) {
        return ui::ProgressStep{.command = &window.ValidateButton, .stageName = "call", .stage = done - 1,
                                .stages = 4000, .step = done, .steps = 4000, .captioned = true};
    };

    clock.now = 7'000'000'000;
    // The first step only starts the clock; with no time passed there is no speed to judge by, so
    // the caption ends at the function's name.
    window.ShowProgress(calls(1000));
    EXPECT_EQ(window.ShownCaption(), name + " - Running Validate: call 1000/4000, StrIComp_fast");
    // 1000 calls in the 3 s since the clock started at call 1000: 2000 more take 6 s.
    clock.now += 3'000'000'000;
    window.ShowProgress(calls(2000));
    EXPECT_EQ(window.ShownCaption(), name + " - Running Validate: call 2000/4000, StrIComp_fast, about 6 s left");
    // This step is not captioned: the notice keeps the text of call 2000, yet onProgress is still
    // told of the step, as the list below shows.
    window.ShowProgress({.command = &window.ValidateAllButton, .stageName = "entry", .stages = 2, .steps = 2});
    EXPECT_EQ(window.notice, "Running Validate: call 2000/4000, StrIComp_fast, about 6 s left");
    EXPECT_EQ(told, (std::vector<std::string>{"call", "call", "entry"}));

    window.ClearNotice();
    EXPECT_EQ(window.ShownCaption(), name);
    // The next command's clock starts at its own first step.
    clock.now += 60'000'000'000;
    // Had the old clock run on, there would be an estimate here. ClearNotice ended that timing, so
    // call 3000 counts as a first step and shows none.
    window.ShowProgress(calls(3000));
    EXPECT_EQ(window.notice, "Running Validate: call 3000/4000, StrIComp_fast");

    // Without a counter the window has nothing to time a step with, and tells none.
    ui::MainWindow untimed;
    untimed.ShowProgress({.command = &untimed.ValidateButton, .stageName = "call", .stages = 1, .captioned = true});
    EXPECT_EQ(untimed.ShownCaption(), untimed.caption);
}

} // namespace
} // namespace ui_test
