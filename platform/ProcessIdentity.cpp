#include "platform/ProcessIdentity.h"

#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace platform {
namespace {

// Field 22 of /proc/<pid>/stat; fields after the command name, which may
// hold blanks and parentheses, are counted from its closing parenthesis.
std::uint64_t StartTimeOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return 0;
    const std::size_t commandEnd = line.rfind(')');
    if (commandEnd == std::string::npos)
        return 0;
    std::istringstream fields(line.substr(commandEnd + 1));
    constexpr int kFieldsBeforeStartTime = 19; // fields 3 (state) to 21
    std::string skipped;
    for (int i = 0; i < kFieldsBeforeStartTime; ++i)
        fields >> skipped;
    std::uint64_t startTime = 0;
    return fields >> startTime ? startTime : 0;
}

} // namespace

ProcessIdentity CurrentProcess()
{
    // Read each time: a forked child is another process.
    const pid_t pid = ::getpid();
    return {pid, StartTimeOf(pid)};
}

} // namespace platform
