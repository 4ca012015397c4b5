#include "modern/VectorRoutines.h"

#include <algorithm>

namespace modern {
namespace {

constexpr VectorRoutine kRoutines[] = {
    {"StrIComp_VEC_SSE2_1", &::StrIComp_VEC_SSE2_1, VectorFeature::kSse2, 16},
    {"StrIComp_VEC_AVX2_1", &::StrIComp_VEC_AVX2_1, VectorFeature::kAvx2, 32},
    {"StrIComp_VEC_AVX512BW_1", &::StrIComp_VEC_AVX512BW_1, VectorFeature::kAvx512Bw, 64},
};

} // namespace

std::span<const VectorRoutine> VectorRoutines()
{
    return kRoutines;
}

const VectorRoutine* FindVectorRoutine(CandidateFunction function)
{
    const auto found = std::find_if(std::begin(kRoutines), std::end(kRoutines),
                                    [&](const VectorRoutine& routine) { return routine.function == function; });
    return found == std::end(kRoutines) ? nullptr : found;
}

} // namespace modern
