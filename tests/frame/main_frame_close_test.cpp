// The frame's settings files read when it is built and written when it
// closes: their order, the save-settings switch, a close during a search,
// the open book windows and damaged files.
#include "app/core/message_numbers.h"
#include "app/core/style_files.h"
#include "tests/frame/bare_frame_parts.h"
#include "app/ui/vlm1_app.h"
#include "controls/core/find_options.h"
#include "reader/core/recordable_book_window.h"
#include "frame/ui/main_frame.h"
#include "controls/ui/true_color_tool_bar.h"
#include "platform/asker.h"
#include "tests/support/test_library.h"
#include "program/frame_services_wiring.h"
#include "tests/support/hosted_app.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using vlm::test::readFile;
using vlm::test::writeFile;

namespace {

// Entry numbers that FilePath turns into file paths; the written-order checks below compare
// against these values.
constexpr int kSearchRange = 92, kWriteState = 98, kBarSettings = 99, kSettings = 100, kTextStyles = 102,
              kDialogStyles = 103;

// Stands in for a book window: SaveForNextStart fills the record from the book number (book 12
// gives first 1200, caret 1205) and appends the book to saved, so the test sees the order in which
// windows were recorded.
class FakeBookWindow : public QWidget, public vlm::reader::RecordableBookWindow {
public:
    // saved is held by reference and must outlive the window.
    FakeBookWindow(int book, std::vector<int>& saved) : book_(book), saved_(saved) {}
    void SaveForNextStart(WindowRecord& r) override {
        r.book = book_;
        r.firstPos = book_ * 100;
        r.caretPos = book_ * 100 + 5;
        saved_.push_back(book_);
    }

private:
    int book_;
    std::vector<int>& saved_;
};

class FrameClose : public ::testing::Test {
protected:
    // The library is built before anything reads it. QSettings' user-scope INI files are sent into
    // the temp folder so the real profile is untouched. The global find options are reset so no
    // test inherits another's. The scripted asker answers every question the frame asks.
    void SetUp() override {
        vlm::test::buildTestLibrary(folder_.path(), "english");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(folder_.path() + "/profile"));
        vlm::controls::findOptions() = {};
        vlm::setAsker(&asker_);
    }
    void TearDown() override {
        // The frame goes first and the asker last, because destroying the frame still does work
        // (it clears the write-state file) that may need the app and may ask questions.
        frame_.reset();
        app_.reset();
        vlm::setAsker(nullptr);
    }
    // The start-up's part, then the frame built and created.
    void start() {
        // The old frame is destroyed before the app it was built over is replaced.
        frame_.reset();
        app_ = std::make_unique<vlm::test::HostedApp>(folder_.path());
        // The app must finish construction and pass the write-state check, and ReadSettings must
        // run before the frame is built, so the frame starts from the values read.
        ASSERT_EQ(app_->ConstructionPending, 0);
        ASSERT_TRUE(app_->CheckWriteState());
        app_->ReadSettings();
        frame_ = std::make_unique<CMainFrame>(vlm::program::frameServicesOf(*app_), parts_);
        ASSERT_TRUE(frame_->OnCreate());
        // Placement is applied only after OnCreate has succeeded.
        frame_->ApplySavedPlacement();
    }
    // close() returns false when the frame refuses to close, as it does during a search.
    bool closeFrame() { return frame_->close(); }
    std::string path(int entry) const { return app_->FilePath(entry); }
    std::string file(int entry) const { return readFile(path(entry)); }
    // The entries the close wrote, in order, from its trace lines.
    std::vector<int> writtenEntries() const {
        // Each trace line holding the mark contributes the number after it; stoi stops at the
        // first non-digit. A new app in start() brings new trace lines, so only the latest close
        // is counted.
        std::vector<int> entries;
        const std::string mark = "Mainfrm OnClose, writing entry ";
        for (const auto& line : app_->TraceLines)
            if (const auto at = line.find(mark); at != std::string::npos)
                entries.push_back(std::stoi(line.substr(at + mark.size())));
        return entries;
    }

