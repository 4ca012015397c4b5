// Replaces one file again and again, as an instance of the program in a
// container of its own would: replace_loop FILE COUNT. Exits 0 when every
// replacement worked, else 1 with the error on standard error.

#include "platform/AtomicFile.h"

#include <cstdio>
#include <exception>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const int count = std::stoi(argv[2]);
    try {
        for (int i = 0; i < count; ++i)
            platform::ReplaceFileAtomically(argv[1], "writer " + std::to_string(::getpid()) + " run " +
                                                         std::to_string(i) + "\r\n");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
