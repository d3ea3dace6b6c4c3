#include "frame/core/frame_library_load.h"

#include "app/core/vlm1_app.h"
#include "frame/core/book_groups.h"
#include "frame/core/book_sheet_settings.h"
#include "frame/core/group_file.h"

namespace vlm::frame {
namespace {

// Opens a required data file (the open question on failure) and reads it whole.
bool readRequired(CFileA& file, const std::string& path, std::string& bytes) {
    if (!file.IsOpen() && !file.Open(path, CFileA::modeRead | CFileA::shareDenyWrite, 1, 1)) return false;
    file.SeekToBegin();
    const std::uint64_t length = file.GetLength();
    bytes.assign(static_cast<std::size_t>(length), '\0');
    if (length && file.Read(bytes.data(), static_cast<std::uint32_t>(length)) != length) bytes.resize(0);
    return true;
}

bool damaged(Cvlm1App& app, const std::string& path, bool personal, const std::string& why) {
    app.TraceLog("Mainfrm " + path + ": " + why);
    app.MessBox(personal ? 87 : 5, path);
    return false;
}

bool personalCollection(const Cvlm1App& app) { return app.CollectionPresent && app.g_nCollectionBooks > 0; }

}  // namespace

int GroupFileEntry(int uiLanguage) {
    switch (uiLanguage) {
    case kLangArabic: return 24;
    case kLangFarsi: return 26;
    default: return 25;
    }
}

bool ReadTags(Cvlm1App& app, FrameTags& tags, FrameTagFiles& files) {
    const std::string path = app.FilePath(45);
    std::string bytes;
    if (!readRequired(files.m_fileTags, path, bytes)) return false;
    TagFileContents library;
    const auto units = static_cast<std::uint32_t>(3 * app.g_nLibraryBooks);
    if (const auto r = ReadTagFile(bytes, units, library); !r.ok) return damaged(app, path, false, r.error);
    LoadLibraryTags(tags, library);

    if (personalCollection(app)) {
        const std::string userPath = app.AddFilePath(45);
        if (!readRequired(files.m_fileUserTags, userPath, bytes)) return false;
        std::vector<TagHead> heads;
        std::vector<AllTagInFile> occurrences;
        const auto userUnits = static_cast<std::uint32_t>(3 * app.g_nCollectionBooks);
        if (const auto r = ReadPersonalTagFile(bytes, tags.m_nTags, tags.m_nTagNameWidth, userUnits, heads, occurrences);
            !r.ok)
            return damaged(app, userPath, true, r.error);
        TagMergeLayout layout;
        layout.libraryBooks = static_cast<std::uint32_t>(app.g_nLibraryBooks);
        layout.personalBooks = static_cast<std::uint32_t>(app.g_nCollectionBooks);
        layout.libraryEnds = app.g_anPartEnd;
        // The joined table keeps the personal block ends as the bases of the next blocks.
        layout.personalEnds = {app.g_anPartBase[1], app.g_anPartBase[2], 0};
        MergePersonalTags(tags, heads, occurrences, layout);
    }
    SelectionBytes& switches = TagSwitches(app);
    DefaultTagSwitches(switches.count, switches.bytes, tags.m_nTags);
    return true;
}

bool ReadGroups(Cvlm1App& app) {
    const std::string path = app.FilePath(GroupFileEntry(app.UiLanguage));
    CFileA file;
    std::string bytes;
    if (!readRequired(file, path, bytes)) return false;
    file.Close();
    std::vector<std::string> names;
    if (const auto r = ReadGroupFile(bytes, names); !r.ok) return damaged(app, path, false, r.error);
    app.g_nLibraryGroups = static_cast<int>(names.size());
    app.g_aGroupNames = std::move(names);
    app.g_nUserGroups = 0;
    return true;
}

bool ReadUserGroups(Cvlm1App& app) {
    if (personalCollection(app)) {
        const std::string path = app.AddFilePath(GroupFileEntry(app.UiLanguage));
        CFileA file;
        std::string bytes;
        if (!readRequired(file, path, bytes)) return false;
        file.Close();
        std::vector<std::string> names;
        if (const auto r = ReadGroupFile(bytes, names); !r.ok) return damaged(app, path, true, r.error);
        app.g_nUserGroups = static_cast<int>(names.size());
        app.g_aGroupNames.insert(app.g_aGroupNames.end(), names.begin(), names.end());
    }
    SelectionBytes& choice = BookGroupChoice(app);
    SizeGroupChoices(app.g_nLibraryGroups, app.g_nUserGroups, choice.count, choice.bytes, app.g_abRangeGroups);
    return true;
}

}  // namespace vlm::frame
