#include "ui/ProgressText.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// Starts every progress text, as the running command's button reads: outcome
// lines are labelled with the window's captions, some the same as a
// command's ("Benchmark"), and must not be mistaken for one.
std::string ProgressPrefix()
{
    return std::string(kRunningCaption) + " ";
}

std::string Count(int number, std::size_t of)
{
    return std::to_string(number) + "/" + std::to_string(of);
}

} // namespace

// In seconds up to five minutes, so that from there on the rounding to
// minutes is at most a tenth of the time.
std::string TimeLeft(double seconds)
{
    const auto rounded = [](double value) { return std::to_string(std::llround(std::max(value, 0.0))); };
    if (seconds < 5 * 60)
        return "about " + rounded(seconds) + " s left";
    if (seconds < 90 * 60)
        return "about " + rounded(seconds / 60) + " min left";
    return "about " + rounded(seconds / 3600) + " h left";
}

ProgressText::ProgressText(const MainWindow& window, platform::PerformanceCounter& counter)
    : window_(window), counter_(counter)
{
    for (Control* control : window.Components())
        if (auto* button = dynamic_cast<const Button*>(control); button != nullptr && !button->caption.Text().empty())
            idleCaptions_.emplace_back(button, button->caption);
    if (!counter_.QueryFrequency(frequency_))
        frequency_ = 0;
}

std::string ProgressText::CommandText(const Control& command) const
{
    return ProgressPrefix() + IdleCaption(command) + ": " + window_.FunctionSelectionRadioGroup.SelectedItem();
}

std::string ProgressText::StepText(const ProgressStep& step)
{
    // The command's first step starts its clock: nothing to estimate from yet.
    const bool first = timed_ != step.command;
    if (first) {
        timed_ = step.command;
        started_ = Now();
        stepAtStart_ = step.step;
    }
    const RadioGroup& list = window_.FunctionSelectionRadioGroup;
    std::string text = ProgressPrefix() + IdleCaption(*step.command) + ": ";
    if (step.stageName != nullptr)
        text += std::string(step.stageName) + " " + Count(step.stage + 1, static_cast<std::size_t>(step.stages)) + ", ";
    if (step.fieldEntry)
        text += "entry " + Count(list.ItemIndex() + 1, list.items.size()) + " ";
    text += list.SelectedItem();
    if (!first && step.step > stepAtStart_ && frequency_ > 0) {
        const double elapsed = static_cast<double>(Now() - started_) / static_cast<double>(frequency_);
        const double doneSince = step.step - stepAtStart_;
        text += ", " + TimeLeft(elapsed / doneSince * (step.steps - step.step));
    }
    return text;
}

std::string ProgressText::IdleCaption(const Control& command) const
{
    for (const auto& [control, caption] : idleCaptions_)
        if (control == &command)
            return caption;
    return command.name;
}

std::int64_t ProgressText::Now()
{
    std::int64_t count = 0;
    return counter_.QueryCounter(count) ? count : 0;
}

} // namespace ui
