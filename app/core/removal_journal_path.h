#pragma once
// The removal's journal and its second copy. The copy is written after the
// journal, before the file the write notes is replaced, so whichever of the
// two is whole tells which files are done; a journal damaged on the disk is
// taken from its copy.
#include <filesystem>
#include <string>
#include <system_error>

namespace vlm {

inline std::string RemovalJournalCopyPath(const std::string& journal) { return journal + ".copy"; }

// The copy goes first: a removal cut short in between keeps a whole journal.
inline void RemoveRemovalJournal(const std::string& journal) {
    std::error_code ec;
    std::filesystem::remove(RemovalJournalCopyPath(journal), ec);
    std::filesystem::remove(journal, ec);
}

}  // namespace vlm
