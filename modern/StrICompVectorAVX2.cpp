// The AVX2 member of the family: 32 bytes per load. Only this file's
// functions use AVX2; the program stays built for the x86-64 baseline.

#include "modern/VectorRoutines.h"

#include <immintrin.h>

#pragma GCC push_options
#pragma GCC target("avx2")

#include "modern/VectorLoop.h"

namespace modern {
namespace {

struct Avx2Lane {
    static constexpr std::size_t kWidth = 32;

    static __m256i Folded(__m256i bytes)
    {
        // 'a' to 'z' move to -128 to -103, below every other byte as signed.
        const __m256i shifted = _mm256_add_epi8(bytes, _mm256_set1_epi8(static_cast<char>(0x80 - 'a')));
        const __m256i lower = _mm256_cmpgt_epi8(_mm256_set1_epi8(-128 + 26), shifted);
        return _mm256_sub_epi8(bytes, _mm256_and_si256(lower, _mm256_set1_epi8(0x20)));
    }

    static std::uint64_t Decisive(const unsigned char* first, const unsigned char* second)
    {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(second));
        const __m256i equal = _mm256_cmpeq_epi8(Folded(a), Folded(b));
        const __m256i going = _mm256_andnot_si256(_mm256_cmpeq_epi8(a, _mm256_setzero_si256()), equal);
        return ~static_cast<std::uint32_t>(_mm256_movemask_epi8(going));
    }
};

} // namespace
} // namespace modern

extern "C" std::int32_t StrIComp_VEC_AVX2_1(const char* first, const char* second)
{
    return modern::CompareByLoads<modern::Avx2Lane>(first, second);
}

#pragma GCC pop_options
