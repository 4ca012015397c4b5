/*
 * Finds the batch switches among the command-line words; parsing and the single-argument test
 * share one matcher, so both accept the same spellings.
 */
#include "app/BatchSwitches.h"

#include <cctype>

namespace app {

namespace {

bool IsSwitch(const std::string& argument, char name)
{
    // The size test comes first, so an empty argument is never indexed; name must be upper case,
    // as only the argument is folded.
    return argument.size() == 2 && (argument[0] == '-' || argument[0] == '/') &&
           std::toupper(static_cast<unsigned char>(argument[1])) == name;
}

} // namespace

BatchSwitches ParseBatchSwitches(const std::vector<std::string>& arguments)
{
    BatchSwitches switches;
    for (const std::string& argument : arguments) {
        switches.clean = switches.clean || IsSwitch(argument, 'C');
        switches.benchmark = switches.benchmark || IsSwitch(argument, 'B');
        switches.validate = switches.validate || IsSwitch(argument, 'V');
    }
    return switches;
}

bool IsBatchSwitch(const std::string& argument)
{
    return IsSwitch(argument, 'C') || IsSwitch(argument, 'B') || IsSwitch(argument, 'V');
}

} // namespace app
