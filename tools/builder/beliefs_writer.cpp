/*
 * Reads samples/beliefs.txt, attaches the sources it lists to the corpus books, and writes the
 * Arabic, English and Farsi belief trees. Lines switch between an @tree section and an @sources
 * section. Book references are resolved by findBook, which matches a file-stem reference and
 * yields the program-wide book number. Any bad line throws with its path and line number. The
 * Arabic tree is checked for consistency before the three tree files are written.
 */
#include "tools/builder/beliefs_writer.h"

#include "app/core/tree_file.h"
#include "tools/builder/code_page.h"
#include "tools/builder/library_layout.h"
#include "tools/builder/source_lines.h"

#include <array>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace vlm::builder {
namespace {

// Tree file entries in the order of the three text columns of a tree line.
constexpr std::array<int, 3> kTreeEntries = {6, 7, 8};  // Arabic, English, Farsi

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cols;
    std::stringstream in(line);
    std::string col;
    while (std::getline(in, col, '\t')) cols.push_back(col);
    return cols;
}

// "quran", "11-adab-vol2", "personal/10-yaddasht" for the books read from samples.
// The Quran, read from quran/quran.txt, is the one sample book without a
// source file of its own.
std::string referenceOf(const CorpusBook& book, bool personal) {
    // A library book without a source file is referenced as "quran"; a personal one gets an empty
    // reference.
    if (book.source.empty()) return personal ? std::string() : "quran";
    const std::string stem = fs::path(book.source).stem().string();
    return personal ? "personal/" + stem : stem;
}

// The program-wide number of a referenced book (personal books follow the
// library's) and the book itself.
CorpusBook* findBook(BookCorpus& corpus, const std::string& ref, int& number) {
    // Numbers are 1-based and the first match wins. With 3 library books, the first personal book
    // is number 4.
    for (std::size_t i = 0; i < corpus.library.size(); ++i)
        if (referenceOf(corpus.library[i], false) == ref) {
            number = static_cast<int>(i) + 1;
            return &corpus.library[i];
        }
    for (std::size_t i = 0; i < corpus.personal.size(); ++i)
        if (referenceOf(corpus.personal[i], true) == ref) {
            number = static_cast<int>(corpus.library.size() + i) + 1;
            return &corpus.personal[i];
        }
    return nullptr;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
        throw std::runtime_error("cannot write " + path);
}

}  // namespace

void applySampleBeliefs(const std::string& folder, BookCorpus& corpus, const std::string& samplesDir) {
    // One node list per language. The lists stay empty when beliefs.txt is absent, and the empty
    // trees are still written.
    std::array<std::vector<_Memhold>, 3> trees;
    const std::string path = samplesDir + "/beliefs.txt";
    if (fs::exists(path)) {
        const CodeTableArray table = codePage1256();
        const auto lines = readSourceLines(path);
        enum { None, Tree, Sources } section = None;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const std::string& line = lines[n];
            const auto fail = [&](const std::string& why) {
                throw std::runtime_error(path + ":" + std::to_string(n + 1) + ": " + why);
            };
            const auto code = [&](const std::string& utf8) {
                auto coded = encodeUtf8(table, utf8);
                if (!coded) fail("a character outside the program's code");
                return *coded;
            };
            if (line.empty() || line[0] == '#') continue;
            if (line == "@tree") { section = Tree; continue; }
            if (line == "@sources") { section = Sources; continue; }
            const auto cols = splitTabs(line);
            // A tree line holds a level, a book reference or '-', then three texts. Each line adds
            // one node to every tree with the same level and key. A '-' node gets kind 1 and no
            // key; a book node gets kind 0 and its number as a decimal key.
            if (section == Tree) {
                if (cols.size() != 5) fail("a tree line has five columns");
                int number = 0;
                if (cols[1] != "-" && !findBook(corpus, cols[1], number)) fail("no sample book " + cols[1]);
                for (std::size_t l = 0; l < 3; ++l) {
                    _Memhold node;
                    // atoi gives level 0 for a column that is not a number.
                    node.level = std::atoi(cols[0].c_str());
                    node.kind = number == 0 ? 1 : 0;
                    node.key = number == 0 ? std::string() : std::to_string(number);
                    node.text = code(cols[2 + l]);
                    trees[l].push_back(std::move(node));
                }
            } else if (section == Sources) {
                // A source line holds a book reference, a 1-based page and a text. The stored
                // position is the first character of that page. A book's positions may repeat but
                // never go back.
                if (cols.size() != 3) fail("a source line has three columns");
                int number = 0;
                CorpusBook* book = findBook(corpus, cols[0], number);
                if (!book) fail("no sample book " + cols[0]);
                if (book->pageFormat != 1) fail("sources need a book paged in format 1");
                const int page = std::atoi(cols[1].c_str());
                if (page < 1 || page > static_cast<int>(book->pages.size())) fail("no such page");
                const std::uint32_t position = book->pages[static_cast<std::size_t>(page - 1)].firstChar;
                if (!book->sources.empty() && book->sources.back().position > position) fail("sources out of page order");
                book->sources.push_back({code(cols[2]), position});
            } else {
                // Any text line before the first @tree or @sources fails.
                fail("a line before @tree");
            }
        }
        std::string why;
        // All three trees get the same levels and keys, line for line. The consistency check runs
        // on the first tree only, and only when it has nodes.
        if (!trees[0].empty() && !vlm::TreeNodesConsistent(trees[0], &why))
            throw std::runtime_error(path + ": " + why);
    }
    for (std::size_t l = 0; l < 3; ++l)
        writeBytes(folder + "/" + entryPath(kTreeEntries[l]), vlm::WriteTreeNodes(trees[l], vlm::kTreeKeyLength));
}

}  // namespace vlm::builder
