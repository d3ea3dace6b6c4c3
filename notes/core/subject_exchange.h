#pragma once
// The subject file exchanged as a ZIP archive holding the entry "F5006":
// written from the tree's node bytes, and read back as subtrees appended
// under the root. An archive that is damaged, foreign or out of bounds is
// refused whole and the tree is left as it was.
#include "app/core/tree_node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vlm::notes {

inline constexpr const char* kSubjectEntryName = "F5006";
// The largest subject file an archive may bring.
inline constexpr std::uint64_t kMaxSubjectFileBytes = 256ull << 20;

enum class SubjectExport { Written, NotCreated, NotAdded, NotClosed };
SubjectExport ExportSubjectArchive(const std::string& archivePath, const std::string& treeBytes, std::string* detail = nullptr);

enum class SubjectImport {
    Merged,      // nodes appended (possibly none)
    NotOpened,   // not an archive that can be read
    NoEntry,     // no entry "F5006": nothing to do
    EmptyEntry,  // "F5006" holds no bytes
    Damaged,     // the entry cannot be read whole, or its nodes are not a subject tree
};

struct SubjectImportResult {
    SubjectImport status = SubjectImport::NotOpened;
    int added = 0;
    int dropped = 0;     // cards on books the library does not have, with their subtrees
    std::string detail;  // why, for the trace
};

// Appends the archive's subtrees to nodes (which must hold the root) and
// answers what happened; nodes change only when the status is Merged.
SubjectImportResult ImportSubjectArchive(const std::string& archivePath, std::vector<_Memhold>& nodes,
                                         int libraryBooks);

// The merge itself over node-file bytes: the imported root is dropped, each
// top subject whose text a top subject already has gets "_1" appended (up to
// 101 times), and cards on books above libraryBooks are left out. False
// (nodes unchanged) when the bytes are not a subject tree: a count or length
// beyond the bytes, a level out of order, a second root, a card without a key.
bool MergeSubjectBytes(const std::string& bytes, std::vector<_Memhold>& nodes, int libraryBooks,
                       SubjectImportResult& result);

}  // namespace vlm::notes
