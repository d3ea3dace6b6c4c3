// Print Block (Ctrl+P) in the wired program: a selection across a page break
// of a book with footnotes and a comment is written to the print file with
// exactly what the five switches of the print-block dialog ask for, and the
// export footer stands on a line of its own.
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/core/control_services.h"
#include "controls/ui/print_destination.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/comment_page.h"
#include "navigation/ui/tools_sheet.h"
#include "notes/core/range_text.h"
#include "platform/checked_format.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "tests/e2e/wired_program.h"

#include <QDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>

namespace {

using vlm::test::WiredProgram;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(PrintBlockE2E, TheFiveSwitchesDecideWhatThePrintFileHolds) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    Cvlm1App& app = p.app();
    constexpr int kBook = 2;  // the first sample book after the Quran: footnotes on its first two pages
    app.OpenBookAt(kBook, 0, 0, 0, 1);
    QApplication::processEvents();
    CSplitfrm* window = p.frame()->ActiveBookFrame();
    ASSERT_TRUE(window && window->m_nBook == kBook);
    CStudy* view = window->MainView();
    ASSERT_TRUE(view);
    std::string text;
    ASSERT_TRUE(app.ReadPartText(kBook, 0, text));
    const auto& pages = view->PageIndex().m_aPages;
    ASSERT_GE(pages.size(), 3u);
    const int pageTwo = static_cast<int>(pages[1].firstChar);
    // From the second line of page 1 to the end of page 2's first line.
    const int start = static_cast<int>(text.find('\n')) + 1;
    const int end = static_cast<int>(text.find('\n', static_cast<std::size_t>(pageTwo)));
    ASSERT_LT(start, pageTwo);
    const std::size_t lineEnd = text.find('\n', static_cast<std::size_t>(start));
    const std::string secondLine = text.substr(static_cast<std::size_t>(start), lineEnd - static_cast<std::size_t>(start));
    const std::string thirdLineStart = text.substr(lineEnd + 1, 6);

    const auto select = [&](int from, int to) {
        view->setFocus();
        QApplication::processEvents();
        view->m_nSelStart = view->m_nAnchor = from;
        view->m_nSelEnd = view->m_nHead = to;
        view->m_nCaretPos = to;
    };
    // A comment on a place inside the block.
    auto* tools = static_cast<vlm::nav::ToolsSheetDock*>(p.frame()->ToolsDock());
    CComment* comments = tools->commentPage();
    ASSERT_TRUE(comments);
    comments->m_askText = [](const std::string&, bool) -> std::optional<std::string> {
        return std::string("comment in the block");
    };
    select(start + 2, start + 8);
    QTest::keyClick(view, Qt::Key_D, Qt::ControlModifier);
    ASSERT_FALSE(vlm::notes::programComments().empty()) << "the comment was added";

    const std::string footnote = app.UnicodeToCode(QString::fromUtf8("كتبت هذه الرسالة"));
    std::string labelTwo;
    view->PageIndex().GetPageLabel(labelTwo, pageTwo, 0);
    const std::string pageLine = vlm::formatChecked(app.UiString(vlm::ui_string::kPageWithLabel), {labelTwo});
    app.DialogStyles.exportFooterOn = 1;
    app.DialogStyles.exportFooterText = "-- end of the print --";
    vlm::controls::exportType() = 0;
    vlm::controls::printDestination() = {vlm::controls::PrintTarget::PdfFile, p.folder.file("block.pdf")};

    const struct Case {
        const char* name;
        std::array<std::int32_t, 5> switches;  // comments, no line breaks, identification, footnotes, page numbers
    } cases[] = {
        {"all on", {1, 1, 1, 1, 1}},        {"without comments", {0, 1, 1, 1, 1}},
        {"with line breaks", {1, 0, 1, 1, 1}}, {"without identification", {1, 1, 0, 1, 1}},
        {"without footnotes", {1, 1, 1, 0, 1}}, {"without page numbers", {1, 1, 1, 1, 0}},
        {"all off", {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.m_settings.printBlockSwitches = c.switches;
        select(start, end);
        QApplication::setActiveWindow(p.frame());  // the last print's dialogs took the focus
        QTimer accept;
        QObject::connect(&accept, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
        });
        accept.start(30);
        QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
        accept.stop();
        const std::string printed = vlm::test::readFile(p.userFile(104));
        ASSERT_FALSE(printed.empty());
        EXPECT_EQ(has(printed, "comment in the block"), c.switches[0] == 1) << printed;
        EXPECT_EQ(has(printed, secondLine + " " + thirdLineStart), c.switches[1] == 1) << printed;
        EXPECT_EQ(has(printed, secondLine + "\r\n" + thirdLineStart), c.switches[1] == 0) << printed;
        EXPECT_EQ(has(printed, app.UiString(vlm::ui_string::kBookIdentification)), c.switches[2] == 1) << printed;
        EXPECT_EQ(has(printed, footnote), c.switches[3] == 1) << printed;
        EXPECT_EQ(has(printed, pageLine), c.switches[4] == 1) << printed;
        // The footer is a line of its own after the block's last line.
        const std::string footer = "\r\n" + app.DialogStyles.exportFooterText;
        ASSERT_GE(printed.size(), footer.size());
        EXPECT_EQ(printed.substr(printed.size() - footer.size()), footer) << printed;
    }
    vlm::controls::printDestination() = {};
}

}  // namespace
