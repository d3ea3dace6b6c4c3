/*
 * Builds a user folder in which every kind of file the collection removal touches refers to both
 * library books and the first personal book, and then checks what the removal leaves behind.
 * writeRemovalFixture writes the live files, their backup archives and the indexes that name those
 * archives, taking every path from RemovalPlaces, and returns the two files it places outside the
 * indexed folders. After the removal runs, expectOnlyLibraryReferences reads the same paths back.
 * It expects only library records, search hits renumbered from N to L books, and the deleted range
 * and word-result files gone. snapshot and differingFiles compare whole folders byte for byte.
 */
#pragma once
// User files that name books of a personal collection, for the removal's
// tests: library books 1..L, the collection's books after them (N in all).
// Every kind of file holds one record of a library book and one of a
// personal book; the search results also hold footnote and commentary hits
// of library book 3, which must survive with their units numbered for L.
#include "platform/le_bytes.h"
#include "app/core/tree_file.h"
#include "frame/core/collection_removal.h"
#include "notes/core/card_key.h"
#include "notes/core/comment_file.h"
#include "notes/core/favorites_file.h"
#include "notes/core/subject_backup.h"
#include "search/core/result_backup.h"
#include "search/core/result_files.h"
#include "search/core/saved_ranges.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vlm::test {

// Where the fixture writes: path maps a file entry constant such as frame::kComments to its full
// path. Each folder is joined to an archive name by plain concatenation, so it must end in a
// separator. With the defaults L = 10 and N = 12, so the personal books are 11 and 12.
struct RemovalPlaces {
    std::function<std::string(int entry)> path;
    std::string subjectFolder, commentFolder, resultFolder, rangeFolder, cacheFolder;
    // Its first eight characters become the stamp of each backup index and of the comment
    // archives; the checks parse the comment backup index against the whole string.
    std::string mergeVersion = "20120404";
    std::uint32_t libraryBooks = 10, allBooks = 12;
    // Width to which the word field of each archive-index record is zero-padded; 20 gives records
    // of 260 + 20 + 16 = 296 bytes.
    std::uint16_t wordWidth = 20;
};

// Writes the lowest byte first: 0x01020304 becomes 04 03 02 01.
inline std::string u32le(std::uint32_t v) {
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xff);
    return b;
}

// The key comes from formatCardKey for the given book and its optional is dereferenced, so the key
// must format for every book the fixture passes (3 and L + 1).
inline _Memhold cardNode(int book, const std::string& text) {
    return {*vlm::notes::formatCardKey({book, 5, 0, 1, 2}), 2, 0, text};
}

// Three nodes: the subject itself, then a card of library book 3 and one of the given personal
// book; the removal is expected to drop the last, leaving two.
inline std::string subjectNodes(std::uint32_t personal) {
    return vlm::WriteTreeNodes({{"", 1, 1, "Subject"}, cardNode(3, "library card"),
                                          cardNode(static_cast<int>(personal), "personal card")},
                                         vlm::kTreeKeyLength);
}

// Units of library book 3 (main, footnotes, commentary) and of the first
// personal book (main, footnotes) under N books; record i's positions are
// 1000 i + j.
inline std::pair<std::string, std::string> resultFiles(std::uint32_t L, std::uint32_t N) {
    // p is the first personal book; with L = 10 and N = 12 the five units are 3, 11, 15, 27 and
    // 23.
    const std::uint32_t p = L + 1;
    const std::vector<std::uint32_t> units = {3, p, 3 + N, 3 + 2 * N, p + N};
    std::vector<vlm::search::SearchHitRec> records;
    std::string positions;
    for (std::uint32_t i = 0; i < units.size(); ++i) {
        // Record i holds i + 1 hits, so the file counts 1+2+3+4+5 = 15 hits, and each record has a
        // hit count of its own that the checks can recognise.
        const std::uint32_t hits = i + 1;
        // The last field is the byte offset of the record's first position in the positions file:
        // 0, 4, 12, 24 and 40 for the five records.
        records.push_back({units[i], hits, 1, 1, static_cast<std::uint32_t>(positions.size())});
        for (std::uint32_t j = 0; j < hits; ++j) positions += u32le(1000 * i + j);
    }
    // The 15 and 2 agree with the hits written above and the two books they lie in.
    vlm::search::SearchResultHeader header{1.5f, 0, 15, 2};
    return {vlm::search::resultHeaderBytes(header) + vlm::search::hitRecordBytes(records), positions};
}

