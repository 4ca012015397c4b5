#pragma once

#include "candidates/Candidate.h"

#include <cstdint>
#include <span>
#include <string_view>

// Our own vector routines, with the reference's result: the difference of
// the first folded byte pair that differs, 0 for equal strings. A load may
// run past a terminator only within the page that holds it.
extern "C" {
std::int32_t StrIComp_VEC_SSE2_1(const char* first, const char* second);
std::int32_t StrIComp_VEC_AVX2_1(const char* first, const char* second);
std::int32_t StrIComp_VEC_AVX512BW_1(const char* first, const char* second);
}

namespace modern {

// The instruction-set extension a routine needs beyond what the program is built for.
enum class VectorFeature { kSse2, kAvx2, kAvx512Bw };

struct VectorRoutine {
    std::string_view name; // display name, algorithm name and symbol alike
    CandidateFunction function;
    VectorFeature feature;
    unsigned width; // bytes per load
};

// The family, narrowest first.
inline constexpr VectorRoutine kVectorRoutines[] = {
    {"StrIComp_VEC_SSE2_1", &::StrIComp_VEC_SSE2_1, VectorFeature::kSse2, 16},
    {"StrIComp_VEC_AVX2_1", &::StrIComp_VEC_AVX2_1, VectorFeature::kAvx2, 32},
    {"StrIComp_VEC_AVX512BW_1", &::StrIComp_VEC_AVX512BW_1, VectorFeature::kAvx512Bw, 64},
};

inline constexpr std::span<const VectorRoutine> VectorRoutines()
{
    return kVectorRoutines;
}

// The widest load of the family: a check for reads past a page end must
// reach this far.
inline constexpr unsigned kWidestLoad = 64;

// The family's routine with this function, if any.
const VectorRoutine* FindVectorRoutine(CandidateFunction function);

} // namespace modern
