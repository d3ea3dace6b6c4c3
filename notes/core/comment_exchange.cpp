#include "notes/core/comment_exchange.h"

#include "platform/zip/zip_reader.h"
#include "platform/zip/zip_writer.h"

#include <algorithm>

namespace vlm {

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

CommentImportResult ReadCommentArchive(const std::string& archivePath, const std::string& mergeVersion) {
    CommentImportResult result;
    std::string error;
    auto reader = OpenZip(archivePath, &error);
    if (!reader) {
        result.detail = error;
        result.status = CommentImport::NotOpened;
        return result;
    }
    if (reader->Count() < 0) {
        result.status = CommentImport::NoCount;
        return result;
    }
    const int index = reader->FindItem(kCommentEntryName);
    if (index < 0) {
        result.status = CommentImport::NoEntry;
        return result;
    }
    ZipEntryInfo info;
    if (!reader->GetZipItem(index, info)) {
        result.status = CommentImport::Damaged;
        result.detail = reader->Error();
        return result;
    }
    if (info.uncompressedSize == 0) {
        result.status = CommentImport::EmptyEntry;
        return result;
    }
    std::vector<char> data;
    if (!reader->UnzipItem(index, data, kMaxCommentFileBytes)) {
        result.status = CommentImport::Damaged;
        result.detail = reader->Error();
        return result;
    }
    const std::string bytes(data.begin(), data.end());
    result.status = CommentImport::Read;
    // A file of 11 bytes or less holds no comment.
    if (bytes.size() <= 11) return result;
    std::string stamp = bytes.substr(0, 8);
    if (stamp == "20120312") stamp = "20120404";
    std::string current = mergeVersion.substr(0, 8);
    current.resize(8, ' ');
    if (stamp != current && stamp != mergeVersion.substr(0, 8)) {
        result.status = CommentImport::OtherVersion;
        return result;
    }
    auto parsed = parseCommentFile(bytes, &result.detail);
    if (!parsed) {
        result.status = CommentImport::Damaged;
        return result;
    }
    result.comments = std::move(*parsed);
    return result;
}

int MergeComments(std::vector<Comment>& comments, const std::vector<Comment>& imported, int libraryBooks) {
    int added = 0;
    for (const Comment& c : imported) {
        if (libraryBooks < 0 || c.book > static_cast<std::uint32_t>(libraryBooks)) continue;
        if (std::find(comments.begin(), comments.end(), c) != comments.end()) continue;
        comments.push_back(c);
        ++added;
    }
    return added;
}

}  // namespace vlm
