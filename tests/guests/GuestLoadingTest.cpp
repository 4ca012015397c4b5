/*
 * Checks the two steps that turn --candidate values into callable guests. PlanGuests parses the
 * values and settles their names against the field, the program's own routines and the guests
 * planned earlier; LoadGuests then opens the libraries through a DynamicLoader and looks up the
 * symbols. Both steps collect errors and go on with the remaining values. Planning is driven by a
 * table, loading by a scripted loader that records what it opened and closed, so no real library
 * is needed.
 */
#include "guests/GuestLoading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace guests_test {
namespace {

// Two entries reserve more than two names: the cases below also expect a refusal for
// "StrIComp_QVR_Pas_6", the second without its copy letter, and for "StrIComp_RTL_b", the first
// with one added.
const std::vector<std::string> kFieldNames = {"StrIComp_RTL", "StrIComp_QVR_Pas_6_a"};

// Supplies an address for the loader to hand out and for the test to find again in the loaded
// guest.
std::int32_t GuestRoutine(const char*, const char*)
{
    return 0;
}

// Names and errors are both compared in full and in order, so an extra guest or message fails a
// case too.
struct PlanCase {
    const char* what;
    std::vector<std::string> values;
    std::vector<std::string> plannedNames;
    std::vector<std::string> errors;
};

// The hint to use =NAME is expected where the name was derived from the file, as for "RTL_b.so",
// and is absent where the switch gave the name itself, as for "c.so=StrIComp_RTL_b". "StrIComp_X"
// passes: the prefix alone reserves nothing.
const PlanCase kPlans[] = {
    {"distinct names", {"a.so", "x/b.so:Mine", "y/b.so=Other"}, {"StrIComp_a", "StrIComp_b_Mine", "Other"}, {}},
    {"one file, two symbols", {"a.so:One", "a.so:Two"}, {"StrIComp_a_One", "StrIComp_a_Two"}, {}},
    {"a field entry's name",
     {"b.so=StrIComp_RTL", "a.so"},
     {"StrIComp_a"},
     {"--candidate=b.so=StrIComp_RTL: the name \"StrIComp_RTL\" is already a field entry's"}},
    {"names of the field's form",
     {"c.so=StrIComp_RTL_b", "RTL_b.so", "d.so=StrIComp_QVR_Pas_6", "e.so=StrIComp_X"},
     {"StrIComp_X"},
     {"--candidate=c.so=StrIComp_RTL_b: the name \"StrIComp_RTL_b\" is already kept for the field, as an "
      "algorithm's name or a copy's",
      "--candidate=RTL_b.so: the name \"StrIComp_RTL_b\" is already kept for the field, as an algorithm's name or "
      "a copy's; give this one another with =NAME",
      "--candidate=d.so=StrIComp_QVR_Pas_6: the name \"StrIComp_QVR_Pas_6\" is already kept for the field, as an "
      "algorithm's name or a copy's"}},
    {"one of our own routines' name",
     {"v.so=StrIComp_VEC_AVX2_1", "VEC_AVX2_1.so"},
     {},
     {"--candidate=v.so=StrIComp_VEC_AVX2_1: the name \"StrIComp_VEC_AVX2_1\" is already one of our own routines' "
      "(--modern)",
      "--candidate=VEC_AVX2_1.so: the name \"StrIComp_VEC_AVX2_1\" is already one of our own routines' "
      "(--modern); give this one another with =NAME"}},
    {"the same file twice without names",
     {"a.so", "./a.so"},
     {"StrIComp_a"},
     {"--candidate=./a.so: the name \"StrIComp_a\" is already that of --candidate=a.so; give this one another with =NAME"}},
    {"two files of one stem", {"x/a.so", "y/a.so", "z/a.so=Third"}, {"StrIComp_a", "Third"},
     {"--candidate=y/a.so: the name \"StrIComp_a\" is already that of --candidate=x/a.so; give this one another with =NAME"}},
    {"a malformed switch among good ones", {"a.so=", "b.so"}, {"StrIComp_b"},
     {"--candidate=a.so=: the name after \"=\" is empty"}},
};

TEST(GuestLoadingTest, PlanningRefusesMalformedSwitchesAndTakenNames)
{
    for (const PlanCase& testCase : kPlans) {
        SCOPED_TRACE(testCase.what);
        const guests::GuestPlan plan = guests::PlanGuests(testCase.values, kFieldNames, {"StrIComp_VEC_AVX2_1"});
        std::vector<std::string> names;
        for (const guests::PlannedGuest& guest : plan.guests)
            names.push_back(guest.parsed.name);
        EXPECT_EQ(names, testCase.plannedNames);
        EXPECT_EQ(plan.errors, testCase.errors);
    }
}

// Libraries by path, each with its symbols; every other path fails to open.
class ScriptedLoader : public platform::DynamicLoader {
public:
    // Fill this before loading and erase nothing afterwards: Open hands out pointers to the mapped
    // values, which std::map keeps valid while other entries are added.
    std::map<std::string, std::map<std::string, void*>> libraries;
    std::vector<std::string> opened;
    std::vector<std::string> closed;

