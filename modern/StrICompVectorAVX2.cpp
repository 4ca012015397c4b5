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

    static __m256i Load(const unsigned char* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

    // Non-zero bytes where the folded bytes differ. Bytes that differ in
    // bit 5 alone are the same letter in either case when first's byte with
    // bit 5 set is 'a' to 'z', which, moved to -128 to -103, one signed
    // compare finds; any other difference stands.
    // A byte repeated, broadcast from memory in one instruction: the
    // compiler's own way, from an immediate through a general register,
    // takes three, and short strings pay for each.
    static __m256i Repeated(const char& byte)
    {
        __m256i repeated;
        __asm__("vpbroadcastb %1, %0" : "=x"(repeated) : "m"(byte));
        return repeated;
    }

    static __m256i Differences(__m256i a, __m256i b)
    {
        static constexpr char kCaseBit = 0x20;
        static constexpr char kLettersToBottom = static_cast<char>(0x80 - 'a');
        static constexpr char kAboveLetters = -128 + 26;
        const __m256i caseBit = Repeated(kCaseBit);
        const __m256i shifted = _mm256_add_epi8(_mm256_or_si256(a, caseBit), Repeated(kLettersToBottom));
        const __m256i letter = _mm256_cmpgt_epi8(Repeated(kAboveLetters), shifted);
        return _mm256_andnot_si256(_mm256_and_si256(letter, caseBit), _mm256_xor_si256(a, b));
    }

    static std::uint64_t Decisive(const unsigned char* first, const unsigned char* second)
    {
        const __m256i a = Load(first);
        const __m256i decisive = _mm256_or_si256(Differences(a, Load(second)), _mm256_cmpeq_epi8(a, _mm256_setzero_si256()));
        // Adding 1 to the mask of the bytes that go on sets the first that decides, and wraps to 0 when none does.
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(decisive, _mm256_setzero_si256()))) + 1U;
    }

    // One test for the terminator in both loads: the smaller byte of the two is zero.
    static bool AnyDecisive(const unsigned char* first, const unsigned char* second)
    {
        const __m256i low = Load(first);
        const __m256i high = Load(first + kWidth);
        const __m256i differences = _mm256_or_si256(Differences(low, Load(second)), Differences(high, Load(second + kWidth)));
        const __m256i decisive = _mm256_or_si256(differences, _mm256_cmpeq_epi8(_mm256_min_epu8(low, high), _mm256_setzero_si256()));
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(decisive, _mm256_setzero_si256()))) != 0xFFFFFFFFU;
    }
};

} // namespace
} // namespace modern

extern "C" std::int32_t StrIComp_VEC_AVX2_1(const char* first, const char* second)
{
    return modern::CompareByLoads<modern::Avx2Lane>(first, second);
}

#pragma GCC pop_options
