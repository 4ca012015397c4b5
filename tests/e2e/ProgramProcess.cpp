#include "tests/e2e/ProgramProcess.h"

#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e_test {

namespace fs = std::filesystem;

ProgramRun RunProgram(const fs::path& folder, const std::vector<std::string>& arguments, Output output)
{
    const fs::path outFile = folder / "stdout.log";
    const fs::path errFile = folder / "stderr.log";
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0)
            ::_exit(126);
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            ::unsetenv(variable);
        // Standard error first: a closed standard output must stay closed.
        ::dup2(::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        if (output == Output::File)
            ::dup2(::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        else if (output == Output::FullDevice)
            ::dup2(::open("/dev/full", O_WRONLY), 1);
        else
            ::close(1);
        std::vector<char*> argv{const_cast<char*>(DOVI_PROGRAM_FILE)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(DOVI_PROGRAM_FILE, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ProgramRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (output == Output::File)
        run.out = platform::ReadWholeFile(outFile);
    run.err = platform::ReadWholeFile(errFile);
    fs::remove(outFile);
    fs::remove(errFile);
    return run;
}

} // namespace e2e_test
