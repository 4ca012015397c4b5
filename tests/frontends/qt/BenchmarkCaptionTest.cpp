/*
 * Clicks the real Benchmark button and looks at the window from inside the timing, through a
 * callback on the scripted counter. Event filters record the text of three widgets at each paint,
 * and the callback notes what had been painted by then. The checks follow once the click has
 * returned.
 */
#include "tests/frontends/qt/QtTestApplication.h"

#include "app/CandidateList.h"
#include "commands/BenchmarkCommand.h"
#include "tests/benchmark/BenchmarkTestSupport.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qt_test {
namespace {

// What a widget showed each time it was painted.
class PaintLog final : public QObject {
public:
    explicit PaintLog(QWidget& widget) : widget_(widget) { widget.installEventFilter(this); }
    ~PaintLog() override { widget_.removeEventFilter(this); }

    std::vector<std::string> painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The filter sees the event before the widget does, so this is the text about to be
        // painted. Reading it as a property serves buttons and edits alike.
        if (event->type() == QEvent::Paint)
            painted.push_back(widget_.property("text").toString().toStdString());
        // False passes the event on, so the widget still paints itself.
        return false;
    }

private:
    QWidget& widget_;
};

TEST(BenchmarkCaption, TheButtonIsPaintedRunningBeforeTheTimingAndNothingElseIs)
{
    ShownWindow shown;
    app::BindCandidateList(shown.model.FunctionSelectionRadioGroup);
    shown.model.FunctionSelectionRadioGroup.Click();
    shown.window->MirrorModel();

    benchmark_test::ScriptedCounter counter;
    benchmarking::DataSets dataSets;
    validation::RandomGenerator generator;
    benchmark_test::FixedLocale locale;
    // The click handler keeps a reference to this context, so it must live until the click is
    // over.
    const commands::BenchmarkContext context{shown.model, {counter, 1'000'000, dataSets, generator, {0, 0, 0}}, locale};
    shown.model.BenchmarkButton.onClick = [&context] { commands::BenchmarkButtonClick(context); };

    auto* button = shown.Find<QPushButton>("BenchmarkButton");
    PaintLog buttonPaints(*button);
    PaintLog neighbourPaints(*shown.Find<QPushButton>("ValidateButton"));
    PaintLog runtimePaints(*shown.Find<QLineEdit>("RuntimeEdit"));
    std::vector<std::string> textAtRead;
    std::vector<std::string> paintedAtRead;
    std::size_t otherPaintsAtRead = 0;
    counter.onRead = [&] {
        textAtRead.push_back(button->text().toStdString());
        paintedAtRead.push_back(buttonPaints.painted.empty() ? std::string() : buttonPaints.painted.back());
        // The sizes are added again at each read, so the sum is no paint count; only zero has a
        // meaning.
        otherPaintsAtRead += neighbourPaints.painted.size() + runtimePaints.painted.size();
    };

    button->click();

    // The exact count also keeps the loop below from passing on an empty list.
    ASSERT_EQ(textAtRead.size(), 48U);
    for (std::size_t read = 0; read < textAtRead.size(); ++read) {
        EXPECT_EQ(textAtRead[read], "Running") << read;
        EXPECT_EQ(paintedAtRead[read], "Running") << read;
    }
    // The button alone was painted: no repaint of the whole window.
    EXPECT_EQ(otherPaintsAtRead, 0U);
    EXPECT_EQ(button->text(), "Benchmark");
    EXPECT_EQ(shown.Find<QLineEdit>("RuntimeEdit")->text(), "9");
}

} // namespace
} // namespace qt_test
