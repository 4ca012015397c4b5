// The x86-64 baseline member of the family: 16 bytes per load.

#include "modern/VectorRoutines.h"

#include <emmintrin.h>

#include "modern/VectorLoop.h"

namespace modern {
namespace {

struct Sse2Lane {
    static constexpr std::size_t kWidth = 16;

    static __m128i Folded(__m128i bytes)
    {
        // 'a' to 'z' move to -128 to -103, below every other byte as signed.
        const __m128i shifted = _mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80 - 'a')));
        const __m128i lower = _mm_cmplt_epi8(shifted, _mm_set1_epi8(-128 + 26));
        return _mm_sub_epi8(bytes, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
    }

    static std::uint64_t Decisive(const unsigned char* first, const unsigned char* second)
    {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second));
        const __m128i equal = _mm_cmpeq_epi8(Folded(a), Folded(b));
        const __m128i going = _mm_andnot_si128(_mm_cmpeq_epi8(a, _mm_setzero_si128()), equal);
        return ~static_cast<std::uint32_t>(_mm_movemask_epi8(going)) & 0xFFFFU;
    }
};

} // namespace
} // namespace modern

extern "C" std::int32_t StrIComp_VEC_SSE2_1(const char* first, const char* second)
{
    return modern::CompareByLoads<modern::Sse2Lane>(first, second);
}
