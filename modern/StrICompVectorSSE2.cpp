// The x86-64 baseline member of the family: 16 bytes per load.

#include "modern/VectorRoutines.h"

#include "candidates/CaseFolding.h"

#include <array>
#include <emmintrin.h>

#include "modern/VectorLoop.h"

namespace modern {
namespace {

struct Sse2Lane {
    static constexpr std::size_t kWidth = 16;

    static __m128i Load(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

    // Non-zero bytes where the folded bytes differ. Bytes that differ in
    // bit 5 alone are the same letter in either case when first's byte with
    // bit 5 set is 'a' to 'z', which, moved to -128 to -103, one signed
    // compare finds; any other difference stands.
    static __m128i Differences(__m128i a, __m128i b)
    {
        const __m128i caseBit = _mm_set1_epi8(0x20);
        const __m128i shifted = _mm_add_epi8(_mm_or_si128(a, caseBit), _mm_set1_epi8(static_cast<char>(0x80 - 'a')));
        const __m128i letter = _mm_cmpgt_epi8(_mm_set1_epi8(-128 + 26), shifted);
        return _mm_andnot_si128(_mm_and_si128(letter, caseBit), _mm_xor_si128(a, b));
    }

    static std::uint64_t Decisive(const unsigned char* first, const unsigned char* second)
    {
        const __m128i a = Load(first);
        const __m128i decisive = _mm_or_si128(Differences(a, Load(second)), _mm_cmpeq_epi8(a, _mm_setzero_si128()));
        return ~static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(decisive, _mm_setzero_si128()))) & 0xFFFFU;
    }

    // One test for the terminator in both loads: the smaller byte of the two is zero.
    static bool AnyDecisive(const unsigned char* first, const unsigned char* second)
    {
        const __m128i low = Load(first);
        const __m128i high = Load(first + kWidth);
        const __m128i differences = _mm_or_si128(Differences(low, Load(second)), Differences(high, Load(second + kWidth)));
        const __m128i decisive = _mm_or_si128(differences, _mm_cmpeq_epi8(_mm_min_epu8(low, high), _mm_setzero_si128()));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(decisive, _mm_setzero_si128()))) != 0xFFFFU;
    }
};

} // namespace
} // namespace modern

extern "C" std::int32_t StrIComp_VEC_SSE2_1(const char* first, const char* second)
{
    return modern::CompareByLoads<modern::Sse2Lane>(first, second);
}
