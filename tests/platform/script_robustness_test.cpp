// Whatever UTF-16 a caller hands over (unpaired surrogates, controls, marks
// without letters, very long lines), analysing, hit-testing and drawing give
// a result and never touch memory outside their buffers.
#include "platform/script/hit_test.h"
#include "platform/script/itemize.h"
#include "platform/script/string_analysis.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include <random>

using namespace vlm;

namespace {

// Draws each UTF-16 unit from the fixed pool with equal chance, so every kind of unit in the pool
// can land next to any other, in any order.
QString randomText(std::mt19937& random, int length) {
    static const char16_t pool[] = {u'a', u' ', u'1', u'(', u')', u'&', 0x0627, 0x0644, 0x0628, 0x064E, 0x0651,
                                    0x0652, 0x0660, 0x06F1, 0x200C, 0x200D, 0x200F, 0x202E, 0x2066, 0x0000,
                                    0x000A, 0x0009, 0xD800, 0xDC00, 0xFFFF, 0xFEFF, 0x05D0, 0x0E01};
    QString text;
    for (int i = 0; i < length; ++i) text.append(QChar(pool[random() % (sizeof(pool) / sizeof(pool[0]))]));
    return text;
}

}  // namespace

TEST(ScriptRobustness, AnyTextAnalysesDrawsAndHitTests) {
    QFont font(QStringLiteral("Amiri"));
    font.setPixelSize(18);
    QImage image(400, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    // A fixed seed makes each run draw the same texts, so any failure repeats.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        // Texts are 1 to 40 units long, except in the last round, where they reach up to 5000
        // units to try a very long line.
        const QString text = randomText(random, 1 + static_cast<int>(random() % (round == 199 ? 5000 : 40)));
        // Each text is analysed three ways: right to left with fallback and hotkey handling, with
        // fallback alone, and with no flags.
        for (const unsigned flags : {kSsaRtl | kSsaFallback | kSsaHotkey, kSsaFallback, 0u}) {
            std::unique_ptr<ScriptStringAnalysis> analysis;
            // Only the right-to-left pass starts from the right-to-left default state; the other
            // passes use a default-constructed state.
            const ScriptState state = (flags & kSsaRtl) ? ScriptState::rightToLeftDefault() : ScriptState{};
            ASSERT_EQ(ScriptStringAnalyse(font, &image, text, -1, flags, 400, ScriptControl::arabicDefault(), state,
                                          analysis),
                      ScriptStatus::Ok);
            // Drawing is given range arguments that reach before the start and past the end of the
            // text, and it must stay within the analysis.
            ScriptStringOut(*analysis, painter, 0, 0, kEtoClipped, image.rect(), -5, text.size() + 5);
            // x values before the run, inside it, at its end and far past it must all map to a
            // caret position between 0 and the text length.
            for (const qreal x : {-3.0, 0.0, 1.5, analysis->width() / 2, analysis->width(), 1e9}) {
                int cp = 0, trailing = 0;
                ASSERT_EQ(ScriptStringXtoCP(*analysis, x, cp, trailing), ScriptStatus::Ok);
                EXPECT_GE(cp + trailing, 0);
                EXPECT_LE(cp + trailing, text.size());
            }
            // The step grows with the text length, so about 17 positions are sampled from -2 to
            // one past the end. Even out-of-range positions must give an x within the run's width,
            // and trailing alternates with the parity of cp.
            for (int cp = -2; cp <= text.size() + 1; cp += 1 + text.size() / 17) {
                qreal x = 0;
                ASSERT_EQ(ScriptStringCPtoX(*analysis, cp, cp % 2 == 0, x), ScriptStatus::Ok);
                EXPECT_GE(x, -1e-9);
                EXPECT_LE(x, analysis->width() + 1e-9);
            }
        }
    }
}
