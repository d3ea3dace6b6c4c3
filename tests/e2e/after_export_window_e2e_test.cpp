// The window that offers an exported file, shown again for the next export
// in the running program: its path field stays below its label and shows
// the new path, and a path is typed with the system's keyboard whatever the
// program's typing language.
#include "controls/ui/list_owner.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/sel_edit.h"
#include "tests/e2e/wired_program.h"

#include <QApplication>
#include <QFile>
#include <QLayout>
#include <QTest>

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

// The program's typing language turns Latin keys into Arabic or Farsi
// letters in its own text fields; a file path keeps the letters typed.
TEST(AfterExportWindowE2e, ThePathFieldTakesTheSystemKeyboardInEveryTypingLanguage) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    const std::string exported = p.folder.file("exported.txt");
    writeFile(exported, "exported");
    for (const std::uint8_t typing : {kLangArabic, kLangFarsi, kLangEnglish}) {
        SCOPED_TRACE(static_cast<int>(typing));
        p.app().TypingLanguage = typing;
        CSelEdit window(p.frame());
        window.m_strPath = exported;
        window.show();
        QApplication::processEvents();
        window.m_pPath->setFocus();
        QTest::keyClick(window.m_pPath, Qt::Key_End);
        for (int i = 0; i < 12; ++i) QTest::keyClick(window.m_pPath, Qt::Key_Backspace);  // "exported.txt"
        QTest::keyClicks(window.m_pPath, QStringLiteral("copy-1.txt"));
        const std::string typed = p.folder.file("copy-1.txt");
        EXPECT_EQ(window.m_pPath->wideText().toStdString(), typed);
        QFile::remove(QString::fromStdString(typed));
        EXPECT_EQ(window.RenamedPath(), typed);
        EXPECT_EQ(readFile(typed), "exported") << "the copy is under the typed name";
        window.hide();
    }
}

}  // namespace vlm::test
