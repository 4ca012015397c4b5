#pragma once

#include "registry/CandidateRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace candidates_test {

// Suites parameterised by registry index run once per entry, named by the
// entry's display name.
inline auto EveryEntry()
{
    return ::testing::Range(0, registry::EntryCount());
}

inline std::string EntryName(const ::testing::TestParamInfo<int>& info)
{
    return registry::Entries()[static_cast<std::size_t>(info.param)].displayName;
}

inline const registry::Entry& EntryAt(int index)
{
    return registry::Entries()[static_cast<std::size_t>(index)];
}

} // namespace candidates_test
