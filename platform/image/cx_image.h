#pragma once
// The image kit: one picture over ImageMagick. Decoded from memory by type
// (each type goes to its own decoder, never sniffed), encoded by type, and
// changed in place by the picture operations. Long operations write their
// progress (0-100) and stop early when the escape flag is set; both are
// read and written across threads. Failures leave a text in GetLastError.
#include <QImage>

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vlm::image {

class CxImage {
public:
    CxImage();
    // Decodes size bytes as a picture of type (the extension picks among a
    // type's variants, as "cur" of ICO); IsValid tells whether it worked.
    CxImage(const void* data, std::size_t size, int type, std::string_view extension = {});
    ~CxImage();
    CxImage(const CxImage&) = delete;
    CxImage& operator=(const CxImage&) = delete;

    bool Decode(const void* data, std::size_t size, int type, std::string_view extension = {});
    // A picture of the given pixels (drawn pictures: the sample library, benchmarks).
    bool CreateFromImage(const QImage& pixels);
    bool IsValid() const;
    const std::string& GetLastError() const { return m_strLastError; }
    int GetWidth() const;
    int GetHeight() const;
    // 1, 4 or 8 for palette and grey pictures, 24 for colour.
    int GetBpp() const;
    int GetType() const { return m_nType; }

    // A copy of src (pixels, selection and alpha travel together here).
    bool Copy(const CxImage& src, bool pixels = true, bool selection = true, bool alpha = true);
    // The encoded bytes of the picture as type; nothing on failure.
    std::optional<std::string> Encode(int type, std::string_view extension = {});
    // Encodes first and only then replaces path (through a temporary file
    // beside it), so a failed save leaves an existing file as it was.
    bool Save(const std::string& path, int type);
    void SetJpegQualityF(float quality) { m_fJpegQuality = quality; }
    float GetJpegQualityF() const { return m_fJpegQuality; }
    void SetCodecOption(unsigned option, int type);
    unsigned GetCodecOption(int type) const;

    int GetProgress() const { return m_nProgress.load(); }
    void SetProgress(int percent) { m_nProgress.store(percent); }
    int GetEscape() const { return m_nEscape.load(); }
    void SetEscape(int escape) { m_nEscape.store(escape); }

    bool RotateLeft();
    bool RotateRight();
    bool Mirror(bool bMirrorSelection = false, bool bMirrorAlpha = true);
    bool Flip(bool bFlipSelection = false, bool bFlipAlpha = true);
    bool Negative();
    bool GrayScale();
    // Brightness (-255..255) and contrast (-100..100): out = (in - 128) * (100 + contrast) / 100 + 128 + brightness.
    bool Light(long brightness, long contrast = 0);
    bool SelectiveBlur(float radius, unsigned char threshold);
    bool UnsharpMask(float radius, float amount, int threshold);
    bool Erode(long ksize);
    bool Dilate(long ksize);

    // The pixels for painting (32-bit ARGB); a null image without a picture.
    QImage ToQImage() const;

private:
    struct Impl;
    template <class Operation>
    bool Run(const char* what, Operation&& op);
    void Fail(std::string text);

    std::unique_ptr<Impl> m_p;
    int m_nType = 0;
    std::string m_strLastError;
    float m_fJpegQuality = 100.0f;
    unsigned m_nJpegOption = 0, m_nRawOption = 0;
    std::atomic<int> m_nProgress{0};
    std::atomic<int> m_nEscape{0};
};

}  // namespace vlm::image
