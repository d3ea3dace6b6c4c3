#pragma once
// A tree box of 300 × 300 on its own page, holding the sample subject tree
// (tree_test_fixture.h), opened all the way down unless asked to stay closed.
#include "controls/ui/tree_box.h"
#include "tests/controls/tree_test_fixture.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <string>

namespace vlm::test {

struct SampleTreeWindow {
    QWidget page;
    CTreeBox tree{&page};
    explicit SampleTreeWindow(bool expanded = true) {
        page.resize(300, 300);
        tree.setGeometry(0, 0, 300, 300);
        tree.SetupTreeColumns("Subjects", 300);
        tree.SetupList(1300, 0);
        tree.m_aMenuFlags[11] = 1;
        EXPECT_EQ(tree.Tree().LoadTreeBytes(vlm::WriteTreeNodes(sampleTreeNodes(), vlm::kTreeKeyLength), true, "tree"),
                  std::nullopt);
        if (expanded) tree.Tree().ExpandAll();
    }
    int rowOf(const std::string& text) {
        for (int r = 0; r < tree.GetItemCount(); ++r)
            if (tree.GetItemText(r, vlm::controls::kTreeText) == text) return r;
        return -1;
    }
};

}  // namespace vlm::test
