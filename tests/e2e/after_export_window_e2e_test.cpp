// The window that offers an exported file, shown again for the next export
// in the running program: its path field stays below its label and shows
// the new path.
#include "controls/ui/list_owner.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/sel_edit.h"
#include "tests/e2e/wired_program.h"

#include <QApplication>
#include <QLayout>

#include <gtest/gtest.h>

namespace vlm::test {

TEST(AfterExportWindowE2e, ThePathFieldKeepsItsPlaceBelowTheLabelEachTime) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    const std::vector<std::string> exports = {p.folder.file("first export.txt"), p.folder.file("second.htm"),
                                              p.folder.file("third.txt")};
    std::vector<QRect> places;
    for (const std::string& path : exports) {
        writeFile(path, "exported");
        controls::listDialogs().ShowExportedFile(path);
        QApplication::processEvents();
        CSelEdit* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<CSelEdit*>(w); s && s->isVisible()) window = s;
        ASSERT_TRUE(window) << path;
        QWidget* label = window->layout()->itemAt(0)->widget();
        ASSERT_TRUE(label);
        EXPECT_LE(label->geometry().bottom(), window->m_pPath->geometry().top()) << "the field covers no label: " << path;
        EXPECT_EQ(window->m_pPath->wideText().toStdString(), path);
        places.push_back(window->m_pPath->geometry());
        window->hide();
    }
    for (const QRect& r : places) EXPECT_EQ(r, places[0]);
}

}  // namespace vlm::test
