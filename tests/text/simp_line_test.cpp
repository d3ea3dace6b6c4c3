// The one-line drawer: direction from the interface language, shortening with
// the suffix, alignment, selection, hot keys, and a shaped Arabic line drawn
// right-aligned next to an English one drawn left-aligned.
#include "text/ui/simp_line.h"
#include "text/ui/middle_shortening.h"

#include "app/core/path_in_text.h"
#include "app/core/share.h"
#include "platform/script/itemize.h"
#include "platform/script/shape.h"
#include "platform/script/string_analysis.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_library.h"
#include "tools/builder/code_page.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QImage>
#include <QPainter>

#include <memory>

namespace {

const char kBasmala[] = "بِسْمِ اللَّهِ الرَّحْمَنِ الرَّحِيمِ";
const char kBasmalaBare[] = "بسم الله الرحمن الرحيم";
const char kEnglishLine[] = "In the name of God, the Most Gracious";

std::string code(const char* utf8) {
    const auto encoded = vlm::builder::encodeUtf8(vlm::builder::codePage1256(), utf8);
    EXPECT_TRUE(encoded.has_value()) << utf8;
    return encoded.value_or(std::string());
}

QFont amiri(int pixels) {
    QFont font(QStringLiteral("Amiri"));
    font.setPixelSize(pixels);
    return font;
}

QImage blankImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Bounding box of the pixels that are not white.
QRect inkBox(const QImage& image, const QRect& area = QRect()) {
    const QRect scan = area.isNull() ? image.rect() : area;
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = scan.top(); y <= scan.bottom(); ++y)
        for (int x = scan.left(); x <= scan.right(); ++x)
            if (qGray(image.pixel(x, y)) < 200) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// A shared-services object over a sample library in one interface language.
class Library {
public:
    explicit Library(const std::string& language) {
        vlm::test::buildTestLibrary(folder_.path(), language);
        share_ = std::make_unique<CShare>(folder_.path());
    }
    CShare& share() { return *share_; }

private:
    vlm::test::TempFolder folder_;
    std::unique_ptr<CShare> share_;
};

class SimpLineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { library_ = new Library("arabic"); }
    static void TearDownTestSuite() {
        delete library_;
        library_ = nullptr;
    }
    static Library* library_;
};
Library* SimpLineTest::library_ = nullptr;

}  // namespace

// The interface language sets the drawer's direction and, through the
// default language, the digits it shows: Persian ones in Farsi.
TEST(SimpLineLanguage, EnglishInterfaceReadsLeftToRight) {
    struct Case {
        const char* language;
        int level;
        int defaultLanguage;
        bool rightToLeft;
    };
    for (const Case& c : {Case{"english", 0, 9, false}, Case{"arabic", 1, 1, true}, Case{"farsi", 1, 41, true}}) {
        Library library(c.language);
        const CSimpLine line(&library.share());
        EXPECT_EQ(line.m_ScriptState.bidiLevel(), c.level) << c.language;
        EXPECT_EQ(line.m_ScriptState.arabicNumContext(), c.rightToLeft) << c.language;
        EXPECT_EQ(line.m_ScriptControl.defaultLanguage(), c.defaultLanguage) << c.language;
        // The control's flag bits stay.
        EXPECT_EQ(line.m_ScriptControl.bits & ~vlm::ScriptControl::kLanguageMask, vlm::ScriptControl::kLegacyBidiClass);
        EXPECT_EQ(line.m_bRightToLeft, c.rightToLeft) << c.language;
    }
}

