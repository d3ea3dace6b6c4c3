#pragma once
// The subject tree at start: the node and state files (entries 90 and 91)
// or, without a node file, a tree of the root subject alone. The root is
// always named in the current interface language.
#include <string>

namespace vlm::controls {
class TreeData;
}

namespace vlm::notes {

// rootText: UI string 216. A damaged node file stays refused (and untouched
// on disk): no root is made over it. The first row ends up focused.
void LoadSubjects(controls::TreeData& tree, const std::string& treePath, const std::string& statePath,
                  const std::string& rootText);

}  // namespace vlm::notes
