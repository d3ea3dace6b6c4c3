#include "tools/builder/search_index_writer.h"

#include "app/core/le_bytes.h"
#include "search/core/word_folding.h"
#include "tools/builder/library_builder.h"
#include "tools/builder/library_layout.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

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

bool isSeparator(char c) { return c == ' ' || c == '\n'; }

void checkPairs(const std::vector<SubstitutionPair>& pairs) {
    for (const auto& p : pairs) {
        if (p.from.empty() || p.to.empty() || p.from.find(' ') != std::string::npos ||
            p.to.find(' ') != std::string::npos)
            throw std::runtime_error("a substitution pair is empty or holds a blank");
        // The search keys a substituted word by the substitute as it stands.
        if (normalizeArabic(p.to) != p.to) throw std::runtime_error("a substitute is not in folded form");
    }
}

// Only tokens a word field can hold are indexed.
bool indexable(const std::string& form, std::uint16_t width) {
    return form.size() + 1 <= width && form.find('\0') == std::string::npos;
}

}  // namespace

std::vector<std::string_view> CorpusCollection::unitTexts() const {
    std::vector<std::string_view> units;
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
        total += units[u].size();
        if ((u + 1) % books.size() == 0) ends[u / books.size()] = total;
    }
    return ends;
}

std::vector<SearchToken> tokenize(const CorpusCollection& collection) {
    std::vector<SearchToken> tokens;
    std::uint64_t start = 0;
    for (std::string_view unit : collection.unitTexts()) {
        std::size_t i = 0;
        while (i < unit.size()) {
            if (isSeparator(unit[i])) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < unit.size() && !isSeparator(unit[j])) ++j;
            tokens.push_back({start + i, std::string(unit.substr(i, j - i))});
            i = j;
        }
        start += unit.size();
    }
    return tokens;
}

std::string formKey(std::string_view form, const std::vector<SubstitutionPair>& substitutions) {
    const std::string plain = removeDiacritics(form);
    for (const auto& p : substitutions)
        if (p.from == plain) return p.to + ' ';
    return normalizeArabic(form) + ' ';
}

std::string formClass(std::string_view form, const std::vector<SubstitutionPair>& substitutions) {
    const std::string plain = removeDiacritics(form);
    for (const auto& p : substitutions)
        if (p.from == plain || p.to == plain) return p.to + ' ';
    return {};
}

std::uint16_t minimumWordWidth(const std::vector<const CorpusCollection*>& collections,
                               const std::vector<SubstitutionPair>& substitutions) {
    std::size_t longest = 1;
    for (const auto* c : collections)
        for (const auto& t : tokenize(*c)) longest = std::max(longest, t.form.size() + 1);
    for (const auto& p : substitutions) longest = std::max({longest, p.from.size() + 1, p.to.size() + 1});
    if (longest > 0xFFFF) throw std::runtime_error("a word is longer than any word width");
    return static_cast<std::uint16_t>(longest);
}

