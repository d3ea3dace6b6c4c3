#include "reader/ui/first_open_warm_up.h"

#include "app/core/library_data.h"
#include "app/core/share.h"
#include "platform/script/string_analysis.h"
#include "reader/core/view_styles.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

namespace vlm::reader {

namespace {
// The dictionary's words past the one- and two-byte codes come in the order
// of their codes; a first page names the first of them most often.
constexpr std::uint64_t kDictionarySpan = 2u << 20;
constexpr std::size_t kDictionaryStep = 256u << 10;
// The dictionary's one-byte and first two-byte codes name the commonest words.
constexpr std::size_t kCommonWords = 2048, kWordsPerStep = 64, kWordsPerLine = 16;
}  // namespace

FirstOpenWarmUp::FirstOpenWarmUp(QObject& owner, const CShare& share, LibraryData& data)
    : QObject(&owner), m_share(share) {
    // One face per distinct font of the three panes' styles.
    std::set<QString> seen;
    std::vector<QFont> fonts;
    for (int part = 0; part < 3; ++part)
        for (int i = 0; i < kViewStyleCount; ++i) {
            QFont font = viewStyleFont(share, displayStyleOf(part, i));
            if (!seen.insert(font.key()).second) continue;
            // Glyphs are drawn at a quarter-pixel's precision across the
            // line, each fraction rendered on its own.
            for (int quarter = 0; quarter < 4; ++quarter)
                m_steps.push_back([this, font, quarter] { DrawLetters(font, quarter / 4.0); });
            fonts.push_back(font);
        }
    // The commonest words, shaped and drawn once in each face: most of a
    // first page's words are then found shaped.
    for (const QFont& font : fonts)
        for (std::size_t first = 0; first < kCommonWords; first += kWordsPerStep)
            m_steps.push_back([this, font, first, &data] { DrawWords(font, data.m_library.dictionary, first); });
    m_steps.push_back([this] { ElideTitles(); });
    m_steps.push_back([] { LoadBusyCursor(); });
    m_steps.push_back([] { StartPaintThreads(); });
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
void FirstOpenWarmUp::DrawLetters(const QFont& font, qreal shift) {
    constexpr int kLettersPerLine = 16;
    // The format of the windows' backing store, whose glyph cache is the one to fill.
    QImage image(1200, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(shift, 0);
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

// The dictionary's words [first, first + kWordsPerStep) in lines of a few.
void FirstOpenWarmUp::DrawWords(const QFont& font, const WordDictionary& dictionary, std::size_t first) {
    const std::size_t width = static_cast<std::size_t>(dictionary.WordLength());
    const std::vector<char>& words = dictionary.InMemory();
    if (width == 0) return;
    const std::size_t end = std::min(first + kWordsPerStep, words.size() / width);
    QImage image(1200, 64, QImage::Format_RGB32);
    QPainter painter(&image);
    for (std::size_t line = first; line < end; line += kWordsPerLine) {
        std::string code;
        for (std::size_t w = line; w < std::min(line + kWordsPerLine, end); ++w) {
            const char* word = words.data() + w * width;
            code.append(word, ::strnlen(word, width));
            if (code.empty() || code.back() != ' ') code += ' ';
        }
        const QString text = m_share.CodeTableLoaded() ? m_share.CodeToUnicode(code) : QString::fromLatin1(code);
        image.fill(Qt::white);
        std::unique_ptr<ScriptStringAnalysis> analysis;
        if (ScriptStringAnalyse(font, &image, text, -1, kSsaFallback | kSsaRtl, 0, m_share.DefaultScriptControl,
                                m_share.DefaultScriptState, analysis) == ScriptStatus::Ok &&
            analysis)
            ScriptStringOut(*analysis, painter, 0, 0, 0, image.rect(), 0, 0);
    }
}

// A book window's title, in the program's letters, goes through Qt's own
// shaping (not the views'): its first use looks up the fallback faces of
// each script the title holds, and the book window's title bar elides it.
void FirstOpenWarmUp::ElideTitles() {
    std::string code;
    for (int c = 0x21; c <= 0xFF; ++c) code += {static_cast<char>(c), static_cast<char>(c), ' '};
    const QString text = m_share.CodeTableLoaded() ? m_share.CodeToUnicode(code) : QString::fromLatin1(code);
    QFont titleBar = QApplication::font("QMdiSubWindowTitleBar");
    for (const QFont& font : {QApplication::font(), titleBar, (titleBar.setBold(true), titleBar)})
        QFontMetrics(font).elidedText(text, Qt::ElideRight, 200);
}

// The busy cursor a book's loading shows: the window system reads it from
// the cursor theme's files the first time. A window never shown takes it.
void FirstOpenWarmUp::LoadBusyCursor() {
    QWindow hidden;
    hidden.create();
    hidden.setCursor(Qt::BusyCursor);
}

// The paint engine blends large areas (the styles' gradients, translucent
// fills) on a pool of threads it starts on its first such fill; they stay
// for half a minute unused.
void FirstOpenWarmUp::StartPaintThreads() {
    QImage image(64, 1024, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(0, 0, 0, 64));
}

}  // namespace vlm::reader
