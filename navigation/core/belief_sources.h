#pragma once
// The sources of a book of the beliefs tree: passages of the book, each a
// short text with its main-text position, listed in the book-information
// file of the book's collection. The book's record gives the source table's
// offset (bytes 204) and its count (bytes 222); a table holds 12-byte
// records {u32 text offset, u32 unused, u32 main-text position}; the texts
// lie back to back without terminators, and the first record of a collection
// gives where that collection's texts end (bytes 212). The two slots are the
// format-2 page table's, free in a book paged in format 1.
#include "app/core/books_inf.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vlm { class LibraryData; }

namespace vlm::nav {

inline constexpr std::size_t kSourceRecordSize = 12;

struct BeliefSource {
    std::string text;           // program code
    std::uint32_t position = 0;  // main-text position of the passage
    std::uint32_t end = 0;       // the next source's position; the main text's length for the last
};

// What the sources are read from; LibraryData in the program, bytes in tests.
class BeliefSourceData {
public:
    virtual ~BeliefSourceData() = default;
    virtual int bookCount() const = 0;
    // The first and last book of book's collection.
    virtual int firstBookOf(int book) const = 0;
    virtual int lastBookOf(int book) const = 0;
    virtual const _BooksInf* info(int book) const = 0;
    // [begin, end) of book's collection file; false when it lies outside.
    virtual bool read(int book, std::uint64_t begin, std::uint64_t end, std::string& out) = 0;
    virtual std::uint64_t mainTextLength(int book) const = 0;
    // The collection file of book, for the damaged-file message.
    virtual std::string fileOf(int book) const = 0;
};

// The book a tree key names: its leading digits; 0 when it has none or names
// no book of the program.
int BookOfKey(const std::string& key, int bookCount);

// The source texts of a book and the table bytes.
enum class SourcesRead { Read, Damaged };
// A table or text outside the file, or a text that ends before it starts,
// makes the file damaged; sources is then empty. The last source's text
// ends where the next book of the collection that has sources begins its
// texts, or at the collection's end.
SourcesRead ReadBeliefSources(BeliefSourceData& data, int book, std::vector<BeliefSource>& sources);
// One source's record (book's table entry r), for opening it.
bool ReadSourcePosition(BeliefSourceData& data, int book, int r, std::uint32_t& position);

// "b%06d%07d%01d%07d%07d": book, 0, 0, position, end.
std::string SourceCardKey(int book, std::uint32_t position, std::uint32_t end);

// The application's data files as sources.
class LibrarySourceData : public BeliefSourceData {
public:
    explicit LibrarySourceData(LibraryData& data) : m_data(data) {}
    int bookCount() const override;
    int firstBookOf(int book) const override;
    int lastBookOf(int book) const override;
    const _BooksInf* info(int book) const override;
    bool read(int book, std::uint64_t begin, std::uint64_t end, std::string& out) override;
    std::uint64_t mainTextLength(int book) const override;
    std::string fileOf(int book) const override;

private:
    LibraryData& m_data;
};

}  // namespace vlm::nav
