/*
 * Converts the program's text to a QString by way of UTF-8.
 */
#include "frontends/qt/WindowText.h"

#include "report/TextEncoding.h"

namespace qtfront {

QString WindowText(std::string_view text)
{
    return QString::fromStdString(report::ShownText(text));
}

} // namespace qtfront
