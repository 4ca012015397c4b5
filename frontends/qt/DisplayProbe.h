#pragma once

namespace qt {

// True when the desktop the Qt platform would use can really be reached: an
// X server that accepts a connection, a Wayland socket that exists, or a
// platform chosen explicitly that needs no display (offscreen). Qt itself
// aborts the process when it cannot open its display, so the choice of front
// end is made before it starts.
bool DisplayCanBeOpened();

} // namespace qt
