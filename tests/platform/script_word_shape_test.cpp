// Shaping a run word by word through the face's memory of shaped words must
// give exactly what shaping the whole run gives: the same glyphs, advances,
// offsets, clusters and caret stops, over every text of the sample library in
// every program font, and where a face's kerning reaches across a blank.
#include "platform/script/blank_reach.h"
#include "platform/bounded_read.h"
#include "platform/script/itemize.h"
#include "platform/script/script_id.h"
#include "platform/script/shape.h"
#include "tools/builder/book_corpus.h"
#include "tools/builder/code_page.h"
#include "tools/builder/font_writer.h"
#include "tools/builder/library_builder.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>

#include <map>

using namespace vlm;

namespace {

constexpr int kPixels = 22;

// The program's fonts as the library installs them, loaded once: family names.
const std::vector<QString>& programFamilies() {
    static const std::vector<QString> families = [] {
        std::vector<QString> out;
        const std::string folder = builder::BuildOptions().systemFontFolder + "/";
        for (const builder::ProgramFontSource& source : builder::programFontSources()) {
            const std::string bytes = vlm::readWholeFile(folder + source.sourcePath).value_or(std::string());
            const std::string font = builder::renamedFont(bytes, source.family, source.postScript);
            const int id = QFontDatabase::addApplicationFontFromData(QByteArray(font.data(), qsizetype(font.size())));
            if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
                out.push_back(QFontDatabase::applicationFontFamilies(id).first());
        }
        return out;
    }();
    return families;
}

QFont pixelFont(const QString& family) {
    QFont font(family);
    font.setPixelSize(kPixels);
    return font;
}

// Every paragraph (with its line feed) of every part and title of the sample books.
QStringList sampleParagraphs() {
    const builder::CodeTableArray table = builder::codePage1256();
    auto decode = [&](const std::string& code) {
        QString text;
        text.reserve(qsizetype(code.size()));
        for (const char c : code) text.append(QChar(table[static_cast<unsigned char>(c)]));
        return text;
    };
    QStringList paragraphs;
    const builder::BookCorpus corpus = builder::sampleCorpus(builder::BuildOptions().samplesDir);
    for (const auto* books : {&corpus.library, &corpus.personal}) {
        for (const builder::CorpusBook& book : *books) {
            for (const std::string& part : book.parts) {
                const QString text = decode(part);
                for (qsizetype start = 0; start < text.size();) {
                    qsizetype end = text.indexOf(QLatin1Char('\n'), start);
                    end = end < 0 ? text.size() : end + 1;
                    paragraphs.push_back(text.mid(start, end - start));
                    start = end;
                }
            }
            for (const std::string& field : book.fields)
                if (!field.empty()) paragraphs.push_back(decode(field));
        }
    }
    return paragraphs;
}

::testing::AssertionResult sameShaping(const ShapedText& whole, const ShapedText& words) {
    auto differ = [](const char* what) { return ::testing::AssertionFailure() << what << " differ"; };
    if (words.glyphs != whole.glyphs) return differ("glyphs");
    if (words.advances != whole.advances) return differ("advances");
    if (words.offsets != whole.offsets) return differ("offsets");
    if (words.clusterMap != whole.clusterMap) return differ("clusters");
    if (words.caretStop != whole.caretStop) return differ("caret stops");
    if (words.usedFallback != whole.usedFallback) return differ("fallback faces");
    if (words.attributes.size() != whole.attributes.size()) return differ("glyph attributes");
    for (std::size_t i = 0; i < whole.attributes.size(); ++i) {
        const GlyphAttributes &a = words.attributes[i], &b = whole.attributes[i];
        if (a.clusterStart != b.clusterStart || a.diacritic != b.diacritic || a.zeroWidth != b.zeroWidth)
            return differ("glyph attributes");
    }
    if (words.font && whole.font && words.font->familyName() != whole.font->familyName()) return differ("faces");
    return ::testing::AssertionSuccess();
}

// Shapes every item of every paragraph both ways, as layout does: in the
// item's script, then, when the face lacks a character, as undefined script
// with fallback faces. logical adds the order flag some callers set.
void expectParagraphsShapeAlike(const QString& family, const QStringList& paragraphs, bool logical) {
    ScriptCache byWords(pixelFont(family));
    ScriptCache whole(pixelFont(family));
    whole.setShapesByWord(false);
    ASSERT_TRUE(byWords.isValid()) << family.toStdString();
    int failures = 0;
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty()) continue;
        std::vector<ScriptItem> items;
        ASSERT_EQ(ScriptItemize(paragraph, int(paragraph.size()) + 2, ScriptControl::arabicDefault(),
                                ScriptState::rightToLeftDefault(), items),
                  ScriptStatus::Ok);
        for (std::size_t i = 0; i + 1 < items.size() && failures < 5; ++i) {
            const QStringView item = QStringView(paragraph).mid(items[i].charPos, items[i + 1].charPos - items[i].charPos);
            ScriptAnalysis analysis = items[i].analysis;
            if (logical) analysis.flags |= ScriptAnalysis::kLogicalOrder;
            const int room = 3 * int(item.size()) + 8;
            ShapedText expected, shaped;
            ScriptStatus status = ScriptShape(whole, item, analysis, room, expected);
            ASSERT_EQ(ScriptShape(byWords, item, analysis, room, shaped), status);
            if (status == ScriptStatus::NotInFont) {
                analysis.flags &= ScriptAnalysis::kFlagsMask;
                status = ScriptShape(whole, item, analysis, room, expected, true);
                ASSERT_EQ(ScriptShape(byWords, item, analysis, room, shaped, true), status);
            }
            const auto same = sameShaping(expected, shaped);
            if (!same) ++failures;
            EXPECT_TRUE(same) << family.toStdString() << " " << scriptName(analysis.script()).toStdString() << ": "
                              << item.toString().toStdString();
        }
    }
}

