#pragma once

#include "results/Rankings.h"
#include "results/StoredRuns.h"

#include <filesystem>
#include <string>
#include <vector>

namespace results {

// The file name of a tag's page: its letters, digits, '-' and '_', every
// other byte as '_', then the tag's place so that no two tags share a page.
std::string TagPageName(const std::string& tag, std::size_t place);

// Writes a static site of the rankings into folder (made when missing):
// index.html with the machines, the winners and the ranking over all tags,
// one page per tag with its ranking, alignment spreads and a chart of its
// ratios, and the style sheet they share. Nothing is loaded from elsewhere
// and nothing needs a script. Each file is replaced atomically. Returns the
// number of pages written.
std::size_t WriteSite(const std::filesystem::path& folder, const Rankings& rankings,
                      const std::vector<TagMachine>& machines);

} // namespace results
