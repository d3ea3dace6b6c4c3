// Loading, decoding, painting and going to a place of a book text view.
#include "reader/ui/study.h"

#include "app/core/book_opening.h"
#include "app/core/image_lists.h"
#include "app/core/library_data.h"
#include "app/core/library_text.h"
#include "app/core/main_frame_interface.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "reader/core/copy_with_reference.h"
#include "reader/core/view_styles.h"
#include "reader/ui/book_view_icons.h"
#include "reader/ui/book_window_panes.h"
#include "reader/ui/splitfrm.h"
#include "text/ui/dsp_formt_paint.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <unordered_set>

// Screen positions and text positions of the comment icons. The main view's paint clears and
// refills them, so they hold the icons of whichever main view painted last.
std::vector<int> g_aCommentIconY, g_aCommentIconX, g_aCommentIconPos;

namespace {

// The strip right of the text that holds the comment icons.
constexpr int kIconStrip = 15;
// Interval between ticks of the background decoding timer; each tick then decodes for up to
// kDecodeTickNs.
constexpr int kDecodeIntervalMs = 1;
// The decoding's progress in the status pane moves at most this often.
constexpr int kDecodeProgressMs = 250;
// The time one tick of the background decoding may take.
constexpr qint64 kDecodeTickNs = 1'000'000;
// The picture follows the caret once it has rested this long, so a held
// arrow key does not make it follow every line.
constexpr int kPictureSyncDelayMs = 50;
// The page-label box's font and colours: the status style, as the page
// label in status pane 4.
constexpr int kLabelStyle = 23;
// Message number shown once, by the first card saved before the subject sheet has been seen.
constexpr int kFirstCardHint = 36;  // message: choose a subject first

}  // namespace

// The part is clamped to 0–2, and only parts 1 and 2 keep the main view. The text-view count rises
// here and falls once, in Retire or the destructor. The text is loaded and the display built
// synchronously; background decoding starts only if something is left to decode.
CStudy::CStudy(const vlm::reader::BookWindowServices& services, CSplitfrm* frame, CStudy* mainView, QWidget* parent,
               int part)
    : QWidget(parent),
      CDspFormt(&services.share),
      m_share(services.share),
      m_library(services.library),
      m_libraryText(services.libraryText),
      m_settings(services.settings),
      m_opening(services.opening),
      m_pFrame(frame),
      m_pMainView(part == 0 ? nullptr : mainView),
      m_nBook(frame->RequestedBook()),
      m_nPart(std::clamp(part, 0, 2)),
      m_pageIndex(services.library, &services.share),
      m_partText(m_text),
      m_marks(vlm::reader::studyMarkServicesOf(services), frame->RequestedBook(), m_nPart) {
    // The object name follows the part: main, commentary or footnote view.
    static const char* const names[3] = {"CStudy", "CComStudy", "CSubStudy"};
    setObjectName(names[m_nPart]);
    m_nSlot = frame->m_nSlot;
    ++services.opening.g_nTextViews;
    m_pHost = this;
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_pScrollBar = new QScrollBar(Qt::Vertical, this);
    m_pScrollBar->setObjectName("ScrollBar");
    m_pScrollBar->setFocusPolicy(Qt::NoFocus);
    connect(m_pScrollBar, &QScrollBar::actionTriggered, this, [this](int action) { OnScrollAction(action); });
    connect(m_pScrollBar, &QScrollBar::sliderReleased, this, [this] { OnThumbReleased(); });

    LoadPartText();
    InitDisplay();

    connect(&m_decodeTimer, &QTimer::timeout, this, [this] { DecodeStep(); });
    connect(&m_autoScrollTimer, &QTimer::timeout, this, [this] { OnAutoScroll(); });
    connect(&m_stepTimer, &QTimer::timeout, this, [this] { StepPage(); });
    m_pictureTimer.setSingleShot(true);
    connect(&m_pictureTimer, &QTimer::timeout, this, [this] { PictureSync(); });
    if (!m_partText.FullyDecoded()) m_decodeTimer.start(kDecodeIntervalMs);
}

// The count falls here only if Retire has not already lowered it.
CStudy::~CStudy() {
    m_decodeTimer.stop();
    if (!m_bRetired) --m_opening.g_nTextViews;
    FreeStyles(true);
}

