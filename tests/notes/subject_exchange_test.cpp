// The subject file exchanged as "F5006.ZIP": written, listed by unzip,
// merged back under the root, and refused whole when damaged or foreign.
#include "app/core/tree_file.h"
#include "notes/core/card_key.h"
#include "notes/core/exchange_archive_path.h"
#include "notes/core/subject_exchange.h"
#include "platform/zip/zip_reader.h"
#include "platform/zip/zip_writer.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

using namespace vlm;
using namespace vlm::notes;
using vlm::test::TempFolder;

namespace {

// Books numbered above this count are treated as personal-collection books: a card on book
// kLibraryBooks + 1 is dropped on import, while one on book kLibraryBooks is kept.
constexpr int kLibraryBooks = 10;

_Memhold subject(int level, const std::string& text) { return {"", level, 1, text}; }
// Every test card uses the same position, part and range, and differs only in its book; value()
// assumes that formatCardKey accepts these numbers.
_Memhold card(int level, int book, const std::string& text) {
    return {formatCardKey({book, 100, 0, 5, 9}).value(), level, 0, text};
}

std::string nodeBytes(const std::vector<_Memhold>& nodes) { return vlm::WriteTreeNodes(nodes, vlm::kTreeKeyLength); }

// ASSERT failures in this void helper end only the helper, and the calling test goes on to import
// whatever was written.
void writeArchive(const std::string& path, const std::string& entry, const std::string& bytes) {
    auto writer = CreateZip(path);
    ASSERT_NE(writer, nullptr);
    ASSERT_TRUE(writer->ZipAdd(entry, bytes));
    ASSERT_TRUE(writer->CloseZipZ());
}

// Each node is rendered as "level text", so the expected lists check the nesting as well as the
// names.
std::vector<std::string> texts(const std::vector<_Memhold>& nodes) {
    std::vector<std::string> out;
    for (const auto& n : nodes) out.push_back(std::to_string(n.level) + " " + n.text);
    return out;
}

// The user's tree in the archive: two top subjects, a card on a library
// book, and a card on a personal-collection book with a node below it.
const std::vector<_Memhold> kExported = {
    subject(1, "Subjects"),   subject(2, "Fiqh"),         card(3, 2, "on book 2"),
    subject(3, "Prayer"),     card(4, kLibraryBooks + 1, "on a personal book"),
    card(5, 3, "below the personal card"), subject(2, "History"), card(3, kLibraryBooks, "on the last book"),
};

}  // namespace

// Subjects, comments and backups are exchanged under one naming rule.
TEST(SubjectExchange, ArchivePathKeepsAZipExtensionAndGetsZipAfterAnyOther) {
    struct Case {
        const char* chosen;
        const char* path;
    };
    const Case cases[] = {
        {"/tmp/F5006", "/tmp/F5006.zip"},           {"/tmp/F5006.ZIP", "/tmp/F5006.ZIP"},
        {"/tmp/F5006.zip", "/tmp/F5006.zip"},       {"/tmp/F5006.Zip", "/tmp/F5006.Zip"},
        {"/tmp/subjects.bak", "/tmp/subjects.bak.zip"}, {"/tmp/x.txt", "/tmp/x.txt.zip"},
        {"/tmp/a.zip/subjects", "/tmp/a.zip/subjects.zip"}, {"/tmp/zip", "/tmp/zip.zip"},
    };
    // A case-insensitive .zip extension is kept; any other name, including one ending in .bak or
    // .txt or one that is just "zip", gets ".zip" appended. A ".zip" inside a folder name does not
    // count.
    for (const Case& c : cases) EXPECT_EQ(ExchangeArchivePath(c.chosen), c.path) << c.chosen;
}

