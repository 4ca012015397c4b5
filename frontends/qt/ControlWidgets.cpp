/*
 * Creates the Qt widget for each kind of model control and later copies the model's state into it.
 * The kind selects the widget class in CreateBareWidget and the cast in MirrorControl, so the two
 * switches must agree. Mirroring goes one way, from model to widget, and can be repeated: many
 * setters are called only when the value differs, which spares repaints and leaves the user's
 * cursor and selection alone.
 */
#include "frontends/qt/ControlWidgets.h"

#include "ui/RichEdit.h"
#include "frontends/qt/BevelPanel.h"
#include "frontends/qt/ColorResolver.h"
#include "frontends/qt/Glyphs.h"
#include "frontends/qt/RadioGroupWidget.h"
#include "frontends/qt/ReportView.h"
#include "frontends/qt/WindowText.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace qt {
namespace {

// A speed button's glyph follows from which one it is.
QIcon SpeedButtonGlyph(const std::string& name)
{
    if (name == "SaveReportSpeedButton")
        return SaveGlyph();
    if (name == "PrintReportSpeedButton")
        return PrintGlyph();
    // Every name other than the two above gets this glyph.
    return AboutGlyph();
}

QWidget* CreateBareWidget(const ui::Control& control, QWidget* parent)
{
    switch (control.kind) {
    case ui::ControlKind::Panel:
        return new BevelPanel(BevelPanel::Bevel::Raised, BevelPanel::Bevel::None, parent);
    case ui::ControlKind::SpeedButton: {
        auto* button = new QToolButton(parent);
        button->setIcon(SpeedButtonGlyph(control.name));
        button->setIconSize(QSize(16, 16));
        // Tool-bar buttons never take the focus.
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    }
    case ui::ControlKind::Label: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case ui::ControlKind::Edit:
        return new QLineEdit(parent);
    case ui::ControlKind::Button:
        return new QPushButton(parent);
    case ui::ControlKind::CloseButton: {
        auto* button = new QPushButton(parent);
        button->setIcon(CloseGlyph());
        return button;
    }
    case ui::ControlKind::CheckBox:
        return new QCheckBox(parent);
    case ui::ControlKind::RadioGroup:
        return new RadioGroupWidget(parent);
    case ui::ControlKind::RichEdit:
        return new ReportView(parent);
    }
    return nullptr;
}

// Setting a palette makes Qt update the widget, so an unchanged colour returns early. Only the
// given role changes; the others keep their values.
void SetPaletteColor(QWidget& widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = widget.palette();
    if (palette.color(role) == color)
        return;
    palette.setColor(role, color);
    widget.setPalette(palette);
}

// Background and text of an edit-kind widget.
void MirrorColors(const ui::Control& control, QWidget& widget)
{
    // System colours are looked up in the parent's palette because SetPaletteColor overwrites Base
    // and Text in the widget's own; resolving there would return the colour set last time instead
    // of the system's. The widget must therefore have a parent.
    const QPalette& palette = widget.parentWidget()->palette();
    SetPaletteColor(widget, QPalette::Base, ResolveColor(control.color, palette));
    SetPaletteColor(widget, QPalette::Text, ResolveColor(control.fontColor, palette));
}

template <class Widget>
void SetTextIfChanged(Widget& widget, const std::string& text)
{
    const QString shown = WindowText(text);
    if (widget.text() != shown)
        widget.setText(shown);
}

void MirrorEdit(const ui::Edit& edit, QLineEdit& widget)
{
    const QString shown = WindowText(edit.text);
    // setText drops the selection and moves the cursor to the end, so it runs only when the text
    // really differs.
    if (widget.text() != shown) {
        widget.setText(shown);
        // A text wider than the box shows its beginning, as a name should.
        widget.setCursorPosition(0);
    }
    widget.setReadOnly(edit.readOnly);
    MirrorColors(edit, widget);
    // Only a selection the handlers made is shown; the user's own stays.
    if (edit.selectionLength > 0 &&
        (widget.selectionStart() != edit.selectionStart || widget.selectedText().size() != edit.selectionLength))
        widget.setSelection(edit.selectionStart, edit.selectionLength);
}

void MirrorLabel(const ui::Label& label, QLabel& widget)
{
    // The caption goes in before the resize below, since sizeHint measures the text the label
    // holds at that moment.
    SetTextIfChanged(widget, label.caption);
    SetPaletteColor(widget, QPalette::WindowText, ResolveColor(label.fontColor, widget.parentWidget()->palette()));
    // A label without a width sizes itself to its caption.
    if (label.bounds.width == 0)
        widget.resize(widget.sizeHint());
}

void MirrorRadioGroup(const ui::RadioGroup& group, RadioGroupWidget& widget)
{
    const QString title = WindowText(group.caption);
    if (widget.title() != title)
        widget.setTitle(title);
    // Items come before the index, which refers to a position among them.
    widget.ShowItems(group.items);
    widget.ShowItemIndex(group.ItemIndex());
}

void MirrorRichEdit(const ui::RichEdit& report, ReportView& widget)
{
    widget.SetTabStops(report.tabStopsPoints);
    widget.ShowReport(report);
    widget.setReadOnly(report.readOnly);
    MirrorColors(report, widget);
}

} // namespace

