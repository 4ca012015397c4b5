/*
 * Runs the built program as a child process and gathers its exit status and the text of its
 * streams into a ProgramRun. Each public function pairs StartProgram, which forks and redirects
 * the streams into log files in the folder, with one WaitForProgram, which reaps the child, reads
 * the logs back and deletes them. What differs is the time between: passing on error text, waiting
 * for a text and then signalling, or killing after a delay. Polling there goes through HasEnded,
 * which must not reap the child, or WaitForProgram would lose its exit status.
 */
#include "tests/e2e/ProgramProcess.h"

#include "platform/FileReader.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cerrno>
#include <iostream>
#include <system_error>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e_test {
namespace {

namespace fs = std::filesystem;

// A child that is not yet reaped. It holds paths rather than descriptors, as the parent closes its
// own copies once the child has them; outFile names a file that exists only for Output::File.
struct StartedProgram {
    pid_t child;
    fs::path outFile;
    fs::path errFile;
    Output output;
};

// Opens a file for the child's output here, before the child exists: a
// child killed at once still leaves both files, empty, to read back.
int OpenForChild(const fs::path& file)
{
    // O_CLOEXEC closes this descriptor in the program at exec. The copies dup2 makes on 1 and 2 do
    // not inherit the flag, so just those stay open.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        throw std::system_error(errno, std::generic_category(), "Cannot create " + file.string());
    return descriptor;
}

StartedProgram StartProgram(const fs::path& folder, const std::vector<std::string>& arguments, Output output)
{
    StartedProgram started{-1, folder / "stdout.log", folder / "stderr.log", output};
    const int errors = OpenForChild(started.errFile);
    // -1 stands for Output::Closed: the child then closes descriptor 1 instead of redirecting it.
    const int out = output == Output::File         ? OpenForChild(started.outFile)
                    : output == Output::FullDevice ? OpenForChild("/dev/full")
                                                   : -1;
    started.child = ::fork();
    // The child leaves through _exit, so it runs none of the test process's exit handlers and
    // flushes none of its buffers. 126 tells a failed chdir and 127 a failed exec.
    if (started.child == 0) {
        if (::chdir(folder.c_str()) != 0)
            ::_exit(126);
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            ::unsetenv(variable);
        ::dup2(errors, 2);
        if (out >= 0)
            ::dup2(out, 1);
        else
            ::close(1);
        std::vector<char*> argv{const_cast<char*>(DOVI_PROGRAM_FILE)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        ::execv(DOVI_PROGRAM_FILE, argv.data());
        ::_exit(127);
    }
    ::close(errors);
    if (out >= 0)
        ::close(out);
    return started;
}

ProgramRun WaitForProgram(const StartedProgram& started)
{
    int status = 0;
    ::waitpid(started.child, &status, 0);
    ProgramRun run;
    // A child killed by SIGKILL (9) gives 137, one ended by SIGINT (2) gives 130.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    if (started.output == Output::File)
        run.out = platform::ReadWholeFile(started.outFile);
    run.err = platform::ReadWholeFile(started.errFile);
    // Removing a file that does not exist is no error, so this also holds for outputs that made no
    // stdout.log.
    fs::remove(started.outFile);
    fs::remove(started.errFile);
    return run;
}

// True once the program has ended; it stays waitable.
bool HasEnded(pid_t child)
{
    // Zeroed because WNOHANG returns 0 while the child still runs, and si_pid staying 0 is then
    // the only sign of it. A failing waitid counts as ended, so polling loops cannot run forever.
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
}

// Passes what the program writes on its error stream (progress, outcomes)
// on to the test's own as it comes, so a long run shows how far it is;
// returns once the program has ended.
void ShowErrorStreamUntilEnded(const StartedProgram& started)
{
    std::size_t shown = 0;
    auto showNew = [&] {
        const std::string text = platform::ReadWholeFile(started.errFile);
        if (text.size() > shown) {
            std::cerr.write(text.data() + shown, static_cast<std::streamsize>(text.size() - shown)).flush();
            shown = text.size();
        }
    };
    while (!HasEnded(started.child)) {
        showNew();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // Catches what was written between the last look and the program's end.
    showNew();
}

} // namespace

ProgramRun RunProgram(const fs::path& folder, const std::vector<std::string>& arguments, Output output)
{
    const StartedProgram started = StartProgram(folder, arguments, output);
    ShowErrorStreamUntilEnded(started);
    return WaitForProgram(started);
}

ProgramRun RunProgramAndSignal(const fs::path& folder, const std::vector<std::string>& arguments,
                               std::string_view awaitedText, int signalNumber)
{
    const StartedProgram started = StartProgram(folder, arguments, Output::File);
    // Waits for the program to get there, however long that takes; an
    // exited program gets no signal.
    auto shown = [&] { return platform::ReadWholeFile(started.errFile).find(awaitedText) != std::string::npos; };
    while (!shown() && !HasEnded(started.child))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Asked again because the loop also stops at an ended program. The child is still unreaped, so
    // its process id cannot have passed to another process.
    if (!HasEnded(started.child))
        ::kill(started.child, signalNumber);
    return WaitForProgram(started);
}

ProgramRun RunProgramKilledAfter(const fs::path& folder, const std::vector<std::string>& arguments,
                                 std::chrono::microseconds delay)
{
    const StartedProgram started = StartProgram(folder, arguments, Output::File);
    // The delay counts from the fork, so a very short one can hit the child before it has become
    // the program.
    std::this_thread::sleep_for(delay);
    if (!HasEnded(started.child))
        ::kill(started.child, SIGKILL);
    return WaitForProgram(started);
}

std::vector<ProgramRun> RunProgramsTogether(const std::vector<ProgramStart>& starts)
{
    std::vector<StartedProgram> started;
    for (const ProgramStart& start : starts)
        started.push_back(StartProgram(start.folder, start.arguments, Output::File));
    std::vector<ProgramRun> runs;
    // Waits in the order of starts, so the results keep that order whichever program ends first.
    for (const StartedProgram& program : started)
        runs.push_back(WaitForProgram(program));
    return runs;
}

} // namespace e2e_test
