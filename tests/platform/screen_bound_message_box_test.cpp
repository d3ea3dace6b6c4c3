// The system's message box keeps within the screen however long its text:
// a long list of files scrolls and OK stays in view; a short text shows
// whole, without a scroll bar.
#include "platform/screen_bound_message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <optional>

TEST(ScreenBoundMessageBox, StaysWithinTheScreenAndScrollsALongList) {
    // fileList(n) gives a heading followed by n paragraphs, each naming a different file, so the
    // text's height grows with n.
    const auto fileList = [](int files) {
        QString text = QStringLiteral("%1 files could not be written:").arg(files);
        for (int f = 0; f < files; ++f)
            text += QStringLiteral("\n\nThe file /home/reader/Velmora 2/library/user/F%1 could not be written (No space "
                                   "left on device). It keeps its old content.")
                        .arg(6000 + f);
        return text;
    };
    struct Case {
        const char* name;
        QString text;
        std::optional<bool> scrolls;  // none: as the screen's height makes it
    };
    // Whether eleven files need a scroll bar depends on the screen's height, so for that case only
    // the checks that hold either way apply.
    const Case cases[] = {
        {"one line", QStringLiteral("The file could not be written."), false},
        {"eleven files", fileList(11), std::nullopt},
        {"two hundred files", fileList(200), true},
    };
    // availableGeometry leaves out reserved areas such as panels, so the box must fit within the
    // usable part of the primary screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vlm::ScreenBoundMessageBox box(vlm::ScreenBoundMessageBox::Icon::Warning, QStringLiteral("Velmora 2"), c.text);
        box.show();
        // Processing events lets the show and its layout finish before any geometry is read.
        QApplication::processEvents();
        EXPECT_EQ(box.icon(), vlm::ScreenBoundMessageBox::Icon::Warning);
        EXPECT_LE(box.frameGeometry().height(), screen.height());
        EXPECT_LE(box.frameGeometry().width(), screen.width());
        EXPECT_TRUE(screen.contains(box.frameGeometry())) << "the box is on the screen";
        QPushButton* ok = box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        ASSERT_TRUE(ok);
        // OK's rectangle is mapped to global coordinates so it can be compared with the screen;
        // this catches a button pushed below the visible area.
        EXPECT_TRUE(screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()))) << "OK is on the screen";
        if (c.scrolls) {
            EXPECT_EQ(box.textArea()->verticalScrollBar()->isVisible(), *c.scrolls);
        }
        // With no scroll bar, the viewport must be at least as tall as the text widget, so no line
        // is hidden.
        if (!box.textArea()->verticalScrollBar()->isVisible()) {
            EXPECT_GE(box.textArea()->viewport()->height(), box.textArea()->widget()->height()) << "the text shows whole";
        }
    }
}