    // Declared first, so the folder is removed last, after the frame and the app that use it.
    vlm::test::TempFolder folder_;
    vlm::ScriptedAsker asker_;
    std::unique_ptr<Cvlm1App> app_;
    vlm::test::BareFrameParts parts_;
    std::unique_ptr<CMainFrame> frame_;
};

TEST_F(FrameClose, MissingFilesGiveTheDefaults) {
    start();
    EXPECT_FALSE(frame_->BarSettingsFound());
    vlm::frame::BarSettings defaults;
    // The defaults hold one show flag per message of the app, each set to 1.
    defaults.MessageShowFlags.assign(app_->MessageShowFlags.size(), 1);
    EXPECT_EQ(frame_->m_barSettings, defaults);
    EXPECT_EQ(frame_->m_barSettings.m_bToolBarVisible[8], 1u);
    EXPECT_EQ(frame_->m_barSettings.g_nFindCommand, 2010u);
    EXPECT_EQ(vlm::controls::findOptions().command, vlm::controls::kFindNext);
    EXPECT_FALSE(frame_->SearchRangeSet());
    EXPECT_TRUE(asker_.askedNumbers().empty()) << "a missing file is no error";
    // Closing with no files at start must still write the bar settings.
    ASSERT_TRUE(closeFrame());
    EXPECT_FALSE(fs::exists(path(kSearchRange))) << "no range was built, so the next start still builds one";
    // The bar file is 112 fixed bytes plus one byte per message show flag.
    EXPECT_EQ(file(kBarSettings).size(), 112u + app_->MessageShowFlags.size());
}

TEST_F(FrameClose, FilesAreWrittenInOrderAndReadBackByTheNextFrame) {
    start();
    // This and the following changes are all expected back after the second start.
    frame_->ToolBar(2)->hide();  // the bars' visibility is recorded at close
    frame_->m_barSettings.m_nToolBarIconSize = 2;
    frame_->m_barSettings.SearchOptionDiacritics = 0;
    auto& find = vlm::controls::findOptions();
    find.matchCase = true;
    find.order = true;
    find.command = vlm::controls::kFindLast;
    find.phrase = "word";
    // Message 35 is switched off; after the restart a message box is expected to return 2 without
    // asking anything.
    app_->MessageShowFlags[35] = 0;
    vlm::search::SearchRangeState range;
    // Two intervals, so the count read back after the restart is 2.
    range.m_aSearchRange = {{1, 0, 500}, {3, 10, 20}};
    range.g_aRangeBooks = {{0, '1', '0'}};
    range.g_aRangeOthers = {{"named", 2, 0, 0}};
    frame_->SetSearchRangeState(range);
    bool savingSignalled = false;
    // The slot runs during close; the settings file must not exist yet, which shows the signal
    // comes before that write. The first close in a new folder starts with no settings file.
    QObject::connect(frame_.get(), &CMainFrame::SavingSettings, [&] {
        savingSignalled = true;
        EXPECT_FALSE(fs::exists(path(kSettings))) << "pages copy their state before the settings are written";
    });

    ASSERT_TRUE(closeFrame());
    EXPECT_TRUE(savingSignalled);
    // The search range comes last and is written only because a range was set.
    EXPECT_EQ(writtenEntries(), (std::vector<int>{kTextStyles, kSettings, kBarSettings, kDialogStyles, kSearchRange}));
    EXPECT_EQ(file(kTextStyles), vlm::textStyleFileBytes(app_->TextStyles));
    EXPECT_EQ(file(kDialogStyles), vlm::dialogStyleFileBytes(app_->DialogStyles));
    // Destroying the frame is what returns the 32 write-state bytes to zero.
    frame_.reset();
    EXPECT_EQ(file(kWriteState), std::string(32, '\0')) << "every write-state byte back at 0";
    // Byte snapshots of the first close, compared with what the second close writes.
    const std::string bar = file(kBarSettings), searchRange = file(kSearchRange), settings = file(kSettings),
                      textStyles = file(kTextStyles), dialogStyles = file(kDialogStyles);
    EXPECT_EQ(searchRange, vlm::search::searchRangeFileBytes(range));

    // Cleared so that the second start must restore the find options from the saved files.
    find = {};
    start();
    EXPECT_TRUE(frame_->BarSettingsFound());
    EXPECT_EQ(frame_->m_barSettings.m_bToolBarVisible[2], 0u);
    EXPECT_EQ(frame_->m_barSettings.m_nToolBarIconSize, 2u);
    EXPECT_EQ(frame_->m_barSettings.SearchOptionDiacritics, 0u);
    EXPECT_TRUE(find.matchCase);
    EXPECT_TRUE(find.order);
    EXPECT_EQ(find.command, vlm::controls::kFindLast);
    EXPECT_EQ(find.phrase, "word");
    EXPECT_EQ(app_->MessageShowFlags[35], 0);
    EXPECT_EQ(app_->MessBox(vlm::message::kSelectSubjectFirst), 2) << "a switched-off message is not asked";
    EXPECT_TRUE(asker_.askedNumbers().empty());
    EXPECT_TRUE(frame_->SearchRangeSet());
    EXPECT_EQ(frame_->m_searchRange, range);
    EXPECT_EQ(frame_->m_nSearchRangeCount(), 2u);

    // The second close must reproduce every file exactly, proving that reading and writing agree.
    ASSERT_TRUE(closeFrame());
    EXPECT_EQ(file(kBarSettings), bar) << "read and written again, byte for byte";
    EXPECT_EQ(file(kSearchRange), searchRange);
    EXPECT_EQ(file(kSettings), settings);
    EXPECT_EQ(file(kTextStyles), textStyles);
    EXPECT_EQ(file(kDialogStyles), dialogStyles);
}

