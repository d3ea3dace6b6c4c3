/*
 * Keeps a book window's picture in one of two forms. The first is the file's bytes with the size
 * read from their header, from which the view's pixels are decoded at the fitted size. The second
 * is a whole decoded CxImage, which operations, undo, saving and the zoom factors need, and
 * EnsureWholePicture makes it on demand. An operation runs on m_worker while a second thread polls
 * its progress. The operation's end is queued to the GUI thread, where Replaced takes the new size
 * and shown pixels. Undo and redo swap m_pPicture with the slot at m_nUndo.
 */
#include "reader/core/demo_doc.h"

#include "platform/image/picture_types.h"
#include "platform/image/scaled_decode.h"

#include <QMetaObject>

#include <chrono>

using vlm::image::CxImage;

CDemoDoc::CDemoDoc(int viewMode, QObject* parent) : QObject(parent), m_nViewMode(viewMode) {}

CDemoDoc::~CDemoDoc() {
    // Sets the picture's escape flag, which the progress loop checks, before the worker is joined.
    if (m_pPicture) m_pPicture->SetEscape(1);
    if (m_worker.joinable()) m_worker.join();
}

void CDemoDoc::Tell(const std::string& text) {
    if (m_showMessage) m_showMessage(text);
}

// After an operation, an undo or a redo: the whole picture is the truth.
void CDemoDoc::Replaced() {
    const bool whole = m_pPicture && m_pPicture->IsValid();
    // With no valid picture the size becomes empty, so HasPicture turns false.
    m_size = whole ? QSize(m_pPicture->GetWidth(), m_pPicture->GetHeight()) : QSize();
    m_shown = QImage();
    m_bShownWhole = false;
    // The operation's worker is done with the picture when its end reaches here.
    Fit();
    emit updateViews(kHintNewPicture);
}

QSize CDemoDoc::FittedSize() const {
    // Empty when a size is unknown or the zoom factors apply, because those paint the whole
    // picture.
    if (m_size.isEmpty() || m_viewport.isEmpty() || m_nViewMode == vlm::reader::kZoomFactors) return {};
    // The same arithmetic as the view's painted size.
    const vlm::reader::Zoom z = vlm::reader::FitZoom(m_nViewMode, m_zoom, m_size.width(), m_size.height(), m_viewport.width(),
                                     m_viewport.height());
    const QSize fitted(static_cast<int>(static_cast<float>(m_size.width()) * z.x),
                       static_cast<int>(static_cast<float>(m_size.height()) * z.y));
    // Only a size smaller than the picture in both directions counts. For example, 4000x3000
    // fitted to an 800x600 view gives 800x600. A fit that would enlarge the picture gives empty,
    // and the whole picture is shown.
    if (fitted.isEmpty() || fitted.width() >= m_size.width() || fitted.height() >= m_size.height()) return {};
    return fitted;
}

bool CDemoDoc::EnsureWholePicture() {
    if (m_pPicture && m_pPicture->IsValid()) return true;
    if (m_bytes.empty()) return false;
    // Decoded with the type and extension kept when the bytes were loaded.
    auto picture = std::make_unique<CxImage>(m_bytes.data(), m_bytes.size(), m_nType, m_strExtension);
    if (!picture->IsValid()) {
        Tell(picture->GetLastError());
        return false;
    }
    picture->SetJpegQualityF(m_fJpegQuality);
    m_pPicture = std::move(picture);
    return true;
}

void CDemoDoc::FitShown() {
    // A running operation owns the picture; its end fits the new one.
    if (!Busy()) Fit();
}

void CDemoDoc::Fit() {
    if (m_size.isEmpty()) return;
    const QSize fitted = FittedSize();
    if (fitted.isEmpty()) {
        // Nothing to do when the whole picture is already shown or cannot be decoded.
        if (m_bShownWhole || !EnsureWholePicture()) return;
        m_shown = m_pPicture->ToQImage();
        m_bShownWhole = true;
        return;
    }
    // The shown pixels already came from the bytes at this size.
    if (!m_bShownWhole && m_shown.size() == fitted) return;
    QImage scaled;
    // A scaled decode of the bytes comes first. Scaling the whole decoded picture is the fallback.
    if (!m_bytes.empty()) scaled = vlm::image::DecodeScaled(m_bytes.data(), m_bytes.size(), m_nType, fitted);
    if (scaled.isNull() && EnsureWholePicture())
        scaled = m_pPicture->ToQImage().scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull()) return;
    m_shown = std::move(scaled);
    m_bShownWhole = false;
}

void CDemoDoc::SetViewportSize(QSize size) {
    if (size == m_viewport) return;
    m_viewport = size;
    FitShown();
}

QImage CDemoDoc::FullImage() {
    if (m_bShownWhole) return m_shown;
    return EnsureWholePicture() ? m_pPicture->ToQImage() : QImage();
}

