/*
 * Opens the chart window from the report's context menu and checks its bars, that it follows the
 * report and that there is only one of it. Report lines go into the model and are mirrored, then a
 * poller triggers "Chart..." while the menu is open, and the window is looked up among the
 * top-level widgets. The main window's layout is recorded before and compared after.
 */
#include "tests/frontends/qt/QtTestApplication.h"


#include <QApplication>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace qt_test {
namespace {

// Returns null when no chart window is visible, even if a closed one still exists, so the test can
// wait with it both for the opening and for the closing.
QWidget* ChartWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QStringLiteral("ChartWindow") && widget->isVisible())
            return widget;
    return nullptr;
}

// Every widget inside the main window with its place, to show that nothing moved.
std::string Layout(const QWidget& window)
{
    std::string places = QStringLiteral("window %1x%2\n").arg(window.width()).arg(window.height()).toStdString();
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        // findChildren also yields widgets in separate windows that descend from this one.
        // Counting them would make a newly opened window look like a change of layout.
        if (child->window() != &window)
            continue;
        const QRect place = child->geometry();
        places += QStringLiteral("%1 %2,%3 %4x%5\n")
                      .arg(child->objectName())
                      .arg(place.x())
                      .arg(place.y())
                      .arg(place.width())
                      .arg(place.height())
                      .toStdString();
    }
    return places;
}

TEST(ReportChartMenuTest, ChartOpensTheReportsChartsInAWindowOfItsOwn)
{
    ShownWindow shown;
    shown.model.ReportRichEdit.AddLine("StrIComp_RTL\t0\t300\t100\t200\t600");
    shown.model.ReportRichEdit.AddLine("StrIComp_QVR_Pas_6_a\t0\t100\t50\t100\t250");
    shown.model.ReportRichEdit.AddLine("StrIComp_QVR_Pas_6_a\t0\t110\t50\t100\t260");
    shown.window->MirrorModel();
    const auto layoutBefore = Layout(*shown.window);

    QStringList menuTexts;
    // The texts are gathered in a first pass, before an action is triggered, so they show the menu
    // as the user finds it.
    WhenFound([] { return QApplication::activePopupWidget(); }, [&menuTexts](QWidget& menu) {
        for (QAction* action : menu.actions())
            if (!action->isSeparator())
                menuTexts << action->text();
        for (QAction* action : menu.actions())
            if (action->text() == QStringLiteral("Chart..."))
                action->trigger();
        menu.close();
    });
    OpenReportMenu(shown);
    ASSERT_TRUE(QTest::qWaitFor([] { return ChartWindow() != nullptr; }, 5000));

    ASSERT_FALSE(menuTexts.isEmpty());
    EXPECT_EQ(menuTexts.last(), QStringLiteral("Chart..."));
    EXPECT_TRUE(menuTexts.first().startsWith(QStringLiteral("&Copy")))
        << "the text's own menu stays: " << menuTexts.join(QLatin1Char('|')).toStdString();
    QWidget* chartWindow = ChartWindow();
    EXPECT_TRUE(chartWindow->isWindow());
    EXPECT_NE(chartWindow, shown.window.get());
    const QList<QChartView*> views = chartWindow->findChildren<QChartView*>();
    ASSERT_EQ(views.size(), 2) << "the result lines and the repeated entry";
    // A vertical axis lists its categories from the bottom up. The order agrees with the last
    // fields 600, 260 and 250: the second line with the repeated name gets " #2" and, being
    // slower, comes before the first.
    auto* bars = static_cast<QBarCategoryAxis*>(views[0]->chart()->axes(Qt::Vertical).at(0));
    EXPECT_EQ(bars->categories().join(QLatin1Char('|')).toStdString(),
              "StrIComp_RTL|StrIComp_QVR_Pas_6_a #2|StrIComp_QVR_Pas_6_a")
        << "fastest on top, counted from the bottom";
    EXPECT_EQ(Layout(*shown.window), layoutBefore) << "the main window keeps its layout";

    // The window follows the report.
    shown.model.ReportRichEdit.AddLine("StrIComp_MEZ_IA32_1_a\t8\t10\t10\t10\t30");
    shown.window->MirrorModel();
    // The view is looked up again because the pointers in views may no longer be valid once the
    // charts have followed the report. The new line ends in 30, so it becomes the last category,
    // at the top.
    bars = static_cast<QBarCategoryAxis*>(
        chartWindow->findChildren<QChartView*>().at(0)->chart()->axes(Qt::Vertical).at(0));
    EXPECT_EQ(bars->categories().join(QLatin1Char('|')).toStdString(),
              "StrIComp_RTL|StrIComp_QVR_Pas_6_a #2|StrIComp_QVR_Pas_6_a|StrIComp_MEZ_IA32_1_a");

    // "Chart..." again brings the same window forward.
    bool triggered = false;
    WhenFound([] { return QApplication::activePopupWidget(); }, [&triggered](QWidget& menu) {
        for (QAction* action : menu.actions())
            if (action->text() == QStringLiteral("Chart..."))
                action->trigger();
        triggered = true;
        menu.close();
    });
    OpenReportMenu(shown);
    ASSERT_TRUE(QTest::qWaitFor([&triggered] { return triggered; }, 5000));
    // Gives a second window, if one were opened, the chance to show before the windows are
    // counted.
    QApplication::processEvents();
    int chartWindows = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        chartWindows += widget->objectName() == QStringLiteral("ChartWindow") && widget->isVisible() ? 1 : 0;
    EXPECT_EQ(chartWindows, 1);
    EXPECT_EQ(ChartWindow(), chartWindow);
    chartWindow->close();
    EXPECT_TRUE(QTest::qWaitFor([] { return ChartWindow() == nullptr; }, 5000));
}

} // namespace
} // namespace qt_test
