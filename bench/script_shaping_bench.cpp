// Time to shape and measure 10,000 typical Arabic lines: book text with
// diacritics, digits and the odd Latin word, as the text views and lists see it.
#include "platform/script/hit_test.h"
#include "platform/script/itemize.h"
#include "platform/script/shape.h"
#include "platform/script/string_analysis.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QStringList>

#include <random>

using namespace vlm;

namespace {

constexpr int kLines = 10000;

const QStringList& words() {
    static const QStringList list = {
        u"بِسْمِ"_qs,   u"اللَّهِ"_qs,  u"الرَّحْمَنِ"_qs, u"الرَّحِيمِ"_qs, u"قَالَ"_qs,   u"حَدَّثَنَا"_qs,
        u"عَنْ"_qs,     u"أَبِي"_qs,    u"هُرَيْرَةَ"_qs,  u"رَضِيَ"_qs,    u"عَنْهُ"_qs,  u"كتاب"_qs,
        u"الصلاة"_qs,   u"باب"_qs,      u"في"_qs,          u"من"_qs,        u"إلى"_qs,     u"الجزء"_qs,
        u"صفحة"_qs,     u"والله"_qs,    u"أعلم"_qs,        u"مسألة"_qs,     u"لا"_qs,      u"الإمام"_qs,
        u"حديث"_qs,     u"صحيح"_qs,     u"(1)"_qs,         u"123"_qs,       u"،"_qs,       u"Velmora"_qs,
    };
    return list;
}

// Deterministic lines of 8 to 16 words.
const QStringList& lines() {
    static const QStringList list = [] {
        QStringList out;
        std::mt19937 random(20261214);
        for (int i = 0; i < kLines; ++i) {
            QStringList line;
            const int count = 8 + static_cast<int>(random() % 9);
            for (int w = 0; w < count; ++w) line << words()[static_cast<qsizetype>(random() % words().size())];
            out << line.join(u' ');
        }
        return out;
    }();
    return list;
}

QFont bookFont() {
    QFont font(qEnvironmentVariable("VLM_BENCH_FONT", QStringLiteral("Amiri")));
    font.setPixelSize(22);
    return font;
}

// The one-line path: analyse each line as a whole and take its size.
void BM_AnalyseAndMeasureLines(benchmark::State& state) {
    const QFont font = bookFont();
    const ScriptControl control = ScriptControl::arabicDefault();
    const ScriptState script = ScriptState::rightToLeftDefault();
    for (auto _ : state) {
        qint64 total = 0;
        for (const QString& line : lines()) {
            std::unique_ptr<ScriptStringAnalysis> analysis;
            ScriptStringAnalyse(font, nullptr, line, 3 * static_cast<int>(line.size()) / 2 + 1,
                                kSsaGlyphs | kSsaFallback | kSsaRtl, 0, control, script, analysis);
            if (analysis) total += ScriptString_pSize(*analysis).width();
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["lines"] = kLines;
}

// The styled-text path: itemise, shape and place each item, then take the
// logical widths that line breaking reads.
void BM_ItemizeShapePlaceLines(benchmark::State& state) {
    const ScriptCache cache(bookFont());
    const ScriptControl control = ScriptControl::arabicDefault();
    const ScriptState script = ScriptState::rightToLeftDefault();
    std::vector<ScriptItem> items;
    ShapedText shaped;
    std::vector<qreal> widths;
    for (auto _ : state) {
        qreal total = 0;
        for (const QString& line : lines()) {
            ScriptItemize(line, static_cast<int>(line.size()) + 2, control, script, items);
            for (std::size_t i = 0; i + 1 < items.size(); ++i) {
                const QStringView text = QStringView(line).mid(items[i].charPos, items[i + 1].charPos - items[i].charPos);
                if (ScriptShape(cache, text, items[i].analysis, 2 * static_cast<int>(text.size()), shaped) !=
                    ScriptStatus::Ok)
                    continue;
                AbcWidths abc;
                ScriptPlace(shaped, abc);
                ScriptGetLogicalWidths(shaped, widths);
                total += abc.total();
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["lines"] = kLines;
}

BENCHMARK(BM_AnalyseAndMeasureLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ItemizeShapePlaceLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    lines();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
