/*
 * Packs one comment file into a ZIP and reads it back, then merges read comments into the current
 * list. Export returns a separate status for each of its three steps: create, add and close.
 * ReadCommentArchive checks the archive, finds the entry, reads it under kMaxCommentFileBytes and
 * compares its stamp with the merge version before parsing. Only its refusals fill refused.
 */
#include "notes/core/comment_exchange.h"

#include "platform/zip/zip_reader.h"
#include "platform/zip/zip_writer.h"

#include <algorithm>

namespace vlm::notes {

CommentExport ExportCommentArchive(const std::string& archivePath, const std::string& commentFile, std::string* detail) {
    std::string error;
    auto writer = CreateZip(archivePath, &error);
    if (!writer) {
        if (detail) *detail = error;
        return CommentExport::NotCreated;
    }
    if (!writer->ZipAdd(kCommentEntryName, commentFile)) {
        if (detail) *detail = writer->Error();
        return CommentExport::NotAdded;  // the writer is dropped: no archive is written
    }
    if (!writer->CloseZipZ()) {
        if (detail) *detail = writer->Error();
        return CommentExport::NotClosed;
    }
    return CommentExport::Written;
}

CommentImport ReadCommentArchive(const std::string& archivePath, const std::string& mergeVersion,
                                 std::vector<Comment>& comments, DamagedFile& refused) {
    // comments is filled only at the end, so every return other than a parsed Read leaves it
    // empty.
    comments.clear();
    const auto refuse = [&](CommentImport status, std::string why) {
        refused = {archivePath, std::move(why)};
        return status;
    };
    std::string error;
    auto reader = OpenZip(archivePath, &error);
    if (!reader) return refuse(CommentImport::NotOpened, error);
    if (reader->Count() < 0) return refuse(CommentImport::NoCount, "its entries cannot be listed");
    const int index = reader->FindItem(kCommentEntryName);
    // NoEntry, EmptyEntry and OtherVersion return without touching refused.
    if (index < 0) return CommentImport::NoEntry;
    ZipEntryInfo info;
    if (!reader->GetZipItem(index, info)) return refuse(CommentImport::Damaged, reader->Error());
    if (info.uncompressedSize == 0) return CommentImport::EmptyEntry;
    std::vector<char> data;
    if (!reader->UnzipItem(index, data, kMaxCommentFileBytes)) return refuse(CommentImport::Damaged, reader->Error());
    const std::string bytes(data.begin(), data.end());
    // A file of 11 bytes or less holds no comment.
    if (bytes.size() <= 11) return CommentImport::Read;
    std::string stamp = bytes.substr(0, 8);
    if (stamp == "20120312") stamp = "20120404";
    // The stamp may match the merge version's first 8 characters, or those characters padded with
    // spaces, so a version shorter than 8 still compares.
    std::string current = mergeVersion.substr(0, 8);
    current.resize(8, ' ');
    if (stamp != current && stamp != mergeVersion.substr(0, 8)) return CommentImport::OtherVersion;
    std::string why;
    auto parsed = parseCommentFile(bytes, &why);
    if (!parsed) return refuse(CommentImport::Damaged, why);
    comments = std::move(*parsed);
    return CommentImport::Read;
}

int MergeComments(std::vector<Comment>& comments, const std::vector<Comment>& imported, int libraryBooks) {
    int added = 0;
    for (const Comment& c : imported) {
        // A negative libraryBooks adds nothing. A comment equal to one already in the list is
        // skipped, including one added earlier in this same call.
        if (libraryBooks < 0 || c.book > static_cast<std::uint32_t>(libraryBooks)) continue;
        if (std::find(comments.begin(), comments.end(), c) != comments.end()) continue;
        comments.push_back(c);
        ++added;
    }
    return added;
}

}  // namespace vlm::notes