TEST_F(SimpLineTest, ShortensWithTheSuffixToFit) {
    struct Case {
        const char* text;
        int width;
    };
    const Case cases[] = {
        {kBasmala, 60},       {kBasmala, 120},     {kBasmala, 150},
        {kEnglishLine, 50},   {kEnglishLine, 140}, {kEnglishLine, 12},
    };
    QImage image = blankImage(400, 60);
    QPainter painter(&image);
    painter.setFont(amiri(22));
    const QString suffix = QStringLiteral("\u2026");
    for (const Case& c : cases) {
        CSimpLine line(&library_->share());
        const QRect rect(10, 10, c.width, 40);
        const std::string text = code(c.text);
        const QString full = library_->share().CodeToUnicode(text);
        EXPECT_EQ(line.DrawText(&painter, rect, text, CSimpLine::AlignRight, true), CSimpLine::DrawnShortened)
            << c.text << " in " << c.width;
        ASSERT_TRUE(line.Buffer().endsWith(suffix)) << c.text;
        EXPECT_EQ(line.Length(), line.Buffer().size());
        EXPECT_TRUE(full.startsWith(line.Buffer().chopped(1))) << c.text;
        // Too narrow even for the suffix: the suffix alone is what is left.
        if (line.GetWideTextExtent(&painter, rect, suffix).width() > c.width - 2) {
            EXPECT_EQ(line.Buffer(), suffix);
        } else {
            EXPECT_LE(line.GetWideTextExtent(&painter, rect, line.Buffer()).width(), c.width - 2)
                << c.text << " in " << c.width;
        }
        if (c.width >= 100) {
            EXPECT_GT(line.Length(), 3) << c.text << " in " << c.width;
        }
    }
    // A text that fits is drawn whole.
    CSimpLine line(&library_->share());
    EXPECT_EQ(line.DrawText(&painter, QRect(0, 0, 390, 40), code("كتاب"), CSimpLine::AlignRight, true),
              CSimpLine::Drawn);
    EXPECT_EQ(line.Buffer(), QStringLiteral("كتاب"));
}

// Labels that differ only at their ends (a book's title, then a page label
// or a count) keep both ends around the suffix, so rows stay apart.
TEST_F(SimpLineTest, ShortenedInTheMiddleKeepsBothEnds) {
    struct Case {
        const char* text;
        const char* end;
        int width;
    };
    const Case cases[] = {
        {"رسالة في آداب طالب العلم - كاتب المكتبة التجريبية - الصفحة 12", "12", 170},
        {"رسالة في آداب طالب العلم - كاتب المكتبة التجريبية - الصفحة 13", "13", 170},
        {"Questions: 1234", "1234", 120},
        {"Documents: a long attachment name.pdf", ".pdf", 120},
    };
    QImage image = blankImage(400, 60);
    QPainter painter(&image);
    painter.setFont(amiri(22));
    const QString suffix = QStringLiteral("\u2026");
    QStringList shown;
    for (const Case& c : cases) {
        CSimpLine line(&library_->share());
        if (QString::fromUtf8(c.text).at(0).script() == QChar::Script_Latin) line.SetRightToLeft(false);
        const QRect rect(10, 10, c.width, 40);
        const QString full = QString::fromUtf8(c.text);
        EXPECT_EQ(vlm::text::DrawTextShortenedInMiddle(line, &painter, rect, code(c.text), CSimpLine::AlignRight),
                  CSimpLine::DrawnShortened)
            << c.text;
        const QString buffer = line.Buffer();
        const qsizetype cut = buffer.indexOf(suffix);
        ASSERT_GT(cut, 0) << c.text << " shows " << buffer.toStdString();
        EXPECT_TRUE(full.startsWith(buffer.left(cut))) << buffer.toStdString();
        EXPECT_TRUE(full.endsWith(buffer.mid(cut + 1))) << buffer.toStdString();
        EXPECT_TRUE(buffer.endsWith(QString::fromUtf8(c.end))) << buffer.toStdString();
        EXPECT_LE(line.GetWideTextExtent(&painter, rect, buffer).width(), c.width - 2) << buffer.toStdString();
        shown << buffer;
    }
    EXPECT_NE(shown[0], shown[1]) << "two pages of one book stay apart";
    // A text that fits is drawn whole.
    CSimpLine line(&library_->share());
    EXPECT_EQ(vlm::text::DrawTextShortenedInMiddle(line, &painter, QRect(0, 0, 390, 40), code("كتاب 12"),
                                                  CSimpLine::AlignRight),
              CSimpLine::Drawn);
    EXPECT_EQ(line.Buffer(), QString::fromUtf8("كتاب 12"));
}

