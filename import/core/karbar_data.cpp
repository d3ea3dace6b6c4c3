/*
 * Implements the wizard's shared data: reading an installed collection's books file into rows,
 * loading group names and text languages, checking the edit row, building a row's information
 * text, and clearing state and work folders. ReadBooksFile builds each row in m_EditRow field by
 * field, turns the file paths into disk names, numbers the row, runs CheckRow and appends the row
 * to m_aRows. CheckRow and its helpers compare m_EditRow with m_aRows and skip the row being
 * edited while m_bEditing is set. A failure goes through Refuse, either as a message or as a line
 * in the error log. Without m_services, Ask returns 0, Trace does nothing and UiText is empty.
 */
#include "import/core/karbar_data.h"

#include "app/core/damaged_file.h"
#include "app/core/interface_texts.h"
#include "app/core/message_asker.h"
#include "app/core/message_numbers.h"
#include "app/core/path_in_text.h"
#include "app/core/step_trace.h"
#include "app/core/group_file.h"
#include "app/core/ui_string_numbers.h"
#include "platform/checked_format.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;
using namespace vlm::import;

namespace {

// The wizard's own angle-quotation replacements (code page 1256 U+2039, U+203A).
constexpr char kDefaultAngleReplacement[] = "\x8B\x9B";

// An empty text counts as all digits, so an empty book number passes the check in CheckRow.
bool AllDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// path lies inside folder (both made absolute and normal; no ".." escapes).
bool InsideFolder(const std::string& path, const fs::path& folder) {
    if (path.empty()) return false;
    std::error_code ec;
    // weakly_canonical resolves the part of the path that exists and normalises the rest, so
    // "a/../b" cannot pass for a path under a.
    const fs::path file = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) return false;
    const fs::path rel = file.lexically_relative(folder);
    // rel is empty when the two paths share no base (for example, another root), begins with ".."
    // when the file is outside, and is "." for the folder itself; all three are rejected.
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

}  // namespace

std::string CKarbarData::UiText(int n) const { return m_services.texts ? m_services.texts->UiString(n) : std::string(); }

// Each call queries all 256 codes again, so loops should build the table once, as ReadBooksFile
// does.
FileNameCode CKarbarData::FileNames() const { return FileNameCode::Of(m_services.texts); }

BookTableKarbar CKarbarData::ShownRow(const BookTableKarbar& row) const {
    BookTableKarbar shown = row;
    const FileNameCode names = FileNames();
    for (const int column : {static_cast<int>(NameFile), static_cast<int>(MasirFileMolhaq)})
        shown[static_cast<std::size_t>(column)] = names.Shown(row[static_cast<std::size_t>(column)]);
    return shown;
}

int CKarbarData::Ask(int number, const std::string& text, const std::string& caption, int type) const {
    return m_services.asker ? m_services.asker->MessBox(number, text, caption, type) : 0;
}

void CKarbarData::Trace(const std::string& text) const {
    if (m_services.trace) m_services.trace->TraceLog(text);
}

CKarbarData::CKarbarData() {
    std::copy(kPositionColumn.begin(), kPositionColumn.end(), m_anColumn.begin());
    std::copy(kColumnRequired.begin(), kColumnRequired.end(), m_abRequired.begin());
    std::copy(kColumnMaxLength.begin(), kColumnMaxLength.end(), m_anMaxLength.begin());
    m_strAngleReplacement = kDefaultAngleReplacement;
}

