#include "app/MainUnit.h"

#include "app/AboutUnit.h"
#include "registry/CandidateRegistry.h"

#include <stdexcept>

namespace {

// The report pane's tab stops, in points: name, digit, three results, total.
const std::vector<double> kReportTabStops = {100, 120, 150, 180, 220};

} // namespace

TMainForm::TMainForm(ui::Services& services, platform::PerformanceCounter& counter,
                     std::vector<std::string> commandLineArguments)
    : services_(services), counter_(counter), arguments_(std::move(commandLineArguments))
{
    for (const registry::Entry& entry : registry::Entries())
        window.FunctionSelectionRadioGroup.items.emplace_back(entry.displayName);
    WireEvents();
}

void TMainForm::WireEvents()
{
    window.FunctionSelectionRadioGroup.onClick = [this] { FunctionSelectionRadioGroupClick(&window.FunctionSelectionRadioGroup); };
    window.AboutSpeedButton.onClick = [this] { AboutSpeedButtonClick(&window.AboutSpeedButton); };
    window.MaxSpreadBenchPercentageEdit.onClick = [this] { MaxSpreadBenchPercentageEditClick(&window.MaxSpreadBenchPercentageEdit); };
    window.ClearButton.onClick = [this] { ClearButtonClick(&window.ClearButton); };
    window.PrintReportSpeedButton.onClick = [this] { PrintReportSpeedButtonClick(&window.PrintReportSpeedButton); };
    window.BitBtn1.onClick = [this] { window.Close(); };
}

void TMainForm::FormCreate()
{
    window.ReportRichEdit.Clear();
    window.EmptyEditBoxes();
    window.ReportRichEdit.tabStopsPoints = kReportTabStops;
    FunctionSelectionRadioGroupClick();
    if (!counter_.QueryFrequency(counterFrequency_))
        throw std::runtime_error("QueryPerformanceFrequency failed");
    if (!arguments_.empty())
        PostMessage(kBatchMessage);
}

void TMainForm::FormDestroy()
{
}

void TMainForm::FunctionSelectionRadioGroupClick(Sender)
{
    registry::SelectCandidate(window.FunctionSelectionRadioGroup.ItemIndex());
}

void TMainForm::AboutSpeedButtonClick(Sender)
{
    services_.aboutBox.ShowModal(TAboutForm::Content());
}

void TMainForm::MaxSpreadBenchPercentageEditClick(Sender)
{
    window.MaxSpreadBenchPercentageEdit.SelectAll();
    services_.clipboard.SetText(window.MaxSpreadBenchPercentageEdit.SelectedText());
}

void TMainForm::ClearButtonClick(Sender)
{
    window.ReportRichEdit.Clear();
}

void TMainForm::PrintReportSpeedButtonClick(Sender)
{
    services_.printer.Print(window.caption, window.ReportRichEdit.AllLines(),
                            {window.fontFamily, static_cast<double>(window.fontPoints),
                             window.ReportRichEdit.tabStopsPoints});
}

bool TMainForm::TakePostedMessage(unsigned& message)
{
    if (postedMessages_.empty())
        return false;
    message = postedMessages_.front();
    postedMessages_.pop_front();
    return true;
}

void TMainForm::DispatchMessage(unsigned)
{
}
