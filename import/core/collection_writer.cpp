#include "app/core/cod_engin.h"
#include "import/core/collection_writer.h"

#include "app/core/books_inf.h"
#include "platform/le_bytes.h"
#include "app/core/message_numbers.h"
#include "app/core/share.h"
#include "app/core/message_asker.h"
#include "app/core/group_file.h"
#include "app/core/ui_string_numbers.h"
#include "import/core/karbar_data.h"
#include "import/core/kept_books.h"
#include "import/core/text_converter.h"
#include "platform/checked_format.h"

#include <filesystem>
#include <limits>
#include <set>
#include <system_error>

namespace fs = std::filesystem;
using namespace vlm::import;
using vlm::appendU16;
using vlm::appendU32;

namespace {

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

void AppendString(std::string& out, const std::string& text) {
    vlm::appendU32(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

bool WriteAll(CFileA& file, const std::string& bytes) {
    file.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return true;
}

void ShowUiMessage(const CKarbarData& karbar, int uiString, const std::string& argument) {
    if (karbar.m_services.asker)
        karbar.Ask(vlm::message::kGivenText, vlm::formatChecked(karbar.UiText(uiString), {argument}));
}

// Message 14 with the details.
void ReportError(const CKarbarData& karbar, const std::string& details) {
    karbar.Ask(vlm::message::kErrorOccurred, details);
}

// Message 164 naming a path the tables cannot hold in the program's code.
void ReportNameOutsideCode(const CKarbarData& karbar, const std::string& path) {
    if (karbar.m_services.asker) karbar.m_services.asker->MessBoxNaming(vlm::message::kFileNameOutsideCodeTable, path);
}

}  // namespace

namespace vlm::import {

bool GroupFileBytes(const std::vector<std::string>& names, std::string& out) {
    std::size_t lastStart = 2 * names.size() + 2;
    for (std::size_t i = 0; i + 1 < names.size(); ++i) lastStart += names[i].size();
    if (names.size() > std::numeric_limits<std::uint16_t>::max() ||
        (!names.empty() && lastStart > std::numeric_limits<std::uint16_t>::max())) {
        out.clear();
        return false;
    }
    out = vlm::WriteGroupFile(names);
    return true;
}

std::vector<std::string> BooksTableTexts(const BookTableKarbar& row, int bookNumber, const std::string& madeFrom,
                                         const std::string& attachPath) {
    std::vector<std::string> texts(kBookColumns);
    for (int j = 0; j < kBookColumns; ++j) {
        const int column = kPositionColumn[static_cast<std::size_t>(j)];
        switch (column) {
        case ShomareKetab: texts[j] = std::to_string(bookNumber); break;
        case NameKetab: texts[j] = "@ " + row[NameKetab]; break;
        case Molaf: texts[j] = Upper(row[Molaf]); break;
        case NameFile: texts[j] = madeFrom; break;
        case MasirFileMolhaq: texts[j] = attachPath; break;
        default: texts[j] = row[static_cast<std::size_t>(column)]; break;
        }
    }
    return texts;
}

}  // namespace vlm::import

int CKarbarData::WriteCollection(int bCopy, const CollectionSources& sources) {
    const unsigned create = CFileA::modeCreate | CFileA::modeReadWrite | CFileA::shareDenyWrite;
    // Paths go into the descriptor and the books table in the program's code,
    // and only when the collection maker can find them again from it.
    const FileNameCode names = FileNames();
    std::vector<std::string> folderTexts;
    for (const std::string* path : std::initializer_list<const std::string*>{
             &m_folders.m_strInputFolder, &m_folders.m_strAttachFolder, &m_folders.m_strDataFolder,
             &m_folders.m_strCodingFolder, &m_folders.m_strTempFolder, &sources.tablePath, &sources.statusPath}) {
        const std::optional<std::string> code = names.Exactly(*path);
        if (!code) {
            ReportNameOutsideCode(*this, *path);
            return 0;
        }
        folderTexts.push_back(*code);
    }
    CFileA descriptor;
    if (!descriptor.Open(m_folders.m_strCodingFolder + "shvnintr.fce", create)) return 0;
    std::string head;
    appendU16(head, sources.dictionaryValueA);
    appendU16(head, sources.dictionaryValueB);
    appendU16(head, sources.wordLength);
    appendU32(head, sources.libraryBookCount);
    appendU16(head, sources.toolsValueA);
    appendU16(head, sources.toolsValueB);
    for (const std::string* text : {&sources.userName, &sources.organizationName, &sources.exeVersion,
                                    &sources.dataVersion, &sources.mergeVersion, &sources.codingVersion})
        AppendString(head, *text);
    for (const std::string& text : folderTexts) AppendString(head, text);
    WriteAll(descriptor, head);

    CFileA table;
    if (!table.Open(m_folders.m_strDataFolder + "add_F1012", create)) return 0;
    if (!sources.hasTable || !sources.hasTable("bookslist")) {
        ShowUiMessage(*this, vlm::ui_string::kTableNotInTableFile, "bookslist");
        return 0;
    }
    // The input folder is measured before the texts are listed; every file
    // in it gets its write bit, for the collection maker rewrites them.
    CCodEngin measure;
    measure.m_strBaseFolder = m_folders.m_strCodingFolder;
    m_nInputFolderSize = measure.FolderSize(m_folders.m_strInputFolder);

    const std::size_t n = m_aRows.size();
    std::string count;
    appendU32(count, static_cast<std::uint32_t>(n));
    WriteAll(descriptor, count);

    // Each record's field offsets are absolute: the first text follows the records.
    std::vector<_BooksInf> records(n);
    std::uint64_t offset = static_cast<std::uint64_t>(n) * vlm::kBooksInfSize;
    std::string texts;
    std::vector<std::string> textPaths;
    for (std::size_t s = 0; s < n; ++s) {
        const BookTableKarbar& row = m_aRows[s];
        const std::string upperName = Upper(row[Molaf]);
        std::string textPath = row[NameFile], attachPath = row[MasirFileMolhaq];
        // The book's identity names the file it was made from: the copy in
        // the input folder is gone once the collection is made, and a
        // restored copy stands for the file its installed book named. A
        // folder the program's code cannot name leaves the file's name alone.
        // A file picked from the restore folder by hand stands for nothing: its name alone.
        const bool restored = !m_strRestoreFolder.empty() && textPath.rfind(m_strRestoreFolder, 0) == 0;
        const std::string madeFrom = restored ? RowMadeFrom(row) : textPath;
        const std::optional<std::string> chosen = madeFrom.empty() ? std::nullopt : names.Spelled(madeFrom);
        for (auto [path, folder] : {std::pair{&textPath, &m_folders.m_strInputFolder},
                                    std::pair{&attachPath, &m_folders.m_strAttachFolder}}) {
            if (path->empty()) continue;
            const std::string moved = PathInFolder(*path, *folder, names);
            if (moved == *path) continue;
            if (bCopy) {
                std::error_code ec;
                fs::copy_file(*path, moved, fs::copy_options::overwrite_existing, ec);
                if (ec) {
                    // A stale copy from an earlier run must not be handed over as this book.
                    CShare::FileNotFoundMess(*path);
                    return 0;
                }
            }
            *path = moved;
        }
        std::optional<std::string> textCode = names.Exactly(textPath), attachCode = names.Exactly(attachPath);
        if (!textCode || !attachCode) {
            ReportNameOutsideCode(*this, textCode ? attachPath : textPath);
            return 0;
        }
        const std::vector<std::string> fields =
            BooksTableTexts(row, static_cast<int>(s) + 1, chosen.value_or(row[Molaf]), *attachCode);
        for (int j = 0; j < kBookColumns; ++j) {
            if (offset > std::numeric_limits<std::uint32_t>::max()) {
                ReportError(*this, m_folders.m_strDataFolder + "add_F1012: the books table passes 4 GB");
                return 0;
            }
            records[s].fieldOffsets[static_cast<std::size_t>(j)] = static_cast<std::uint32_t>(offset);
            texts += fields[static_cast<std::size_t>(j)];
            offset += fields[static_cast<std::size_t>(j)].size();
        }
        if (textPath.empty()) {
            ShowUiMessage(*this, vlm::ui_string::kBookHasNoTextFile, upperName);
            return 0;
        }
        CFileA text;
        if (!text.Open(textPath, CFileA::modeRead | CFileA::shareDenyWrite)) return 0;
        textPaths.push_back(*textCode);
        if (text.GetLength() == 0) {
            ShowUiMessage(*this, vlm::ui_string::kBookTextFileEmpty, upperName);
            return 0;
        }
    }
    std::string recordBytes;
    for (const _BooksInf& record : records) {
        // Only the 25 field offsets are set; the rest of each record is 0.
        std::string bytes;
        for (int j = 0; j < kBookColumns; ++j) appendU32(bytes, record.fieldOffsets[static_cast<std::size_t>(j)]);
        bytes.resize(vlm::kBooksInfSize, '\0');
        recordBytes += bytes;
    }
    WriteAll(table, recordBytes + texts);
    std::string pathList;
    for (const std::string& path : textPaths) AppendString(pathList, path);
    WriteAll(descriptor, pathList);

    // Personal groups only: the names after the library's, Arabic, English, Farsi.
    const std::size_t first = static_cast<std::size_t>(std::max(0, sources.libraryGroupCount));
    const std::size_t groups = m_saGroupNames[0].size() > first ? m_saGroupNames[0].size() - first : 0;
    const std::pair<const char*, int> groupFiles[] = {{"add_F1024", 0}, {"add_F1025", 2}, {"add_F1026", 1}};
    std::string groupBytes[3];
    for (int f = 0; f < 3; ++f) {
        const std::vector<std::string>& list = m_saGroupNames[static_cast<std::size_t>(groupFiles[f].second)];
        std::vector<std::string> names(groups);
        for (std::size_t g = 0; g < groups; ++g)
            if (first + g < list.size()) names[g] = list[first + g];
        if (!GroupFileBytes(names, groupBytes[f])) {
            ReportError(*this, m_folders.m_strDataFolder + groupFiles[f].first +
                        ": the group names pass the 65,535 bytes its offsets can reach");
            return 0;
        }
    }
    CFileA groupFile[3];
    for (int f = 0; f < 3; ++f)
        if (!groupFile[f].Open(m_folders.m_strDataFolder + groupFiles[f].first, create)) return 0;
    for (int f = 0; f < 3; ++f) WriteAll(groupFile[f], groupBytes[f]);

    // Which installed book each row came from, whatever the user corrected
    // in it: the notes of a book whose text stays go along with it.
    BookOrigins origins;
    origins.restoredBooks = static_cast<std::uint32_t>(std::max(0, m_nFirstChosenRow));
    std::set<int> taken;
    for (const BookTableKarbar& row : m_aRows) {
        const std::optional<int> origin = RowOrigin(row);
        // A row copied with its origin would name its book twice: the first keeps it.
        const bool fits = origin && static_cast<std::uint32_t>(*origin) < origins.restoredBooks && taken.insert(*origin).second;
        origins.rows.push_back(fits ? *origin : -1);
    }
    CFileA originsFile;
    if (!originsFile.Open(m_folders.m_strDataFolder + kBookOriginsFile, create)) return 0;
    WriteAll(originsFile, BookOriginsBytes(origins));
    return 1;
}
