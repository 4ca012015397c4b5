#pragma once

namespace platform {

// The number of logical processors this process may run on (its affinity
// mask, as taskset or a container leaves it), at least 1.
int UsableProcessorCount();

} // namespace platform
