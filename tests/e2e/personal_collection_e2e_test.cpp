// The personal collection the builder writes is seen by the program: its
// books are in the Book sheet's list after the library's, and the command-line
// search finds a word of a personal book. A library built from a samples
// folder of plain Arabic books alone (no Quran, no groups file) opens the same.
#include "app/core/ccrc.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/list_ctrl_ex.h"
#include "frame/ui/frame_sheets.h"
#include "frame/ui/main_frame.h"
#include "navigation/core/book_list_fill.h"
#include "navigation/ui/book_list_page.h"
#include "navigation/ui/book_sheet.h"
#include "platform/asker.h"
#include "program/program.h"
#include "tests/e2e/personal_word_hits.h"
#include "tests/e2e/program_run.h"
#include "tests/support/test_library.h"
#include "tools/builder/code_page.h"
#include "tools/builder/library_builder.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

std::string cp(const std::string& utf8) { return *vlm::builder::encodeUtf8(vlm::builder::codePage1256(), utf8); }

// Book number and title of every row of the Book sheet's list, as the program
// fills it at its start.
std::vector<std::pair<int, std::string>> listedBooks(const std::string& folder, int& collectionPresent) {
    std::vector<std::pair<int, std::string>> rows;
    vlm::ScriptedAsker asker;
    vlm::program::ProgramOptions options;
    options.folder = folder;
    options.asker = &asker;
    auto program = vlm::program::BuildProgram(options);
    EXPECT_TRUE(program && program->Start());
    CMainFrame* frame = program ? program->frame() : nullptr;
    if (program) collectionPresent = program->app().CollectionPresent;
    if (frame) {
        frame->show();
        QApplication::processEvents();
        auto* dock = static_cast<vlm::nav::BookSheetDock*>(frame->BookDock());
        CListCtrlEx* list = dock ? dock->listPage()->list() : nullptr;
        for (int r = 0; list && r < list->GetItemCount(); ++r)
            rows.push_back({std::atoi(list->GetItemText(r, vlm::nav::kListBookColumn).c_str()),
                            list->GetItemText(r, vlm::nav::kListTitleColumn)});
        frame->close();
    }
    if (program) program->End();
    EXPECT_TRUE(asker.asked().empty()) << "the start asked message " << asker.asked().front().number;
    std::sort(rows.begin(), rows.end());
    return rows;
}

}  // namespace

TEST(PersonalCollectionEndToEnd, TheSamplePersonalBooksAreListedAndSearched) {
    vlm::test::TempFolder folder;
    vlm::test::buildTestLibrary(folder.path(), "english");
    vlm::builder::BuildOptions options;
    const vlm::builder::BookCorpus corpus = vlm::builder::libraryCorpus(options);
    const int libraryBooks = static_cast<int>(corpus.library.size());

    int present = 0;
    const auto rows = listedBooks(folder.path(), present);
    EXPECT_EQ(present, 1);
    // The personal books follow the library's (volumes of one work may share a row).
    for (std::size_t p = 0; p < corpus.personal.size(); ++p) {
        const int number = libraryBooks + 1 + static_cast<int>(p);
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == number; });
        ASSERT_NE(row, rows.end()) << "personal book " << number << " is not listed";
        EXPECT_EQ(row->second, corpus.personal[p].fields[1]);
    }

    // "خواند" stands only in the first personal book's main text.
    const vlm::test::WordHits hits = vlm::test::wordHitsInPersonalMainTexts(folder.path(), "\xD8\xAE\xD9\x88\xD8\xA7\xD9\x86\xD8\xAF");
    ASSERT_TRUE(hits.error.empty()) << hits.error;
    EXPECT_GE(hits.inPersonalMainTexts, 1);
    EXPECT_EQ(hits.elsewhere, 0) << "a hit outside the personal main texts";
}

TEST(PersonalCollectionEndToEnd, ALibraryOfTwoPlainArabicBooksOpensWithItsPersonalBooks) {
    vlm::test::TempFolder samples, folder;
    fs::create_directories(samples.file("books"));
    fs::create_directories(samples.file("personal"));
    const auto book = [](const std::string& title, const std::string& text) {
        return "@field 1 " + title + "\n@field 3 0\n@field 6 0\n@page 1\n@contents " + title + "\n" + text + "\n";
    };
    const std::pair<const char*, const char*> library[] = {{"books/1.txt", "كتاب الأدب"}, {"books/2.txt", "كتاب الحكمة"}};
    const std::pair<const char*, const char*> personal[] = {{"personal/1.txt", "مذكرة الأدب"},
                                                            {"personal/2.txt", "مذكرة الحكمة"}};
    for (const auto& [file, title] : library) vlm::test::writeFile(samples.file(file), book(title, "العلم نور والجهل ظلام"));
    for (const auto& [file, title] : personal) vlm::test::writeFile(samples.file(file), book(title, "فائدة في طلب العلم"));
    vlm::builder::BuildOptions options;
    options.samplesDir = samples.path();
    options.resourcesDir = vlm::test::resourcesFolder();
    ASSERT_NO_THROW(vlm::builder::buildLibrary(folder.path(), options));

    int present = 0;
    const auto rows = listedBooks(folder.path(), present);
    EXPECT_EQ(present, 1);
    const std::vector<std::pair<int, std::string>> expected{
        {1, cp(library[0].second)}, {2, cp(library[1].second)}, {3, cp(personal[0].second)}, {4, cp(personal[1].second)}};
    EXPECT_EQ(rows, expected);

    // The real program starts on it and closes cleanly; its frame reads the
    // search archive and deletes the result files no record names.
    Ccrc tables;
    ASSERT_TRUE(tables.GetFilenames(folder.file("Velmora2.ini")));
    const std::string stray = tables.m_folders.lastsrchw + "SRW7.ARS";
    const std::string other = tables.m_folders.lastsrchw + "keep.txt";
    fs::create_directories(tables.m_folders.lastsrchw);
    vlm::test::writeFile(stray, "a result no record names");
    vlm::test::writeFile(other, "not a result file");
    std::string errors;
    EXPECT_TRUE(vlm::test::runProgramOnce(folder.path(), errors)) << errors;
    EXPECT_FALSE(fs::exists(stray));
    EXPECT_TRUE(fs::exists(other));
    const std::string trace = vlm::test::readFile(folder.path() + "/user/temp/TempMem.Txt");
    EXPECT_NE(trace.find("Reading Archive"), std::string::npos);
}
