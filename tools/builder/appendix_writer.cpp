/*
 * Builds and writes the appendix index and per-section data files for the library and the personal
 * collection. sampleAppendices gathers each marked book's entries from sampleBookAppendices, which
 * ties generated pictures and documents to page ranges. appendixFileBytes groups the entries by
 * section, sorts them by book and lays out one index: a fixed-size head, then for each section its
 * records, name-offset table and names. Each entry's bytes are appended to its section's data
 * file. writeAppendixFiles writes these files for both collections, then updates the
 * already-written dictionary header with one attachment-kind slot per section.
 */
#include "tools/builder/appendix_writer.h"

#include "app/core/appendix_index.h"
#include "app/core/dictionary_header.h"
#include "platform/le_bytes.h"
#include "platform/bounded_read.h"
#include "tools/builder/code_page.h"
#include "tools/builder/library_builder.h"
#include "tools/builder/library_layout.h"
#include "tools/builder/sample_pictures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace vlm::builder {

namespace {

// Width of each section name in the index head. Longer names are cut and shorter ones padded with
// NULs.
constexpr std::uint16_t kNameWidth = 32;

// Creates missing parent folders and replaces any existing file. A failed open, write or flush
// throws.
void writeBytes(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
        throw std::runtime_error("cannot write " + path);
}

// A one-page PDF showing a line of text, with its cross-reference table.
std::string onePagePdf(const std::string& line) {
    // The page's content stream. Its byte length becomes object 4's /Length.
    const std::string stream = "BT /F1 18 Tf 72 720 Td (" + line + ") Tj ET\n";
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Each object's byte offset is taken before the object is appended, for its
        // cross-reference entry.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // Entry 0 is the standard free head of the table, so the table and trailer count six entries
    // for five objects.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t o : offsets) {
        // Each entry is exactly 20 bytes: a 10-digit offset, generation 00000 and 'n'. The 24-byte
        // buffer leaves room for the terminator.
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", o);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

std::string planSvg(const std::string& title) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"240\" height=\"120\">"
           "<rect x=\"10\" y=\"10\" width=\"220\" height=\"100\" fill=\"#f4ecd8\" stroke=\"#7a5c2e\"/>"
           "<text x=\"120\" y=\"68\" text-anchor=\"middle\" font-size=\"16\">" + title + "</text></svg>\n";
}

// The main-text range of page k of a book (the last page runs to the end).
std::pair<std::int32_t, std::int32_t> pageRange(const CorpusBook& book, std::size_t k) {
    const auto length = static_cast<std::int32_t>(book.parts[kMainText].size());
    // A book without pages gives one range over its whole main text. A page number past the end is
    // clamped to the last page, so a one-page book gives page 0's range for page 1 too.
    if (book.pages.empty()) return {0, length};
    k = std::min(k, book.pages.size() - 1);
    const auto start = static_cast<std::int32_t>(book.pages[k].firstChar);
    // With pages at 0 and 100 in a 250-character text, page 0 gives {0, 99} and page 1 gives {100,
    // 249}. The max turns an empty page into one character.
    const auto next = k + 1 < book.pages.size() ? static_cast<std::int32_t>(book.pages[k + 1].firstChar) : length;
    // The last character of the page, so that the place names one page.
    return {start, std::max(start + 1, next - 1)};
}

// The whole of page k, [first character, first character of the next page):
// a page picture covers exactly its page, so that it follows the text.
std::pair<std::int32_t, std::int32_t> wholePage(const CorpusBook& book, std::size_t k) {
    const auto length = static_cast<std::int32_t>(book.parts[kMainText].size());
    if (book.pages.empty()) return {0, length};
    k = std::min(k, book.pages.size() - 1);
    const auto start = static_cast<std::int32_t>(book.pages[k].firstChar);
    const auto next = k + 1 < book.pages.size() ? static_cast<std::int32_t>(book.pages[k + 1].firstChar) : length;
    // For the same pages, page 0 gives {0, 100} and page 1 gives {100, 250}.
    return {start, std::max(start + 1, next)};
}

std::string encoded(const std::string& utf8) {
    auto coded = encodeUtf8(codePage1256(), utf8);
    // Throws when a character of the name has no code in code page 1256.
    if (!coded) throw std::runtime_error("an appendix section name has no code in the code table");
    return *coded;
}

}  // namespace