// The file begins with m_nInfCount fixed-size records, each holding the start offsets of its
// book's fields further on. The caller must set m_nInfCount first. m_aBooksInf is replaced, while
// rows are appended to m_aRows.
bool CKarbarData::ReadBooksFile(const std::string& path) {
    CFileA file;
    if (!file.Open(path, CFileA::modeRead | CFileA::shareDenyWrite)) return false;
    const std::uint64_t size = file.GetLength();
    // The personal collection's damaged-file message names the file; the
    // reason goes to the trace.
    const auto damaged = [&](const char* reason) {
        Trace(path + ": " + reason);
        Ask(vlm::message::kCollectionFileDamaged, path);
        return false;
    };
    // The count is checked against the file size before the buffer is allocated; a negative count
    // is refused as well.
    if (m_nInfCount < 0 || static_cast<std::uint64_t>(m_nInfCount) * vlm::kBooksInfSize > size)
        return damaged("more book records than the file holds");
    std::string records(static_cast<std::size_t>(m_nInfCount) * vlm::kBooksInfSize, '\0');
    if (m_nInfCount > 0 && file.ReadAt(0, records.data(), static_cast<std::uint32_t>(records.size())) != records.size())
        return damaged("the book records are cut short");
    m_aBooksInf.clear();
    for (int i = 0; i < m_nInfCount; ++i)
        m_aBooksInf.push_back(vlm::parseBooksInf(
            std::string_view(records).substr(static_cast<std::size_t>(i) * vlm::kBooksInfSize, vlm::kBooksInfSize)));

    // An empty or reversed range gives an empty field rather than an error; only an end past the
    // file fails.
    const auto readField = [&](std::uint64_t begin, std::uint64_t end, std::string& out) {
        out.clear();
        if (end <= begin) return true;
        if (end > size) return false;
        out.resize(static_cast<std::size_t>(end - begin));
        return file.ReadAt(begin, out.data(), static_cast<std::uint32_t>(out.size())) == out.size();
    };
    const FileNameCode names = FileNames();
    for (int i = 0; i < m_nInfCount; ++i) {
        const auto& offsets = m_aBooksInf[static_cast<std::size_t>(i)].fieldOffsets;
        m_EditRow = {};
        // A field ends where the next one begins. The last field's end comes from the record's own
        // slot 25 when it is valid, then from the next record's first field, and for the last
        // record from the first record's pageTable1, falling back to the file size when that lies
        // before the field or past the file.
        for (int j = 0; j < kBookColumns; ++j) {
            std::uint64_t end = 0;
            if (j < kBookColumns - 1) {
                end = offsets[static_cast<std::size_t>(j) + 1];
            } else if (offsets[25] >= offsets[24] && offsets[25] != 0) {
                end = offsets[25];  // an installed collection: the record ends its own field
            } else if (i + 1 < m_nInfCount) {
                end = m_aBooksInf[static_cast<std::size_t>(i) + 1].fieldOffsets[0];
            } else {
                end = m_aBooksInf.front().pageTable1;
                if (end < offsets[24] || end > size) end = size;
            }
            // m_anColumn maps a field's position in the file to its column in the row.
            if (!readField(offsets[static_cast<std::size_t>(j)], end,
                           m_EditRow[static_cast<std::size_t>(m_anColumn[static_cast<std::size_t>(j)])]))
                return damaged("a catalogue field lies past the end of the file");
        }
        // The table holds the paths in the program's code; a row, as the file system names them.
        for (const int column : {static_cast<int>(NameFile), static_cast<int>(MasirFileMolhaq)})
            m_EditRow[static_cast<std::size_t>(column)] = names.OnDisk(m_EditRow[static_cast<std::size_t>(column)]);
        // Numbers count on from the rows already held: with 3 rows in m_aRows, this row gets "4".
        m_EditRow[ShomareKetab] = std::to_string(m_aRows.size() + 1);
        // CheckRow runs in message mode with renaming; the row is appended whatever it returns.
        CheckRow(true, false);
        m_aRows.push_back(m_EditRow);
    }
    return true;
}

