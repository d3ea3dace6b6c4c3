// Choosing an existing personal collection and rebuilding its books: the
// builder's personal collection is the fixture, its corpus the expected text.
#include "import/core/collection_choice.h"
#include "import/core/collection_rebuild.h"
#include "import/core/karbar_data.h"
#include "import/core/space_needed.h"

#include "app/core/share.h"

#include "platform/le_bytes.h"
#include "platform/asker.h"
#include "platform/zip/zip_reader.h"
#include "tests/import/cp1256_text.h"
#include "tests/import/share_import_services.h"
#include "tests/support/sample_tagged_text.h"
#include "tests/support/test_library.h"
#include "tools/builder/appendix_writer.h"
#include "tools/builder/book_corpus.h"
#include "tools/builder/library_builder.h"
#include "tests/support/test_kit_host.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace vlm::import;
using vlm::test::readFile;
using vlm::test::writeFile;

namespace {

// Writes v little-endian into the width bytes starting at index at, overwriting them in place. For
// example, Put(b, 0, 0xFFFF, 2) sets b[0] and b[1] to 0xFF. operator[] does no bounds check, so at
// + width must not exceed b.size().
void Put(std::string& b, std::size_t at, std::uint64_t v, int width) {
    for (int i = 0; i < width; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
}

// Each test builds a fresh sample library in its own temporary folder. Tests damage or replace
// files only in the "chosen" copy, so the builder's personal collection stays intact.
class CollectionRebuildTest : public ::testing::Test {
protected:
    // scope is declared after asker, so asker is already constructed when scope is initialised
    // from it.
    CollectionRebuildTest() : scope(asker) {
        vlm::test::buildTestLibrary(dir.path(), "arabic");
        // The chosen collection is a copy, as the user would bring one.
        fs::copy(dir.file("personal"), dir.file("chosen"));
        // Every Choose and ReadCollectionHead call below is pointed at this add_F1000 file inside
        // the copy, not at the builder's folder.
        keyFile = dir.file("chosen/add_F1000");
        // The trailing slash matters: restored file names are appended straight onto this string,
        // as the checks on NameFile and the archive paths show.
        state.m_strRestoreFolder = dir.file("restore/");
        fs::create_directories(state.m_strRestoreFolder);
        // These two versions are the ones the sample collection is accepted under. Tests copy the
        // settings and change the coding version to get a refusal, or the data version to get a
        // disabled finish.
        settings.codingVersion = "1";
        settings.dataVersion = "20120404";
        // The argument is the number of group names already listed. It is 0 here because the group
        // lists start empty; the group-name test passes 2 + n after prefilling its lists.
        choice.Reset(0);
    }

    // Path of numbered collection file n inside the chosen copy, such as 1010 or 1041, built by
    // CollectionFile.
    std::string Chosen(unsigned n) const { return CollectionFile(dir.file("chosen/"), n); }

    // Rebuilds every collection chosen so far into the restore folder. Book names and destinations
    // come from state, which Choose filled.
    RebuildOutcome RebuildAll(const RebuildEvents& events = {}) {
        return RebuildCollections(choice.Collections(), choice.Jobs(false), state.m_strRestoreFolder, state.FileNames(),
                                  events);
    }

    vlm::test::TempFolder dir;
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scope;
    CKarbarData state;
    // choice is constructed with state and is declared after it. Choose writes its rows and group
    // names into state, which the tests then read.
    CollectionChoice choice{state};
    ChoiceSettings settings;
    std::string keyFile;
};

TEST_F(CollectionRebuildTest, RebuiltTextsAreTheBuildersSourceTexts) {
    // Choose returns nullopt on success and a refusal otherwise.
    ASSERT_EQ(choice.Choose(keyFile, settings), std::nullopt);
    // The corpus the builder made the personal collection from, so book counts and texts can be
    // checked against it.
    const auto corpus = vlm::builder::sampleCorpus(vlm::builder::BuildOptions{}.samplesDir);
    ASSERT_EQ(choice.m_nBooks, static_cast<int>(corpus.personal.size()));
    ASSERT_EQ(state.m_aRows.size(), corpus.personal.size());
    EXPECT_TRUE(choice.FinishAllowed());

    const RebuildOutcome outcome = RebuildAll();
    ASSERT_EQ(outcome.status, RebuildStatus::Done) << outcome.error.path << ": " << outcome.error.reason;
    // Rows follow corpus order, so row b is compared with corpus.personal[b].
    for (std::size_t b = 0; b < corpus.personal.size(); ++b) {
        const std::string& name = state.m_aRows[b][Molaf];
        // NameFile holds the full restore path, which is the restore folder followed by the Molaf
        // name.
        EXPECT_EQ(state.m_aRows[b][NameFile], state.m_strRestoreFolder + name);
        EXPECT_EQ(readFile(state.m_strRestoreFolder + name), vlm::test::sampleTaggedText(corpus.personal[b])) << name;
        // A book with appendices gets its archive.
        const std::string archive = state.m_strRestoreFolder + fs::path(name).stem().string() + ".zip";
        // The archive must exist only when the book has attachments, and must be absent otherwise.
        EXPECT_EQ(fs::exists(archive), corpus.personal[b].hasAttachments) << archive;
    }
}

TEST_F(CollectionRebuildTest, RefusedChoices) {
    // A tampered byte of a listed file, the same key file twice, another coding version.
    std::string text = readFile(Chosen(1010));
    // XOR with 0x40 flips one bit, so the file no longer matches its check. Applying it again
    // below gives back the exact original byte.
    text[0] = static_cast<char>(text[0] ^ 0x40);
    writeFile(Chosen(1010), text);
    auto refusal = choice.Choose(keyFile, settings);
    ASSERT_TRUE(refusal);
    // The refusal names the changed file, and none of the collection's rows are added.
    EXPECT_EQ(refusal->message, 89);
    EXPECT_EQ(refusal->path, Chosen(1010));
    EXPECT_TRUE(state.m_aRows.empty());
    // The file is restored before the next step, otherwise every later Choose would also be
    // refused with 89.
    text[0] = static_cast<char>(text[0] ^ 0x40);
    writeFile(Chosen(1010), text);

    ASSERT_EQ(choice.Choose(keyFile, settings), std::nullopt);
    // The same key file chosen a second time is refused with 103.
    refusal = choice.Choose(keyFile, settings);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, 103);
    // Reset forgets the earlier choice. A key file in a missing folder then gets 89, as a changed
    // file does.
    choice.Reset(0);
    EXPECT_EQ(choice.Choose(dir.file("chosen/missing/add_F1000"), settings)->message, 89);

    ChoiceSettings installed = settings;
    installed.installedKeyFile = keyFile;
    // A key file that is the installed one is refused with the same 103 as a duplicate.
    EXPECT_EQ(choice.Choose(keyFile, installed)->message, 103);
    // The installed key file reached through another spelling of its path:
    // a link to its folder, or ".." steps.
    const std::string folder = fs::path(keyFile).parent_path().string();
    // create_directory_symlink throws if the link cannot be made, which fails this test.
    fs::create_directory_symlink(folder, dir.file("link"));
    const struct {
        const char* name;
        std::string path;
    } spellings[] = {{"a link to the folder", dir.file("link/add_F1000")},
                     {"a step out and back", folder + "/../" + fs::path(folder).filename().string() + "/add_F1000"}};
    for (const auto& s : spellings) {
        const auto refused = choice.Choose(s.path, installed);
        ASSERT_TRUE(refused) << s.name;
        EXPECT_EQ(refused->message, 103) << s.name;
    }
    // With no installed key file, the link spelling is accepted. The plain path is then refused at
    // once as a duplicate, so paths are compared after resolving them, not as strings.
    ASSERT_EQ(choice.Choose(dir.file("link/add_F1000"), settings), std::nullopt);
    EXPECT_EQ(choice.Choose(keyFile, settings)->message, 103) << "chosen already under another spelling";
    choice.Reset(0);

    ChoiceSettings otherCoding = settings;
    otherCoding.codingVersion = "2";
    // A different coding version is refused with 123, and no collection is kept.
    EXPECT_EQ(choice.Choose(keyFile, otherCoding)->message, 123);
    EXPECT_TRUE(choice.Collections().empty());
}

TEST_F(CollectionRebuildTest, AnotherDataVersionDisablesFinishOnly) {
    ChoiceSettings other = settings;
    other.dataVersion = "20990101";
    // A different data version is still accepted. Only finishing is blocked, and the rebuild
    // itself still completes.
    ASSERT_EQ(choice.Choose(keyFile, other), std::nullopt);
    EXPECT_FALSE(choice.FinishAllowed());
    EXPECT_EQ(RebuildAll().status, RebuildStatus::Done);
}

TEST_F(CollectionRebuildTest, StopMidBookKeepsTheEarlierBooks) {
    ASSERT_EQ(choice.Choose(keyFile, settings), std::nullopt);
    ASSERT_GE(state.m_aRows.size(), 2u);
    int asked = 0;
    RebuildEvents events;
    // Esc answered Yes while the second book is being written.
    events.stop = [&] { return ++asked > 0 && fs::exists(state.m_strRestoreFolder + state.m_aRows[1][Molaf]); };
    const RebuildOutcome outcome = RebuildAll(events);
    EXPECT_EQ(outcome.status, RebuildStatus::Stopped);
    // Only the first book counts as done, and its restored file is left in place.
    EXPECT_EQ(outcome.booksDone, 1);
    EXPECT_TRUE(fs::exists(state.m_strRestoreFolder + state.m_aRows[0][Molaf]));
}

TEST_F(CollectionRebuildTest, TheChosenSizeIsCountedOnce) {
    ASSERT_EQ(choice.Choose(keyFile, settings), std::nullopt);
    const std::uint64_t once = choice.ChosenBooksSize();
    EXPECT_GT(once, 0u);
    // A second call must return the same total, so the size does not accumulate across calls.
    EXPECT_EQ(choice.ChosenBooksSize(), once);
}

// The collection already installed in add mode: its personal groups are
// listed after the library's, and a chosen copy of it brings the same names.
TEST_F(CollectionRebuildTest, ChosenGroupsNamedLikeInstalledPersonalGroupsGetFreeNames) {
    // own[lang] holds the chosen collection's group names for one of the three languages.
    const auto own = ReadCollectionGroupNames(dir.file("chosen/"));
    const std::size_t n = own[0].size();
    ASSERT_GT(n, 0u);
    for (std::size_t lang = 0; lang < 3; ++lang) {
        // Each list becomes two library groups followed by the installed personal groups, which
        // match the chosen collection's own names.
        state.m_saGroupNames[lang] = {"lib1", "lib2"};
        state.m_saGroupNames[lang].insert(state.m_saGroupNames[lang].end(), own[lang].begin(), own[lang].end());
    }
    settings.libraryGroups = 2;
    // 2 + n tells the choice how many names are already listed.
    choice.Reset(2 + n);
    ASSERT_EQ(choice.Choose(keyFile, settings), std::nullopt);
    for (std::size_t lang = 0; lang < 3; ++lang) {
        const auto& list = state.m_saGroupNames[lang];
        ASSERT_EQ(list.size(), 2 + 2 * n) << lang;
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_EQ(list[2 + i], own[lang][i]) << "the installed group keeps its name";
            // Each clashing chosen name gets the first free suffix. With n = 1 and "mine", for
            // example, the list ends as lib1, lib2, mine, mine_1.
            EXPECT_EQ(list[2 + n + i], own[lang][i] + "_1") << lang << " " << i;
        }
    }
}

