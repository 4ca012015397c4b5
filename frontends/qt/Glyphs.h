#pragma once

#include <QIcon>
#include <QPixmap>

namespace qtfront {

// The speed buttons' glyphs, each with a normal and a disabled state.
QIcon SaveGlyph();
QIcon PrintGlyph();
QIcon AboutGlyph();
// The close button's glyph. Drawn here rather than taken from the style, whose
// standard icon first searches the desktop's icon themes on disk: the longest
// single step of opening the window.
QIcon CloseGlyph();

// The program's icon, drawn at the given square size.
QPixmap ProgramIconPixmap(int size);
QIcon ProgramIcon();

} // namespace qtfront
