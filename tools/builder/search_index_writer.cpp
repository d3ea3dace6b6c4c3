/*
 * Builds a collection's word-search files from its text by reading the same token stream three
 * times. The first reading numbers each distinct word form, records the block ends and writes the
 * ignored-character bit map; then the word list, the keys (forms folded or substituted) and each
 * form's number under its key are laid out in unsigned byte order. The second reading counts each
 * key's records per postings file to fix where every key starts. The third writes each 6-byte
 * posting straight into its place with PostingsWriter. writeLibrarySearchFiles runs the whole
 * build for the library and, when it has books, for the personal collection.
 */
#include "tools/builder/search_index_writer.h"

#include "platform/le_bytes.h"
#include "search/core/word_folding.h"
#include "tools/builder/library_builder.h"
#include "tools/builder/library_layout.h"

#include "tools/builder/book_source.h"
#include "tools/builder/word_numbers.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace vlm::builder {
namespace {

using search::isIgnorableWord;
using search::normalizeArabic;
using search::removeDiacritics;

std::string field(std::string_view s, std::uint16_t width) {
    std::string f(s);
    f.resize(width, '\0');
    return f;
}

// Only blanks and newlines end a word; punctuation and digits stay inside it.
bool isSeparator(char c) { return c == ' ' || c == '\n'; }

void checkPairs(const std::vector<SubstitutionPair>& pairs) {
    for (const auto& p : pairs) {
        // Pairs must be single non-empty words, since a word is what a token is.
        if (p.from.empty() || p.to.empty() || p.from.find(' ') != std::string::npos ||
            p.to.find(' ') != std::string::npos)
            throw std::runtime_error("a substitution pair is empty or holds a blank");
        // The search keys a substituted word by the substitute as it stands.
        if (normalizeArabic(p.to) != p.to) throw std::runtime_error("a substitute is not in folded form");
        if (!search::hasSearchSpelling(p.from) || !search::hasSearchSpelling(p.to))
            throw std::runtime_error("a substitution word is not spelled as the word files spell words (keheh as kaf)");
    }
}

// Only tokens a word field can hold are indexed.
bool indexable(std::string_view form, std::uint16_t width) {
    // The form's trailing blank must fit the field too, and a NUL would read as padding: with
    // width 20, forms of up to 19 bytes are indexed.
    return form.size() + 1 <= width && form.find('\0') == std::string_view::npos;
}

}  // namespace

std::vector<std::string_view> CorpusCollection::unitTexts() const {
    std::vector<std::string_view> units;
    // Units run block by block: every book's main text, then every book's footnotes, then every
    // book's commentary; positions count through them in this order.
    for (const auto& b : books) units.push_back(b.main);
    for (const auto& b : books) units.push_back(b.footnotes);
    for (const auto& b : books) units.push_back(b.commentary);
    return units;
}

std::array<std::uint64_t, 3> CorpusCollection::blockEnds() const {
    std::array<std::uint64_t, 3> ends{};
    std::uint64_t total = 0;
    const auto units = unitTexts();
    for (std::size_t u = 0; u < units.size(); ++u) {
        // total is the running end; after the last book of a block its value is that block's end.
        // Two books with mains of 10 and 20 bytes give a first block end of 30.
        total += units[u].size();
        if ((u + 1) % books.size() == 0) ends[u / books.size()] = total;
    }
    return ends;
}

namespace {

// Calls f(own-space position, form) for each word of the texts in order, and
// unitEnd(block, own-space end) after each unit. The form is the word as the
// word files spell it (keheh as kaf); its length is the word's.
template <typename F, typename G>
void forEachSearchToken(const SearchTextSource& text, F&& f, G&& unitEnd) {
    // start is the sum of the earlier units' sizes, so a position is the byte offset in the units
    // joined with nothing between them.
    std::uint64_t start = 0;
    std::string respelled;
    text.forEachUnit([&](int block, std::string_view unit) {
        std::size_t i = 0;
        while (i < unit.size()) {
            if (isSeparator(unit[i])) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < unit.size() && !isSeparator(unit[j])) ++j;
            const std::string_view word = unit.substr(i, j - i);
            // A word already spelled the search way is passed as a view into the text; otherwise
            // the respelled copy is passed, which stays valid only until the next word.
            if (search::hasSearchSpelling(word)) {
                f(start + i, word);
            } else {
                respelled = search::searchSpelling(word);
                f(start + i, std::string_view(respelled));
            }
            i = j;
        }
        start += unit.size();
        // Called after each unit, so the last call of a block carries its end.
        unitEnd(block, start);
    });
}

