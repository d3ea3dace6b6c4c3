/*
 * Reads and writes the settings file as one flat run of little-endian fields in a fixed order.
 * visitFields holds that order; serialiseSettings runs it with a Writer and parseSettings with a
 * Reader, so the two cannot disagree. A file that ends between fields is read as far as it goes
 * and reported as Truncated. A count that runs past the end makes the file Damaged, and nothing is
 * taken from it.
 */
#include "app/core/settings_file.h"

#include "platform/le_bytes.h"

#include <bit>
#include <cstring>

namespace vlm {

namespace {

// One visit of every field in file order; the reader and the writer share it
// so the two orders cannot drift apart.
template <typename Visitor>
void visitFields(SettingsValues& s, Visitor& v) {
    v.i32(s.checkDataFiles);
    v.i32(s.recordFilterChoice);
    v.i32(s.conditionFirstListWords);
    v.i32(s.conditionFirstListSingle);
    v.i32(s.conditionSecondList);
    v.i32(s.conditionNumber);
    v.i32(s.emptySearchListFromTools);
    v.i32(s.emptySimilarityList);
    v.i32(s.saveSearchesAutomatically);
    v.i32(s.backupSubjectTree);
    v.i32(s.backupComments);
    v.i32(s.ConfirmStop);
    v.i32(s.showAllMessages);
    v.i32(s.askCardTitle);
    v.i32(s.g_nExportType);
    // Arrays are visited element by element with no count, so their lengths are part of the
    // format.
    for (auto& x : s.resultExportSwitches) v.i32(x);
    for (auto& x : s.resultExportSizes) v.i32(x);
    for (auto& x : s.listExportSwitches) v.i32(x);
    for (auto& x : s.printBlockSwitches) v.i32(x);
    v.i32(s.ScrollDelay);
    v.i32(s.attachmentsOption);
    v.i32(s.syncPictureWithText);
    v.i32(s.descriptiveSaveName);
    v.i32(s.fileOption);
    v.i32(s.pictureMode);
    v.i32(s.firstPictureMode0);
    v.i32(s.firstPictureMode1);
    v.i32(s.firstFileOption);
    v.i32(s.pictureRowMode);
    v.i32(s.pictureSize);
    v.i32(s.g_nMaxOpenBooks);
    v.i32(s.g_nBackgroundPicture);
    v.u8(s.TypingLanguage);
    v.i32(s.subjectSheetShown);
    v.i32(s.bookListGroupMode);
    v.placement(s.g_wpMainWindow);
    v.i32(s.favouritesRow);
    v.i32(s.commentsRow);
    v.i32(s.allContentsRow);
    // Selections and the window list are the only fields with a count, so they alone make the
    // file's length vary.
    v.selection(s.groupSelection);
    v.selection(s.tagSelection);
    v.i32(s.booksListRow);
    v.i32(s.helpIndexRow);
    v.i32(s.reserved57);
    v.i32(s.helpFoundRow);
    v.i32(s.commentsColumn);
    v.i32(s.allContentsColumn);
    v.i32(s.booksListColumn);
    v.i32(s.rangeBooksColumn);
    v.i32(s.selectedCardsColumn);
    v.i32(s.beliefsCardsColumn);
    v.windows(s.g_pSavedWindows);
    v.i32(s.showSearchHits);
    v.i32(s.showCardMarks);
    v.i32(s.showCommentMarks);
    v.i32(s.g_nActiveBook);
    v.i32(s.subjectCardScope);
    v.i32(s.beliefsScope);
    v.i32(s.rulingsScope);
    v.i32(s.subjectCardsWithChildren);
    v.i32(s.beliefsWithChildren);
    v.i32(s.rulingsWithChildren);
    v.i32(s.contentsSync);
    v.i32(s.showContents);
    v.i32(s.commentsCurrentBook);
    v.i32(s.toolsCurrentBook);
    for (auto& x : s.appendicesCurrentBook) v.i32(x);
    v.i32(s.searchResultsSplitter);
    v.i32(s.subjectBackupSplitter);
    v.i32(s.resultBackupSplitter);
    v.i32(s.commentBackupSplitter);
    v.i32(s.appendicesSplitter);
    v.f32(s.jpegQuality);
    v.i32(s.archiveShare);
    v.u64(s.archiveQuota);
    v.i32(s.jpegCodec);
    v.i32(s.rawCodec);
    v.i32(s.lastPictureSaveType);
    // If the file ends before any field, the result is Truncated, and that field and all after it
    // keep the values s held before the parse.
    v.i32(s.helpZoom);
}

struct Writer {
    std::string out;
    // Signed values are stored as their 32-bit pattern, so -1 is written as four 0xFF bytes.
    void i32(std::int32_t& v) { vlm::appendU32(out, static_cast<std::uint32_t>(v)); }
    void u8(std::uint8_t& v) { vlm::appendU8(out, v); }
    void u64(std::uint64_t& v) { vlm::appendU64(out, v); }
    // The float's bits are copied as they are, so 100.0f comes back exactly.
    void f32(float& v) { vlm::appendU32(out, std::bit_cast<std::uint32_t>(v)); }
    void placement(WindowPlacement& p) { p.append(out); }
    void selection(SelectionBytes& sel) {
        // A selection never built is written empty rather than as a count of -1.
        const std::uint32_t n = sel.count < 0 ? 0u : static_cast<std::uint32_t>(sel.bytes.size());
        vlm::appendU32(out, n);
        for (std::uint32_t i = 0; i < n; ++i) out.push_back(static_cast<char>(sel.bytes[i]));
    }
    void windows(std::vector<WindowRecord>& w) {
        vlm::appendU32(out, static_cast<std::uint32_t>(w.size()));
        for (auto& r : w) {
            // Each window is written as u32 book, u8 reserved, u32 first and caret positions, then
            // the placement; the Reader takes them in this order.
            vlm::appendU32(out, static_cast<std::uint32_t>(r.book));
            vlm::appendU8(out, r.reserved);
            vlm::appendU32(out, static_cast<std::uint32_t>(r.firstPos));
            vlm::appendU32(out, static_cast<std::uint32_t>(r.caretPos));
            r.placement.append(out);
        }
    }
};

struct Reader {
    const std::string& in;
    std::size_t at = 0;
    bool stopped = false;  // the file ended at a field
    bool damaged = false;  // a count points past the end

