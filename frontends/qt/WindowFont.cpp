#include "frontends/qt/WindowFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace qt {

QFont WindowFont(const std::string& family, double points)
{
    // "MS Sans Serif" is a Windows bitmap face, narrower than the common
    // sans-serif faces at the same size: the layout's edits, buttons and tab
    // stops are sized to it. The faces after it are ordered by how closely
    // their widths match it; Liberation Sans Narrow (installed with the
    // program's packages) shows the longest display name whole in a name edit,
    // as the layout intends, where Liberation Sans or DejaVu Sans cut it off.
    const QStringList preferred{QString::fromStdString(family),   QStringLiteral("Liberation Sans Narrow"),
                                QStringLiteral("Arial Narrow"),   QStringLiteral("DejaVu Sans Condensed"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    // Only installed faces are named: a missing one first in the list makes
    // every font of the window ask the font configuration for substitutes.
    const QStringList installed = QFontDatabase::families();
    QStringList families;
    for (const QString& name : preferred)
        if (installed.contains(name, Qt::CaseInsensitive))
            families.append(name);
    QFont font;
    if (!families.isEmpty())
        font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}

} // namespace qt
