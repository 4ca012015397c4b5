#pragma once

#include "app/CandidateList.h"
#include "registry/CandidateRegistry.h"
#include "tests/support/ScriptedServices.h"
#include "ui/MainWindow.h"
#include "validation/RandomGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace commands_test {

// A main window as the main form leaves it after start-up: wired to the
// registry, report and edits emptied, entry 0 current; and a record of what
// every repaint would have shown.
class ValidationWindow {
public:
    struct Shown {
        std::string validateCaption;
        std::string validateAllCaption;
        ui::Color validationColor;
        int reportLines;

        bool operator==(const Shown&) const = default;
    };

    ValidationWindow()
    {
        auto& list = window.FunctionSelectionRadioGroup;
        app::BindCandidateList(list);
        window.ReportRichEdit.Clear();
        window.EmptyEditBoxes();
        list.Click();
        window.onRepaint = [this] {
            repaints.push_back({window.ValidateButton.caption, window.ValidateAllButton.caption,
                                window.ValidationEdit.color, window.ReportRichEdit.LineCount()});
        };
    }
    ValidationWindow(const ValidationWindow&) = delete;
    ValidationWindow& operator=(const ValidationWindow&) = delete;

    static std::string Line(const std::string& name, CandidateFunction function, const char* outcome)
    {
        return name + '\t' + registry::AlignmentDigit(function) + '\t' + outcome;
    }

    ui::MainWindow window;
    support_test::ScriptedServices services;
    validation::RandomGenerator generator;
    std::vector<Shown> repaints;
};

class WindowFixture : public ::testing::Test, public ValidationWindow {};

} // namespace commands_test