AppendixFiles appendixFileBytes(const AppendixCollection& collection, std::uint16_t nameWidth) {
    const std::size_t sections = collection.sectionNames.size();
    std::vector<std::vector<AppendixSource>> bySection(sections);
    for (const AppendixSource& e : collection.entries) {
        // An entry whose section index is past the last section name stops the build.
        if (e.section >= sections) throw std::runtime_error("an appendix names a section that does not exist");
        bySection[e.section].push_back(e);
    }
    for (auto& list : bySection)
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.book < b.book; });

    AppendixFiles files;
    files.dataFiles.resize(sections);
    // The head holds the section count and the name width (2 bytes each), then for each section
    // its name and three 32-bit values: count, table offset and records offset. Two sections of
    // width 32 give 4 + 2 × 44 = 92 bytes.
    const std::size_t headSize = 4 + sections * (nameWidth + 12u);
    // Per section: its records, then its name-offset table (count + 1 offsets), then its names.
    std::string body;
    std::string head;
    appendU16(head, static_cast<std::uint16_t>(sections));
    appendU16(head, nameWidth);
    for (std::size_t s = 0; s < sections; ++s) {
        const auto& list = bySection[s];
        // All offsets are absolute in the index file. The head has a fixed size and body holds the
        // earlier sections, so this section's records start right after them.
        const std::size_t records = headSize + body.size();
        const std::size_t table = records + list.size() * kAppendixRecordSize;
        // Names follow the count + 1 name offsets. With 2 entries, the names start 12 bytes after
        // the table.
        std::size_t nameAt = table + (list.size() + 1) * 4;
        std::string recordBytes, tableBytes, names;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const AppendixSource& e = list[i];
            AppendixRec r;
            // The name index is the entry's position in its sorted section list, which matches its
            // slot in the offset table.
            r.nameIndex = static_cast<std::uint32_t>(i);
            r.section = static_cast<std::uint16_t>(s);
            r.book = e.book;
            r.start = e.start;
            r.end = e.end;
            r.part = e.part;
            // The data offset is counted within this section's own data file, and every record
            // names data file 0.
            r.dataOffset = files.dataFiles[s].size();
            r.dataFile = 0;
            r.size = static_cast<std::uint32_t>(e.bytes.size());
            files.dataFiles[s] += e.bytes;
            recordBytes += appendixRecordBytes(r);
            appendU32(tableBytes, static_cast<std::uint32_t>(nameAt));
            names += e.name;
            nameAt += e.name.size();
        }
        // The closing offset marks the end of the last name, so name i runs from offset i to
        // offset i + 1. An empty section's table is this single offset.
        appendU32(tableBytes, static_cast<std::uint32_t>(nameAt));
        // Cut or NUL-padded to exactly nameWidth bytes, so every head entry keeps its fixed size.
        std::string name = collection.sectionNames[s].substr(0, nameWidth);
        name.resize(nameWidth, '\0');
        head += name;
        appendU32(head, static_cast<std::uint32_t>(list.size()));
        appendU32(head, static_cast<std::uint32_t>(table));
        appendU32(head, static_cast<std::uint32_t>(records));
        body += recordBytes + tableBytes + names;
    }
    files.index = head + body;
    return files;
}

std::vector<std::string> personalSectionNames() { return {encoded("صور"), encoded("مستندات")}; }

