#pragma once

#include "ui/Services.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace console {

// A message as the console shows it, without its line end: "title: text",
// both as terminal-safe text.
std::string MessageLine(const std::string& title, const std::string& text);

// The window's dialogs without a display: messages, errors and the About
// box's texts go to the error stream (the output holds report lines only),
// messages and errors as terminal-safe text (a failure names raw test bytes),
// the save dialog answers with the name given on the command line, the
// clipboard keeps its text in memory.
class ConsoleServices final : public ui::MessageDialog,
                              public ui::ErrorBox,
                              public ui::Clipboard,
                              public ui::SaveDialog,
                              public ui::AboutBox {
public:
    explicit ConsoleServices(std::ostream& err) : err_(err) {}

    void ShowMessage(const std::string& title, const std::string& text) override;
    void ShowError(const std::string& message) override;
    void SetText(const std::string& text) override { clipboard_ = text; }
    std::optional<std::string> Execute(const ui::SaveDialogRequest& request) override;
    void ShowModal(const ui::AboutBoxContent& content) override;

    // The answer the next save dialog gives; nothing means cancel.
    void AnswerSaveDialogWith(std::optional<std::string> path) { saveAnswer_ = std::move(path); }
    bool ErrorShown() const { return errorShown_; }
    const std::string& ClipboardText() const { return clipboard_; }

private:
    std::ostream& err_;
    std::string clipboard_;
    std::optional<std::string> saveAnswer_;
    bool errorShown_ = false;
};

// Without a display there is no printer to reach: printing reports that.
class NoPrinter final : public ui::ReportPrinter {
public:
    void Print(const std::string& documentTitle, const std::vector<std::string>& lines,
               const ui::PrintLayout& layout) override;
};

} // namespace console
