#include "platform/le_bytes.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/app_layout_records.h"
#include "controls/ui/dialog_nw.h"
#include "controls/ui/proppnew.h"
#include "tests/support/test_library.h"
#include "tests/support/hosted_app.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ResizableDialog : public CDialogNw {
public:
    ResizableDialog() : CDialogNw(1320, nullptr, true) {}
};

class SplitterPage : public CProppnew {
public:
    SplitterPage() : CProppnew(1321, 0, true, false) {}
};

}  // namespace

TEST(AppLayoutRecordsTest, WindowsTakeAndLeaveTheSettingsTail) {
    vlm::test::TempFolder folder;
    vlm::test::buildTestLibrary(folder.path(), "english");
    vlm::test::HostedApp app(folder.path());
    ASSERT_EQ(app.ConstructionPending, 0);
    vlm::controls::PlacementRecord saved;
    saved.left = 5; saved.top = 6; saved.right = 405; saved.bottom = 306;
    std::string tail;
    saved.append(tail);
    vlm::appendU32(tail, 77);
    vlm::controls::PlacementRecord extra = saved;
    extra.left = 50;
    extra.append(tail);
    app.m_layout.load(tail);
    app.g_bSettingsLoaded = true;
    vlm::controls::LayoutRecordStore* const previous = layoutRecordsRegistered() ? &layoutRecords() : nullptr;
    {
        vlm::controls::AppLayoutRecords store(app);
        setLayoutRecords(&store);
        ResizableDialog dialog;  // constructed first: takes the placement
        auto page = std::make_unique<SplitterPage>();  // then the splitter
        EXPECT_EQ(dialog.placement(), saved);
        EXPECT_EQ(page->m_nSavedSplitter1983, 77);
        // The main window has made its windows: later ones take nothing
        // and leave nothing, though the tail had more.
        app.m_layout.endHandingOut();
        ResizableDialog later;
        EXPECT_NE(later.placement(), extra);
        page.reset();  // a page gone before the close keeps its place

        store.leaveRecords();
        EXPECT_TRUE(app.m_layout.collected().empty()) << "the settings file was not rewritten: nothing to add to it";

        // With the rewritten settings file open the records go to its end, in
        // the order the windows were made.
        ASSERT_TRUE(app.g_fileSettings.Open(folder.file("layout-test"), CFileA::modeCreate | CFileA::modeReadWrite, 0, 0));
        store.leaveRecords();
        const std::string out = app.m_layout.collected();
        ASSERT_EQ(out.size(), vlm::controls::PlacementRecord::kSize + 4);
        EXPECT_EQ(vlm::controls::PlacementRecord::parse(out, 0), saved);
        EXPECT_EQ(static_cast<std::int32_t>(vlm::LeReader(out, vlm::controls::PlacementRecord::kSize).u32()), 77);
        store.leaveRecords();
        EXPECT_EQ(app.m_layout.collected(), out) << "left once";
        app.g_fileSettings.Close();
    }
    EXPECT_FALSE(layoutRecordsRegistered()) << "a store that goes leaves no registration to it behind";
    setLayoutRecords(previous);
}
