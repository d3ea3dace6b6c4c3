// Items of mixed Arabic, Farsi, Latin and digit lines: where they start, their
// script and their bidirectional level, as the drawing and layout code rely on.
#include "platform/script/digit_substitution.h"
#include "platform/script/itemize.h"
#include "platform/script/layout.h"
#include "platform/script/script_id.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace vlm;

namespace {

// The default right-to-left paragraph state; the other states are derived from it or listed beside
// it.
ScriptState rtlState() { return ScriptState::rightToLeftDefault(); }
// Masking with kLeftToRightMask gives level 0 and no Arabic number context but keeps digit
// substitution on, as the packed-word test checks.
ScriptState ltrState() {
    ScriptState s = ScriptState::rightToLeftDefault();
    s.bits &= ScriptState::kLeftToRightMask;
    return s;
}
// Built directly from its bits. In the cases below it itemizes Arabic text like rtlState does, but
// leading digits come out as plain Arab instead of a digit script and are not substituted.
ScriptState rtlNoDigits() { return ScriptState{0x0001}; }
// Setting Farsi as the default language turns digits in an Arabic-script context into Digits-Fa
// instead of Digits-Arab.
ScriptControl farsiControl() {
    ScriptControl c = ScriptControl::arabicDefault();
    c.setDefaultLanguage(kScriptLanguageFarsi);
    return c;
}

// Writes each item as start:script:level, leaving out the last item, which only marks the end of
// the text.
std::string describe(const std::vector<ScriptItem>& items) {
    QStringList parts;
    for (std::size_t i = 0; i + 1 < items.size(); ++i)
        parts << QStringLiteral("%1:%2:%3")
                     .arg(items[i].charPos)
                     .arg(scriptName(items[i].analysis.script()))
                     .arg(items[i].analysis.state.bidiLevel());
    return parts.join(u' ').toStdString();
}

struct ItemizeCase {
    const char* name;
    QString text;
    ScriptState state;
    ScriptControl control;
    const char* expected;
};

}  // namespace