TEST_F(SimpLineTest, WithoutShorteningTheTextIsClipped) {
    QImage image = blankImage(300, 50);
    QPainter painter(&image);
    painter.setFont(amiri(22));
    CSimpLine line(&library_->share());
    const QRect rect(100, 5, 60, 40);
    EXPECT_EQ(line.DrawText(&painter, rect, code(kBasmala), CSimpLine::AlignRight, false), CSimpLine::Drawn);
    painter.end();
    const QRect ink = inkBox(image);
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(rect.contains(ink)) << ink.x() << "," << ink.width();
}

TEST_F(SimpLineTest, AlignsInsideTheRectangle) {
    struct Case {
        int alignment;
        int expectedLeft;   // -1: not checked
        int expectedRight;
    };
    const QRect rect(20, 5, 360, 40);
    const Case cases[] = {
        {CSimpLine::AlignLeft, rect.left() + 1, -1},
        {CSimpLine::AlignRight, -1, rect.left() + rect.width() - 2},
        {7, -1, rect.left() + rect.width() - 1},  // any other value: against the right edge
    };
    for (const Case& c : cases) {
        QImage image = blankImage(400, 50);
        QPainter painter(&image);
        painter.setFont(amiri(22));
        CSimpLine line(&library_->share());
        line.SetRightToLeft(false);
        ASSERT_EQ(line.DrawText(&painter, rect, code("Hello"), c.alignment, false), CSimpLine::Drawn);
        painter.end();
        const QRect ink = inkBox(image);
        ASSERT_FALSE(ink.isNull());
        if (c.expectedLeft >= 0) {
            EXPECT_NEAR(ink.left(), c.expectedLeft, 4) << c.alignment;
        }
        if (c.expectedRight >= 0) {
            EXPECT_NEAR(ink.right(), c.expectedRight, 4) << c.alignment;
        }
    }
    QImage image = blankImage(400, 50);
    QPainter painter(&image);
    painter.setFont(amiri(22));
    CSimpLine line(&library_->share());
    line.DrawText(&painter, rect, code("Hello"), CSimpLine::AlignCenter, false);
    painter.end();
    const QRect ink = inkBox(image);
    EXPECT_NEAR(ink.left() - rect.left(), rect.left() + rect.width() - 1 - ink.right(), 6);
}

TEST_F(SimpLineTest, ReversedSelectionIsSwapped) {
    auto draw = [](int start, int end, CSimpLine& line) {
        QImage image = blankImage(300, 40);
        QPainter painter(&image);
        painter.setFont(amiri(22));
        line.m_nSelStart = start;
        line.m_nSelEnd = end;
        line.DrawText(&painter, QRect(0, 0, 300, 40), code("كتاب الله"), CSimpLine::AlignRight, false);
        return image;
    };
    CSimpLine ordered(&library_->share()), reversed(&library_->share());
    const QImage a = draw(2, 6, ordered);
    const QImage b = draw(6, 2, reversed);
    EXPECT_EQ(reversed.m_nSelStart, 2);
    EXPECT_EQ(reversed.m_nSelEnd, 6);
    EXPECT_EQ(a, b);
    CSimpLine none(&library_->share());
    EXPECT_NE(draw(0, 0, none), a);  // the selection shows
}

