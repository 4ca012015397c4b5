/*
 * Tests where the benchmark entry stands in the report's context menu, and the window that times
 * routines on real data. The window test opens qt::RealDataWindow with four routines, waits until
 * the table has rows and checks headers, marks and the failure row. It also checks that the main
 * window is disabled during the timing and enabled afterwards.
 */
#include "tests/frontends/qt/QtTestApplication.h"

#include "commands/RealDataBenchmark.h"
#include "frontends/qt/RealDataWindow.h"
#include "registry/CandidateRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace qt_test {
namespace {

TEST(RealDataWindowTest, ReportMenuOffersBenchmarkDataBeforeChart)
{
    ShownWindow shown;
    QStringList menuTexts;
    // Armed before OpenReportMenu, which returns only when the menu has closed; the close() in
    // here is what lets the test go on.
    WhenFound([] { return QApplication::activePopupWidget(); }, [&menuTexts](QWidget& menu) {
        for (QAction* action : menu.actions())
            if (!action->isSeparator())
                menuTexts << action->text();
        menu.close();
    });
    OpenReportMenu(shown);
    ASSERT_TRUE(QTest::qWaitFor([&menuTexts] { return !menuTexts.isEmpty(); }, 5000));
    // Stops the test here if there are fewer entries, since size() - 2 would then be no valid
    // index.
    ASSERT_GE(menuTexts.size(), 2);
    EXPECT_EQ(menuTexts[menuTexts.size() - 2], QStringLiteral("Benchmark Data..."));
    EXPECT_EQ(menuTexts.last(), QStringLiteral("Chart..."));
}

// A routine timed elsewhere whose first timing fails.
class FailingElsewhere final : public benchmarking::TimingElsewhere {
public:
    // An empty result means failure, and the reason is kept for Failure(). It names the workload,
    // so the text expected below also tells that the first failure came with "identifiers".
    std::optional<std::int64_t> Time(std::size_t, const benchmarking::RealDataWorkload& workload) override
    {
        failure_ = "failed on " + workload.name + ": Its process was killed by signal 11 (Segmentation fault)";
        return std::nullopt;
    }
    void Finish(std::span<const benchmarking::RealDataWorkload>) override {}
    const std::string& Failure() const override { return failure_; }
    char AlignmentDigit() const override { return '0'; }

private:
    std::string failure_;
};

// Two field entries, the outside routine and a guest that failed: the window
// shows their table, the guest's reason across its row, and gives the main
// window back when the timing ends.
TEST(RealDataWindowTest, ShowsTheTableOfTheTimedRoutinesAndMarksTheFastestInside)
{
    ShownWindow shown;
    QWidget& mainWindow = *shown.window;
    // The order here is the order of the table's rows: 0 and 1 are field entries, 2 is the outside
    // routine and 3 the one that fails.
    const std::vector<benchmarking::TimedRoutine> routines = {
        {registry::Entries()[0].displayName, registry::Entries()[0].function},
        {registry::Entries()[13].displayName, registry::Entries()[13].function},
        {commands::kOutsideRoutineName, commands::RealDataRoutines().back().function, true},
        {"StrIComp_failed", nullptr, false, std::make_shared<FailingElsewhere>()}};
    auto* window = new qt::RealDataWindow(&mainWindow, routines);
    window->show();
    EXPECT_FALSE(mainWindow.isEnabled());
    auto* table = window->findChild<QTableWidget*>();
    ASSERT_NE(table, nullptr);
    // The wait ends as soon as there is a row, and the checks after it expect all four, so the
    // table has to be filled in one go.
    ASSERT_TRUE(QTest::qWaitFor([table] { return table->rowCount() > 0; }, 120000));
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->item(3, 0)->text(),
              QStringLiteral("failed on identifiers: Its process was killed by signal 11 (Segmentation fault)"));
    EXPECT_EQ(table->columnSpan(3, 0), 7);
    EXPECT_EQ(table->columnCount(), 7);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("identifiers\nns/call"));
    EXPECT_EQ(table->horizontalHeaderItem(6)->text(), QStringLiteral("long-identical\nbytes/ns"));
    EXPECT_EQ(table->verticalHeaderItem(2)->text(), QStringLiteral("C library strcasecmp (outside)"));
    // Rows 0 and 1 compete for the " *" mark, and exactly one of them must carry it in each
    // column. The outside routine must not have it even where it is the fastest. Row 3 is left out
    // because one message spans its columns.
    for (int column = 0; column < table->columnCount(); ++column) {
        int marked = 0;
        for (int row = 0; row < 2; ++row)
            marked += table->item(row, column)->text().endsWith(QStringLiteral(" *"));
        EXPECT_EQ(marked, 1) << "column " << column;
        EXPECT_FALSE(table->item(2, column)->text().endsWith(QStringLiteral(" *")));
    }
    window->close();
}

} // namespace
} // namespace qt_test