TEST_F(CollectionRebuildTest, DamagedCollectionsAreRefused) {
    ASSERT_EQ(choice.Choose(keyFile, settings), std::nullopt);
    const std::uint32_t books = choice.Collections().front().books;
    // The file-1015 cases below address bytes counted from this value. For 3 books it is 12 × 4 =
    // 48.
    const std::uint64_t segments = 12ull * (books + 1);
    // Each case damages one file after the check, as a file changed meanwhile would.
    const struct {
        const char* what;
        unsigned file;
        std::function<void(std::string&)> change;
    } cases[] = {
        {"book ranges cut short", 1015, [](std::string& b) { b.resize(10); }},
        {"a piece past its source", 1015,
         [&](std::string& b) { Put(b, segments + 5, 0x7FFFFFF0u, 4); }},
        {"a piece with no source", 1015, [&](std::string& b) { b[segments] = 9; }},
        {"a block range past the raw file", 1015, [&](std::string& b) { Put(b, 16, 1ull << 40, 8); }},
        {"offsets not whole records", 1004, [](std::string& b) { b.pop_back(); }},
        {"a coded entry past the text file", 1004, [](std::string& b) { Put(b, 16, 1ull << 40, 8); }},
        {"decoded lengths that run backwards", 1004, [](std::string& b) { Put(b, 8, 1ull << 40, 8); }},
        {"a changed coded byte", 1010, [](std::string& b) { b[1] = static_cast<char>(b[1] ^ 1); }},
        {"dictionary shorter than its words in memory", 1014, [](std::string& b) { b.resize(3); }},
        {"appendix sections past the file", 1041, [](std::string& b) { Put(b, 0, 0xFFFF, 2); }},
    };
    // Choose ran once before the loop, so each damage is seen only by the rebuild. Each case must
    // end with status Failed and message 87.
    for (const auto& c : cases) {
        const std::string original = readFile(Chosen(c.file));
        std::string bytes = original;
        c.change(bytes);
        writeFile(Chosen(c.file), bytes);
        const RebuildOutcome outcome = RebuildAll();
        EXPECT_EQ(outcome.status, RebuildStatus::Failed) << c.what;
        EXPECT_EQ(outcome.error.message, 87) << c.what;
        // The original is put back so each case starts from an intact collection and fails only
        // for its own damage.
        writeFile(Chosen(c.file), original);
    }
    // Heads that do not fit are refused before anything is read from them.
    const struct {
        const char* what;
        unsigned file;
        std::function<void(std::string&)> change;
    } heads[] = {
        {"header cut inside its counts", 1044, [](std::string& b) { b.resize(160); }},
        {"word length 0", 1044, [](std::string& b) { Put(b, 110, 0, 2); }},
        {"impossible code limits", 1044, [](std::string& b) { Put(b, 128, 0x7FFFFFFF, 4); }},
        {"offsets not whole triples", 1004, [](std::string& b) { b.append(5, '\0'); }},
    };
    // Header damage is checked through ReadCollectionHead directly, with no choice and no rebuild.
    for (const auto& c : heads) {
        const std::string original = readFile(Chosen(c.file));
        std::string bytes = original;
        c.change(bytes);
        writeFile(Chosen(c.file), bytes);
        CollectionRefusal refusal;
        // On failure ReadCollectionHead returns an empty result and fills refusal.
        EXPECT_FALSE(ReadCollectionHead(keyFile, &settings.codingVersion, refusal)) << c.what;
        EXPECT_EQ(refusal.message, 87) << c.what;
        writeFile(Chosen(c.file), original);
    }
}

