/*
 * Compares the Qt main window with the model it is built from: places, captions, hints, colours,
 * glyphs and the tab order. Widgets are looked up by object name, which equals the name of the
 * model's control. ShownCaption reads a caption from the Qt side and ModelCaption from the model,
 * so one loop can compare every control. Tests that need the candidate names fill the model first
 * and then call MirrorModel to bring the widgets up to date.
 */
#include "tests/frontends/qt/QtTestApplication.h"

#include "app/CandidateList.h"
#include "frontends/qt/RadioGroupWidget.h"
#include "frontends/qt/ReportView.h"
#include "frontends/qt/WindowFont.h"
#include "registry/CandidateRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace qt_test {
namespace {

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// The caption a widget shows, whatever its kind.
QString ShownCaption(const QWidget& widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget))
        return group->title();
    // Edits and the report view have no caption, so they compare equal to a model control without
    // one.
    return {};
}

// The model's counterpart to ShownCaption. A kind of control that gains a caption needs a branch
// in both, or the comparison of the two fails.
std::string ModelCaption(const ui::Control& control)
{
    if (const auto* button = dynamic_cast<const ui::Button*>(&control))
        return button->caption;
    if (const auto* label = dynamic_cast<const ui::Label*>(&control))
        return label->caption;
    if (const auto* checkBox = dynamic_cast<const ui::CheckBox*>(&control))
        return checkBox->caption;
    if (const auto* group = dynamic_cast<const ui::RadioGroup*>(&control))
        return group->caption;
    return {};
}

TEST(MainWindowLayoutTest, ClientAreaIsTheDesignedSize)
{
    ShownWindow shown;
    EXPECT_EQ(shown.window->size(), QSize(847, 600));
    EXPECT_EQ(shown.window->windowTitle(), Text(shown.model.caption));
}

TEST(MainWindowLayoutTest, EveryControlStandsAtItsPlaceWithItsCaptionAndHint)
{
    ShownWindow shown;
    for (const ui::Control* control : shown.model.Components()) {
        SCOPED_TRACE(control->name);
        const auto* widget = shown.Find<QWidget>(control->name.c_str());
        ASSERT_NE(widget, nullptr);
        const ui::Bounds& bounds = control->bounds;
        // Both positions are relative to the parent, so a control on a panel is measured from the
        // panel's corner.
        EXPECT_EQ(widget->pos(), QPoint(bounds.left, bounds.top));
        // A label without a width sizes itself to its caption.
        if (bounds.width > 0)
            EXPECT_EQ(widget->size(), QSize(bounds.width, bounds.height));
        else
            EXPECT_GE(widget->width(), widget->fontMetrics().horizontalAdvance(ShownCaption(*widget)));
        EXPECT_EQ(ShownCaption(*widget), Text(ModelCaption(*control)));
        EXPECT_EQ(widget->toolTip(), Text(control->hint));
        // isVisibleTo() tells whether the widget would show if the window did, so the result does
        // not hang on the state of the window itself.
        EXPECT_EQ(widget->isVisibleTo(shown.window.get()), control->visible);
        // A control without a parent in the model must sit directly on the window.
        const QWidget* expectedParent =
            control->parent != nullptr ? shown.Find<QWidget>(control->parent->name.c_str()) : shown.window.get();
        EXPECT_EQ(widget->parentWidget(), expectedParent);
    }
}

// Spot checks against the designed table itself, not only against the model.
TEST(MainWindowLayoutTest, DesignedPlacesAndCaptionsShowAsDrawn)
{
    struct Expected {
        const char* name;
        QRect geometry;
        const char* caption;
    };
    const Expected expected[] = {
        {"Panel1", {0, 0, 847, 41}, ""},
        {"AboutSpeedButton", {800, 8, 23, 22}, ""},
        {"ValidateButton", {32, 104, 75, 25}, "Validate"},
        {"FunctionSelectionRadioGroup", {136, 47, 161, 554}, "Function Selection"},
        {"ReportRichEdit", {304, 56, 393, 481}, ""},
        {"BenchmarkAllButton", {596, 552, 97, 41}, "Benchmark All"},
        {"AlignFunctionName2Edit", {704, 472, 121, 21}, ""},
        {"CleanResultsButton", {728, 504, 75, 25}, "Clean Results"},
        {"BitBtn1", {728, 560, 75, 25}, "Close"},
    };
    ShownWindow shown;
    for (const Expected& control : expected) {
        SCOPED_TRACE(control.name);
        const auto* widget = shown.Find<QWidget>(control.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), control.geometry);
        EXPECT_EQ(ShownCaption(*widget), QString::fromLatin1(control.caption));
    }
    EXPECT_EQ(shown.Find<QLabel>("Label7")->text(), "Alignment Spread[%]");
    EXPECT_EQ(shown.Find<QWidget>("AlignMaxSpreadBenchPercentageEdit")->toolTip(),
              "Spread due to differences in code alignment inclusive measurement errors");
    EXPECT_EQ(shown.Find<QWidget>("CleanResultsButton")->toolTip(),
              "Removes multiple results from same function. Preserves the fastest result");
}

