#pragma once

#include "registry/CandidateRegistry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace support_test {

// A routine for guests whose calls do not matter to the test.
inline std::int32_t GuestThatFindsAllEqual(const char*, const char*)
{
    return 0;
}

// Guests under these names for the lifetime of the object; the field alone
// again afterwards.
class ScopedGuests {
public:
    explicit ScopedGuests(const std::vector<std::string>& names, CandidateFunction function = &GuestThatFindsAllEqual)
    {
        for (const std::string& name : names)
            registry::AppendEntry(name, function, true);
    }
    ~ScopedGuests() { registry::RemoveAppendedEntries(); }
    ScopedGuests(const ScopedGuests&) = delete;
    ScopedGuests& operator=(const ScopedGuests&) = delete;
};

} // namespace support_test
