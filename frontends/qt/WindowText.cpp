/*
 * Passes text through text::ShownText, then reads the result as UTF-8.
 */
#include "frontends/qt/WindowText.h"

#include "text/TextEncoding.h"

namespace qt {

QString WindowText(std::string_view text)
{
    return QString::fromStdString(text::ShownText(text));
}

} // namespace qt
