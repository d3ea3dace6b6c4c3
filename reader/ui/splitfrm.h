#pragma once
// The frame of a book window: the text side with the picture row (picture
// and attachments), the main text, the commentary and the footnotes, and the
// contents column beside it, in nested splitters. A column or row counts as
// collapsed when its size is at its minimum.
#include "app/core/book_open_request.h"
#include "app/core/window_placement.h"
#include "reader/core/book_window_layout.h"
#include "reader/core/recordable_book_window.h"
#include "reader/ui/book_window_services.h"

#include <QRect>
#include <QSize>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class CStudy;
class QSplitter;

namespace vlm::reader {
class AttachmentSource;
}

class CSplitfrm : public QWidget, public vlm::reader::RecordableBookWindow {
    Q_OBJECT
public:
    // services: what the window and its panes use; request: the book and
    // placement it opens with; slot: its Window-menu slot; source: where the
    // attachments pane finds its entries (none: it lists nothing).
    CSplitfrm(const vlm::reader::BookWindowServices& services, const vlm::BookOpenRequest& request, std::uint8_t slot,
              vlm::reader::AttachmentSource* source = nullptr, QWidget* parent = nullptr);
    ~CSplitfrm() override;

    // Builds the splitters and the six panes for the request's book; false when
    // the panes could not be made.
    bool OnCreateClient();
    // The book the window was made for (its views show it).
    int RequestedBook() const { return m_request.book; }
    // The caption "« title »" (the window title of the sub-window).
    void DrawCaption();
    void SavePlacement();
    // The book and the main text's place for the next start.
    void SaveForNextStart(WindowRecord& record) override;
    // command::kToggleContents, kToggleCommentary and kToggleFootnotes.
    void ToggleContents();
    // After the show-contents option changed: the contents column gets its
    // width back when shown, none when hidden.
    void ShowContentsColumn(bool show);
    void ToggleRow(int row);
    // A new picture at the zoom factors in a window neither maximised nor
    // minimised: the window grows (within the main window) and the picture
    // row and column take what the picture view lacks of wanted.
    void FitPicture(const QSize& wanted);
    // Fills the pane splitter with one row, or gives the rows back their sizes.
    void MaximizeRow(int row);
    // A double click on the picture: the picture fills the text side (no
    // attachments, no text rows), or every row and column gets its size back.
    void PictureAlone();
    bool ShowsPictureAlone() const;
    // The sizes for the current client size.
    void ApplyLayout();
    // A double click in the contents list: the contents column fills the
    // window, or gets its width back.
    void WidenContents();
    // Tab (forwards) or Shift+Tab in the contents pane: the next pane of the
    // walk takes the focus.
    void TabFromContents(bool forwards);
    // Everything of the closing but the closing itself: status panes, the
    // views counted out, onClosing told.
    void OnClose();

    CStudy* View(int part) const;
    CStudy* MainView() const { return View(0); }
    QWidget* Contents() const { return m_pContents; }
    QWidget* Picture() const { return m_pPicture; }
    QWidget* Attachments() const { return m_pAttachments; }
    QSplitter* OuterSplitter() const { return m_pOuterSplitter; }
    QSplitter* PaneSplitter() const { return m_pPaneSplitter; }
    QSplitter* PictureSplitter() const { return m_pPictureSplitter; }
    // The row of the pane splitter whose pane holds the focus; -1 none.
    int ActiveRow() const;
    bool ColumnOpen(QSplitter* splitter, int index) const;
    static int SizeOf(QSplitter* splitter, int index);
    static void SetSizeOf(QSplitter* splitter, int index, int size, int giveTo);

    std::string m_strTitle;  // program code
    QString m_strCaption;    // "« title »" with its fields isolated; empty: made from m_strTitle
    vlm::WindowPlacement m_wp;
    // The sub-window's last rectangle while neither maximised nor minimised:
    // what a maximised window restores to and saves as its normal rectangle.
    QRect m_rcNormal;
    int m_nBook = -1;
    bool m_bCreated = false;
    std::uint8_t m_nSlot = 0;
    int m_nContentsWidth = 0, m_nContentsRestore = 0, m_nTextWidth = 0, m_nAttachWidth = 0, m_nPictureWidth = 0;
    std::array<int, 4> m_anRows{};
    bool m_bClosed = false;
    // The main frame's part of the closing (Window-menu item and slot).
    std::function<void(CSplitfrm&)> m_onClosing;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    vlm::reader::BookWindowOptions Options() const;

    const vlm::reader::BookWindowServices m_services;
    const vlm::BookOpenRequest m_request;
    vlm::reader::AttachmentSource* m_pAttachmentSource = nullptr;
    QSplitter* m_pOuterSplitter = nullptr;
    QSplitter* m_pPaneSplitter = nullptr;
    QSplitter* m_pPictureSplitter = nullptr;
    std::array<CStudy*, 3> m_views{};
    QWidget* m_pContents = nullptr;
    QWidget* m_pPicture = nullptr;
    QWidget* m_pAttachments = nullptr;
};
