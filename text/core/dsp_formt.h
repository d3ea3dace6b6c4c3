#pragma once
// The styled-text engine: one text as UTF-16 with its styles and style runs,
// laid out into lines over the script layer, with caret, selection, display
// modes for scrolling, editing and the clipboard. Windows embed it (or derive
// from it) and tell it what they need through a CDspFormtHost; painting
// lives in the ui half (dsp_formt_paint.h).
#include "platform/script/analysis.h"
#include "platform/script/status.h"
#include "text/core/dsp_formt_host.h"
#include "text/core/dsp_style.h"
#include "text/core/item_memo.h"
#include "text/core/style_run_list.h"
#include "text/core/text_line.h"
#include "text/core/zero_allocator.h"

#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CShare;
class QMimeData;
class QPaintDevice;

// The private clipboard type: the raw UTF-16 of the copied characters.
inline constexpr const char* kEditorMimeType = "application/x-velmora-editor";

class CDspFormt {
public:
    // Display modes: what the next paint does before it lays out.
    enum Mode {
        ModePageDown = 0, ModePageUp = 1, ModeLineDown = 2, ModeLineUp = 3, ModeScrollDown = 4,
        ModeScrollUp = 5, ModePageDownKeep = 6, ModePageEndingAt = 7, ModeRedraw = 8, ModeShowFrom = 9,
        ModeKeep = 10, ModeCaretToTop = 11,
    };

    // share: the program's services (default script settings, text styles,
    // 8-bit code, messages); null gives built-in defaults and no messages.
    explicit CDspFormt(CShare* share);
    ~CDspFormt();
    CDspFormt(const CDspFormt&) = delete;
    CDspFormt& operator=(const CDspFormt&) = delete;

    // Styles and text.
    void CreateDefaultStyle(const QPaintDevice* device);
    // Reads the markup (program code); false leaves styles and text as they were.
    bool SetStyledText(std::string_view markup, const QPaintDevice* device);
    // Plain text (UTF-16) in style 0.
    void SetPlainText(const QString& text);
    // A text of length characters in style 0 whose characters the owner
    // fills in m_text (0 until then; see m_decodeAt).
    void SetTextLength(int length);
    // Adds a style made from program text style number.
    void AddTextStyle(int number, const QPaintDevice* device);
    void FreeStyles(bool keepFonts = false);
    void AddStyle(std::unique_ptr<CSTYLE> style);
    void SetRangeStyle(int style, int start, int count) { m_runs.SetRangeStyle(style, start, count); }
    bool DeleteRunRange(int start, int count) { return m_runs.DeleteRunRange(start, count); }
    void ExtendRunAt(int position, int count) { m_runs.ExtendRunAt(position, count); }
    int StyleAt(int position) const { return m_runs.StyleAt(position); }
    QString Text() const { return QString(reinterpret_cast<const QChar*>(m_text.data()), m_nTextLength); }

    // Layout.
    bool LayoutParagraph(int& y, int start, int count);
    bool BreakRange(int start, int count);
    bool BreakRangeFrom(int start, int count);
    bool Relayout();
    void FreeLines();
    void FreeLinesAfter();

    // The view's paint without the drawing: applies the display mode, lays
    // out the lines that fill the visible height, resolves pending hits and
    // caret placement and normalises the selection. The ui half draws the
    // lines afterwards.
    bool PrepareView();
    bool NormalizeSelection();

    // Input.
    void OnKeyDown(int virtualKey);
    void ScrollLineUp();
    void ScrollLineDown();
    // A click (drag false) or a drag to point; the next paint resolves it.
    void MouseAt(int x, int y, bool drag);
    // A wheel turn of lines (positive: towards the text's end).
    void Wheel(int lines);

    // Editing.
    bool InsertChar(int position, char16_t character);
    bool InsertText(int position, const QString& characters);
    bool DeleteRange(int start, int count);
    void DeleteSelection();

    // Clipboard.
    std::unique_ptr<QMimeData> CopyData();
    bool PasteData(const QMimeData& data);
    void Copy();
    void Cut();
    void Paste();

    // Caret placement of a laid-out line (x from the engine's origin).
    int XOfPosition(const CTextline& line, int position, bool trailing) const;
    int PositionAtX(const CTextline& line, int x) const;
    const CTextline* LineAt(int index) const {
        return index >= 0 && index < static_cast<int>(m_lines.size()) ? m_lines[static_cast<std::size_t>(index)].get()
                                                                       : nullptr;
    }
    int LineCountLaidOut() const { return static_cast<int>(m_lines.size()); }
    const CSTYLE* Style(int index) const {
        return index >= 0 && index < static_cast<int>(m_styles.size()) ? m_styles[static_cast<std::size_t>(index)].get()
                                                                        : nullptr;
    }
    int StyleCount() const { return static_cast<int>(m_styles.size()); }
    const vlm::text::StyleRunList& Runs() const { return m_runs; }
    // Shapes a run of the text in a style (fallbacks as layout uses them).
    vlm::ScriptStatus ShapeRun(StyleRun& run, int start);

    // The character at position; a 0 there (text not there yet) is first
    // handed to m_decodeAt when it is set.
    char16_t TextAt(int position) const {
        char16_t c = m_text[static_cast<std::size_t>(position)];
        if (c == 0 && m_decodeAt) {
            m_decodeAt(position);
            c = m_text[static_cast<std::size_t>(position)];
        }
        return c;
    }
    // Fills the text at a position whose character is still 0 (book views decode lazily).
    std::function<void(int position)> m_decodeAt;

