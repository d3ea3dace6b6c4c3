#include "notes/core/note_files.h"

#include "app/core/indexed_strings.h"
#include "app/core/vlm1_app.h"
#include "platform/asker.h"

namespace vlm {

namespace {

template <typename Parse, typename Item>
bool loadFile(Cvlm1App& app, int entry, Parse parse, std::vector<Item>& out) {
    out.clear();
    const std::string path = app.FilePath(entry);
    std::string bytes;
    // A missing file holds nothing; one too large to read is refused like a damaged one.
    std::string why;
    switch (readWholeFile(path, bytes)) {
    case LoadResult::NotFound: return true;
    case LoadResult::Damaged: why = "larger than any file of its kind"; break;
    case LoadResult::Ok: break;
    }
    decltype(parse(bytes, &why)) parsed;
    if (why.empty()) parsed = parse(bytes, &why);
    if (!parsed) {
        app.TraceLog("Damaged user file " + path + ": " + why);
        // The user's own file, not the library's: named as such, and kept.
        CShare::DamagedFileMess({path, why + "; it is kept as it is"});
        return false;
    }
    out = std::move(*parsed);
    return true;
}

}  // namespace

bool loadComments(Cvlm1App& app, std::vector<Comment>& out) {
    return loadFile(app, kCommentFileEntry, parseCommentFile, out);
}

bool saveComments(Cvlm1App& app, const std::vector<Comment>& comments) {
    return app.SafeWriteFile(kCommentFileEntry, serializeCommentFile(comments, app.m_strMergeVersion));
}

bool confirmReplacingRefused(Cvlm1App& app, int entry) {
    constexpr int kYesNo = 4, kQuestionIcon = 32514, kFocusNo = 7;
    const std::string text = "The file " + app.FilePath(entry) +
                             " could not be read and was kept as it is. Replace it with a new file? "
                             "What it holds now will be lost.";
    return app.MessBox(0, text, "Velmora", kYesNo, kQuestionIcon, kFocusNo) == kYes;
}

bool loadFavorites(Cvlm1App& app, std::vector<Favorite>& out) {
    return loadFile(app, kFavoritesFileEntry, parseFavoritesFile, out);
}

bool saveFavorites(Cvlm1App& app, const std::vector<Favorite>& favorites) {
    return app.SafeWriteFile(kFavoritesFileEntry, serializeFavoritesFile(favorites));
}

}  // namespace vlm
