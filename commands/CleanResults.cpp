#include "commands/CleanResults.h"

#include "commands/ReportAnalysis.h"
#include "report/ReportLines.h"

#include <string>

namespace commands {

// Unqualified, so that they read plainly beside the pane called report here.
using report::DisplayName;

void CleanResultsButtonClick(ui::MainWindow& window, const platform::Locale& locale)
{
    ui::RichEdit& report = window.ReportRichEdit;
    const int before = report.LineCount();
    for (int kept = 0; kept + 1 < report.LineCount(); ++kept) {
        const std::string name(DisplayName(report.Line(kept)));
        // A deleted line's place is taken by the next one, which is checked in turn.
        for (int later = kept + 1; later < report.LineCount();) {
            if (DisplayName(report.Line(later)) == name)
                report.DeleteLine(later);
            else
                ++later;
        }
    }
    // A deleted line may be one the displays show, and the analyses leave the
    // displays alone below two Benchmark lines: they are emptied first.
    if (report.LineCount() < before) {
        ClearSpreadDisplays(window);
        ClearAlignmentSpreadDisplays(window);
    }
    AnalyseSpreads(window, locale);
}

} // namespace commands
