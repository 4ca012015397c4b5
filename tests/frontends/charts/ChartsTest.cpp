/*
 * Tests the charts from the report's text lines to the finished files. BenchmarkBars and
 * RepeatedResults are checked as plain data first, then the charts in ReportChartsWidget, and last
 * the PNG and SVG that WriteChartFile leaves on disk, read back by pixel colour or by the place of
 * their texts. Most tests share kReport, with kBarLabels, kBarTotals and kLegend as what it must
 * give, so a change to one of its lines has to be carried through to these and to the figures
 * written out in the tests. The widgets and charts need the QApplication that the global
 * environment sets up before the first test.
 */
#include "frontends/charts/ChartFile.h"
#include "frontends/charts/ReportCharts.h"

#include "platform/FileReader.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace charts_test {
namespace {

using namespace charts;

namespace fs = std::filesystem;

// One QApplication for the test program, on the platform the test runner sets (offscreen).
class ChartApplication final : public testing::Environment {
public:
    void SetUp() override
    {
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
        // are static and outlast SetUp.
        static int argc = 1;
        static char name[] = "chart_tests";
        static char* argv[] = {name, nullptr};
        application_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { application_.reset(); }

private:
    std::unique_ptr<QApplication> application_;
};

// Registering while globals are initialised puts the environment in place before the tests run.
// GoogleTest takes ownership of the object, and the pointer itself is not needed again.
[[maybe_unused]] testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new ChartApplication);

// Result lines of two copies of one algorithm (one timed twice), two of
// another, the reference, and lines of other kinds that stay out.
const std::vector<std::string> kReport = {
    "StrIComp_RTL\t0\t300\t100\t200\t600",
    "StrIComp_QVR_Pas_6_a\t0\t100\t50\t100\t250",
    "StrIComp_QVR_Pas_6_c\t8\t150\t50\t150\t350",
    "StrIComp_MEZ_IA32_3_a\t0\t120\t40\t140\t300",
    "StrIComp_QVR_Pas_6_a\t0\t110\t50\t100\t260",
    "StrIComp_TAW_Pas_11_a\t8\tFailed\t9999\t9999\t9999",
    "StrIComp_RTL\t0\tPassed",
    "StrIComp_MEZ_IA32_3_b\t4\t130\t40\t130\t300",
    "StrIComp_TAW_Pas_12_a\t0",
};

// Top to bottom: the QVR copies stand together although a MEZ line is faster than QVR_6_c.
const std::vector<std::string> kBarLabels = {
    "StrIComp_QVR_Pas_6_a", "StrIComp_QVR_Pas_6_a #2", "StrIComp_QVR_Pas_6_c",
    "StrIComp_MEZ_IA32_3_a", "StrIComp_MEZ_IA32_3_b", "StrIComp_RTL",
};
// Goes index by index with kBarLabels. Groups stand in order of their best total, QVR 250, MEZ
// 300, RTL 600, and the totals rise inside each group, which is why 350 comes before 300.
const std::vector<int> kBarTotals = {250, 260, 350, 300, 300, 600};

// The first three are the parts of each bar, the last is the reference line with its total. The
// order is that of the legend, left to right.
const QStringList kLegend = {"mixed (weighted)", "prefix (weighted)", "names (weighted)",
                             "reference total (StrIComp_RTL): 600"};

TEST(ChartsTest, BarsKeepTheCopiesOfAnAlgorithmTogetherInOrderOfTotal)
{
    const std::vector<ResultBar> bars = BenchmarkBars(kReport);
    std::vector<std::string> labels;
    std::vector<int> totals;
    for (const ResultBar& bar : bars) {
        labels.push_back(bar.label);
        totals.push_back(bar.total);
    }
    EXPECT_EQ(labels, kBarLabels);
    EXPECT_EQ(totals, kBarTotals);
    // The three figures and the total come from the last four fields of the line; the family is
    // the second part of the name.
    EXPECT_EQ(bars[0], (ResultBar{"StrIComp_QVR_Pas_6_a", "StrIComp_QVR_Pas_6_a", "QVR", {100, 50, 100}, 250}));
    EXPECT_EQ(bars[5].family, "RTL");
    EXPECT_TRUE(BenchmarkBars({"StrIComp_RTL\t0\t1\t2\t-3\t0", "StrIComp_RTL\t0\t1\t2\t3\t4\t5", ""}).empty())
        << "a negative figure or a seventh field is no result line";
}

TEST(ChartsTest, RepeatedResultsGiveEachRepeatedEntrysSpread)
{
    std::vector<std::string> report = kReport;
    // With the 600 already in kReport the reference now has four totals. The figures 1, 1 and 1 do
    // not add up to them, and the lines still count: the total is read from its field, not
    // computed.
    for (const char* total : {"270", "300", "290"})
        report.push_back(std::string("StrIComp_RTL\t0\t1\t1\t1\t") + total);
    const std::vector<EntrySpread> entries = RepeatedResults(report);
    ASSERT_EQ(entries.size(), 2u) << "only entries timed more than once";
    // The reference is the first line of the report and yet comes second here, so the entries do
    // not follow the order of their first appearance.
    EXPECT_EQ(entries[0].displayName, "StrIComp_QVR_Pas_6_a");
    EXPECT_EQ(entries[0].totals, (std::vector<int>{250, 260}));
    EXPECT_DOUBLE_EQ(entries[0].median, 255);
    // The spread is the gap between slowest and fastest as a share of the median: 260 - 250 = 10,
    // over 255, about 3.9 percent.
    EXPECT_NEAR(entries[0].spreadPercent, 100.0 * 10 / 255, 1e-9);
    EXPECT_EQ(entries[1].displayName, "StrIComp_RTL");
    EXPECT_EQ(entries[1].totals, (std::vector<int>{270, 290, 300, 600}));
    // Quartiles are interpolated between neighbours in the sorted totals. Over four values the
    // lower one lies at position 0.25 * 3 = 0.75, so 270 + 0.75 * 20 = 285; the median at 1.5
    // gives 295; the upper at 2.25 gives 300 + 0.25 * 300 = 375.
    EXPECT_DOUBLE_EQ(entries[1].lowerQuartile, 285);
    EXPECT_DOUBLE_EQ(entries[1].median, 295);
    EXPECT_DOUBLE_EQ(entries[1].upperQuartile, 375);
}

TEST(ChartsTest, TheWindowsChartsNameTheirBarsAndWorkloads)
{
    ReportChartsWidget widget(kReport);
    QChart* chart = widget.BenchmarkView()->chart();
    const auto axes = chart->axes(Qt::Vertical);
    ASSERT_EQ(axes.size(), 1);
    QStringList expected;
    // A category axis counts upwards while kBarLabels reads from the top, so the expected names
    // are added in reverse.
    for (auto label = kBarLabels.rbegin(); label != kBarLabels.rend(); ++label)
        expected << QString::fromStdString(*label);
    EXPECT_EQ(static_cast<QBarCategoryAxis*>(axes[0])->categories(), expected) << "counted from the bottom";
    QStringList legend;
    for (QLegendMarker* marker : chart->legend()->markers())
        legend << marker->label();
    EXPECT_EQ(legend, kLegend);
    ASSERT_NE(widget.SpreadView(), nullptr);
    EXPECT_TRUE(chart->title().endsWith(QStringLiteral("(1 failure line not shown)"))) << chart->title().toStdString();
    // Of these three lines the first alone counts: the word Failed must be followed by 9999 three
    // times, so a line that ends after Failed, or has 999 in the last field, is left out.
    EXPECT_EQ(FailureLineCount({"StrIComp_RTL\t0\tFailed\t9999\t9999\t9999", "StrIComp_RTL\t0\tFailed",
                                "StrIComp_RTL\t0\tFailed\t9999\t9999\t999"}),
              1u) << "only the failure line of a Benchmark run";

    ReportChartsWidget single({"StrIComp_RTL\t0\t1\t2\t3\t6"});
    EXPECT_EQ(single.SpreadView(), nullptr) << "nothing repeated, no spread chart";
}

// Every text the chart shows as a reader sees it, after Qt Charts read it.
QStringList ShownTexts(QChartView& view)
{
    QStringList texts;
    // The plain text is taken after the item has parsed its markup, so a name that was not escaped
    // would show up here changed or with its tags gone.
    for (QGraphicsItem* item : view.scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
            texts << text->toPlainText();
    return texts;
}

// Names are text: markup in a name shows as written, and a name's bytes as
// the window shows them (UTF-8, or else Windows-1252).
TEST(ChartsTest, NamesShowAsTheyAreWritten)
{
    struct Case {
        std::string name;
        QString shown;
    };
    // The lone byte E9 is not valid UTF-8 and so is read as Windows-1252, giving an e with an
    // acute accent. The third name already holds an escaped ampersand, which must not turn into a
    // bare one.
    const Case cases[] = {
        {"a<b \xCE\xBB", QString::fromUtf8("a<b \xCE\xBB")},
        {"<i>it</i>", QStringLiteral("<i>it</i>")},
        {"R&D &amp; co", QStringLiteral("R&D &amp; co")},
        {"caf\xE9", QString::fromUtf8("caf\xC3\xA9")},
    };
    std::vector<std::string> report;
    for (const Case& c : cases) {
        // Each name is timed twice, with totals 6 and 7, so that it appears as a plain label, as a
        // label with #2 and as a box in the spread chart.
        report.push_back(c.name + "\t0\t1\t2\t3\t6");
        report.push_back(c.name + "\t0\t1\t2\t4\t7");
    }
    ReportChartsWidget widget(report);
    // The widget gets the size it asks for and its pending events are run before the scenes are
    // read, so that the texts are those of a chart that has been laid out.
    widget.resize(widget.sizeHint());
    widget.show();
    QApplication::processEvents();
    const QStringList bars = ShownTexts(*widget.BenchmarkView());
    ASSERT_NE(widget.SpreadView(), nullptr);
    const QStringList boxes = ShownTexts(*widget.SpreadView());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        EXPECT_TRUE(bars.contains(c.shown)) << bars.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(bars.contains(c.shown + QStringLiteral(" #2")));
        // The percentage follows from the two totals: 7 - 6 = 1, over the median 6.5, is 15.4
        // percent.
        EXPECT_TRUE(boxes.contains(c.shown + QStringLiteral(" (15.4 %)"))) << boxes.join(QLatin1Char('|')).toStdString();
    }
}

// The line stands at the reference's total, its fastest when the report
// holds it more than once, and only when the report holds it at all.
TEST(ChartsTest, TheReferencesTotalIsALineAcrossTheBars)
{
    struct Case {
        const char* name;
        std::vector<std::string> report;
        std::optional<int> line;
    };
    // The added line makes the reference's totals 600 and 270, and the line has to move to the
    // faster one.
    std::vector<std::string> timedAgain = kReport;
    timedAgain.push_back("StrIComp_RTL\t0\t100\t100\t70\t270");
    const Case cases[] = {
        {"once", kReport, 600},
        {"twice", timedAgain, 270},
        {"not at all", {"StrIComp_QVR_Pas_6_a\t0\t100\t50\t100\t250"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportChartsWidget widget(c.report);
        QLineSeries* line = nullptr;
        // The bars and the reference line are series of the same chart; the cast picks out the
        // line, and the pointer stays null when the chart has none.
        for (QAbstractSeries* series : widget.BenchmarkView()->chart()->series())
            if (auto* found = qobject_cast<QLineSeries*>(series))
                line = found;
        ASSERT_EQ(line != nullptr, c.line.has_value());
        if (!c.line)
            continue;
        // Bar number n is centred on n and its category reaches half a unit to either side. Six
        // bars therefore span -0.5 to 5.5, and the seven of the second case end at 6.5.
        const double top = static_cast<double>(BenchmarkBars(c.report).size()) - 0.5;
        EXPECT_EQ(line->points(), (QList<QPointF>{QPointF(*c.line, -0.5), QPointF(*c.line, top)}))
            << "from the lowest bar's edge to the highest's";
        EXPECT_EQ(line->name(), QStringLiteral("reference total (StrIComp_RTL): %1").arg(*c.line));
    }
}

// A report without result lines draws no axes, whose range would be made up.
TEST(ChartsTest, AChartWithoutBarsHidesItsAxes)
{
    for (const bool withBars : {false, true}) {
        SCOPED_TRACE(withBars ? "one bar" : "no bars");
        // A name with one more field is no result line, so this report gives no bars. The case
        // with one bar shows that the axes are not simply hidden at all times.
        ReportChartsWidget widget(withBars ? std::vector<std::string>{"StrIComp_RTL\t0\t1\t2\t3\t6"}
                                           : std::vector<std::string>{"StrIComp_RTL\t4"});
        const auto axes = widget.BenchmarkView()->chart()->axes();
        // Both axes stay attached to the chart even without bars; what changes is whether they are
        // visible.
        ASSERT_EQ(axes.size(), 2);
        for (const QAbstractAxis* axis : axes)
            EXPECT_EQ(axis->isVisible(), withBars);
    }
}

class ChartFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Tests in one process share the name, so TearDown must empty it for the next.
        folder_ = fs::temp_directory_path() / ("dovi_charts_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

// Reads the drawn bars back: rows that hold a long run of the mixed
// workload's colour are bar rows; neighbouring rows make one bar, whose
// length is its pixels of the three workload colours.
TEST_F(ChartFileTest, ThePngShowsEveryBarInOrderWithItsLength)
{
    // The upper-case extension is deliberate: it has to be accepted as PNG too.
    WriteChartFile(kReport, folder_ / "chart.PNG");
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString((folder_ / "chart.PNG").string()), "PNG"));
    // In this format each pixel reads as fully opaque, as does the rgb() of a colour, so the two
    // can be compared for equality.
    image = image.convertToFormat(QImage::Format_RGB32);

    auto isWorkload = [](QRgb pixel) {
        for (int workload = 0; workload < 3; ++workload)
            if (pixel == WorkloadColor(workload).rgb())
                return true;
        return false;
    };
    // Returns the longest unbroken stretch of the first workload's colour in row y; any other
    // pixel sets the count back to 0.
    auto longestMixedRun = [&](int y) {
        int longest = 0;
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = image.pixel(x, y) == WorkloadColor(0).rgb() ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    };
    std::vector<int> lengths;
    std::map<int, int> colourPixels;
    bool inBar = false;
    for (int y = 0; y < image.height(); ++y) {
        // Twenty pixels in a row are asked for so that a small patch of the same colour elsewhere
        // in the picture does not pass for a bar.
        const bool barRow = longestMixedRun(y) >= 20;
        if (barRow && !inBar) {
            int length = 0;
            for (int x = 0; x < image.width(); ++x)
                length += isWorkload(image.pixel(x, y)) ? 1 : 0;
            // A bar is measured once, on the first row that belongs to it; inBar skips its other
            // rows. Two bars count as two only if at least one row between them is not a bar row.
            lengths.push_back(length);
        }
        inBar = barRow;
        for (int x = 0; barRow && x < image.width(); ++x)
            for (int workload = 0; workload < 3; ++workload)
                colourPixels[workload] += image.pixel(x, y) == WorkloadColor(workload).rgb() ? 1 : 0;
    }
    ASSERT_EQ(lengths.size(), kBarTotals.size());
    // Lengths are compared as ratios to the first bar, which makes the picture's scale drop out:
    // 600 / 250 must come out near 2.4. The tolerance of 0.03 still tells the second bar, at 260 /
    // 250 = 1.04, from the first. The ratios hold only if the bars start at zero.
    for (std::size_t bar = 0; bar < lengths.size(); ++bar)
        EXPECT_NEAR(static_cast<double>(lengths[bar]) / lengths[0], static_cast<double>(kBarTotals[bar]) / kBarTotals[0],
                    0.03)
            << "bar " << bar;
    for (int workload = 0; workload < 3; ++workload)
        EXPECT_GT(colourPixels[workload], 0) << "workload " << workload << " has its own colour";
}

// The SVG keeps its texts: upright bar labels from top to bottom, the legend
// from left to right; the spread chart's labels stand turned.
TEST_F(ChartFileTest, TheSvgNamesTheBarsInOrderAndTheLegend)
{
    WriteChartFile(kReport, folder_ / "chart.svg");
    const QString svg = QString::fromStdString(platform::ReadWholeFile(folder_ / "chart.svg"));
    // Matches texts whose group is moved but neither turned nor scaled, and captures x, y and the
    // text. The spread chart's turned labels have other matrix factors, so they do not get in
    // among the bar labels.
    const QRegularExpression placedText(
        R"re(transform="matrix\(1,0,0,1,([-\d.]+),([-\d.]+)\)"[^>]*>\s*<text[^>]*>([^<]*)</text>)re");
    std::vector<std::pair<double, QString>> labels;
    std::vector<std::pair<double, QString>> legend;
    for (const QRegularExpressionMatch& match : placedText.globalMatch(svg)) {
        const QString text = match.captured(3).trimmed();
        if (text.startsWith(QStringLiteral("StrIComp_")))
            labels.emplace_back(match.captured(2).toDouble(), text);
        if (kLegend.contains(text))
            legend.emplace_back(match.captured(1).toDouble(), text);
    }
    // Sorting the pairs orders them by their number first: y grows downwards in SVG, so bar labels
    // come out from top to bottom, and legend texts by x from left to right.
    std::sort(labels.begin(), labels.end());
    std::sort(legend.begin(), legend.end());
    std::vector<std::string> barLabels;
    for (const auto& [y, text] : labels)
        barLabels.push_back(text.toStdString());
    EXPECT_EQ(barLabels, kBarLabels);
    std::vector<std::string> legendTexts;
    for (const auto& [x, text] : legend)
        legendTexts.push_back(text.toStdString());
    EXPECT_EQ(legendTexts, (std::vector<std::string>{"mixed (weighted)", "prefix (weighted)", "names (weighted)",
                                                     "reference total (StrIComp_RTL): 600"}));
    EXPECT_TRUE(svg.contains(QStringLiteral(">StrIComp_QVR_Pas_6_a (3.9 %)</text>"))) << "the one repeated entry";
}

// Each bar's total stands just past its end, on the bar's line.
TEST_F(ChartFileTest, EveryBarEndsInItsTotal)
{
    WriteChartFile(kReport, folder_ / "totals.svg");
    const QString svg = QString::fromStdString(platform::ReadWholeFile(folder_ / "totals.svg"));
    // A text's place: its group's offset plus its own baseline.
    const QRegularExpression placedText(
        R"re(transform="matrix\(1,0,0,1,([-\d.]+),([-\d.]+)\)"[^>]*>\s*<text[^>]*\sx="([-\d.]+)" y="([-\d.]+)"[^>]*>([^<]*)</text>)re");
    struct Placed {
        double x;
        double baseline;
        QString text;
    };
    std::vector<Placed> texts;
    // Captures 1 and 2 are the group's offset, 3 and 4 the text's own x and baseline. Adding them
    // is right because the pattern lets through only groups that are moved without being turned or
    // scaled.
    for (const QRegularExpressionMatch& match : placedText.globalMatch(svg))
        texts.push_back({match.captured(1).toDouble() + match.captured(3).toDouble(),
                         match.captured(2).toDouble() + match.captured(4).toDouble(), match.captured(5).trimmed()});
    auto find = [&](const QString& text) {
        std::vector<Placed> found;
        std::copy_if(texts.begin(), texts.end(), std::back_inserter(found),
                     [&](const Placed& placed) { return placed.text == text; });
        return found;
    };
    double lastEnd = 0;
    for (std::size_t bar = 0; bar < kBarLabels.size(); ++bar) {
        SCOPED_TRACE(kBarLabels[bar]);
        const std::vector<Placed> labels = find(QString::fromStdString(kBarLabels[bar]));
        ASSERT_EQ(labels.size(), 1u);
        const std::vector<Placed> totals = find(QString::number(kBarTotals[bar]));
        // The same number can stand in several places, as 300 is the total of two bars. The right
        // one shares the label's baseline to within 3 units and lies to the right of the label.
        const auto onItsLine = std::find_if(totals.begin(), totals.end(), [&](const Placed& total) {
            return std::abs(total.baseline - labels[0].baseline) < 3 && total.x > labels[0].x;
        });
        ASSERT_NE(onItsLine, totals.end());
        // Positions are compared only where the total grows from one bar to the next, here 250 to
        // 260, 260 to 350 and 300 to 600. The steps from 350 to 300 and from 300 to 300 say
        // nothing about standing further right.
        if (bar > 0 && kBarTotals[bar] > kBarTotals[bar - 1]) {
            EXPECT_GT(onItsLine->x, lastEnd) << "a longer bar's total stands further right";
        }
        lastEnd = onItsLine->x;
    }
}

// A Bench Test leaves hundreds of lines: every bar keeps its whole label.
TEST_F(ChartFileTest, ALongReportKeepsEveryLabelWhole)
{
    std::vector<std::string> report;
    // Sixty entries, each timed twice: as many bars and boxes as the field gives.
    for (int line = 0; line < 120; ++line)
        report.push_back("StrIComp_QVR_IA32_" + std::to_string(line / 4 % 15) + "_" + static_cast<char>('a' + line % 4) +
                         "\t0\t30\t60\t30\t" + std::to_string(120 + line));
    WriteChartFile(report, folder_ / "long.svg");
    const QString svg = QString::fromStdString(platform::ReadWholeFile(folder_ / "long.svg"));
    // A shortened label would end in three dots just before its closing tag, or in the single
    // ellipsis character, so both are looked for.
    EXPECT_FALSE(svg.contains(QStringLiteral("...<")) || svg.contains(QChar(0x2026))) << "no label cut short";
    // The closing tag is part of the search, so a label counts only if it is there to its last
    // character. In the spread chart the opening bracket of the percentage takes that part.
    for (const ResultBar& bar : BenchmarkBars(report))
        EXPECT_TRUE(svg.contains(QStringLiteral(">%1</text>").arg(QString::fromStdString(bar.label)))) << bar.label;
    const std::vector<EntrySpread> repeated = RepeatedResults(report);
    ASSERT_EQ(repeated.size(), 60u);
    for (const EntrySpread& entry : repeated)
        EXPECT_TRUE(svg.contains(QStringLiteral(">%1 (").arg(QString::fromStdString(entry.displayName))))
            << entry.displayName;
}

TEST_F(ChartFileTest, OtherExtensionsAndBadPathsAreErrors)
{
    // WriteChartFile adds no extension of its own: a name without one is refused just like an
    // unknown one.
    EXPECT_THROW(WriteChartFile(kReport, folder_ / "chart.jpg"), std::invalid_argument);
    EXPECT_THROW(WriteChartFile(kReport, folder_ / "chart"), std::invalid_argument);
    try {
        WriteChartFile(kReport, folder_ / "missing" / "chart.png");
        ADD_FAILURE() << "a folder that does not exist cannot take the file";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    }
    // After three failed writes the folder must hold nothing, neither a partly written chart nor a
    // temporary file, nor a newly made folder called missing.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 0);
}

} // namespace
} // namespace charts_test