bool CDemoDoc::LoadImageData(const void* data, std::size_t length, const std::string& name) {
    // Refused while an operation runs, because the worker is using m_pPicture.
    if (Busy()) return false;
    ClearUndo();
    m_pPicture.reset();
    m_bytes.clear();
    m_strPictureName = name;
    m_nType = 0;
    if (length == 0) {
        // With no picture, Replaced empties the size and the shown pixels.
        Replaced();
        return true;
    }
    const auto dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    const int type = vlm::image::TypeOfFileName(name);
    // A picture the view shows smaller than it is: its header gives the
    // size, and only the pixels shown are decoded.
    if (const auto header = vlm::image::HeaderSize(data, length, type)) {
        // m_size is set before FittedSize, which reads it.
        m_bytes.assign(static_cast<const char*>(data), length);
        m_nType = type;
        m_strExtension = extension;
        m_size = *header;
        m_shown = QImage();
        m_bShownWhole = false;
        if (const QSize fitted = FittedSize(); !fitted.isEmpty()) {
            m_shown = vlm::image::DecodeScaled(data, length, type, fitted);
            if (!m_shown.isNull()) {
                emit updateViews(kHintNewPicture);
                return true;
            }
        }
        // When the view would not shrink the picture, or the scaled decode fails, the full decode
        // below takes over. The bytes stay kept.
        m_size = QSize();
    }
    auto picture = std::make_unique<CxImage>(data, length, type, extension);
    if (!picture->IsValid()) {
        const std::string error = picture->GetLastError();
        // The bytes are dropped, so EnsureWholePicture does not try them again.
        m_bytes.clear();
        m_nType = 0;
        // Replaced runs first so that the views are empty when the message shows.
        Replaced();
        Tell(error);
        return false;
    }
    picture->SetJpegQualityF(m_fJpegQuality);
    m_nType = picture->GetType();
    m_pPicture = std::move(picture);
    Replaced();
    return true;
}

void CDemoDoc::ClearUndo() {
    // Every slot, also with a count of 0: the redo pictures of an earlier
    // picture must not come back over a new one.
    if (Busy()) return;
    m_nUndo = 0;
    for (auto& slot : m_aUndo) slot.reset();
}

void CDemoDoc::PushUndo() {
    // When all 30 slots are full, the oldest is dropped by shifting the rest down, and the count
    // becomes 29.
    if (m_nUndo >= kUndoSlots) {
        for (int i = 0; i + 1 < kUndoSlots; ++i) m_aUndo[static_cast<std::size_t>(i)] = std::move(m_aUndo[static_cast<std::size_t>(i) + 1]);
        m_aUndo[kUndoSlots - 1].reset();
        m_nUndo = kUndoSlots - 1;
    }
    // A push discards every redo picture above the count.
    for (int i = m_nUndo; i < kUndoSlots; ++i) m_aUndo[static_cast<std::size_t>(i)].reset();
    if (!m_pPicture) return;
    auto copy = std::make_unique<CxImage>();
    // If the copy fails, no undo entry is made, although the redo slots are already cleared.
    if (!copy->Copy(*m_pPicture, true, true, true)) return;
    m_aUndo[static_cast<std::size_t>(m_nUndo)] = std::move(copy);
    ++m_nUndo;
}

bool CDemoDoc::RunOperation(int command) {
    if (command < kFirstOperation || command > kLastOperation || Busy() || !HasPicture()) return false;
    if (!EnsureWholePicture()) return false;
    // From here the whole picture is the truth: the bytes no longer show it.
    m_bytes.clear();
    // A finished worker must be joined before m_worker is assigned, because assigning to a
    // joinable std::thread terminates the program.
    if (m_worker.joinable()) m_worker.join();
    m_nOperation = command;
    // Set before the worker starts: the worker clears it as its last step.
    m_bWorker.store(true);
    m_bOperating.store(true);
    m_pPicture->SetProgress(0);
    m_pPicture->SetEscape(0);
    m_worker = std::thread([this] { OperationThread(); });
    return true;
}

bool CDemoDoc::Apply(int command) {
    // m_pPicture is not null here, because RunOperation made sure of the whole picture first.
    CxImage& p = *m_pPicture;
    switch (command) {
    case vlm::command::kRotateLeft: return p.RotateLeft();
    case vlm::command::kRotateRight: return p.RotateRight();
    case vlm::command::kMirror: return p.Mirror(false, true);
    case vlm::command::kFlip: return p.Flip(false, true);
    case vlm::command::kNegative: return p.Negative();
    case vlm::command::kGreyScale: return p.GrayScale();
    case vlm::command::kBrighter: return p.Light(10, 0);
    case vlm::command::kDarker: return p.Light(-10, 0);
    case vlm::command::kMoreContrast: return p.Light(0, 10);
    case vlm::command::kLessContrast: return p.Light(0, -10);
    case vlm::command::kSoften: return p.SelectiveBlur(1.0f, 25);
    case vlm::command::kSharpen: return p.UnsharpMask(5.0f, 0.5f, 0);
    case vlm::command::kErode: return p.Erode(3);
    case vlm::command::kDilate: return p.Dilate(3);
    default: return false;
    }
}

