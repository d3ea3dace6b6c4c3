/*
 * Wraps one ImageMagick picture behind the pointer m_p; an empty pointer means no picture, and the
 * getters then answer 0 or empty. Decode and CreateFromImage first clear the picture, type and
 * last error, so a failure leaves no picture and the reason in m_strLastError. Every edit goes
 * through Run, which makes the pixels the picture's own, reports progress into m_nProgress and
 * stops when m_nEscape is set. Encode turns the picture into file bytes, Save writes them through
 * a save file, and ToQImage gives pixels for display.
 */
#include "platform/image/cx_image.h"

#include "platform/image/image_policy.h"
#include "platform/image/picture_types.h"
#include "platform/image/raw_codec.h"
#include "platform/image/ska_codec.h"

#include <Magick++.h>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

using MagickCore::Quantum;  // QuantumRange names it unqualified

namespace vlm::image {

struct CxImage::Impl {
    Magick::Image image;
};

namespace {

// Progress of ImageMagick's loops to the picture's value; a set escape flag stops them.
MagickCore::MagickBooleanType monitor(const char*, const MagickCore::MagickOffsetType offset,
                                      const MagickCore::MagickSizeType span, void* client) {
    // client is the address of Run's pair: the progress counter first, the escape flag second.
    auto* flags = static_cast<std::pair<std::atomic<int>*, std::atomic<int>*>*>(client);
    // Offset 50 of span 200 stores 25; the value is capped at 99, so 100 never comes from here.
    if (span > 0) flags->first->store(static_cast<int>(std::min<MagickCore::MagickSizeType>(99, 100 * offset / span)));
    // Answering false tells ImageMagick to abandon the operation.
    return flags->second->load() ? MagickCore::MagickFalse : MagickCore::MagickTrue;
}

}  // namespace

// EnsureImageKit's result is ignored here; Decode and CreateFromImage check it again.
CxImage::CxImage() { EnsureImageKit(); }

CxImage::CxImage(const void* data, std::size_t size, int type, std::string_view extension) : CxImage() {
    Decode(data, size, type, extension);
}

CxImage::~CxImage() = default;

void CxImage::Fail(std::string text) { m_strLastError = std::move(text); }

bool CxImage::Decode(const void* data, std::size_t size, int type, std::string_view extension) {
    // These are cleared before anything else, so every failure below leaves no picture.
    m_p.reset();
    m_nType = 0;
    m_strLastError.clear();
    if (!EnsureImageKit()) {
        Fail("the picture decoders are not set up");
        return false;
    }
    if (!data || size == 0) {
        Fail("no picture data");
        return false;
    }
    // The decoders return a width, a height and packed RGB at three bytes per pixel, which
    // ImageMagick reads as raw pixels.
    if (type == kTypeSka || type == kTypeRaw) {
        // The two types ImageMagick has no coder of its own for come as RGB pixels.
        std::string error;
        int width = 0, height = 0;
        std::string rgb;
        if (type == kTypeSka) {
            if (auto pixels = DecodeSka(data, size, error)) {
                width = pixels->width;
                height = pixels->height;
                rgb = std::move(pixels->rgb);
            }
        } else if (auto pixels = DecodeRaw(data, size, error)) {
            width = pixels->width;
            height = pixels->height;
            rgb = std::move(pixels->rgb);
        }
        // Empty pixels mean the decoder failed, and its error text becomes the reason.
        if (rgb.empty()) {
            Fail(error);
            return false;
        }
        auto impl = std::make_unique<Impl>();
        try {
            impl->image.read(static_cast<std::size_t>(width), static_cast<std::size_t>(height), "RGB",
                             Magick::CharPixel, rgb.data());
            // Ska pictures are made palette-based, so GetBpp reports a palette depth for them.
            if (type == kTypeSka) impl->image.type(Magick::PaletteType);
        } catch (const Magick::Exception& e) {
            Fail(e.what());
            return false;
        }
        m_p = std::move(impl);
        m_nType = type;
        return true;
    }
    // CoderOf gives ImageMagick's coder name from the type and extension; an empty name means
    // unknown.
    const std::string coder = CoderOf(type, extension);
    if (coder.empty()) {
        Fail("unknown picture type");
        return false;
    }
    auto impl = std::make_unique<Impl>();
    try {
        // Warnings are not thrown as exceptions; only errors end the read.
        impl->image.quiet(true);
        // The coder is named, so ImageMagick reads the bytes with it alone;
        // and only the first frame of a picture list is decoded.
        impl->image.magick(coder);
        impl->image.subImage(0);
        impl->image.subRange(1);
        impl->image.read(Magick::Blob(data, size));
        // A read that yields no pixels counts as a failure as well.
        if (impl->image.columns() == 0 || impl->image.rows() == 0) {
            Fail("the picture has no pixels");
            return false;
        }
    } catch (const Magick::Exception& e) {
        Fail(e.what());
        return false;
    } catch (const std::exception& e) {
        Fail(e.what());
        return false;
    }
    m_p = std::move(impl);
    m_nType = type;
    return true;
}

bool CxImage::CreateFromImage(const QImage& pixels) {
    m_p.reset();
    m_nType = 0;
    m_strLastError.clear();
    if (!EnsureImageKit() || pixels.isNull()) {
        Fail("no pixels");
        return false;
    }
    // Alpha is dropped, and each row is copied on its own because scan lines may carry padding
    // past width*3 bytes.
    const QImage rgb = pixels.convertToFormat(QImage::Format_RGB888);
    std::string packed;
    packed.reserve(static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height()) * 3);
    for (int y = 0; y < rgb.height(); ++y)
        packed.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), static_cast<std::size_t>(rgb.width()) * 3);
    auto impl = std::make_unique<Impl>();
    try {
        impl->image.read(static_cast<std::size_t>(rgb.width()), static_cast<std::size_t>(rgb.height()), "RGB",
                         Magick::CharPixel, packed.data());
    } catch (const Magick::Exception& e) {
        Fail(e.what());
        return false;
    }
    m_p = std::move(impl);
    return true;
}

