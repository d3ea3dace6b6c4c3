#pragma once
// The sample library loaded into an application object with its write-state
// file open, a subject tree with one subject, and fake sources of hits and
// comments installed for the book views' marks.
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/core/control_services.h"
#include "controls/core/list_rows.h"
#include "controls/core/tree_data.h"
#include "notes/core/note_sources.h"
#include "notes/core/subject_cards.h"
#include "platform/asker.h"
#include "tests/support/damage_ignored.h"
#include "tests/support/test_library.h"
#include "tests/support/hosted_app.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace vlm::test {

class FakeHits : public notes::SearchHitsSource {
public:
    bool SelectBook(int book) override { return book == hitBook; }
    std::vector<std::int32_t> HitStarts(int part) const override { return part == 0 ? starts : std::vector<std::int32_t>{}; }
    int hitBook = 1;
    std::vector<std::int32_t> starts;
};

class FakeComments : public notes::CommentsSource {
public:
    std::vector<notes::CommentPlace> CommentPlaces() const override { return places; }
    std::vector<notes::CommentPlace> places;
};

// The range styling a view would do, recorded.
using StyleCall = std::tuple<int, int, int>;  // style, start, count

class ReadingToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        buildTestLibrary(folder.path());
        app = std::make_unique<vlm::test::HostedApp>(folder.path());
        ASSERT_EQ(app->ConstructionPending, 0);
        app->GetAddedFilenames();
        ASSERT_TRUE(app->LoadAll(*app, true, app->UiString(vlm::ui_string::kReferenceVolume)));
        ASSERT_TRUE(app->CheckWriteState());
        _Memhold root;
        root.level = 1;
        root.kind = 1;
        root.text = "Subjects";
        ASSERT_EQ(tree.LoadTreeBytes(vlm::WriteTreeNodes({root}, vlm::kTreeKeyLength), true, "tree"), std::nullopt);
        rows.SelectOnly(0);
        rows.SetFocus(0);
        notes::noteSources() = {&subject, &comments, &hits, &subject};
    }
    void TearDown() override { notes::noteSources() = {}; }

    TempFolder folder;
    ScriptedAsker asker;
    ScopedAsker scoped{asker};
    std::unique_ptr<Cvlm1App> app;
    controls::ListRows rows;
    controls::TreeData tree{rows, vlm::test::damageIgnored()};
    notes::SubjectCards subject{tree, controls::internalError};
    FakeHits hits;
    FakeComments comments;
};

}  // namespace vlm::test
