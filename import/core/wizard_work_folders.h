#pragma once
// The work folders a wizard run makes under the coding folder. What the run
// found already there is the user's: at the end only the folders this run
// created go, and only when they are empty again.
#include <string>
#include <vector>

namespace vlm::import {

class WizardWorkFolders {
public:
    // Notes which of folders (each ending in '/') are missing before the run creates them.
    explicit WizardWorkFolders(std::vector<std::string> folders);
    // Removes the noted folders that exist now and are empty, deepest first;
    // never a file, never a folder that was there before.
    void RemoveCreatedEmpty() const;

private:
    std::vector<std::string> m_missing;
};

}  // namespace vlm::import
