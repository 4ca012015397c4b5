#include "program/LibraryManualPage.h"
#include "tests/support/TextLines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

using support_test::Lines;

// Every function, reason and member the header declares, found here by
// a reading of its own (plain string matching: std::regex trips GCC 12's
// uninitialised-use warning in the sanitizer build), has an entry with its
// comment, and every function is in the synopsis as the header writes it.
TEST(LibraryManualPageTest, DocumentsEveryDeclarationOfTheHeader)
{
    const std::string header = ReadHeader();
    const std::string page = program::LibraryManualPage(header, "1.3.1");
    EXPECT_TRUE(page.starts_with(".TH STRICOMP 3 \"\" \"libstricomp 1.3.1\""));
    int functions = 0;
    int reasons = 0;
    for (const std::string& line : Lines(header)) {
        const std::size_t open = line.find('(');
        const std::size_t nameStart = open == std::string::npos ? 0 : line.find_last_of(" *", open) + 1;
        const std::string name = open == std::string::npos ? "" : line.substr(nameStart, open - nameStart);
        if (!line.empty() && line[0] >= 'a' && line[0] <= 'z' && !line.starts_with("typedef") && line.ends_with(");") &&
            name.starts_with("stricomp")) {
            ++functions;
            EXPECT_NE(page.find("\n" + line + "\n"), std::string::npos) << line;
            const std::string text = EntryText(page, "\\fB" + name + "\\fR()");
            EXPECT_GT(text.size(), 10u) << name << ": " << text;
        }
        const std::size_t reason = line.find("STRICOMP_");
        const std::size_t equals = line.find(" = ");
        const std::size_t comment = line.find("/* ");
        if (reason != std::string::npos && equals != std::string::npos && comment != std::string::npos) {
            ++reasons;
            const std::string name = line.substr(reason, equals - reason);
            const std::string value = line.substr(equals + 3, line.find_first_not_of("0123456789", equals + 3) - equals - 3);
            const std::string said = line.substr(comment + 3, line.rfind(" */") - comment - 3);
            EXPECT_EQ(EntryText(page, "\\fB" + name + "\\fR (" + value + ")"), said);
        }
    }
    EXPECT_GE(functions, 7);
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
