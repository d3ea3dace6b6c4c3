#pragma once
// What every page of the personal-book wizard shares: the rows of the books
// being prepared, the group names and text languages, the rules a row must
// meet, the check options and the folders the wizard writes into. One object
// lives for the whole run; each wizard run fills it and RemoveALl empties it.
#include "app/core/books_inf.h"
#include "app/core/filea.h"
#include "import/core/book_row.h"
#include "import/core/collection_writer.h"
#include "import/core/file_name_code.h"
#include "import/core/tag_tables.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vlm::import {

// The coding folder and its work folders, each ending in '/'.
struct CodingFolders {
    std::string m_strCodingFolder, m_strInputFolder, m_strAttachFolder, m_strTempFolder, m_strDataFolder;
};


// Where the group names come from: the library's and the personal
// collection's group files in the order Arabic, Farsi, English, and how many
// groups each collection has.
struct GroupFileSources {
    std::array<std::string, 3> libraryFiles, personalFiles;
    int libraryGroupCount = 0;
    int personalGroupCount = 0;
};

}  // namespace vlm::import

class CCodEngin;

namespace vlm {
class InterfaceTexts;
class MessageAsker;
class StepTrace;
}  // namespace vlm

namespace vlm::import {

// What the wizard's engine shows and reports through; the program's wiring
// sets it. Without it (the tools and the engine tests) nothing is asked or
// traced and UI strings read empty.
struct ImportServices {
    const vlm::InterfaceTexts* texts = nullptr;
    vlm::MessageAsker* asker = nullptr;
    vlm::StepTrace* trace = nullptr;
};

}  // namespace vlm::import

class CKarbarData {
public:
    CKarbarData();

    // Reads m_nInfCount books of an installed collection's books file into
    // rows. False (after message 87 naming the file) when a count, offset or
    // length does not fit the file; rows read before stay.
    bool ReadBooksFile(const std::string& path);
    // The three group-name lists and the text languages (the tag names that
    // hold the text-language marker, without it).
    void LoadGroupsAndLanguages(const vlm::import::GroupFileSources& sources, const std::vector<std::string>& tagNames);
    // 1 when m_EditRow may be stored. Messages in message mode, report lines
    // in m_fileErrorLog in report mode; bRename renames duplicate files and titles.
    int CheckRow(bool bRename, bool bReport);
    // The book-information text of a row: one "label : text" line per column
    // in the order the information dialog shows them.
    static std::string BookInfoText(const BookTableKarbar& row, const std::function<std::string(int)>& uiString,
                                    const std::string& lineBreak);
    // Empties the state and deletes the wizard's prepared files inside the
    // restore folder (never a file outside it). tempFolder ends in '/'.
    int RemoveALl(const std::string& tempFolder);
    // Sets the work folders under codingFolder and creates the missing ones;
    // 1 when all exist afterwards.
    int CreateWorkFolders(const std::string& codingFolder);
    // Writes the collection descriptor, the books table and the group files
    // for the builder; bCopy copies texts and attachment archives into the
    // input folder. 1 when all five files were written completely.
    int WriteCollection(int bCopy, const vlm::import::CollectionSources& sources);
    // The text check's rules from the coded table file (its directory read):
    // control characters, tag definitions, the number of text languages
    // (1 when that table exists). A missing table shows UI string 815 and a
    // damaged one message 5; the rules loaded before stay.
    void ReadChControl(CCodEngin& engine);
    void ReadTags(CCodEngin& engine);
    int FindTextLanguages(CCodEngin& engine);
    // Completes m_EditRow after an MDB record's 18 fields were read: the
    // text file beside the database, its archive, the next book number and
    // the texts of the four choices. 0 skips the record (after a log line,
    // except for an empty group). groupCount: library plus personal groups.
    int CompleteImportedRow(int groupCount, int uiLanguage);
    // One line and CR LF into the import's error log, when it is open.
    void LogLine(const std::string& line);
    // UI string n of the interface language; empty without the services.
    std::string UiText(int n) const;
    // File names between the disk and the tables, through the services' code
    // table (byte for byte without the services).
    vlm::import::FileNameCode FileNames() const;
    // The row as the 8-bit lists and fields show it: a row holds the paths of
    // its text file and archive as the file system names them (NameFile,
    // MasirFileMolhaq) and the file names in the program's code (Molaf,
    // FileMolhaq); the paths are shown in the program's code too.
    BookTableKarbar ShownRow(const BookTableKarbar& row) const;
    // Message number with text through the asker; 0 without one.
    int Ask(int number, const std::string& text = {}, const std::string& caption = {}, int type = 0) const;
    void Trace(const std::string& text) const;

    vlm::import::ImportServices m_services;
    // Deletes the data folder's copies of the personal collection's files.
    void ClearDataFolder(const std::vector<std::string>& addFileTable, const std::string& personalFolder);

    std::string m_strRestoreFolder;
    std::uint64_t m_nCurrentBooksSize = 0;
    std::uint64_t m_nChosenBooksSize = 0;
    // The bytes of the input folder when the collection was last written.
    std::uint64_t m_nInputFolderSize = 0;
    std::array<std::string, 26> m_astrFieldName;
    std::array<int, vlm::import::kBookColumns> m_anColumn{};
    std::array<std::uint16_t, vlm::import::kBookColumns> m_anFieldType{};
    std::array<std::uint8_t, vlm::import::kBookColumns> m_abRequired{};
    std::array<int, vlm::import::kBookColumns> m_anMaxLength{};
    std::array<std::vector<std::string>, 3> m_saGroupNames;  // Arabic, Farsi, English
    std::vector<std::string> m_saTextLanguages;
    std::vector<std::string> m_saGroupChoice;
    std::vector<_BooksInf> m_aBooksInf;
    std::vector<BookTableKarbar> m_aRows;
    BookTableKarbar m_EditRow;
    int m_nEditIndex = 0;
    bool m_bEditing = false;
    bool m_bAddToCollection = false;
    int m_nInfCount = 0;
    int m_nFirstChosenRow = 0;
    bool m_bControlToSpace = true;
    int m_nWordsPerPage = 700;
    int m_nFirstPageNumber = 1;
    std::string m_strAngleReplacement;
    std::string m_strControlCodes;
    std::vector<std::string> m_saControlTexts;
    std::vector<tags_txt> m_aTagsInText;
    std::vector<tags_mdb> m_aTagDefs;
    int m_nTagCount = 0, m_nTextLanguageCount = 0;
    std::vector<std::uint32_t> m_adwUnknownGroups;
    std::string m_strMdbFolder;
    CFileA m_fileErrorLog;
    int m_nRecord = 0;
    vlm::import::CodingFolders m_folders;

private:
    // A failed check: the message, or the report line of UI string reportString.
    int Refuse(int message, int reportString, bool bReport);
    // First free "base_k.ext" (or "title_k") among the other rows' column.
    std::string FreeName(int column, const std::string& name, bool keepExtension) const;
    bool TakenByOtherRow(int column, const std::string& value) const;
};

namespace vlm::import {

// The text-language marker of the tag names ("لغة النص" in the program's code).
inline const std::string kTextLanguageMarker = "\xE1\xDB\xC9\x20\xC7\xE1\xE4\xD5";

}  // namespace vlm::import