TEST_F(FrameClose, WithoutTheSaveSettingsSwitchOnlyTheStylesAreWritten) {
    // Written before start under the literal name that path(kSearchRange) later reads.
    writeFile(folder_.path() + "/user/F5008", "old range");
    start();
    // Overwritten after start, so any write by close would replace these contents.
    writeFile(path(kSettings), "old settings");
    writeFile(path(kBarSettings), "old bars");
    // Removed so that finding them afterwards proves close wrote them.
    fs::remove(path(kTextStyles));
    fs::remove(path(kDialogStyles));
    frame_->StopSavingSettings();
    // Even a set, empty range is not written while saving is switched off.
    frame_->SetSearchRangeState({});
    ASSERT_TRUE(closeFrame());
    EXPECT_EQ(writtenEntries(), (std::vector<int>{kTextStyles, kDialogStyles}));
    EXPECT_EQ(file(kSettings), "old settings");
    EXPECT_EQ(file(kBarSettings), "old bars");
    EXPECT_EQ(file(kSearchRange), "old range");
    EXPECT_FALSE(file(kTextStyles).empty());
    EXPECT_FALSE(file(kDialogStyles).empty());
}

TEST_F(FrameClose, CloseWhileASearchRunsOnlyAsksTheSearchToClose) {
    start();
    // Removed so that its reappearance shows that the last close wrote the settings.
    fs::remove(path(kSettings));
    // Both a running and a stopping search make close refuse: the state is set to kSearchClose,
    // the frame stays visible and nothing is written.
    for (const auto state : {CMainFrame::kSearchRunning, CMainFrame::kSearchStop}) {
        frame_->m_nSearchState = state;
        EXPECT_FALSE(closeFrame());
        EXPECT_EQ(frame_->m_nSearchState.load(), CMainFrame::kSearchClose);
        EXPECT_TRUE(frame_->isVisible());
        EXPECT_TRUE(writtenEntries().empty());
        EXPECT_FALSE(fs::exists(path(kSettings)));
    }
    // The worker has stopped and closes the frame again.
    frame_->m_nSearchState = CMainFrame::kSearchIdle;
    EXPECT_TRUE(closeFrame());
    // Four entries: no search range was set, so that file is not written.
    EXPECT_EQ(writtenEntries().size(), 4u);
    EXPECT_TRUE(fs::exists(path(kSettings)));
}

