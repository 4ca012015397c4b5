/*
 * Provides the QApplication that the Qt tests share and the helpers that drive a shown window. The
 * environment is registered during static initialisation, so GoogleTest creates the application
 * before the first test and destroys it after the last. Popups and dialogs are answered by a timer
 * in the event loop, so a test must arm WhenFound or WhenModalAppears before the call that opens
 * the widget.
 */
#include "tests/frontends/qt/QtTestApplication.h"

#include "frontends/qt/ReportView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace qt_test {
namespace {

// One QApplication for the whole test program, on the offscreen platform.
class QtApplicationEnvironment final : public testing::Environment {
public:
    void SetUp() override
    {
        // Static because QApplication keeps referring to argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "qt_tests";
        static char* argv[] = {name, nullptr};
        application_ = std::make_unique<QApplication>(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override { application_.reset(); }

private:
    std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace

void WhenFound(std::function<QWidget*()> find, std::function<void(QWidget& widget)> act)
{
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [poll, find = std::move(find), act = std::move(act)] {
        QWidget* widget = find();
        if (widget == nullptr)
            return;
        // Stopped before act runs: act may turn the event loop itself, and another timeout would
        // then call it a second time.
        poll->stop();
        poll->deleteLater();
        act(*widget);
    });
    poll->start(0);
}

void WhenModalAppears(std::function<void(QWidget& dialog)> act)
{
    WhenFound([] { return QApplication::activeModalWidget(); }, std::move(act));
}

ShownWindow::ShownWindow()
{
    model.FunctionSelectionRadioGroup.items = {"First", "Second", "Third"};
    window = std::make_unique<qt::QtMainWindow>(model, errorBox);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

void OpenReportMenu(const ShownWindow& shown)
{
    auto* report = shown.Find<qt::ReportView>("ReportRichEdit");
    ASSERT_NE(report, nullptr);
    const QPoint inside(20, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, report->viewport()->mapToGlobal(inside));
    QApplication::sendEvent(report->viewport(), &event);
}

} // namespace qt_test