// One program font each, so that the four can run side by side.
class SampleLibraryShaping : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SampleLibraryShaping, ShapesAsWholeRuns) {
    static const QStringList paragraphs = sampleParagraphs();
    ASSERT_GT(paragraphs.size(), 6000);  // the Quran's verses at least
    ASSERT_EQ(programFamilies().size(), builder::programFontSources().size());
    expectParagraphsShapeAlike(programFamilies().at(GetParam()), paragraphs, false);
}

INSTANTIATE_TEST_SUITE_P(ProgramFonts, SampleLibraryShaping, ::testing::Range<std::size_t>(0, builder::programFontSources().size()));

TEST(ScriptWordShape, BlanksAndTheirNeighboursShapeAsWholeRuns) {
    // Texts where pieces meet: kerning across a blank (final teh marbuta or heh
    // before kaf), marks and joiners beside blanks, runs of blanks, blanks at
    // the ends, line ends, digits and Latin kerning pairs.
    const QStringList texts = {
        u"صلاة كتاب الصلاة كما رحمة كريم وجه كل فاطمة كبيرة"_qs,
        u"صلاة  كتاب   باب"_qs,
        u" كتاب صلاة "_qs,
        u"صلاة\u200C كتاب صلاة \u200Cكتاب صلاة\u200D كتاب"_qs,
        u"كتاب \u064Eباب في \u0651من  \u0652"_qs,
        u"كتاب\t\nباب \r\n"_qs,
        u"الجزء 123 صفحة (1) و ٤٥٦ إلى ۷۸۹"_qs,
        u"The AV Ta To quick brown fox, fi ff   1234"_qs,
        u"كتاب‌های فارسی که می‌خواهم"_qs,
        u"   "_qs,
        u"\u064E"_qs,
    };
    for (const QString& family : programFamilies())
        for (const bool logical : {false, true}) expectParagraphsShapeAlike(family, texts, logical);
}

TEST(ScriptWordShape, SampleBooksShapeAlikeInLogicalOrder) {
    QStringList paragraphs = sampleParagraphs();
    paragraphs = paragraphs.mid(paragraphs.size() - 400);  // the short books after the Quran
    for (const QString& family : programFamilies()) expectParagraphsShapeAlike(family, paragraphs, true);
}

// The fault word-wise shaping must not make: Amiri kerns a final teh marbuta
// against the next word's kaf across the blank.
TEST(ScriptWordShape, KerningAcrossABlankIsKept) {
    const QString family = programFamilies().at(1);  // the Amiri of the library
    ScriptCache whole(pixelFont(family));
    whole.setShapesByWord(false);
    ScriptCache byWords(pixelFont(family));
    ScriptAnalysis rtl;
    rtl.setScript(scriptByName("Arab"));
    rtl.flags |= ScriptAnalysis::kRtl | ScriptAnalysis::kLayoutRtl;
    rtl.state = ScriptState::rightToLeftDefault();

    auto shape = [&](const ScriptCache& cache, const QString& text) {
        ShapedText out;
        EXPECT_EQ(ScriptShape(cache, text, rtl, 64, out), ScriptStatus::Ok);
        return out;
    };
    const ShapedText pair = shape(whole, u"صلاة كتاب"_qs);
    // Visual order: the second word's glyphs come first.
    std::vector<qreal> apart;
    for (const QString& piece : {u"كتاب"_qs, u" "_qs, u"صلاة"_qs}) {
        const ShapedText alone = shape(whole, piece);
        apart.insert(apart.end(), alone.advances.begin(), alone.advances.end());
    }
    ASSERT_EQ(apart.size(), pair.advances.size());
    EXPECT_NE(apart, pair.advances) << "the face no longer kerns across the blank; pick another pair";
    EXPECT_TRUE(sameShaping(pair, shape(byWords, u"صلاة كتاب"_qs)));
    // Again from the remembered words and pairs.
    EXPECT_TRUE(sameShaping(pair, shape(byWords, u"صلاة كتاب"_qs)));
}

TEST(BlankReach, NamesTheWordsAFaceLetActAcrossABlank) {
    struct Case {
        std::size_t font;  // index among the program fonts
        QString first, second;
        bool reach;        // both words share a lookup that sees the blank
    };
    const Case cases[] = {
        {1, u"صلاة"_qs, u"كتاب"_qs, true},
        {1, u"رحمه"_qs, u"كريم"_qs, true},
        {1, u"من"_qs, u"كتاب"_qs, false},
        {1, u"صلاة"_qs, u"باب"_qs, false},
        {0, u"صلاة"_qs, u"كتاب"_qs, false},
    };
    for (const Case& c : cases) {
        const ScriptCache cache(pixelFont(programFamilies().at(c.font)));
        const auto reach = BlankReach::analyse(cache.primary()->hbFont(), HB_SCRIPT_ARABIC, HB_DIRECTION_RTL);
        ASSERT_TRUE(reach);
        auto bits = [&](const QString& word) {
            ScriptAnalysis rtl;
            rtl.setScript(scriptByName("Arab"));
            rtl.flags |= ScriptAnalysis::kRtl;
            ShapedText shaped;
            EXPECT_EQ(ScriptShape(cache, word, rtl, 64, shaped), ScriptStatus::Ok);
            return reach->reachOf(std::u16string_view(reinterpret_cast<const char16_t*>(word.utf16()), word.size()),
                                  shaped.glyphs);
        };
        EXPECT_EQ((bits(c.first) & bits(c.second)) != 0, c.reach)
            << c.font << " " << c.first.toStdString() << " " << c.second.toStdString();
    }
}

}  // namespace
