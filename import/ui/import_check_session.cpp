/*
 * Sets up the check & correct page over the program's library. The constructor opens the coded
 * table file. Only if its directory reads does it load the check rules, tags and text languages
 * into the karbar state; the work folders are made either way. MakePage builds the page and gives
 * it the value tables only when the file was ready. Sources gathers the header values, counts,
 * names and paths the collection writer needs.
 */
#include "import/ui/import_check_session.h"

#include "app/core/data_file_entries.h"
#include "app/core/library_data.h"
#include "app/core/program_lists.h"
#include "app/core/share.h"
#include "import/core/karbar_data.h"
#include "import/ui/karbar_d4_1.h"
#include "platform/le_bytes.h"

#include <fstream>

namespace vlm::import {

namespace {

// A little-endian u16 at offset of a file; 0 when the file is shorter.
std::uint16_t FileU16(const std::string& path, std::streamoff offset) {
    std::ifstream in(path, std::ios::binary);
    char b[2] = {0, 0};
    // A missing file, a seek past the end and a short read all give 0, so absent data files read
    // as zeros.
    if (!in.seekg(offset) || !in.read(b, 2)) return 0;
    return LeReader(std::string_view(b, 2)).u16();
}

}  // namespace

ImportCheckSession::ImportCheckSession(CShare& share, const LibraryData& library, const ProgramLists& lists,
                                       CKarbarData& karbar)
    : m_share(share), m_library(library), m_lists(lists), m_karbar(karbar), m_tables(m_engine, &share) {
    const std::string tables = share.FilePath(vlm::entry::kTableDump);
    // Short-circuit order: an empty path skips Open, and a failed Open skips ReadTableDirectory.
    m_bReady = !tables.empty() && m_engine.Open(tables) && m_engine.ReadTableDirectory();
    if (m_bReady) {
        karbar.ReadChControl(m_engine);
        karbar.ReadTags(m_engine);
        karbar.FindTextLanguages(m_engine);
    }
    karbar.CreateWorkFolders(share.m_folders.pathcoding);
}

std::unique_ptr<CKarbarD4_1> ImportCheckSession::MakePage(QWidget* parent, bool standalone) {
    auto page = std::make_unique<CKarbarD4_1>(m_karbar, parent);
    page->m_bStandalone = standalone ? 1 : 0;
    page->m_pValueTables = m_bReady ? &m_tables : nullptr;
    page->m_strIniPath = m_share.m_strIniPath;
    page->m_strAttachFolder = m_share.m_folders.pathattach;
    // The callback holds this, so it is usable only while the session lives.
    page->m_clearDataFolder = [this] { m_karbar.ClearDataFolder(m_share.AddFileTable, m_share.m_folders.pathattach); };
    page->m_sources = Sources();
    page->ensureInitialised();
    return page;
}

CollectionSources ImportCheckSession::Sources() {
    CollectionSources s;
    const std::string dictionary = m_share.FilePath(vlm::entry::kDictionaryHeader);
    s.wordLength = FileU16(dictionary, 110);
    s.dictionaryValueA = FileU16(dictionary, 120);
    s.dictionaryValueB = FileU16(dictionary, 122);
    s.toolsValueA = FileU16(m_share.FilePath(vlm::entry::kToolWords), 0);
    s.toolsValueB = FileU16(m_share.FilePath(vlm::entry::kToolWords), 2);
    s.libraryBookCount = static_cast<std::uint32_t>(m_library.g_nLibraryBooks);
    // The group files hold the personal groups alone: the library's come first in the lists.
    s.libraryGroupCount = m_lists.g_nLibraryGroups;
    s.userName = m_share.m_strUserName;
    s.organizationName = m_share.m_strOrganizationName;
    s.exeVersion = m_share.m_strExeVersion;
    s.dataVersion = m_share.m_strDataVersion;
    s.mergeVersion = m_share.m_strMergeVersion;
    s.codingVersion = m_share.m_strCodingVersion;
    s.tablePath = m_share.FilePath(vlm::entry::kTableDump);
    s.statusPath = m_share.FilePath(vlm::entry::kStatus);
    // When the file was not ready, hasTable answers false for every name without touching the
    // engine.
    s.hasTable = [this](const std::string& table) { return m_bReady && m_engine.FindTable(table) >= 0; };
    return s;
}

}  // namespace vlm::import