template <typename F>
void forEachSearchToken(const SearchTextSource& text, F&& f) {
    forEachSearchToken(text, std::forward<F>(f), [](int, std::uint64_t) {});
}

// The ignored-character map written as the positions rise: one bit a byte
// of text, only a window of it held.
class BitMapWriter {
public:
    // Makes the parent folders and truncates the file; bits are written as positions rise and only
    // the current window is held.
    explicit BitMapWriter(const std::string& path) : m_path(path) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        m_out.open(path, std::ios::binary | std::ios::trunc);
        if (!m_out) throw std::runtime_error("cannot write " + path);
    }
    void Set(std::uint64_t from, std::uint64_t count) {
        // Position p is bit p % 8 of byte p / 8, counted from the high bit: position 10 sets 0x20
        // in byte 1. Positions may not fall below a byte already flushed.
        for (std::uint64_t p = from; p < from + count; ++p) {
            Reach(p / 8);
            char& byte = m_window[static_cast<std::size_t>(p / 8 - m_base)];
            byte = static_cast<char>(byte | (0x80 >> (p % 8)));
        }
    }
    void Finish(std::uint64_t bits) {
        const std::uint64_t bytes = (bits + 7) / 8;
        // The file ends with exactly ceil(bits / 8) bytes: 21 bits give 3. Reach pads with zero
        // bytes when the last words were not ignored.
        if (bytes) Reach(bytes - 1);
        // An ignored last word's blank would reach past the text's end.
        if (m_base + m_window.size() > bytes) m_window.resize(static_cast<std::size_t>(bytes - m_base));
        Flush();
        m_out.close();
        if (!m_out) throw std::runtime_error("cannot write " + m_path);
    }

private:
    static constexpr std::size_t kWindow = 1 << 16;
    void Reach(std::uint64_t byte) {
        // Each window is filled to 64 KiB with zeros and flushed until the byte falls in the next
        // one; then the window grows just far enough to hold it.
        while (byte >= m_base + kWindow) {
            m_window.resize(kWindow, '\0');
            Flush();
        }
        if (byte >= m_base + m_window.size()) m_window.resize(static_cast<std::size_t>(byte - m_base + 1), '\0');
    }
    void Flush() {
        m_out.write(m_window.data(), static_cast<std::streamsize>(m_window.size()));
        m_base += m_window.size();
        m_window.clear();
    }
    std::string m_path;
    std::ofstream m_out;
    std::string m_window;
    std::uint64_t m_base = 0;
};

