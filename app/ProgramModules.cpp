/*
 * Joins the field's modules and MainUnit in one list, walked forwards to initialise and backwards
 * to finalise, skipping null functions.
 */
#include "app/ProgramModules.h"

#include "app/MainUnit.h"

#include <ranges>
#include <vector>

namespace app {

namespace {

// Never destroyed, so that finalising at any point of the program's end finds it.
const std::vector<ProgramModule>& Modules()
{
    static const std::vector<ProgramModule>* const modules = [] {
        auto* all = new std::vector<ProgramModule>(library::FieldModules().begin(), library::FieldModules().end());
        // MainUnit has no initialiser, since FormCreate builds its data sets. As the last entry it
        // is finalised first, before the field's modules.
        all->push_back({"MainUnit", nullptr, FinalizeMainUnit});
        return all;
    }();
    return *modules;
}

} // namespace

std::span<const ProgramModule> ProgramModules()
{
    return Modules();
}

void InitializeProgramModules()
{
    for (const ProgramModule& module : Modules())
        if (module.initialize != nullptr)
            module.initialize();
}

void FinalizeProgramModules()
{
    for (const ProgramModule& module : std::views::reverse(Modules()))
        if (module.finalize != nullptr)
            module.finalize();
}

} // namespace app
