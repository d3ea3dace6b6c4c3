#pragma once
// The check & correct page of the personal-book wizard over the running
// program's library: the check's rules read from the coded table file, the
// value checks over the same file, the work folders under the ini's coding
// folder, and what Next hands the collection writer. The wizard's loop
// makes one of these for the page; it lives as long as the page.
#include "app/core/cod_engin.h"
#include "import/core/collection_writer.h"
#include "import/core/value_check_tables.h"

#include <memory>

class CKarbarData;
class CKarbarD4_1;
class CShare;
class QWidget;

namespace vlm {
struct ProgramLists;
class LibraryData;
}

namespace vlm::import {

class ImportCheckSession {
public:
    // Loads the rules into karbar and makes its work folders; ready() says
    // whether the coded table file could be read.
    ImportCheckSession(CShare& share, const LibraryData& library, const ProgramLists& lists, CKarbarData& karbar);
    bool ready() const { return m_bReady; }
    // The page, wired to this session's tables and the program's files.
    std::unique_ptr<CKarbarD4_1> MakePage(QWidget* parent, bool standalone = false);
    // What the collection writer reads besides the rows (the check page's Next
    // and the collection page's Finish in add mode).
    CollectionSources Sources();

private:
    CShare& m_share;
    const LibraryData& m_library;
    const ProgramLists& m_lists;
    CKarbarData& m_karbar;
    CCodEngin m_engine;
    vlm::import::CodedValueCheckTables m_tables;
    bool m_bReady = false;
};

}  // namespace vlm::import
