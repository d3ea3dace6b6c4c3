/*
 * Assembles a complete sample library folder. buildLibrary writes the ini, creates every folder
 * and an empty file per key, then fills in the code table, language, font, book, group, menu,
 * picture, help and signature files. Book data goes through writeBookData: it codes the text book
 * by book, writes the dictionary and search index, then the dictionary header that needs the
 * postings starts, and optionally the personal collection under the pathattach folder. The final
 * steps depend on their order: signature tables are written, the header's byte total is patched,
 * and the tables are signed again as the last library write.
 */
#include "tools/builder/library_builder.h"

#include "platform/bounded_read.h"
#include "tools/builder/help_writer.h"

#include "app/core/dictionary_header.h"
#include "tools/builder/appendix_writer.h"
#include "tools/builder/beliefs_writer.h"
#include "tools/builder/bitmap_writer.h"
#include "tools/builder/book_source.h"
#include "tools/builder/books_inf_writer.h"
#include "tools/builder/code_page.h"
#include "tools/builder/font_writer.h"
#include "tools/builder/group_writer.h"
#include "tools/builder/coded_text_writer.h"
#include "tools/builder/lang_sources.h"
#include "tools/builder/language_files.h"
#include "tools/builder/menu_strings_writer.h"
#include "tools/builder/personal_collection_writer.h"
#include "tools/builder/personal_pieces_writer.h"
#include "tools/builder/root_tables_writer.h"
#include "tools/builder/rulings_writer.h"
#include "tools/builder/search_index_writer.h"
#include "tools/builder/signature_writer.h"
#include "tools/builder/substitution_source.h"
#include "tools/builder/table_dump_writer.h"
#include "tools/builder/tag_writer.h"
#include "tools/builder/tools_writer.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace vlm::builder {
namespace {

// Index i picks entries 62+i, 68+i and 71+i, so this order must match the file table: Arabic,
// English, Farsi.
const char* const kLanguages[] = {"ar", "en", "fa"};  // table order of the entries

// Turns a missing code into an error naming its source, e.g. "resources/lang/en/messages.txt 7".
std::string encodeOrThrow(const CodeTableArray& table, const std::string& utf8, const std::string& where) {
    auto coded = encodeUtf8(table, utf8);
    if (!coded) throw std::runtime_error(where + ": a character has no code in the code table");
    return *coded;
}

// The strings of a numbered table, padded with empty strings up to count.
std::vector<std::string> numberedTable(const CodeTableArray& table, const std::map<int, std::string>& texts,
                                       int count, const std::string& where) {
    // Slots with no text stay empty strings; each number must lie below count, which countAcross
    // ensures for its upper bound.
    std::vector<std::string> out(static_cast<std::size_t>(count));
    for (const auto& [n, text] : texts) out[static_cast<std::size_t>(n)] = encodeOrThrow(table, text, where + " " + std::to_string(n));
    return out;
}

template <typename Map>
int countAcross(const std::vector<LanguageSources>& langs, Map LanguageSources::*member, int minimum) {
    // The count is one past the highest number in any language, and at least minimum; highest
    // numbers 40, 52 and 47 give 53.
    int count = minimum;
    for (const auto& l : langs)
        if (!(l.*member).empty()) count = std::max(count, (l.*member).rbegin()->first + 1);
    return count;
}

}  // namespace

// Parent folders are created first; a failed open, write or flush throws rather than leaving a
// silently short file.
void writeFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
        throw std::runtime_error("cannot write " + path);
}

void writeLanguageFiles(const std::string& folder, const BuildOptions& options) {
    const CodeTableArray table = codePage1256();
    std::vector<LanguageSources> langs;
    for (const char* l : kLanguages) langs.push_back(readLanguage(options.resourcesDir, l));
    const auto records = readAllMessageRecords(options.resourcesDir);

    // Every language file of a kind has the same count, so a number means the same in all three.
    const int uiCount = countAcross(langs, &LanguageSources::uiStrings, 0);
    const int captionCount = countAcross(langs, &LanguageSources::captions, 0);
    // Messages are numbered from 1, so the count is the highest number among the records and all
    // languages' messages (not one past it); message n goes to slot n-1.
    int messageCount = records.empty() ? 0 : records.rbegin()->first;
    for (const auto& l : langs)
        if (!l.messages.empty()) messageCount = std::max(messageCount, l.messages.rbegin()->first);

    // Each language writes its captions to entry 62+i, its UI strings to 71+i and its messages to
    // 68+i.
    for (std::size_t i = 0; i < langs.size(); ++i) {
        const std::string where = std::string("resources/lang/") + kLanguages[i];
        const auto& l = langs[i];
        writeFile(folder + "/" + entryPath(62 + static_cast<int>(i)),
                  indexedStringBytes(numberedTable(table, l.captions, captionCount, where + "/captions.txt")));
        writeFile(folder + "/" + entryPath(71 + static_cast<int>(i)),
                  indexedStringBytes(numberedTable(table, l.uiStrings, uiCount, where + "/ui_strings.txt")));
        std::vector<MessageEntry> messages(static_cast<std::size_t>(messageCount));
        // A number without a record keeps MessageRecord's defaults, and one without a text in this
        // language gets an empty text and caption, so all three message files hold the same number
        // of records.
        for (int n = 1; n <= messageCount; ++n) {
            MessageEntry& e = messages[static_cast<std::size_t>(n - 1)];
            if (const auto r = records.find(n); r != records.end()) {
                e.record.type = r->second.type;
                e.record.iconId = r->second.icon;
                e.record.focusId = r->second.focus;
                e.record.checkBox = r->second.checkBox;
            }
            if (const auto m = l.messages.find(n); m != l.messages.end()) {
                e.text = encodeOrThrow(table, m->second.text, where + "/messages.txt " + std::to_string(n));
                e.caption = encodeOrThrow(table, m->second.caption, where + "/messages.txt " + std::to_string(n));
            }
        }
        writeFile(folder + "/" + entryPath(68 + static_cast<int>(i)), messageFileBytes(messages));
    }
}

