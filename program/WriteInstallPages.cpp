// Writes the manual page and the bash completion from the option table, at
// build time, so neither can drift from --help:
//   DovIZuraVU-pages VERSION MANUAL-FILE COMPLETION-FILE

#include "platform/AtomicFile.h"
#include "program/InstallPages.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: DovIZuraVU-pages VERSION MANUAL-FILE COMPLETION-FILE\n";
        return 2;
    }
    try {
        platform::ReplaceFileAtomically(argv[2], program::ManualPage(argv[1]));
        platform::ReplaceFileAtomically(argv[3], program::BashCompletion());
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
