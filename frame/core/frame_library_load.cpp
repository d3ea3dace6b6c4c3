/*
 * Loads the tags and the book groups at frame creation, each step reading a data file whole and
 * handing it to its parser. ReadTags first bounds the tag file by the counts at its start
 * (tagFileLimit), reads it within that bound (readRequired), loads the library's tags and, with a
 * personal collection, reads and merges the personal tag file using the library's tag count and
 * name width. ReadGroups and ReadUserGroups share the group counts held by reference in
 * FrameLibrarySources: ReadGroups sets them and ReadUserGroups appends to them, so ReadGroups must
 * run first. Every damaged file goes through damaged(), which traces it, notes it in the library
 * data and returns false.
 */
#include "frame/core/frame_library_load.h"

#include "app/core/damaged_file.h"
#include "app/core/ccrc.h"
#include "app/core/data_file_entries.h"
#include "app/core/library_data.h"
#include "app/core/message_asker.h"
#include "app/core/settings_file.h"
#include "app/core/step_trace.h"
#include "frame/core/book_groups.h"
#include "frame/core/book_sheet_settings.h"
#include "app/core/group_file.h"
#include "frame/core/tag_file.h"
#include "platform/le_bytes.h"

namespace vlm::frame {
namespace {

// Opens a required data file (the open question on failure) and reads it
// whole when it is no longer than limit; tooLong tells a longer file.
bool readRequired(CFileA& file, const std::string& path, std::string& bytes, std::uint64_t limit, bool& tooLong) {
    tooLong = false;
    bytes.clear();
    // A file that is already open, such as the frame's kept tag files after tagFileLimit, is read
    // without being opened again. A failed Open returns false with bytes empty.
    if (!file.IsOpen() && !file.Open(path, CFileA::modeRead | CFileA::shareDenyWrite, 1, 1)) return false;
    const std::uint64_t length = file.GetLength();
    // A file over UINT32_MAX bytes is refused even under a higher limit, because ReadAt takes a
    // 32-bit count. In that case bytes stays empty.
    if (length > limit || length > UINT32_MAX) {
        tooLong = true;
        return true;
    }
    bytes.assign(static_cast<std::size_t>(length), '\0');
    // A short read leaves bytes empty, so the parser gets an empty text rather than a partial one.
    if (length && file.ReadAt(0, bytes.data(), static_cast<std::uint32_t>(length)) != length) bytes.resize(0);
    return true;
}

// The start of a tag file up to its heads, and from it the longest the file may be.
bool tagFileLimit(CFileA& file, const std::string& path, std::uint16_t tags, std::uint16_t width, bool header,
                  std::uint64_t& limit) {
    // With header set, the tag count and name width passed in are replaced by the file's first
    // four bytes, read as two little-endian 16-bit fields. ReadTags passes false for the personal
    // file, together with the library's counts.
    if (!file.IsOpen() && !file.Open(path, CFileA::modeRead | CFileA::shareDenyWrite, 1, 1)) return false;
    const std::uint64_t length = file.GetLength();
    if (header) {
        std::string head(4, '\0');
        if (length < 4 || file.ReadAt(0, head.data(), 4) != 4) {
            limit = length;  // too short: the parser says why
            return true;
        }
        LeReader fields(head);
        tags = fields.u16();
        width = fields.u16();
    }
    const std::uint64_t headsEnd = TagHeadsEnd(tags, width);
    // A file shorter than its heads gets its own length as the limit, so it is read whole and left
    // to the parser to judge.
    if (length < headsEnd) {
        limit = length;
        return true;
    }
    std::string start(static_cast<std::size_t>(headsEnd), '\0');
    // A failed read hands TagFileLimit an empty start.
    if (file.ReadAt(0, start.data(), static_cast<std::uint32_t>(headsEnd)) != headsEnd) start.clear();
    limit = TagFileLimit(start, tags, width);
    return true;
}

// Always false, so each caller returns its result directly as the step's failure.
bool damaged(const FrameLibrarySources& sources, const vlm::DamagedFile& report, bool personal) {
    sources.trace.TraceLog("Mainfrm damaged " + report.text());
    // Named once, through the library data: the program ends for it.
    sources.library.NoteDamaged(report, personal);
    return false;
}

// A collection without books counts as none, so none of its files is opened.
bool personalCollection(const FrameLibrarySources& sources) {
    return sources.collectionPresent && sources.library.g_nCollectionBooks > 0;
}

}  // namespace

// Entry 25 serves every interface language other than Arabic and Farsi.
int GroupFileEntry(int uiLanguage) {
    switch (uiLanguage) {
    case kLangArabic: return 24;
    case kLangFarsi: return 26;
    default: return 25;
    }
}

bool ReadTags(const FrameLibrarySources& sources, FrameTags& tags, FrameTagFiles& files) {
    const std::string path = sources.files.FilePath(vlm::entry::kTags);
    std::string bytes;
    std::uint64_t limit = 0;
    bool tooLong = false;
    // The limit is found before the read, so a file longer than its counts allow is refused before
    // it is loaded.
    if (!tagFileLimit(files.m_fileTags, path, 0, 0, true, limit)) return false;
    if (!readRequired(files.m_fileTags, path, bytes, limit, tooLong)) return false;
    if (tooLong) return damaged(sources, {path, "the file is longer than its tag counts allow"}, false);
    TagFileContents library;
    // Three units per book, one for each of the three parts that MergePersonalTags divides the
    // unit numbers by.
    const auto units = static_cast<std::uint32_t>(3 * sources.library.g_nLibraryBooks);
    if (const auto refused = ReadTagFile(bytes, units, library, path)) return damaged(sources, *refused, false);
    LoadLibraryTags(tags, library);

    if (personalCollection(sources)) {
        // This file is parsed with the library's tag count and name width, so its heads line up by
        // index with the library's heads.
        const std::string userPath = sources.files.AddFilePath(vlm::entry::kTags);
        if (!tagFileLimit(files.m_fileUserTags, userPath, tags.m_nTags, tags.m_nTagNameWidth, false, limit) ||
            !readRequired(files.m_fileUserTags, userPath, bytes, limit, tooLong))
            return false;
        if (tooLong) return damaged(sources, {userPath, "the file is longer than its tag counts allow"}, true);
        std::vector<TagHead> heads;
        std::vector<AllTagInFile> occurrences;
        const auto userUnits = static_cast<std::uint32_t>(3 * sources.library.g_nCollectionBooks);
        if (const auto refused =
                ReadPersonalTagFile(bytes, tags.m_nTags, tags.m_nTagNameWidth, userUnits, heads, occurrences, userPath))
            return damaged(sources, *refused, true);
        TagMergeLayout layout;
        layout.libraryBooks = static_cast<std::uint32_t>(sources.library.g_nLibraryBooks);
        layout.personalBooks = static_cast<std::uint32_t>(sources.library.g_nCollectionBooks);
        layout.libraryEnds = sources.library.g_anPartEnd;
        // The joined table keeps the personal block ends as the bases of the next blocks.
        layout.personalEnds = {sources.library.g_anPartBase[1], sources.library.g_anPartBase[2], 0};
        MergePersonalTags(tags, heads, occurrences, layout);
    }
    // The defaults are set after any merge, once the tag count is final. They replace nothing when
    // switches were saved.
    SelectionBytes& switches = TagSwitches(sources.settings);
    DefaultTagSwitches(switches.count, switches.bytes, tags.m_nTags);
    return true;
}

bool ReadGroups(const FrameLibrarySources& sources) {
    // The entry is chosen by the interface language, so only that language's names are loaded.
    const std::string path = sources.files.FilePath(GroupFileEntry(sources.files.UiLanguage));
    CFileA file;
    std::string bytes;
    bool tooLong = false;
    if (!readRequired(file, path, bytes, kMaxGroupFileBytes, tooLong)) return false;
    // Unlike the tag files, a group file is closed as soon as it has been read.
    file.Close();
    if (tooLong) return damaged(sources, {path, "the file is longer than its offsets can reach"}, false);
    std::vector<std::string> names;
    if (const auto refused = ReadGroupFile(bytes, names, path)) return damaged(sources, *refused, false);
    sources.libraryGroups = static_cast<int>(names.size());
    sources.library.g_aGroupNames = std::move(names);
    // The reset lets ReadUserGroups size the choices with zero personal groups when there is no
    // collection.
    sources.userGroups = 0;
    return true;
}

bool ReadUserGroups(const FrameLibrarySources& sources) {
    if (personalCollection(sources)) {
        const std::string path = sources.files.AddFilePath(GroupFileEntry(sources.files.UiLanguage));
        CFileA file;
        std::string bytes;
        bool tooLong = false;
        if (!readRequired(file, path, bytes, kMaxGroupFileBytes, tooLong)) return false;
        file.Close();
        if (tooLong) return damaged(sources, {path, "the file is longer than its offsets can reach"}, true);
        std::vector<std::string> names;
        if (const auto refused = ReadGroupFile(bytes, names, path)) return damaged(sources, *refused, true);
        sources.userGroups = static_cast<int>(names.size());
        // The personal names follow the library's, so group libraryGroups + i is personal group i.
        sources.library.g_aGroupNames.insert(sources.library.g_aGroupNames.end(), names.begin(), names.end());
    }
    SelectionBytes& choice = BookGroupChoice(sources.settings);
    // This runs with or without a personal collection, so the choices always match the final group
    // counts.
    SizeGroupChoices(sources.libraryGroups, sources.userGroups, choice.count, choice.bytes, sources.rangeGroups);
    return true;
}

}  // namespace vlm::frame