TEST_F(FrameClose, OpenBookWindowsAreRecordedActiveFirst) {
    start();
    // Preset to a book of no open window, so the new value shows the close changed it.
    app_->m_settings.g_nActiveBook = 9;
    std::vector<int> saved;
    std::vector<QMdiSubWindow*> children;
    for (int book : {11, 12, 13}) {
        children.push_back(frame_->mdiArea()->addSubWindow(new FakeBookWindow(book, saved)));
        // Left edge 10 × book and width 300, checked against the saved placements.
        children.back()->setGeometry(10 * book, 20, 300, 200);
        children.back()->show();
    }
    // A plain widget is not a RecordableBookWindow: it is closed but not recorded.
    frame_->mdiArea()->addSubWindow(new QWidget)->show();  // no book window
    frame_->mdiArea()->setActiveSubWindow(children[1]);
    ASSERT_TRUE(closeFrame());
    EXPECT_TRUE(frame_->mdiArea()->subWindowList().isEmpty()) << "every child is closed";
    ASSERT_EQ(saved.size(), 3u);
    // 12 was active; 13, shown last, was the most recently active before it, then 11.
    EXPECT_EQ(saved, (std::vector<int>{12, 13, 11})) << "the active window first, then the most recently active";
    // The active book becomes the book of the first recorded window.
    EXPECT_EQ(app_->m_settings.g_nActiveBook, 12);

    vlm::SettingsValues s;
    ASSERT_EQ(vlm::parseSettings(file(kSettings), s).state, vlm::SettingsParse::Complete);
    ASSERT_EQ(s.g_pSavedWindows.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const WindowRecord& r = s.g_pSavedWindows[i];
        EXPECT_EQ(r.book, saved[i]) << "records in the order the windows were closed";
        EXPECT_EQ(r.firstPos, saved[i] * 100);
        EXPECT_EQ(r.caretPos, saved[i] * 100 + 5);
        // Each placement record has length 44, and its left edge and width match the geometry set
        // above.
        EXPECT_EQ(r.placement.length, 44u);
        EXPECT_EQ(r.placement.left, 10 * saved[i]);
        EXPECT_EQ(r.placement.right - r.placement.left, 300);
    }
    EXPECT_EQ(s.g_nActiveBook, 12);

    // With no book window open the active book keeps its value.
    start();
    // Set after start so the value read back comes from this close.
    app_->m_settings.g_nActiveBook = 7;
    ASSERT_TRUE(closeFrame());
    ASSERT_EQ(vlm::parseSettings(file(kSettings), s).state, vlm::SettingsParse::Complete);
    EXPECT_TRUE(s.g_pSavedWindows.empty());
    EXPECT_EQ(s.g_nActiveBook, 7);
}

TEST_F(FrameClose, MainWindowPlacementGoesToTheProfile) {
    // The profile is opened with the same organisation and application names the frame uses.
    QSettings profile(QSettings::IniFormat, QSettings::UserScope, "Velmora2.0", "Velmora2.0");
    // Ten numbers; the last four act as left, top, right, bottom: 10,20 to 810,620 gives a 800 ×
    // 600 frame at 10,20.
    profile.setValue("Settings/WindowPos", "0,1,0,0,0,0,10,20,810,620");
    profile.sync();
    app_ = std::make_unique<vlm::test::HostedApp>(folder_.path());
    frame_ = std::make_unique<CMainFrame>(vlm::program::frameServicesOf(*app_), parts_);
    ASSERT_TRUE(frame_->OnCreate());
    EXPECT_EQ(frame_->geometry(), QRect(10, 20, 800, 600)) << "the profile's placement is applied at creation";

    // One number short, so the whole value is ignored and the frame keeps its size.
    profile.setValue("Settings/WindowPos", "0,1,0,0,0,0,50,60,810");
    profile.sync();
    CMainFrame nine(vlm::program::frameServicesOf(*app_), parts_);
    nine.resize(633, 322);  // above the frame's minimum size
    ASSERT_TRUE(nine.OnCreate());
    EXPECT_EQ(nine.size(), QSize(633, 322)) << "nine numbers are refused as a whole";

    app_->ReadSettings();
    frame_->ApplySavedPlacement();  // maximised: no settings file yet
    ASSERT_TRUE(closeFrame());
    // The placement is read back from the profile and must equal the copy kept in the app's
    // settings.
    const auto saved = CMainFrame::ReadWindowPlacement();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->showCmd, vlm::WindowPlacement::kShowMaximized);
    EXPECT_EQ(saved->flags, vlm::WindowPlacement::kRestoreToMaximized);
    EXPECT_EQ(*saved, app_->m_settings.g_wpMainWindow) << "the same placement in both places";
}

