#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// One readable and writable page followed by one that may not be touched,
// so that a string placed at the end of the first ends at the end of
// readable memory: a read past its terminator faults.
class GuardedPage {
public:
    // Maps both pages; throws std::system_error when the system refuses.
    GuardedPage();
    ~GuardedPage();
    GuardedPage(const GuardedPage&) = delete;
    GuardedPage& operator=(const GuardedPage&) = delete;

    // Copies text and a terminator so that the terminator is the last readable byte.
    char* PlaceAtEnd(std::string_view text);

    // The readable page, and its size.
    char* Readable() const { return base_; }
    std::size_t Size() const { return pageSize_; }
    // The first byte of the page that may not be touched.
    const char* Unreadable() const { return base_ + pageSize_; }
    // True when address lies in the page that may not be touched.
    bool InGuard(const void* address) const;

private:
    std::size_t pageSize_;
    char* base_;
};

} // namespace platform