// Postings written to their places in the files while the texts are read in
// position order: each key's records wait in a small buffer of their own, and
// all are written out when together they pass a fixed budget.
class PostingsWriter {
public:
    PostingsWriter(const std::vector<std::string>& paths, const std::vector<std::uint64_t>& fileBytes) {
        for (std::size_t k = 0; k < paths.size(); ++k) {
            // Each file is made empty, then set to its final size, so pwrite can put any key's
            // records anywhere and no gap is left unwritten once all records are in.
            writeFile(paths[k], {});
            const int fd = ::open(paths[k].c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(fileBytes[k])) != 0) {
                if (fd >= 0) ::close(fd);
                throw std::runtime_error("cannot write " + paths[k]);
            }
            m_fds.push_back(fd);
            m_paths.push_back(paths[k]);
        }
    }
    ~PostingsWriter() {
        for (const int fd : m_fds) ::close(fd);
    }
    // Starts file k: each key's records go from its first record there.
    void StartFile(std::size_t k, const std::vector<std::uint64_t>& keyStarts) {
        // Pending records belong to the file being left, since Write goes to m_file; they are
        // flushed before the switch.
        FlushAll();
        m_file = k;
        m_pending.resize(keyStarts.size());
        // at is the byte offset of the key's first record in this file; keys with no record here
        // keep an entry that is never written.
        for (std::size_t key = 0; key < keyStarts.size(); ++key) m_pending[key].at = keyStarts[key];
    }
    void Add(std::uint32_t key, std::uint32_t offset, std::uint16_t form) {
        Pending& p = m_pending[key];
        // One append of the whole record: offset then form, little-endian.
        const char record[6] = {static_cast<char>(offset & 0xFF),        static_cast<char>((offset >> 8) & 0xFF),
                                static_cast<char>((offset >> 16) & 0xFF), static_cast<char>(offset >> 24),
                                static_cast<char>(form & 0xFF),          static_cast<char>(form >> 8)};
        p.bytes.append(record, sizeof record);
        m_buffered += 6;
        // One key is written once its buffer reaches 64 KiB; all keys are written once the buffers
        // together reach 24 MiB.
        if (p.bytes.size() >= kPerKey) Write(p);
        if (m_buffered >= kBudget) FlushAll();
    }
    void Finish() {
        FlushAll();
        for (std::size_t k = 0; k < m_fds.size(); ++k)
            if (::close(m_fds[k]) != 0) throw std::runtime_error("cannot write " + m_paths[k]);
        m_fds.clear();
    }

private:
    static constexpr std::size_t kPerKey = 1 << 16, kBudget = 24u << 20;
    struct Pending {
        std::string bytes;
        std::uint64_t at = 0;
    };
    void Write(Pending& p) {
        const char* data = p.bytes.data();
        std::size_t left = p.bytes.size();
        std::uint64_t at = p.at;
        while (left > 0) {
            // pwrite may write fewer bytes than asked, so it is called again from where it
            // stopped; 0 or an error throws.
            const ssize_t n = ::pwrite(m_fds[m_file], data, left, static_cast<off_t>(at));
            if (n <= 0) throw std::runtime_error("cannot write " + m_paths[m_file]);
            data += n;
            left -= static_cast<std::size_t>(n);
            at += static_cast<std::uint64_t>(n);
        }
        p.at = at;
        // m_buffered counts the bytes still held across all keys, the figure the budget is checked
        // against.
        m_buffered -= p.bytes.size();
        p.bytes.clear();
    }
    void FlushAll() {
        for (Pending& p : m_pending)
            if (!p.bytes.empty()) {
                Write(p);
                // Large buffers are given back so the memory held drops after a flush.
                if (p.bytes.capacity() > 4096) std::string().swap(p.bytes);
            }
    }
    std::vector<int> m_fds;
    std::vector<std::string> m_paths;
    std::vector<Pending> m_pending;
    std::size_t m_file = 0;
    std::size_t m_buffered = 0;
};

}  // namespace

SearchTextSource searchText(const CorpusCollection& collection) {
    // The source keeps a reference to the collection, which must outlive it; unit u goes to block
    // u / n, the order unitTexts gives.
    return {collection.books.size(), [&collection](const std::function<void(int, std::string_view)>& f) {
                const auto units = collection.unitTexts();
                const std::size_t n = collection.books.size();
                for (std::size_t u = 0; u < units.size(); ++u) f(static_cast<int>(u / n), units[u]);
            }};
}

SearchTextSource searchText(const BookSource& books) {
    return {books.size(), [&books](const std::function<void(int, std::string_view)>& f) {
                // Block outside, book inside: the same order as CorpusCollection::unitTexts, so
                // both sources give the same positions for the same texts.
                const int parts[] = {kMainText, kFootnotes, kCommentary};
                for (int block = 0; block < 3; ++block)
                    for (std::size_t b = 0; b < books.size(); ++b)
                        books.withBook(b, [&](const CorpusBook& book) {
                            f(block, book.parts[static_cast<std::size_t>(parts[block])]);
                        });
            }};
}

std::vector<SearchToken> tokenize(const CorpusCollection& collection) {
    std::vector<SearchToken> tokens;
    forEachSearchToken(searchText(collection),
                       [&](std::uint64_t at, std::string_view form) { tokens.push_back({at, std::string(form)}); });
    return tokens;
}

