/*
 * Replaces the window's dialogs, clipboard and printer, and the performance counter, with objects
 * a test can script and inspect. A test sets the answers first, passes Services() or the counter
 * to the code under test, and then reads the public fields. Nothing is shown or printed.
 */
#pragma once

#include "platform/PerformanceCounter.h"
#include "ui/Services.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace support_test {

// Every dialog and outside service of the window, recording what it is asked
// and answering as the test scripts it.
class ScriptedServices final : public ui::MessageDialog,
                               public ui::ErrorBox,
                               public ui::Clipboard,
                               public ui::ReportPrinter,
                               public ui::SaveDialog,
                               public ui::AboutBox {
public:
    struct Message {
        std::string title;
        std::string text;
    };

    void ShowMessage(const std::string& title, const std::string& text) override { messages.push_back({title, text}); }
    void ShowError(const std::string& message) override { errors.push_back(message); }
    void SetText(const std::string& text) override { clipboard = text; }
    void Print(const std::string& title, const std::vector<std::string>& lines, const ui::PrintLayout& layout) override
    {
        // The check comes before the assignments, so a failed print leaves the fields of the last
        // successful one unchanged.
        if (!printerAvailable)
            throw std::runtime_error("No printer is available");
        printedTitle = title;
        printedLines = lines;
        printedLayout = layout;
    }
    std::optional<std::string> Execute(const ui::SaveDialogRequest& request) override
    {
        saveRequests.push_back(request);
        return saveAnswer;
    }
    void ShowModal(const ui::AboutBoxContent& content) override { aboutShown.push_back(content); }

    // One object fills all six places, so its fields together record the whole window. It has to
    // outlive whatever uses the result.
    ui::Services Services() { return {*this, *this, *this, *this, *this, *this}; }

    std::vector<Message> messages;
    std::vector<std::string> errors;
    // Holds the latest text alone, while messages and errors accumulate in order.
    std::string clipboard;
    bool printerAvailable = true;
    std::string printedTitle;
    std::vector<std::string> printedLines;
    ui::PrintLayout printedLayout;
    std::vector<ui::SaveDialogRequest> saveRequests;
    // Empty by default, so a save request gets no file name unless the test supplies one.
    std::optional<std::string> saveAnswer;
    std::vector<ui::AboutBoxContent> aboutShown;
};

// A counter whose queries can be made to fail; readings count up by step.
class ScriptedCounter final : public platform::PerformanceCounter {
public:
    bool QueryFrequency(std::int64_t& frequency) override
    {
        frequency = 1'000'000'000;
        return frequencyAvailable;
    }
    bool QueryCounter(std::int64_t& count) override
    {
        // The step is added before the value is handed out: the first reading is 1000, the second
        // 2000. A query that reports failure still advances the count.
        count = now += step;
        return counterAvailable;
    }

    bool frequencyAvailable = true;
    bool counterAvailable = true;
    std::int64_t now = 0;
    // At the frequency above, 1000 counts are one microsecond per reading.
    std::int64_t step = 1000;
};

} // namespace support_test