    void* Open(const std::string& path, std::string& reason) override
    {
        const auto library = libraries.find(path);
        if (library == libraries.end()) {
            reason = "no such file";
            return nullptr;
        }
        opened.push_back(path);
        // The handle is the address of the library's symbol map, so opening one path twice gives
        // the same handle.
        return &library->second;
    }
    void* FindSymbol(void* library, const std::string& symbol, std::string& reason) override
    {
        // Valid only for a handle that came from Open, since the cast cannot check it.
        auto& symbols = *static_cast<std::map<std::string, void*>*>(library);
        const auto found = symbols.find(symbol);
        if (found == symbols.end()) {
            reason = "has no symbol \"" + symbol + "\"";
            return nullptr;
        }
        return found->second;
    }
    void Close(void* library) override
    {
        // Close gets no path, so it is found again by comparing addresses; an unknown handle
        // records nothing.
        for (const auto& [path, symbols] : libraries)
            if (&symbols == library)
                closed.push_back(path);
    }
};

TEST(GuestLoadingTest, LoadingNamesTheFileAndTheReasonAndKeepsTheRest)
{
    ScriptedLoader loader;
    void* const routine = reinterpret_cast<void*>(&GuestRoutine);
    // Planning puts "./" before a bare file name, so "good.so" has to be scripted under
    // "./good.so".
    loader.libraries["./good.so"] = {{"StrIComp", routine}};
    loader.libraries["lib/other.so"] = {{"Mine", routine}};

    const std::vector<std::string> values = {"good.so", "missing.so", "lib/other.so", "lib/other.so:Mine"};
    const guests::GuestPlan plan = guests::PlanGuests(values, kFieldNames);
    ASSERT_TRUE(plan.errors.empty());
    const guests::GuestLoad load = guests::LoadGuests(plan.guests, loader);

    ASSERT_EQ(load.guests.size(), 2u);
    EXPECT_EQ(load.guests[0].name, "StrIComp_good");
    EXPECT_EQ(load.guests[1].name, "StrIComp_other_Mine");
    EXPECT_EQ(load.guests[1].function, &GuestRoutine);
    // An error gives the switch as it was typed, then the path that was tried, then the loader's
    // reason.
    EXPECT_EQ(load.errors, (std::vector<std::string>{
                               "--candidate=missing.so: ./missing.so: no such file",
                               "--candidate=lib/other.so: lib/other.so: has no symbol \"StrIComp\"",
                           }));
    // A library without the symbol is let go again; the others stay loaded.
    EXPECT_EQ(loader.closed, std::vector<std::string>{"lib/other.so"});
    // The library named by two values is opened once for each of them; the path that failed to
    // open is not recorded.
    EXPECT_EQ(loader.opened, (std::vector<std::string>{"./good.so", "lib/other.so", "lib/other.so"}));
}

} // namespace
} // namespace guests_test
