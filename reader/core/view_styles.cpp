/*
 * Maps a view's engine styles to display styles and builds the engine's 24 styles from the shared
 * style records. Engine style 0 takes the part's plain style and the others keep their own number,
 * while the card and hit styles are placed relative to the plain one.
 */
#include "reader/core/view_styles.h"

#include "app/core/share.h"
#include "app/core/style_objects.h"
#include "text/core/dsp_formt.h"

#include <memory>

namespace vlm::reader {

int plainDisplayStyle(int part) {
    switch (part) {
    case 1: return 5;
    case 2: return 9;
    default: return 0;
    }
}

int displayStyleOf(int part, int engineStyle) { return engineStyle == 0 ? plainDisplayStyle(part) : engineStyle; }

// The main text's card style is 2, not 1. Commentary (5) gives 6 and footnotes (9) give 10, and
// each hit style is one above its card style.
int cardStyleOf(int part) { return plainDisplayStyle(part) == 0 ? 2 : plainDisplayStyle(part) + 1; }

int hitStyleOf(int part) { return cardStyleOf(part) + 1; }

QFont viewStyleFont(const CShare& share, int displayStyle) {
    const StyleRecord& record = share.TextStyles.styles[static_cast<std::size_t>(displayStyle)];
    // Without a loaded code table the face name is read as Latin-1.
    const QString face = share.CodeTableLoaded() ? share.CodeToUnicode(record.font.face())
                                                 : QString::fromLatin1(record.font.face().c_str());
    // When fontOf gives nothing, the prebuilt font of the shared style objects is used.
    if (auto font = fontOf(record.font, face)) return *font;
    return share.StyleObjects.textFonts[static_cast<std::size_t>(displayStyle)];
}

void buildViewStyles(CDspFormt& engine, const CShare& share, int part, const QPaintDevice* device) {
    engine.FreeStyles();
    engine.m_pDevice = device;
    for (int i = 0; i < kViewStyleCount; ++i) {
        const int d = displayStyleOf(part, i);
        const StyleRecord& record = share.TextStyles.styles[static_cast<std::size_t>(d)];
        auto style = std::make_unique<CSTYLE>();
        style->font = viewStyleFont(share, d);
        style->cache = std::make_unique<ScriptCache>(style->font, device);
        style->height = style->cache->height();
        style->textColor = record.textColor;
        style->backColor = record.backColor;
        style->styleNumber = d;
        engine.AddStyle(std::move(style));
    }
    // Freeing the styles took the style runs too: the whole text is plain again.
    engine.SetRangeStyle(0, 0, engine.m_nTextLength);
    // Engine style 0 sets the line height: style height 18 with line spacing 4 gives 22.
    if (const CSTYLE* first = engine.Style(0)) {
        engine.m_nLineHeight = first->height + engine.m_nLineSpacing;
        engine.m_nCaretHeight = first->height;
    }
}

}  // namespace vlm::reader
