#pragma once

#include "platform/FileCalls.h"

#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform_test {

// The system's file calls, with the file of the first successful look at a
// kind swapped right after that look: what another process can do between a
// reader's check and its open.
class SwappedAfterTheCheck final : public platform::FileCalls {
public:
    explicit SwappedAfterTheCheck(std::function<void(const char* path)> swap) : swap_(std::move(swap)) {}

    int Status(const char* path, struct stat& status) override
    {
        const int result = FileCalls::Status(path, status);
        if (result == 0 && swap_)
            std::exchange(swap_, {})(path);
        return result;
    }

private:
    std::function<void(const char* path)> swap_;
};

// A FIFO without a writer in the file's place: opened for reading the
// blocking way, it would wait for ever.
inline void PutFifo(const char* path)
{
    ::unlink(path);
    ::mkfifo(path, 0600);
}

} // namespace platform_test