// Later calls are no-ops. Stopping all four timers ends decoding, auto-scroll, page stepping and
// picture sync for a closing window.
void CStudy::Retire() {
    if (m_bRetired) return;
    m_bRetired = true;
    --m_opening.g_nTextViews;
    m_decodeTimer.stop();
    m_autoScrollTimer.stop();
    m_stepTimer.stop();
    m_pictureTimer.stop();
}

// A retired view writes nothing to the status bar.
void CStudy::StatusPane(int pane, const std::string& text) {
    if (m_bRetired) return;
    if (vlm::MainFrameInterface* frame = m_opening.g_pMainFrame) frame->SetStatusPaneText(pane, text);
}

// The main view reads its page index before Load, which receives PageIndex(). The busy cursor
// covers the synchronous load.
int CStudy::LoadPartText() {
    if (m_nPart == 0) m_pageIndex.ReadBookPart(m_nBook, 0);
    m_partText.m_onDamaged = [this](const std::string& path) { ReportDamage(path); };
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    const auto result = m_partText.Load(m_library, m_nBook, m_nPart, PageIndex(), m_share.CodeTable);
    QGuiApplication::restoreOverrideCursor();
    if (result == vlm::text::BookPartText::LoadResult::Damaged) {
        // The file has been named (message 5); the program closes once the
        // window is made, through the main frame's normal shut-down.
        m_bDamageReported = true;
        vlm::BookOpening* opening = &m_opening;
        QTimer::singleShot(0, qApp, [opening] {
            if (opening->g_pMainFrame) opening->g_pMainFrame->CloseFrame();
        });
    }
    // Part 0 resets both synced entries to -1, so its first SyncPartViews treats the current page
    // as a change and moves the other views.
    m_nPartLength = m_partText.PartLength();
    const auto& s = m_settings;
    m_bShowHits = s.showSearchHits;
    m_bShowCards = s.showCardMarks;
    m_bShowComments = s.showCommentMarks;
    if (m_nPart == 0) m_nSyncedFootnotes = m_nSyncedCommentary = -1;
    ResetText();
    // Returns 1 on every path, damaged text included.
    return 1;
}

// Reports at most once per view. The queued lambda holds copies and pointers to the library and
// the opening object, not this view.
void CStudy::ReportDamage(const std::string& path) {
    if (m_bDamageReported) return;
    m_bDamageReported = true;
    // Decoding runs inside paints and key handling: the message waits for the event loop.
    vlm::LibraryData* library = &m_library;
    vlm::BookOpening* opening = &m_opening;
    const bool personal = m_library.IsPersonalBook(m_nBook);
    QTimer::singleShot(0, qApp, [library, opening, path, personal] {
        library->NoteDamaged(path, personal);
        if (opening->g_pMainFrame) opening->g_pMainFrame->CloseFrame();
    });
}

// Drops the selection, anchor and caret geometry, and forces a full repaint. A commentary or
// footnote view gets its caret at length + 1, past the text.
void CStudy::ResetText() {
    m_bFullRepaint = 1;
    m_bCaretUpdate = m_bHitPending = 0;
    m_bAutoScrollDown = m_bAutoScrollUp = 0;
    m_nSelStart = m_nSelEnd = 0;
    m_nCaretX = m_nCaretY = m_nCaretHeight = 0;
    m_nLastShown = -1;
    m_nAnchor = m_nHead = -1;
    if (m_nPart == 0) {
        // A new window shows its text's start; the frame then moves it to the requested place.
        m_nFirstShown = 0;
        m_nCaretPos = 0;
    } else {
        m_nFirstShown = 0;
        m_nCaretPos = m_nPartLength + 1;  // no caret until the user places one
    }
    if (m_nFirstShown < 0 || m_nCaretPos < 0) {
        m_share.InternalErrorMess(" study ", " (111) ");
        m_nFirstShown = std::max(m_nFirstShown, 0);
        m_nCaretPos = std::max(m_nCaretPos, 0);
    }
    SetTextLength(m_nPartLength);
    // Lets the display decode the page holding a position on demand, before all of the text is
    // decoded.
    m_decodeAt = [this](int position) { m_partText.DecodePageAt(position); };
}

