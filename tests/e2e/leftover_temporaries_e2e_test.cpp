// What a kill leaves of the whole-file writes under their temporary names (a
// backup series' new archive and the stamp beside a result archive, the comment
// backups' import among them, a search's result files and their stamps, the
// word-result cache's stamp, the coded-text blocks of a
// collection maker killed while it staged) is gone after the next start; every other file of
// those folders, the archives themselves among them, stays.
#include "app/core/data_file_entries.h"
#include "app/core/library_data_stamp.h"
#include "app/ui/vlm1_app.h"
#include "tests/e2e/wired_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using vlm::test::readFile;
using vlm::test::WiredProgram;
using vlm::test::writeFile;

TEST(LeftoverTemporaries, ThoseAKillLeftAreRemovedAtTheNextStartAndNothingElse) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    const vlm::WorkFolders& f = p.app().m_folders;
    const std::vector<std::string> leftovers{
        f.lastcomm + "CMN3.ARS.tmp",  // the comment backups' import, killed while it wrote an archive
        f.lastcomm + "cmn12.ars.tmp",  // archive names are matched in any case
        f.lastsubj + "SUB2.ARS.tmp",
        f.lastsrch + "SRC7.ARS.tmp",
        f.lastsrch + "SRC7.ARS.stamp.tmp",  // the stamp kept beside a result backup
        f.lastsrchw + "word-data.stamp.tmp",  // the word-result cache's stamp
        f.lastsrchr + "RNG1.ARS.tmp",
        p.userFile(vlm::entry::kStatementList) + ".tmp",  // a search killed while it ran
        p.userFile(vlm::entry::kResults) + ".tmp",
        p.userFile(vlm::entry::kHitPositions) + ".tmp",
        vlm::dataStampPath(p.userFile(vlm::entry::kResults)) + ".tmp",  // a stamp's write killed
        vlm::dataStampPath(p.userFile(vlm::entry::kSearchRange)) + ".tmp",
        f.pathcoding + "collection/add_F1015.block1.tmp",  // a collection maker killed while it staged
        f.pathcoding + "collection/add_F1015.block2.tmp",
    };
    const std::vector<std::string> kept{
        f.lastcomm + "CMN3.ARS",      // the archive itself
        f.lastcomm + "notes.tmp",     // no name the program makes
        f.lastcomm + "CMN3.ARS.tmp.txt",
        f.lastcomm + "CMN.ARS.tmp",   // no code
        f.lastsrch + "SRC7.ARS.stamp",  // a stamp itself
        f.lastsrch + "SRC.ARS.stamp.tmp",
        p.userFile(vlm::entry::kComments) + ".tmp",
        f.pathcoding + "collection/add_F1015",  // the maker's own files are not temporaries
        f.pathcoding + "collection/my.block1.tmp",
        f.pathcoding + "collection/add_F1015.block.tmp",
    };
    std::filesystem::create_directories(f.pathcoding + "collection");
    for (const auto& path : leftovers) writeFile(path, "torn");
    for (const auto& path : kept) writeFile(path, "the user's");
    const std::string folderNamedLikeOne = f.lastcomm + "CMN4.ARS.tmp";
    std::filesystem::create_directory(folderNamedLikeOne);

    ASSERT_TRUE(p.Restart());
    for (const auto& path : leftovers) EXPECT_FALSE(std::filesystem::exists(path)) << path;
    for (const auto& path : kept) EXPECT_EQ(readFile(path), "the user's") << path;
    EXPECT_TRUE(std::filesystem::is_directory(folderNamedLikeOne)) << "only files are removed";
    EXPECT_TRUE(p.asker.asked().empty()) << "nothing to say about them";
}

}  // namespace
