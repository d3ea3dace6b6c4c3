#include "program/subject_tree_cards.h"

#include "app/core/vlm1_app.h"
#include "notes/core/subject_files.h"

#include <filesystem>

namespace vlm::program {

namespace {
constexpr int kUiRootSubject = 216;
}

SubjectTreeCards::SubjectTreeCards(Cvlm1App& app) {
    const std::string path = app.FilePath(kSubjectTreeEntry);
    std::error_code ec;
    if (!path.empty() && std::filesystem::exists(path, ec)) {
        m_tree.LoadTree(path, true, true);
        m_tree.LoadState(app.FilePath(kSubjectStateEntry));
        if (m_tree.NodeCount() > 0) {
            // The root is always named in the current interface language.
            m_tree.nodes()[0].text = app.UiString(kUiRootSubject);
            m_rows.SetText(0, controls::kTreeText, m_tree.nodes()[0].text);
        }
    }
    // A damaged file stays refused (and untouched): no root is made over it.
    if (m_tree.NodeCount() == 0 && !m_tree.LoadRefused()) {
        _Memhold root;
        root.level = 1;
        root.kind = 1;
        root.text = app.UiString(kUiRootSubject);
        m_tree.LoadTreeBytes(controls::WriteTreeNodes({root}, controls::kTreeKeyLength), true);
    }
    if (m_rows.Count() > 0 && m_rows.FocusedRow() < 0) {
        m_rows.SelectOnly(0);
        m_rows.SetFocus(0);
    }
}

}  // namespace vlm::program
