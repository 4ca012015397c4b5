#pragma once

#include "ui/Controls.h"

class QWidget;

namespace qt {

// Creates the widget that shows a control of the model: its kind, object
// name (the control's name), place and size, focus policy (in the tab order
// or not) and look. Captions, texts and colours come with the first mirroring.
QWidget* CreateControlWidget(const ui::Control& control, QWidget* parent);

// Brings a control's widget up to the model: caption or text, colours,
// hint, visibility, check state, radio items and index, report lines.
void MirrorControl(const ui::Control& control, QWidget& widget);

} // namespace qt