// The scroll range is 0 to length − 1, with steps of 1; scroll actions go through OnScrollAction.
// An empty part disables the bar, and a label width of −1 forces a new measurement.
void CStudy::InitDisplay() {
    FreeStyles(true);
    SetTextLength(m_nPartLength);
    vlm::reader::buildViewStyles(*this, m_share, m_nPart, nullptr);
    m_pScrollBar->setRange(0, std::max(m_nPartLength - 1, 0));
    m_pScrollBar->setPageStep(1);
    m_pScrollBar->setSingleStep(1);
    m_pScrollBar->setEnabled(m_nPartLength > 0);
    m_nLabelWidth = -1;
    m_marks.ApplyAll(MarksView());
    m_aCommentPositions.assign(m_marks.CommentPositions().begin(), m_marks.CommentPositions().end());
}

void CStudy::RecollectCommentMarks() {
    m_marks.CollectMarks();
    m_aCommentPositions.assign(m_marks.CommentPositions().begin(), m_marks.CommentPositions().end());
    m_bFullRepaint = 1;
    update();
}

// The view covers the part's length (0 when negative). Marks can decode pages on demand and style
// ranges through the view's SetRangeStyle.
vlm::reader::ViewText CStudy::MarksView() {
    return {std::u16string_view(m_text.data(), static_cast<std::size_t>(std::max(m_nPartLength, 0))),
            [this](int position) { m_partText.DecodePageAt(position); },
            [this](int style, int start, int count) { SetRangeStyle(style, start, count); }};
}

std::string CStudy::SelectedText() {
    // The selection ends are ordered and clamped. Example: start 50, end 20, length 30 gives
    // characters 20 to 29.
    const int start = std::clamp(std::min(m_nSelStart, m_nSelEnd), 0, m_nPartLength);
    const int end = std::clamp(std::max(m_nSelStart, m_nSelEnd), 0, m_nPartLength);
    QString text;
    text.reserve(end - start);
    for (int p = start; p < end; ++p) text.append(QChar(TextAt(p)));
    return m_share.UnicodeToCode(text);
}

// Returns false for an empty part or an empty selection.
bool CStudy::SaveSelectionAsCard() {
    if (PartEmpty() || m_nSelStart == m_nSelEnd) return false;
    // Until the subject sheet has been seen, the first card says where cards go.
    if (m_settings.subjectSheetShown == 0) {
        m_settings.subjectSheetShown = 1;
        m_share.MessBox(kFirstCardHint);
    }
    const bool saved = m_marks.SaveSelectionAsCard(MarksView(), PageIndex(), m_nSelStart, m_nSelEnd);
    if (saved) {
        // The marked range shows once the selection is gone.
        m_nSelStart = m_nSelEnd = m_nCaretPos;
        m_nAnchor = m_nHead = -1;
        Redraw();
    }
    return saved;
}

// Returns an empty string without a selection; CopyWithReference then leaves the clipboard
// untouched.
std::string CStudy::CopyWithReferenceText() {
    if (PartEmpty() || m_nSelStart == m_nSelEnd) return {};
    vlm::reader::CopyWithReference parts;
    parts.header = m_share.DialogStyles.exportHeaderText;
    // With its switch off the splitter line is a bare line break.
    parts.splitter = m_share.DialogStyles.exportSplitterOn ? m_share.DialogStyles.exportSplitterText : "\r\n";
    parts.reference = m_marks.GetSelectionReference(PageIndex(), m_nSelStart, m_nSelEnd).text;
    parts.selectedText = SelectedText();
    parts.bookLabel = m_share.UiString(vlm::ui_string::kBook);
    m_libraryText.GetBookDescription(parts.description, m_nBook);
    return vlm::reader::copyWithReferenceText(parts);
}

void CStudy::CopyWithReference() {
    const std::string text = CopyWithReferenceText();
    if (!text.empty()) QGuiApplication::clipboard()->setText(m_share.CodeToUnicode(text));
}

