#include "frontends/qt/WindowFont.h"

#include <QStringList>

namespace qtfront {

QFont WindowFont(const std::string& family, double points)
{
    // "MS Sans Serif" is a Windows bitmap face; the faces after it are
    // ordered by how closely their widths match it, so captions fit the
    // fixed button sizes.
    QFont font;
    font.setFamilies({QString::fromStdString(family), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}

} // namespace qtfront
