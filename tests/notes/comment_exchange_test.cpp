// The comment file exchanged as F5010.ZIP: written and read back, merged
// once however often it is imported, personal-collection comments left out,
// and foreign or damaged archives refused.
#include "notes/core/comment_exchange.h"

#include "platform/zip/zip_writer.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

namespace {

using vlm::notes::Comment;
using vlm::notes::CommentImport;

TEST(CommentExchange, ImportedTwiceMergesOnce) {
    vlm::test::TempFolder dir;
    const std::string zip = dir.path() + "/F5010.ZIP";
    // The comment on book 900 is written to the archive, but with 100 passed to MergeComments it
    // never reaches the merged list.
    const std::vector<Comment> exported{{1, 0, 10, 10, "one"}, {2, 1, 5, 40, "two"}, {900, 0, 1, 1, "personal"}};
    ASSERT_EQ(vlm::notes::ExportCommentArchive(zip, vlm::notes::serializeCommentFile(exported, "20120404")), vlm::notes::CommentExport::Written);

    // The list already holds "one", so the first pass adds only "two" and returns 1. The second
    // pass finds both already present and returns 0.
    std::vector<Comment> list{{1, 0, 10, 10, "one"}};
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<Comment> read;
        vlm::DamagedFile refused;
        // The stamp given here matches the one written, so each pass reads the archive as this
        // data version.
        ASSERT_EQ(vlm::notes::ReadCommentArchive(zip, "20120404", read, refused), CommentImport::Read);
        EXPECT_EQ(vlm::notes::MergeComments(list, read, 100), pass == 0 ? 1 : 0) << "pass " << pass;
    }
    EXPECT_EQ(list, (std::vector<Comment>{{1, 0, 10, 10, "one"}, {2, 1, 5, 40, "two"}}));
}

TEST(CommentExchange, RefusesWhatIsNotACommentFileOfThisData) {
    vlm::test::TempFolder dir;
    // Builds a one-entry archive. A failed write is recorded by EXPECT_TRUE, but the path is still
    // returned so the case still runs.
    const auto archive = [&](const std::string& name, const std::string& entry, const std::string& bytes) {
        const std::string path = dir.path() + "/" + name;
        auto w = vlm::CreateZip(path);
        EXPECT_TRUE(w && w->ZipAdd(entry, bytes) && w->CloseZipZ());
        return path;
    };
    const std::string one = vlm::notes::serializeCommentFile({{1, 0, 1, 1, "x"}}, "20120404");
    // Dropping the last byte cuts short the text of the only comment, which the reader reports as
    // Damaged.
    std::string cut = one.substr(0, one.size() - 1);
    const struct {
        const char* what;
        std::string path;
        CommentImport status;
        std::size_t comments;
    } cases[] = {
        {"not an archive", (vlm::test::writeFile(dir.path() + "/plain.zip", "not a zip"), dir.path() + "/plain.zip"),
         CommentImport::NotOpened, 0},
        {"no F5010 entry", archive("other.zip", "F5006", one), CommentImport::NoEntry, 0},
        {"entry in another case", archive("lower.zip", "f5010", one), CommentImport::Read, 1},
        {"empty entry", archive("empty.zip", "F5010", ""), CommentImport::EmptyEntry, 0},
        {"11 bytes or less", archive("short.zip", "F5010", "20120404abc"), CommentImport::Read, 0},
        {"another data version", archive("old.zip", "F5010", vlm::notes::serializeCommentFile({{1, 0, 1, 1, "x"}}, "20110101")),
         CommentImport::OtherVersion, 0},
        {"the old stamp", archive("old2.zip", "F5010", vlm::notes::serializeCommentFile({{1, 0, 1, 1, "x"}}, "20120312")),
         CommentImport::Read, 1},
        {"a text cut short", archive("cut.zip", "F5010", cut), CommentImport::Damaged, 0},
    };
    // The cases show that the entry name is matched regardless of case, that entries of 11 bytes
    // or less read as no comments, and that the older stamp 20120312 is accepted in place of
    // 20120404.
    for (const auto& c : cases) {
        std::vector<Comment> read;
        vlm::DamagedFile refused;
        EXPECT_EQ(vlm::notes::ReadCommentArchive(c.path, "20120404", read, refused), c.status) << c.what;
        EXPECT_EQ(read.size(), c.comments) << c.what;
        // Only NotOpened and Damaged fill refused. NoEntry, EmptyEntry and OtherVersion leave it
        // without a file name or reason.
        const bool damaged = c.status == CommentImport::NotOpened || c.status == CommentImport::Damaged;
        // A refused archive is named, with the reason for the trace.
        EXPECT_EQ(refused.file, damaged ? c.path : "") << c.what;
        EXPECT_EQ(refused.reason.empty(), !damaged) << c.what;
    }
}

}  // namespace
