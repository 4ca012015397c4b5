/*
 * Builds the program's manual page and its bash completion script as strings, both from the same
 * option table, so a new option reaches both. Table text goes through Roff before it enters the
 * page, while the literal pieces here are already roff and are appended as they stand. The
 * completion script takes the option names unescaped.
 */
#include "program/InstallPages.h"

#include "program/CommandLine.h"
#include "program/RoffText.h"

namespace program {
namespace {

// Looks for the upper-case word anywhere in the value's name, so a longer name that contains FILE,
// PATH or DIR counts as well.
bool TakesFileName(const Option& option)
{
    return option.valueName.find("FILE") != std::string_view::npos ||
           option.valueName.find("PATH") != std::string_view::npos ||
           option.valueName.find("DIR") != std::string_view::npos;
}

// An option whose value must follow: it completes with its '='.
bool NeedsValue(const Option& option)
{
    return !option.valueName.empty() && !option.ValueIsOptional();
}

// Synopsis must begin with the option's name, because the name's length is cut off its front to
// leave the value part. That part is empty for an option without a value.
void AppendOption(std::string& page, const Option& option)
{
    // The value in italics: "--name=\fIVALUE\fR", or an optional one "--name\fI[=a|b]\fR".
    const std::string value = Synopsis(option).substr(option.name.size());
    page.append(".TP\n\\fB").append(Roff(option.name)).append("\\fR");
    // A required value keeps its '=' upright and only the value is italic; an optional one is
    // italic with its brackets and '='.
    if (value.starts_with('='))
        page.append("=\\fI").append(Roff(value.substr(1))).append("\\fR");
    else if (!value.empty())
        page.append("\\fI").append(Roff(value)).append("\\fR");
    // The tag must stay on the single line after .TP, since roff sets the lines that follow as the
    // indented text.
    page.append("\n").append(Roff(option.help)).append("\n");
}

} // namespace

std::string ManualPage(std::string_view version)
{
    std::string page = ".TH DOVIZURAVU 1 \"\" \"DovIZuraVU " + Roff(version) + "\" \"User Commands\"\n";
    page += ".SH NAME\nDovIZuraVU \\- validate and time case\\-insensitive string comparison routines\n";
    page += ".SH SYNOPSIS\n.B DovIZuraVU\n[\\fB\\-c\\fR] [\\fB\\-b\\fR | \\fB\\-v\\fR] [\\fIOPTION\\fR...]\n";
    page += ".SH DESCRIPTION\n"
            "Validates and times a fixed field of StrIComp routines and routines of your own. It opens its window "
            "when a display is available; without one, with \\fB\\-\\-console\\fR or with any console command it "
            "runs the same commands in the console.\n";
    page += ".SH BATCH SWITCHES\nWritten \\-x or /x in either case.\n";
    for (const BatchSwitchText& batchSwitch : BatchSwitchHelp())
        page.append(".TP\n.B \\-").append(1, batchSwitch.letter).append("\n").append(Roff(batchSwitch.help)) += '\n';
    page += ".SH OPTIONS\nMatched exactly; in the console, \\-h is \\fB\\-\\-help\\fR and any other word is "
            "refused.\n";
    // The whole table is searched once per group, which keeps table order within a group. An
    // option whose group is not in Groups() would be absent from the page, though the completion
    // would still offer it.
    for (const GroupText& group : Groups()) {
        page += ".SS " + Roff(group.heading) + "\n";
        for (const Option& option : Options())
            if (option.group == group.group)
                AppendOption(page, option);
    }
    page += ".SH ENVIRONMENT\n.TP\n.B STRICOMP_IMPLEMENTATION\nRead by libstricomp, not by this program: " +
            Roff(kLibraryVariableText) + "\n";
    // No newline is added here, so the text must end with its own, or the next .SH would not begin
    // a line.
    page += ".SH EXIT STATUS\n" + Roff(kExitStatusText);
    page += ".SH SEE ALSO\nThe library libstricomp and its header stricomp.h carry the winning routines for your "
            "own programs.\n";
    return page;
}

std::string BashCompletion()
{
    std::string words;
    std::string fileOptions;
    for (const Option& option : Options()) {
        words += ' ';
        words += option.name;
        // The script's last test looks for this '=' and suppresses the space bash would add, so
        // the value can be typed straight on.
        if (NeedsValue(option))
            words += '=';
        if (TakesFileName(option)) {
            // The names become one case pattern, such as --json|--db. Bash rejects an empty
            // pattern, so at least one option must take a file name.
            if (!fileOptions.empty())
                fileOptions += '|';
            fileOptions += option.name;
        }
    }
    // With "--save=re" the current word is "re", the one before it "=" and the option two back.
    // Right after the '=' the current word is "=" itself, the option is one back and the value is
    // empty, so every file name is offered. Options outside the file pattern get no suggestions
    // for their values. The names are pasted into shell code, so they must hold no characters
    // special to bash.
    return "# bash completion for DovIZuraVU: its options, and file names as their values.\n"
           "_DovIZuraVU()\n"
           "{\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} option=\"\" value=\"\"\n"
           "    # bash splits --save=FILE at the '=': the words are --save, = and FILE.\n"
           "    if [[ $cur == = ]]; then\n"
           "        option=${COMP_WORDS[COMP_CWORD-1]}\n"
           "    elif ((COMP_CWORD > 1)) && [[ ${COMP_WORDS[COMP_CWORD-1]} == = ]]; then\n"
           "        option=${COMP_WORDS[COMP_CWORD-2]} value=$cur\n"
           "    fi\n"
           "    if [[ -n $option ]]; then\n"
           "        case $option in\n"
           "        " + fileOptions + ") COMPREPLY=($(compgen -f -- \"$value\")) ;;\n"
           "        *) COMPREPLY=() ;;\n"
           "        esac\n"
           "        return\n"
           "    fi\n"
           "    COMPREPLY=($(compgen -W \"-c -b -v" + words + "\" -- \"$cur\"))\n"
           "    [[ ${#COMPREPLY[@]} == 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2> /dev/null\n"
           "}\n"
           "complete -F _DovIZuraVU DovIZuraVU\n";
}

} // namespace program
