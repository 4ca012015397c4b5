#pragma once

#include "modern/VectorRoutines.h"
#include "sysinfo/CpuIdSource.h"

namespace modern {

// Whether the processor behind cpuid has the feature and the operating
// system saves the registers it uses (XGETBV): AVX2 needs the YMM state,
// AVX-512BW the ZMM and mask state as well.
bool FeatureUsable(VectorFeature feature, sysinfo::CpuIdSource& cpuid);

// The text the tool shows for a routine that fails the test.
inline constexpr const char* kNotUsableText = "not usable on this processor";

} // namespace modern
