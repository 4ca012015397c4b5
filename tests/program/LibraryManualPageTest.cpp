#include "program/LibraryManualPage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace program_test {
namespace {

std::string ReadHeader()
{
    std::ifstream file(DOVI_LIBRARY_HEADER);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The text of the entry that begins with head, up to the next request.
std::string EntryText(const std::string& page, const std::string& head)
{
    const std::size_t at = page.find(".TP\n" + head + "\n");
    if (at == std::string::npos)
        return "(no entry " + head + ")";
    const std::size_t start = at + 5 + head.size();
    return page.substr(start, page.find("\n.", start) - start);
}

// Every function, reason and member the header declares, found here by
// patterns of their own, has an entry with its comment, and every function
// is in the synopsis as the header writes it.
TEST(LibraryManualPageTest, DocumentsEveryDeclarationOfTheHeader)
{
    const std::string header = ReadHeader();
    const std::string page = program::LibraryManualPage(header, "1.3.1");
    EXPECT_TRUE(page.starts_with(".TH STRICOMP 3 \"\" \"libstricomp 1.3.1\""));
    int functions = 0;
    const std::regex function(R"(^([a-z].*[ *](stricomp\w*)\(.*\);)$)", std::regex::multiline);
    for (std::sregex_iterator match(header.begin(), header.end(), function), end; match != end; ++match) {
        if ((*match)[1].str().starts_with("typedef"))
            continue;
        ++functions;
        const std::string prototype = (*match)[1].str();
        EXPECT_NE(page.find(std::string(1, '\n').append(prototype).append(1, '\n')), std::string::npos) << prototype;
        const std::string text = EntryText(page, "\\fB" + (*match)[2].str() + "\\fR()");
        EXPECT_GT(text.size(), 10u) << (*match)[2] << ": " << text;
    }
    EXPECT_GE(functions, 7);
    int reasons = 0;
    const std::regex reason(R"((STRICOMP_\w+) = (\d+),? +/\* (.*) \*/)");
    for (std::sregex_iterator match(header.begin(), header.end(), reason), end; match != end; ++match, ++reasons)
        EXPECT_EQ(EntryText(page, "\\fB" + (*match)[1].str() + "\\fR (" + (*match)[2].str() + ")"), (*match)[3]);
    EXPECT_GE(reasons, 5);
    for (const char* member : {"name", "algorithm", "function"})
        EXPECT_GT(EntryText(page, std::string("\\fB") + member + "\\fR").size(), 10u) << member;
    for (const char* section : {".SH RETURN VALUE", ".SH ENVIRONMENT\n.TP\n.B STRICOMP_IMPLEMENTATION",
                                "An empty value counts as unset", ".SH ATTRIBUTES", ".SS The comparison"})
        EXPECT_NE(page.find(section), std::string::npos) << section;
}

// A return type that begins like a structure or an enumeration, a comment of
// several lines, and a comment that a line of something else ends.
TEST(LibraryManualPageTest, ReadsTheHeadersFormsAndKeepsCommentsToTheirDeclaration)
{
    const std::string page = program::LibraryManualPage("/* The library. */\n"
                                                        "#include <stddef.h>\n"
                                                        "/* Belongs to nothing. */\n"
                                                        "#ifdef __cplusplus\n"
                                                        "int stricomp_first(void);\n"
                                                        "/* Why,\n"
                                                        " * in two lines. */\n"
                                                        "enum stricomp_why stricomp_second(const char *a);\n"
                                                        "struct stricomp_thing {\n"
                                                        "    int size; /* its size */\n"
                                                        "};\n",
                                                        "2.0.0");
    EXPECT_EQ(EntryText(page, "\\fBstricomp_first\\fR()"), "");
    EXPECT_EQ(EntryText(page, "\\fBstricomp_second\\fR()"), "Why, in two lines.");
    EXPECT_EQ(EntryText(page, "\\fBsize\\fR"), "its size");
    EXPECT_NE(page.find(".SH NAME\nstricomp_first, stricomp_second \\-"), std::string::npos);
    EXPECT_NE(page.find(".fi\n.SH DESCRIPTION\nThe library.\n"), std::string::npos);
}

} // namespace
} // namespace program_test