void CKarbarData::LoadGroupsAndLanguages(const GroupFileSources& sources, const std::vector<std::string>& tagNames) {
    m_adwUnknownGroups.clear();
    const std::size_t all = static_cast<std::size_t>(std::max(0, sources.libraryGroupCount + sources.personalGroupCount));
    // Each language list holds library groups first, then personal ones, and starts as empty
    // names, so missing names stay empty at their index.
    for (auto& list : m_saGroupNames) list.assign(all, {});
    // Gives false only when the file cannot be opened; a file over the size limit gives an empty
    // list and true.
    const auto readNames = [](const std::string& path, std::vector<std::string>& names) {
        CFileA file;
        if (!file.Open(path, CFileA::modeRead | CFileA::shareDenyWrite)) return false;
        // A file too long or damaged for its offsets gives no names.
        names.clear();
        if (file.GetLength() > vlm::kMaxGroupFileBytes) return true;
        std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
        // A short read shrinks the buffer to the bytes actually read.
        bytes.resize(file.ReadAt(0, bytes.data(), static_cast<std::uint32_t>(bytes.size())));
        vlm::ReadGroupFile(bytes, names, path);
        return true;
    };
    for (std::size_t lang = 0; lang < 3; ++lang) {
        std::vector<std::string> names;
        // A file that cannot be opened stops the remaining languages, which keep their empty
        // names.
        if (!readNames(sources.libraryFiles[lang], names)) break;
        // Names beyond the group count are dropped; fewer names leave the rest of that part empty.
        const std::size_t library = std::min<std::size_t>(names.size(), static_cast<std::size_t>(std::max(0, sources.libraryGroupCount)));
        std::copy_n(names.begin(), library, m_saGroupNames[lang].begin());
        if (sources.personalGroupCount <= 0) continue;
        if (!readNames(sources.personalFiles[lang], names)) break;
        const std::size_t personal = std::min<std::size_t>(names.size(), static_cast<std::size_t>(sources.personalGroupCount));
        // Personal names start at index libraryGroupCount, right after the library's.
        std::copy_n(names.begin(), personal, m_saGroupNames[lang].begin() + static_cast<std::ptrdiff_t>(sources.libraryGroupCount));
    }
    m_saTextLanguages.clear();
    for (const std::string& tag : tagNames) {
        const std::size_t at = tag.find(kTextLanguageMarker);
        // A tag name is padded to its width with 0 bytes, which are not part of the language's name.
        if (at != std::string::npos) {
            // The language name is whatever follows the marker in the tag name.
            const std::string name = tag.substr(at + kTextLanguageMarker.size());
            m_saTextLanguages.push_back(name.substr(0, name.find('\0')));
        }
    }
}

// Always returns 0 so CheckRow can return its result directly. Message mode shows the message
// alone; report mode writes UI string reportString, formatted with the current record number
// m_nRecord, only if the log is open.
int CKarbarData::Refuse(int message, int reportString, bool bReport) {
    if (!bReport) {
        Ask(message);
        return 0;
    }
    if (m_fileErrorLog.IsOpen()) {
        const std::string line =
            vlm::formatChecked(UiText(reportString), {static_cast<long long>(m_nRecord)}) + "\r\n";
        m_fileErrorLog.Write(line.data(), static_cast<std::uint32_t>(line.size()));
    }
    return 0;
}

bool CKarbarData::TakenByOtherRow(int column, const std::string& value) const {
    for (std::size_t r = 0; r < m_aRows.size(); ++r) {
        // While a row is being edited, its own stored copy must not count as a clash.
        if (m_bEditing == 1 && static_cast<int>(r) == m_nEditIndex) continue;
        if (m_aRows[r][static_cast<std::size_t>(column)] == value) return true;
    }
    return false;
}

// The extension is split off only when no slash follows the last dot. For example, "a/b.txt" gives
// "a/b_1.txt", and "d.v/f" gives "d.v/f_1". k rises until a name is free, which happens because
// there are finitely many rows.
std::string CKarbarData::FreeName(int column, const std::string& name, bool keepExtension) const {
    std::string base = name, extension;
    if (keepExtension) {
        const std::size_t dot = name.find_last_of('.');
        if (dot != std::string::npos && name.find_first_of("/\\", dot) == std::string::npos) {
            base = name.substr(0, dot);
            extension = name.substr(dot);
        }
    }
    for (int k = 1;; ++k) {
        std::string candidate = base + "_" + std::to_string(k) + extension;
        if (!TakenByOtherRow(column, candidate)) return candidate;
    }
}

