/*
 * Imports an MDB book list into the wizard state in two passes over the records read. The first
 * pass turns group numbers beyond the known groups into new groups with default names. The second
 * pass copies each record into the editor row, completes it with CompleteImportedRow and checks it
 * with CheckRow, appending it to the rows if both pass. Each failure leaves a line in an error log
 * beside the database, which ImportMdbBookList opens before the passes and closes after them.
 * ImportMdbBookList then asks the summary questions, can remove every appended row, and drives the
 * windows through the hooks.
 */
#include "import/core/book_list_import.h"

#include "app/core/interface_texts.h"
#include "app/core/message_asker.h"
#include "app/core/message_numbers.h"
#include "app/core/path_in_text.h"
#include "app/core/ui_string_numbers.h"
#include "import/core/karbar_data.h"
#include "import/core/mdb_book_list.h"
#include "platform/asker.h"
#include "platform/checked_format.h"

#include <QString>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;
using namespace vlm::import;

namespace {

// CompleteImportedRow refuses text files larger than this many bytes.
constexpr std::uint64_t kMaxTextFileBytes = 30000000;
constexpr char kErrorLogName[] = "Velmora2Err.txt";

bool IsInteger(const std::string& text) {
    // A sign counts only when characters follow it: "-" and "" are not integers, while "+12" and
    // "-3" are.
    std::size_t i = text.size() > 1 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size()) return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// strtoll reads the leading digits and gives 0 when there are none.
long long Number(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

}  // namespace

std::string vlm::import::UnknownGroupName(int language, std::uint32_t number) {
    // "غير مفهرس %d", "دسته بندي نشده %d" and "Unknown category %d" in code page 1256.
    static const char* const kFormats[] = {
        "\xDB\xED\xD1\x20\xE3\xDD\xE5\xD1\xD3\x20",
        "\xCF\xD3\xCA\xE5\x20\xC8\xE4\xCF\xED\x20\xE4\xD4\xCF\xE5\x20",
        "Unknown category ",
    };
    // The language is clamped, so any value above 2 gives the English text and any value below 0
    // the Arabic one; the number is appended in decimal.
    return kFormats[std::clamp(language, 0, 2)] + std::to_string(number);
}

void CKarbarData::LogLine(const std::string& line) {
    // Without an open log the line is dropped; each written line ends with CR LF.
    if (!m_fileErrorLog.IsOpen()) return;
    const std::string text = line + "\r\n";
    m_fileErrorLog.Write(text.data(), static_cast<std::uint32_t>(text.size()));
}

// Fills the editor row's derived fields from the imported ones and returns 1 if the row can go on
// to the check, or 0 after logging the reason.
int CKarbarData::CompleteImportedRow(int groupCount, int uiLanguage) {
    BookTableKarbar& row = m_EditRow;
    const long long record = m_nRecord;
    if (row[Molaf].empty()) {
        LogLine(vlm::formatChecked(UiText(vlm::ui_string::kRequiredFieldEmpty), {record}));
        return 0;
    }
    // The list names the file in the program's code; the disk in the system's encoding.
    const FileNameCode fileNames = FileNames();
    // The folder set by ImportMdbBookList already ends in a slash, so the file name is appended
    // directly.
    const std::string path = m_strMdbFolder + fileNames.OnDisk(row[Molaf]);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        LogLine(vlm::formatChecked(UiText(vlm::ui_string::kTextFileNotFound), {record, path}));
        return 0;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    // A failed size query also counts as a file over the limit.
    if (ec || size > kMaxTextFileBytes) {
        LogLine(vlm::formatChecked(UiText(vlm::ui_string::kTextFileSizeLimit), {30LL}));
        return 0;
    }
    row[NameFile] = path;
    const fs::path text(row[Molaf]);
    // The attachment is a zip beside the text file with the same stem, so book.txt looks for
    // book.zip; without one, both attachment fields are cleared.
    const std::string zipName = text.stem().string() + ".zip";
    const std::string zipPath = (fs::path(path).parent_path() / fileNames.OnDisk(zipName)).string();
    if (fs::is_regular_file(zipPath, ec)) {
        row[MasirFileMolhaq] = zipPath;
        row[FileMolhaq] = zipName;
    } else {
        row[MasirFileMolhaq].clear();
        row[FileMolhaq].clear();
    }
    // The book number is the row's future position, one past the rows already held.
    row[ShomareKetab] = std::to_string(m_aRows.size() + 1);

    // A language number that is not an integer, is negative, or lies beyond either the count or
    // the name list falls back to language 0.
    const long long language = IsInteger(row[ZabanNo]) ? Number(row[ZabanNo]) : -1;
    const bool knownLanguage = language >= 0 && language < m_nTextLanguageCount &&
                               static_cast<std::size_t>(language) < m_saTextLanguages.size();
    row[ZabanNo] = knownLanguage ? std::to_string(language) : "0";
    row[Zaban] = m_saTextLanguages.empty() ? std::string() : m_saTextLanguages[knownLanguage ? static_cast<std::size_t>(language) : 0];
    // Any non-zero number gives the Yes text; zero or a non-number gives the No text.
    row[RealPage] = UiText(Number(row[RealPageNo]) != 0 ? vlm::ui_string::kChoiceYes : vlm::ui_string::kChoiceNo);
    row[Makhtut] = UiText(Number(row[MakhtutNo]) != 0 ? vlm::ui_string::kChoiceYes : vlm::ui_string::kChoiceNo);

    // A missing group is a missing required field; a number no group has
    // (below 1, or beyond the known ones and not added) is named in the log.
    if (row[GroupNo].empty()) {
        LogLine(vlm::formatChecked(UiText(vlm::ui_string::kRequiredFieldEmpty), {record}));
        return 0;
    }
    long long group = IsInteger(row[GroupNo]) ? Number(row[GroupNo]) : 0;
    // A number above the known groups maps to the group made for it in the first pass: with
    // groupCount 10 and unknown numbers 15 and 40 listed, 40 becomes 12. An unlisted number
    // becomes 0 and fails the check below.
    if (group > groupCount) {
        const auto it = std::find(m_adwUnknownGroups.begin(), m_adwUnknownGroups.end(), static_cast<std::uint32_t>(group));
        group = it == m_adwUnknownGroups.end() ? 0 : groupCount + 1 + (it - m_adwUnknownGroups.begin());
    }
    const auto& names = m_saGroupNames[static_cast<std::size_t>(std::clamp(uiLanguage, 0, 2))];
    if (group < 1 || static_cast<std::size_t>(group) > names.size()) {
        LogLine(vlm::formatChecked(UiText(vlm::ui_string::kUnknownGroupNumber), {record, row[GroupNo]}));
        return 0;
    }
    row[GroupNo] = std::to_string(group);
    row[Group] = names[static_cast<std::size_t>(group - 1)];
    return 1;
}

BookListImportResult vlm::import::ImportBookListRecords(CKarbarData& karbar, const BookListTable& table,
                                                        const BookListImportHooks& hooks) {
    // m_anColumn gives each book-list field its column in the row, so names and types are stored
    // by row column.
    for (int i = 0; i < kBookListFields; ++i) {
        const auto column = static_cast<std::size_t>(karbar.m_anColumn[static_cast<std::size_t>(i)]);
        karbar.m_astrFieldName[column] = table.fieldNames[static_cast<std::size_t>(i)];
        karbar.m_anFieldType[column] = table.fieldTypes[static_cast<std::size_t>(i)];
    }
    BookListImportResult result;
    const int n = static_cast<int>(table.records.size());
    // An empty table still records field names and types but imports nothing.
    if (n == 0) return result;

    // First pass: group numbers beyond the known groups. Numbers an earlier
    // import of this run added keep their groups and their places.
    const std::size_t known = karbar.m_adwUnknownGroups.size();
    constexpr int kGroupField = 5;
    for (const auto& record : table.records) {
        const std::string& text = record[kGroupField];
        if (text.empty() || !IsInteger(text)) continue;
        const long long g = Number(text);
        // Numbers above the known groups that fit in 32 bits are collected, each only once.
        if (g <= hooks.groupCount || g > 0xFFFFFFFFLL) continue;
        if (std::find(karbar.m_adwUnknownGroups.begin(), karbar.m_adwUnknownGroups.end(), static_cast<std::uint32_t>(g)) ==
            karbar.m_adwUnknownGroups.end())
            karbar.m_adwUnknownGroups.push_back(static_cast<std::uint32_t>(g));
    }
    if (karbar.m_adwUnknownGroups.size() > known) {
        // Only the newly found numbers are sorted, so numbers from an earlier import keep their
        // order and therefore their group numbers.
        std::sort(karbar.m_adwUnknownGroups.begin() + static_cast<std::ptrdiff_t>(known), karbar.m_adwUnknownGroups.end());
        // The new groups follow the known ones and those added before.
        const std::size_t first = static_cast<std::size_t>(hooks.groupCount) + known;
        for (int lang = 0; lang < 3; ++lang) {
            auto& list = karbar.m_saGroupNames[static_cast<std::size_t>(lang)];
            // Padding to groupCount plus the earlier unknown count puts unknown number i at index
            // groupCount plus i, the place CompleteImportedRow maps it to.
            if (list.size() < first) list.resize(first);
            for (std::size_t i = known; i < karbar.m_adwUnknownGroups.size(); ++i)
                list.push_back(UnknownGroupName(lang, karbar.m_adwUnknownGroups[i]));
        }
        // The naming hook runs once, and only when this import added groups.
        if (hooks.nameNewGroups) hooks.nameNewGroups();
    }

    // Second pass.
    int shown = 0;
    karbar.m_nRecord = 1;
    for (const auto& record : table.records) {
        // The editor row is cleared first so that no field of the previous record remains.
        karbar.m_EditRow = {};
        for (int i = 0; i < kBookListFields; ++i)
            karbar.m_EditRow[static_cast<std::size_t>(karbar.m_anColumn[static_cast<std::size_t>(i)])] =
                record[static_cast<std::size_t>(i)];
        if (!karbar.CompleteImportedRow(hooks.groupCount, hooks.uiLanguage)) {
            ++result.failed;
        } else if (karbar.CheckRow(false, true)) {
            karbar.m_aRows.push_back(karbar.m_EditRow);
            ++result.added;
        } else {
            ++result.failed;
        }
        // Progress is sent only when the whole percentage rises: with 250 records it first shows
        // 1% at record 3.
        const int p = static_cast<int>(100LL * karbar.m_nRecord / n);
        if (p > shown && hooks.status) {
            shown = p;
            hooks.status(" " +
                         vlm::formatChecked(karbar.UiText(vlm::ui_string::kBookOfBooks),
                                            {static_cast<long long>(karbar.m_nRecord), static_cast<long long>(n)}) +
                         " " + std::to_string(p) + "%");
        }
        // A stop ends the loop before the counter advances, so m_nRecord names the last record
        // handled.
        if (hooks.stopRequested && hooks.stopRequested()) break;
        ++karbar.m_nRecord;
    }
    // After a full run the counter stands one past n, so it is brought back to n.
    if (karbar.m_nRecord > n) karbar.m_nRecord = n;
    if (hooks.status) hooks.status({});
    return result;
}

BookListImportResult vlm::import::ImportMdbBookList(CKarbarData& karbar, const std::string& path,
                                                    const BookListImportHooks& hooks) {
    vlm::MessageAsker* asker = karbar.m_services.asker;
    const vlm::InterfaceTexts* texts = karbar.m_services.texts;
    const fs::path file(path);
    karbar.m_strMdbFolder = file.parent_path().string();
    // The folder gets a trailing slash so that file names can be appended to it.
    if (!karbar.m_strMdbFolder.empty() && karbar.m_strMdbFolder.back() != '/') karbar.m_strMdbFolder += '/';
    const std::string logPath = karbar.m_strMdbFolder + kErrorLogName;
    // modeCreate starts a fresh log for each import; if the log cannot be opened, nothing is read
    // and the result is zero.
    if (!karbar.m_fileErrorLog.Open(logPath, CFileA::modeCreate | CFileA::modeReadWrite | CFileA::shareDenyWrite, 0, 0))
        return {};

    BookListTable table;
    const auto toCode = [texts](const std::string& utf8) {
        // Without the interface texts, the UTF-8 text passes through unchanged.
        return texts ? texts->UnicodeToCode(QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()))) : utf8;
    };
    const BookListOpen opened = ReadMdbBookList(path, table, toCode);
    if (opened != BookListOpen::Ok) {
        if (asker) {
            // Only the open failure names the file; the other two failures show a message without
            // it.
            if (opened == BookListOpen::CannotOpen) asker->MessBox(vlm::message::kRequiredFileNotOpened, vlm::FramedPath(toCode(path)));
            else asker->MessBox(opened == BookListOpen::NoTable ? 98 : 99);
        }
        karbar.m_fileErrorLog.Close();
        return {};
    }
    // Remembered so that a Cancel can remove exactly the rows this import appended.
    const std::size_t rowsBefore = karbar.m_aRows.size();
    BookListImportResult result = ImportBookListRecords(karbar, table, hooks);
    karbar.m_fileErrorLog.Close();
    if (hooks.passesEnded) hooks.passesEnded();

    if (result.failed > 0 && asker) {
        if (result.added == 0) {
            asker->MessBox(vlm::message::kNoRecordAdded);
        } else {
            const int answer = asker->MessBox(
                vlm::message::kGivenText,
                vlm::formatChecked(
                    karbar.UiText(vlm::ui_string::kRecordsAddedKeep),
                    {static_cast<long long>(result.added), static_cast<long long>(result.added + result.failed)}),
                {}, 1);
            // Cancel drops every appended row and reports none added.
            if (answer == vlm::kCancel) {
                karbar.m_aRows.resize(rowsBefore);
                result.added = 0;
            }
        }
    }
    if (hooks.fillList) hooks.fillList(result.added);
    // The log is offered after any failure, whether or not rows were kept.
    if (result.failed > 0 && asker && asker->MessBox(vlm::message::kSomeRecordsNotAdded) == vlm::kYes && hooks.showLog)
        hooks.showLog(logPath);
    return result;
}
