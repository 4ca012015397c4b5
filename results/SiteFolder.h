#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace results {

// True for a file name a published site holds: index.html, style.css and
// the pages named by PageName's forms.
bool IsSiteFileName(const std::string& name);

// Refuses, with platform::FileError naming it, a folder a site cannot be
// published as: a symbolic link, anything but a folder, a folder holding
// anything but a site's files (it would be replaced whole), or one whose
// folder is missing or cannot be written (the site is made beside it).
void CheckSiteFolder(const std::filesystem::path& folder);

// Publishes files (name to content) as the folder, whole: they are written
// into a new hidden folder beside it, which then takes its place in one
// step (an exchange when it exists), so a reader sees the old site or the
// new one and never a mix; the old one is removed after. Nothing is written
// through a link. Hidden folders that a killed publish left are removed
// first: the publish that makes one holds a lock on it until it is in
// place, so one whose lock can be taken is a leftover. Refused as
// CheckSiteFolder refuses.
void PublishSiteFolder(const std::filesystem::path& folder, const std::map<std::string, std::string>& files);

} // namespace results