int CKarbarData::CheckRow(bool bRename, bool bReport) {
    BookTableKarbar& row = m_EditRow;
    // A part number of "0" means no part and is cleared before the required check, as is the
    // title's "@ " mark.
    if (row[Joz] == "0") row[Joz].clear();
    if (row[NameKetab].rfind("@ ", 0) == 0) row[NameKetab].erase(0, 2);

    // Columns are checked in order and the first empty required field or too-long field decides
    // the refusal.
    for (int c = 0; c < kBookColumns; ++c) {
        const std::string& text = row[static_cast<std::size_t>(c)];
        if (text.empty() && m_abRequired[static_cast<std::size_t>(c)])
            return Refuse(vlm::message::kRequiredFieldEmpty, vlm::ui_string::kRequiredFieldEmpty, bReport);
        const int limit = m_anMaxLength[static_cast<std::size_t>(c)];
        if (limit != kNoLimit && text.size() > static_cast<std::size_t>(limit))
            return Refuse(vlm::message::kFieldTooLong, vlm::ui_string::kFieldTooLong, bReport);
    }
    const auto renamed = [&](std::string& value, const std::string& newName) {
        Ask(vlm::message::kGivenText, vlm::formatChecked(UiText(vlm::ui_string::kNameGivenInstead), {newName, value}));
        value = newName;
    };
    // A file name used by another row is refused, or replaced by a free name after the user is
    // told.
    for (const int column : {static_cast<int>(Molaf), static_cast<int>(FileMolhaq)}) {
        std::string& value = row[static_cast<std::size_t>(column)];
        if (value.empty() || !TakenByOtherRow(column, value)) continue;
        if (!bRename)
            return Refuse(vlm::message::kFileUsedByAnotherBook, vlm::ui_string::kFileUsedByAnotherBook, bReport);
        renamed(value, FreeName(column, value, true));
    }
    // A row with the same title, part and author as another gets one new title; the loop stops
    // after the first match.
    for (std::size_t r = 0; r < m_aRows.size(); ++r) {
        if (m_bEditing == 1 && static_cast<int>(r) == m_nEditIndex) continue;
        const BookTableKarbar& other = m_aRows[r];
        if (other[NameKetab] != row[NameKetab] || other[Joz] != row[Joz] || other[NameMoalef] != row[NameMoalef])
            continue;
        if (!bRename) return Refuse(vlm::message::kSameBookInList, vlm::ui_string::kSameBookInList, bReport);
        renamed(row[NameKetab], FreeName(NameKetab, row[NameKetab], false));
        break;
    }
    // The book number is checked last, after any renaming.
    if (!AllDigits(row[ShomareKetab]))
        return Refuse(vlm::message::kBookNumberDigitsOnly, vlm::ui_string::kBookNumberDigitsOnly, bReport);
    return 1;
}

// Static and given its UI-string source, so it works without the services; lines follow kLines'
// order.
std::string CKarbarData::BookInfoText(const BookTableKarbar& row, const std::function<std::string(int)>& uiString,
                                      const std::string& lineBreak) {
    // The archive's name and path take the labels the book list gives them
    // (889, 888), not the text file's (588, 485) a second time.
    // The text language goes beside the language label (597).
    static constexpr std::pair<int, int> kLines[] = {
        {NameKetab, 127}, {NameMoalef, 126}, {Joz, 125},       {SaleVafat, 124}, {Group, 123},
        {Makhtut, 599},   {Zaban, 597},      {RealPage, 747},  {Tahqiq, 436},    {NobateChap, 437},
        {SaleChap, 438},  {Chap, 439},       {Nasher, 440},    {Shabek, 441},    {Molahezat, 442},
        {Molaf, 588},     {NameFile, 485},   {FileMolhaq, 889}, {MasirFileMolhaq, 888}};
    std::string text;
    for (const auto& [column, label] : kLines) {
        const std::string& value = row[static_cast<std::size_t>(column)];
        // Paths read left to right as a whole where the text is drawn right to left.
        const bool path = column == NameFile || column == MasirFileMolhaq;
        text += uiString(label) + " : " + (path && !value.empty() ? vlm::FramedPath(value) : value) + lineBreak;
    }
    return text;
}

