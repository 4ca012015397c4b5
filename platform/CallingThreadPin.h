#pragma once

#include <memory>
#include <optional>

namespace platform {

// Pins the calling thread to one processor of those it may run on (the
// first of its affinity mask) for the object's lifetime, and gives it its
// mask back at the end: a timing then never migrates between processors.
class CallingThreadPin {
public:
    CallingThreadPin();
    ~CallingThreadPin();
    CallingThreadPin(const CallingThreadPin&) = delete;
    CallingThreadPin& operator=(const CallingThreadPin&) = delete;

    // The processor the thread runs on; none when the system refused the pin.
    std::optional<int> Processor() const { return processor_; }

private:
    std::optional<int> processor_;
    struct SavedMask;
    std::unique_ptr<SavedMask> saved_;
};

} // namespace platform