TEST_F(CollectionRebuildTest, ArchiveEntriesFollowTheNameRules) {
    CollectionRefusal refusal;
    // The header is read straight from the key file. The appendix files are then replaced, so the
    // header's attachment fields are set to match.
    auto collection = ReadCollectionHead(keyFile, &settings.codingVersion, refusal);
    ASSERT_TRUE(collection);
    vlm::builder::AppendixCollection appendices;
    appendices.sectionNames = {"docs"};
    const auto entry = [](std::string name, std::string bytes) {
        vlm::builder::AppendixSource s;
        s.name = std::move(name);
        s.bytes = std::move(bytes);
        return s;
    };
    appendices.entries = {entry("empty.txt", ""),    entry("a.txt", "first"),  entry("a.txt", "second"),
                          entry("x . y", "dotted"),  entry("", "nameless"),    entry("../../evil.txt", "up"),
                          entry("empty.txt", "late")};
    const auto files = vlm::builder::appendixFileBytes(appendices, 16);
    // The built index replaces file 1041 and its first data file replaces 2000 in the chosen copy.
    writeFile(Chosen(1041), files.index);
    writeFile(Chosen(2000), files.dataFiles.at(0));
    collection->header.attachmentHighest = {0};

    CollectionRebuild rebuild;
    ASSERT_TRUE(rebuild.Open(*collection, refusal)) << refusal.reason;
    RebuildOutcome outcome;
    ASSERT_EQ(rebuild.RebuildBook(0, {"book.txt", true, 100}, state.m_strRestoreFolder, state.FileNames(), {}, outcome),
              RebuildStatus::Done)
        << outcome.error.reason;
    auto zip = vlm::OpenZip(state.m_strRestoreFolder + "book.zip");
    ASSERT_TRUE(zip);
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < zip->Count(); ++i) {
        vlm::ZipEntryInfo info;
        ASSERT_TRUE(zip->GetZipItem(i, info));
        std::vector<char> bytes;
        ASSERT_TRUE(zip->UnzipItem(i, bytes, 1000));
        entries.emplace_back(info.name, std::string(bytes.begin(), bytes.end()));
    }
    // The expected entries, traced from the sources: the empty "empty.txt" and the nameless entry
    // are left out, and the second "a.txt" loses to the first. "x . y" loses its spaces,
    // "../../evil.txt" keeps only its last part, and the later "empty.txt" with content is kept.
    // The source order is otherwise preserved.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"a.txt", "first"}, {"x.y", "dotted"}, {"evil.txt", "up"}, {"empty.txt", "late"}};
    EXPECT_EQ(entries, expected);
    // Nothing is written outside the archive, neither beside the temporary folder nor in the
    // working directory.
    EXPECT_FALSE(fs::exists(dir.file("evil.txt")));
    EXPECT_FALSE(fs::exists("a.txt"));
}