// Paused while auto-scrolling. The timer stops once the text is fully decoded.
void CStudy::DecodeStep() {
    if (m_bAutoScrollDown || m_bAutoScrollUp) return;
    if (m_partText.FullyDecoded()) {
        m_decodeTimer.stop();
        return;
    }
    // Steps of a few thousand characters until the tick's time is used: a
    // tick of one step spent more on the event loop's wake-up than on the
    // decoding itself.
    QElapsedTimer tick;
    tick.start();
    int unit = -1;
    do {
        unit = m_partText.DecodeStep();
    } while (unit >= 0 && tick.nsecsElapsed() < kDecodeTickNs);
    // A non-negative unit means decoding is unfinished. Progress is shown only to a focused view,
    // at most every 250 ms.
    if (unit >= 0) {
        if (hasFocus() && (!m_decodeShown.isValid() || m_decodeShown.elapsed() >= kDecodeProgressMs)) {
            m_decodeShown.start();
            ShowDecodeProgress(unit);
        }
        return;
    }
    // Reached when DecodeStep returned a negative unit: decoding is done, so the timer stops and
    // pane 1 is cleared.
    m_decodeTimer.stop();
    StatusPane(1, {});
}

// Shows the unit reached in status pane 1, behind a prefix that depends on the part.
void CStudy::ShowDecodeProgress(int unit) {
    std::string text;
    switch (m_nPart) {
    case 0: text = m_share.UiString(vlm::ui_string::kReferencePage) + " " + std::to_string(unit); break;
    case 1: text = "\xD4 " + std::to_string(unit); break;  // sheen, in the program's code
    default: text = "\xE5 " + std::to_string(unit); break; // heh
    }
    StatusPane(1, text);
}

void CStudy::Invalidate(bool) { update(); }

// A negative first position only reports an internal error. The caret is clamped to 0..length.
// With realign, the first shown character is recomputed from the text. repaint paints at once.
void CStudy::GoTo(int first, int caret, int realign) {
    if (first < 0) {
        m_share.InternalErrorMess(" study ", " (2619) ");
        return;
    }
    m_nFirstShown = first;
    m_nCaretPos = std::clamp(caret, 0, std::max(m_nPartLength, 0));
    if (realign) m_nFirstShown = vlm::text::RealignedFirstShown(first, [this](int p) { return m_partText.CharAt(p); });
    // A place given outright outlasts the first focus's caret rule.
    m_bFirstFocus = 0;
    m_bCaretUpdate = 1;
    m_nDisplayMode = ModeKeep;
    // A realigned place keeps its caret in view; a first line given outright
    // (a window reopened where it was left) is shown as it is.
    m_bCaretIntoView = realign != 0;
    repaint();
}

void CStudy::Redraw() {
    m_nDisplayMode = ModeKeep;
    update();
}

// The scroll bar sits on the left at the style's width, and the icon strip is kept on the right.
// Example: width 400 and bar 16 give a text rectangle from x 16 to 384.
void CStudy::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    m_pScrollBar->setGeometry(0, 0, bar, height());
    m_rcText = QRect(QPoint(bar, 0), QPoint(std::max(width() - 1 - kIconStrip, bar), std::max(height() - 1, 0)));
    m_nVisibleHeight = height();
    if (isVisible()) {
        m_bCaretUpdate = 1;
        m_nDisplayMode = ModeKeep;
    }
}

