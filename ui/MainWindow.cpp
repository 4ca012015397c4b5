/*
 * Builds the main window's model with its fixed layout and keeps the progress notice in its
 * caption. The constructor places the controls, then lists them in components_, which the
 * design-time texts, FindComponent and EmptyEditBoxes all walk. During a command, ShowProgress
 * turns captioned steps into the notice through the ProgressText that UseCounter creates, and
 * ClearNotice takes it away again. UseCounter has to come before the first captioned step, or that
 * step leaves the notice as it was.
 */
#include "ui/MainWindow.h"

#include "ui/ProgressText.h"

namespace ui {
namespace {

constexpr int kEditWidth = 121;
constexpr int kEditHeight = 21;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kLabelHeight = 13;

Bounds EditAt(int left, int top) { return {left, top, kEditWidth, kEditHeight}; }
Bounds ButtonAt(int left, int top) { return {left, top, kButtonWidth, kButtonHeight}; }
// Labels size themselves to their caption.
Bounds LabelAt(int left, int top) { return {left, top, 0, kLabelHeight}; }
Bounds SpeedButtonAt(int left, int top) { return {left, top, 23, 22}; }

// Read-only, in the tool-tip colours; info edits also stay out of the tab order.
void MakeToolTipEdit(Edit& edit, bool inTabOrder)
{
    // Replaces the window colour that Edit's constructor sets.
    edit.readOnly = true;
    edit.tabStop = inTabOrder;
    edit.color = colors::InfoBackground;
    edit.fontColor = colors::InfoText;
}

} // namespace

// The speed buttons take Panel1 as parent, so their places count from the panel's corner; the
// other controls have no parent and count from the window's client area. A label that heads an
// edit box sits 16 pixels above it, as Label1 at 56 and ValidationEdit at 72, so the two have to
// move together.
MainWindow::MainWindow()
    : Panel1("Panel1", {0, 0, kClientWidth, 41}),
      SaveReportSpeedButton(ControlKind::SpeedButton, "SaveReportSpeedButton", SpeedButtonAt(16, 8), "", &Panel1),
      PrintReportSpeedButton(ControlKind::SpeedButton, "PrintReportSpeedButton", SpeedButtonAt(48, 8), "", &Panel1),
      AboutSpeedButton(ControlKind::SpeedButton, "AboutSpeedButton", SpeedButtonAt(800, 8), "", &Panel1),
      Label1("Label1", LabelAt(8, 56), "Validation"),
      ValidationEdit("ValidationEdit", EditAt(8, 72)),
      ValidateButton(ControlKind::Button, "ValidateButton", ButtonAt(32, 104), "Validate"),
      Label2("Label2", LabelAt(8, 144), "Benchmark"),
      RuntimeEdit("RuntimeEdit", EditAt(8, 160)),
      BenchmarkButton(ControlKind::Button, "BenchmarkButton", ButtonAt(32, 192), "Benchmark"),
      AlignCheckEdit("AlignCheckEdit", EditAt(8, 232)),
      AlignCheckButton(ControlKind::Button, "AlignCheckButton", ButtonAt(32, 264), "Align Check"),
      J1Edit("J1Edit", EditAt(8, 336)),
      J2Edit("J2Edit", EditAt(8, 360)),
      ShowErrorDialogCheckBox("ShowErrorDialogCheckBox", {16, 448, 113, 17}, "Show Error Dialog"),
      FunctionSelectionRadioGroup("FunctionSelectionRadioGroup", {136, 47, 161, 554}, "Function Selection"),
      ReportRichEdit("ReportRichEdit", {304, 56, 393, 481}),
      ClearButton(ControlKind::Button, "ClearButton", ButtonAt(316, 552), "Clear"),
      ValidateAllButton(ControlKind::Button, "ValidateAllButton", {444, 552, 97, 41}, "Validate All"),
      BenchmarkAllButton(ControlKind::Button, "BenchmarkAllButton", {596, 552, 97, 41}, "Benchmark All"),
      Label3("Label3", LabelAt(704, 56), "Bench1"),
      Label4("Label4", LabelAt(704, 96), "Bench2"),
      SpreadBench1Edit("SpreadBench1Edit", EditAt(704, 72)),
      SpreadBench2Edit("SpreadBench2Edit", EditAt(704, 112)),
      Label5("Label5", LabelAt(704, 136), "Max Spread [%]"),
      MaxSpreadBenchPercentageEdit("MaxSpreadBenchPercentageEdit", EditAt(704, 152)),
      Label6("Label6", LabelAt(704, 176), "Function Name"),
      FunctionNameEdit("FunctionNameEdit", EditAt(704, 192)),
      SpreadTestButton(ControlKind::Button, "SpreadTestButton", ButtonAt(728, 224), "Spread Test"),
      BenchTestButton(ControlKind::Button, "BenchTestButton", ButtonAt(728, 256), "Bench Test"),
      Label10("Label10", LabelAt(704, 296), "Bench1"),
      Label11("Label11", LabelAt(704, 336), "Bench2"),
      AlignSpreadBench1Edit("AlignSpreadBench1Edit", EditAt(704, 312)),
      AlignSpreadBench2Edit("AlignSpreadBench2Edit", EditAt(704, 352)),
      Label7("Label7", LabelAt(704, 376), "Alignment Spread[%]"),
      AlignMaxSpreadBenchPercentageEdit("AlignMaxSpreadBenchPercentageEdit", EditAt(704, 392)),
      Label8("Label8", LabelAt(704, 416), "Function Name 1"),
      AlignFunctionName1Edit("AlignFunctionName1Edit", EditAt(704, 432)),
      Label9("Label9", LabelAt(704, 456), "Function Name 2"),
      AlignFunctionName2Edit("AlignFunctionName2Edit", EditAt(704, 472)),
      CleanResultsButton(ControlKind::Button, "CleanResultsButton", ButtonAt(728, 504), "Clean Results"),
      BitBtn1(ControlKind::CloseButton, "BitBtn1", ButtonAt(728, 560), "Close")
{
    // These are pointers to the window's own members, so they hold as long as the window does and
    // nothing here is to be deleted. A new control needs its place in this list as well as in the
    // initialisers: left out, it cannot be found by name, and an edit box would keep its old text
    // when the others are emptied.
    components_ = {&Panel1, &SaveReportSpeedButton, &PrintReportSpeedButton, &AboutSpeedButton, &Label1,
                   &ValidationEdit, &ValidateButton, &Label2, &RuntimeEdit, &BenchmarkButton, &AlignCheckEdit,
                   &AlignCheckButton, &J1Edit, &J2Edit, &ShowErrorDialogCheckBox, &FunctionSelectionRadioGroup,
                   &ReportRichEdit, &ClearButton, &ValidateAllButton, &BenchmarkAllButton, &Label3, &Label4,
                   &SpreadBench1Edit, &SpreadBench2Edit, &Label5, &MaxSpreadBenchPercentageEdit, &Label6,
                   &FunctionNameEdit, &SpreadTestButton, &BenchTestButton, &Label10, &Label11,
                   &AlignSpreadBench1Edit, &AlignSpreadBench2Edit, &Label7, &AlignMaxSpreadBenchPercentageEdit,
                   &Label8, &AlignFunctionName1Edit, &Label9, &AlignFunctionName2Edit, &CleanResultsButton,
                   &BitBtn1};

    // J1Edit and J2Edit are in neither this list nor the next, so they stay writable and keep the
    // plain window colours.
    for (Edit* info : {&ValidationEdit, &RuntimeEdit, &SpreadBench1Edit, &SpreadBench2Edit,
                       &MaxSpreadBenchPercentageEdit, &FunctionNameEdit, &AlignSpreadBench1Edit,
                       &AlignSpreadBench2Edit})
        MakeToolTipEdit(*info, false);
    for (Edit* inTabOrder : {&AlignCheckEdit, &AlignMaxSpreadBenchPercentageEdit, &AlignFunctionName1Edit,
                             &AlignFunctionName2Edit})
        MakeToolTipEdit(*inTabOrder, true);
    // Design-time texts, which start-up empties.
    for (Control* control : components_)
        if (auto* edit = dynamic_cast<Edit*>(control))
            edit->text = edit->name;
    // Hidden but still listed in components_, so both are found by name and emptied like the
    // visible edit boxes.
    J1Edit.visible = false;
    J2Edit.visible = false;

    AlignMaxSpreadBenchPercentageEdit.hint = "Spread due to differences in code alignment inclusive measurement errors";
    CleanResultsButton.hint = "Removes multiple results from same function. Preserves the fastest result";

    ReportRichEdit.tabStop = false;
    ReportRichEdit.color = colors::InfoBackground;
    ReportRichEdit.fontColor = colors::InfoText;
    // The loop over the edit boxes does not reach the report pane, so it gets its own name as
    // design-time text here.
    ReportRichEdit.AddLine("ReportRichEdit");

    // Loaded rather than set, since SetItemIndex would raise a click on the change from -1 to 0.
    // The group has no items yet, so SelectedItem gives an empty string until one is added; index
    // 0 then picks the first.
    FunctionSelectionRadioGroup.LoadDesignTimeIndex(0);
}

// Defined here and not in the header, where ProgressText is only declared: destroying the
// unique_ptr needs the complete type.
MainWindow::~MainWindow() = default;

// Compares names exactly, case included, and returns the first match in list order, or null when
// there is none. The control stays the window's own, and the caller may change it although this
// method is const.
Control* MainWindow::FindComponent(const std::string& name) const
{
    for (Control* control : components_)
        if (control->name == name)
            return control;
    return nullptr;
}

void MainWindow::EmptyEditBoxes()
{
    // Changes the model only: text is a plain string that raises no event, so a front end shows
    // the empty boxes when it next reads them.
    for (Control* control : components_)
        if (auto* edit = dynamic_cast<Edit*>(control))
            edit->text.clear();
}

std::string MainWindow::ShownCaption() const
{
    // With no notice the separator goes too, so the caption never ends in a bare dash.
    return notice.empty() ? caption : caption + " - " + notice;
}

void MainWindow::ShowProgress(const ProgressStep& step)
{
    // The notice is set before onProgress runs, so a front end that reads ShownCaption in its
    // handler gets this step's text. A step without a caption leaves the last notice standing but
    // is still passed on.
    if (step.captioned && noticeText_)
        notice = noticeText_->StepText(step);
    if (onProgress)
        onProgress(step);
}

void MainWindow::UseCounter(platform::PerformanceCounter& counter)
{
    // A second call replaces the earlier progress text, and whatever that object had gathered goes
    // with it.
    noticeText_ = std::make_unique<ProgressText>(*this, counter);
}

void MainWindow::ClearNotice()
{
    // Emptied even when no counter was ever given. The progress text is told that the command
    // ended but is kept, so the next command can use it without another UseCounter. No repaint is
    // asked for here; that is left to the caller.
    notice.clear();
    if (noticeText_)
        noticeText_->CommandEnded();
}

} // namespace ui
