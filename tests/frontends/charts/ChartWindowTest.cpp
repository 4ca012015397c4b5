/*
 * Drives the chart window as a user would, by clicking its buttons, with a scripted save dialog
 * and a recording error box in place of the real ones. The fixture opens the window with one
 * result line; a test queues the dialog's answer, clicks, and then looks at the request, the files
 * in the fixture's folder and the recorded errors. Answers have to be queued before a click, since
 * the dialog takes the next one from the front of its queue.
 */
#include "frontends/charts/ChartWindow.h"

#include "platform/FileReader.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QPushButton>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <unistd.h>

namespace charts_test {
namespace {

using namespace charts;

namespace fs = std::filesystem;

// A save dialog that answers from a script and keeps what it was asked.
class ScriptedSaveDialog final : public ui::SaveDialog {
public:
    std::deque<std::optional<std::string>> answers;
    std::vector<ui::SaveDialogRequest> requests;
    std::optional<std::string> Execute(const ui::SaveDialogRequest& request) override
    {
        requests.push_back(request);
        // The queue must not be empty here, as front() on an empty deque is undefined; a click
        // that opens the dialog needs one queued answer, where nullopt stands for cancelling.
        const std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class RecordingErrorBox final : public ui::ErrorBox {
public:
    std::vector<std::string> errors;
    void ShowError(const std::string& message) override { errors.push_back(message); }
};

class ChartWindowTest : public testing::Test {
protected:
    ChartWindowTest() : folder_(fs::temp_directory_path() / ("dovi_chart_window_" + std::to_string(::getpid())))
    {
        fs::create_directories(folder_);
        // The window gets no parent, so no other widget deletes it and the fixture has to.
        window_ = OpenChartWindow({"StrIComp_RTL\t4\t60\t60\t50\t170"}, nullptr, {saveDialog_, errorBox_});
    }
    ~ChartWindowTest() override
    {
        // Deleted in the destructor's body, the window goes while the dialog and the error box it
        // was given still exist; members are destroyed only afterwards.
        delete window_;
        fs::remove_all(folder_);
    }

    QStringList BarLabels() const
    {
        const QList<QChartView*> views = window_->findChildren<QChartView*>();
        // Takes the first view found to be the bar chart and its vertical axis to hold the
        // categories. The names come in axis order, from the bottom bar up.
        return static_cast<QBarCategoryAxis*>(views.at(0)->chart()->axes(Qt::Vertical).at(0))->categories();
    }

    void Click(const char* button) { window_->findChild<QPushButton*>(QString::fromLatin1(button))->click(); }

    fs::path folder_;
    ScriptedSaveDialog saveDialog_;
    RecordingErrorBox errorBox_;
    QWidget* window_ = nullptr;
};

TEST_F(ChartWindowTest, TheWindowShowsTheReportAsItChanges)
{
    EXPECT_EQ(BarLabels(), QStringList{QStringLiteral("StrIComp_RTL")});
    EXPECT_EQ(window_->findChildren<QChartView*>().size(), 1);
    // The totals are 170, 100 and 180, so from the top the bars are QVR, RTL and RTL #2, and the
    // axis lists them the other way round. Two views are the bar chart and the spread chart; a
    // third would be an old chart left behind.
    ShowChartReport(window_, {"StrIComp_RTL\t4\t60\t60\t50\t170", "StrIComp_QVR_Pas_6_a\t0\t30\t40\t30\t100",
                              "StrIComp_RTL\t4\t60\t60\t60\t180"});
    EXPECT_EQ(BarLabels(), (QStringList{"StrIComp_RTL #2", "StrIComp_RTL", "StrIComp_QVR_Pas_6_a"}));
    EXPECT_EQ(window_->findChildren<QChartView*>().size(), 2) << "the repeated entry's spread joins, the old charts go";
    ShowChartReport(window_, {});
    EXPECT_TRUE(BarLabels().isEmpty()) << "a cleared report";
    QWidget other;
    ShowChartReport(&other, {"StrIComp_RTL\t4\t60\t60\t50\t170"});
    EXPECT_TRUE(other.findChildren<QChartView*>().isEmpty()) << "no chart window, nothing shown";
}

// Each button asks where to save in its own format and writes the charts there.
TEST_F(ChartWindowTest, TheButtonsSaveTheChartsAsPngOrSvg)
{
    struct Case {
        const char* button;
        std::optional<std::string> answer; // the file chosen, in the test's folder
        std::string pattern;
        std::string written;               // the file that then exists
        std::string start;                 // its first bytes
    };
    // The extension in the chosen name decides the format, in either case of letters, so other.png
    // holds a PNG although the SVG button was clicked. A name without an extension gets that of
    // the button: plain becomes plain.png.
    const Case cases[] = {
        {"SavePngButton", "chart.png", "*.png", "chart.png", "\x89PNG"},
        {"SaveSvgButton", "chart.SVG", "*.svg", "chart.SVG", "<?xml"},
        {"SavePngButton", "plain", "*.png", "plain.png", "\x89PNG"},
        {"SaveSvgButton", "other.png", "*.svg", "other.png", "\x89PNG"},
        {"SavePngButton", std::nullopt, "*.png", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or("cancelled"));
        saveDialog_.answers = {c.answer ? std::optional((folder_ / *c.answer).string()) : std::nullopt};
        saveDialog_.requests.clear();
        Click(c.button);
        ASSERT_EQ(saveDialog_.requests.size(), 1u);
        EXPECT_EQ(saveDialog_.requests[0].filterPattern, c.pattern);
        // Dropping the first two characters of the pattern leaves the bare extension: *.png gives
        // png.
        EXPECT_EQ(saveDialog_.requests[0].defaultExtension, c.pattern.substr(2));
        EXPECT_EQ(saveDialog_.requests[0].fileName, "StrIComp_Charts." + c.pattern.substr(2));
        if (c.written.empty()) {
            EXPECT_TRUE(fs::is_empty(folder_)) << "a cancelled dialog writes nothing";
        } else {
            EXPECT_EQ(platform::ReadWholeFile(folder_ / c.written).substr(0, c.start.size()), c.start);
        }
        // Emptying the folder after each case is what lets the cancelled case expect it to be
        // empty.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    EXPECT_TRUE(errorBox_.errors.empty());
}

TEST_F(ChartWindowTest, AFileThatCannotBeWrittenEndsInTheErrorBox)
{
    // The folder named missing is never created, so the write fails, and the message has to name
    // the path for the user to see why.
    saveDialog_.answers = {(folder_ / "missing" / "chart.png").string()};
    Click("SavePngButton");
    ASSERT_EQ(errorBox_.errors.size(), 1u);
    EXPECT_NE(errorBox_.errors[0].find("missing"), std::string::npos) << errorBox_.errors[0];
    EXPECT_TRUE(window_->isVisible()) << "the window stays";
}

} // namespace
} // namespace charts_test