// The erase step can touch m_bFullRepaint, so its value is saved before and restored after.
void CStudy::paintEvent(QPaintEvent*) {
    m_bPainting = 1;
    QPainter painter(this);
    const bool full = m_bFullRepaint;
    vlm::text::EraseBackground(*this, painter, rect());
    m_bFullRepaint = full;
    if (PartEmpty()) {
        m_bPainting = 0;
        return;
    }
    if (m_bRealignRequest) {
        m_bRealignRequest = 0;
        // Walks back to the character after the previous line break. Example: in "ab\ncd" with
        // first shown 4, the walk stops at the break at 2, so the first shown becomes 3.
        int p = std::min(m_nFirstShown, m_nPartLength - 1);
        while (p >= 0 && m_partText.CharAt(p) != u'\n') --p;
        m_nFirstShown = p + 1;
        m_nDisplayMode = ModeKeep;
    }
    const int mode = m_nDisplayMode;
    bool laidOut = PrepareView();
    if (laidOut && m_bCaretIntoView) {
        m_bCaretIntoView = false;
        // The paragraph start of a place can lie more than a view above it
        // (a long commentary entry in a low pane): the view then ends at the
        // caret's line.
        if (m_nCaretPos > m_nLastShown && m_nCaretPos < m_nPartLength) {
            m_nFirstShown = m_nCaretPos;
            m_bCaretUpdate = 1;
            m_nDisplayMode = ModePageEndingAt;
            laidOut = PrepareView();
        }
    }
    // Icon lists are rebuilt by the main view only, and not in a ModeRedraw paint.
    if (laidOut) {
        if (mode != ModeRedraw && m_nPart == 0) {
            g_aCommentIconY.clear();
            g_aCommentIconX.clear();
            g_aCommentIconPos.clear();
        }
        PaintDecorations(painter, mode != ModeRedraw);
        vlm::text::PaintLines(*this, painter);
        if (hasFocus()) vlm::text::PaintCaret(*this, painter);
        AfterPaint();
        const _BooksInf* inf = m_library.BooksInfOf(m_nBook);
        // A jump from the contents pane keeps the focus there: the
        // attachments follow the caret all the same.
        if (m_nPart == 0 && (hasFocus() || FocusInWindowOutsideTexts()) && m_nCaretHeight > 0 && inf && inf->hasAttachments &&
            m_settings.attachmentsOption && m_nCaretPos != m_nPictureSyncCaret)
            m_pictureTimer.start(kPictureSyncDelayMs);
        if (full) {
            // Signals are blocked so moving the bar from code triggers no scroll action. At the
            // end of the text, the bar shows the last line instead of the first.
            const QSignalBlocker block(m_pScrollBar);
            m_pScrollBar->setValue(m_nLastShown >= m_nPartLength - 1 ? m_nLastShown : m_nFirstShown);
        }
        // Every paint, not only a full one: a caret moved within the shown
        // lines, or a jump from the contents pane (which keeps the focus),
        // moves the place as much as a scroll does.
        if (hasFocus() || FocusInWindowOutsideTexts()) UpdatePositionText();
        const auto& s = m_settings;
        if (m_nPart == 0 && s.contentsSync && s.showContents && m_pFrame)
            vlm::reader::SyncContents(m_pFrame->Contents(), m_nCaretPos);
        // Only the main view moves the commentary and footnote views, after its current page is
        // known.
        if (m_nPart == 0) SyncPartViews();
    }
    if (!m_strLabelBox.isEmpty()) DrawLabelBox(painter);
    m_bPainting = 0;
}

// Returns the text position of the first comment mark on the line whose icon square holds the
// point, else -1. lower_bound needs m_aCommentPositions sorted.
int CStudy::CommentIconAt(const QPoint& point) {
    if (m_nPart != 0 || m_aCommentPositions.empty()) return -1;
    const int x = m_rcText.right() + 1;
    if (point.x() < x || point.x() > x + vlm::reader::kBookIconSize) return -1;
    // One line beyond the shown ones is checked, for a partly visible last line.
    const int count = std::min(m_nShownLines + 1, LineCountLaidOut());
    for (int i = 0; i < count; ++i) {
        const CTextline* line = LineAt(i);
        if (!line) break;
        const int y = line->y + std::max(m_nCaretHeight - vlm::reader::kBookIconSize, 0);
        if (point.y() < y || point.y() > y + vlm::reader::kBookIconSize) continue;
        const auto c = std::lower_bound(m_aCommentPositions.begin(), m_aCommentPositions.end(), line->firstChar);
        if (c != m_aCommentPositions.end() && *c < line->firstChar + line->charCount) return *c;
    }
    return -1;
}

