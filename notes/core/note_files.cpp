/*
 * Loads and saves the comment and favourites lists through the user-file services. Both loads
 * share loadFile, which reads the entry's path under a size bound and hands the bytes to the
 * file's parser. Saves serialize the list and write it with SafeWrite, and the comment file gets
 * the MergeVersion as its stamp.
 */
#include "notes/core/note_files.h"

#include "app/core/indexed_strings.h"
#include "app/core/interface_texts.h"
#include "app/core/message_asker.h"
#include "app/core/message_numbers.h"
#include "app/core/step_trace.h"
#include "app/core/user_files.h"
#include "platform/asker.h"

namespace vlm::notes {

namespace {

template <typename Parse, typename Item>
bool loadFile(const UserFileServices& services, int entry, Parse parse, std::vector<Item>& out) {
    // Cleared first so that every refusal leaves the caller with an empty list.
    out.clear();
    const std::string path = services.files.Path(entry);
    std::string bytes;
    // A missing file holds nothing; one too large to read is refused like a damaged one.
    std::string why;
    switch (loadResultOf(readFileBounded(path, kMaxDataFileBytes, bytes))) {
    // A missing file counts as success with an empty list.
    case LoadResult::NotFound: return true;
    case LoadResult::Damaged: why = "larger than any file of its kind"; break;
    case LoadResult::Ok: break;
    }
    // A file already judged too large is not parsed: the optional stays empty and falls into the
    // refusal below.
    decltype(parse(bytes, &why)) parsed;
    if (why.empty()) parsed = parse(bytes, &why);
    if (!parsed) {
        services.trace.TraceLog("Damaged user file " + path + ": " + why);
        // The user's own file, not the library's: named as such, and kept.
        services.asker.MessBoxNaming(vlm::message::kUserFileDamagedKept, path);
        return false;
    }
    out = std::move(*parsed);
    return true;
}

}  // namespace

bool loadComments(const UserFileServices& services, std::vector<Comment>& out) {
    return loadFile(services, kCommentFileEntry, parseCommentFile, out);
}

bool saveComments(const UserFileServices& services, const std::vector<Comment>& comments) {
    // The current MergeVersion becomes the file's 8-byte stamp, cut or padded by
    // serializeCommentFile.
    return services.files.SafeWrite(kCommentFileEntry, serializeCommentFile(comments, services.files.MergeVersion()));
}

bool confirmReplacingRefused(const UserFileServices& services, int entry) {
    // Any answer other than kYes keeps the refused file.
    return services.asker.MessBoxNaming(vlm::message::kReplaceRefusedUserFile, services.files.Path(entry)) == kYes;
}

bool loadFavorites(const UserFileServices& services, std::vector<Favorite>& out) {
    return loadFile(services, kFavoritesFileEntry, parseFavoritesFile, out);
}

bool saveFavorites(const UserFileServices& services, const std::vector<Favorite>& favorites) {
    return services.files.SafeWrite(kFavoritesFileEntry, serializeFavoritesFile(favorites));
}

}  // namespace vlm::notes