// The table names a book's text file in the program's code: the restored
// text and its archive are named on disk in the system's encoding (UTF-8).
TEST_F(CollectionRebuildTest, RestoredFilesAreNamedOnDiskInUtf8) {
    vlm::test::HostedShare share(dir.path());
    vlm::test::ShareImportServices import(share);
    // state is given the hosted share's import services before the book is restored.
    state.m_services = import.services;
    CollectionRefusal refusal;
    auto collection = ReadCollectionHead(keyFile, &settings.codingVersion, refusal);
    ASSERT_TRUE(collection);
    vlm::builder::AppendixCollection appendices;
    appendices.sectionNames = {"docs"};
    vlm::builder::AppendixSource plate;
    plate.name = "plate.png";
    plate.bytes = "png";
    appendices.entries = {plate};
    const auto files = vlm::builder::appendixFileBytes(appendices, 16);
    writeFile(Chosen(1041), files.index);
    writeFile(Chosen(2000), files.dataFiles.at(0));
    collection->header.attachmentHighest = {0};

    CollectionRebuild rebuild;
    ASSERT_TRUE(rebuild.Open(*collection, refusal)) << refusal.reason;
    RebuildOutcome outcome;
    const std::string restore = state.m_strRestoreFolder;
    // The book name is passed in code page 1256, as the collection's table holds it.
    ASSERT_EQ(rebuild.RebuildBook(0, {vlm::test::Cp1256("كتاب_النخيل.TXT"), true, 100}, restore, state.FileNames(), {},
                                  outcome),
              RebuildStatus::Done)
        << outcome.error.reason;
    // written lists the UTF-8 paths on disk. The text keeps its ".TXT" extension, and the archive
    // uses the stem plus ".zip".
    EXPECT_EQ(outcome.written, (std::vector<std::string>{restore + "كتاب_النخيل.TXT", restore + "كتاب_النخيل.zip"}));
    for (const std::string& path : outcome.written) EXPECT_TRUE(fs::is_regular_file(path)) << path;
}