TEST(SubjectExchange, ExportedTreeComesBackUnderTheRootWithRenamedTopSubjects) {
    TempFolder dir;
    const std::string path = dir.file("F5006.ZIP");
    ASSERT_EQ(ExportSubjectArchive(path, nodeBytes(kExported)), SubjectExport::Written);

    auto reader = OpenZip(path);
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(reader->Count(), 1);
    ZipEntryInfo entry;
    ASSERT_TRUE(reader->GetZipItem(0, entry));
    // The single entry is named "F5006", with no extension, whatever the archive file is called.
    EXPECT_EQ(entry.name, "F5006");
    reader.reset();
    const QString unzip = QStandardPaths::findExecutable("unzip");
    // Listing with the external unzip only runs when it is on the PATH; without it, this check is
    // skipped.
    if (!unzip.isEmpty()) {
        QProcess list;
        list.start(unzip, {"-l", QString::fromStdString(path)});
        // Waits up to 10000 ms for unzip to finish.
        ASSERT_TRUE(list.waitForFinished(10000));
        const QString out = QString::fromLocal8Bit(list.readAllStandardOutput());
        EXPECT_TRUE(out.contains(" F5006\n")) << out.toStdString();
        EXPECT_TRUE(out.contains("1 file")) << out.toStdString();
    }

    // The receiving tree already has a top subject named Fiqh, so the imported Fiqh must be
    // renamed to Fiqh_1.
    std::vector<_Memhold> tree = {subject(1, "Subjects"), subject(2, "Fiqh"), card(3, 1, "mine")};
    auto first = ImportSubjectArchive(path, tree, kLibraryBooks);
    ASSERT_EQ(first.status, SubjectImport::Merged) << first.detail;
    // The count of 2 is the personal book's card plus the card nested below it.
    EXPECT_EQ(first.dropped, 2) << "the personal book's card goes with the node below it";
    EXPECT_EQ(texts(tree), (std::vector<std::string>{"1 Subjects", "2 Fiqh", "3 mine", "2 Fiqh_1", "3 on book 2",
                                                     "3 Prayer", "2 History", "3 on the last book"}));
    // After the first import the tree has 8 nodes, so the second copy starts at index 8. There
    // Fiqh_1 already exists and becomes Fiqh_1_1, History becomes History_1 at index 11, and its
    // card follows at 12.
    auto second = ImportSubjectArchive(path, tree, kLibraryBooks);
    ASSERT_EQ(second.status, SubjectImport::Merged);
    EXPECT_EQ(texts(tree).at(8), "2 Fiqh_1_1");
    EXPECT_EQ(texts(tree).at(11), "2 History_1");
    EXPECT_EQ(texts(tree).at(12), "3 on the last book") << "cards and deeper subjects keep their texts";
    EXPECT_TRUE(vlm::TreeNodesConsistent(tree));
}

TEST(SubjectExchange, DamagedOrForeignArchivesChangeNothing) {
    TempFolder dir;
    const std::string good = nodeBytes(kExported);
    std::string hugeCount = good;
    // Overwrites the first four bytes, the node count according to the case name, with a count far
    // beyond the data.
    hugeCount[0] = hugeCount[1] = hugeCount[2] = '\xff';
    hugeCount[3] = '\x0f';
    std::string longText = good;
    // Dropping the last 3 bytes leaves the final text's length pointing past the end.
    longText.resize(good.size() - 3);  // the last text runs past the end
    // A kind-0 node whose key is not a card key.
    std::string noKey = nodeBytes({subject(1, "S"), {"not a card key", 2, 0, "card"}});
    struct Case {
        const char* what;
        std::string entry;
        std::string bytes;
        SubjectImport status;
    };
    const Case cases[] = {
        {"a huge node count", "F5006", hugeCount, SubjectImport::Damaged},
        {"a text past the end", "F5006", longText, SubjectImport::Damaged},
        {"a second root", "F5006", nodeBytes({subject(1, "S"), subject(2, "A"), subject(1, "again")}), SubjectImport::Damaged},
        {"a level that jumps", "F5006", nodeBytes({subject(1, "S"), subject(3, "deep")}), SubjectImport::Damaged},
        {"no root", "F5006", nodeBytes({subject(2, "A")}), SubjectImport::Damaged},
        {"a card without a key", "F5006", noKey, SubjectImport::Damaged},
        {"an unknown kind", "F5006", nodeBytes({subject(1, "S"), {"", 2, 7, "?"}}), SubjectImport::Damaged},
        {"an empty entry", "F5006", "", SubjectImport::EmptyEntry},
        {"another entry", "F5010", good, SubjectImport::NoEntry},
        {"the name in other letters", "f5006", good, SubjectImport::Merged},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(std::string(c.what) + ".zip");
        writeArchive(path, c.entry, c.bytes);
        std::vector<_Memhold> tree = {subject(1, "Subjects")};
        const auto result = ImportSubjectArchive(path, tree, kLibraryBooks);
        EXPECT_EQ(result.status, c.status) << c.what << ": " << result.detail;
        // Every outcome except Merged must leave the one-node tree as it was, and Damaged must
        // also explain why in detail.
        if (c.status != SubjectImport::Merged) EXPECT_EQ(tree.size(), 1u) << c.what;
        if (c.status == SubjectImport::Damaged) EXPECT_FALSE(result.detail.empty()) << c.what;
    }
    // A file that is not a zip, and a file that does not exist, both fail at the open step.
    vlm::test::writeFile(dir.file("text.zip"), "not an archive");
    std::vector<_Memhold> tree = {subject(1, "Subjects")};
    EXPECT_EQ(ImportSubjectArchive(dir.file("text.zip"), tree, kLibraryBooks).status, SubjectImport::NotOpened);
    EXPECT_EQ(ImportSubjectArchive(dir.file("missing.zip"), tree, kLibraryBooks).status, SubjectImport::NotOpened);
    EXPECT_EQ(tree.size(), 1u);
}

TEST(SubjectExchange, ExportFailuresAreReported) {
    TempFolder dir;
    std::string detail;
    // The "missing" folder is never created, so the archive cannot be made, and the failure text
    // is returned through detail.
    EXPECT_EQ(ExportSubjectArchive(dir.file("missing/F5006.zip"), nodeBytes(kExported), &detail), SubjectExport::NotCreated);
    EXPECT_FALSE(detail.empty());
}
