#pragma once

#include "ui/Controls.h"

namespace app {

// Fills list with the display names of count registry entries from
// firstEntry on (all of them by default) and binds its selection to the
// current candidate: a click makes the selected entry current.
void BindCandidateList(ui::RadioGroup& list, int firstEntry = 0, int count = -1);

// Makes list item ItemIndex(), which stands for registry entry firstEntry +
// ItemIndex(), the current candidate. An index outside the field throws
// std::runtime_error("Invalid Function Number") and changes nothing.
void SelectListedCandidate(const ui::RadioGroup& list, int firstEntry = 0);

} // namespace app