TEST_F(FrameClose, DamagedFilesAreReportedAndLeftAsTheyAre) {
    vlm::frame::BarSettings bars;
    bars.m_nToolBarIconSize = 3;
    // The bar settings are cut to their first 100 bytes, so the file is shorter than its format.
    const std::string cutBars = vlm::frame::barSettingsBytes(bars).substr(0, 100);
    std::string badRange = vlm::search::searchRangeFileBytes({});
    badRange[0] = '\x50';  // 80 intervals in a 16-byte file
    writeFile(folder_.path() + "/user/F5015", cutBars);
    writeFile(folder_.path() + "/user/F5008", badRange);
    // One OK answer for each damaged-file report.
    asker_.push(vlm::kOk);
    asker_.push(vlm::kOk);
    start();
    const auto asked = asker_.asked();
    ASSERT_EQ(asked.size(), 2u);
    // The bar file is reported before the search-range file.
    EXPECT_NE(asked[0].firstText.find("F5015"), std::string::npos) << asked[0].firstText;
    EXPECT_NE(asked[1].firstText.find("F5008"), std::string::npos) << asked[1].firstText;
    // Each path is framed to read left to right inside an Arabic or Farsi sentence.
    for (const auto& [question, name] : {std::pair{asked[0], "F5015"}, std::pair{asked[1], "F5008"}})
        EXPECT_NE(question.firstText.find("\xFD" + folder_.path() + "/user/" + name + "\xFD"), std::string::npos)
            << question.firstText;
    EXPECT_NE(asked[0].firstText.find("is damaged"), std::string::npos);
    // A damaged bar file leaves the frame with defaults, as if the file were missing.
    EXPECT_FALSE(frame_->BarSettingsFound()) << "the saved dock state does not apply";
    EXPECT_EQ(frame_->m_barSettings.m_nToolBarIconSize, 1u) << "defaults, nothing from the damaged file";
    EXPECT_FALSE(frame_->SearchRangeSet());
    // Reading leaves both damaged files byte for byte as they were.
    EXPECT_EQ(file(kBarSettings), cutBars);
    EXPECT_EQ(file(kSearchRange), badRange);
    ASSERT_TRUE(closeFrame());
    EXPECT_EQ(file(kSearchRange), badRange) << "no range was set, so the damaged one stays for a look";
}

TEST_F(FrameClose, AFileThatCannotBeOpenedIsSkippedAndTheRestWritten) {
    start();
    // A directory in place of each file makes its open fail.
    for (int entry : {kSettings, kBarSettings}) {
        fs::remove(path(entry));
        fs::create_directory(path(entry));
    }
    // The open questions of those files are answered Cancel (the script is empty).
    ASSERT_TRUE(closeFrame());
    // The skipped files still appear in the written order, at their usual places.
    EXPECT_EQ(writtenEntries(), (std::vector<int>{kTextStyles, kSettings, kBarSettings, kDialogStyles}));
    EXPECT_FALSE(file(kDialogStyles).empty());
    frame_.reset();
    // The write-state bytes of the skipped files are checked after the frame is destroyed.
    EXPECT_EQ(file(kWriteState), std::string(32, '\0')) << "the skipped files' bytes are cleared too";
}

}  // namespace
