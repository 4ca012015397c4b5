/*
 * Saves the thread's affinity mask before narrowing it; processor_ records success and so decides
 * whether the destructor restores the mask.
 */
#include "platform/CallingThreadPin.h"

#include <sched.h>

namespace platform {

struct CallingThreadPin::SavedMask {
    cpu_set_t mask;
};

CallingThreadPin::CallingThreadPin()
{
    saved_ = std::make_unique<SavedMask>();
    if (::sched_getaffinity(0, sizeof saved_->mask, &saved_->mask) != 0)
        return;
    for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
        if (!CPU_ISSET(processor, &saved_->mask))
            continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(processor, &one);
        if (::sched_setaffinity(0, sizeof one, &one) == 0)
            processor_ = processor;
        // Reached even when the pin was refused: with mask {2, 3}, a refused 2 means 3 is not
        // tried.
        return;
    }
}

CallingThreadPin::~CallingThreadPin()
{
    // Pid 0 is the calling thread, so the object must end on the thread that made it.
    if (processor_)
        ::sched_setaffinity(0, sizeof saved_->mask, &saved_->mask);
}

} // namespace platform
