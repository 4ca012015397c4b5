/*
 * Gathers a stream's characters in a fixed buffer that WriteOut, reached through both overflow and
 * sync, passes to write(2) and leaves empty whether or not the write succeeded.
 */
#include "platform/DescriptorOutput.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

DescriptorOutput::Buffer::Buffer(int descriptor) : descriptor_(descriptor)
{
    setp(space_.data(), space_.data() + space_.size());
}

bool DescriptorOutput::Buffer::WriteOut()
{
    const char* next = pbase();
    while (next < pptr()) {
        const ssize_t written = ::write(descriptor_, next, static_cast<std::size_t>(pptr() - next));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // What stays unwritten is dropped: the stream is bad from here on.
            setp(space_.data(), space_.data() + space_.size());
            return false;
        }
        next += written;
    }
    setp(space_.data(), space_.data() + space_.size());
    return true;
}

DescriptorOutput::Buffer::int_type DescriptorOutput::Buffer::overflow(int_type c)
{
    if (!WriteOut())
        return traits_type::eof();
    // The buffer is empty by now, so sputc finds room and does not come back to overflow.
    if (!traits_type::eq_int_type(c, traits_type::eof()))
        sputc(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
}

int DescriptorOutput::Buffer::sync()
{
    return WriteOut() ? 0 : -1;
}

DescriptorOutput::DescriptorOutput(int descriptor) : std::ostream(nullptr), buffer_(descriptor)
{
    // The base starts with no buffer because buffer_ is constructed after it; setting one here
    // also clears the bad state a null buffer leaves.
    rdbuf(&buffer_);
}

DescriptorOutput::~DescriptorOutput()
{
    buffer_.pubsync();
}

} // namespace platform