// The first pair whose word matches the form without diacritics gives the key; other forms are
// keyed by their folded spelling. The blank appended matches the blank the word list keeps after a
// form.
std::string formKey(std::string_view form, const std::vector<SubstitutionPair>& substitutions) {
    const std::string plain = removeDiacritics(form);
    for (const auto& p : substitutions)
        if (p.from == plain) return p.to + ' ';
    return normalizeArabic(form) + ' ';
}

// A form that matches either word of a pair belongs to the pair's substitute; any other form has
// an empty class, which its field stores as all NULs.
std::string formClass(std::string_view form, const std::vector<SubstitutionPair>& substitutions) {
    const std::string plain = removeDiacritics(form);
    for (const auto& p : substitutions)
        if (p.from == plain || p.to == plain) return p.to + ' ';
    return {};
}

std::uint16_t minimumWordWidth(const SearchTextSource& text, const std::vector<SubstitutionPair>& substitutions) {
    std::size_t longest = 1;
    // A word needs its length plus one byte for the trailing blank; the width is never below 1.
    forEachSearchToken(text, [&](std::uint64_t, std::string_view form) { longest = std::max(longest, form.size() + 1); });
    for (const auto& p : substitutions) longest = std::max({longest, p.from.size() + 1, p.to.size() + 1});
    if (longest > 0xFFFF) throw std::runtime_error("a word is longer than any word width");
    return static_cast<std::uint16_t>(longest);
}

std::uint16_t minimumWordWidth(const std::vector<const CorpusCollection*>& collections,
                               const std::vector<SubstitutionPair>& substitutions) {
    std::uint16_t width = 1;
    for (const auto* c : collections) width = std::max(width, minimumWordWidth(searchText(*c), substitutions));
    // With no collection only the substitution words set the width.
    if (collections.empty()) width = minimumWordWidth(SearchTextSource{0, [](const auto&) {}}, substitutions);
    return width;
}

SearchIndexValues writeSearchIndex(const CorpusCollection& collection, const SearchIndexOptions& options,
                                   const SearchIndexPaths& paths) {
    return writeSearchIndex(searchText(collection), options, paths);
}

