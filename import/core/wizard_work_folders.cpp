#include "import/core/wizard_work_folders.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace vlm::import {

WizardWorkFolders::WizardWorkFolders(std::vector<std::string> folders) {
    for (std::string& folder : folders) {
        std::error_code ec;
        if (!folder.empty() && !fs::exists(folder, ec)) m_missing.push_back(std::move(folder));
    }
    // Deeper folders first, so a parent made by the run can go after its children.
    std::sort(m_missing.begin(), m_missing.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

void WizardWorkFolders::RemoveCreatedEmpty() const {
    for (const std::string& folder : m_missing) {
        std::error_code ec;
        if (fs::is_directory(folder, ec) && fs::is_empty(folder, ec)) fs::remove(folder, ec);
    }
}

}  // namespace vlm::import