TEST(MainWindowLayoutTest, InfoEditsAreReadOnlyAndInTheToolTipColours)
{
    ShownWindow shown;
    // The expected colours come from the window's own palette, so the test holds under any desktop
    // theme.
    const QPalette& palette = shown.window->palette();
    for (const char* name : {"ValidationEdit", "RuntimeEdit", "AlignCheckEdit", "SpreadBench1Edit", "SpreadBench2Edit",
                             "MaxSpreadBenchPercentageEdit", "FunctionNameEdit", "AlignSpreadBench1Edit",
                             "AlignSpreadBench2Edit", "AlignMaxSpreadBenchPercentageEdit", "AlignFunctionName1Edit",
                             "AlignFunctionName2Edit"}) {
        SCOPED_TRACE(name);
        const auto* edit = shown.Find<QLineEdit>(name);
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_EQ(edit->palette().color(QPalette::Base), palette.color(QPalette::ToolTipBase));
        EXPECT_EQ(edit->palette().color(QPalette::Text), palette.color(QPalette::ToolTipText));
    }
    // The counterexample: this edit stays editable and keeps the ordinary background.
    const auto* hidden = shown.Find<QLineEdit>("J1Edit");
    EXPECT_FALSE(hidden->isReadOnly());
    EXPECT_EQ(hidden->palette().color(QPalette::Base), palette.color(QPalette::Base));
}

// Whether the edit shows all of text at once: moved to the end, the cursor
// travels the text's whole width unless the edit has to scroll.
bool ShowsWhole(QLineEdit& edit, const QString& text)
{
    edit.setText(text);
    edit.home(false);
    // QLineEdit updates its scroll offset when it paints, so the cursor rectangle is right only
    // after an immediate repaint.
    edit.repaint();
    const int start = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    edit.end(false);
    edit.repaint();
    const int end = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    // If a text 150 pixels wide sits in an edit with room for 115, the edit scrolls and the cursor
    // ends about 115 from its start, which is less than 150, so the answer is false.
    return end - start >= edit.fontMetrics().horizontalAdvance(text);
}

TEST(MainWindowLayoutTest, NameEditsShowEveryDisplayNameWhole)
{
    ShownWindow shown;
    for (const char* editName : {"FunctionNameEdit", "AlignFunctionName1Edit", "AlignFunctionName2Edit"}) {
        auto* edit = shown.Find<QLineEdit>(editName);
        // Each edit is tried with the whole registry, so a new entry with a longer name is checked
        // without a change here.
        for (const registry::Entry& entry : registry::Entries())
            EXPECT_TRUE(ShowsWhole(*edit, QString::fromLatin1(entry.displayName)))
                << editName << ": " << entry.displayName;
    }
}

TEST(MainWindowLayoutTest, FunctionSelectionShowsEveryDisplayNameWhole)
{
    ShownWindow shown;
    // Fills only the model's list; the buttons come with MirrorModel.
    app::BindCandidateList(shown.model.FunctionSelectionRadioGroup);
    shown.window->MirrorModel();
    const auto* group = shown.Find<qt::RadioGroupWidget>("FunctionSelectionRadioGroup");
    ASSERT_EQ(group->Buttons().size(), registry::EntryCount());
    // The rebuilt list is laid out, and its scroll bar shown, by posted events.
    const QScrollArea* scrollArea = group->findChild<QScrollArea*>();
    // A visible scroll bar narrows the viewport. Measured before that, a caption could seem to fit
    // and then be cut off.
    ASSERT_TRUE(QTest::qWaitFor([scrollArea] { return scrollArea->verticalScrollBar()->isVisible(); }));
    const QWidget* viewport = scrollArea->viewport();
    for (const QAbstractButton* button : group->Buttons()) {
        // Measured as the toolkit's own radio button measures its caption.
        QRadioButton measure(button->text());
        measure.setFont(button->font());
        // The button's left edge in the viewport plus the width it needs, so any indent of the
        // list counts too.
        const int right = button->mapTo(viewport, QPoint(0, 0)).x() + measure.sizeHint().width();
        EXPECT_LE(right, viewport->width()) << button->text().toStdString();
        // The items keep the toolkit's line height, so the list shows as many.
        EXPECT_EQ(button->height(), measure.sizeHint().height()) << button->text().toStdString();
    }
}

