#pragma once
// The appendix index file (entry 41 of the library and of the personal
// collection): u16 S sections, u16 L name width, S section heads (L name
// bytes, u32 record count, u32 name-table offset, u32 first-record offset),
// the 33-byte entry records of each section sorted by book (signed), and per
// section a table of u32 name offsets (the name of entry f runs from offset f
// to offset f + 1). Records and names are read on demand with positional
// reads; every count and offset is checked against the file before it is
// used, so a damaged file lists less, never reads outside itself.
#include "app/core/damaged_file.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CFileA;

namespace vlm {

inline constexpr int kAppendixRecordSize = 33;
// A name longer than this is refused as damaged data.
inline constexpr std::uint32_t kAppendixNameLimit = 4096;

struct AppendixRec {
    std::uint32_t nameIndex = 0;
    std::uint16_t section = 0;
    std::int32_t book = 0;   // 0-based within the file's collection
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::uint8_t part = 0;   // 0 main text, 1 commentary, 2 footnotes
    std::uint64_t dataOffset = 0;
    std::uint16_t dataFile = 0;  // number of the attachment data file within the section
    std::uint32_t size = 0;
    bool operator==(const AppendixRec&) const = default;
};

AppendixRec parseAppendixRecord(std::string_view bytes);
std::string appendixRecordBytes(const AppendixRec& r);

// One section of one file (CMolhaqs).
struct CMolhaqs {
    std::string m_strName;            // stored name, program code
    std::uint32_t m_nCount = 0;       // entry records
    std::uint32_t m_nNameTable = 0;   // offset of the name-offset table
    std::uint32_t m_nRecords = 0;     // offset of the first record
};

// Reads bytes of a file; the appendix readers take one so that the open
// data files and test bytes read alike.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Length() const = 0;
    // count bytes at offset; false when they do not lie inside the source.
    virtual bool ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count) = 0;
};

class FileByteSource : public ByteSource {
public:
    explicit FileByteSource(CFileA& file) : m_file(file) {}
    std::uint64_t Length() const override;
    bool ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count) override;

private:
    CFileA& m_file;
};

class StringByteSource : public ByteSource {
public:
    explicit StringByteSource(std::string bytes) : m_bytes(std::move(bytes)) {}
    std::uint64_t Length() const override { return m_bytes.size(); }
    bool ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count) override;

private:
    std::string m_bytes;
};

class AppendixIndex {
public:
    // Reads the head. An empty source is a collection without appendices
    // (no section, not damaged). A head or section that does not fit the
    // file leaves no section and reports the file.
    bool Load(ByteSource& source, const std::string& path);
    bool Loaded() const { return m_pSource != nullptr; }
    void Clear();

    std::uint16_t SectionCount() const { return static_cast<std::uint16_t>(m_aSections.size()); }
    std::uint16_t NameWidth() const { return m_nNameWidth; }
    const std::vector<CMolhaqs>& Sections() const { return m_aSections; }

    // Record i of section s; nothing when it lies outside the file.
    std::optional<AppendixRec> Record(std::uint16_t s, std::uint32_t i);
    // The name of entry f of section s; nothing when its offsets do not fit.
    std::optional<std::string> EntryName(std::uint16_t s, std::uint32_t f);
    // Binary search (FindBook): the index of a record of book in section s, -1 when none.
    std::int64_t FindBook(std::uint16_t s, std::int32_t book);
    // The book's records in section s: first index and count (0 when none).
    struct Span {
        std::uint32_t first = 0, count = 0;
    };
    Span BookSpan(std::uint16_t s, std::int32_t book);

    std::function<void(const DamagedFile&)> m_damaged;

private:
    void Damaged(const std::string& reason);

    ByteSource* m_pSource = nullptr;
    std::string m_strPath;
    std::uint16_t m_nNameWidth = 0;
    std::vector<CMolhaqs> m_aSections;
    bool m_bReported = false;
};

// A found entry (MolhaqArray): what covers a main-text position.
struct MolhaqArray {
    std::uint16_t section = 0;
    std::uint64_t dataOffset = 0;
    std::uint16_t dataFile = 0;
    std::uint32_t size = 0;
    std::string label;  // "%s:%s": section name and the entry's name up to its first '.'
    std::string name;
    std::int32_t start = 0, end = 0;
    std::uint32_t indexInBook = 0;  // among the book's records of its section
};

// The entries of book (0-based in the index's collection) whose range covers
// position (start <= position < end), section by section; sectionNames
// names the sections for the labels. sectionZeroCount gets the number of
// the book's records in section 0.
std::vector<MolhaqArray> FindEntriesAt(AppendixIndex& index, const std::vector<std::string>& sectionNames,
                                       std::int32_t book, std::int32_t position, std::uint32_t& sectionZeroCount);
// Two found lists are the same when they hold the same entries (offset,
// section and data file) in the same order.
bool SameEntries(const std::vector<MolhaqArray>& a, const std::vector<MolhaqArray>& b);

// The index into a collection's table of attachment data files of data file
// number dataFile of section: the files of the earlier sections come first,
// (highest[s] + 1) of section s. Nothing when the table has no such file.
std::optional<std::size_t> AttachmentFileIndex(const std::vector<std::uint16_t>& highest, std::uint16_t section,
                                               std::uint16_t dataFile, std::size_t fileCount);

// The 53-character entry key "b%06d%07d%01d%07d%07d%010u%012llu%02d": the
// card-key fields (program-wide book + 1, position value, part, start, end),
// the size, the data offset and the data-file number.
struct AppendixKey {
    int book = 0;  // program-wide, 1-based
    int positionValue = 0;
    int part = 0;
    int start = 0, end = 0;
    std::uint32_t size = 0;
    std::uint64_t dataOffset = 0;
    int dataFile = 0;
    bool operator==(const AppendixKey&) const = default;
};
inline constexpr std::size_t kAppendixKeyLength = 53;
// Nothing when a field does not fit its width.
std::optional<std::string> formatAppendixKey(const AppendixKey& key);
std::optional<AppendixKey> parseAppendixKey(std::string_view text);

// An entry's name as a file name: " . " back to "."; the last path
// component only, so that a name from the data never leaves the chosen
// folder; empty when nothing usable is left ("..", "/").
std::string AppendixFileName(std::string_view name);

}  // namespace vlm