    bool have(std::size_t n) {
        if (stopped || damaged) return false;
        // at never passes in.size(), so this subtraction cannot wrap. Once the read has stopped or
        // found damage, every later field is skipped and keeps its value.
        if (in.size() - at < n) {
            stopped = true;
            return false;
        }
        return true;
    }
    void i32(std::int32_t& v) {
        if (!have(4)) return;
        v = static_cast<std::int32_t>(vlm::LeReader(in, at).u32());
        at += 4;
    }
    void u8(std::uint8_t& v) {
        if (!have(1)) return;
        v = static_cast<std::uint8_t>(in[at]);
        at += 1;
    }
    void u64(std::uint64_t& v) {
        if (!have(8)) return;
        v = vlm::LeReader(in, at).u64();
        at += 8;
    }
    void f32(float& v) {
        if (!have(4)) return;
        v = std::bit_cast<float>(vlm::LeReader(in, at).u32());
        at += 4;
    }
    void placement(WindowPlacement& p) {
        if (!have(WindowPlacement::kSize)) return;
        p = WindowPlacement::parse(in, at);
        // A window saved minimized is read back as shown normally.
        if (p.showCmd == WindowPlacement::kShowMinimized) p.showCmd = WindowPlacement::kShowNormal;
        at += WindowPlacement::kSize;
    }
    // Reads a count and checks that count x size bytes follow it.
    bool count(std::size_t recordSize, std::uint32_t& n) {
        if (!have(4)) return false;
        n = vlm::LeReader(in, at).u32();
        // Multiplied in 64 bits so a huge count cannot wrap. have(4) left at least 4 bytes, so the
        // subtraction cannot wrap either. Example: a count of 10 with a record size of 30 needs
        // 300 bytes; with 200 left after the count, the file is damaged.
        if (static_cast<std::uint64_t>(n) * recordSize > in.size() - at - 4) {
            damaged = true;
            return false;
        }
        at += 4;
        return true;
    }
    void selection(SelectionBytes& sel) {
        std::uint32_t n = 0;
        if (!count(1, n)) return;
        // The read count is the stored length, so a selection written empty comes back with count
        // 0, not -1.
        sel.count = static_cast<std::int32_t>(n);
        sel.bytes.assign(in.begin() + static_cast<std::ptrdiff_t>(at), in.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    }
    void windows(std::vector<WindowRecord>& w) {
        std::uint32_t n = 0;
        if (!count(WindowRecord::kSize, n)) return;
        // The list is cleared only after the count has passed its check, so a damaged count leaves
        // w as it was.
        w.clear();
        w.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            WindowRecord r;
            vlm::LeReader fields(in, at);
            r.book = static_cast<std::int32_t>(fields.u32());
            r.reserved = fields.u8();
            r.firstPos = static_cast<std::int32_t>(fields.u32());
            r.caretPos = static_cast<std::int32_t>(fields.u32());
            // The placement follows the 13 bytes of fixed fields (4 + 1 + 4 + 4) the field reader
            // has taken.
            r.placement = WindowPlacement::parse(in, fields.position());
            w.push_back(r);
            at += WindowRecord::kSize;
        }
    }
};

}  // namespace

// Sets defaults for the picture and file options; other fields are not touched.
void SetDefaultOptions1(SettingsValues& s) {
    s.attachmentsOption = s.syncPictureWithText = s.descriptiveSaveName = s.fileOption = 1;
    s.pictureMode = s.firstPictureMode0 = 0;
    s.firstPictureMode1 = s.firstFileOption = s.pictureRowMode = s.pictureSize = 1;
    s.jpegQuality = 100.0f;
}

// Sets defaults for the search, backup, export and book options; other fields are not touched.
void SetDefaultOptions2(SettingsValues& s) {
    s.recordFilterChoice = 1;
    s.conditionFirstListSingle = 0;
    s.conditionFirstListWords = 2;
    s.conditionSecondList = 0;
    s.conditionNumber = 5;
    s.emptySearchListFromTools = s.emptySimilarityList = 1;
    s.saveSearchesAutomatically = 0;
    s.backupSubjectTree = s.backupComments = s.showAllMessages = 1;
    s.askCardTitle = 0;
    s.g_nExportType = 0;
    s.resultExportSwitches = {1, 1, 1, 1, 1};
    s.resultExportSizes = {200, 200};
    s.listExportSwitches = {1, 1, 0, 1, 1};
    s.printBlockSwitches = {1, 1, 0, 1, 1};
    s.g_nMaxOpenBooks = 6;
    s.g_nBackgroundPicture = 1;
}

std::string serialiseSettings(const SettingsValues& values) {
    // visitFields needs a mutable reference, so the Writer runs over a copy and values stays
    // const.
    SettingsValues copy = values;
    Writer w;
    visitFields(copy, w);
    return std::move(w.out);
}

SettingsReadResult parseSettings(const std::string& bytes, SettingsValues& s) {
    // The Reader fills a copy started from s, so fields past a truncation keep s's values and a
    // damaged file leaves s unchanged.
    SettingsValues read = s;
    Reader r{bytes};
    visitFields(read, r);
    if (r.damaged) return {SettingsParse::Damaged, 0};
    s = std::move(read);
    // r.at counts the bytes taken. With 2 bytes left where an i32 is due, the read stops and at
    // points at those 2 bytes.
    return {r.stopped ? SettingsParse::Truncated : SettingsParse::Complete, r.at};
}

}  // namespace vlm