BookCorpus libraryCorpus(const BuildOptions& options) {
    // An explicit corpus wins over a synthetic count, which wins over the samples directory.
    if (options.corpus) return *options.corpus;
    if (options.syntheticBooks > 0) return syntheticCorpus(options.syntheticBooks, options.syntheticBytesPerBook);
    return sampleCorpus(options.samplesDir);
}

// The personal collection always gets its own fixed layout; a synthetic library sets its own one-
// and two-byte values; otherwise the DictionaryLayout defaults stand.
DictionaryLayout dictionaryLayout(const BuildOptions& options, bool personal) {
    DictionaryLayout layout;
    if (personal) {
        layout.wordLength = 24;
        layout.lastOneByte = 15;
        layout.twoByteWords = 15;
    } else if (options.syntheticBooks > 0) {
        layout.lastOneByte = 199;
        layout.twoByteWords = 12000;
    }
    return layout;
}

// Puts "add_" before the entry's file name inside the pathattach folder: entry 10 gives
// "personal/add_F1010". The result is empty if that folder key is absent.
std::string personalEntryPath(int n) {
    for (const auto& f : workFolders())
        if (f.key == "pathattach") return f.relativePath + "add_" + fs::path(entryPath(n)).filename().string();
    return {};
}

void writeBookData(const std::string& folder, const BookCorpus& corpus, const BuildOptions& options) {
    // The personal pointer is null for an empty collection, so the other overload returns before
    // writing any personal files.
    const HeldBooks library(corpus.library), personal(corpus.personal);
    writeBookData(folder, library, corpus.personal.empty() ? nullptr : &personal, options);
}

void writeBookData(const std::string& folder, const BookSource& library, const BookSource* personalBooks,
                   const BuildOptions& options) {
    // Book by book: the coded text and offsets stream to their files; what
    // stays in memory is each book's tables, not its text.
    const auto path = [&](int n) { return folder + "/" + entryPath(n); };
    const TextCoder coder(library, dictionaryLayout(options, false), true);
    // The coded text goes to entry 10 and its offsets to entry 4, streamed so the texts need not
    // stay in memory.
    const StreamedCollection streamed = writeCodedTextFiles(library, coder, path(10), path(4));
    writeFile(path(12), booksInfBytes(streamed.books, streamed.coded));
    writeFile(path(14), coder.dictionary());
    writeFile(path(45), tagFileBytes(sampleTags(), kSampleTagNameWidth, sampleTagOccurrences(library, streamed.partLengths)));
    DictionaryHeader libraryHeader = coder.header();
    writeRootFiles(folder, options.samplesDir, libraryHeader);

    // The word files take the dictionary's word width; their postings-file
    // starts go into the dictionary header, so it is written after them.
    const auto substitutions = readSubstitutionPairs(options.samplesDir + "/substitutions.txt", codePage1256());
    // An empty library writes no search files and keeps the postings starts the coder's header
    // gave.
    if (!library.empty()) {
        const LibrarySearchValues values = writeLibrarySearchFiles(folder, searchText(library), nullptr, substitutions,
                                                                   libraryHeader.wordLength);
        libraryHeader.occurrenceFileStarts = values.library.postingsBases;
    }
    writeFile(path(44), dictionaryHeaderBytes(libraryHeader));
    // Without personal books this stops here; otherwise their files go into the folder holding
    // personalEntryPath(0), with a trailing '/', since personalFileIn joins the names directly.
    if (!personalBooks || personalBooks->empty()) return;
    const std::string attach = fs::path(folder + "/" + personalEntryPath(0)).parent_path().string() + "/";
    writePersonalBookFiles(attach, *personalBooks, dictionaryLayout(options, true), substitutions);
    // Afterwards, personal files the index did not produce are created empty.
    writeEmptyPersonalFiles(attach);
}

