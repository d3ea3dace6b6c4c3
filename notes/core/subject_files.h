#pragma once
// Rewrites the subject and card tree (data-file entry 90) and its state
// (entry 91) together: both are backed up and both write-state bytes stay
// set until both files are written, so a save cut short is restored whole
// at the next start.
#include "app/core/data_file_entries.h"

#include <functional>
#include <string>

namespace vlm {
class UserFiles;
}

namespace vlm::controls {
class TreeData;
}

namespace vlm::notes {

inline constexpr int kSubjectTreeEntry = vlm::entry::kSubjectTree;
inline constexpr int kSubjectStateEntry = vlm::entry::kSubjectTreeState;

struct SafeWriteSteps {
    std::function<std::string(int entry)> path;
    std::function<bool(const std::string& path)> backup;  // false: no whole backup, no rewrite
    std::function<void(int entry, bool writing)> setWriteState;
    std::function<bool(const std::string& path, const std::string& bytes)> write;
};

// The application's backup folder, write-state file and file class.
SafeWriteSteps applicationSafeWrite(UserFiles& files);

// False, with nothing touched, when the tree was refused at loading (its
// damaged file stays on disk) or its nodes are out of order; false also
// when a backup could not be made (both files left as they were) or a write
// failed, with the write-state bytes left set for the restore.
bool saveSubjectFiles(const SafeWriteSteps& steps, const controls::TreeData& tree);

}  // namespace vlm::notes
