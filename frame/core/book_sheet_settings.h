#pragma once
// The settings-file fields that the tag and group loading, the group dialog
// and the book pages read and write, in one place: the settings reader owns
// their layout and names.
#include "app/core/vlm1_app.h"

#include <string>

namespace vlm::frame {

// g_nGroups and g_abBookGroups: count -1 when none were saved.
inline SelectionBytes& BookGroupChoice(Cvlm1App& app) { return app.m_settings.groupSelection; }
// g_nTagSwitches and g_abTagSwitches.
inline SelectionBytes& TagSwitches(Cvlm1App& app) { return app.m_settings.tagSelection; }
// g_bEachVolume: 1 every volume is a book of its own in the book pages.
inline std::int32_t& EachVolume(Cvlm1App& app) { return app.m_settings.bookListGroupMode; }
// g_nBookListRow and g_nBookListSortColumn of the books list.
inline std::int32_t& BookListRow(Cvlm1App& app) { return app.m_settings.booksListRow; }
inline std::int32_t& BookListSortColumn(Cvlm1App& app) { return app.m_settings.booksListColumn; }
// The book tree's state file (entry 107).
inline std::string BookTreeStatePath(const Cvlm1App& app) { return app.FilePath(107); }

}  // namespace vlm::frame
