/*
 * Maps a system colour to its role in the given palette and takes any other colour from its RGB
 * parts.
 */
#include "frontends/qt/ColorResolver.h"

namespace qt {

QColor ResolveColor(const ui::Color& color, const QPalette& palette)
{
    switch (color.system) {
    case ui::SystemColor::None:
        // Not a system colour: leaves the switch for the RGB return below.
        break;
    case ui::SystemColor::ButtonFace:
        return palette.color(QPalette::Button);
    case ui::SystemColor::InfoBackground:
        return palette.color(QPalette::ToolTipBase);
    case ui::SystemColor::InfoText:
        return palette.color(QPalette::ToolTipText);
    case ui::SystemColor::Window:
        return palette.color(QPalette::Base);
    case ui::SystemColor::WindowText:
        return palette.color(QPalette::Text);
    }
    return QColor(color.red, color.green, color.blue);
}

} // namespace qt
