// The dialog that offers an exported file, run again for the next export in
// the running program: modal and owned by the main window, whatever window
// was active; its path field stays below its label and shows the new path,
// and a path is typed with the system's keyboard whatever the program's
// typing language.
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
        bool shown = false;
        whenModal<CSelEdit>([&](CSelEdit& window) {
            shown = true;
            QWidget* label = window.layout()->itemAt(0)->widget();
            EXPECT_TRUE(label);
            if (label)
                EXPECT_LE(label->geometry().bottom(), window.m_pPath->geometry().top())
                    << "the field covers no label: " << path;
            EXPECT_EQ(window.m_pPath->wideText().toStdString(), path);
            places.push_back(window.m_pPath->geometry());
            window.reject();
        });
        controls::listDialogs().ShowExportedFile(path);
        EXPECT_TRUE(shown) << path;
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

// Right after a file dialog closes no window may be active yet: the dialog
// is the main window's all the same, and the export waits until it is closed,
// so it can neither drop behind the main window nor outlive it.
TEST(AfterExportWindowE2e, TheDialogIsModalAndOwnedByTheMainWindow) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    const std::string path = p.folder.file("exported.txt");
    writeFile(path, "exported");
    for (QWidget* active : {static_cast<QWidget*>(p.frame()), static_cast<QWidget*>(nullptr)}) {
        QApplication::setActiveWindow(active);
        QWidget* owner = nullptr;
        bool modal = false;
        whenModal<CSelEdit>([&](CSelEdit& dialog) {
            owner = dialog.parentWidget();
            modal = QApplication::activeModalWidget() == &dialog && dialog.isVisible();
            dialog.reject();
        });
        controls::listDialogs().ShowExportedFile(path);
        EXPECT_TRUE(modal) << (active ? "main window active" : "no window active");
        EXPECT_EQ(owner, p.frame()) << (active ? "main window active" : "no window active");
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<CSelEdit*>(w)) EXPECT_FALSE(w->isVisible()) << "nothing is left on the screen";
    }
}

}  // namespace vlm::test
