#pragma once

namespace program {

// A closed standard input, output or error would hand its descriptor to
// the next file the program opens, and report lines or messages would land
// in that file (a result file, say). Each closed one is taken by /dev/null
// opened read-only, so writes to it still fail (EBADF) as on a closed one.
void ReserveClosedStandardDescriptors();

} // namespace program
