/*
 * Prints reports to a PDF in a temporary directory and reads the file back to check its pages,
 * text and word positions. Tests of the fixture call PrintToPdf first, then PageCount, Text or
 * Words, which run poppler's tools on that same file. The last test uses no PDF and checks the
 * error raised when there is no printer.
 */
#include "frontends/qt/QtReportPrinter.h"
#include "frontends/qt/ReportPrinting.h"

#include <QDir>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace qt_test {
namespace {

// Reading the printed PDF back needs poppler's pdfinfo and pdftotext.
QString RunPoppler(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // waitForFinished is also false when the tool could not be started. ADD_FAILURE does not end
    // the test, so the caller goes on with whatever output there is, possibly none.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        ADD_FAILURE() << tool.toStdString() << " failed (package poppler-utils): "
                      << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class ReportPrintingTest : public testing::Test {
protected:
    void PrintToPdf(const std::vector<std::string>& lines)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(pdfPath_);
        qt::PrintReport(printer, "Report", lines, layout_);
    }
    int PageCount()
    {
        const QString info = RunPoppler("pdfinfo", {pdfPath_});
        const QRegularExpressionMatch pages = QRegularExpression(R"(Pages:\s+(\d+))").match(info);
        EXPECT_TRUE(pages.hasMatch()) << info.toStdString();
        // Without a match the capture is empty and toInt gives 0, so the caller's check of the
        // page count fails as well.
        return pages.captured(1).toInt();
    }
    QString Text() { return RunPoppler("pdftotext", {pdfPath_, "-"}); }
    struct Word {
        QString text;
        double left;
        double top;
        double right;
    };
    // Each printed word with its box, in points.
    QList<Word> Words()
    {
        const QString boxes = RunPoppler("pdftotext", {"-bbox", pdfPath_, "-"});
        QList<Word> words;
        // Captures left, top, right and the text, in that order; the bottom edge is matched but
        // not kept.
        const QRegularExpression word(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
        for (const QRegularExpressionMatch& match : word.globalMatch(boxes))
            words.append({match.captured(4), match.captured(1).toDouble(), match.captured(2).toDouble(),
                          match.captured(3).toDouble()});
        return words;
    }

    QTemporaryDir directory_;
    // Built from directory_, which must stay declared above it because members are initialised in
    // the order of declaration. The directory removes the PDF with itself after each test.
    const QString pdfPath_ = directory_.filePath("report.pdf");
    const ui::PrintLayout layout_{"MS Sans Serif", 8, {100, 120, 150, 180, 220}};
};

TEST_F(ReportPrintingTest, AShortReportIsOnePageWithEveryLine)
{
    PrintToPdf({"StrIComp_RTL\t0\tPassed", "StrIComp_QVR_Pas_6_a\t4\tFailed"});
    EXPECT_EQ(PageCount(), 1);
    const QString text = Text();
    EXPECT_TRUE(text.contains("StrIComp_RTL")) << text.toStdString();
    EXPECT_TRUE(text.contains("StrIComp_QVR_Pas_6_a"));
    EXPECT_TRUE(text.contains("Failed"));
}

TEST_F(ReportPrintingTest, ALongReportGoesOnToNewPagesWithoutLosingALine)
{
    std::vector<std::string> lines;
    for (int line = 1; line <= 400; ++line)
        lines.push_back("Line" + std::to_string(line) + "\t8\t100\t200\t300\t600");
    PrintToPdf(lines);
    EXPECT_GE(PageCount(), 3);
    const QString text = Text();
    for (int line = 1; line <= 400; ++line) {
        // The word boundaries keep Line1 from matching inside Line10 or Line100. A count of
        // exactly 1 catches a line printed twice as well as one lost at a page break.
        const QRegularExpression once("\\bLine" + QString::number(line) + "\\b");
        EXPECT_EQ(text.count(once), 1) << "line " << line;
    }
}

TEST_F(ReportPrintingTest, FieldsStandAtTheTabStops)
{
    PrintToPdf({"Name\tD\tfirst\tsecond\tthird\ttotal"});
    const QList<Word> words = Words();
    ASSERT_EQ(words.size(), 6);
    const double stops[] = {100, 120, 150, 180, 220};
    for (int field = 1; field < 6; ++field) {
        SCOPED_TRACE(words[field].text.toStdString());
        // Measured from the first word, so the page margin drops out: field 1 must start 100
        // points to its right, field 2 at 120, each within one point.
        EXPECT_NEAR(words[field].left - words[0].left, stops[field - 1], 1.0);
    }
}

TEST_F(ReportPrintingTest, ALineWiderThanThePageWrapsWithinIt)
{
    std::string line;
    constexpr int kWords = 80;
    for (int word = 0; word < kWords; ++word)
        line += "word" + std::to_string(word) + ' ';
    PrintToPdf({line, "next"});
    const QList<Word> words = Words();
    // The 80 words of the long line and the single word of the next, so none is lost in wrapping.
    ASSERT_EQ(words.size(), kWords + 1);
    constexpr double kA4WidthPoints = 595;
    QList<double> rows;
    for (const Word& word : words) {
        EXPECT_LT(word.right, kA4WidthPoints) << word.text.toStdString();
        // Words with the same top edge share a printed row. "next" takes one row, so at least
        // three rows mean that the long line was broken at least once.
        if (!rows.contains(word.top))
            rows.append(word.top);
    }
    EXPECT_GE(rows.size(), 3);
}

TEST_F(ReportPrintingTest, AnEmptyReportPrintsOneEmptyPage)
{
    PrintToPdf({});
    // Even with no lines to print, the document must have a page.
    EXPECT_EQ(PageCount(), 1);
    EXPECT_EQ(Text().trimmed(), "");
}

TEST(QtReportPrinterTest, WithoutAPrinterPrintingFailsClearly)
{
    // A default-constructed QPrinterInfo describes no printer, so the test gives the same result
    // on a machine that has one.
    qt::QtReportPrinter printer([] { return QPrinterInfo(); });
    try {
        printer.Print("Report", {"line"}, {"MS Sans Serif", 8, {}});
        FAIL() << "printing without a printer succeeded";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "No printer is available");
    }
}

} // namespace
} // namespace qt_test
