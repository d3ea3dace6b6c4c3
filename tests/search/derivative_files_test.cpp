// The root files as the builder writes them from a readable source and the
// similar-words dialog reads them: derivatives of a root, of a word known
// only through its root, and the refusals of damaged or missing files.
#include "search/core/affix_table_file.h"
#include "search/core/derivative_files.h"
#include "tests/support/test_library.h"
#include "tools/builder/code_page.h"
#include "tools/builder/root_tables_writer.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace vlm::search;
namespace builder = vlm::builder;

// The file is truncated on each write, so rewriting the index with damaged bytes replaces the old
// file instead of laying new bytes over it. Binary mode keeps every byte as given.
void write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The files and the lookups hold words as code page 1256 bytes, so every expected word and every
// query is passed through here before it is compared.
std::string coded(const char* utf8) { return *builder::encodeUtf8(builder::codePage1256(), utf8); }

// Each expected word ends in one space, matching how the lookup returns derivatives; the queries
// in the cases carry the same trailing space.
std::vector<std::string> codedWords(std::initializer_list<const char*> words) {
    std::vector<std::string> out;
    for (const char* w : words) out.push_back(coded(w) + " ");
    return out;
}

// Builds the three lookup files in a temporary folder from a readable source. The paths are
// initialised from the folder, so the folder must stay declared before them.
struct RootFiles {
    vlm::test::TempFolder folder;
    DerivativeFilePaths paths{folder.path() + "/19", folder.path() + "/42", folder.path() + "/49"};
    DerivativeWidths widths{builder::kRootWidth, builder::kDerivativeWidth};
    builder::RootFileBytes bytes;

    explicit RootFiles(const std::string& source) {
        write(folder.path() + "/roots.txt", source);
        // The source goes through the reader first, which throws on lines the files cannot hold.
        // rootFileBytes then yields the index, the list, the root table and the affix table. Only
        // the first three are written; the affix table is kept in memory for the affix tests.
        bytes = builder::rootFileBytes(builder::readRootSource(folder.path() + "/roots.txt", builder::codePage1256()));
        write(paths.index, bytes.index);
        write(paths.list, bytes.list);
        write(paths.rootTable, bytes.rootTable);
    }
};

// The source has a comment line, then sections. A root line is the root, a tab, then its
// derivatives separated by spaces. Prefix and suffix lines hold one entry each.
const char* const kSource =
    "# test roots\n[roots]\nكتب\tكتب كتاب كاتب المكتبة\nعلم\tعلم العلم المتعلم\nصبر\tالصبر\n"
    "[prefixes]\nال\nو\n[suffixes]\nه\nها\n";

TEST(DerivativeFiles, DerivativesOfARootAndOfAWordKnownThroughItsRoot) {
    RootFiles f(kSource);
    const struct {
        const char* word;
        DerivativeLookup result;
        std::vector<std::string> words;
    } cases[] = {
        {"علم ", DerivativeLookup::Found, codedWords({"علم", "العلم", "المتعلم"})},
        // Only the root table knows it: the derivatives of its root.
        {"المتعلم ", DerivativeLookup::Found, codedWords({"علم", "العلم", "المتعلم"})},
        // The last root's derivatives run to the end of the list.
        {"كاتب", DerivativeLookup::Found, codedWords({"كتب", "كتاب", "كاتب", "المكتبة"})},
        {"الصبر", DerivativeLookup::Found, codedWords({"الصبر"})},
        // Marks are removed before the lookup.
        {"عِلْم ", DerivativeLookup::Found, codedWords({"علم", "العلم", "المتعلم"})},
        {"قلم ", DerivativeLookup::NotFound, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // Derivatives are compared as whole words with their trailing spaces, and in the order the
        // source gives them.
        const Derivatives d = FindDerivatives(coded(c.word), f.paths, f.widths);
        EXPECT_EQ(d.result, c.result);
        EXPECT_EQ(d.words, c.words);
    }
}

TEST(DerivativeFiles, MissingAndDamagedFiles) {
    RootFiles f(kSource);
    const std::string root = coded("علم ");
    const std::string word = coded("المتعلم ");
    // Zero widths are refused as NoFiles even though all three files exist.
    EXPECT_EQ(FindDerivatives(root, f.paths, {0, 0}).result, DerivativeLookup::NoFiles);
    DerivativeFilePaths noList = f.paths;
    noList.list += ".missing";
    EXPECT_EQ(FindDerivatives(root, noList, f.widths).result, DerivativeLookup::NoFiles);
    DerivativeFilePaths noTable = f.paths;
    noTable.rootTable += ".missing";
    // A root is still found through the index and the list alone. Only a word that must be traced
    // to its root through the table reports NoRootTable.
    EXPECT_EQ(FindDerivatives(root, noTable, f.widths).result, DerivativeLookup::Found);
    EXPECT_EQ(FindDerivatives(word, noTable, f.widths).result, DerivativeLookup::NoRootTable);
    // The first root's offset past the next one's.
    std::string index = f.bytes.index;
    index[builder::kRootWidth] = '\x7F';
    write(f.paths.index, index);
    // After the index is damaged, looking up a root that should be present reports Damaged rather
    // than NotFound or a wrong list.
    EXPECT_EQ(FindDerivatives(coded("صبر "), f.paths, f.widths).result, DerivativeLookup::Damaged);
}

// Each refusal must name its reason and also carry "roots.txt:", so a message always points at the
// source file.
TEST(RootSource, RefusesWhatTheFilesCannotHold) {
    const struct {
        const char* source;
        const char* message;
    } cases[] = {
        {"[roots]\nكتب كتاب\n", "tab"},
        {"[roots]\nكتب\tكتابكتابكتابكتابكتاب\n", "does not fit"},
        {"[prefixes]\nوالل\n", "does not fit"},
        {"[roots]\nكَتَب\tكتاب\n", "marks"},
        {"كتب\n", "outside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        vlm::test::TempFolder folder;
        write(folder.path() + "/roots.txt", c.source);
        try {
            builder::readRootSource(folder.path() + "/roots.txt", builder::codePage1256());
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("roots.txt:"), std::string::npos) << e.what();
        }
    }
}

TEST(AffixTableFile, RoundTripAndDamage) {
    RootFiles f(kSource);
    // ASSERT ends the test before the result is dereferenced when parsing fails.
    const auto table = parseAffixTable(f.bytes.affixes);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->width, builder::kAffixWidth);
    EXPECT_EQ(table->prefixes, (std::vector<std::string>{coded("ال"), coded("و")}));
    EXPECT_EQ(table->suffixes, (std::vector<std::string>{coded("ه"), coded("ها")}));
    const auto damaged = [&](std::size_t at, char value) {
        std::string b = f.bytes.affixes;
        b[at] = value;
        return parseAffixTable(b);
    };
    // Eight bytes are too short for the table, so parsing returns an empty result.
    EXPECT_FALSE(parseAffixTable(f.bytes.affixes.substr(0, 8)));
    EXPECT_FALSE(damaged(0, 0));       // entry width 0
    EXPECT_FALSE(damaged(1, 3));       // prefixes before the header's end
    EXPECT_FALSE(damaged(5, '\x7F'));  // suffixes past the end
}

}  // namespace