std::vector<AppendixSource> sampleBookAppendices(const CorpusBook& book, std::int32_t id, bool personal) {
    std::vector<AppendixSource> entries;
    // An unmarked book contributes no entries.
    if (!book.hasAttachments) return entries;
    const auto [s0, e0] = pageRange(book, 0);
    const auto [s1, e1] = pageRange(book, 1);
    const auto [p0, q0] = wholePage(book, 0);
    const auto [p1, q1] = wholePage(book, 1);
    // Personal books shift the seed by 7, so their pictures differ from those of the library book
    // with the same id.
    const int seed = static_cast<int>(id) + (personal ? 7 : 0);
    const std::string title = personal ? "Personal book " + std::to_string(id + 1) : "Book " + std::to_string(id + 1);
    // A picture of each of the first two pages, covering the whole page.
    entries.push_back({0, id, p0, q0, 0, "figure.png", samplePng(320, 400, seed)});
    entries.push_back({0, id, p1, q1, 0, "plate.jpg", sampleJpeg(480, 600, seed + 1)});
    // Two documents on the first page, so that a place can carry several.
    entries.push_back({1, id, s0, e0, 0, "introduction.txt", "Introduction to " + title + ".\nThe first page of the book.\n"});
    entries.push_back({1, id, s0, e0, 0, "sources . txt", "Sources of " + title + ":\n1. The manuscript.\n"});
    entries.push_back({1, id, s1, e1, 0, "summary.pdf", onePagePdf("Summary of " + title)});
    entries.push_back({1, id, s1, e1, 0, "plan.svg", planSvg(title)});
    // The same name in another section: an export keeps the first one.
    if (personal) entries.push_back({1, id, s1, e1, 0, "figure.png", "A second figure.\n"});
    return entries;
}

AppendixCollection sampleAppendices(const std::vector<CorpusBook>& books, bool personal) {
    AppendixCollection c;
    // Section 0 holds the pictures (the attachment kind the picture view shows),
    // section 1 the documents offered to the desktop.
    c.sectionNames = personal ? personalSectionNames() : std::vector<std::string>{"Pictures", "Documents"};
    for (std::size_t b = 0; b < books.size(); ++b) {
        auto entries = sampleBookAppendices(books[b], static_cast<std::int32_t>(b), personal);
        // Entries are appended book by book, and each book's id is its 0-based position in the
        // collection.
        std::move(entries.begin(), entries.end(), std::back_inserter(c.entries));
    }
    return c;
}

void writeAppendixFiles(const std::string& folder, const BookCorpus& corpus) {
    const auto writeCollection = [&](const std::vector<CorpusBook>& books, bool personal) {
        const AppendixFiles files = appendixFileBytes(sampleAppendices(books, personal), kNameWidth);
        const auto path = [&](int n) { return folder + "/" + (personal ? personalEntryPath(n) : entryPath(n)); };
        // The index goes to entry 41 of the collection, and that file's folder also holds the
        // personal data files.
        writeBytes(path(41), files.index);
        const std::string attach = fs::path(path(41)).parent_path().string() + "/";
        for (std::size_t s = 0; s < files.dataFiles.size(); ++s) {
            // The library's two data files are its F2000 and F2500 keys (entries 79 and 80).
            const std::string dataPath = personal ? attach + "add_F2" + (s < 10 ? "00" : "0") + std::to_string(s)
                                                  : folder + "/" + entryPath(79 + static_cast<int>(s));
            writeBytes(dataPath, files.dataFiles[s]);
        }
        // One data file per section: the highest data-file number of every section is 0.
        const std::string headerPath = path(44);
        // A header that is missing or does not parse is left alone. One that parses gets one zero
        // per section and is written back.
        if (auto header = parseDictionaryHeader(readWholeFile(headerPath).value_or(std::string()))) {
            header->attachmentHighest.assign(files.dataFiles.size(), 0);
            writeBytes(headerPath, dictionaryHeaderBytes(*header));
        }
    };
    writeCollection(corpus.library, false);
    // The personal collection's files are written only when it has books.
    if (!corpus.personal.empty()) writeCollection(corpus.personal, true);
}

}  // namespace vlm::builder
