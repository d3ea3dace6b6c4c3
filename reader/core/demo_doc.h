#pragma once
// The picture of a book window: the current picture with the name it came
// under, 30 undo pictures (redo brings back the ones above the count), the
// zoom and view mode of the picture view, and the one picture operation
// that may run on a worker thread while a second thread reports progress.
// Every notification reaches the GUI thread queued: no thread waits on it.
// A new picture is decoded at the size the view shows it when the view
// fits it; the whole picture is decoded only when an operation, a save, a
// print or the zoom factors need it.
#include "app/core/command_numbers.h"
#include "platform/image/cx_image.h"
#include "reader/core/picture_zoom.h"

#include <QImage>
#include <QObject>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class CDemoDoc : public QObject {
    Q_OBJECT
public:
    static constexpr int kUndoSlots = 30;
    // Hints of the views' update.
    static constexpr int kHintNewPicture = 1045, kHintZoom = 1046, kHintMode = 0;
    // The operations' commands.
    static constexpr int kFirstOperation = vlm::command::kRotateLeft, kLastOperation = vlm::command::kDilate;

    explicit CDemoDoc(int viewMode = 0, QObject* parent = nullptr);
    ~CDemoDoc() override;

    // Replaces the picture by one decoded from the bytes, of the type of
    // name's extension, and empties the undo store; length 0 empties it. False when it cannot be
    // decoded (the reason went to m_showMessage).
    bool LoadImageData(const void* data, std::size_t length, const std::string& name);
    void ClearUndo();
    void PushUndo();

    // The operations (Rotate Left to Dilate): starts one on a worker; false when one runs or there is no picture.
    bool RunOperation(int command);
    bool Busy() const { return m_bWorker.load(); }
    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    void ZoomIn();
    void ZoomOut();
    void ZoomReset();
    void SetViewMode(int mode);
    bool CanZoomIn() const;
    bool CanZoomOut() const;
    bool CanZoomReset() const;

    // Saves the picture as path's extension; false (and the reason) when the
    // type is unknown or the kit fails. An existing file is replaced only by
    // a complete new one.
    bool OnSaveDocument(const std::string& path, std::string& error);
    // True for a picture of more than 8 bits saved as GIF (the warning before).
    bool WantsGifWarning(const std::string& path);

    // Waits for a running operation (tests, and the benchmark).
    void WaitForOperation();

    bool HasPicture() const { return !m_size.isEmpty(); }
    // The whole picture once it was decoded (null before an operation, a
    // save, a print or the zoom factors needed it).
    const vlm::image::CxImage* Picture() const { return m_pPicture.get(); }
    int PictureType() const { return m_nType; }
    // The picture's own pixel size, whatever size its shown pixels have.
    QSize PictureDimensions() const { return m_size; }
    // The pixels the views paint: replaced on the GUI thread only, so a view
    // never reads a picture an operation is changing. When the view fits
    // the picture they are decoded at the fitted size.
    const QImage& Shown() const { return m_shown; }
    // The view's client size: the shown pixels follow it in the fit modes.
    void SetViewportSize(QSize size);
    // Decodes the shown pixels again when the view mode, zoom or client
    // size asks for another size than they have.
    void FitShown();
    // The whole picture's pixels (decoded now when not yet), for printing.
    QImage FullImage();
    const std::string& PictureName() const { return m_strPictureName; }
    int UndoCount() const { return m_nUndo; }

    int m_nViewMode = 0;
    vlm::reader::Zoom m_zoom;
    float m_fJpegQuality = 100.0f;

    // A message for the user (the kit's error text); called on the GUI thread.
    std::function<void(const std::string& text)> m_showMessage;

signals:
    void updateViews(int hint);
    // 0 starting, 1-100 percent, -1 done.
    void progress(int percent);

private:
    void Replaced();
    // The size the view paints the picture at when that is smaller than the
    // picture; an empty size when the whole picture is painted.
    QSize FittedSize() const;
    // Decodes the whole picture from the kept bytes; false (and the reason
    // told) when that fails.
    bool EnsureWholePicture();
    void Fit();
    void OperationThread();
    void ProgressThread();
    bool Apply(int command);
    void Tell(const std::string& text);

    std::unique_ptr<vlm::image::CxImage> m_pPicture;
    std::string m_strPictureName;
    std::array<std::unique_ptr<vlm::image::CxImage>, kUndoSlots> m_aUndo;
    int m_nUndo = 0;
    // The bytes of a picture no operation changed yet: the shown pixels are
    // decoded from them at any size, the whole picture when needed.
    std::string m_bytes;
    int m_nType = 0;
    std::string m_strExtension;
    QSize m_size, m_viewport;
    QImage m_shown;
    bool m_bShownWhole = false;
    int m_nOperation = 0;
    std::atomic<bool> m_bWorker{false};
    // The operation itself runs; the progress thread polls while it does.
    std::atomic<bool> m_bOperating{false};
    std::thread m_worker, m_progress;
};
