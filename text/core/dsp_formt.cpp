/*
 * Holds the text, styles and view state of one display or edit control: styles are built from font
 * records (from the shared style tables, dialog styles, built-in defaults or styled markup) and
 * appended, text is set whole or changed by inserts and deletes, and each change frees the
 * laid-out lines before the text moves, keeps the style runs in step and tells the host the new
 * scroll range. The text buffer always keeps one 0 after its last character.
 */
#include "text/core/dsp_formt.h"

#include "app/core/share.h"
#include "app/core/style_defaults.h"
#include "app/core/style_objects.h"
#include "text/core/styled_markup.h"

#include <algorithm>

using namespace vlm;

// Without a shared object the script settings fall back to Arabic, right-to-left defaults; the
// buffer starts as the lone terminating 0.
CDspFormt::CDspFormt(CShare* share) : m_pShare(share) {
    m_ScriptControl = share ? share->DefaultScriptControl : ScriptControl::arabicDefault();
    m_ScriptState = share ? share->DefaultScriptState : ScriptState::rightToLeftDefault();
    m_text.assign(1, 0);
}

CDspFormt::~CDspFormt() = default;

std::unique_ptr<CSTYLE> CDspFormt::MakeStyle(const LogFont& logFont, ColorRef text, ColorRef back,
                                             const QPaintDevice* device) {
    const CShare* share = m_pShare;
    const std::string face = logFont.face();
    // The face name goes through the code table once it is loaded, otherwise its bytes are read as
    // Latin-1.
    const QString faceName = share && share->CodeTableLoaded() ? share->CodeToUnicode(face)
                                                                : QString::fromLatin1(face.data(), static_cast<qsizetype>(face.size()));
    auto style = std::make_unique<CSTYLE>();
    if (auto font = fontOf(logFont, faceName)) {
        style->font = *font;
    } else {
        // A face or size no font can be made from still gives a readable style.
        style->font.setPointSizeF(logFont.height > 0 && logFont.height <= 10000 ? logFont.height / 10.0 : 12.0);
    }
    style->cache = std::make_unique<ScriptCache>(style->font, device);
    style->height = style->cache->height();
    style->textColor = text;
    style->backColor = back;
    return style;
}

void CDspFormt::AddStyle(std::unique_ptr<CSTYLE> style) {
    if (!style) return;
    // Only the first style sets the line height, as its height plus the spacing; later styles
    // leave it alone.
    if (m_styles.empty()) m_nLineHeight = style->height + m_nLineSpacing;
    m_styles.push_back(std::move(style));
}

void CDspFormt::CreateDefaultStyle(const QPaintDevice* device) {
    m_pDevice = device;
    const CShare* share = m_pShare;
    // Without themes no control draws transparently.
    if (share && !share->ThemesActive) m_bTransparent = 0;
    // Style 23 for tool and help tips, 16 for editable controls, 22 for any other.
    const int number = m_bToolTip || m_bHelpTip ? 23 : m_bEditable ? 16 : 22;
    StyleRecord record;
    record.font.height = 120;
    record.backColor = rgb(255, 255, 255);
    // Controls without tracking take the first dialog style, falling back to the dialog defaults
    // while it still has height 0.
    if (share && m_bNoTracking) {
        record = share->DialogStyles.styles[0];
        if (record.font.height == 0) {
            vlm::DialogStyleSet defaults;
            vlm::fillDefaultDialogStyles(share->StyleDefaults, defaults);
            record = defaults.styles[0];
        }
    } else if (share) {
        record = share->TextStyles.styles[static_cast<std::size_t>(number)];
        // Before the style files are read (the restore question at start-up)
        // the styles are still empty: their defaults stand in.
        if (record.font.height == 0) {
            vlm::TextStyleSet defaults;
            vlm::fillDefaultTextStyles(share->StyleDefaults, defaults);
            vlm::applySystemColorsTo(defaults.styles);
            record = defaults.styles[static_cast<std::size_t>(number)];
        }
    }
    // A transparent control gets a white background whatever the record says.
    auto style = MakeStyle(record.font, record.textColor, m_bTransparent ? rgb(255, 255, 255) : record.backColor, device);
    style->styleNumber = number;
    AddStyle(std::move(style));
}

bool CDspFormt::SetStyledText(std::string_view markup, const QPaintDevice* device) {
    const CShare* share = m_pShare;
    LogFont templateFont;
    templateFont.height = 120;
    if (share) templateFont = share->TextStyles.styles[0].font;
    auto read = text::readStyledMarkup(markup, templateFont);
    // On markup that cannot be read, nothing is changed: the old styles are freed only after a
    // successful read.
    if (!read) return false;

    m_pDevice = device;
    FreeStyles();
    m_strStyleBlock = read->styleBlock;
    for (const text::MarkupClass& c : read->classes) AddStyle(MakeStyle(c.font, c.textColor, c.backColor, device));
    // Markup with no classes still gets the control's default style.
    if (m_styles.empty()) CreateDefaultStyle(device);

    const QString text = share && share->CodeTableLoaded()
                             ? share->CodeToUnicode(read->text)
                             : QString::fromLatin1(read->text.data(), static_cast<qsizetype>(read->text.size()));
    SetPlainText(text);
    // Ranges are applied after SetPlainText, which resets every run to style 0.
    for (const text::MarkupRange& range : read->ranges) m_runs.SetRangeStyle(range.style, range.start, range.count);
    return true;
}

