// The placement of the alignment copies and fillers in the built program,
// proven from its own symbol table and code bytes.

#include "ElfImage.h"
#include "ExpectedLayout.h"
#include "candidates/FieldTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

namespace candidates_test {
namespace {

const ElfImage& Program()
{
    static const ElfImage image(DOVI_PROGRAM_PATH);
    return image;
}

ElfImage::Symbol Routine(std::string_view name)
{
    const auto symbol = Program().Find(std::string(name));
    if (!symbol || !symbol->isFunction || symbol->size == 0)
        throw std::runtime_error("no sized function " + std::string(name) + " in " DOVI_PROGRAM_PATH);
    return *symbol;
}

TEST(ProgramLayout, CopiesSitAtTheirEntryOffsetsInCodeOrder)
{
    for (const ModuleLayout& module : ExpectedLayout()) {
        std::uint64_t previousEnd = 0;
        std::string_view previous = "the module start";
        for (const PlacedRoutine& placed : module.codeOrder) {
            const ElfImage::Symbol routine = Routine(placed.symbol);
            EXPECT_GE(routine.address, previousEnd) << placed.symbol << " does not follow " << previous;
            if (placed.entryOffset != kFiller) {
                EXPECT_EQ(routine.address % 16, static_cast<std::uint64_t>(placed.entryOffset)) << placed.symbol;
            }
            previousEnd = routine.address + routine.size;
            previous = placed.symbol;
        }
    }
}

TEST(ProgramLayout, FillersAreANoOpAndAReturn)
{
    std::set<std::string_view> fillers;
    for (const ModuleLayout& module : ExpectedLayout())
        for (const PlacedRoutine& placed : module.codeOrder) {
            if (placed.entryOffset != kFiller)
                continue;
            fillers.insert(placed.symbol);
            const ElfImage::Symbol filler = Routine(placed.symbol);
            EXPECT_EQ(filler.size, 2u) << placed.symbol;
            const auto bytes = Program().Bytes(filler.address, 2);
            ASSERT_EQ(bytes.size(), 2u) << placed.symbol;
            EXPECT_EQ(bytes[0], 0x90) << placed.symbol;
            EXPECT_EQ(bytes[1], 0xC3) << placed.symbol;
        }
    // The field table places and calls exactly these.
    std::set<std::string_view> tabled;
    for (const candidates::FieldFiller& filler : candidates::FieldFillers())
        tabled.insert(filler.symbol);
    EXPECT_EQ(tabled, fillers);
}

// Counts the 32-bit fields in which copy `other` differs from copy `model`
// of the same length, or throws at the first byte that differs otherwise.
// A field passes when, read as a PC-relative displacement in both copies,
// it reaches one address from both, and that address is data. Reaching one
// address means the two displacements differ by exactly the distance of the
// copies, which no other pair of differing code bytes reproduces by chance;
// so no instruction decoding is needed. The instruction may end up to four
// immediate bytes after the field, which moves the target by as much.
int SharedDataReferences(std::uint64_t model, std::uint64_t other, std::uint64_t size)
{
    const auto a = Program().Bytes(model, size);
    const auto b = Program().Bytes(other, size);
    if (a.size() != size || b.size() != size)
        throw std::runtime_error("copy bytes not in the program file");
    const auto displacement = [](std::span<const std::uint8_t> bytes, std::size_t at) {
        std::int32_t value;
        std::memcpy(&value, bytes.data() + at, sizeof value);
        return std::int64_t{value};
    };
    const auto reachesData = [](std::uint64_t fieldEnd, std::int64_t value) {
        for (std::uint64_t immediate : {0, 1, 2, 4})
            if (Program().IsData(fieldEnd + immediate + static_cast<std::uint64_t>(value)))
                return true;
        return false;
    };
    const std::int64_t distance = static_cast<std::int64_t>(other - model);
    int fields = 0;
    std::size_t fieldsEnd = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (a[i] == b[i])
            continue;
        bool explained = false;
        for (std::size_t start = i >= fieldsEnd + 3 ? i - 3 : fieldsEnd; start <= i && start + 4 <= size; ++start) {
            const std::int64_t inModel = displacement(a, start);
            if (inModel - displacement(b, start) == distance && reachesData(model + start + 4, inModel)) {
                ++fields;
                fieldsEnd = start + 4;
                i = fieldsEnd - 1;
                explained = true;
                break;
            }
        }
        if (!explained)
            throw std::runtime_error("code byte " + std::to_string(i) + " differs");
    }
    return fields;
}

TEST(ProgramLayout, CopiesOfOneAlgorithmAreByteIdenticalBesideSharedDataReferences)
{
    std::map<std::string_view, std::vector<std::string_view>> copies;
    for (const ModuleLayout& module : ExpectedLayout())
        for (const PlacedRoutine& placed : module.codeOrder)
            if (placed.entryOffset != kFiller)
                copies[AlgorithmOf(placed.symbol)].push_back(placed.symbol);

    // The hand-written copies show how many table references they hold.
    const std::map<std::string_view, int> expectedReferences = {
        {"StrIComp_QVR_IA32_10", 2}, {"StrIComp_QVR_IA32_15", 1}, {"StrIComp_QVR_IA32_16", 1},
        {"StrIComp_QVR_IA32_17", 1}, {"StrIComp_QVR_IA32_18", 1}, {"StrIComp_MEZ_IA32_1", 0},
        {"StrIComp_MEZ_IA32_2", 1},  {"StrIComp_MEZ_IA32_3", 0},  {"StrIComp_MEZ_IA32_4", 1},
    };
    for (const auto& [algorithm, names] : copies) {
        const ElfImage::Symbol model = Routine(names.front());
        for (std::size_t i = 1; i < names.size(); ++i) {
            const ElfImage::Symbol other = Routine(names[i]);
            ASSERT_EQ(other.size, model.size) << names[i] << " against " << names.front();
            try {
                const int references = SharedDataReferences(model.address, other.address, model.size);
                if (const auto expected = expectedReferences.find(algorithm); expected != expectedReferences.end()) {
                    EXPECT_EQ(references, expected->second) << names[i];
                }
            } catch (const std::runtime_error& error) {
                ADD_FAILURE() << names[i] << " against " << names.front() << ": " << error.what();
            }
        }
    }
}

TEST(ProgramLayout, QVRIA32_15AdvancesFortyEightBytesAfterItsEntry)
{
    // Seven one-byte no-ops end there, and the advance (inc %rdi) begins.
    const std::uint8_t expected[] = {0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x48, 0xFF, 0xC7};
    for (const char* copy : {"StrIComp_QVR_IA32_15_a", "StrIComp_QVR_IA32_15_b", "StrIComp_QVR_IA32_15_c",
                             "StrIComp_QVR_IA32_15_d"}) {
        const auto bytes = Program().Bytes(Routine(copy).address + 48 - 7, sizeof expected);
        ASSERT_EQ(bytes.size(), sizeof expected) << copy;
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), expected)) << copy;
    }
    EXPECT_EQ((Routine("StrIComp_QVR_IA32_15_a").address + 48) % 16, 0u);
}

} // namespace
} // namespace candidates_test
