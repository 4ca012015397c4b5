#pragma once

#include <QString>

#include <string_view>

namespace qt {

// The program's 8-bit text as the window shows it: well-formed UTF-8 as it
// is, any other text byte by byte in Windows-1252 (see text::ShownText).
// Every widget that shows the program's strings takes them through here, and
// shows them as plain text, never as markup.
QString WindowText(std::string_view text);

} // namespace qt
