#pragma once
// The beliefs tree (data-file entry 6, 7 or 8 by the interface language)
// loaded into a tree list with its state file: entry 85 for the Aqaed
// sheet's tree, 86 for the Range sheet's.
#include "app/core/data_file_entries.h"

#include <string>

class CTreeBox;
class CShare;

namespace vlm {
class LibraryText;
class UserFiles;
}  // namespace vlm

namespace vlm::nav {

inline constexpr int kBeliefsTreeState = vlm::entry::kBeliefsTreeState, kBeliefsRangeTreeState = vlm::entry::kBeliefsRangeTreeState;

std::string BeliefsTreePath(const CShare& share);

// Loads the nodes and restores the state; without a state file every row is
// expanded and row 0 (selectAll: every row) selected, row 0 focused. A
// damaged node file gives message 5 naming it and an empty tree; an empty
// file is a tree without nodes. Answers the focused row.
int LoadBeliefsTree(CShare& share, LibraryText& libraryText, CTreeBox& tree, int stateEntry, bool selectAll);
// Saves the tree's state into the state entry (nothing for an empty tree).
void SaveBeliefsTreeState(UserFiles& files, CTreeBox& tree, int stateEntry);

}  // namespace vlm::nav