inline void writeArchiveIndex114(const RemovalPlaces& at, const std::vector<std::string>& paths) {
    // A count of 1 and a one-character string make a header that is zero-padded to 1024 bytes;
    // each named file then gets a fixed-size record.
    std::string b = u32le(1) + "1";
    b.resize(1024, '\0');
    for (const std::string& p : paths) {
        std::string record = p;
        // Each path is zero-padded to 260 bytes, and resize would truncate a longer one, so the
        // fixture folders must keep their paths shorter.
        record.resize(260, '\0');
        std::string word = "word";
        word.resize(at.wordWidth, '\0');
        record += word + u32le(1) + u32le(1) + u32le(1) + u32le(1);
        b += record;
    }
    writeFile(at.path(vlm::frame::kArchiveIndex), b);
}

// Files the removal must leave alone: named by the indexes of saved ranges
// and of the word-result archive, but outside their folders.
struct Outsiders {
    std::string range, archived;
};

inline Outsiders writeRemovalFixture(const RemovalPlaces& at, const std::string& outsideFolder) {
    using namespace vlm;
    namespace fs = std::filesystem;
    const std::uint32_t L = at.libraryBooks, N = at.allBooks, personal = L + 1;
    // create_directories also makes missing parents and does nothing for folders that already
    // exist.
    for (const std::string& f : {at.subjectFolder, at.commentFolder, at.resultFolder, at.rangeFolder, at.cacheFolder})
        fs::create_directories(f);
    // substr takes the whole string when mergeVersion is shorter than eight characters.
    const std::string stamp = at.mergeVersion.substr(0, 8);

    const std::string nodes = subjectNodes(personal);
    writeFile(at.path(frame::kSubjectTree), nodes);
    // The state of a tree of three rows, all shown.
    const std::string state = vlm::WriteTreeState({2, {1, 2}, {0, 2}});
    const std::string sub = at.subjectFolder + "SUB1.ARS";
    // The checks read this archive as a 32-bit node length at offset 0, the node bytes from offset
    // 8 and the tree state after them.
    writeFile(sub, notes::SubjectBackupArchiveBytes(nodes, state));
    writeFile(at.path(frame::kSubjectBackups), BackupIndexBytes({stamp, "1", {{"subjects", sub}}}));

    // The comment file still carries the stamp of the older data version.
    const std::vector<notes::Comment> comments = {{2, 0, 0, 10, "library comment"}, {personal, 0, 0, 20, "personal"}};
    writeFile(at.path(frame::kComments), notes::serializeCommentFile(comments, "20120312"));
    // The mixed archive keeps its library comment after the removal, so it stays listed; the
    // personal-only archive is left empty, and both it and its index entry are expected to go.
    const std::string cmnMixed = at.commentFolder + "CMN1.ARS", cmnPersonal = at.commentFolder + "CMN2.ARS";
    writeFile(cmnMixed, serializeCommentFile(comments, stamp));
    writeFile(cmnPersonal, notes::serializeCommentFile({comments[1]}, stamp));
    writeFile(at.path(frame::kCommentBackups),
              BackupIndexBytes({stamp, "2", {{"mixed", cmnMixed}, {"personal only", cmnPersonal}}}));

    // One library favourite (book 4) and one personal; only book 4 is expected back.
    writeFile(at.path(frame::kFavorites), notes::serializeFavoritesFile({{4, 50, "library"}, {personal, 60, "personal"}}));

    // The live files and the archived copy hold the same bytes, so one check serves both.
    const auto [results, positions] = resultFiles(L, N);
    writeFile(at.path(frame::kResults), results);
    writeFile(at.path(frame::kHitPositions), positions);
    const std::string src = at.resultFolder + "SRC1.ARS";
    writeFile(src, search::resultArchiveBytes(results, positions, "statements"));
    writeFile(at.path(frame::kResultBackups), BackupIndexBytes({stamp, "1", {{"result", src}}}));

    // The live search range is expected to be deleted outright, not filtered.
    writeFile(at.path(frame::kSearchRange), "range");
    Outsiders outside{outsideFolder + "/precious range", outsideFolder + "/precious result"};
    writeFile(outside.range, "keep");
    writeFile(outside.archived, "keep");
    const std::string rng = at.rangeFolder + "RNG1.ARS";
    writeFile(rng, "range archive");
    // Three saved ranges: one inside rangeFolder, one named by a path outside it, and one that
    // leaves the folder through "..". Only the first is expected to be deleted.
    search::SavedRangeIndex ranges{stamp, "1", {{"mine", rng}, {"crafted", outside.range}, {"climbing", at.rangeFolder + "../precious range"}}};
    writeFile(at.path(frame::kRangeBackups), search::savedRangeIndexBytes(ranges));
    const std::string srw = at.cacheFolder + "SRW1.ARS";
    writeFile(srw, "word result");
    // The word-result index names one archive inside cacheFolder and one outside it; only the
    // inside one is expected to be deleted.
    writeArchiveIndex114(at, {srw, outside.archived});
    return outside;
}

