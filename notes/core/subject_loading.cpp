/*
 * Loads the subject tree at start from the node and state files when the node file exists, or else
 * builds a tree holding only the root subject. It then gives the root the given text and focuses
 * the first row if none is focused.
 */
#include "notes/core/subject_loading.h"

#include "controls/core/tree_data.h"

#include <filesystem>

namespace vlm::notes {

void LoadSubjects(controls::TreeData& tree, const std::string& treePath, const std::string& statePath,
                  const std::string& rootText) {
    controls::ListRows& rows = tree.rows();
    std::error_code ec;
    if (!treePath.empty() && std::filesystem::exists(treePath, ec)) {
        tree.LoadTree(treePath, true, true);
        if (!statePath.empty()) tree.LoadState(statePath);
        if (tree.NodeCount() > 0) {
            // Both the node and its shown row take the text, whatever text the file held.
            tree.nodes()[0].text = rootText;
            rows.SetText(0, controls::kTreeText, rootText);
        }
    }
    // After a refused load no root is built, so the damaged file is not covered over.
    if (tree.NodeCount() == 0 && !tree.LoadRefused()) {
        tree.m_nCutMode = 0;
        _Memhold root;
        root.level = 1;
        root.kind = 1;
        root.text = rootText;
        tree.LoadTreeBytes(vlm::WriteTreeNodes({root}, vlm::kTreeKeyLength), true, "subject root");
    }
    if (rows.Count() > 0 && rows.FocusedRow() < 0) {
        rows.SelectOnly(0);
        rows.SetFocus(0);
    }
}

}  // namespace vlm::notes
