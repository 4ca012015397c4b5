#pragma once

#include <array>
#include <ostream>
#include <streambuf>

namespace platform {

// An output stream that writes to a file descriptor with write(2) and
// keeps what the system said: after a write fails, the stream is bad and
// errno holds the system's reason. The descriptor stays open.
class DescriptorOutput : public std::ostream {
public:
    explicit DescriptorOutput(int descriptor);
    ~DescriptorOutput() override;
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(int descriptor);

    protected:
        int_type overflow(int_type c) override;
        int sync() override;

    private:
        bool WriteOut();

        int descriptor_;
        std::array<char, 4096> space_{};
    };

    Buffer buffer_;
};

} // namespace platform
