/*
 * Writes the personal collection's files under "add_" names in a given folder, following the
 * library's book data. These are the coded text, offsets, books info, dictionary, tags, a one-file
 * search index, and finally the dictionary header carrying the index's postings starts.
 * appendCollectionDescription extends that header afterwards, and writeEmptyPersonalFiles creates
 * the index files an empty collection leaves out.
 */
#include "tools/builder/personal_collection_writer.h"

#include "app/core/dictionary_header.h"
#include "platform/bounded_read.h"
#include "tools/builder/book_source.h"
#include "tools/builder/books_inf_writer.h"
#include "tools/builder/coded_text_writer.h"
#include "tools/builder/library_builder.h"
#include "tools/builder/library_layout.h"
#include "tools/builder/tag_writer.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace vlm::builder {

std::string personalFileIn(const std::string& folder, int n) {
    // folder must end in '/' since the name is joined directly: "x/personal/" and 13 give
    // "x/personal/add_F1013".
    return folder + "add_" + fs::path(entryPath(n)).filename().string();
}

namespace {

SearchIndexPaths searchPathsIn(const std::string& folder) {
    SearchIndexPaths p;
    p.wordList = personalFileIn(folder, 11);
    p.wordIndex = personalFileIn(folder, 20);
    p.postingsCounts = personalFileIn(folder, 13);
    p.forms = personalFileIn(folder, 38);
    p.ignoredMap = personalFileIn(folder, 9);
    // A single postings file, matching postingsFiles = 1 below.
    p.postings.push_back(folder + "add_F3000");
    return p;
}

}  // namespace

DictionaryHeader writePersonalBookFiles(const std::string& folder, const BookSource& books,
                                        const DictionaryLayout& layout,
                                        const std::vector<SubstitutionPair>& substitutions) {
    const auto path = [&](int n) { return personalFileIn(folder, n); };
    const TextCoder coder(books, layout, false);
    const StreamedCollection streamed = writeCodedTextFiles(books, coder, path(10), path(4));
    writeFile(path(12), booksInfBytes(streamed.books, streamed.coded));
    writeFile(path(14), coder.dictionary());
    // The collection's tag file carries the library's tags.
    writeFile(path(45), tagFileBytes(sampleTags(), kSampleTagNameWidth, sampleTagOccurrences(books, streamed.partLengths)));
    DictionaryHeader header = coder.header();
    if (!books.empty()) {
        SearchIndexOptions options;
        options.substitutions = substitutions;
        options.wordWidth = header.wordLength;
        const SearchTextSource text = searchText(books);
        // A zero width from the coder's header is replaced by the smallest width the text needs.
        if (options.wordWidth == 0) options.wordWidth = minimumWordWidth(text, substitutions);
        options.postingsFiles = 1;
        header.occurrenceFileStarts = writeSearchIndex(text, options, searchPathsIn(folder)).postingsBases;
    }
    // Written after the index so it includes the postings starts; an empty collection keeps the
    // coder's values.
    writeFile(path(44), dictionaryHeaderBytes(header));
    return header;
}

void appendCollectionDescription(const std::string& headerPath, const CollectionDescriptionTexts& description) {
    std::string header = readWholeFile(headerPath).value_or(std::string());
    for (const std::string& text : description.texts) {
        // Each text is cut to 0xFFFF bytes and prefixed with its length, low byte first: 300 bytes
        // gives 0x2C 0x01.
        const std::string cut = text.substr(0, 0xFFFF);
        header += static_cast<char>(cut.size() & 0xFF);
        header += static_cast<char>(cut.size() >> 8);
        header += cut;
    }
    // Each stamp is eight zero bytes, then its first eight bytes zero-padded: "1" gives '1' and
    // seven zeros.
    for (const std::string& stamp : {description.dataVersion, description.codingVersion}) {
        header.append(8, '\0');
        std::string bytes = stamp.substr(0, 8);
        bytes.resize(8, '\0');
        header += bytes;
    }
    writeFile(headerPath, header);
}

void writeEmptyPersonalFiles(const std::string& folder) {
    // Only files not already present are created, so files the index wrote keep their contents.
    for (const int n : {9, 11, 13, 40, 41}) {
        const std::string p = personalFileIn(folder, n);
        if (!fs::exists(p)) writeFile(p, {});
    }
    if (!fs::exists(folder + "add_F3000")) writeFile(folder + "add_F3000", {});
}

}  // namespace vlm::builder