SearchIndexValues writeSearchIndex(const SearchTextSource& text, const SearchIndexOptions& options,
                                   const SearchIndexPaths& paths) {
    if (text.books == 0) throw std::runtime_error("a collection without books has no word files");
    checkPairs(options.substitutions);
    // Each postings file covers one window of the text; the paths must name exactly postingsFiles
    // files.
    const std::uint16_t fileCount = options.postingsFiles;
    if (fileCount == 0 || paths.postings.size() != fileCount)
        throw std::runtime_error("one path is needed per postings file");

    // First reading: the distinct forms with their records per postings
    // file, the block ends and the ignored-character map. The window of a
    // postings file needs the total, so positions are counted per window
    // only in the second reading.
    struct Form {
        // ignorable comes from isIgnorableWord; indexed, key and number are set only for forms
        // that get into the word list, number being the form's place among its key's forms.
        bool ignorable = false;
        bool indexed = false;
        std::uint32_t key = 0;
        std::uint16_t number = 0;
        std::uint64_t tokens = 0;
    };
    // The distinct forms numbered as first met, and each one's facts by that number.
    WordNumbers formNumbers;
    std::vector<Form> forms;
    // The first reading remembers which form each token was, so the later two
    // readings look the form up by number instead of hashing it again; past
    // kRememberedTokens (a library far larger than a personal collection) they
    // hash. The numbers take at most 32 MB, reserved at once (only the pages
    // written count) and given back as soon as they overflow it, so a large
    // library neither copies a growing array nor holds it beside the
    // postings of the third reading, where the builder's memory peaks.
    constexpr std::size_t kRememberedTokens = std::size_t{8} << 20;
    std::vector<std::uint32_t> tokenForms;
    tokenForms.reserve(kRememberedTokens);
    bool tokensRemembered = true;
    SearchIndexValues values;
    std::uint64_t total = 0;
    std::size_t longest = 1;
    {
        BitMapWriter ignored(paths.ignoredMap);
        forEachSearchToken(
            text,
            [&](std::uint64_t position, std::string_view form) {
                // A form gets the next number the first time it is met, so forms stays indexed by
                // that number.
                const auto [number, added] = formNumbers.insert(form);
                if (added) {
                    forms.push_back({});
                    forms.back().ignorable = isIgnorableWord(std::string(form) + ' ');
                    longest = std::max(longest, form.size() + 1);
                }
                Form& f = forms[number];
                ++f.tokens;
                if (tokensRemembered) {
                    if (tokenForms.size() < kRememberedTokens) {
                        tokenForms.push_back(number);
                    } else {
                        // From here on the later readings look every token up by its text; the
                        // numbers already held are freed.
                        tokensRemembered = false;
                        std::vector<std::uint32_t>().swap(tokenForms);
                    }
                }
                // The blank after an ignored word goes with it, so a phrase
                // reads across a sign or digit as if it were not there.
                if (f.ignorable) ignored.Set(position, form.size() + 1);
            },
            [&](int block, std::uint64_t end) {
                // The block is clamped to 0..2 before it indexes the three block ends.
                values.blockEnds[static_cast<std::size_t>(std::clamp(block, 0, 2))] = end;
                total = end;
            });
        // The map covers exactly total bits, one per byte of text.
        ignored.Finish(total);
    }
    for (const auto& p : options.substitutions) longest = std::max({longest, p.from.size() + 1, p.to.size() + 1});
    // A width given in options is not measured against the text; forms that do not fit it are left
    // out of the index by indexable.
    if (!options.wordWidth && longest > 0xFFFF) throw std::runtime_error("a word is longer than any word width");
    values.wordWidth = options.wordWidth ? options.wordWidth : static_cast<std::uint16_t>(longest);
    const std::uint16_t W = values.wordWidth;
    // The window is total divided by the file count, rounded up and at least 1: 1000 bytes in 3
    // files gives 334, bases 0, 334 and 668, and position 999 goes to file 2; min keeps the last
    // byte in the last file.
    const std::uint64_t window = std::max<std::uint64_t>(1, (total + fileCount - 1) / fileCount);
    // Postings hold offsets from their file's base as 32 bits.
    if (window > UINT32_MAX) throw std::runtime_error("a postings file would cover more than 4 GB of text");
    for (std::uint16_t k = 0; k < fileCount; ++k) values.postingsBases.push_back(k * window);
    const auto fileOf = [&](std::uint64_t position) {
        return static_cast<std::size_t>(std::min<std::uint64_t>(position / window, fileCount - 1u));
    };

    // Word list: distinct forms with their blank, in unsigned byte order.
    std::map<std::string, std::uint32_t> formRecord;
    for (std::uint32_t n = 0; n < forms.size(); ++n)
        if (const std::string_view form = formNumbers.word(n); indexable(form, W)) formRecord.emplace(std::string(form) + ' ', 0);
    std::uint32_t r = 0;
    std::string wordList;
    for (auto& [form, rec] : formRecord) {
        rec = r++;
        wordList += field(form, W);
    }

    // Keys with their forms in word-list order.
    std::map<std::string, std::vector<std::string>> keyForms;
    for (const auto& [form, rec] : formRecord) {
        // The key is made from the form without its blank.
        const std::string key = formKey(form.substr(0, form.size() - 1), options.substitutions);
        // The key carries its blank, so a key of exactly W bytes still fits its field.
        if (key.size() > W) throw std::runtime_error("the key of a form is wider than the word width");
        keyForms[key].push_back(form);
    }
    std::uint32_t keyNumber = 0;
    for (const auto& [key, keyFormList] : keyForms) {
        // Form numbers are 16-bit, so a key can have 65536 forms, numbered 0 to 65535.
        if (keyFormList.size() > 65536) throw std::runtime_error("a key has more than 65536 forms");
        for (std::size_t i = 0; i < keyFormList.size(); ++i) {
            Form& f = forms[formNumbers.find(std::string_view(keyFormList[i]).substr(0, keyFormList[i].size() - 1))];
            f.indexed = true;
            f.key = keyNumber;
            f.number = static_cast<std::uint16_t>(i);
        }
        ++keyNumber;
    }

    // Second reading: the records of each key in each postings file.
    const std::size_t keyCount = keyForms.size();
    // One counter per key and postings file, at key * fileCount + file.
    std::vector<std::uint64_t> records(keyCount * fileCount, 0);
    std::size_t token = 0;
    const auto formOf = [&](std::string_view form) -> const Form& {
        // With remembered numbers, token walks the tokens in the order of the first reading; it
        // must be 0 when a reading starts.
        return forms[tokensRemembered ? tokenForms[token++] : formNumbers.find(form)];
    };
    forEachSearchToken(text, [&](std::uint64_t position, std::string_view form) {
        const Form& f = formOf(form);
        // Forms left out of the word list get no records.
        if (f.indexed) ++records[f.key * fileCount + fileOf(position)];
    });

    // Count records, and where each key starts in each file.
    std::string counts;
    std::vector<std::uint64_t> fileRecords(fileCount, 0);
    std::vector<std::vector<std::uint64_t>> keyStarts(fileCount, std::vector<std::uint64_t>(keyCount));
    for (std::size_t key = 0; key < keyCount; ++key)
        for (std::uint16_t k = 0; k < fileCount; ++k) {
            const std::uint64_t n = records[key * fileCount + k];
            // A count record is the key's byte count in the file (records × 6) and the number of
            // the file's records before it: a key with 3 records at the start of file 0 gives 18
            // and 0, and the next key starts at byte 18.
            if (n * 6 > UINT32_MAX || fileRecords[k] > UINT32_MAX)
                throw std::runtime_error("a word has more postings than a count record holds");
            keyStarts[k][key] = fileRecords[k] * 6;
            vlm::appendU32(counts, static_cast<std::uint32_t>(n * 6));
            vlm::appendU32(counts, static_cast<std::uint32_t>(fileRecords[k]));
            fileRecords[k] += n;
        }
    // The counters are freed before the third reading, where memory use peaks.
    std::vector<std::uint64_t>().swap(records);

    // Third reading: the postings into their places.
    {
        std::vector<std::uint64_t> fileBytes;
        for (const auto n : fileRecords) fileBytes.push_back(n * 6);
        PostingsWriter postings(paths.postings, fileBytes);
        std::size_t file = 0;
        // Positions only rise, so the file index only grows and each file is started once.
        postings.StartFile(0, keyStarts[0]);
        token = 0;
        forEachSearchToken(text, [&](std::uint64_t position, std::string_view form) {
            const Form& f = formOf(form);
            if (!f.indexed) return;
            const std::size_t k = fileOf(position);
            if (k != file) postings.StartFile(file = k, keyStarts[k]);
            // The offset is relative to the file's base and fits 32 bits by the window check.
            postings.Add(f.key, static_cast<std::uint32_t>(position - values.postingsBases[k]), f.number);
        });
        postings.Finish();
    }

    // Index: key table, then the form lists.
    std::string keyTable, lists;
    // A key record is its W-byte field and a u32 offset of its form list; the lists follow the
    // table, so with W = 20 and 100 keys the first list is at 2400.
    const std::uint64_t tableSize = static_cast<std::uint64_t>(keyForms.size()) * (W + 4u);
    for (const auto& [key, keyFormList] : keyForms) {
        keyTable += field(key, W);
        vlm::appendU32(keyTable, static_cast<std::uint32_t>(tableSize + lists.size()));
        // A key's list holds the word-list record numbers of its forms, in word-list order.
        for (const auto& f : keyFormList) vlm::appendU32(lists, formRecord.at(f));
    }

    std::string formsTable;
    for (const auto& [key, keyFormList] : keyForms)
        for (std::size_t i = 0; i < keyFormList.size(); ++i) {
            const std::string& form = keyFormList[i];
            // For each key in key order, each form's entry is its number under the key, its field
            // and its class field.
            vlm::appendU16(formsTable, static_cast<std::uint16_t>(i));
            formsTable += field(form, W);
            formsTable += field(formClass(form.substr(0, form.size() - 1), options.substitutions), W);
        }

    writeFile(paths.wordList, wordList);
    writeFile(paths.wordIndex, keyTable + lists);
    writeFile(paths.postingsCounts, counts);
    writeFile(paths.forms, formsTable);
    if (!paths.substitutes.empty()) {
        std::string pairs;
        for (const auto& p : options.substitutions) {
            // Each pair is the from word's field then the to word's field, W bytes each.
            if (p.from.size() > W || p.to.size() > W) throw std::runtime_error("a substitution word is wider than the word width");
            pairs += field(p.from, W) + field(p.to, W);
        }
        writeFile(paths.substitutes, pairs);
    }
    return values;
}

