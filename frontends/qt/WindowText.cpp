#include "frontends/qt/WindowText.h"

#include "report/TextEncoding.h"

namespace qt {

QString WindowText(std::string_view text)
{
    return QString::fromStdString(report::ShownText(text));
}

} // namespace qt