void buildLibrary(const std::string& folder, const BuildOptions& options) {
    fs::create_directories(folder);
    writeFile(folder + "/Velmora2.ini", iniText(options.ini));
    for (const auto& f : workFolders()) fs::create_directories(folder + "/" + f.relativePath);

    // Every library file exists; the formats not written here are left empty.
    for (const auto& k : libraryKeys()) {
        const std::string path = folder + "/" + k.relativePath;
        if (!fs::exists(path)) writeFile(path, {});
    }
    // Entry 78 holds the code table, the same code page 1256 every text here is encoded with.
    writeFile(folder + "/" + entryPath(78), codeTableBytes(codePage1256()));
    writeLanguageFiles(folder, options);
    writeProgramFonts(folder, options.systemFontFolder);
    bool hasPersonal = false;
    const std::string groupsPath = options.samplesDir + "/groups.txt";
    // groups.txt from the samples if present, otherwise the default groups.
    const SampleGroups groups =
        fs::exists(groupsPath) ? readSampleGroups(groupsPath, codePage1256()) : defaultGroups(codePage1256());
    // The streaming path skips the tools, appendix, rulings and personal-piece files and has no
    // collection, so hasPersonal stays false.
    if (options.syntheticBooks > 0 && !options.corpus) {
        // Made book by book as the writers ask: the library need not fit in memory.
        const SyntheticBooks books(static_cast<std::size_t>(options.syntheticBooks), options.syntheticBytesPerBook);
        writeBookData(folder, books, nullptr, options);
    } else {
        BookCorpus corpus = libraryCorpus(options);
        placeUngroupedBooks(corpus, groups);
        checkBookGroups(corpus, groups, groupsPath);
        // With an explicit corpus an empty directory name is passed instead of the samples
        // directory.
        applySampleBeliefs(folder, corpus, options.corpus ? std::string() : options.samplesDir);
        writeBookData(folder, corpus, options);
        writeToolsFiles(folder, corpus);
        writeAppendixFiles(folder, corpus);
        writePersonalBookPieces(fs::path(folder + "/" + personalEntryPath(0)).parent_path().string() + "/",
                                HeldBooks(corpus.personal));
        hasPersonal = !corpus.personal.empty();
        // Appended to the collection's dictionary header (counterpart of entry 44), which
        // writeBookData wrote just before.
        if (hasPersonal)
            appendCollectionDescription(folder + "/" + personalEntryPath(44),
                                        {{encodeOrThrow(codePage1256(), "المجموعة الشخصية للعينة", "personal description"),
                                          encodeOrThrow(codePage1256(), "مستخدم العينة", "personal description"),
                                          std::string("2012/04/04")},
                                         options.ini.mergeVersion,
                                         "1"});
        // The rulings get the collection's entry-5 path only when a personal collection exists,
        // otherwise an empty path.
        writeRulingsFiles(folder, readRulingsSource(options.samplesDir + "/rulings.txt", codePage1256(), corpus),
                          hasPersonal ? folder + "/" + personalEntryPath(5) : std::string());
    }
    writeGroupFiles(folder, groups, hasPersonal);
    writeMenuStringFiles(folder, options.resourcesDir);
    writeLibraryPictures(folder);
    writeTableDump(folder);
    writeHelpFiles(folder, options.resourcesDir);

    // The write-state file holds one byte per read-write file; the status file
    // starts with two zero bytes.
    writeFile(folder + "/" + entryPath(98), std::string(32, '\0'));
    writeFile(folder + "/" + entryPath(106), std::string(2, '\0'));

    // The splash counts its bar against the dictionary header's byte total:
    // the size of every library file, the signature tables included (signed
    // once for their sizes, again below). The header keeps its size, so the
    // total holds once it is in.
    writeSignatureTables(folder);
    const std::string headerPath = folder + "/" + entryPath(44);
    // If the header cannot be read or parsed, no total is written.
    if (auto header = parseDictionaryHeader(readWholeFile(headerPath).value_or(std::string()))) {
        std::uint64_t total = 0;
        // Every key's file exists because it was created empty above, so file_size finds each one.
        for (const auto& k : libraryKeys()) total += fs::file_size(folder + "/" + k.relativePath);
        header->signatureByteTotal = total;
        writeFile(headerPath, dictionaryHeaderBytes(*header));
    }

    // Signs the library files as written above: keep it the last library write.
    writeSignatureTables(folder);
    // The same for the personal collection, whose signature table makes it seen.
    if (hasPersonal)
        writePersonalSignatureTables(fs::path(folder + "/" + personalEntryPath(0)).parent_path().string() + "/");
}

}  // namespace vlm::builder
