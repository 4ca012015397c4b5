#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace qt {

// The speed buttons' glyphs, each with a normal and a disabled state.
QIcon SaveGlyph();
QIcon PrintGlyph();
QIcon AboutGlyph();
// The close button's glyph. Drawn here rather than taken from the style, whose
// standard icon first searches the desktop's icon themes on disk: the longest
// single step of opening the window.
QIcon CloseGlyph();

// The program's icon, drawn at the given square size.
QImage ProgramIconImage(int size);
QPixmap ProgramIconPixmap(int size);
// Starts drawing the window's icon on a thread of its own, once the
// application object exists and the font configuration has been read; the
// next ProgramIcon() takes that drawing, any later one draws anew.
void StartDrawingProgramIcon();
QIcon ProgramIcon();

} // namespace qt