bool CxImage::IsValid() const { return m_p != nullptr; }
int CxImage::GetWidth() const { return m_p ? static_cast<int>(m_p->image.columns()) : 0; }
int CxImage::GetHeight() const { return m_p ? static_cast<int>(m_p->image.rows()) : 0; }

// Palette pictures report by colour count: 2 colours give 1, 16 give 4 and anything more gives 8;
// grey gives 8 and all else 24.
int CxImage::GetBpp() const {
    if (!m_p) return 0;
    const MagickCore::Image* img = m_p->image.constImage();
    if (img->storage_class == MagickCore::PseudoClass && img->colors > 0)
        return img->colors <= 2 ? 1 : img->colors <= 16 ? 4 : 8;
    if (img->colorspace == MagickCore::GRAYColorspace) return 8;
    return 24;
}

// The three flags are ignored; the whole picture is copied.
bool CxImage::Copy(const CxImage& src, bool, bool, bool) {
    m_strLastError.clear();
    if (!src.m_p) {
        m_p.reset();
        m_nType = 0;
        return false;
    }
    try {
        auto impl = std::make_unique<Impl>();
        impl->image = src.m_p->image;
        // Assigning a Magick::Image shares its pixels; modifyImage makes this copy its own before
        // src or this one changes.
        impl->image.modifyImage();  // a copy of its own, not shared with src
        m_p = std::move(impl);
    } catch (const Magick::Exception& e) {
        Fail(e.what());
        return false;
    }
    // The type and codec options are copied only after the pixels were.
    m_nType = src.m_nType;
    m_fJpegQuality = src.m_fJpegQuality;
    m_nJpegOption = src.m_nJpegOption;
    m_nRawOption = src.m_nRawOption;
    return true;
}

// Only JPEG and RAW keep an option; any other type is ignored, and GetCodecOption answers 0 for
// it.
void CxImage::SetCodecOption(unsigned option, int type) {
    if (type == kTypeJpg) m_nJpegOption = option;
    else if (type == kTypeRaw) m_nRawOption = option;
}

