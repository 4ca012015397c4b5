/*
 * Writes the library's manual page from the text of its C header, so the synopsis and descriptions
 * follow the header's own declarations and comments. ReadHeader goes through the text line by line
 * and pairs each declaration with the comment before it; LibraryManualPage then walks the result
 * once per section, picking declarations by kind. The reader knows only the layout it expects and
 * is no general C parser. Header text passes through Roff, while the fixed sections are roff
 * already and are appended unchanged.
 */
#include "program/LibraryManualPage.h"

#include "program/RoffText.h"

#include <vector>

namespace program {
namespace {

// Returns a view into the caller's text, not a copy. Only spaces and tabs go, so a carriage return
// would stay and defeat the tests on line ends in ReadHeader.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A final newline adds no empty line, but empty lines in between are kept: "a\n\nb" gives "a", ""
// and "b". The views last only as long as the text.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

// The words of a comment's line without its "/*", " *" and "*/".
std::string_view CommentWords(std::string_view line)
{
    line = Trimmed(line);
    if (line.starts_with("/*"))
        line.remove_prefix(2);
    else if (line.starts_with("*") && !line.starts_with("*/"))
        line.remove_prefix(1);
    if (line.ends_with("*/"))
        line.remove_suffix(2);
    return Trimmed(line);
}

// A member of the structure or a value of the enumeration, and its comment.
struct Member {
    std::string declaration; // "const char *name;", "STRICOMP_FORCED = 3,"
    std::string name;        // "name", "STRICOMP_FORCED"
    std::string value;       // "3" for an enumeration value
    std::string comment;
};

// The kind decides the place on the page: types and structures share a section, functions have
// their own, and each enumeration gets a section to itself.
enum class Kind { Type, Structure, Enumeration, Function };

struct Declaration {
    Kind kind;
    std::string text; // as the header writes it, members included
    // For a structure or an enumeration this includes the keyword, as in "struct name".
    std::string name;
    // The words of the comment before it, joined into one paragraph; empty when there was none.
    std::string comment;
    std::vector<Member> members;
};

// Plain ASCII ranges, so the result does not depend on the locale as isalnum would.
bool IsNameCharacter(char c)
{
    return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The last name before position in text ("stricomp_routines" of "... *stricomp_routines(void);").
std::string NameBefore(std::string_view text, std::size_t position)
{
    // Position must not lie beyond the end of the text. Characters that cannot be in a name are
    // skipped first, so "name;" read from its end gives "name". Without any name character the
    // result is empty.
    std::size_t end = position;
    while (end > 0 && !IsNameCharacter(text[end - 1]))
        --end;
    std::size_t start = end;
    while (start > 0 && IsNameCharacter(text[start - 1]))
        --start;
    return std::string(text.substr(start, end - start));
}

Member ReadMember(std::string_view line)
{
    Member member;
    const std::size_t comment = line.find("/*");
    const std::string_view code = Trimmed(line.substr(0, comment));
    member.declaration = code;
    if (comment != std::string_view::npos)
        member.comment = CommentWords(line.substr(comment));
    // The '=' tells an enumeration value from a structure member. "STRICOMP_FORCED = 3," gives the
    // name STRICOMP_FORCED and the value "3". An enumeration value written without a number takes
    // the other branch and leaves value empty.
    const std::size_t equals = code.find('=');
    if (equals != std::string_view::npos) {
        member.name = Trimmed(code.substr(0, equals));
        std::string_view value = Trimmed(code.substr(equals + 1));
        // The last value of an enumeration may lack the comma.
        if (value.ends_with(','))
            value.remove_suffix(1);
        member.value = Trimmed(value);
    } else {
        member.name = NameBefore(code, code.size());
    }
    return member;
}

struct Header {
    std::string description; // its first comment
    // In the header's order, which each section of the page keeps.
    std::vector<Declaration> declarations;
};

// The variable comment holds the latest comment until a declaration takes it. Blank lines leave it
// waiting, a new comment replaces it, and any other line that is not recognised drops it, so a
// comment never reaches a declaration it does not belong to.
Header ReadHeader(std::string_view text)
{
    Header header;
    std::string comment;
    bool inComment = false;
    const std::vector<std::string_view> lines = Lines(text);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string_view line = Trimmed(lines[index]);
        if (inComment || line.starts_with("/*")) {
            if (!inComment)
                comment.clear();
            const std::string_view words = CommentWords(line);
            // Lines are joined by one space and empty comment lines vanish, so a comment of
            // several paragraphs becomes one.
            if (!words.empty())
                comment.append(comment.empty() ? "" : " ").append(words);
            inComment = !line.ends_with("*/");
            // The first comment with words describes the library. It is cleared so that the first
            // declaration does not get it as well.
            if (!inComment && header.description.empty()) {
                header.description = comment;
                comment.clear();
            }
            continue;
        }
        // Function is only the starting kind. The object is kept only if a branch below recognises
        // the line; the last branch discards it. The comment is copied, as a blank line must leave
        // it in place.
        Declaration declaration{Kind::Function, std::string(line), "", comment, {}};
        if (line.starts_with("typedef ")) {
            declaration.kind = Kind::Type;
            // Typedefs are taken to name function pointers: in "typedef int (*compare)(int);" the
            // name ends just before ")(".
            declaration.name = NameBefore(line, line.find(")("));
        } else if ((line.starts_with("struct ") || line.starts_with("enum ")) && line.ends_with("{")) {
            declaration.kind = line.starts_with("struct ") ? Kind::Structure : Kind::Enumeration;
            declaration.name = Trimmed(line.substr(0, line.size() - 1));
            // This moves the outer loop's index as well, leaving it on the closing brace, which
            // the outer loop then steps over. Each line of the body is read as a member, so the
            // body should hold nothing else.
            while (++index < lines.size() && !Trimmed(lines[index]).starts_with("}")) {
                declaration.members.push_back(ReadMember(lines[index]));
                declaration.text.append("\n    ").append(declaration.members.back().declaration);
            }
            // The text is rebuilt from the members' code alone, so their comments stay out of the
            // synopsis.
            declaration.text += "\n};";
        } else if (line.ends_with(");") && line.find('(') != std::string_view::npos) {
            // A prototype must stand on one line. If it were broken over several, its first line
            // would lack the ");" and drop the comment.
            declaration.name = NameBefore(line, line.find('('));
        } else {
            if (!line.empty())
                comment.clear();
            continue;
        }
        header.declarations.push_back(std::move(declaration));
        // Without this, a following declaration that has no comment would inherit this one's.
        comment.clear();
    }
    return header;
}

// The text is escaped before the font changes are added, so that their backslashes keep their
// meaning.
std::string Bold(std::string_view text)
{
    return "\\fB" + Roff(text) + "\\fR";
}

// Ready roff, so quotes and backslashes must be written as escapes here. In the example 'a' folds
// to 0x41, below '_' at 0x5F, hence the negative result; unfolded it is 0x61, above it.
constexpr const char* kComparisonRule =
    ".SS The comparison\n"
    "The strings are compared byte by byte as unsigned char values, after each byte from \\(aqa\\(aq to "
    "\\(aqz\\(aq (0x61 to 0x7A) is replaced by the byte from \\(aqA\\(aq to \\(aqZ\\(aq (0x41 to 0x5A) of the "
    "same letter. No other byte changes, whatever the locale: bytes from 0x80 up compare as they are. The "
    "comparison ends at the first pair of bytes that still differ, whose order gives the sign, or at the "
    "terminating zero of both strings, which are then equal.\n"
    ".PP\n"
    "Because letters fold to upper case, a letter sorts before the six bytes that lie between the upper and "
    "the lower case letters, \\(aq[\\(aq to \\(aq\\(ga\\(aq (0x5B to 0x60): \\fBstricomp\\fR(\"a\", \"_\") "
    "is negative, where a comparison folding to lower case gives a positive result.\n";

// Also ready roff. In the sample program "\\en" reaches roff as \en, which prints as \n. Each
// request must begin a line, so the text before it has to end with a newline.
constexpr const char* kFixedSections =
    ".SH RETURN VALUE\n"
    "\\fBstricomp\\fR() and every routine of \\fBstricomp_routines\\fR() return a negative, zero or positive "
    "value as \\fIa\\fR sorts before, with or after \\fIb\\fR. Only the sign counts: the magnitude differs "
    "from routine to routine.\n"
    ".SH ENVIRONMENT\n"
    ".TP\n"
    ".B STRICOMP_IMPLEMENTATION\n"
    "Read once, when the library is loaded. It names the routine to use instead of the winners table's "
    "choice, as a field entry (\\fBStrIComp_TAW_Pas_19_c\\fR, which stands for the routine of its "
    "algorithm, \\fBStrIComp_TAW_Pas_19_a\\fR) or as an algorithm (\\fBStrIComp_TAW_Pas_19\\fR), written "
    "exactly. A name the library does not hold is ignored, and \\fBstricomp_active_reason\\fR() says so. "
    "An empty value counts as unset. A routine this processor cannot run is never chosen, whoever names it: "
    "the widest vector routine it runs is, and the reason says which routine was passed over.\n"
    ".SH ATTRIBUTES\n"
    "Every function is thread safe and async\\-signal\\-safe once the library is loaded: the routine is "
    "chosen in the library's constructor, and afterwards nothing writes the choice or the texts, so the "
    "functions read constants, take no lock, allocate nothing and print nothing.\n"
    ".SH NOTES\n"
    "Loading the library neither installs signal handlers nor changes the signal handling of the process, "
    "not even for a moment: the processor is identified with instructions that cannot fault on x86\\-64.\n"
    ".PP\n"
    "\\fBdlclose\\fR(3) unloads the library once its last reference is closed; pointers from "
    "\\fBstricomp_routines\\fR(), \\fBstricomp_active_name\\fR() and the other texts are then invalid. The "
    "next \\fBdlopen\\fR(3) chooses again and reads \\fBSTRICOMP_IMPLEMENTATION\\fR anew.\n"
    ".PP\n"
    "The static library, \\fIlibstricomp.a\\fR, defines no global name but those beginning with "
    "\\fBstricomp\\fR; it needs the C++ runtime (\\fI\\-lstdc++\\fR) and \\fI\\-lpthread\\fR.\n"
    ".SH EXAMPLES\n"
    ".EX\n"
    "#include <stdio.h>\n"
    "#include <stricomp.h>\n"
    "\n"
    "int main(void)\n"
    "{\n"
    "    printf(\"%d\\en\", stricomp(\"Hello\", \"hELLO\"));  /* 0 */\n"
    "    printf(\"%s: %s\\en\", stricomp_active_name(), stricomp_active_reason_text());\n"
    "    return 0;\n"
    "}\n"
    ".EE\n"
    ".PP\n"
    "Built with \\fBcc example.c $(pkg\\-config \\-\\-cflags \\-\\-libs stricomp)\\fR.\n"
    ".SH SEE ALSO\n"
    "\\fBDovIZuraVU\\fR(1), which validates and times the routines and writes the winners table.\n";

} // namespace

std::string LibraryManualPage(std::string_view headerText, std::string_view version)
{
    const Header header = ReadHeader(headerText);
    // The functions' names, separated by commas before the "\-" that the NAME section needs: tools
    // such as whatis index the page by them.
    std::string names;
    for (const Declaration& declaration : header.declarations)
        if (declaration.kind == Kind::Function)
            names.append(names.empty() ? "" : ", ").append(Roff(declaration.name));

    std::string page = ".TH STRICOMP 3 \"\" \"libstricomp " + Roff(version) + "\" \"Library Functions Manual\"\n";
    page += ".SH NAME\n" + names + " \\- case\\-insensitive comparison by the routine that won on this processor\n";
    page += ".SH LIBRARY\nlibstricomp (\\fI\\-lstricomp\\fR, or \\fBpkg\\-config stricomp\\fR)\n";
    page += ".SH SYNOPSIS\n.nf\n.B #include <stricomp.h>\n";
    // Filling is off between .nf and .fi, so the line breaks of structures and enumerations
    // survive.
    for (const Declaration& declaration : header.declarations)
        page += ".PP\n" + Roff(declaration.text) + "\n";
    page += ".fi\n.SH DESCRIPTION\n" + Roff(header.description) + "\n";
    page += kComparisonRule;
    page += ".SS Types\n";
    for (const Declaration& declaration : header.declarations) {
        if (declaration.kind != Kind::Type && declaration.kind != Kind::Structure)
            continue;
        page += ".TP\n" + Bold(declaration.name) + "\n" + Roff(declaration.comment) + "\n";
        // The indent between .RS and .RE sets the members beneath their structure; without .RE the
        // later entries would stay indented.
        if (declaration.kind == Kind::Structure) {
            page += ".RS\n";
            for (const Member& member : declaration.members)
                page += ".TP\n" + Bold(member.name) + "\n" + Roff(member.comment) + "\n";
            page += ".RE\n";
        }
    }
    page += ".SS Functions\n";
    for (const Declaration& declaration : header.declarations)
        if (declaration.kind == Kind::Function)
            page += ".TP\n" + Bold(declaration.name) + "()\n" + Roff(declaration.comment) + "\n";
    for (const Declaration& declaration : header.declarations) {
        if (declaration.kind != Kind::Enumeration)
            continue;
        page += ".SS The reasons, " + Roff(declaration.name) + "\n" + Roff(declaration.comment) + "\n";
        // Each value is shown with its number, as in "STRICOMP_FORCED (3)".
        for (const Member& member : declaration.members)
            page += ".TP\n" + Bold(member.name) + " (" + Roff(member.value) + ")\n" + Roff(member.comment) + "\n";
    }
    page += kFixedSections;
    return page;
}

} // namespace program
