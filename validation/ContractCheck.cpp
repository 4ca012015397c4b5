#include "validation/ContractCheck.h"

#include "platform/FaultGuard.h"
#include "platform/GuardedPage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace validation {
namespace {

// The end of a page where the strings lie, and a copy of what it should
// hold, written side by side; the strings and what lies just before them
// are compared after every call.
class WatchedPage {
public:
    WatchedPage() : watched_(page_.Readable() + page_.Size() - kWatchedBytes)
    {
        std::memcpy(copy_.data(), watched_, kWatchedBytes);
    }

    const char* PlaceAtEnd(std::string_view text)
    {
        char* placed = page_.PlaceAtEnd(text);
        std::memcpy(copy_.data() + (placed - watched_), placed, text.size() + 1);
        return placed;
    }

    // The first byte that differs from the copy, as seen from the string at
    // start; none when the page is as written.
    std::optional<ChangedByte> FirstChange(int string, const char* start) const
    {
        const auto differs = std::mismatch(watched_, watched_ + kWatchedBytes, copy_.data());
        if (differs.first == watched_ + kWatchedBytes)
            return std::nullopt;
        return ChangedByte{string, differs.first - start, static_cast<unsigned char>(*differs.second),
                           static_cast<unsigned char>(*differs.first)};
    }

    bool InGuard(const void* address) const { return page_.InGuard(address); }

private:
    // Twice the longest string with its terminator.
    static constexpr std::size_t kWatchedBytes = 2 * (kLongestContractLengths + 1);

    platform::GuardedPage page_;
    char* watched_;
    std::array<char, kWatchedBytes> copy_{};
};

} // namespace

bool CheckContract(CandidateFunction candidate, const FailureReport& reportFailure, std::size_t lengths)
{
    if (lengths > kLongestContractLengths)
        throw std::invalid_argument("the contract check reaches at most 128 bytes");
    std::string lower;
    std::string upper;
    for (std::size_t i = 0; i < lengths; ++i) {
        lower += static_cast<char>('a' + i % 26);
        upper += static_cast<char>('A' + i % 26);
    }
    WatchedPage first;
    WatchedPage second;
    // The pair of the call under way, kept outside the guarded body, which a
    // fault abandons without unwinding.
    std::size_t length1 = 0;
    std::size_t length2 = 0;
    bool samePointer = false;
    std::optional<ChangedByte> changed;
    auto report = [&](ContractBreach breach) {
        const std::string string1 = lower.substr(0, length1);
        const std::string string2 = samePointer ? string1 : upper.substr(0, length2);
        Mismatch mismatch;
        mismatch.string1 = string1.c_str();
        mismatch.string2 = string2.c_str();
        mismatch.breach = breach;
        mismatch.changed = changed;
        reportFailure(mismatch);
    };
    try {
        platform::RunUnderFaultGuard([&] {
            for (length1 = 0; length1 < lengths; ++length1) {
                const std::string_view text1 = std::string_view(lower).substr(0, length1);
                for (length2 = 0; length2 <= lengths; ++length2) {
                    // One more round: the string against itself, the same pointer twice.
                    samePointer = length2 == lengths;
                    const char* string1 = first.PlaceAtEnd(text1);
                    const char* string2 =
                        samePointer ? string1 : second.PlaceAtEnd(std::string_view(upper).substr(0, length2));
                    (void)candidate(string1, string2);
                    changed = first.FirstChange(1, string1);
                    if (!changed && !samePointer)
                        changed = second.FirstChange(2, string2);
                    if (changed)
                        return;
                }
            }
        });
    } catch (const platform::HardwareFault& fault) {
        if (first.InGuard(fault.Address()) || second.InGuard(fault.Address()))
            report(ContractBreach::ReadsPastTheEnd);
        throw;
    }
    if (!changed)
        return true;
    report(ContractBreach::ChangesArguments);
    return false;
}

} // namespace validation