unsigned CxImage::GetCodecOption(int type) const {
    return type == kTypeJpg ? m_nJpegOption : type == kTypeRaw ? m_nRawOption : 0;
}

std::optional<std::string> CxImage::Encode(int type, std::string_view extension) {
    m_strLastError.clear();
    if (!m_p) {
        Fail("no picture");
        return std::nullopt;
    }
    // Ska goes through its own encoder, which takes the pixels as a QImage and writes its reason
    // into m_strLastError.
    if (type == kTypeSka) {
        const QImage pixels = ToQImage();
        auto bytes = EncodeSka(pixels, m_strLastError);
        return bytes;
    }
    const std::string coder = CoderOf(type, extension);
    // WMF and RAW are refused even when a coder name exists for them.
    if (coder.empty() || type == kTypeWmf || type == kTypeRaw) {
        Fail("pictures of this type cannot be saved");
        return std::nullopt;
    }
    try {
        Magick::Image out = m_p->image;
        out.quiet(true);
        // The quality is clamped to 1..100 and truncated: 0 gives 1, and 85.7 gives 85.
        if (type == kTypeJpg) out.quality(static_cast<std::size_t>(std::clamp(m_fJpegQuality, 1.0f, 100.0f)));
        Magick::Blob blob;
        out.write(&blob, coder);
        return std::string(static_cast<const char*>(blob.data()), blob.length());
    } catch (const Magick::Exception& e) {
        Fail(e.what());
        return std::nullopt;
    }
}

bool CxImage::Save(const std::string& path, int type) {
    const QFileInfo info(QString::fromStdString(path));
    auto bytes = Encode(type, info.suffix().toStdString());
    if (!bytes) return false;
    // QSaveFile writes a temporary file and replaces the target only on commit, so a failed save
    // leaves the old file in place.
    QSaveFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes->data(), static_cast<qint64>(bytes->size())) !=
                                                 static_cast<qint64>(bytes->size())) {
        Fail(file.errorString().toStdString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        Fail(file.errorString().toStdString());
        return false;
    }
    return true;
}

// Runs one ImageMagick edit with progress and escape wired in; the failure text starts with what,
// and a stop reads as "stopped" rather than ImageMagick's message.
template <class Operation>
bool CxImage::Run(const char* what, Operation&& op) {
    m_strLastError.clear();
    if (!m_p) {
        Fail(std::string(what) + ": no picture");
        return false;
    }
    // The pair lives on this stack frame, so the monitor is removed again before returning, both
    // on success and on a Magick exception.
    std::pair<std::atomic<int>*, std::atomic<int>*> flags{&m_nProgress, &m_nEscape};
    try {
        m_p->image.quiet(true);
        // Unshares the pixels first, so a picture copied from this one is not changed with it.
        m_p->image.modifyImage();
        MagickCore::SetImageProgressMonitor(m_p->image.image(), monitor, &flags);
        op(m_p->image);
        MagickCore::SetImageProgressMonitor(m_p->image.image(), nullptr, nullptr);
    } catch (const Magick::Exception& e) {
        if (m_p) MagickCore::SetImageProgressMonitor(m_p->image.image(), nullptr, nullptr);
        Fail(std::string(what) + ": " + (m_nEscape.load() ? "stopped" : e.what()));
        return false;
    }
    // An escape may end the loop without an exception, so it is checked again here.
    if (m_nEscape.load()) {
        Fail(std::string(what) + ": stopped");
        return false;
    }
    return true;
}

// Rotating by -90 degrees turns anticlockwise; flop mirrors left to right, and flip mirrors top to
// bottom.
bool CxImage::RotateLeft() { return Run("rotate left", [](Magick::Image& i) { i.rotate(-90); }); }
bool CxImage::RotateRight() { return Run("rotate right", [](Magick::Image& i) { i.rotate(90); }); }
bool CxImage::Mirror(bool, bool) { return Run("mirror", [](Magick::Image& i) { i.flop(); }); }
bool CxImage::Flip(bool, bool) { return Run("flip", [](Magick::Image& i) { i.flip(); }); }
bool CxImage::Negative() { return Run("negative", [](Magick::Image& i) { i.negate(); }); }

