/*
 * Writes the subject tree's node bytes into a ZIP archive under one entry, and reads such an
 * archive back by merging its nodes into the current tree. The import opens the archive and finds
 * the entry. It unpacks the entry up to a size cap and passes the bytes to MergeSubjectBytes. That
 * function checks the whole node list first and only then builds the merged list on a copy, so a
 * refusal leaves the caller's nodes as they were.
 */
#include "notes/core/subject_exchange.h"

#include "app/core/tree_file.h"
#include "notes/core/card_key.h"
#include "platform/file_system.h"
#include "platform/zip/zip_reader.h"
#include "platform/zip/zip_writer.h"

namespace vlm::notes {

namespace {

// Bounds the renaming of a clashing top subject: after this many "_1" suffixes the name is kept
// even if it is still taken.
constexpr int kMaxRenames = 101;

// Only a subject at level 2, a direct child of the root, counts as a top subject.
bool sameTopSubject(const _Memhold& a, const std::string& text) { return a.kind == 1 && a.level == 2 && a.text == text; }

}  // namespace

SubjectExport ExportSubjectArchive(const std::string& archivePath, const std::string& treeBytes, std::string* detail) {
    std::string error;
    auto writer = CreateZip(archivePath, &error);
    if (!writer) {
        if (detail) *detail = error;
        return SubjectExport::NotCreated;
    }
    if (!writer->ZipAdd(kSubjectEntryName, treeBytes)) {
        if (detail) *detail = writer->Error();
        return SubjectExport::NotAdded;  // the writer is dropped: no archive is written
    }
    if (!writer->CloseZipZ()) {
        if (detail) *detail = writer->Error();
        return SubjectExport::NotClosed;
    }
    return SubjectExport::Written;
}

bool MergeSubjectBytes(const std::string& bytes, std::vector<_Memhold>& nodes, int libraryBooks,
                       SubjectImportResult& result) {
    std::vector<_Memhold> imported;
    // A returned value carries the reason the bytes were refused.
    if (const auto refused = vlm::ReadTreeNodes(bytes, vlm::kTreeKeyLength, imported, kSubjectEntryName)) {
        result.detail = refused->reason;
        return false;
    }
    std::string error;
    if (imported.empty() || !vlm::TreeNodesConsistent(imported, &error)) {
        result.detail = imported.empty() ? "no root" : error;
        return false;
    }
    // All checks run before anything is merged, starting after the imported root at index 0.
    for (std::size_t i = 1; i < imported.size(); ++i) {
        const _Memhold& n = imported[i];
        if (n.level < 2) {
            result.detail = "a second root at node " + std::to_string(i);
            return false;
        }
        // Checking the key here is what lets the merge loop dereference parseCardKey's result
        // without a test.
        if (n.kind == 0 && !parseCardKey(n.key)) {
            result.detail = "a card without a key at node " + std::to_string(i);
            return false;
        }
        if (n.kind != 0 && n.kind != 1) {
            result.detail = "a node of kind " + std::to_string(n.kind) + " at node " + std::to_string(i);
            return false;
        }
    }
    // The merge works on a copy, so nodes is replaced only on success.
    std::vector<_Memhold> merged = nodes;
    int added = 0, dropped = 0;
    for (std::size_t i = 1; i < imported.size();) {
        _Memhold n = imported[i];
        // Example: with libraryBooks 40, a card on book 41 is skipped together with the two deeper
        // nodes that follow it, and dropped grows by 3.
        if (n.kind == 0 && parseCardKey(n.key)->book > libraryBooks) {
            // Its subtree goes with it, so that nothing lands under another node.
            std::size_t end = i + 1;
            while (end < imported.size() && imported[end].level > n.level) ++end;
            dropped += static_cast<int>(end - i);
            i = end;
            continue;
        }
        // Each clash appends another "_1", so "Law" becomes "Law_1", then "Law_1_1" if that is
        // also taken. Already merged nodes are compared too, so two imported top subjects with the
        // same text are also told apart.
        if (n.kind == 1 && n.level == 2) {
            for (int renames = 0; renames < kMaxRenames; ++renames) {
                bool taken = false;
                for (const _Memhold& m : merged) taken = taken || sameTopSubject(m, n.text);
                if (!taken) break;
                n.text += "_1";
            }
        }
        merged.push_back(std::move(n));
        ++added;
        ++i;
    }
    nodes = std::move(merged);
    result.added = added;
    result.dropped = dropped;
    return true;
}

SubjectImportResult ImportSubjectArchive(const std::string& archivePath, std::vector<_Memhold>& nodes,
                                         int libraryBooks) {
    SubjectImportResult result;
    auto reader = OpenZip(archivePath, &result.detail);
    if (!reader) {
        result.status = SubjectImport::NotOpened;
        return result;
    }
    const int index = reader->FindItem(kSubjectEntryName);
    if (index < 0) {
        result.status = SubjectImport::NoEntry;
        return result;
    }
    ZipEntryInfo entry;
    if (!reader->GetZipItem(index, entry)) {
        result.status = SubjectImport::Damaged;
        result.detail = reader->Error();
        return result;
    }
    // An entry with no bytes is reported apart from damage, without unpacking it.
    if (entry.uncompressedSize == 0) {
        result.status = SubjectImport::EmptyEntry;
        return result;
    }
    std::vector<char> bytes;
    if (!reader->UnzipItem(index, bytes, kMaxSubjectFileBytes)) {
        result.status = SubjectImport::Damaged;
        result.detail = reader->Error();
        return result;
    }
    // The reader is closed before the merge, since the entry's bytes are already out of the
    // archive.
    reader->CloseZipU();
    result.status = MergeSubjectBytes(std::string(bytes.begin(), bytes.end()), nodes, libraryBooks, result)
                        ? SubjectImport::Merged
                        : SubjectImport::Damaged;
    return result;
}

}  // namespace vlm::notes
