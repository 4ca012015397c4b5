#include "guests/GuestSwitch.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace guests_test {
namespace {

struct SwitchCase {
    const char* value;
    const char* path;
    const char* symbol;
    const char* name;
    bool named;
};

const SwitchCase kSwitches[] = {
    // A bare file name is in the current folder, never on a search path.
    {"fast.so", "./fast.so", "StrIComp", "StrIComp_fast", false},
    {"lib/fast.so", "lib/fast.so", "StrIComp", "StrIComp_fast", false},
    {"/opt/lib/fast.so:Mine", "/opt/lib/fast.so", "Mine", "StrIComp_fast_Mine", false},
    {"fast.so:StrIComp", "./fast.so", "StrIComp", "StrIComp_fast", false},
    {"fast.so:StrIComp=Quick", "./fast.so", "StrIComp", "Quick", true},
    {"fast.so=My routine", "./fast.so", "StrIComp", "My routine", true},
    // Only a ":" after the last "/" starts a symbol; only the last "=" a name.
    {"odd:dir/fast.so", "odd:dir/fast.so", "StrIComp", "StrIComp_fast", false},
    {"a=b/fast.so=Named", "a=b/fast.so", "StrIComp", "Named", true},
    {"odd:dir/fast.so:Sym=x=y", "odd:dir/fast.so", "Sym=x", "y", true},
    // The stem ends at the first dot after a leading one.
    {"./libfast.so.2", "./libfast.so.2", "StrIComp", "StrIComp_libfast", false},
    {".hidden.so", "./.hidden.so", "StrIComp", "StrIComp_.hidden", false},
    {"noextension", "./noextension", "StrIComp", "StrIComp_noextension", false},
};

TEST(GuestSwitchTest, PathSymbolAndNameFollowTheLastSeparators)
{
    for (const SwitchCase& expected : kSwitches) {
        SCOPED_TRACE(expected.value);
        const guests::GuestSwitch parsed = guests::ParseGuestSwitch(expected.value);
        EXPECT_EQ(parsed.path, expected.path);
        EXPECT_EQ(parsed.symbol, expected.symbol);
        EXPECT_EQ(parsed.name, expected.name);
        EXPECT_EQ(parsed.named, expected.named);
    }
}

struct MalformedCase {
    const char* value;
    const char* reason;
};

const MalformedCase kMalformed[] = {
    {"", "the library path is empty"},
    {":Mine", "the library path is empty"},
    {"=Name", "the library path is empty"},
    {"fast.so:", "the symbol after \":\" is empty"},
    {"fast.so:=Name", "the symbol after \":\" is empty"},
    {"fast.so=", "the name after \"=\" is empty"},
    {"fast.so=Name=", "the name after \"=\" is empty"},
    // A TAB or line break would split the report line it heads.
    {"fast.so=My\tname", "the name holds a TAB or another control character"},
    {"fast.so=My\nname", "the name holds a TAB or another control character"},
};

TEST(GuestSwitchTest, MalformedSwitchesSayWhichPartIsWrong)
{
    for (const MalformedCase& malformed : kMalformed) {
        SCOPED_TRACE(malformed.value);
        try {
            guests::ParseGuestSwitch(malformed.value);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), malformed.reason);
        }
    }
}

} // namespace
} // namespace guests_test
