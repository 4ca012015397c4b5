/*
 * Checks a stream that writes to a raw descriptor, once with a pipe whose other end is read back
 * and once with descriptors that refuse writes. The tests open and close the descriptors
 * themselves.
 */
#include "platform/DescriptorOutput.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace platform_test {
namespace {

TEST(DescriptorOutputTest, WhatIsWrittenArrivesAtTheDescriptor)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    {
        platform::DescriptorOutput out(ends[1]);
        out << "line " << 1 << '\n' << std::flush;
        EXPECT_TRUE(out);
        // Nothing flushes these 5000 bytes explicitly, so the comparison below also needs the
        // stream's end of scope to deliver them, before the descriptor is closed.
        out << std::string(5000, 'x');
    }
    ::close(ends[1]);
    std::string got;
    char chunk[1024];
    for (ssize_t count; (count = ::read(ends[0], chunk, sizeof chunk)) > 0;)
        got.append(chunk, static_cast<std::size_t>(count));
    ::close(ends[0]);
    EXPECT_EQ(got, "line 1\n" + std::string(5000, 'x'));
}

// A refused write makes the stream bad and leaves the system's reason in errno.
TEST(DescriptorOutputTest, ARefusedWriteKeepsTheSystemsReason)
{
    struct Case {
        const char* path;
        int flags;
        int reason;
    };
    for (const Case& row : {Case{"/dev/full", O_WRONLY, ENOSPC}, Case{"/dev/null", O_RDONLY, EBADF}}) {
        SCOPED_TRACE(row.path);
        const int descriptor = ::open(row.path, row.flags);
        ASSERT_NE(descriptor, -1);
        platform::DescriptorOutput out(descriptor);
        // Cleared so that a value left from earlier cannot pass for the refused write's reason.
        errno = 0;
        out << "line\n" << std::flush;
        EXPECT_FALSE(out);
        EXPECT_EQ(errno, row.reason);
        ::close(descriptor);
    }
}

} // namespace
} // namespace platform_test