// The main view draws a line above each page start (pen 0) and an icon beside each line holding a
// comment mark. The other views draw a line above each entry start with their part's pen. An icon
// marks the entry that starts the main view's current page.
void CStudy::PaintDecorations(QPainter& painter, bool iconsToo) {
    CPageA& index = PageIndex();
    const auto& pens = m_share.StyleObjects.dashDotPens;
    const int right = m_rcText.right();
    const int count = std::min(m_nShownLines + 1, LineCountLaidOut());
    const auto isPageStart = [&](int position) {
        const auto& pages = index.m_aPages;
        auto it = std::lower_bound(pages.begin(), pages.end(), position,
                                   [](const vlm::PageRecord& r, int p) { return static_cast<int>(r.firstChar) < p; });
        return it != pages.end() && static_cast<int>(it->firstChar) == position;
    };
    // The icon's bottom lines up with the bottom of a caret-high line.
    const auto iconY = [&](const CTextline& line) { return line.y + std::max(m_nCaretHeight - vlm::reader::kBookIconSize, 0); };
    int firstEntryOfPage = -1;
    if (m_nPart != 0 && MainView()->m_nCurrentPage >= 0)
        firstEntryOfPage = m_nPart == 1 ? index.LookupKeyB(MainView()->m_nCurrentPage) : index.LookupKeyA(MainView()->m_nCurrentPage);
    for (int i = 0; i < count; ++i) {
        const CTextline* line = LineAt(i);
        if (!line) break;
        const int y = line->y - m_nLineSpacing;
        if (m_nPart == 0) {
            if (isPageStart(line->firstChar)) {
                painter.setPen(pens[0]);
                painter.drawLine(0, y, right, y);
            }
            const auto c = std::lower_bound(m_aCommentPositions.begin(), m_aCommentPositions.end(), line->firstChar);
            if (c != m_aCommentPositions.end() && *c < line->firstChar + line->charCount) {
                const int x = right + 1;
                vlm::sharedImageLists().sixteen.draw(painter, vlm::reader::kCommentIcon, QPoint(x, iconY(*line)));
                if (iconsToo) {
                    g_aCommentIconY.push_back(iconY(*line));
                    g_aCommentIconX.push_back(x);
                    g_aCommentIconPos.push_back(*c);
                }
            }
        } else {
            const bool entryStart = m_nPart == 1 ? index.IsEntryStartB(line->firstChar) : index.IsEntryStartA(line->firstChar);
            if (entryStart) {
                painter.setPen(pens[static_cast<std::size_t>(m_nPart)]);
                painter.drawLine(0, y, right, y);
                if (line->firstChar == firstEntryOfPage)
                    vlm::sharedImageLists().sixteen.draw(
                        painter, m_nPart == 1 ? vlm::reader::kCommentaryIcon : vlm::reader::kFootnoteIcon, QPoint(right + 1, iconY(*line)));
            }
        }
    }
}

// Works only in the main view with a page index, and only when the caret's page changes. Resetting
// m_fLastPicture lets the next PictureSync scroll even if the fraction repeats.
void CStudy::AfterPaint() {
    if (m_nPart != 0 || m_pageIndex.m_aPages.empty()) return;
    const int page = m_pageIndex.FindPage(std::clamp(m_nCaretPos, 0, std::max(m_nPartLength - 1, 0)));
    if (page == m_nCurrentPage) return;
    m_nCurrentPage = page;
    m_strCurrentPageLabel = m_share.CodeToUnicode(m_pageIndex.m_aLabels[static_cast<std::size_t>(page)]);
    const _BooksInf* inf = m_library.BooksInfOf(m_nBook);
    if (inf && inf->hasAttachments && m_settings.pictureRowMode > 0) m_fLastPicture = -1;
}

// Records the caret first, so paints at this caret do not start the timer again.
void CStudy::PictureSync() {
    if (!m_pFrame || m_bRetired) return;
    m_nPictureSyncCaret = m_nCaretPos;
    int first = 0, end = 0;
    if (!vlm::reader::FillAttachments(m_pFrame->Attachments(), m_nCaretPos, first, end)) return;
    const auto& s = m_settings;
    if (!s.syncPictureWithText || s.pictureMode != 0 || !vlm::reader::PictureShown(m_pFrame->Picture()) || m_nCurrentPage < 0)
        return;
    const auto& pages = m_pageIndex.m_aPages;
    const std::size_t page = static_cast<std::size_t>(m_nCurrentPage);
    const int pageEnd = page + 1 < pages.size() ? static_cast<int>(pages[page + 1].firstChar) : m_nPartLength;
    // Only a picture of exactly this page follows the caret's line.
    if (first != static_cast<int>(pages[page].firstChar) || end != pageEnd) return;
    const int lines = m_pageIndex.m_aLineCounters[page];
    const float fraction = lines > 0 ? static_cast<float>(m_partText.LineInPage(m_nCaretPos)) / static_cast<float>(lines) : 0.0f;
    if (fraction == m_fLastPicture) return;
    m_fLastPicture = fraction;
    vlm::reader::ScrollPictureTo(m_pFrame->Picture(), fraction);
}

