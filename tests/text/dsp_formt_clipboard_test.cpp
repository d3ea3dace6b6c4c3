// Copy, cut and paste: the plain text carries CR LF, the private type the raw
// characters, and a paste of this engine's own copy brings its styles back.
#include "text_engine_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <vector>

using vlm::test::TextEngineTest;

namespace {

// Each test starts from an editable engine over "باب كتاب\nفي", 11 characters, where only the word
// at 4 to 7 has style 1.
class ClipboardTest : public TextEngineTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.SetStyledText(markup("باب <FONT class=\"style1\">كتاب</FONT><br>في"), nullptr));
        place(engine, 400, 200);
        engine.m_bEditable = 1;
        engine.PrepareView();
    }
    // Sets anchor, head and caret, then lets NormalizeSelection derive the ordered selection from
    // them.
    void select(int start, int end) {
        engine.m_nAnchor = start;
        engine.m_nHead = end;
        engine.m_nCaretPos = end;
        engine.NormalizeSelection();
    }
    // The style of each character of the text, for comparing whole texts before and after a cut
    // and paste.
    std::vector<int> styles() const {
        std::vector<int> out;
        for (int i = 0; i < engine.m_nTextLength; ++i) out.push_back(engine.StyleAt(i));
        return out;
    }
    CDspFormt engine{&app()};
};

}  // namespace

TEST_F(ClipboardTest, CopyPutsPlainTextWithCrLfAndTheRawCharacters) {
    // Characters 2 to 9 are the last letter of the first word, the blank, the styled word, the
    // line feed and the first letter of the last line.
    select(2, 10);
    const auto data = engine.CopyData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->text(), QStringLiteral("ب كتاب\r\nف"));
    const QByteArray raw = data->data(QString::fromLatin1(kEditorMimeType));
    // The private data holds the 8 raw characters with a line feed, then a terminating 0, at two
    // bytes each: 18 bytes.
    ASSERT_EQ(raw.size(), (8 + 1) * 2);
    EXPECT_EQ(QString(reinterpret_cast<const QChar*>(raw.constData()), 8), QStringLiteral("ب كتاب\nف"));
    EXPECT_EQ(raw.right(2), QByteArray(2, '\0'));
    // The styles of the copied characters are kept in the engine, which lets a later paste of this
    // same copy restore them.
    EXPECT_EQ(engine.m_aCopiedStyles, (std::vector<int>{0, 0, 1, 1, 1, 1, 0, 0}));
    // Nothing selected: nothing to copy.
    select(3, 3);
    EXPECT_FALSE(engine.CopyData());
}

TEST_F(ClipboardTest, CutAndPasteThroughTheClipboardRestoresStyles) {
    const QString text = engine.Text();
    const std::vector<int> before = styles();
    // Cutting characters 4 to 7 leaves the character at 4 unstyled and the runs still covering the
    // whole text.
    select(4, 8);  // the styled word
    engine.Cut();
    EXPECT_EQ(engine.Text(), text.left(4) + text.mid(8));
    EXPECT_EQ(engine.StyleAt(4), 0);
    EXPECT_EQ(engine.Runs().Total(), engine.m_nTextLength);

    engine.m_nCaretPos = 4;
    engine.Paste();
    EXPECT_EQ(engine.Text(), text);
    EXPECT_EQ(styles(), before);
    // The caret ends after the pasted text: 4 plus the 4 pasted characters.
    EXPECT_EQ(engine.m_nCaretPos, 8);
}

TEST_F(ClipboardTest, TextFromElsewhereTakesTheStyleBeforeItAndLosesCarriageReturns) {
    struct Case {
        const char* name;
        bool privateType;
        QString plain;
        QString inserted;
    };
    const Case cases[] = {
        {"plain", false, QStringLiteral("x\r\ny"), QStringLiteral("x\ny")},
        // The private type from another engine: characters only, no styles.
        {"private from elsewhere", true, QStringLiteral("zz"), QStringLiteral("zz")},
    };
    for (const Case& c : cases) {
        // The engine is set up again for each case, so every paste starts from the same text.
        SetUp();
        engine.m_aCopiedStyles = {1, 1};
        QMimeData data;
        data.setText(c.plain);
        if (c.privateType) {
            // The private data is the UTF-16 of the text, two bytes a character, with no
            // terminating 0.
            QByteArray raw(reinterpret_cast<const char*>(c.plain.utf16()), c.plain.size() * 2);
            data.setData(QString::fromLatin1(kEditorMimeType), raw);
        }
        // Position 6 follows a character of style 1, and the pasted text is expected to take that
        // style.
        engine.m_nCaretPos = 6;  // inside the styled word
        ASSERT_TRUE(engine.PasteData(data)) << c.name;
        EXPECT_EQ(engine.Text().mid(6, c.inserted.size()), c.inserted) << c.name;
        for (int i = 0; i < c.inserted.size(); ++i) EXPECT_EQ(engine.StyleAt(6 + i), 1) << c.name;
        EXPECT_EQ(engine.Runs().Total(), engine.m_nTextLength) << c.name;
    }
    // A private block of odd length or without characters pastes nothing broken.
    SetUp();
    QMimeData odd;
    // Three bytes hold one whole character, A, and half of another; the paste succeeds with A at
    // the text start.
    odd.setData(QString::fromLatin1(kEditorMimeType), QByteArray("\x41\x00\x42", 3));
    ASSERT_TRUE(engine.PasteData(odd));
    EXPECT_EQ(engine.Text().left(1), QStringLiteral("A"));
    QMimeData empty;
    empty.setData(QString::fromLatin1(kEditorMimeType), QByteArray(4, '\0'));
    // Four zero bytes are two 0 characters with no text, so PasteData reports nothing pasted.
    EXPECT_FALSE(engine.PasteData(empty));
}

TEST_F(ClipboardTest, CuttingEverythingLeavesNothingToDraw) {
    select(0, engine.m_nTextLength);
    engine.Cut();
    EXPECT_EQ(engine.m_nTextLength, 0);
    EXPECT_TRUE(engine.Runs().Empty());
    EXPECT_EQ(engine.LineCountLaidOut(), 0);
    engine.m_nDisplayMode = CDspFormt::ModeRedraw;
    // With no text and no laid-out line, preparing a redraw reports nothing to draw.
    EXPECT_FALSE(engine.PrepareView());
    // Pasting it back brings text and styles back.
    engine.Paste();
    engine.PrepareView();
    // Character 5 is again inside the styled word, so the style came back with the paste.
    EXPECT_EQ(engine.StyleAt(5), 1);
    EXPECT_GT(engine.LineCountLaidOut(), 0);
}
