/*
 * Answers the window's dialog calls without a display, writing texts to the error stream and
 * flushing each at once.
 */
#include "frontends/console/ConsoleServices.h"

#include "frontends/console/TerminalText.h"

#include <ostream>
#include <stdexcept>
#include <utility>

namespace console {

std::string MessageLine(const std::string& title, const std::string& text)
{
    return TerminalText(title) + ": " + TerminalText(text);
}

void ConsoleServices::ShowMessage(const std::string& title, const std::string& text)
{
    err_ << MessageLine(title, text) << '\n' << std::flush;
}

void ConsoleServices::ShowError(const std::string& message)
{
    // Stays set for the rest of the run: the session then starts no further command and exits with
    // status 1.
    errorShown_ = true;
    err_ << "Error: " << TerminalText(message) << '\n' << std::flush;
}

std::optional<std::string> ConsoleServices::Execute(const ui::SaveDialogRequest&)
{
    // Taking the answer also clears it, so a second dialog without a new answer is cancelled
    // instead of writing to the same path again.
    return std::exchange(saveAnswer_, std::nullopt);
}

void ConsoleServices::ShowModal(const ui::AboutBoxContent& content)
{
    err_ << content.productName << '\n' << content.ownershipLine << '\n' << content.authorLine << '\n' << std::flush;
}

void NoPrinter::Print(const std::string&, const std::vector<std::string>&, const ui::PrintLayout&)
{
    throw std::runtime_error("No printer is available");
}

} // namespace console
