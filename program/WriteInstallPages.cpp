// Writes the manual page and the bash completion from the option table, and
// the library's manual page from its header, at build time, so none of them
// can drift from --help or from the header:
//   DovIZuraVU-pages VERSION MANUAL-FILE COMPLETION-FILE LIBRARY-HEADER LIBRARY-MANUAL-FILE

#include "platform/AtomicFile.h"
#include "program/InstallPages.h"
#include "program/LibraryManualPage.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::cerr << "usage: DovIZuraVU-pages VERSION MANUAL-FILE COMPLETION-FILE LIBRARY-HEADER LIBRARY-MANUAL-FILE\n";
        return 2;
    }
    try {
        platform::ReplaceFileAtomically(argv[2], program::ManualPage(argv[1]));
        platform::ReplaceFileAtomically(argv[3], program::BashCompletion());
        std::ifstream header(argv[4]);
        std::ostringstream headerText;
        headerText << header.rdbuf();
        if (!header) {
            std::cerr << "Cannot read \"" << argv[4] << "\"\n";
            return 1;
        }
        platform::ReplaceFileAtomically(argv[5], program::LibraryManualPage(headerText.str(), argv[1]));
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