SearchIndexValues writeSearchIndex(const CorpusCollection& collection, const SearchIndexOptions& options,
                                   const SearchIndexPaths& paths) {
    if (collection.books.empty()) throw std::runtime_error("a collection without books has no word files");
    checkPairs(options.substitutions);
    const std::uint16_t fileCount = options.postingsFiles;
    if (fileCount == 0 || paths.postings.size() != fileCount)
        throw std::runtime_error("one path is needed per postings file");

    SearchIndexValues values;
    values.wordWidth = options.wordWidth ? options.wordWidth : minimumWordWidth({&collection}, options.substitutions);
    const std::uint16_t W = values.wordWidth;
    values.blockEnds = collection.blockEnds();
    const std::uint64_t total = values.blockEnds[2];
    const std::uint64_t window = std::max<std::uint64_t>(1, (total + fileCount - 1) / fileCount);
    if (window > UINT32_MAX) throw std::runtime_error("a postings file would cover more than 4 GB of text");
    for (std::uint16_t k = 0; k < fileCount; ++k) values.postingsBases.push_back(k * window);

    std::vector<SearchToken> tokens = tokenize(collection);
    std::string ignored((total + 7) / 8, '\0');
    for (const auto& t : tokens)
        if (isIgnorableWord(t.form + ' '))
            for (std::uint64_t p = t.position; p < t.position + t.form.size(); ++p)
                ignored[p / 8] = static_cast<char>(ignored[p / 8] | (0x80 >> (p % 8)));
    std::erase_if(tokens, [&](const SearchToken& t) { return !indexable(t.form, W); });

    // Word list: distinct forms with their blank, in unsigned byte order.
    std::map<std::string, std::uint32_t> formRecord;
    for (const auto& t : tokens) formRecord.emplace(t.form + ' ', 0);
    std::uint32_t r = 0;
    std::string wordList;
    for (auto& [form, rec] : formRecord) {
        rec = r++;
        wordList += field(form, W);
    }

    // Keys with their forms in word-list order.
    std::map<std::string, std::vector<std::string>> keyForms;
    for (const auto& [form, rec] : formRecord) {
        const std::string key = formKey(form.substr(0, form.size() - 1), options.substitutions);
        if (key.size() > W) throw std::runtime_error("the key of a form is wider than the word width");
        keyForms[key].push_back(form);
    }
    std::map<std::string, std::pair<std::uint32_t, std::uint16_t>> formPlace;  // form -> key number, form number
    std::uint32_t keyNumber = 0;
    for (const auto& [key, forms] : keyForms) {
        if (forms.size() > 65536) throw std::runtime_error("a key has more than 65536 forms");
        for (std::size_t i = 0; i < forms.size(); ++i)
            formPlace[forms[i]] = {keyNumber, static_cast<std::uint16_t>(i)};
        ++keyNumber;
    }

    // Postings per key, ascending (tokens come in position order).
    std::vector<std::vector<std::pair<std::uint64_t, std::uint16_t>>> postings(keyForms.size());
    for (const auto& t : tokens) {
        const auto& [key, formNumber] = formPlace.at(t.form + ' ');
        postings[key].push_back({t.position, formNumber});
    }

    // Index: key table, then the form lists.
    std::string keyTable, lists;
    const std::uint64_t tableSize = static_cast<std::uint64_t>(keyForms.size()) * (W + 4u);
    for (const auto& [key, forms] : keyForms) {
        keyTable += field(key, W);
        vlm::appendU32(keyTable, static_cast<std::uint32_t>(tableSize + lists.size()));
        for (const auto& f : forms) vlm::appendU32(lists, formRecord.at(f));
    }

    // Postings files by position window, and the count records.
    std::vector<std::string> files(fileCount);
    std::string counts;
    for (const auto& keyPostings : postings) {
        std::size_t at = 0;
        for (std::uint16_t k = 0; k < fileCount; ++k) {
            const std::uint64_t end = k + 1 < fileCount ? values.postingsBases[k + 1] : UINT64_MAX;
            const auto firstRecord = static_cast<std::uint32_t>(files[k].size() / 6);
            std::uint32_t bytes = 0;
            for (; at < keyPostings.size() && keyPostings[at].first < end; ++at) {
                vlm::appendU32(files[k], static_cast<std::uint32_t>(keyPostings[at].first - values.postingsBases[k]));
                vlm::appendU16(files[k], keyPostings[at].second);
                bytes += 6;
            }
            vlm::appendU32(counts, bytes);
            vlm::appendU32(counts, firstRecord);
        }
    }

    std::string forms;
    for (const auto& [key, keyFormList] : keyForms)
        for (std::size_t i = 0; i < keyFormList.size(); ++i) {
            const std::string& form = keyFormList[i];
            vlm::appendU16(forms, static_cast<std::uint16_t>(i));
            forms += field(form, W);
            forms += field(formClass(form.substr(0, form.size() - 1), options.substitutions), W);
        }

    writeFile(paths.wordList, wordList);
    writeFile(paths.wordIndex, keyTable + lists);
    writeFile(paths.postingsCounts, counts);
    for (std::uint16_t k = 0; k < fileCount; ++k) writeFile(paths.postings[k], files[k]);
    writeFile(paths.forms, forms);
    writeFile(paths.ignoredMap, ignored);
    if (!paths.substitutes.empty()) {
        std::string pairs;
        for (const auto& p : options.substitutions) {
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
    for (const auto& k : libraryKeys())
        if (k.key.rfind("F3", 0) == 0) p.postings.push_back(folder + "/" + k.relativePath);
    return p;
}

SearchIndexPaths personalSearchPaths(const std::string& folder, std::uint16_t postingsFiles) {
    std::string attach;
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
        std::snprintf(name, sizeof name, "add_F3%03u", static_cast<unsigned>(k));
        p.postings.push_back(attach + name);
    }
    return p;
}

LibrarySearchValues writeLibrarySearchFiles(const std::string& folder, const CorpusCollection& library,
                                            const CorpusCollection* personal,
                                            const std::vector<SubstitutionPair>& substitutions,
                                            std::uint16_t wordWidth, std::uint16_t personalWordWidth) {
    LibrarySearchValues out;
    SearchIndexOptions options;
    options.substitutions = substitutions;
    options.wordWidth = wordWidth ? wordWidth : minimumWordWidth({&library}, substitutions);
    SearchIndexPaths paths = librarySearchPaths(folder);
    options.postingsFiles = static_cast<std::uint16_t>(paths.postings.size());
    out.library = writeSearchIndex(library, options, paths);
    if (personal && !personal->books.empty()) {
        SearchIndexOptions own = options;
        if (personalWordWidth == 0) personalWordWidth = wordWidth;
        own.wordWidth = personalWordWidth ? personalWordWidth : minimumWordWidth({personal}, substitutions);
        own.postingsFiles = 1;
        out.personal = writeSearchIndex(*personal, own, personalSearchPaths(folder, own.postingsFiles));
        out.hasPersonal = true;
    }
    return out;
}

}  // namespace vlm::builder