TEST(CollectionSpace, FinishThresholds) {
    const struct {
        std::uint64_t total, coding, collection;
    } cases[] = {
        {29'999'999, 125'000'000, 90'000'000},
        {30'000'000, 205'000'000, 130'000'000},
        {499'999'999, 1'650'000'000, 1'050'000'000},
        {600'000'000, static_cast<std::uint64_t>(600'000'000.0f * 3.3f), static_cast<std::uint64_t>(600'000'000.0f * 2.1f)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CodingSpaceNeeded(c.total), c.coding) << c.total;
        EXPECT_EQ(CollectionSpaceNeeded(c.total), c.collection) << c.total;
    }
}

TEST(CollectionGroups, ClashesAndShifts) {
    // Two library groups, one installed personal group, then two chosen collections.
    std::array<std::vector<std::string>, 3> lists;
    for (auto& l : lists) l = {"lib1", "lib2", "mine"};
    // The third argument is the number of library groups. Here the first merge renames the
    // clashing "mine" to "mine_1" and leaves "new" unchanged.
    MergeGroupNames(lists, {{{"mine", "new"}, {"mine", "new"}, {"mine", "new"}}}, 2);
    MergeGroupNames(lists, {{{"mine", "new", "lib1"}, {"a", "b", "c"}, {"a", "b", "c"}}}, 2);
    // In the second merge "mine" becomes "mine_2" and "new" becomes "new_1". "lib1" is kept as it
    // is because it only matches a library group, not a listed personal group.
    EXPECT_EQ(lists[0], (std::vector<std::string>{"lib1", "lib2", "mine", "mine_1", "new", "mine_2", "new_1", "lib1"}));
    // A chosen book's library group stays; its own groups follow those listed before.
    EXPECT_EQ(ShiftedGroupNumber(2, 2, 3), 2);
    EXPECT_EQ(ShiftedGroupNumber(3, 2, 3), 4);
    EXPECT_EQ(ShiftedGroupNumber(4, 2, 5), 7);
}

}  // namespace
