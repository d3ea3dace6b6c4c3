/*
 * Saves the subject tree's node file and state file as one step through replaceable steps, which
 * applicationSafeWrite binds to the application's user files. The order is both paths, both
 * backups, both write-state flags raised, both writes, then both flags cleared.
 */
#include "notes/core/subject_files.h"

#include "app/core/user_files.h"
#include "controls/core/control_services.h"
#include "controls/core/tree_data.h"

namespace vlm::notes {

SafeWriteSteps applicationSafeWrite(UserFiles& files) {
    SafeWriteSteps s;
    s.path = [&files](int entry) { return files.Path(entry); };
    s.backup = [&files](const std::string& path) { return files.Backup(path); };
    s.setWriteState = [&files](int entry, bool writing) { files.SetWriteStates({entry}, writing); };
    s.write = [](const std::string& path, const std::string& bytes) { return controls::plainWrite(path, bytes); };
    return s;
}

bool saveSubjectFiles(const SafeWriteSteps& steps, const controls::TreeData& tree) {
    if (tree.LoadRefused() || !vlm::TreeNodesConsistent(tree.nodes())) return false;
    const std::string treePath = steps.path(kSubjectTreeEntry);
    const std::string statePath = steps.path(kSubjectStateEntry);
    if (treePath.empty() || statePath.empty()) return false;
    const std::string nodes = tree.TreeBytes();
    const std::string state = vlm::WriteTreeState(tree.CurrentState());
    if (!steps.backup(treePath) || !steps.backup(statePath)) return false;
    // The flags go up only after both backups exist, so any restore has both backups to go back
    // to.
    steps.setWriteState(kSubjectTreeEntry, true);
    steps.setWriteState(kSubjectStateEntry, true);
    if (!steps.write(treePath, nodes) || !steps.write(statePath, state)) return false;
    // Cleared only after both writes succeeded, so a half-written pair still shows as unfinished.
    steps.setWriteState(kSubjectTreeEntry, false);
    steps.setWriteState(kSubjectStateEntry, false);
    return true;
}

}  // namespace vlm::notes
