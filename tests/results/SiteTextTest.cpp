#include "results/RatioChart.h"

#include <gtest/gtest.h>

#include <string>

namespace results_test {
namespace {

struct MarkupCase {
    const char* text;
    const char* markup;
};

class SiteText : public ::testing::TestWithParam<MarkupCase> {};

// Names, processor and system texts reach the site's UTF-8 pages as text:
// never as markup, and never as bytes that are no UTF-8.
TEST_P(SiteText, IsEscapedAndReadsAsUtf8)
{
    EXPECT_EQ(results::EscapeMarkup(GetParam().text), GetParam().markup);
}

INSTANTIATE_TEST_SUITE_P(Table, SiteText,
                         ::testing::Values(MarkupCase{"StrIComp_RTL", "StrIComp_RTL"},
                                           MarkupCase{"a<b>&\"'", "a&lt;b&gt;&amp;&quot;&#39;"},
                                           MarkupCase{"a<b \xCE\xBB", "a&lt;b \xCE\xBB"},
                                           MarkupCase{"Pentium\xAE M <1.7 GHz>", "Pentium\xC2\xAE M &lt;1.7 GHz&gt;"},
                                           MarkupCase{"\x80", "\xE2\x82\xAC"}));

} // namespace
} // namespace results_test
