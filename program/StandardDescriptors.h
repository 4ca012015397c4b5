#pragma once

namespace program {

// A closed standard input, output or error would hand its descriptor to
// the next file the program opens, and report lines or messages would land
// in that file (a result file, say). Each closed one is taken by /dev/null
// opened read-only, so writes to it still fail (EBADF) as on a closed one.
void ReserveClosedStandardDescriptors();

// A descriptor of its own for the report lines: a copy of standard output,
// which keeps its target when standard output is pointed elsewhere.
// Standard output itself when no copy can be made.
int DuplicateStandardOutput();

// Points standard output at standard error, so that whatever a guest
// routine writes there (its initialisers too) lands among the messages and
// never among the report lines, which go through their own copy.
void SendStandardOutputToStandardError();

} // namespace program
