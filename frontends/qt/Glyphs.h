#pragma once

#include <QIcon>
#include <QPixmap>

namespace qtfront {

// The speed buttons' glyphs, each with a normal and a disabled state.
QIcon SaveGlyph();
QIcon PrintGlyph();
QIcon AboutGlyph();

// The program's icon, drawn at the given square size.
QPixmap ProgramIconPixmap(int size);
QIcon ProgramIcon();

} // namespace qtfront
