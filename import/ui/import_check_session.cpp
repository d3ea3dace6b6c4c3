#include "import/ui/import_check_session.h"

#include "platform/le_bytes.h"
#include "app/core/data_file_entries.h"
#include "app/ui/vlm1_app.h"
#include "import/core/karbar_data.h"
#include "import/ui/karbar_d4_1.h"

#include <fstream>

namespace vlm::import {

namespace {

// A little-endian u16 at offset of a file; 0 when the file is shorter.
std::uint16_t FileU16(const std::string& path, std::streamoff offset) {
    std::ifstream in(path, std::ios::binary);
    char b[2] = {0, 0};
    if (!in.seekg(offset) || !in.read(b, 2)) return 0;
    return LeReader(std::string_view(b, 2)).u16();
}

}  // namespace

ImportCheckSession::ImportCheckSession(Cvlm1App& app, CKarbarData& karbar)
    : m_app(app), m_karbar(karbar), m_tables(m_engine, &app) {
    const std::string tables = app.FilePath(vlm::entry::kTableDump);
    m_bReady = !tables.empty() && m_engine.Open(tables) && m_engine.ReadTableDirectory();
    if (m_bReady) {
        karbar.ReadChControl(m_engine);
        karbar.ReadTags(m_engine);
        karbar.FindTextLanguages(m_engine);
    }
    karbar.CreateWorkFolders(app.m_folders.pathcoding);
}

std::unique_ptr<CKarbarD4_1> ImportCheckSession::MakePage(QWidget* parent, bool standalone) {
    auto page = std::make_unique<CKarbarD4_1>(m_karbar, parent);
    page->m_bStandalone = standalone ? 1 : 0;
    page->m_pValueTables = m_bReady ? &m_tables : nullptr;
    page->m_strIniPath = m_app.m_strIniPath;
    page->m_strAttachFolder = m_app.m_folders.pathattach;
    page->m_clearDataFolder = [this] { m_karbar.ClearDataFolder(m_app.AddFileTable, m_app.m_folders.pathattach); };
    page->m_sources = Sources();
    page->ensureInitialised();
    return page;
}

CollectionSources ImportCheckSession::Sources() {
    CollectionSources s;
    const std::string dictionary = m_app.FilePath(vlm::entry::kDictionaryHeader);
    s.wordLength = FileU16(dictionary, 110);
    s.dictionaryValueA = FileU16(dictionary, 120);
    s.dictionaryValueB = FileU16(dictionary, 122);
    s.toolsValueA = FileU16(m_app.FilePath(vlm::entry::kToolWords), 0);
    s.toolsValueB = FileU16(m_app.FilePath(vlm::entry::kToolWords), 2);
    s.libraryBookCount = static_cast<std::uint32_t>(m_app.g_nLibraryBooks);
    // The group files hold the personal groups alone: the library's come first in the lists.
    s.libraryGroupCount = m_app.g_nLibraryGroups;
    s.userName = m_app.m_strUserName;
    s.organizationName = m_app.m_strOrganizationName;
    s.exeVersion = m_app.m_strExeVersion;
    s.dataVersion = m_app.m_strDataVersion;
    s.mergeVersion = m_app.m_strMergeVersion;
    s.codingVersion = m_app.m_strCodingVersion;
    s.tablePath = m_app.FilePath(vlm::entry::kTableDump);
    s.statusPath = m_app.FilePath(vlm::entry::kStatus);
    s.hasTable = [this](const std::string& table) { return m_bReady && m_engine.FindTable(table) >= 0; };
    return s;
}

}  // namespace vlm::import
