#pragma once

#include "results/Rankings.h"
#include "results/RealDataStore.h"
#include "results/StoredRuns.h"

#include <filesystem>
#include <string>
#include <vector>

namespace results {

// The file name of a tag's page, from the tag alone so that it stays the
// same across publishes: "tag_<tag>.html" for a tag of at most 64 letters,
// digits, '-' and '_'; for any other, "tagx_", its first 64 bytes with
// every byte but those as '_', and a hash of the whole tag.
std::string TagPageName(const std::string& tag);

// The same for an algorithm's page: "algorithm_<name>.html" or "algorithmx_...".
std::string AlgorithmPageName(const std::string& algorithm);

// Publishes a static site of the rankings as folder, whole (see
// PublishSiteFolder): index.html with the machines and winners, every
// algorithm's ratio by machine and the ranking over all tags; one page per
// tag with its ranking, alignment spreads and a chart of its ratios, and,
// where it has real-data runs, their ranking and each run's figures; one
// page per algorithm with its ratio on every tag; and the style sheet they
// share. The site holds exactly these files. Nothing is loaded from elsewhere and
// nothing needs a script. Returns the number of pages written.
std::size_t WriteSite(const std::filesystem::path& folder, const Rankings& rankings,
                      const std::vector<TagMachine>& machines, const std::vector<StoredRealDataRun>& realDataRuns = {});

} // namespace results
