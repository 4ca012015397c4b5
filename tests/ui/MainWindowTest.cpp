/*
 * Checks the selection logic of RadioGroup and the initial state of the controls in MainWindow.
 * The tests construct the objects directly and read their public members, and each builds its own
 * window, so no state passes between them. Components and FindComponent let them go through the
 * controls without naming each one.
 */
#include "ui/MainWindow.h"

#include <gtest/gtest.h>

namespace ui_test {
namespace {

TEST(RadioGroupTest, SelectingRaisesTheClickOnlyWhenTheIndexChanges)
{
    ui::RadioGroup list("FunctionSelectionRadioGroup", {}, "Function Selection");
    list.items = {"a", "b", "c"};
    // Sets the starting index before the handler is attached, so the counter sees only what
    // SetItemIndex does.
    list.LoadDesignTimeIndex(0);
    int clicks = 0;
    list.onClick = [&] { ++clicks; };

    list.SetItemIndex(0);
    EXPECT_EQ(clicks, 0);
    list.SetItemIndex(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.SelectedItem(), "c");
    // -1 means no selection. Leaving index 2 for it is still a change, so the click is raised once
    // more.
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
    // The exact count makes sure the loop found the edits at all, and must be raised when an edit
    // is added to the window.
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
    // These four are read-only too but keep their tab stop, so being read-only must not be taken
    // to imply leaving the tab order.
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
    // Looking up each control by its own name also proves uniqueness: with two equal names, one of
    // the two lookups would return the other control.
    for (ui::Control* control : window.Components())
        EXPECT_EQ(window.FindComponent(control->name), control);
    EXPECT_EQ(window.FindComponent("NoSuchControl"), nullptr);
    EXPECT_EQ(window.SaveReportSpeedButton.parent, &window.Panel1);
}

} // namespace
} // namespace ui_test