int CKarbarData::RemoveALl(const std::string& tempFolder) {
    std::error_code ec;
    // Only a real folder bounds what is deleted: an empty restore folder would
    // make every path "inside" it.
    fs::path restore;
    // The restore folder is made absolute and canonical so that InsideFolder compares like with
    // like.
    if (!m_strRestoreFolder.empty()) restore = fs::weakly_canonical(fs::absolute(m_strRestoreFolder, ec), ec);
    // has_relative_path rejects a bare root such as "/", under which every path would count as
    // inside.
    if (!restore.empty() && !ec && restore.has_relative_path()) {
        for (const BookTableKarbar& row : m_aRows)
            for (const int column : {static_cast<int>(NameFile), static_cast<int>(MasirFileMolhaq)}) {
                const std::string& path = row[static_cast<std::size_t>(column)];
                // Deletion errors go into ec and are ignored, so one undeletable file does not
                // stop the rest.
                if (InsideFolder(path, restore)) fs::remove(path, ec);
            }
        // The restore folder is removed only when nothing is left in it.
        if (fs::is_directory(restore, ec) && fs::is_empty(restore, ec)) fs::remove(restore, ec);
    }
    if (!tempFolder.empty()) fs::remove(tempFolder + "Tempfile", ec);

    // The state is cleared only after the deletion above, which reads the paths from m_aRows.
    m_aBooksInf.clear();
    m_aRows.clear();
    m_EditRow = {};
    for (auto& list : m_saGroupNames) list.clear();
    m_saTextLanguages.clear();
    m_saGroupChoice.clear();
    m_saControlTexts.clear();
    m_aTagsInText.clear();
    m_aTagDefs.clear();
    m_adwUnknownGroups.clear();
    Trace("karbard3_1 line 655, End of RemoveALl");
    return 1;
}

int CKarbarData::CreateWorkFolders(const std::string& codingFolder) {
    // Adds a trailing '/': "C:/code" gives "C:/code/input/" and so on. With an empty folder, the
    // fields become bare names such as "input/" and 0 is returned without creating anything.
    const std::string f = codingFolder.empty() || codingFolder.back() == '/' ? codingFolder : codingFolder + "/";
    m_folders.m_strCodingFolder = f;
    m_folders.m_strInputFolder = f + "input/";
    m_folders.m_strAttachFolder = f + "input/";
    m_folders.m_strTempFolder = f + "temp/";
    m_folders.m_strDataFolder = f + "data/";
    if (f.empty()) return 0;
    // The attachment folder is the input folder, so it is not created separately.
    for (const std::string& folder : {f, m_folders.m_strInputFolder, m_folders.m_strTempFolder, m_folders.m_strDataFolder}) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        // Success is judged by the folder existing afterwards, not by create_directories' result,
        // so an existing folder passes.
        if (!fs::is_directory(folder, ec)) return 0;
    }
    return 1;
}

void CKarbarData::ClearDataFolder(const std::vector<std::string>& addFileTable, const std::string& personalFolder) {
    if (personalFolder.empty() || m_folders.m_strDataFolder.empty()) return;
    for (const std::string& path : addFileTable) {
        // Each personal-collection path maps to the same relative path under the data folder. For
        // example, personalFolder "/p/" and path "/p/b/x" give data folder + "b/x". Paths outside
        // personalFolder or containing ".." are skipped.
        if (path.rfind(personalFolder, 0) != 0) continue;
        const std::string rest = path.substr(personalFolder.size());
        if (rest.empty() || rest.find("..") != std::string::npos) continue;
        std::error_code ec;
        const fs::path stale = m_folders.m_strDataFolder + rest;
        // Owner write permission is added first so that a read-only copy can be removed; errors
        // are ignored.
        fs::permissions(stale, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove(stale, ec);
    }
}