TEST_F(SimpLineTest, HotKeyUnderlinesTheNextCharacter) {
    auto draw = [](const char* text, bool hotKey) {
        QImage image = blankImage(200, 50);
        QPainter painter(&image);
        painter.setFont(amiri(26));
        CSimpLine line(&library_->share());
        line.SetRightToLeft(false);
        line.m_bHotKey = hotKey;
        EXPECT_EQ(line.DrawText(&painter, QRect(0, 0, 200, 50), code(text), CSimpLine::AlignLeft, false),
                  CSimpLine::Drawn);
        return image;
    };
    const QImage underlined = draw("&Open", true);
    const QImage plain = draw("Open", false);
    const QRect word = inkBox(plain);
    QRect changed;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (underlined.pixel(x, y) != plain.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    ASSERT_FALSE(changed.isNull());
    EXPECT_LT(changed.right(), word.left() + word.width() / 2);  // under "O" only
    EXPECT_GT(changed.top(), word.top() + word.height() / 2);    // below the letters' middle
}

// An Arabic hot-key letter keeps its word whole and unmarked: a line under
// it would read as dots below (noon as yeh). Its label is drawn as the plain
// label is, and its first letter's stroke stays inside the right edge.
TEST_F(SimpLineTest, ArabicHotKeyLabelIsDrawnAsTheWordItself) {
    auto draw = [](const char* text, bool hotKey) {
        QImage image = blankImage(200, 50);
        QPainter painter(&image);
        painter.setFont(amiri(26));
        CSimpLine line(&library_->share());
        line.SetRightToLeft(true);
        line.m_bHotKey = hotKey;
        EXPECT_EQ(line.DrawText(&painter, QRect(0, 0, 200, 50), code(text), CSimpLine::AlignRight, false),
                  CSimpLine::Drawn);
        return image;
    };
    const QImage marked = draw("&نص البحث:", true);
    EXPECT_EQ(marked, draw("نص البحث:", false));
    const QRect ink = inkBox(marked);
    ASSERT_FALSE(ink.isNull());
    EXPECT_LT(ink.right(), 199) << "the noon's stroke is not cut at the edge";
    EXPECT_GE(ink.right(), 194) << "still against the right edge";
}

TEST_F(SimpLineTest, WideTextIsRightAlignedAndOpaque) {
    QImage image = blankImage(300, 60);
    QPainter painter(&image);
    painter.setFont(amiri(22));
    painter.setBackground(QColor(Qt::yellow));
    CSimpLine line(&library_->share());
    const QRect rect(10, 10, 280, 40);
    EXPECT_EQ(line.DrawWideText(&painter, rect, QStringLiteral("كتاب book"), 0), CSimpLine::Drawn);
    painter.end();
    EXPECT_EQ(QColor(image.pixel(12, 48)), QColor(Qt::yellow));  // the rectangle is filled
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::white));     // outside it nothing is
    const QRect ink = inkBox(image, rect);
    EXPECT_NEAR(ink.right(), rect.left() + rect.width() - 1, 4);
    EXPECT_EQ(line.Buffer(), QStringLiteral("كتاب book"));

    // A selection shows in the highlight colour, also without clipping.
    QImage selected = blankImage(300, 60);
    QPainter p1(&selected);
    p1.setFont(amiri(22));
    p1.setBackground(QColor(Qt::yellow));
    CSimpLine withSelection(&library_->share());
    withSelection.m_nSelStart = 0;
    withSelection.m_nSelEnd = 4;
    withSelection.DrawWideText(&p1, rect, QStringLiteral("كتاب book"), 0);
    p1.end();
    const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
    int highlighted = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) highlighted += QColor(selected.pixel(x, y)) == highlight;
    EXPECT_GT(highlighted, 100);

    // Length 0 stops at a terminating 0; a length cuts.
    CSimpLine cut(&library_->share());
    QImage other = blankImage(300, 60);
    QPainter p2(&other);
    p2.setFont(amiri(22));
    cut.DrawWideText(&p2, rect, QStringLiteral("abc") + QChar(0) + QStringLiteral("def"), 0);
    EXPECT_EQ(cut.Buffer(), QStringLiteral("abc"));
    cut.DrawWideText(&p2, rect, QStringLiteral("abcdef"), 2);
    EXPECT_EQ(cut.Buffer(), QStringLiteral("ab"));
}