TEST(ScriptItemize, SplitsByLevelAndScript) {
    const ScriptControl arabic = ScriptControl::arabicDefault();
    // Levels follow the bidi rules. In a right-to-left line Arabic is 1 and a Latin or number run
    // inside it is 2, while plain left-to-right text is 0. Digits get a digit script only after
    // Arabic-script text, or at the start of a right-to-left line with substitution on. Digits
    // already written in native form stay in the Arab script.
    const ItemizeCase cases[] = {
        {"arabic only", u"بسم الله"_qs, rtlState(), arabic, "0:Arab:1"},
        {"latin only, left to right", u"hello world"_qs, ltrState(), arabic, "0:Latn:0"},
        {"latin phrase in arabic line", u"مرحبا hello"_qs, rtlState(), arabic, "0:Arab:1 6:Latn:2"},
        {"digits after arabic become arabic-indic", u"صفحة 12"_qs, rtlState(), arabic, "0:Arab:1 5:Digits-Arab:2"},
        {"leading digits in arabic context", u"12 كتاب"_qs, rtlState(), arabic, "0:Digits-Arab:2 2:Arab:1"},
        {"leading digits without substitution", u"12 كتاب"_qs, rtlNoDigits(), arabic, "0:Arab:2 2:Arab:1"},
        {"digits after latin stay european", u"ISBN 978"_qs, rtlState(), arabic, "0:Latn:2"},
        {"english interface keeps european digits", u"page 12"_qs, ltrState(), arabic, "0:Latn:0"},
        {"farsi digits are arabic numbers", u"کتاب ۱۲۳"_qs, rtlState(), arabic, "0:Arab:1 5:Arab:2"},
        {"farsi language gives persian digits", u"صفحه 5"_qs, rtlState(), farsiControl(), "0:Arab:1 5:Digits-Fa:2"},
        {"arabic word in english line", u"see كتاب here"_qs, ltrState(), arabic, "0:Latn:0 4:Arab:1 8:Latn:0"},
        {"mirrored brackets stay with arabic", u"(كتاب)"_qs, rtlState(), arabic, "0:Arab:1"},
        {"diacritics stay with their letters", u"بِسْمِ اللَّهِ"_qs, rtlState(), arabic, "0:Arab:1"},
        {"farsi with zero-width non-joiner", u"می\u200Cخواهم"_qs, rtlState(), arabic, "0:Arab:1"},
        {"punctuation only", u"..."_qs, ltrState(), arabic, "0:Zyyy:0"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptItem> items;
        // Each item starts at a different unit and one closing item is added, so text.size() + 2
        // leaves room for every item the text can give.
        ASSERT_EQ(ScriptItemize(c.text, c.text.size() + 2, c.control, c.state, items), ScriptStatus::Ok) << c.name;
        EXPECT_EQ(describe(items), c.expected) << c.name;
        ASSERT_FALSE(items.empty());
        // The closing item's charPos is the text length, which gives the end of the item before
        // it.
        EXPECT_EQ(items.back().charPos, c.text.size()) << c.name;
        // Each item's rtl flag must match the parity of its bidi level: odd levels read right to
        // left.
        for (std::size_t i = 0; i + 1 < items.size(); ++i)
            EXPECT_EQ(items[i].analysis.rtl(), (items[i].analysis.state.bidiLevel() & 1) == 1) << c.name;
    }
}

// A text input writes as native digits exactly the digits the itemizer
// gives digit items, so an edit shows a number as a list draws it.
TEST(ScriptItemize, NativeDigitsAreWrittenWhereTheItemsShowThem) {
    // Each text is passed through withNativeDigits and also itemized. A digit must change in the
    // output exactly when its item's script has a native zero digit.
    const ScriptControl arabic = ScriptControl::arabicDefault();
    const struct {
        const char* name;
        QString text;
        ScriptState state;
        ScriptControl control;
        QString shown;
    } cases[] = {
        {"after arabic words", u"الجزء 1 صفحة 12"_qs, rtlState(), arabic, u"الجزء ١ صفحة ١٢"_qs},
        {"leading digits in arabic context", u"12 كتاب"_qs, rtlState(), arabic, u"١٢ كتاب"_qs},
        {"without substitution", u"12 كتاب"_qs, rtlNoDigits(), arabic, u"12 كتاب"_qs},
        {"after latin", u"ISBN 978"_qs, rtlState(), arabic, u"ISBN 978"_qs},
        {"persian digits", u"صفحه 5"_qs, rtlState(), farsiControl(), u"صفحه ۵"_qs},
        {"english interface, arabic words", u"page 3 الجزء 1"_qs, ltrState(), arabic, u"page 3 الجزء ١"_qs},
        {"a path named in a sentence", u"المجلد \u2066/home/مجموعة_1/\u2069 فيه 2"_qs, rtlState(), arabic,
         u"المجلد \u2066/home/مجموعة_1/\u2069 فيه ٢"_qs},
        {"after a path, the sentence's context", u"الملف \u2066/a/b.txt\u2069 3"_qs, rtlState(), arabic,
         u"الملف \u2066/a/b.txt\u2069 ٣"_qs},
    };
    // In the path cases, digits inside the U+2066 and U+2069 isolate pair keep their ASCII form,
    // while a digit after the isolate takes the sentence's context and becomes native.
    for (const auto& c : cases) {
        EXPECT_EQ(withNativeDigits(c.text, c.control, c.state), c.shown) << c.name;
        std::vector<ScriptItem> items;
        ASSERT_EQ(ScriptItemize(c.text, c.text.size() + 2, c.control, c.state, items), ScriptStatus::Ok) << c.name;
        // Item i covers the units from its charPos up to the next item's charPos.
        for (std::size_t i = 0; i + 1 < items.size(); ++i)
            for (int k = items[i].charPos; k < items[i + 1].charPos; ++k)
                if (c.text[k].isDigit())
                    EXPECT_EQ(nativeZeroDigit(items[i].analysis.script()) != 0, c.shown[k] != c.text[k]) << c.name << " at " << k;
    }
}

TEST(ScriptItemize, RefusesEmptyTextAndTooFewItems) {
    std::vector<ScriptItem> items;
    // Empty text is refused as an invalid argument, and a limit of 2 items for text that needs
    // more is reported as OutOfMemory. In both cases items is left empty, so a caller never sees a
    // partial list.
    EXPECT_EQ(ScriptItemize(QString(), 4, ScriptControl::arabicDefault(), rtlState(), items),
              ScriptStatus::InvalidArgument);
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(ScriptItemize(u"abc كتاب def"_qs, 2, ScriptControl::arabicDefault(), rtlState(), items),
              ScriptStatus::OutOfMemory);
    EXPECT_TRUE(items.empty());
}

TEST(ScriptItemize, UnpairedSurrogateDoesNotBreakItems) {
    // A lone high surrogate with no low surrogate after it sits between the Arabic word and the
    // Latin letter.
    const QString text = QStringLiteral("كتاب") + QChar(0xD800) + QStringLiteral("x");
    std::vector<ScriptItem> items;
    ASSERT_EQ(ScriptItemize(text, text.size() + 2, ScriptControl::arabicDefault(), rtlState(), items),
              ScriptStatus::Ok);
    // The items still end exactly at the text's length, with no unit lost and none read past the
    // end.
    EXPECT_EQ(items.back().charPos, text.size());
}

// ScriptLayout takes one bidi level per run and returns the visual-to-logical and
// logical-to-visual orders.
TEST(ScriptLayout, OrdersRunsVisually) {
    struct Case {
        std::vector<std::uint8_t> levels;
        std::vector<int> visualToLogical;
    };
    // Reordering reverses each stretch at level 2 or above, then each stretch at level 1 or above.
    // So {1,2,2,1} first becomes 0,2,1,3 and then 3,1,2,0, while empty levels give empty orders.
    const Case cases[] = {
        {{0, 0, 0}, {0, 1, 2}},
        {{1, 1, 1}, {2, 1, 0}},
        {{1, 2, 2, 1}, {3, 1, 2, 0}},  // a left-to-right phrase of two runs keeps its reading order
        {{0, 1, 1, 0}, {0, 2, 1, 3}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        std::vector<int> v2l, l2v;
        ASSERT_EQ(ScriptLayout(c.levels, &v2l, &l2v), ScriptStatus::Ok);
        EXPECT_EQ(v2l, c.visualToLogical);
        // The two orders must be inverses: looking up l2v at v2l[v] gives back every visual
        // position v.
        for (std::size_t v = 0; v < v2l.size(); ++v) EXPECT_EQ(l2v[static_cast<std::size_t>(v2l[v])], static_cast<int>(v));
    }
}

TEST(ScriptAnalysis, PackedWordsKeepTheirBits) {
    ScriptAnalysis a;
    a.setScript(scriptByName("Arab"));
    a.flags |= ScriptAnalysis::kRtl | ScriptAnalysis::kLogicalOrder;
    a.state = ScriptState::rightToLeftDefault();
    // packed() folds the script, flags and state into one 32-bit word, and fromPacked must rebuild
    // an equal analysis from it.
    const std::uint32_t word = a.packed();
    EXPECT_EQ(ScriptAnalysis::fromPacked(word), a);
    // The shift is applied before the &, so this reads the five bits starting at bit 16.
    EXPECT_EQ(word >> 16 & 0x1F, 1u);
    ScriptAnalysis undefined = a;
    // Masking with kFlagsMask clears the script bits, which gives kScriptUndefined while kRtl
    // stays set.
    undefined.flags &= ScriptAnalysis::kFlagsMask;
    EXPECT_EQ(undefined.script(), kScriptUndefined);
    EXPECT_TRUE(undefined.rtl());
    // This is the same masking that ltrState uses: it gives level 0 and no Arabic number context,
    // with substitution still on.
    ScriptState english = ScriptState::rightToLeftDefault();
    english.bits &= ScriptState::kLeftToRightMask;
    EXPECT_EQ(english.bidiLevel(), 0);
    EXPECT_FALSE(english.arabicNumContext());
    EXPECT_TRUE(english.digitSubstitute());
}
