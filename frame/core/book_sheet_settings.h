#pragma once
// The settings-file fields that the tag and group loading, the group dialog
// and the book pages read and write, in one place: the settings reader owns
// their layout and names.
#include "app/core/ccrc.h"
#include "app/core/data_file_entries.h"
#include "app/core/settings_file.h"

#include <string>

namespace vlm::frame {

// g_nGroups and g_abBookGroups: count -1 when none were saved.
inline SelectionBytes& BookGroupChoice(SettingsValues& settings) { return settings.groupSelection; }
// g_nTagSwitches and g_abTagSwitches.
inline SelectionBytes& TagSwitches(SettingsValues& settings) { return settings.tagSelection; }
// g_bEachVolume: 1 every volume is a book of its own in the book pages.
inline std::int32_t& EachVolume(SettingsValues& settings) { return settings.bookListGroupMode; }
// g_nBookListRow and g_nBookListSortColumn of the books list.
inline std::int32_t& BookListRow(SettingsValues& settings) { return settings.booksListRow; }
inline std::int32_t& BookListSortColumn(SettingsValues& settings) { return settings.booksListColumn; }
// The book tree's state file (entry 107).
inline std::string BookTreeStatePath(const Ccrc& files) { return files.FilePath(vlm::entry::kBookTreeState); }

}  // namespace vlm::frame