QWidget* CreateControlWidget(const ui::Control& control, QWidget* parent)
{
    QWidget* widget = CreateBareWidget(control, parent);
    widget->setObjectName(QString::fromStdString(control.name));
    const ui::Bounds& bounds = control.bounds;
    widget->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    // Widgets whose policy is NoFocus, such as speed buttons, labels and panels, keep it. Among
    // the others, a control outside the tab order can still be focused with a click.
    if (widget->focusPolicy() != Qt::NoFocus)
        widget->setFocusPolicy(control.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    return widget;
}

// The casts are unchecked: the widget must be the one CreateControlWidget made for a control of
// the same kind.
void MirrorControl(const ui::Control& control, QWidget& widget)
{
    switch (control.kind) {
    case ui::ControlKind::Panel:
        break;
    case ui::ControlKind::Label:
        MirrorLabel(static_cast<const ui::Label&>(control), static_cast<QLabel&>(widget));
        break;
    case ui::ControlKind::SpeedButton:
    case ui::ControlKind::Button:
    case ui::ControlKind::CloseButton:
        // QToolButton and QPushButton share QAbstractButton, so one cast serves all three kinds.
        SetTextIfChanged(static_cast<QAbstractButton&>(widget), static_cast<const ui::Button&>(control).caption);
        break;
    case ui::ControlKind::CheckBox: {
        const auto& checkBox = static_cast<const ui::CheckBox&>(control);
        SetTextIfChanged(static_cast<QCheckBox&>(widget), checkBox.caption);
        static_cast<QCheckBox&>(widget).setChecked(checkBox.checked);
        break;
    }
    case ui::ControlKind::Edit:
        MirrorEdit(static_cast<const ui::Edit&>(control), static_cast<QLineEdit&>(widget));
        break;
    case ui::ControlKind::RadioGroup:
        MirrorRadioGroup(static_cast<const ui::RadioGroup&>(control), static_cast<RadioGroupWidget&>(widget));
        break;
    case ui::ControlKind::RichEdit:
        MirrorRichEdit(static_cast<const ui::RichEdit&>(control), static_cast<ReportView&>(widget));
        break;
    }
    const QString hint = WindowText(control.hint);
    if (widget.toolTip() != hint)
        widget.setToolTip(hint);
    // Equal values mean a mismatch: hidden and meant to be visible, or the reverse. isHidden
    // reports the widget's own state, whereas isVisible would also be false while the parent is
    // not yet shown.
    if (widget.isHidden() == control.visible)
        widget.setVisible(control.visible);
}

} // namespace qt
