/*
 * Starts Qt, builds the desktop services, the main form and its window, and runs them to an exit
 * code. RunQtFrontEnd() does the work around the QApplication and passes the remaining arguments
 * to RunMainWindow(), which needs an application that already exists. There the form holds the
 * model, the window shows it, and callbacks tie the two together. Both ways of ending, a command
 * or a closed window, set one shared flag and leave the event loop.
 */
#include "frontends/qt/QtFrontEnd.h"

#include "app/FormLifetime.h"
#include "app/MainUnit.h"
#include "frontends/charts/ChartModule.h"
#include "frontends/qt/AboutDialog.h"
#include "frontends/qt/Glyphs.h"
#include "frontends/qt/QtMainWindow.h"
#include "frontends/qt/QtReportPrinter.h"
#include "frontends/qt/QtSaveDialog.h"
#include "frontends/qt/QtServices.h"
#include "frontends/qt/StartUpSteps.h"

#include <QApplication>
#include <QTimer>

#include <iostream>

namespace qt {

int RunQtFrontEnd(int argc, char** argv, platform::PerformanceCounter& counter, const app::FormSettings& settings,
                  const std::vector<std::string>& startupErrors)
{
    BackgroundStep fontConfiguration(ReadFontConfiguration);
    // QApplication keeps a reference to this count and changes it when it takes out its own
    // options, so the copy must live as long as the application.
    int applicationArgc = argc;
    QApplication application(applicationArgc, argv);
    BackgroundStep sessionBus(ConnectToSessionBus);
    BackgroundStep imageFormats(LoadImageFormatPlugins);
    fontConfiguration.Wait();
    StartDrawingProgramIcon();
    // The command line without the options Qt took for itself (-platform, -style, ...).
    std::vector<std::string> arguments;
    const QStringList remaining = QCoreApplication::arguments();
    // Index 0 is the program's name: prog -style fusion in.txt passes on just in.txt.
    for (qsizetype i = 1; i < remaining.size(); ++i)
        arguments.push_back(remaining[i].toStdString());
    QtReportPrinter printer;
    return RunMainWindow(arguments, counter, printer, settings, startupErrors);
}

int RunMainWindow(const std::vector<std::string>& arguments, platform::PerformanceCounter& counter,
                  ui::ReportPrinter& printer, const app::FormSettings& settings,
                  const std::vector<std::string>& startupErrors)
{
    // The program ends when its main window closes or a command ends it, not when dialogs go.
    QApplication::setQuitOnLastWindowClosed(false);

    // The message, error and save dialogs hold a reference to it, so the window set further down
    // reaches them too.
    DialogOwner owner;
    QtMessageDialog messageDialog(owner);
    QtErrorBox errorBox(owner);
    QtClipboard clipboard;
    QtSaveDialog saveDialog(owner);
    QtAboutBox aboutBox(owner);
    ui::Services services{messageDialog, errorBox, clipboard, printer, saveDialog, aboutBox};

    if (!startupErrors.empty()) {
        std::string text;
        for (const std::string& error : startupErrors)
            text += (text.empty() ? "" : "\n") + error;
        errorBox.ShowError(text);
    }

    app::TMainForm form(services, counter, arguments, settings);
    form.UseChartWriter(charts::WriteChartFileThroughModule);
    // Declared after the form, so it is destroyed first: its destructor still clears callbacks in
    // form.window.
    QtMainWindow window(form.window, errorBox);
    owner.window = &window;

    bool ending = false;
    form.onTerminate = [&ending](int exitCode) {
        ending = true;
        // Leaves the event loop once the command that asked has returned.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
    };
    // Goes through closeEvent(), which puts the close off while a command runs.
    form.window.onClose = [&window] { window.close(); };
    // On standard error too, where a batch run started from a shell is watched.
    form.onWaiting = [&window](const std::string& text) {
        std::cerr << text << std::endl;
        window.ShowNotice(text);
    };
    window.onClosed = [&ending] {
        ending = true;
        // Needed because closing the last window does not end the loop by itself here.
        QCoreApplication::exit(0);
    };

    return app::RunFormLifetime(
        form, [&window](const std::function<void()>& handler) { window.RunHandler(handler); },
        [&ending] { return ending; },
        [&window](const std::function<void()>& dispatchPostedMessages) {
            window.show();
            // A zero timer fires once exec() is processing events, so posted messages are
            // dispatched after show().
            QTimer::singleShot(0, &window, dispatchPostedMessages);
            return QApplication::exec();
        });
}

} // namespace qt
