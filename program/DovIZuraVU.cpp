// Program entry: reads the command line, then runs the window or the
// console between module initialisation and finalisation.

#include "app/MainUnit.h"
#include "frontends/console/ConsoleFrontEnd.h"
#include "frontends/console/ConsoleServices.h"
#include "platform/DescriptorOutput.h"
#include "platform/ExecutablePath.h"
#include "platform/Locale.h"
#include "platform/PerformanceCounter.h"
#include "platform/RoutineExit.h"
#include "program/GuestWorker.h"
#include "program/ProgramRun.h"
#include "program/StandardDescriptors.h"

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#ifdef DOVI_WITH_QT
#include "frontends/charts/ChartModule.h"
#include "frontends/qt/DisplayProbe.h"
#include "frontends/qt/QtFrontEnd.h"
#endif

int main(int argc, char** argv)
{
    if (argc == 2 && argv[1] == program::kGuestWorkerSwitch)
        return program::RunGuestWorker();
    program::ReserveClosedStandardDescriptors();
    // The report lines and the program's other output go through a copy of
    // standard output, which guests cannot reach once they load.
    platform::DescriptorOutput report(program::DuplicateStandardOutput());
    platform::AdoptEnvironmentLocale();
    program::FrontEnds frontEnds;
    frontEnds.guestWorker = platform::ExecutablePath();
    frontEnds.beforeGuestsLoad = [] {
        platform::EndRoutineExitsWith(program::kRoutineEndedProgramStatus);
        program::SendStandardOutputToStandardError();
    };
#ifdef DOVI_WITH_QT
    frontEnds.windowAvailable = [] { return qt::DisplayCanBeOpened(); };
    frontEnds.runWindow = [&](const program::CommandLine& line) {
        return qt::RunQtFrontEnd(argc, argv, platform::SystemCounter(), line.form, line.refusedCandidates);
    };
#else
    frontEnds.windowAvailable = [] { return false; };
#endif
    frontEnds.runConsole = [&report](const program::CommandLine& line) {
        console::NoPrinter printer;
        console::ConsoleRun run = program::ConsoleRunFor(line);
#ifdef DOVI_WITH_QT
        // The console draws charts offscreen, through the Qt build only.
        run.prepareForm = [](app::TMainForm& form) { form.UseChartWriter(charts::WriteChartFileThroughModule); };
#endif
        return console::RunConsole(run, report, std::cerr, platform::SystemCounter(), printer);
    };
    return program::RunProgram(std::vector<std::string>(argv + 1, argv + argc), report, std::cerr, frontEnds);
}