void CStudy::SyncPartViews() {
    if (!m_pFrame || m_nCurrentPage < 0) return;
    // Moves a commentary or footnote view to the start of its entry for the main view's page. This
    // happens only when EntryAt reports a change and a start, and the view has text. The caret is
    // not placed.
    const auto follow = [&](int part, bool changed, int start) {
        CStudy* view = m_pFrame->View(part);
        if (!changed || start < 0 || !view || view->PartEmpty()) return;
        view->m_nFirstShown = view->m_nCaretPos = start;
        view->m_nDisplayMode = ModeKeep;
        view->m_bCaretUpdate = 0;
        view->update();
    };
    if (!m_pageIndex.m_aFootnotes.empty()) {
        int start = -1;
        const bool changed = m_pageIndex.EntryAtA(m_nCurrentPage, m_nSyncedFootnotes, start) != 0;
        follow(2, changed, start);
    }
    if (!m_pageIndex.m_aCommentaries.empty()) {
        int start = -1;
        const bool changed = m_pageIndex.EntryAtB(m_nCurrentPage, m_nSyncedCommentary, start) != 0;
        follow(1, changed, start);
    }
}

// The main view looks up the page holding the position. The other views take the page of the entry
// holding it. An out-of-range page gives an empty label.
QString CStudy::PageLabelAt(int position) {
    CPageA& index = PageIndex();
    if (index.m_aPages.empty() || position < 0) return {};
    int page = -1;
    if (m_nPart == 0) {
        page = index.FindPage(std::min(position, std::max(m_nPartLength - 1, 0)));
    } else {
        const auto& entries = m_nPart == 1 ? index.m_aCommentaries : index.m_aFootnotes;
        if (entries.empty()) return {};
        const int e = m_nPart == 1 ? index.FindEntryB(position) : index.FindEntryA(position);
        page = entries[static_cast<std::size_t>(e)].page;
    }
    if (page < 0 || page >= static_cast<int>(index.m_aLabels.size())) return {};
    return m_share.CodeToUnicode(index.m_aLabels[static_cast<std::size_t>(page)]);
}

// True only for the main view when the focus is inside this window but not in a text row: the
// picture row, the attachments or the contents.
bool CStudy::FocusInWindowOutsideTexts() const {
    if (m_nPart != 0 || !m_pFrame || m_pFrame->ActiveRow() >= 1) return false;
    const QWidget* focus = QApplication::focusWidget();
    return focus && m_pFrame->isAncestorOf(focus);
}

void CStudy::UpdatePositionText() {
    m_strStatusText.clear();
    if (!m_pFrame) return;
    const int row = m_pFrame->ActiveRow();
    // With the focus elsewhere in the window the main text's page is shown.
    if (row < 0 && !(m_nPart == 0 && FocusInWindowOutsideTexts())) return;
    CStudy* main = MainView();
    const auto pageText = [&](int page) -> std::string {
        CPageA& index = PageIndex();
        if (page < 0 || page >= static_cast<int>(index.m_aLabels.size())) return {};
        return m_share.UiString(vlm::ui_string::kPage) + ":" + index.m_aLabels[static_cast<std::size_t>(page)];
    };
    const auto entryText = [&](int uiString) -> std::string {
        CPageA& index = PageIndex();
        const auto& entries = m_nPart == 1 ? index.m_aCommentaries : index.m_aFootnotes;
        if (entries.empty() || m_nCaretPos >= m_nPartLength) return {};
        const int e = m_nPart == 1 ? index.FindEntryB(m_nCaretPos) : index.FindEntryA(m_nCaretPos);
        const int page = entries[static_cast<std::size_t>(e)].page;
        if (page < 0 || page >= static_cast<int>(index.m_aLabels.size())) return {};
        return m_share.UiString(uiString) + index.m_aLabels[static_cast<std::size_t>(page)];
    };
    // A focused commentary or footnote view shows its entry's page. Every other case shows the
    // main view's current page.
    if (row == 2 && m_nPart == 1) m_strStatusText = entryText(vlm::ui_string::kCommentaryOnPage);
    else if (row == 3 && m_nPart == 2) m_strStatusText = entryText(vlm::ui_string::kFootnoteOfPage);
    else m_strStatusText = pageText(main->m_nCurrentPage);
    if (!m_strStatusText.empty()) StatusPane(4, m_strStatusText);
}

