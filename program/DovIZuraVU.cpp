// Program entry: module initialisation in its fixed order, the front end,
// then finalisation in reverse.

#include "app/ProgramModules.h"
#include "platform/Locale.h"
#include "platform/PerformanceCounter.h"
#include "frontends/console/ConsoleFrontEnd.h"
#include "frontends/console/ConsoleServices.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#ifdef DOVI_WITH_QT
#include "frontends/qt/DisplayProbe.h"
#include "frontends/qt/QtFrontEnd.h"
#endif

namespace {

int RunFrontEnd(int argc, char** argv, const std::vector<std::string>& arguments)
{
    const bool consoleAsked = std::find(arguments.begin(), arguments.end(), console::kConsoleSwitch) != arguments.end();
#ifdef DOVI_WITH_QT
    if (!consoleAsked && qtfront::DisplayCanBeOpened())
        return qtfront::RunQtFrontEnd(argc, argv, platform::SystemCounter());
#else
    (void)argc;
    (void)argv;
    (void)consoleAsked;
#endif
    console::NoPrinter printer;
    return console::RunConsole(arguments, std::cout, std::cerr, platform::SystemCounter(), printer);
}

} // namespace

int main(int argc, char** argv)
{
    platform::AdoptEnvironmentLocale();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    InitializeProgramModules();
    const int exitCode = RunFrontEnd(argc, argv, arguments);
    FinalizeProgramModules();
    return exitCode;
}
