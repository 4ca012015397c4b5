/*
 * Ties a radio list to consecutive registry entries, so that firstEntry plus the list index gives
 * the registry index.
 */
#include "app/CandidateList.h"

#include "registry/CandidateRegistry.h"

namespace app {

void BindCandidateList(ui::RadioGroup& list, int firstEntry, int count)
{
    const auto entries = registry::Entries().subspan(static_cast<std::size_t>(firstEntry));
    const std::size_t shown = count < 0 ? entries.size() : static_cast<std::size_t>(count);
    list.items.clear();
    for (const registry::Entry& entry : entries.first(shown))
        list.items.emplace_back(entry.displayName);
    // Holds list by reference, so list must stay alive at this address while the handler can run.
    list.onClick = [&list, firstEntry] { SelectListedCandidate(list, firstEntry); };
}

void SelectListedCandidate(const ui::RadioGroup& list, int firstEntry)
{
    registry::SelectCandidate(firstEntry + list.ItemIndex());
}

} // namespace app
