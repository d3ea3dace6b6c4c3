#pragma once
// The picture view of a book window: the document's picture on a hatched
// background, at the zoom factors or fitted to the view, panned with the
// hand cursors, zoomed with Ctrl and the wheel, scrolled in step with the
// text, printed and previewed.
#include <QAbstractScrollArea>
#include <QCursor>
#include <QPoint>

#include <functional>
#include <string>

class CDemoDoc;
class QImage;
class QPainter;
class QPrinter;

class CDemoView : public QAbstractScrollArea {
    Q_OBJECT
public:
    CDemoView(CDemoDoc& doc, QWidget* parent = nullptr);

    CDemoDoc& Document() { return m_doc; }
    // Loads attachment bytes into the document under name (empty: no picture).
    bool ShowAttachmentImage(const std::string& bytes, const std::string& name);
    void ScrollToFraction(float fraction);
    void OnUpdate(int hint);
    void OnPrint();
    void OnPrintPreview();
    // Draws the picture for the printer: as large as fits 98 % of the page, centred.
    void PrintPicture(QPrinter& printer);
    // The same for any picture (an attachment printed from the appendices).
    static void PrintPicture(QPrinter& printer, const QImage& picture);

    // Ctrl+Page Up/Down, Ctrl+Home/End: previous, next, first and last attachment.
    std::function<void(int command)> m_sendToFrame;
    // A right click (or the context-menu key): the frame's picture menu at a screen point.
    std::function<void(const QPoint& globalPos)> m_contextMenu;
    // Tab and Shift+Tab: the window moves the focus on.
    std::function<void(bool forwards)> m_tab;
    // A new picture at the zoom factors: the book window grows so that the
    // view holds the given size (the picture with a small margin).
    std::function<void(const QSize& wanted)> m_fitWindow;
    // A left double click: the book window shows the picture alone, or
    // gives the other panes back.
    std::function<void()> m_pictureAlone;
    // The hand over the picture and the grab while it is dragged.
    void SetCursors(const QCursor& hand, const QCursor& grab);
    // Status pane 1 (the progress of an operation).
    std::function<void(const QString& text)> m_status;
    QString m_progressZero;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    QSize PictureSize() const;
    void UpdateScrollRange();
    void OnProgress(int percent);
    void ShowContextMenu(const QPoint& point);

    CDemoDoc& m_doc;
    bool m_bDrag = false;
    QPoint m_ptDown, m_ptScrollAtDown, m_ptLastUp;
    bool m_bPreviewAllowed = true;
    QCursor m_hand{Qt::OpenHandCursor}, m_grab{Qt::ClosedHandCursor};
};
