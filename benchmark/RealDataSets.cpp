/*
 * Builds the string-pair workloads from a numeric seed, so that the same seed gives the same bytes
 * in the same order. Each set has a lambda that draws one pair from small text helpers; Build
 * calls it count times, shuffles the pairs and copies them into one buffer that the pairs point
 * into. The lambdas and the shuffle share one generator, so adding, removing or reordering a draw
 * changes everything drawn after it in that set. WorkloadDigest condenses a finished set into one
 * number that shows such a change.
 */
#include "benchmark/RealDataSets.h"

#include "candidates/CaseFolding.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

namespace benchmarking {
namespace {

// SplitMix64: small, fast and the same on every platform and library, which
// the standard engines' distributions are not.
class SeededDraws {
public:
    // Equal seeds give equal sequences; the seed is the whole state.
    explicit SeededDraws(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next()
    {
        // The state only steps by a constant, wrapping modulo 2^64; the shifts and multiplications
        // below scramble a copy, so the scrambled value never feeds back into the state.
        std::uint64_t z = (state_ += 0x9E37'79B9'7F4A'7C15);
        z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9;
        z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EB;
        return z ^ (z >> 31);
    }

    // A value from low to high, both included.
    std::size_t Between(std::size_t low, std::size_t high) { return low + Next() % (high - low + 1); }
    // Uses up a whole draw for its one bit, so each coin moves the sequence on by one step.
    bool Coin() { return (Next() & 1) != 0; }

private:
    std::uint64_t state_;
};

// The order matters: Latin1Alphabet takes the first 52 bytes as the letters, so digits and the
// underscore must stay behind them.
constexpr std::string_view kIdentifierBytes = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";
constexpr std::string_view kUpperIdentifierBytes = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
// Both the order and the number of words decide which word a draw picks; editing the table changes
// the sentences and their digest.
constexpr std::array<std::string_view, 32> kWords = {
    "the",    "quick",  "brown",    "fox",     "jumps", "over",   "lazy",    "dog",
    "string", "compare", "without", "regard",  "to",    "case",   "a",       "routine",
    "table",  "of",     "names",    "keyword", "index", "sorted", "records", "value",
    "file",   "path",   "user",     "system",  "and",   "with",   "letters", "machine"};

bool IsLetter(char byte)
{
    // Covers ASCII letters only, whatever the locale. Bytes from 0x80 up are not letters here, so
    // RandomCase leaves them as they are.
    const auto value = static_cast<unsigned char>(byte);
    return (value >= 'a' && value <= 'z') || (value >= 'A' && value <= 'Z');
}

char FlipCase(char byte)
{
    // Right for ASCII letters only, where the two cases differ in this one bit: 'A' is 0x41 and
    // 'a' is 0x61. Callers check IsLetter first.
    return static_cast<char>(static_cast<unsigned char>(byte) ^ 0x20);
}

unsigned char Folded(char byte)
{
    return candidates::FoldToUpper(static_cast<unsigned char>(byte));
}

void RandomCase(std::string& text, SeededDraws& draws)
{
    // A coin is drawn for letters only, so the number of draws depends on the text: "a1_b" takes
    // two.
    for (char& byte : text)
        if (IsLetter(byte) && draws.Coin())
            byte = FlipCase(byte);
}

std::string DrawFrom(std::string_view alphabet, std::size_t length, SeededDraws& draws)
{
    // The alphabet must not be empty: its size minus one would wrap around, and the range in
    // Between would become zero, a division by zero.
    std::string text(length, ' ');
    for (char& byte : text)
        byte = alphabet[draws.Between(0, alphabet.size() - 1)];
    return text;
}

// A byte other than zero that differs from byte ignoring case, drawn from alphabet.
char DifferentByte(char byte, std::string_view alphabet, SeededDraws& draws)
{
    // Redraws until a byte fits, so the alphabet must hold at least one that folds differently
    // from the given byte, or the loop does not end. Comparing folded bytes rules out a mere
    // change of case: for 'a', both 'a' and 'A' are rejected.
    for (;;) {
        const char other = alphabet[draws.Between(0, alphabet.size() - 1)];
        if (other != '\0' && Folded(other) != Folded(byte))
            return other;
    }
}

// Changes one byte of text at a place from first to last (both included).
void ChangeOneByte(std::string& text, std::size_t first, std::size_t last, std::string_view alphabet,
                   SeededDraws& draws)
{
    // The text must not be empty, and last must lie inside it. The pair is then sure to differ
    // ignoring case at this place, whichever byte is drawn.
    const std::size_t place = draws.Between(first, last);
    text[place] = DifferentByte(text[place], alphabet, draws);
}

std::string Sentence(std::size_t length, SeededDraws& draws)
{
    // Needs a length of at least 1, because the last byte is overwritten below.
    std::string text;
    while (text.size() < length) {
        if (!text.empty())
            text += ' ';
        text += kWords[draws.Between(0, kWords.size() - 1)];
    }
    // The loop may overshoot, so the text is cut to the exact length, possibly inside a word, and
    // the full stop replaces the last byte kept. With length 8, "the quick" becomes "the quic" and
    // then "the qui.".
    text.resize(length);
    text.back() = '.';
    return text;
}

std::string Latin1Alphabet()
{
    // Gives 181 bytes: 52 letters, the space and the 128 values from 0x80 to 0xFF. Zero is not
    // among them, so no drawn text ends early.
    std::string alphabet(kIdentifierBytes.substr(0, 52));
    alphabet += ' ';
    // The counter is an int because an unsigned char would wrap from 0xFF to 0 and never leave the
    // loop.
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        alphabet += static_cast<char>(byte);
    return alphabet;
}

std::uint64_t BytesCompared(std::string_view first, std::string_view second)
{
    // Adds one for the byte that decides the result. "abcd" and "aBxd" give 3; two equal strings
    // of four bytes give 5, the terminator included; "ab" and "abc" give 3, as the shorter one's
    // terminator settles it.
    std::size_t place = 0;
    while (place < first.size() && place < second.size() && Folded(first[place]) == Folded(second[place]))
        ++place;
    return place + 1;
}

// Draws count pairs with draw, shuffles them and lays their strings out one after the other.
RealDataWorkload Build(std::string name, std::string description, bool longStrings, std::size_t count,
                       SeededDraws& draws, const std::function<std::pair<std::string, std::string>()>& draw)
{
    std::vector<std::pair<std::string, std::string>> texts;
    texts.reserve(count);
    for (std::size_t index = 0; index < count; ++index)
        texts.push_back(draw());
    // Fisher-Yates with the same draws, so the order is as fixed as the texts.
    for (std::size_t index = texts.size(); index > 1; --index)
        std::swap(texts[index - 1], texts[draws.Between(0, index - 1)]);
    RealDataWorkload workload{std::move(name), std::move(description), longStrings, {}, 0, {}};
    std::size_t size = 0;
    // The extra 2 is for the two terminators of each pair.
    for (const auto& [first, second] : texts)
        size += first.size() + second.size() + 2;
    workload.storage.reserve(size);
    // Positions are kept as offsets while the buffer is being filled, since an offset holds even
    // if the buffer moves.
    std::vector<std::pair<std::size_t, std::size_t>> offsets;
    for (const auto& [first, second] : texts) {
        const std::size_t firstOffset = workload.storage.size();
        workload.storage.insert(workload.storage.end(), first.begin(), first.end());
        workload.storage.push_back('\0');
        const std::size_t secondOffset = workload.storage.size();
        workload.storage.insert(workload.storage.end(), second.begin(), second.end());
        workload.storage.push_back('\0');
        offsets.emplace_back(firstOffset, secondOffset);
        workload.bytesCompared += BytesCompared(first, second);
    }
    // Pointers are taken only now that the storage no longer grows. Anything appended to it later
    // could move the buffer and leave them dangling.
    for (const auto& [firstOffset, secondOffset] : offsets)
        workload.pairs.push_back({workload.storage.data() + firstOffset, workload.storage.data() + secondOffset});
    return workload;
}

} // namespace

std::vector<RealDataWorkload> RealDataWorkloads(std::uint64_t seed)
{
    // Each set is drawn from a seed of its own, so that changing one leaves the others as they are.
    SeededDraws draws(seed);
    std::vector<RealDataWorkload> workloads;
    // Shared by all sets that use alternate. The first call returns true, and kShortPairCount is
    // even, so such a set gets 8,192 differing pairs and leaves the flag false for the next one.
    // An odd count would upset both.
    bool differ = false;
    // Half the pairs of a workload differ: every second one drawn, before the shuffle.
    const auto alternate = [&differ] { return differ = !differ; };

    // Assigning restarts the one generator in place; the lambdas and Build hold it by reference
    // and so see the new seed.
    draws = SeededDraws(seed + 0);
    workloads.push_back(Build("identifiers", "4-16 bytes, random case; half differ at a random place", false,
                              kShortPairCount, draws, [&] {
                                  std::string first = DrawFrom(kIdentifierBytes, draws.Between(4, 16), draws);
                                  std::string second = first;
                                  RandomCase(second, draws);
                                  if (alternate())
                                      ChangeOneByte(second, 0, second.size() - 1, kIdentifierBytes, draws);
                                  return std::pair{first, second};
                              }));
    draws = SeededDraws(seed + 1);
    workloads.push_back(Build("sentences", "words, 40-100 bytes, random case; half differ late", false,
                              kShortPairCount, draws, [&] {
                                  std::string first = Sentence(draws.Between(40, 100), draws);
                                  std::string second = first;
                                  RandomCase(first, draws);
                                  RandomCase(second, draws);
                                  // Limits the change to the last quarter: places 30 to 39 in a
                                  // sentence of 40 bytes. The full stop may be the byte that is
                                  // changed.
                                  if (alternate())
                                      ChangeOneByte(second, second.size() * 3 / 4, second.size() - 1,
                                                    kIdentifierBytes, draws);
                                  return std::pair{first, second};
                              }));
    draws = SeededDraws(seed + 2);
    workloads.push_back(Build("keywords", "an identifier against its upper case; half differ", false,
                              kShortPairCount, draws, [&] {
                                  std::string first = DrawFrom(kIdentifierBytes, draws.Between(2, 12), draws);
                                  std::string second = first;
                                  std::ranges::transform(second, second.begin(),
                                                         [](char byte) { return static_cast<char>(Folded(byte)); });
                                  // The changed byte stays upper case, as the whole side is.
                                  if (alternate())
                                      ChangeOneByte(second, 0, second.size() - 1, kUpperIdentifierBytes, draws);
                                  return std::pair{first, second};
                              }));
    draws = SeededDraws(seed + 3);
    workloads.push_back(Build("first-byte", "4-32 bytes whose first bytes differ ignoring case", false,
                              kShortPairCount, draws, [&] {
                                  std::string first = DrawFrom(kIdentifierBytes, draws.Between(4, 32), draws);
                                  std::string second = DrawFrom(kIdentifierBytes, draws.Between(4, 32), draws);
                                  // Only the first byte is forced to differ, which already settles
                                  // the comparison, so each pair adds 1 to bytesCompared.
                                  second[0] = DifferentByte(first[0], kIdentifierBytes, draws);
                                  return std::pair{first, second};
                              }));
    const std::string latin1 = Latin1Alphabet();
    draws = SeededDraws(seed + 4);
    workloads.push_back(Build("latin1", "20-80 bytes with 0x80-0xFF, random case; half differ", false,
                              kShortPairCount, draws, [&] {
                                  std::string first = DrawFrom(latin1, draws.Between(20, 80), draws);
                                  std::string second = first;
                                  RandomCase(second, draws);
                                  if (alternate())
                                      ChangeOneByte(second, 0, second.size() - 1, latin1, draws);
                                  return std::pair{first, second};
                              }));
    draws = SeededDraws(seed + 5);
    workloads.push_back(Build("long-equal", "4 KiB equal ignoring case, random case", true, kLongPairCount, draws,
                              [&] {
                                  std::string first = DrawFrom(kIdentifierBytes, kLongLength, draws);
                                  std::string second = first;
                                  // Both sides get a case of their own, so the same letter often
                                  // has different bytes and a routine cannot get by on comparing
                                  // raw bytes.
                                  RandomCase(first, draws);
                                  RandomCase(second, draws);
                                  return std::pair{first, second};
                              }));
    draws = SeededDraws(seed + 6);
    workloads.push_back(Build("long-identical", "4 KiB byte-identical", true, kLongPairCount, draws, [&] {
        // The same text is passed twice, but Build copies each side separately, so the two
        // addresses differ.
        std::string first = DrawFrom(kIdentifierBytes, kLongLength, draws);
        return std::pair{first, first};
    }));
    return workloads;
}

std::uint64_t WorkloadDigest(const RealDataWorkload& workload)
{
    // Covers only the strings, not the name, the description or bytesCompared.
    std::uint64_t hash = 0xCBF2'9CE4'8422'2325;
    const auto add = [&hash](const char* text) {
        // Testing after the step hashes the terminator too, so moving a byte from one string to
        // its neighbour changes the digest. The cast keeps bytes from 0x80 up from being
        // sign-extended into the upper bits.
        do {
            hash = (hash ^ static_cast<unsigned char>(*text)) * 0x0000'0100'0000'01B3;
        } while (*text++ != '\0');
    };
    for (const StringPair& pair : workload.pairs) {
        add(pair.first);
        add(pair.second);
    }
    return hash;
}

} // namespace benchmarking
