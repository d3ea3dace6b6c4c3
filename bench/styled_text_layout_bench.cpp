// Time to lay out 1 MB of Arabic book text (UTF-16 characters, paragraphs of
// a few lines) into lines at a typical text-view width: the full layout that
// gives the line-start table after a resize or a load.
#include "text/core/dsp_formt.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QStringList>

#include <random>

namespace {

constexpr int kCharacters = 1 << 20;

const QString& bookText() {
    static const QString text = [] {
        const QStringList words = {
            u"بِسْمِ"_qs, u"اللَّهِ"_qs, u"الرَّحْمَنِ"_qs, u"قَالَ"_qs, u"حَدَّثَنَا"_qs, u"عَنْ"_qs, u"أَبِي"_qs,
            u"كتاب"_qs,   u"الصلاة"_qs,  u"باب"_qs,         u"في"_qs,   u"من"_qs,        u"إلى"_qs, u"الجزء"_qs,
            u"صفحة"_qs,   u"والله"_qs,   u"أعلم"_qs,        u"مسألة"_qs, u"لا"_qs,        u"الإمام"_qs, u"حديث"_qs,
            u"صحيح"_qs,   u"(1)"_qs,     u"123"_qs,         u"،"_qs,
        };
        std::mt19937 random(20261214);
        QString out;
        out.reserve(kCharacters + 64);
        int inParagraph = 0;
        while (out.size() < kCharacters) {
            out += words[static_cast<qsizetype>(random() % words.size())];
            // Paragraphs of 40 to 120 words.
            if (++inParagraph > 40 + static_cast<int>(random() % 80)) {
                out += QLatin1Char('\n');
                inParagraph = 0;
            } else {
                out += QLatin1Char(' ');
            }
        }
        out.truncate(kCharacters);
        return out;
    }();
    return text;
}

void BM_RelayoutOneMegabyte(benchmark::State& state) {
    CDspFormt engine;
    auto style = std::make_unique<CSTYLE>();
    style->font = QFont(qEnvironmentVariable("VLM_BENCH_FONT", QStringLiteral("Amiri")));
    style->font.setPixelSize(22);
    style->cache = std::make_unique<vlm::ScriptCache>(style->font);
    style->height = style->cache->height();
    engine.AddStyle(std::move(style));
    engine.SetPlainText(bookText());
    engine.m_rcText = QRect(0, 0, 700, 600);
    int lines = 0;
    for (auto _ : state) {
        engine.Relayout();
        lines = engine.m_nLineCount;
    }
    state.counters["lines"] = lines;
    state.counters["characters"] = kCharacters;
}

BENCHMARK(BM_RelayoutOneMegabyte)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bookText();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