// A path named in an Arabic sentence (a message's "%s", framed as the
// messages frame it) reads left to right: its leading slash at its left
// end, its last letter at its right, an Arabic folder name between the
// slashes on either side of it.
TEST_F(SimpLineTest, AFramedPathReadsLeftToRightInsideAnArabicSentence) {
    CShare& share = library_->share();
    const std::string folder = code("كتبي");
    const std::string path = "/tmp/" + folder + "/F5010.zip";
    const std::string line = code("لم يضف الملف ") + vlm::FramedPath(path) + code(" شيئا.");
    QImage image = blankImage(700, 40);
    QPainter painter(&image);
    painter.setFont(amiri(18));
    painter.setPen(Qt::black);
    CSimpLine drawer(&library_->share());
    ASSERT_EQ(drawer.DrawText(&painter, image.rect(), line, CSimpLine::AlignRight, false), CSimpLine::Drawn);
    painter.end();
    image.save(vlm::test::screenshotPath(QStringLiteral("path_in_arabic_sentence.png")));
    const QString shown = drawer.Buffer();
    const qsizetype at = shown.indexOf(share.CodeToUnicode(path));
    ASSERT_GT(at, 0);
    EXPECT_EQ(shown[at - 1], QChar(0x2066)) << "the path is a left-to-right isolate";

    std::unique_ptr<vlm::ScriptStringAnalysis> analysis;
    ASSERT_EQ(vlm::ScriptStringAnalyse(painter.font(), &image, shown, -1, vlm::kSsaRtl | vlm::kSsaGlyphs, image.width(),
                                       drawer.m_ScriptControl, drawer.m_ScriptState, analysis),
              vlm::ScriptStatus::Ok);
    // The middle of character i, from the line's left edge.
    const auto middle = [&](qsizetype i) {
        qreal lead = 0, trail = 0;
        vlm::ScriptStringCPtoX(*analysis, static_cast<int>(i), false, lead);
        vlm::ScriptStringCPtoX(*analysis, static_cast<int>(i), true, trail);
        return (lead + trail) / 2;
    };
    const qsizetype last = at + static_cast<qsizetype>(path.size()) - 1;
    for (qsizetype i = at + 1; i <= last; ++i) {
        EXPECT_LT(middle(at), middle(i)) << "the leading slash is the path's left end, before character " << i - at;
        if (i < last) {
            EXPECT_LT(middle(i), middle(last)) << "the last letter is its right end, after character " << i - at;
        }
    }
    const qsizetype before = at + 4, after = before + static_cast<qsizetype>(folder.size()) + 1;
    for (qsizetype i = before + 1; i < after; ++i) {
        EXPECT_LT(middle(before), middle(i)) << "the folder name follows its slash";
        EXPECT_LT(middle(i), middle(after)) << "and comes before the next one";
    }
}

TEST_F(SimpLineTest, MeasuresOrFallsBackToTheRectangle) {
    QImage image = blankImage(100, 40);
    QPainter painter(&image);
    painter.setFont(amiri(22));
    CSimpLine line(&library_->share());
    const QRect rect(0, 0, 100, 40);
    EXPECT_EQ(line.GetTextExtent(nullptr, rect, code("abc")), QSize(98, 38));
    EXPECT_EQ(line.DrawText(nullptr, rect, code("abc"), 0, true), CSimpLine::Failed);
    EXPECT_EQ(line.DrawWideText(nullptr, rect, QStringLiteral("abc")), CSimpLine::Failed);
    const QSize empty = line.GetTextExtent(&painter, rect, std::string());
    EXPECT_EQ(empty.width(), 0);
    EXPECT_GT(empty.height(), 0);
    const QSize word = line.GetTextExtent(&painter, rect, code("كتاب"));
    EXPECT_GT(word.width(), 10);
    EXPECT_EQ(word.height(), empty.height());
}