bool CxImage::GrayScale() {
    return Run("grey scale", [](Magick::Image& i) {
        // Applies the Rec. 601 luma weights, then marks the picture as grey.
        i.grayscale(MagickCore::Rec601LumaPixelIntensityMethod);
        i.type(Magick::GrayscaleType);
    });
}

bool CxImage::Light(long brightness, long contrast) {
    // One linear function on the colour channels, clamped once (not
    // per step, as a multiply followed by an add would be).
    const double c = (100.0 + static_cast<double>(contrast)) / 100.0;
    // Channels run from 0 to 1, so the function is c*x + b. Contrast 0 and brightness 0 give 1*x +
    // 0, brightness 51 adds 0.2, and contrast 50 gives 1.5*x - 0.25, which leaves middle grey 128
    // where it was.
    const double parameters[2] = {c, (128.0 - 128.0 * c + static_cast<double>(brightness)) / 255.0};
    return Run("brightness and contrast", [&](Magick::Image& i) {
        MagickCore::ExceptionInfo* e = MagickCore::AcquireExceptionInfo();
        const auto channels = static_cast<MagickCore::ChannelType>(MagickCore::RedChannel | MagickCore::GreenChannel |
                                                                    MagickCore::BlueChannel);
        const bool ok = MagickCore::FunctionImageChannel(i.image(), channels, MagickCore::PolynomialFunction, 2,
                                                         parameters, e) == MagickCore::MagickTrue;
        // The reason is taken before the exception info is destroyed, then thrown as a Magick
        // error so that Run reports it.
        const std::string reason = e->reason ? e->reason : "failed";
        MagickCore::DestroyExceptionInfo(e);
        if (!ok) throw Magick::ErrorOption(reason);
    });
}

bool CxImage::SelectiveBlur(float radius, unsigned char threshold) {
    // The 0..255 threshold is scaled to the quantum range: 255 gives QuantumRange, and 0 gives 0.
    const double t = static_cast<double>(threshold) * QuantumRange / 255.0;
    return Run("selective blur", [&](Magick::Image& i) { i.selectiveBlur(0.0, static_cast<double>(radius), t); });
}

bool CxImage::UnsharpMask(float radius, float amount, int threshold) {
    return Run("unsharp mask", [&](Magick::Image& i) {
        // The radius is passed as sigma, and radius 0 lets ImageMagick choose; the threshold
        // becomes a fraction, so 51 gives 0.2.
        i.unsharpmask(0.0, static_cast<double>(radius), static_cast<double>(amount), static_cast<double>(threshold) / 255.0);
    });
}

bool CxImage::Erode(long ksize) {
    // The kernel is half the kernel size, at least 1: ksize 5 gives Square:2, and ksize 1 gives
    // Square:1.
    const std::string kernel = "Square:" + std::to_string(std::max(1L, ksize / 2));
    return Run("erode", [&](Magick::Image& i) { i.morphology(MagickCore::ErodeMorphology, kernel, 1); });
}

bool CxImage::Dilate(long ksize) {
    const std::string kernel = "Square:" + std::to_string(std::max(1L, ksize / 2));
    return Run("dilate", [&](Magick::Image& i) { i.morphology(MagickCore::DilateMorphology, kernel, 1); });
}

QImage CxImage::ToQImage() const {
    if (!m_p) return {};
    const int w = GetWidth(), h = GetHeight();
    // The QImage is null when it cannot be allocated, and the caller then gets an empty image.
    QImage out(w, h, QImage::Format_ARGB32);
    if (out.isNull()) return {};
    try {
        // Format_ARGB32 lies in memory as B, G, R, A on this little-endian machine.
        Magick::Image copy = m_p->image;
        // ARGB32 rows are exactly width*4 bytes, so one write fills the whole block.
        copy.write(0, 0, static_cast<std::size_t>(w), static_cast<std::size_t>(h), "BGRA", Magick::CharPixel, out.bits());
    } catch (const Magick::Exception&) {
        return {};
    }
    return out;
}

}  // namespace vlm::image
