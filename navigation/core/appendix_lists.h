#pragma once
// What the appendices dialog lists, without its window: the sections of
// the library's and the personal collection's appendix index files, the
// entries of a section (all of them, or only one book's), each entry's row
// (its key, section and name, and its place text), the entries that cover
// a position of a book, and an entry's bytes streamed from its attachment
// data file. Nothing of the entries is kept: rows are read when asked for.
#include "app/core/appendix_index.h"
#include "app/core/book_table.h"
#include "app/core/page_index.h"
#include "navigation/core/place_text.h"
#include "reader/core/attachment_source.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CShare;
namespace vlm { class LibraryData; }

namespace vlm::nav {

struct AppendixSectionRow {
    std::uint16_t number = 0;
    std::string name;  // program code
};

struct AppendixEntryRow {
    std::string key;      // the 53-character entry key
    std::string section;  // "%02d%s": section number and the entry's name
    std::string place;    // the place text
};

class AppendixLists : public reader::AttachmentSource {
public:
    // libraryNames: the library's section names (UI strings 975 + i), the
    // personal file's stored names are shown as they are.
    AppendixLists(LibraryData& data, CShare* share, PlaceWords words, std::vector<std::string> libraryNames);

    // Reads both files' heads; a damaged file lists nothing and is reported.
    void Load();
    std::function<void(const DamagedFile& file, bool personal)> m_damaged;

    // book: program-wide, 0-based; the book's appendices flag of its information record.
    bool BookHasAppendices(int book) const;

    // The sections list: every library section without a filter or book,
    // else the sections of the book's collection that hold the book.
    std::vector<AppendixSectionRow> Sections(bool filter, int book);
    // Makes section s current: every entry of both files, or only the book's.
    void SelectSection(std::uint16_t s, bool filter, int book);
    int EntryCount() const { return static_cast<int>(m_nLibraryCount + m_nPersonalCount); }
    std::uint32_t LibraryCount() const { return m_nLibraryCount; }
    // Row i of the current section; nothing when it cannot be read.
    std::optional<AppendixEntryRow> EntryRow(int i);
    // Column c of row i (0 key, 1 section and name, 2 place), for the virtual list.
    std::string Cell(int i, int c);

    // The entries that cover position of book (program-wide, 0-based): true
    // when they differ from the previous call's (half-open ranges).
    bool FindAppendicesAt(int book, int position) override;
    const std::vector<MolhaqArray>& Found() const override { return m_found; }
    // The bytes of a found entry of book (program-wide, 0-based), at most kAttachmentLimit.
    bool ReadAttachment(int book, const MolhaqArray& entry, std::string& bytes, std::string& error) override;
    static constexpr std::uint32_t kAttachmentLimit = 256u << 20;
    std::uint32_t SectionZeroCount() const { return m_nSectionZeroCount; }

    // Streams size bytes of the entry named by key to sink in blocks; false
    // when its data file is unknown or the bytes do not lie inside it.
    bool ReadEntryBytes(const AppendixKey& key, std::uint16_t section,
                        const std::function<bool(const char* bytes, std::size_t size)>& sink);

    AppendixIndex& Index(bool personal) { return personal ? m_personal : m_library; }
    bool HasPersonal() const { return m_bPersonal; }

private:
    std::vector<std::string> SectionNames(bool personal) const;

    LibraryData& m_data;
    CPageA m_pages;
    PlaceWords m_words;
    std::vector<std::string> m_libraryNames;
    std::unique_ptr<FileByteSource> m_librarySource, m_personalSource;
    AppendixIndex m_library, m_personal;
    bool m_bPersonal = false;

    // The current section and its listed records.
    std::uint16_t m_nSection = 0;
    std::uint32_t m_nLibraryFirst = 0, m_nLibraryCount = 0;
    std::uint32_t m_nPersonalFirst = 0, m_nPersonalCount = 0;
    // The last row read, which the three columns of a row share.
    int m_nRowCached = -1;
    AppendixEntryRow m_rowCache;
    int m_nPagesBook = -1;
    std::string m_strBookLabel;

    std::vector<MolhaqArray> m_found;
    std::uint32_t m_nSectionZeroCount = 0;
};

}  // namespace vlm::nav