SearchIndexPaths librarySearchPaths(const std::string& folder) {
    SearchIndexPaths p;
    const auto at = [&](int n) { return folder + "/" + entryPath(n); };
    p.wordList = at(11);
    p.wordIndex = at(20);
    p.postingsCounts = at(13);
    p.forms = at(38);
    p.ignoredMap = at(9);
    p.substitutes = at(37);
    // The postings files are the library keys whose names start with "F3", in libraryKeys order.
    for (const auto& k : libraryKeys())
        if (k.key.rfind("F3", 0) == 0) p.postings.push_back(folder + "/" + k.relativePath);
    return p;
}

SearchIndexPaths personalSearchPaths(const std::string& folder, std::uint16_t postingsFiles) {
    std::string attach;
    // The personal files sit in the folder of the "pathattach" work folder.
    for (const auto& f : workFolders())
        if (f.key == "pathattach") attach = folder + "/" + f.relativePath;
    // A personal file is named "add_" and the library file's name.
    const auto at = [&](int n) {
        const std::string lib = entryPath(n);
        return attach + "add_" + lib.substr(lib.find_last_of('/') + 1);
    };
    SearchIndexPaths p;
    p.wordList = at(11);
    p.wordIndex = at(20);
    p.postingsCounts = at(13);
    p.forms = at(38);
    p.ignoredMap = at(9);
    char name[32];
    for (std::uint16_t k = 0; k < postingsFiles; ++k) {
        // The postings files are named add_F3000, add_F3001 and so on.
        std::snprintf(name, sizeof name, "add_F3%03u", static_cast<unsigned>(k));
        p.postings.push_back(attach + name);
    }
    return p;
}

