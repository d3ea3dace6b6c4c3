#include "reader/ui/first_open_warm_up.h"

#include "app/core/library_data.h"
#include "app/core/share.h"
#include "platform/script/string_analysis.h"
#include "reader/core/view_styles.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <set>

namespace vlm::reader {

namespace {
// The dictionary's words past the one- and two-byte codes come in the order
// of their codes; a first page names the first of them most often.
constexpr std::uint64_t kDictionarySpan = 2u << 20;
constexpr std::size_t kDictionaryStep = 256u << 10;
}  // namespace

FirstOpenWarmUp::FirstOpenWarmUp(QObject& owner, const CShare& share, LibraryData& data)
    : QObject(&owner), m_share(share) {
    // One face per distinct font of the three panes' styles.
    std::set<QString> seen;
    for (int part = 0; part < 3; ++part)
        for (int i = 0; i < kViewStyleCount; ++i) {
            QFont font = viewStyleFont(share, displayStyleOf(part, i));
            if (!seen.insert(font.key()).second) continue;
            m_steps.push_back([this, font] { DrawLetters(font); });
        }
    for (CollectionData* c : {&data.m_library, &data.m_personal}) {
        const std::size_t chunks = kDictionarySpan / kDictionaryStep;
        for (std::size_t i = 0; i < chunks; ++i)
            m_steps.push_back([c] { c->dictionary.ReadAhead(kDictionaryStep, kDictionarySpan); });
    }
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!RunStep()) {
            m_timer.stop();
            deleteLater();
        }
    });
}

void FirstOpenWarmUp::start(QObject& owner, const CShare& share, LibraryData& data, int delayMs) {
    auto* warmUp = new FirstOpenWarmUp(owner, share, data);
    QTimer::singleShot(delayMs, warmUp, [warmUp] { warmUp->m_timer.start(); });
}

bool FirstOpenWarmUp::RunStep() {
    if (Done()) return false;
    m_steps[m_next++]();
    return !Done();
}

// Every character of the program's code, alone and joined on both sides, so
// that each letter's forms are shaped and drawn once, a line at a time.
void FirstOpenWarmUp::DrawLetters(const QFont& font) {
    constexpr int kLettersPerLine = 16;
    // The format of the windows' backing store, whose glyph cache is the one to fill.
    QImage image(1200, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int first = 0x21; first <= 0xFF; first += kLettersPerLine) {
        std::string code;
        for (int c = first; c < first + kLettersPerLine && c <= 0xFF; ++c) {
            const char letter = static_cast<char>(c);
            code += {letter, ' ', letter, letter, letter, ' '};
        }
        const QString text = m_share.CodeTableLoaded() ? m_share.CodeToUnicode(code) : QString::fromLatin1(code);
        std::unique_ptr<ScriptStringAnalysis> analysis;
        if (ScriptStringAnalyse(font, &image, text, -1, kSsaFallback | kSsaRtl, 0, m_share.DefaultScriptControl,
                                m_share.DefaultScriptState, analysis) == ScriptStatus::Ok &&
            analysis)
            ScriptStringOut(*analysis, painter, 0, 0, 0, image.rect(), 0, 0);
    }
}

}  // namespace vlm::reader
