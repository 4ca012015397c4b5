#pragma once

#include "ui/Controls.h"
#include "ui/RichEdit.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class PerformanceCounter;
}

namespace ui {

class ProgressText;

// One step of a long command, told as it starts (after it has selected its
// entry), for a front end that shows progress. Commands that walk the field
// or repeat a run tell each of their steps.
struct ProgressStep {
    const Control* command = nullptr;
    // The command's outer count ("pass", "run"), 0-based; none when stageName is null.
    const char* stageName = nullptr;
    int stage = 0;
    int stages = 0;
    // True when the selected entry is this step's place in a walk over the whole list.
    bool fieldEntry = false;
    // How far the whole command is: the steps done, of steps (work done
    // ahead of this step, on other threads, counts too). A command whose
    // steps differ in size counts both in units of its work instead.
    int step = 0;
    int steps = 0;
    // True for a step the window's caption tells too (see MainWindow::notice).
    bool captioned = false;
};

// The main window's controls, each with its design-time place, caption and
// settings. Handlers act on it; front ends mirror it.
class MainWindow {
public:
    MainWindow();
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    static constexpr int kClientWidth = 847;
    static constexpr int kClientHeight = 600;
    std::string caption = "StrIComp Benchmark & Validation Tool for Tamborel Version 1.3.1";
    std::string fontFamily = "MS Sans Serif";
    int fontPoints = 8;
    // What the caption tells after the window's name while a command runs
    // (a guest's Validate, which may take hours: its calls done and the time
    // left), as the progress text of its last captioned step; empty when none.
    std::string notice;
    // The caption as the window shows it: "<caption> - <notice>", or the caption alone.
    std::string ShownCaption() const;

    Panel Panel1;
    Button SaveReportSpeedButton;
    Button PrintReportSpeedButton;
    Button AboutSpeedButton;
    Label Label1;
    Edit ValidationEdit;
    Button ValidateButton;
    Label Label2;
    Edit RuntimeEdit;
    Button BenchmarkButton;
    Edit AlignCheckEdit;
    Button AlignCheckButton;
    Edit J1Edit;
    Edit J2Edit;
    CheckBox ShowErrorDialogCheckBox;
    RadioGroup FunctionSelectionRadioGroup;
    RichEdit ReportRichEdit;
    Button ClearButton;
    Button ValidateAllButton;
    Button BenchmarkAllButton;
    Label Label3;
    Label Label4;
    Edit SpreadBench1Edit;
    Edit SpreadBench2Edit;
    Label Label5;
    Edit MaxSpreadBenchPercentageEdit;
    Label Label6;
    Edit FunctionNameEdit;
    Button SpreadTestButton;
    Button BenchTestButton;
    Label Label10;
    Label Label11;
    Edit AlignSpreadBench1Edit;
    Edit AlignSpreadBench2Edit;
    Label Label7;
    Edit AlignMaxSpreadBenchPercentageEdit;
    Label Label8;
    Edit AlignFunctionName1Edit;
    Label Label9;
    Edit AlignFunctionName2Edit;
    Button CleanResultsButton;
    Button BitBtn1;

    // Every control in creation order, as the window owns them.
    const std::vector<Control*>& Components() const { return components_; }
    Control* FindComponent(const std::string& name) const;

    // Sets the text of every edit box to empty (the hidden ones too; the
    // report pane is not an edit box).
    void EmptyEditBoxes();

    // The only moment a front end shows the model's state during a command.
    void Repaint()
    {
        if (onRepaint)
            onRepaint();
    }
    std::function<void()> onRepaint;

    // Tells the front end of step; a captioned one becomes the notice, once
    // the window has a counter to time its steps with.
    void ShowProgress(const ProgressStep& step);
    std::function<void(const ProgressStep&)> onProgress;
    void UseCounter(platform::PerformanceCounter& counter);
    // The captioned steps are over: the caption shows the window's name alone.
    void ClearNotice();

    // Closing the window ends the program; the front end acts on it.
    void Close()
    {
        if (onClose)
            onClose();
    }
    std::function<void()> onClose;

private:
    std::vector<Control*> components_;
    std::unique_ptr<ProgressText> noticeText_;
};

} // namespace ui
