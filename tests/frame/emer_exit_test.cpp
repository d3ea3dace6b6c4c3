// The restore dialog: the interrupted files one per line in a formatted text
// control, the explanation in another, and OK as the only way to restore.
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/simpview.h"
#include "frame/ui/emer_exit.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_library.h"
#include "tests/support/hosted_app.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

TEST(EmerExit, ListsThePathsExplainsAndOnlyOkRestores) {
    struct Case {
        const char* language;
        bool clickOk;
    };
    for (const Case c : {Case{"english", true}, Case{"arabic", false}}) {
        SCOPED_TRACE(c.language);
        vlm::test::TempFolder folder;
        vlm::test::buildTestLibrary(folder.path(), c.language);
        vlm::test::HostedApp app(folder.path());
        const std::vector<std::string> paths{folder.path() + "/user/F5003", folder.path() + "/user/F5016"};

        bool checked = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CEmerExit*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->m_astrPaths, paths);
            std::string list, explanation;
            dialog->m_pFileList->GetText(list);
            dialog->m_pExplanation->GetText(explanation);
            EXPECT_EQ(QString::fromStdString(list).replace("\r\n", "\n").toStdString(),
                      paths[0] + "\n" + paths[1] + "\n");
            EXPECT_EQ(explanation, app.UiString(vlm::ui_string::kFilesToRestoreExplanation) + "\n");
            EXPECT_EQ(dialog->m_pFileList->property("controlId").toInt(), 1820);
            EXPECT_EQ(dialog->m_pExplanation->property("controlId").toInt(), 1771);
            EXPECT_EQ(dialog->m_pFileList->m_bRightToLeft, 0) << "paths read left to right";
            EXPECT_EQ(dialog->m_pOk->caption(), app.UiString(vlm::ui_string::kOk));
            // Asked before the style files are read: the text still shows in
            // the default style, not black on black.
            for (const CSimpview* view : {dialog->m_pFileList, dialog->m_pExplanation}) {
                const CSTYLE* style = view->Style(0);
                ASSERT_NE(style, nullptr);
                EXPECT_GT(style->height, 0);
                EXPECT_NE(style->textColor, style->backColor);
            }
            // For a person to look at: screenshots/ beside the test program.
            dialog->grab().save(vlm::test::screenshotPath(QStringLiteral("restore_dialog_%1.png").arg(QString::fromLatin1(c.language))));
            checked = true;
            if (c.clickOk) dialog->m_pOk->click();
            else dialog->reject();
        });
        EXPECT_EQ(askRestoreWithDialog(app, paths), c.clickOk);
        EXPECT_TRUE(checked);
    }
}