LibrarySearchValues writeLibrarySearchFiles(const std::string& folder, const CorpusCollection& library,
                                            const CorpusCollection* personal,
                                            const std::vector<SubstitutionPair>& substitutions,
                                            std::uint16_t wordWidth, std::uint16_t personalWordWidth) {
    // own lives until the call returns, so the pointer passed on stays valid.
    const SearchTextSource own = personal ? searchText(*personal) : SearchTextSource{};
    return writeLibrarySearchFiles(folder, searchText(library), personal ? &own : nullptr, substitutions, wordWidth,
                                   personalWordWidth);
}

LibrarySearchValues writeLibrarySearchFiles(const std::string& folder, const SearchTextSource& library,
                                            const SearchTextSource* personal,
                                            const std::vector<SubstitutionPair>& substitutions,
                                            std::uint16_t wordWidth, std::uint16_t personalWordWidth) {
    LibrarySearchValues out;
    SearchIndexOptions options;
    options.substitutions = substitutions;
    // A width of 0 means the width is measured from the library's words and the pairs.
    options.wordWidth = wordWidth ? wordWidth : minimumWordWidth(library, substitutions);
    SearchIndexPaths paths = librarySearchPaths(folder);
    options.postingsFiles = static_cast<std::uint16_t>(paths.postings.size());
    out.library = writeSearchIndex(library, options, paths);
    if (personal && personal->books > 0) {
        SearchIndexOptions own = options;
        // The personal width falls back to the library's given width, and when both are 0 it is
        // measured from the personal words.
        if (personalWordWidth == 0) personalWordWidth = wordWidth;
        own.wordWidth = personalWordWidth ? personalWordWidth : minimumWordWidth(*personal, substitutions);
        // The personal collection always gets one postings file.
        own.postingsFiles = 1;
        out.personal = writeSearchIndex(*personal, own, personalSearchPaths(folder, own.postingsFiles));
        out.hasPersonal = true;
    }
    return out;
}

}  // namespace vlm::builder