    // Data (names as the rest of the program knows them).
    std::string m_strStyleBlock;
    int m_nDisplayMode = ModeShowFrom;
    const QPaintDevice* m_pDevice = nullptr;  // null: the screen
    vlm::text::CDspFormtHost* m_pHost = nullptr;
    CShare* m_pShare = nullptr;
    QRect m_rcText{0, 0, 400, 300};
    vlm::text::TextBuffer m_text;                   // one element more than the text
    std::vector<int> m_aCopiedStyles;
    QString m_strCopiedText;  // the characters of the last copy, whose styles a paste restores
    bool m_bCollapseRequest = false;
    bool m_bTransparent = false;
    bool m_bToolTip = false;
    bool m_bHelpTip = false;
    bool m_bEditable = false;
    // Printing: the default style is dialog style 0 and nothing tracks a caret.
    bool m_bNoTracking = false;
    bool m_bCaretAllowed = true;
    bool m_bRightToLeft = true;
    vlm::ScriptControl m_ScriptControl;
    vlm::ScriptState m_ScriptState;
    bool m_bCaretUpdate = false;
    bool m_bHitPending = false;
    bool m_bClickPending = false;
    bool m_bDragPending = false;
    bool m_bShift = false;
    bool m_bControl = false;
    bool m_bFullRepaint = true;
    bool m_bLogicalOrder = false;
    bool m_bNoGlyphIndex = false;
    bool m_bCaretTrailing = false;
    bool m_bWrap = true;
    bool m_bModified = false;
    int m_nCaretLine = 0;
    int m_nTextLength = 0;
    int m_nCaretHeight = 0;
    int m_nCaretX = 0, m_nCaretY = 0;
    int m_nLineHeight = 0;
    int m_nLineSpacing = 1;
    int m_nSelStart = 0, m_nSelEnd = 0;
    int m_nShownLines = 1;
    int m_nPendingStyle = -1;
    int m_nVisibleHeight = 300;
    int m_nLeftoverHeight = 0;
    int m_nCaretPos = 0;
    int m_nAnchor = -1, m_nHead = -1;
    int m_nLastShown = 1, m_nFirstShown = 0;
    int m_nCaretLineEnd = 0, m_nCaretLineStart = 0;
    int m_nLineCount = -1;
    int m_nTotalHeight = 0;
    int m_nWidestLine = 0;
    int m_nScrollSteps = 1;
    std::vector<int> m_aLineStarts;
    // Lines that the last PrepareView asks to be redrawn for the selection.
    int m_nLinesToRepaint = 0;

private:
    struct LineBuild {
        int first = 0;
        int count = 0;
        int width = 0;
        int height = 0;
        bool fitted = false;  // ended inside a run cut to the width
        bool rightToLeft = true;     // the paragraph's direction
        std::vector<StyleRun> runs;  // logical order
    };
    // Where lines may break in the range being laid out, found on first need.
    struct RangeBreaks {
        int start = 0;
        int count = 0;
        bool known = false;
        const std::vector<vlm::LogicalAttributes>* attributes = nullptr;  // null: not found
    };
    // Breaks text[start, start + count) into lines, handing each to take
    // until take answers false. False when shaping failed.
    bool BreakLines(int start, int count, const std::function<bool(LineBuild&)>& take);
    std::vector<StyleRun> ItemizeRange(int start, int count, const vlm::ScriptState& state);
    int FitRun(std::vector<StyleRun>& runs, std::size_t index, int runStart, int available, bool firstOnLine,
               RangeBreaks& breaks);
    const std::vector<vlm::LogicalAttributes>* BreaksOf(RangeBreaks& breaks);
    // A line that ends where runs[next] starts, at no break opportunity, ends
    // instead at the last one on it; the runs after that go back into runs
    // before next (the one holding it cut in two).
    void EndLineAtBreak(LineBuild& line, std::vector<StyleRun>& runs, std::size_t next, int& pos, int& used,
                        RangeBreaks& breaks);
    void AddLine(int& y, LineBuild& build);
    int Available() const { return m_rcText.width(); }
    int LastChar() const { return m_nTextLength > 0 ? m_nTextLength - 1 : 0; }
    void ApplyMode(int& firstShown);
    void PageUpWalk(int& top);
    void LineDownStep(int& top, bool repeat);
    void LineUpStep(int& top, bool repeat);
    void ResolveOnLine(const CTextline& line);
    void ApplyClick();
    void SetCaret(int x, int y);
    void CaretOnlyRepaint();
    void Invalidate(bool erase);
    int ParagraphStartBefore(int position) const;
    int ParagraphEndFrom(int position) const;
    // The paragraph holding position reads as its first strong character
    // does: 0 left to right, 1 right to left, -1 when it has none.
    int ParagraphDirection(int position) const;
    // The engine's script state turned to a paragraph's direction.
    vlm::ScriptState ParagraphState(int direction) const;
    void SetCaretStepped(int position, int direction);
    void UpdateScrollRange();
    std::unique_ptr<CSTYLE> MakeStyle(const vlm::LogFont& font, vlm::ColorRef text, vlm::ColorRef back,
                                      const QPaintDevice* device);

    std::vector<std::unique_ptr<CSTYLE>> m_styles;
    std::vector<std::unique_ptr<CTextline>> m_lines;
    vlm::text::StyleRunList m_runs;
    vlm::text::ItemMemo m_itemMemo;
};