// Every file under folder with its bytes.
inline std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    // The walk descends into subfolders. Keys are full path strings, so two snapshots of the same
    // folder line up key by key.
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder))
        if (item.is_regular_file()) files[item.path().string()] = readFile(item.path().string());
    return files;
}

// The files that differ between two snapshots (their bytes would flood the output).
inline std::vector<std::string> differingFiles(const std::map<std::string, std::string>& a,
                                               const std::map<std::string, std::string>& b) {
    std::vector<std::string> out;
    for (const auto& [name, bytes] : a)
        if (!b.count(name) || b.at(name) != bytes) out.push_back(name);
    for (const auto& [name, bytes] : b)
        if (!a.count(name)) out.push_back(name + " (new)");
    return out;
}

// Which of library book 3's hits a removal keeps in the search results: all
// three parts, or (when the count the results were numbered for is unknown)
// its main text alone.
enum class KeptHits { AllParts, MainText };

// What the removal leaves of writeRemovalFixture's files.
inline void expectOnlyLibraryReferences(const RemovalPlaces& at, const Outsiders& outside,
                                        KeptHits kept = KeptHits::AllParts) {
    using namespace vlm;
    namespace fs = std::filesystem;
    const std::uint32_t L = at.libraryBooks, N = at.allBooks;

    std::vector<_Memhold> nodes;
    // Each reader returns nullopt on success, so these assertions stop the test at the first
    // unreadable file.
    ASSERT_EQ(vlm::ReadTreeNodes(readFile(at.path(frame::kSubjectTree)), vlm::kTreeKeyLength, nodes, "tree"), std::nullopt);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[1].text, "library card");

    const std::string sub = at.subjectFolder + "SUB1.ARS";
    const std::string archive = readFile(sub);
    // The archive begins with the 32-bit length of the node bytes, which start at offset 8; the
    // tree state runs from the end of the nodes to the end of the archive.
    const std::uint32_t nodeLength = vlm::LeReader(archive, 0).u32();
    ASSERT_EQ(vlm::ReadTreeNodes(archive.substr(8, nodeLength), vlm::kTreeKeyLength, nodes, "tree"), std::nullopt);
    EXPECT_EQ(nodes.size(), 2u) << "the subject backup keeps its subject and library card";
    vlm::TreeState state;
    ASSERT_EQ(vlm::ReadTreeState(archive.substr(8 + nodeLength), state, "state"), std::nullopt);
    // The fixture saved focus 2, selected rows 1 and 2, and expanded rows 0 and 2. With only rows
    // 0 and 1 left, row 2 drops from both lists and the focus falls back to 0.
    EXPECT_EQ(state.focusedRow, 0) << "no saved row reaches past the two nodes left";
    EXPECT_EQ(state.selectedRows, std::vector<std::int32_t>{1});
    EXPECT_EQ(state.expandedRows, std::vector<std::int32_t>{0});

    const std::string commentBytes = readFile(at.path(frame::kComments));
    EXPECT_EQ(commentBytes.substr(0, 8), "20120404") << "the old stamp is written in its new spelling";
    const auto comments = notes::parseCommentFile(commentBytes);
    ASSERT_TRUE(comments && comments->size() == 1);
    // Book 2 is the library comment.
    EXPECT_EQ((*comments)[0].book, 2u);
    BackupIndex commentIndex;
    ASSERT_EQ(ParseBackupIndex(readFile(at.path(frame::kCommentBackups)), at.mergeVersion, commentIndex),
              BackupIndexRead::Read);
    ASSERT_EQ(commentIndex.entries.size(), 1u) << "the archive of personal comments alone drops out";
    EXPECT_EQ(commentIndex.entries[0].label, "mixed");
    // CMN1 keeps only its library comment.
    EXPECT_EQ(notes::parseCommentFile(readFile(at.commentFolder + "CMN1.ARS"))->size(), 1u);
    EXPECT_FALSE(fs::exists(at.commentFolder + "CMN2.ARS"));

    const auto favorites = notes::parseFavoritesFile(readFile(at.path(frame::kFavorites)));
    ASSERT_TRUE(favorites && favorites->size() == 1);
    EXPECT_EQ((*favorites)[0].book, 4u);

    // Library book 3's hits in all three parts survive, numbered for L books,
    // each with its own positions.
    const bool allParts = kept == KeptHits::AllParts;
    const auto checkResult = [&](const std::string& results, const std::string& positions, const std::string& what) {
        const auto parsed = search::parseResultFile(results, positions.size());
        ASSERT_TRUE(parsed) << what;
        std::vector<std::uint32_t> units, firstPositions;
        for (const auto& r : parsed->records) {
            units.push_back(r.unit);
            firstPositions.push_back(vlm::LeReader(positions, r.offset).u32());
        }
        // With all parts kept, the surviving records 0, 2 and 3 held 1, 3 and 4 hits: 8 in all, so
        // 32 bytes of positions. With the main text alone it is 1 hit and 4 bytes.
        const std::uint32_t hits = allParts ? 1u + 3u + 4u : 1u;
        // Under L = 10 the kept units renumber from 3, 15, 27 to 3, 13, 23.
        const std::vector<std::uint32_t> keptUnits = allParts ? std::vector<std::uint32_t>{3, 3 + L, 3 + 2 * L}
                                                              : std::vector<std::uint32_t>{3};
        // 0, 2000 and 3000 are 1000 i for records 0, 2 and 3. This proves each rewritten offset
        // still points at that record's own positions once the dropped records' positions are
        // gone.
        const std::vector<std::uint32_t> keptPositions = allParts ? std::vector<std::uint32_t>{0, 2000, 3000}
                                                                  : std::vector<std::uint32_t>{0};
        EXPECT_EQ(units, keptUnits) << what;
        EXPECT_EQ(firstPositions, keptPositions) << what;
        EXPECT_EQ(parsed->header.hits, hits) << what;
        EXPECT_EQ(parsed->header.books, 1u) << what;
        EXPECT_EQ(positions.size(), hits * 4u) << what;
    };
    checkResult(readFile(at.path(frame::kResults)), readFile(at.path(frame::kHitPositions)), "live result");
    const std::string src = readFile(at.resultFolder + "SRC1.ARS");
    // The result archive holds two 32-bit lengths at offsets 0 and 4, the results from offset 12,
    // the positions after them, and the statements as the tail.
    const std::uint32_t rl = vlm::LeReader(src, 0).u32(), pl = vlm::LeReader(src, 4).u32();
    checkResult(src.substr(12, rl), src.substr(12 + rl, pl), "result backup");
    EXPECT_EQ(src.substr(12 + rl + pl), "statements");
    (void)N;

    // These three live files are expected to be deleted outright.
    for (int gone : {frame::kSearchRange, frame::kRangeBackups, frame::kArchiveIndex})
        EXPECT_FALSE(fs::exists(at.path(gone))) << gone;
    EXPECT_FALSE(fs::exists(at.rangeFolder + "RNG1.ARS"));
    EXPECT_FALSE(fs::exists(at.cacheFolder + "SRW1.ARS"));
    EXPECT_EQ(readFile(outside.range), "keep") << "a saved-range index cannot delete outside its folder";
    EXPECT_EQ(readFile(outside.archived), "keep") << "a word-result index cannot delete outside its folder";
}

}  // namespace vlm::test
