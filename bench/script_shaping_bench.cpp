// Time to shape and measure 10,000 Arabic lines of real words (the sample
// library's thousands of distinct words, with their marks), as the text views
// and lists see them. "Warm" shapes in a face that has shaped the lines
// before; "cold" makes a new face for every pass, so its memory of shaped
// words starts empty.
#include "bench/sample_words.h"
#include "platform/script/cache.h"
#include "platform/script/hit_test.h"
#include "platform/script/itemize.h"
#include "platform/script/shape.h"
#include "platform/script/string_analysis.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringList>

#include <memory>
#include <random>

using namespace vlm;

namespace {

constexpr int kLines = 10000;

// Deterministic lines of 8 to 16 words drawn from the sample library's
// thousands of distinct words, the frequent ones more often.
int g_distinctWords = 0;
const QStringList& lines() {
    static const QStringList list = [] {
        const QString text = vlm::bench::textFromWords(vlm::bench::sampleLibraryWords(), 1 << 20, 20261214, &g_distinctWords);
        const QStringList words = text.split(QRegularExpression(QStringLiteral("[ \\n]")), Qt::SkipEmptyParts);
        QStringList out;
        std::mt19937 random(20261214);
        qsizetype at = 0;
        for (int i = 0; i < kLines; ++i) {
            const int count = 8 + static_cast<int>(random() % 9);
            out << words.mid(at % (words.size() - count), count).join(u' ');
            at += count;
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
void itemizeShapePlace(benchmark::State& state, bool cold) {
    auto cache = std::make_unique<ScriptCache>(bookFont());
    const ScriptControl control = ScriptControl::arabicDefault();
    const ScriptState script = ScriptState::rightToLeftDefault();
    std::vector<ScriptItem> items;
    ShapedText shaped;
    std::vector<qreal> widths;
    for (auto _ : state) {
        if (cold) cache = std::make_unique<ScriptCache>(bookFont());
        qreal total = 0;
        for (const QString& line : lines()) {
            ScriptItemize(line, static_cast<int>(line.size()) + 2, control, script, items);
            for (std::size_t i = 0; i + 1 < items.size(); ++i) {
                const QStringView text = QStringView(line).mid(items[i].charPos, items[i + 1].charPos - items[i].charPos);
                if (ScriptShape(*cache, text, items[i].analysis, 2 * static_cast<int>(text.size()), shaped) !=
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
    state.counters["distinct_words"] = g_distinctWords;
}

void BM_ItemizeShapePlaceLines(benchmark::State& state) { itemizeShapePlace(state, false); }
void BM_ItemizeShapePlaceLinesCold(benchmark::State& state) { itemizeShapePlace(state, true); }

BENCHMARK(BM_AnalyseAndMeasureLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ItemizeShapePlaceLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ItemizeShapePlaceLinesCold)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
