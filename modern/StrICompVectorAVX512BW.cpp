// The AVX-512BW member of the family: 64 bytes per load, compares into
// mask registers, and a masked load for a start close to a page end (its
// masked-off bytes are never read). Only this file's functions use AVX-512.

#include "modern/VectorRoutines.h"

#include "candidates/CaseFolding.h"

#include <array>
#include <immintrin.h>

#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw")

#include "modern/VectorLoop.h"

namespace modern {
namespace {

struct Avx512BwLane {
    static constexpr std::size_t kWidth = 64;

    static __m512i Folded(__m512i bytes)
    {
        const __mmask64 lower = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(bytes, _mm512_set1_epi8('a')),
                                                       _mm512_set1_epi8(26));
        return _mm512_mask_sub_epi8(bytes, lower, bytes, _mm512_set1_epi8(0x20));
    }

    static std::uint64_t Decisive(__m512i a, __m512i b)
    {
        return _mm512_cmpneq_epu8_mask(Folded(a), Folded(b)) | _mm512_testn_epi8_mask(a, a);
    }

    static std::uint64_t Decisive(const unsigned char* first, const unsigned char* second)
    {
        return Decisive(_mm512_loadu_si512(first), _mm512_loadu_si512(second));
    }

    static bool AnyDecisive(const unsigned char* first, const unsigned char* second)
    {
        return (Decisive(first, second) | Decisive(first + kWidth, second + kWidth)) != 0;
    }

    static std::uint64_t DecisiveLeading(const unsigned char* first, const unsigned char* second, std::size_t count)
    {
        const __mmask64 wanted = (std::uint64_t{1} << count) - 1;
        return Decisive(_mm512_maskz_loadu_epi8(wanted, first), _mm512_maskz_loadu_epi8(wanted, second)) & wanted;
    }
};

} // namespace
} // namespace modern

extern "C" std::int32_t StrIComp_VEC_AVX512BW_1(const char* first, const char* second)
{
    return modern::CompareByLoads<modern::Avx512BwLane>(first, second);
}

#pragma GCC pop_options