TEST(MainWindowLayoutTest, WindowFontNamesOnlyInstalledFaces)
{
    // A face that is not installed must be left out of the font's families, while the requested
    // size stays.
    const QFont font = qt::WindowFont("No Such Face Anywhere", 8);
    const QStringList installed = QFontDatabase::families();
    EXPECT_FALSE(font.families().contains(QStringLiteral("No Such Face Anywhere")));
    for (const QString& family : font.families())
        EXPECT_TRUE(installed.contains(family, Qt::CaseInsensitive)) << family.toStdString();
    EXPECT_EQ(font.pointSizeF(), 8);
}

TEST(MainWindowLayoutTest, ReportPaneIsAReadOnlyPlainTextViewWithBothScrollBars)
{
    ShownWindow shown;
    const auto* report = shown.Find<qt::ReportView>("ReportRichEdit");
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isReadOnly());
    EXPECT_EQ(report->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(report->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(report->palette().color(QPalette::Base), shown.window->palette().color(QPalette::ToolTipBase));
    // Click focus lets the user select text with the mouse but keeps the Tab key from stopping
    // here.
    EXPECT_EQ(report->focusPolicy(), Qt::ClickFocus);
}

TEST(MainWindowLayoutTest, SpeedButtonsHaveGlyphsForTheNormalAndTheDisabledState)
{
    ShownWindow shown;
    for (const char* name : {"SaveReportSpeedButton", "PrintReportSpeedButton", "AboutSpeedButton"}) {
        SCOPED_TRACE(name);
        const auto* button = shown.Find<QToolButton>(name);
        ASSERT_NE(button, nullptr);
        const QImage normal = button->icon().pixmap(16, 16, QIcon::Normal).toImage();
        const QImage disabled = button->icon().pixmap(16, 16, QIcon::Disabled).toImage();
        EXPECT_FALSE(normal.isNull());
        EXPECT_NE(normal, disabled);
        // The disabled picture must differ from the normal one and hold no colour.
        EXPECT_TRUE(disabled.allGray());
        // Without focus a click leaves the keyboard where it was, and Tab passes these buttons by;
        // the expected tab order below leaves speed buttons out to match.
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    }
}

// Walks the window's tab chain the way the Tab key does, from the first stop.
std::vector<std::string> TabChain(QWidget& window, QWidget* first)
{
    std::vector<std::string> names;
    // A limit for a chain that never comes back to its first stop, for example when two widgets
    // pass the focus to and fro. The list then differs from the expected one and the test fails
    // instead of hanging.
    constexpr std::size_t kMoreThanTheWindowHas = 100;
    for (QWidget* widget = first; widget != nullptr && names.size() < kMoreThanTheWindowHas;) {
        // Items of the radio group count as the group.
        const QWidget* control = widget;
        // Climbs from the focused widget to the control it belongs to. The climb ends at a radio
        // group, at a direct child of the window or at a child of Panel1, so that inner widgets
        // are reported under the name of their control.
        while (control->parentWidget() != nullptr && dynamic_cast<const qt::RadioGroupWidget*>(control) == nullptr &&
               control->parentWidget() != &window && control->parentWidget()->objectName() != "Panel1")
            control = control->parentWidget();
        names.push_back(control->objectName().toStdString());
        widget->setFocus(Qt::TabFocusReason);
        QTest::keyClick(widget, Qt::Key_Tab);
        // The key press has already moved the focus, so the application is asked where it went. If
        // nothing has it, the walk ends.
        widget = QApplication::focusWidget();
        // Back at the start the round is complete, and the first stop is not listed twice.
        if (widget == first)
            break;
    }
    return names;
}

TEST(MainWindowLayoutTest, TabVisitsTheControlsInTheTabOrderInDesignOrderOnce)
{
    ShownWindow shown;
    // QApplication::focusWidget() reports a widget only in the active window, so the walk needs
    // this one to be active.
    QApplication::setActiveWindow(shown.window.get());
    std::vector<std::string> expected;
    // The expected order is the order of Components(), less hidden controls, speed buttons and
    // controls without a tab stop.
    for (const ui::Control* control : shown.model.Components())
        if (control->tabStop && control->visible && control->kind != ui::ControlKind::SpeedButton)
            expected.push_back(control->name);
    // The walk below starts at this button, so it must be the first expected stop or the two lists
    // would be shifted against each other.
    ASSERT_EQ(expected.front(), "ValidateButton");

    EXPECT_EQ(TabChain(*shown.window, shown.Find<QWidget>("ValidateButton")), expected);
}

} // namespace
} // namespace qt_test
