#include "platform/UsableProcessors.h"

#include <sched.h>
#include <thread>

namespace platform {

int UsableProcessorCount()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return CPU_COUNT(&allowed);
    // A mask wider than cpu_set_t: the processors the system has.
    const unsigned online = std::thread::hardware_concurrency();
    return online > 0 ? static_cast<int>(online) : 1;
}

} // namespace platform