void CStudy::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // An empty part hands the focus to the picture.
    if (PartEmpty()) {
        if (m_pFrame && m_pFrame->Picture()) m_pFrame->Picture()->setFocus();
        return;
    }
    m_bCaretUpdate = 1;
    // Only the main view's first focus uses ModeShowFrom; a GoTo beforehand clears m_bFirstFocus.
    if (m_nPart == 0 && m_bFirstFocus) {
        m_bFirstFocus = 0;
        m_nDisplayMode = ModeShowFrom;
    } else {
        m_nDisplayMode = ModeKeep;
    }
    update();
    m_bFocusRepaint = 1;
    m_bHasFocus = 1;
    // Clears the progress text once decoding has finished.
    if (m_partText.FullyDecoded()) StatusPane(1, {});
}

void CStudy::focusOutEvent(QFocusEvent* event) {
    m_bCaretShown = false;
    QWidget::focusOutEvent(event);
    m_bHasFocus = 0;
    update();
}

// The width is cached until InitDisplay resets it to -1.
int CStudy::LabelWidth() {
    if (m_nLabelWidth < 0) m_nLabelWidth = MeasureLabelWidth();
    return m_nLabelWidth;
}

int CStudy::MeasureLabelWidth() {
    CPageA& index = PageIndex();
    const QFontMetrics metrics(m_share.StyleObjects.textFonts[kLabelStyle]);
    // Entries share their page's label: each distinct text is shaped once.
    std::unordered_set<std::string> seen;
    int widest = 0;
    const auto measure = [&](const std::string& label, const QString& prefix) {
        if (seen.insert(label).second)
            widest = std::max(widest, metrics.horizontalAdvance(prefix + m_share.CodeToUnicode(label)));
    };
    if (m_nPart == 0) {
        for (const std::string& label : index.m_aLabels) measure(label, {});
        return widest;
    }
    const QString prefix = m_share.CodeToUnicode(
        m_share.UiString(m_nPart == 1 ? vlm::ui_string::kCommentaryOnPage : vlm::ui_string::kFootnoteOfPage));
    const std::string none;
    for (const auto& entry : m_nPart == 1 ? index.m_aCommentaries : index.m_aFootnotes) {
        const int page = static_cast<int>(entry.page);
        measure(page >= 0 && page < static_cast<int>(index.m_aLabels.size()) ? index.m_aLabels[static_cast<std::size_t>(page)]
                                                                            : none,
                prefix);
    }
    return widest;
}

// At the cursor, the box is the label width plus 4 wide and one font line high. Otherwise it is
// centred and at least 60×60. Example: label 100 wide and font 20 high give 120×60.
QRect CStudy::LabelBoxRect() {
    const QFontMetrics metrics(m_share.StyleObjects.textFonts[kLabelStyle]);
    if (m_bLabelAtCursor) return QRect(m_labelCursor, QSize(LabelWidth() + 4, metrics.height()));
    const QSize size(std::max(LabelWidth() + 20, 60), std::max(metrics.height() + 10, 60));
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void CStudy::DrawLabelBox(QPainter& painter) {
    const QFont& font = m_share.StyleObjects.textFonts[kLabelStyle];
    const vlm::StyleRecord& style = m_share.TextStyles.styles[kLabelStyle];
    painter.setFont(font);
    QRect box = LabelBoxRect();
    painter.setPen(m_share.StyleObjects.framePen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    box.adjust(1, 1, -1, -1);
    // The centred box gets a second frame inside the first; the box at the cursor has one.
    if (!m_bLabelAtCursor) {
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        box.adjust(1, 1, -1, -1);
    }
    painter.fillRect(box, vlm::colorOf(style.backColor));
    painter.setPen(vlm::colorOf(style.textColor));
    painter.drawText(box, Qt::AlignCenter, m_strLabelBox);
}
