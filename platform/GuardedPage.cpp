/*
 * Maps two adjacent pages in one call and takes all access from the second, so that running off
 * the first faults at once. PlaceAtEnd writes right up to that boundary, and InGuard tells whether
 * an address lies beyond it.
 */
#include "platform/GuardedPage.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/mman.h>
#include <system_error>
#include <unistd.h>

namespace platform {

GuardedPage::GuardedPage() : pageSize_(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)))
{
    void* mapping = ::mmap(nullptr, 2 * pageSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        throw std::system_error(errno, std::generic_category(), "Cannot map a guarded page");
    base_ = static_cast<char*>(mapping);
    if (::mprotect(base_ + pageSize_, pageSize_, PROT_NONE) != 0) {
        // Saved because munmap may change errno; the unmapping is done here since no destructor
        // runs when a constructor throws.
        const int error = errno;
        ::munmap(base_, 2 * pageSize_);
        throw std::system_error(error, std::generic_category(), "Cannot guard a page");
    }
}

GuardedPage::~GuardedPage()
{
    ::munmap(base_, 2 * pageSize_);
}

char* GuardedPage::PlaceAtEnd(std::string_view text)
{
    // With a page of 4096 bytes, "abc" starts at offset 4092 and its terminator lands at 4095. The
    // text and terminator must fit in one page.
    char* start = base_ + pageSize_ - (text.size() + 1);
    std::memcpy(start, text.data(), text.size());
    start[text.size()] = '\0';
    return start;
}

bool GuardedPage::InGuard(const void* address) const
{
    // The built-in comparison of unrelated pointers is unspecified; std::less_equal gives a total
    // order.
    const std::less_equal<const void*> atMost;
    return atMost(Unreadable(), address) && !atMost(Unreadable() + pageSize_, address);
}

} // namespace platform
