#pragma once
// The book text views: one part of an open book (0 main text, 1 commentary,
// 2 footnotes) shown over the styled-text engine, decoded lazily while the
// user reads. The main text view holds the page index; the commentary and
// footnote views use its tables.
#include "app/core/page_index.h"
#include "reader/core/study_marks.h"
#include "reader/ui/book_window_services.h"
#include "text/core/book_part_text.h"
#include "text/core/dsp_formt.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class CSplitfrm;
class QScrollBar;

// The comment icons of the last paint that was not a caret-only one, of
// whichever book view painted it: top, left and the comment's position.
extern std::vector<int> g_aCommentIconY, g_aCommentIconX, g_aCommentIconPos;

class CStudy : public QWidget, public CDspFormt, public vlm::text::CDspFormtHost {
    Q_OBJECT
public:
    // Reads the part's tables and coded text of its window's book;
    // mainView is the window's main text view (null for the main text view
    // itself).
    CStudy(const vlm::reader::BookWindowServices& services, CSplitfrm* frame, CStudy* mainView,
           QWidget* parent = nullptr, int part = 0);
    ~CStudy() override;

    // CDspFormtHost
    void Invalidate(bool erase) override;
    void SetScrollRange(int) override {}
    void SetScrollPos(int) override {}
    void ShowCaret(bool show) override { m_bCaretShown = show; }
    bool HasFocus() const override { return hasFocus(); }

    int LoadPartText();
    void ResetText();
    // The view's styles built again and its marks applied.
    void InitDisplay();
    // The comments changed: the comment marks collected again and painted.
    void RecollectCommentMarks();
    // The view's text as its marks see it.
    vlm::reader::ViewText MarksView();
    vlm::reader::StudyMarks& Marks() { return m_marks; }
    // Insert: files the selection as a note card and marks it; false when
    // nothing was saved.
    bool SaveSelectionAsCard();
    // The selection with its reference, the export header and the book's
    // description, as the clipboard gets it (program code); empty without a
    // selection.
    std::string CopyWithReferenceText();
    void CopyWithReference();
    // The selected text (program code, line feeds as they are).
    std::string SelectedText();
    void DecodePageAt(int position) { m_partText.DecodePageAt(position); }
    void DecodeStep();
    // Shows first (realigned to a paragraph start when realign is set) with
    // the caret at caret, painted at once.
    void GoTo(int first, int caret, int realign);
    void Redraw();
    void UpdatePositionText();
    // The window is closing: the view no longer counts among the open ones.
    void Retire();

    int Part() const { return m_nPart; }
    int Book() const { return m_nBook; }
    bool PartEmpty() const { return m_nPartLength == 0; }
    bool FullyDecoded() const { return m_partText.FullyDecoded(); }
    const vlm::text::BookPartText& PartText() const { return m_partText; }
    CStudy* MainView() { return m_pMainView ? m_pMainView : this; }
    CPageA& PageIndex() { return MainView()->m_pageIndex; }
    CSplitfrm* Frame() const { return m_pFrame; }
    QScrollBar* ScrollBar() const { return m_pScrollBar; }

    // Page label (interface text) of the main-text page holding a position of
    // this view's part; empty when there is none.
    QString PageLabelAt(int position);

    std::uint8_t m_nSlot = 0;
    int m_nPartLength = 0;
    bool m_bPainting = false;
    bool m_bRealignRequest = false;
    bool m_bFirstFocus = true;
    bool m_bFocusRepaint = false;
    bool m_bHasFocus = false;
    int m_nCurrentPage = -1;
    QString m_strCurrentPageLabel;
    std::string m_strStatusText;
    float m_fLastPicture = -1;
    int m_nSyncedFootnotes = -1, m_nSyncedCommentary = -1;
    std::vector<int> m_aCommentPositions;  // sorted; filled by the marks
    bool m_bShowHits = true, m_bShowCards = true, m_bShowComments = true;
    bool m_bAutoScrollDown = false, m_bAutoScrollUp = false;