// One shaped Arabic line with its marks drawn right-aligned and the English
// line drawn left-aligned, checked by what the picture shows rather than pixel
// by pixel, so newer font versions do not break it. The picture is kept for a look.
TEST_F(SimpLineTest, GoldenArabicRightEnglishLeft) {
    const QRect top(10, 10, 680, 80);
    const QRect bottom(10, 100, 680, 80);
    auto drawArabic = [&](const char* text) {
        QImage image = blankImage(700, 190);
        QPainter painter(&image);
        painter.setFont(amiri(30));
        painter.setPen(Qt::black);
        CSimpLine arabic(&library_->share());
        EXPECT_EQ(arabic.DrawText(&painter, top, code(text), CSimpLine::AlignRight, false), CSimpLine::Drawn);
        CSimpLine english(&library_->share());
        english.SetRightToLeft(false);
        EXPECT_EQ(english.DrawText(&painter, bottom, code(kEnglishLine), CSimpLine::AlignLeft, false),
                  CSimpLine::Drawn);
        return image;
    };
    const QImage image = drawArabic(kBasmala);
    const QString png = vlm::test::screenshotPath(QStringLiteral("simp_line_golden.png"));
    image.save(png);

    const QRect arabicInk = inkBox(image, top);
    const QRect englishInk = inkBox(image, bottom);
    ASSERT_FALSE(arabicInk.isNull());
    ASSERT_FALSE(englishInk.isNull());
    EXPECT_NEAR(arabicInk.right(), top.left() + top.width() - 2, 5);
    EXPECT_GT(arabicInk.left(), top.left() + 100);
    EXPECT_NEAR(englishInk.left(), bottom.left() + 1, 5);
    EXPECT_LT(englishInk.right(), bottom.left() + bottom.width() - 100);

    // The marks are drawn: the line with them reaches further up or down
    // than the bare letters, and differs from them in many pixels.
    const QImage bare = drawArabic(kBasmalaBare);
    const QRect bareInk = inkBox(bare, top);
    EXPECT_LE(arabicInk.top(), bareInk.top());
    EXPECT_GE(arabicInk.bottom(), bareInk.bottom());
    EXPECT_GE((bareInk.top() - arabicInk.top()) + (arabicInk.bottom() - bareInk.bottom()), 2);
    int differing = 0;
    for (int y = top.top(); y <= top.bottom(); ++y)
        for (int x = top.left(); x <= top.right(); ++x) differing += image.pixel(x, y) != bare.pixel(x, y);
    EXPECT_GT(differing, 200);
    std::printf("picture: %s (marked ink %d..%d, bare ink %d..%d)\n", qPrintable(png), arabicInk.top(),
                arabicInk.bottom(), bareInk.top(), bareInk.bottom());
}

// Owners switch a drawer's direction either through the flag or through the
// script state; the one changed last decides, and the flag follows the state.
TEST_F(SimpLineTest, DirectionFollowsTheLastChange) {
    QImage image = blankImage(200, 40);
    QPainter painter(&image);
    painter.setFont(amiri(20));
    const QRect rect(0, 0, 200, 40);

    CSimpLine byFlag(&library_->share());
    byFlag.m_bRightToLeft = false;
    byFlag.GetTextExtent(&painter, rect, code("abc"));
    EXPECT_EQ(byFlag.m_ScriptState.bidiLevel(), 0);
    EXPECT_FALSE(byFlag.m_ScriptState.arabicNumContext());

    CSimpLine byState(&library_->share());
    byState.m_ScriptState.bits &= vlm::ScriptState::kLeftToRightMask;
    byState.GetTextExtent(&painter, rect, code("abc"));
    EXPECT_FALSE(byState.m_bRightToLeft);

    byState.m_bRightToLeft = true;
    byState.GetTextExtent(&painter, rect, code("abc"));
    EXPECT_EQ(byState.m_ScriptState.bidiLevel(), 1);
    EXPECT_TRUE(byState.m_ScriptState.arabicNumContext());
}

