#include "frontends/charts/ChartWindow.h"

#include "frontends/charts/ReportCharts.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace charts {

QWidget* OpenChartWindow(const std::vector<std::string>& reportLines, QWidget* owner)
{
    // Owned by the main window, so it closes with it, yet a window of its own.
    auto* window = new QWidget(owner, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("ChartWindow"));
    window->setWindowTitle(QStringLiteral("StrIComp Charts"));
    auto* scroll = new QScrollArea(window);
    scroll->setWidgetResizable(true);
    scroll->setWidget(new ReportChartsWidget(reportLines));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    const QSize wanted = scroll->widget()->sizeHint() + QSize(40, 20);
    const QScreen* screen = owner != nullptr && owner->screen() != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen != nullptr ? screen->availableSize() * 9 / 10 : wanted;
    window->resize(std::min(wanted.width(), room.width()), std::min(wanted.height(), room.height()));
    window->show();
    return window;
}

} // namespace charts