// Replaces the whole text and resets caret, selection, anchor and scrolling; a line count of -1
// means the lines are not counted yet.
void CDspFormt::SetPlainText(const QString& text) {
    FreeLines();
    m_nTextLength = static_cast<int>(text.size());
    m_text.assign(text.utf16(), text.utf16() + text.size());
    m_text.push_back(0);
    m_runs.Reset(m_nTextLength, 0);
    m_nCaretPos = 0;
    m_nFirstShown = 0;
    m_nLastShown = 1;
    m_nSelStart = m_nSelEnd = 0;
    m_nAnchor = m_nHead = -1;
    m_nDisplayMode = ModeShowFrom;
    m_nLineCount = -1;
}

// The buffer only grows, new characters being 0; characters already there are kept, and the runs
// are reset to style 0.
void CDspFormt::SetTextLength(int length) {
    FreeLines();
    m_nTextLength = std::max(length, 0);
    if (m_text.size() < static_cast<std::size_t>(m_nTextLength) + 1) m_text.resize(static_cast<std::size_t>(m_nTextLength) + 1, 0);
    m_runs.Reset(m_nTextLength, 0);
    m_nLineCount = -1;
}

void CDspFormt::AddTextStyle(int number, const QPaintDevice* device) {
    m_pDevice = device;
    const CShare* share = m_pShare;
    StyleRecord record;
    record.font.height = 120;
    record.backColor = rgb(255, 255, 255);
    if (share && number >= 0 && number < static_cast<int>(share->TextStyles.styles.size()))
        record = share->TextStyles.styles[static_cast<std::size_t>(number)];
    auto style = MakeStyle(record.font, record.textColor, record.backColor, device);
    style->styleNumber = number;
    AddStyle(std::move(style));
}

void CDspFormt::FreeStyles(bool keepFonts) {
    // Fonts are values here: keepFonts only matters to callers that share them.
    (void)keepFonts;
    FreeLines();
    // Each style's script cache is released before the styles are dropped; the runs go too, since
    // they name styles by number.
    for (auto& style : m_styles) ScriptFreeCache(style->cache);
    m_styles.clear();
    m_runs.Clear();
}

// Editing.

bool CDspFormt::InsertText(int position, const QString& characters) {
    // A position equal to the length appends; inserting before the end leaves the terminating 0
    // last.
    if (position < 0 || position > m_nTextLength) return false;
    const int count = static_cast<int>(characters.size());
    if (count == 0) return true;
    FreeLines();  // the laid-out lines point into the text as it was
    m_text.insert(m_text.begin() + position, characters.utf16(), characters.utf16() + count);
    m_bModified = 1;
    m_nTextLength += count;
    m_runs.ExtendRunAt(position, count);
    // A pending style above 0 applies to this insertion only, then is cleared.
    if (m_nPendingStyle > 0) {
        m_runs.SetRangeStyle(m_nPendingStyle, position, count);
        m_nPendingStyle = -1;
    }
    m_nCaretPos = position + count;
    UpdateScrollRange();
    return true;
}

bool CDspFormt::InsertChar(int position, char16_t character) {
    if (!InsertText(position, QString(QChar(character)))) return false;
    // Typing past the last shown character within two lines of the bottom scrolls down one step.
    if (m_nCaretY > m_nVisibleHeight - 2 * m_nLineHeight && m_nCaretPos > m_nLastShown) {
        m_nScrollSteps = 1;
        m_nDisplayMode = ModeScrollDown;
    }
    return true;
}

bool CDspFormt::DeleteRange(int start, int count) {
    // Comparing count with length minus start keeps start plus count inside the text without
    // overflow, so the terminating 0 is never erased.
    if (start < 0 || count < 0 || count > m_nTextLength - start) return false;
    if (count == 0) return true;
    FreeLines();
    m_text.erase(m_text.begin() + start, m_text.begin() + start + count);
    m_bModified = 1;
    m_runs.DeleteRunRange(start, count);
    m_nTextLength -= count;
    // A first shown position past the deleted range moves back to its start; the caret is clamped
    // to the new length.
    if (m_nFirstShown > start) m_nFirstShown = start;
    m_nCaretPos = std::min(m_nCaretPos, m_nTextLength);
    UpdateScrollRange();
    return true;
}

void CDspFormt::DeleteSelection() {
    // Start and end may be in either order, as the selection was made in either direction.
    const int start = std::min(m_nSelStart, m_nSelEnd);
    const int end = std::max(m_nSelStart, m_nSelEnd);
    DeleteRange(start, end - start);
    m_nCaretPos = std::min(start, m_nTextLength);
    m_nAnchor = m_nHead = -1;
    m_nSelStart = m_nSelEnd = 0;
    Invalidate(true);
    m_bCaretUpdate = 1;
}

void CDspFormt::UpdateScrollRange() {
    int range = 0;
    if (m_nTextLength > 0) {
        // When layout fails the host's scroll range is left as it was.
        if (!Relayout()) return;
        // The range is 0 for an empty text or one whose lines fit the text rectangle; otherwise it
        // is the line count.
        if (m_nTotalHeight > m_rcText.bottom()) range = m_nLineCount;
    }
    if (m_pHost) m_pHost->SetScrollRange(range);
}

void CDspFormt::Invalidate(bool erase) {
    if (m_pHost) m_pHost->Invalidate(erase);
}