    // Fast page stepping: while a page key is held before the text is
    // decoded, page labels run in a box; the release shows the last one.
    bool Stepping() const { return m_nStepKey != 0; }
    // The page label shown over the text (stepping, thumb tracking); empty when none.
    const QString& LabelBox() const { return m_strLabelBox; }
    int m_nStepPage = -1;
    // The widest label this view's box can show, in the page-label font
    // (text style 23): the box keeps one size while the labels run through
    // it. Measured when a box first needs it: shaping every label of a large
    // book would hold back its first page.
    int LabelWidth();
    QRect LabelBoxRect();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QSize minimumSizeHint() const override { return {0, 0}; }
    QSize sizeHint() const override { return {400, 300}; }

private:
    void PaintDecorations(QPainter& painter, bool iconsToo);
    // The comment position whose icon, beside a shown line, holds the point; -1 for none.
    int CommentIconAt(const QPoint& point);
    void AfterPaint();
    void SyncPartViews();
    void PictureSync();
    void ShowDecodeProgress(int unit);
    void ReportDamage(const std::string& path);
    void StatusPane(int pane, const std::string& text);
    // The main view's window holds the focus, but in none of its text views
    // (the contents pane, the attachments list).
    bool FocusInWindowOutsideTexts() const;
    // Input.
    void OnTab(bool forwards);
    bool PageKey(int key, bool control, bool alt, bool repeated);
    void StartStepping(int key, int direction);
    void StepPage();
    void StopStepping();
    void OnScrollAction(int action);
    void OnThumbReleased();
    void DrawLabelBox(QPainter& painter);
    int MeasureLabelWidth();
    void OnAutoScroll();

    CShare& m_share;
    vlm::LibraryData& m_library;
    vlm::LibraryText& m_libraryText;
    vlm::SettingsValues& m_settings;
    vlm::BookOpening& m_opening;
    int m_nLabelWidth = -1;  // not measured yet
    CSplitfrm* m_pFrame = nullptr;
    CStudy* m_pMainView = nullptr;
    int m_nBook = 0;
    int m_nPart = 0;
    CPageA m_pageIndex;
    vlm::text::BookPartText m_partText;
    vlm::reader::StudyMarks m_marks;
    QScrollBar* m_pScrollBar = nullptr;
    QTimer m_decodeTimer;
    // When the decoding's progress was last shown: a step every millisecond
    // would otherwise repaint the status pane a thousand times a second.
    QElapsedTimer m_decodeShown;
    QTimer m_autoScrollTimer;
    QTimer m_stepTimer;
    QTimer m_pictureTimer;
    int m_nPictureSyncCaret = -1;
    bool m_bCaretShown = false;
    bool m_bRetired = false;
    bool m_bDamageReported = false;
    int m_nStepKey = 0;
    int m_nStepDirection = 0;
    int m_nRepeatCount = 0;
    int m_nLastKey = 0;
    QString m_strLabelBox;  // shown over the text while stepping or tracking the thumb
    bool m_bLabelAtCursor = false;
    bool m_bCaretIntoView = false;  // set by GoTo, for its paint
    QPoint m_labelCursor;
    bool m_bAutoScrollStopped = false;
    int m_nTrackPos = -1;
};

// The commentary view.
class CComStudy : public CStudy {
    Q_OBJECT
public:
    CComStudy(const vlm::reader::BookWindowServices& services, CSplitfrm* frame, CStudy* mainView,
              QWidget* parent = nullptr)
        : CStudy(services, frame, mainView, parent, 1) {}
};

// The footnote view.
class CSubStudy : public CStudy {
    Q_OBJECT
public:
    CSubStudy(const vlm::reader::BookWindowServices& services, CSplitfrm* frame, CStudy* mainView,
              QWidget* parent = nullptr)
        : CStudy(services, frame, mainView, parent, 2) {}
};
