#pragma once

#include <optional>
#include <string>
#include <vector>

// The dialogs and outside services the window's handlers use. Each front end
// supplies its own; tests script them.
namespace ui {

// A modal message box with a single OK button.
class MessageDialog {
public:
    virtual ~MessageDialog() = default;
    virtual void ShowMessage(const std::string& title, const std::string& text) = 0;
};

// The standard error box an error that leaves a handler ends in.
class ErrorBox {
public:
    virtual ~ErrorBox() = default;
    virtual void ShowError(const std::string& message) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(const std::string& text) = 0;
};

// How the report looks on paper: the pane's font and tab stops.
struct PrintLayout {
    std::string fontFamily;
    double fontPoints = 8;
    std::vector<double> tabStopsPoints;
};

// Prints on the default printer, one job, no dialog; throws std::runtime_error
// with a clear message when no printer is available.
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    virtual void Print(const std::string& documentTitle, const std::vector<std::string>& lines,
                       const PrintLayout& layout) = 0;
};

struct SaveDialogRequest {
    std::string filterCaption;     // shown to the user
    std::string filterPattern;     // matched without regard to case
    std::string initialDirectory;
    std::string fileName;          // proposed, without a directory
    bool promptBeforeOverwrite = true;
    bool hideReadOnlyOption = true;
    bool resizable = true;
    std::string defaultExtension;  // empty: a name typed without one stays so
};

// The save-file dialog; the chosen path, or nothing when cancelled.
class SaveDialog {
public:
    virtual ~SaveDialog() = default;
    virtual std::optional<std::string> Execute(const SaveDialogRequest& request) = 0;
};

struct AboutBoxContent {
    std::string caption;
    int clientWidth = 0;
    int clientHeight = 0;
    std::string productName;
    std::string ownershipLine;
    std::string authorLine;
    std::string okCaption;
};

// Shows the About box modally; its result is ignored.
class AboutBox {
public:
    virtual ~AboutBox() = default;
    virtual void ShowModal(const AboutBoxContent& content) = 0;
};

struct Services {
    MessageDialog& messageDialog;
    ErrorBox& errorBox;
    Clipboard& clipboard;
    ReportPrinter& printer;
    SaveDialog& saveDialog;
    AboutBox& aboutBox;
};

} // namespace ui