// The program's own faces, added from the library's font files, shape Arabic
// with marks themselves: no fallback face is needed for the text styles.
TEST_F(SimpLineTest, ProgramFontsShapeWithoutFallback) {
    CShare& share = library_->share();
    ASSERT_TRUE(share.LoadFonts());
    for (const int style : {0, 5, 9, 16}) {
        const QFont& font = share.StyleObjects.textFonts[static_cast<std::size_t>(style)];
        const vlm::ScriptCache cache(font);
        ASSERT_TRUE(cache.isValid()) << style;
        EXPECT_EQ(cache.primary()->familyName(), QFontInfo(font).family()) << style;
        const QString text = QStringLiteral("بِسْمِ اللَّهِ الرَّحْمَنِ");
        std::vector<vlm::ScriptItem> items;
        ASSERT_EQ(vlm::ScriptItemize(text, text.size() + 2, share.DefaultScriptControl, share.DefaultScriptState, items),
                  vlm::ScriptStatus::Ok);
        ASSERT_EQ(items.size(), 2u);
        vlm::ShapedText shaped;
        EXPECT_EQ(vlm::ScriptShape(cache, text, items[0].analysis, 2 * text.size(), shaped), vlm::ScriptStatus::Ok)
            << style;
        EXPECT_FALSE(shaped.usedFallback);
        for (const auto glyph : shaped.glyphs) EXPECT_NE(glyph, 0u) << style;
    }
    QImage image = blankImage(300, 60);
    {
        QPainter painter(&image);
        painter.setFont(share.StyleObjects.textFonts[0]);
        CSimpLine line(&library_->share());
        EXPECT_EQ(line.DrawText(&painter, image.rect(), code(kBasmala), CSimpLine::AlignRight, true), CSimpLine::Drawn);
    }
    EXPECT_FALSE(inkBox(image).isNull());
    share.UnloadFonts();
}

// A list cell or a message line is one line high; the madda over the alef of
// "آداب" and the marks over tall letters reach above the font's nominal
// height and must still be drawn: the drawer clips to the rectangle's sides
// only. Drawn into a rectangle one line high and into a tall one at the same
// place, the pictures are the same.
TEST_F(SimpLineTest, GoldenMarksOverTallLettersShowInALineHighRectangle) {
    CShare& share = library_->share();
    ASSERT_TRUE(share.LoadFonts());
    int above = 0;
    for (const int style : {13, 21, 0}) {
        const QFont& font = share.StyleObjects.textFonts[static_cast<std::size_t>(style)];
        for (const char* text : {"آداب", "لُطْفُ الإِلَهِ"}) {
            auto draw = [&](bool tight, int& height) {
                QImage image = blankImage(220, 120);
                QPainter painter(&image);
                painter.setFont(font);
                painter.setPen(Qt::black);
                CSimpLine line(&library_->share());
                height = line.GetTextExtent(&painter, QRect(0, 0, 200, 100), code(text)).height();
                // Both put the text's top at y = 40.
                const QRect rect = tight ? QRect(10, 40, 200, height) : QRect(10, 0, 200, 80 + height);
                EXPECT_EQ(line.DrawText(&painter, rect, code(text), CSimpLine::AlignRight, false), CSimpLine::Drawn);
                return image;
            };
            int height = 0;
            const QImage tight = draw(true, height);
            const QImage tall = draw(false, height);
            const QRect ink = inkBox(tall);
            above += ink.top() < 40 || ink.bottom() >= 40 + height;
            if (style == 13 && text[0] == "آداب"[0])
                tight.save(vlm::test::screenshotPath(QStringLiteral("simp_line_marks_golden.png")));
            EXPECT_EQ(tight, tall) << "style " << style << ": " << text;
        }
    }
    // The fixture shows the fault only when some mark passes the nominal height.
    EXPECT_GT(above, 0);
    share.UnloadFonts();
}