void CDemoDoc::OperationThread() {
    // The undo copy is taken on the worker, before the pixels change.
    PushUndo();
    m_progress = std::thread([this] { ProgressThread(); });
    const bool ok = Apply(m_nOperation);
    m_pPicture->SetProgress(100);
    // This ends the progress loop, which is joined before the result is read.
    m_bOperating.store(false);
    if (m_progress.joinable()) m_progress.join();
    const std::string error = ok ? std::string() : m_pPicture->GetLastError();
    // The end reaches the GUI thread queued; the new pixels are taken there.
    QMetaObject::invokeMethod(
        this,
        [this, error] {
            if (!error.empty()) Tell(error);
            Replaced();
        },
        Qt::QueuedConnection);
    // Cleared only after the end was queued. Replaced calls Fit, not FitShown, because Busy can
    // still be true when the queued call runs.
    m_bWorker.store(false);
}

void CDemoDoc::ProgressThread() {
    int last = -1;
    while (m_bOperating.load()) {
        // Polls every 333 ms. A set escape flag or a missing picture ends the loop early.
        std::this_thread::sleep_for(std::chrono::milliseconds(333));
        if (!m_pPicture || m_pPicture->GetEscape()) break;
        const int p = m_pPicture->GetProgress();
        // The first reading is always sent, even 0 ("starting"). Later readings are sent only when
        // above 0.
        if (last == -1 || p > 0) QMetaObject::invokeMethod(this, [this, p] { emit progress(p); }, Qt::QueuedConnection);
        last = p;
    }
    // Every run ends with 100 and then -1, whatever was sent before.
    QMetaObject::invokeMethod(this, [this] { emit progress(100); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, [this] { emit progress(-1); }, Qt::QueuedConnection);
}

void CDemoDoc::WaitForOperation() {
    if (m_worker.joinable()) m_worker.join();
}

bool CDemoDoc::CanUndo() const { return HasPicture() && !Busy() && m_nUndo > 0; }
bool CDemoDoc::CanRedo() const {
    // Redo is possible when the slot at the count still holds a picture that an undo put there.
    return HasPicture() && !Busy() && m_nUndo < kUndoSlots && m_aUndo[static_cast<std::size_t>(m_nUndo)] != nullptr;
}

void CDemoDoc::Undo() {
    if (!CanUndo()) return;
    --m_nUndo;
    // The current picture goes into the slot, so a Redo swaps it back.
    std::swap(m_pPicture, m_aUndo[static_cast<std::size_t>(m_nUndo)]);
    Replaced();
}

void CDemoDoc::Redo() {
    if (!CanRedo()) return;
    std::swap(m_pPicture, m_aUndo[static_cast<std::size_t>(m_nUndo)]);
    ++m_nUndo;
    Replaced();
}

bool CDemoDoc::CanZoomIn() const { return HasPicture() && !Busy() && m_zoom.x < vlm::reader::kZoomMax && m_zoom.y < vlm::reader::kZoomMax; }
bool CDemoDoc::CanZoomOut() const { return HasPicture() && !Busy() && m_zoom.x > vlm::reader::kZoomMin && m_zoom.y > vlm::reader::kZoomMin; }
bool CDemoDoc::CanZoomReset() const { return HasPicture() && !Busy() && !(m_zoom.x == 1.0f && m_zoom.y == 1.0f); }

void CDemoDoc::ZoomIn() {
    if (!vlm::reader::ZoomIn(m_zoom)) return;
    // Any zoom step switches to the zoom-factors mode, where FittedSize is empty and Fit shows the
    // whole picture.
    m_nViewMode = vlm::reader::kZoomFactors;
    FitShown();
    emit updateViews(kHintZoom);
}

void CDemoDoc::ZoomOut() {
    if (!vlm::reader::ZoomOut(m_zoom)) return;
    m_nViewMode = vlm::reader::kZoomFactors;
    FitShown();
    emit updateViews(kHintZoom);
}

void CDemoDoc::ZoomReset() {
    m_zoom = {};
    m_nViewMode = vlm::reader::kZoomFactors;
    FitShown();
    // Sent with the new-picture hint, not the zoom hint.
    emit updateViews(kHintNewPicture);
}

void CDemoDoc::SetViewMode(int mode) {
    m_nViewMode = mode;
    FitShown();
    emit updateViews(kHintMode);
}

bool CDemoDoc::WantsGifWarning(const std::string& path) {
    // The whole picture is decoded because its bit depth is needed.
    return HasPicture() && vlm::image::TypeOfFileName(path) == vlm::image::kTypeGif && EnsureWholePicture() &&
           m_pPicture->GetBpp() > 8;
}

bool CDemoDoc::OnSaveDocument(const std::string& path, std::string& error) {
    const int type = vlm::image::TypeOfFileName(path);
    // No error text is set for a missing picture or an unknown extension.
    if (!HasPicture() || type == vlm::image::kTypeUnknown) return false;
    if (!EnsureWholePicture()) {
        error = "the picture cannot be decoded";
        return false;
    }
    // m_fJpegQuality is public and may have changed since the picture was decoded.
    m_pPicture->SetJpegQualityF(m_fJpegQuality);
    if (m_pPicture->Save(path, type)) return true;
    error = m_pPicture->GetLastError();
    return false;
}
