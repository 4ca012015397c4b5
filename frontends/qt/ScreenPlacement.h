#pragma once

class QWidget;

namespace qt {

// Moves a top-level window so that it stands in the middle of its screen.
void CenterOnScreen(QWidget& window);

} // namespace qt
