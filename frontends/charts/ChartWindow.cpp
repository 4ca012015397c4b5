/*
 * Shows the report's charts in a scrolling window and saves them on request. The window keeps its
 * own copy of the report last shown; ShowReport compares new entries with it and rebuilds the
 * charts only on a change, and the save buttons write from the same copy. The two free functions
 * let callers open and refresh the window knowing it only as a QWidget.
 */
#include "frontends/charts/ChartWindow.h"

#include "frontends/charts/ChartFile.h"
#include "frontends/charts/ReportCharts.h"
#include "report/ChartFormat.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace charts {
namespace {

// The charts of the report last shown, and the buttons that save them.
class ChartWindow final : public QWidget {
public:
    ChartWindow(const report::ReportEntries& entries, QWidget* owner, const ChartWindowDialogs& dialogs)
        // Owned by the main window, so it closes with it, yet a window of its own.
        : QWidget(owner, Qt::Window), dialogs_(dialogs), scroll_(new QScrollArea(this))
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setObjectName(QStringLiteral("ChartWindow"));
        setWindowTitle(QStringLiteral("StrIComp Charts"));
        auto* buttons = new QHBoxLayout;
        buttons->setContentsMargins(6, 6, 6, 0);
        buttons->addWidget(SaveButton(QStringLiteral("SavePngButton"), QStringLiteral("Save as PNG..."),
                                      QStringLiteral("PNG images (*.png)"), "png"));
        buttons->addWidget(SaveButton(QStringLiteral("SaveSvgButton"), QStringLiteral("Save as SVG..."),
                                      QStringLiteral("SVG images (*.svg)"), "svg"));
        buttons->addStretch();
        scroll_->setWidgetResizable(true);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addLayout(buttons);
        layout->addWidget(scroll_);
        ShowReport(entries);
    }

    void ShowReport(const report::ReportEntries& entries)
    {
        // The widget test matters on the first call: an empty report equals the still empty
        // entries_, yet its chart must be built, as ChartsSize relies on a widget being there.
        if (entries == entries_ && scroll_->widget() != nullptr)
            return;
        entries_ = entries;
        // Read before the old charts are taken out, as the scroll range changes with the widget.
        const int vertical = scroll_->verticalScrollBar()->value();
        const int horizontal = scroll_->horizontalScrollBar()->value();
        // The old charts go with the widget that held them.
        delete scroll_->takeWidget();
        scroll_->setWidget(new ReportChartsWidget(entries_));
        scroll_->verticalScrollBar()->setValue(vertical);
        scroll_->horizontalScrollBar()->setValue(horizontal);
    }

    QSize ChartsSize() const { return scroll_->widget()->sizeHint(); }

private:
    QPushButton* SaveButton(const QString& name, const QString& caption, const QString& filter, const char* extension)
    {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        // The lambda keeps the bare extension pointer, so callers must pass a string that outlives
        // the button, as the literals in the constructor do.
        connect(button, &QPushButton::clicked, this, [this, filter, extension] { Save(filter, extension); });
        return button;
    }

    void Save(const QString& filter, const std::string& extension)
    {
        ui::SaveDialogRequest request;
        request.filterCaption = filter.toStdString();
        request.filterPattern = "*." + extension;
        request.fileName = "StrIComp_Charts." + extension;
        request.defaultExtension = extension;
        const std::optional<std::string> chosen = dialogs_.saveDialog.Execute(request);
        if (!chosen)
            return;
        std::filesystem::path file = *chosen;
        // A name typed without either ending is saved in the button's format.
        if (report::ChartFormatOf(file.string()) == report::ChartFormat::Unknown)
            file += "." + extension;
        try {
            WriteChartFile(entries_, file);
        } catch (const std::exception& error) {
            dialogs_.errorBox.ShowError(error.what());
        }
    }

    // A copy of the struct, but its members are references, so only the dialogs themselves have to
    // live on.
    ChartWindowDialogs dialogs_;
    QScrollArea* scroll_;
    report::ReportEntries entries_;
};

} // namespace

QWidget* OpenChartWindow(const report::ReportEntries& entries, QWidget* owner, const ChartWindowDialogs& dialogs)
{
    auto* window = new ChartWindow(entries, owner, dialogs);
    const QSize wanted = window->ChartsSize() + QSize(40, 60);
    const QScreen* screen = owner != nullptr && owner->screen() != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen != nullptr ? screen->availableSize() * 9 / 10 : wanted;
    // Tall enough from the start for the bars a report gains while the window is open.
    const int height = std::max(wanted.height(), room.height() * 2 / 3);
    window->resize(std::min(wanted.width(), room.width()), std::min(height, room.height()));
    window->show();
    return window;
}

void ShowChartReport(QWidget* chartWindow, const report::ReportEntries& entries)
{
    // The cast gives null for a null pointer as well as for a foreign widget, and both are
    // ignored.
    if (auto* window = dynamic_cast<ChartWindow*>(chartWindow))
        window->ShowReport(entries);
}

} // namespace charts
