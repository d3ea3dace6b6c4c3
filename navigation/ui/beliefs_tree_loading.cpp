/*
 * Reads the beliefs tree file chosen by interface language, at most kLargestTree bytes, and loads
 * its nodes into a tree list. It then restores the saved view state, or sets a default one when no
 * state file exists. Saving writes the tree's current state through the user files.
 */
#include "navigation/ui/beliefs_tree_loading.h"

#include "app/core/library_text.h"
#include "app/core/message_numbers.h"
#include "app/core/share.h"
#include "app/core/user_files.h"
#include "controls/ui/tree_box.h"
#include "platform/bounded_read.h"

#include <filesystem>

namespace vlm::nav {
namespace {

// A tree of subjects is small; a larger file is not one.
constexpr std::uintmax_t kLargestTree = 64u << 20;

}  // namespace

std::string BeliefsTreePath(const CShare& share) {
    // English uses entry 7, Farsi 8, and any other language 6.
    const int entry = share.UiLanguage == kLangEnglish ? 7 : share.UiLanguage == kLangFarsi ? 8 : 6;
    return share.FilePath(entry);
}

int LoadBeliefsTree(CShare& share, LibraryText& libraryText, CTreeBox& tree, int stateEntry, bool selectAll) {
    const std::string path = BeliefsTreePath(share);
    std::string bytes;
    // The bound is 64 << 20 bytes (64 MiB); a larger file fails the read.
    const bool read = readFileBounded(path, kLargestTree, bytes) == BoundedRead::Read;
    std::optional<vlm::DamagedFile> refused;
    if (!read) refused = vlm::DamagedFile{path, "it could not be read whole, or is larger than any tree"};
    else if (!bytes.empty()) refused = tree.Tree().LoadTreeBytes(bytes, true, path);
    // A failed read and a refused load end the same way: an empty tree with its root shown, a
    // trace line, the damaged-file close, and -1.
    if (refused) {
        tree.Tree().SetNodes({});
        tree.ShowRoot();
        share.TraceLog("Damaged beliefs tree " + refused->text());
        libraryText.CloseForDamagedFile(refused->file, false);
        return -1;
    }
    // An empty file is not damaged: it gives an empty tree without any message.
    if (bytes.empty()) {
        tree.Tree().SetNodes({});
        tree.ShowRoot();
        return -1;
    }
    const std::string state = share.FilePath(stateEntry);
    std::error_code ec;
    // When a state file exists, its LoadState answer is returned and no default selection is made.
    if (!state.empty() && std::filesystem::exists(state, ec)) return tree.LoadState(state);
    tree.OnExpandAll();
    controls::ListRows& rows = tree.Rows();
    rows.ClearSelection();
    if (selectAll)
        for (int r = 0; r < rows.Count(); ++r) rows.SetSelected(r, true);
    else if (rows.Count() > 0)
        rows.SetSelected(0, true);
    if (rows.Count() > 0) rows.SetFocus(0);
    return rows.Count() > 0 ? 0 : -1;
}

void SaveBeliefsTreeState(UserFiles& files, CTreeBox& tree, int stateEntry) {
    // An empty tree writes nothing, so an earlier state file stays in place.
    if (tree.Tree().NodeCount() == 0) return;
    files.SafeWrite(stateEntry, vlm::WriteTreeState(tree.Tree().CurrentState()));
}

}  // namespace vlm::nav
