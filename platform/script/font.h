#pragma once
// One font face at one pixel size, as both the shaper and the painter see it:
// HarfBuzz shapes with the face's own tables and QRawFont draws the glyphs, so
// glyph numbers agree by construction.
#include <hb.h>

#include <QRawFont>
#include <QString>

#include <memory>

namespace vlm {

class WordShapeCache;

class ScriptFont {
public:
    // Null when the raw font is not valid.
    static std::shared_ptr<const ScriptFont> fromRawFont(const QRawFont& rawFont);
    // A face from a font file (the first face of it) at a pixel size.
    static std::shared_ptr<const ScriptFont> fromFile(const QString& path, qreal pixelSize);
    ~ScriptFont();
    ScriptFont(const ScriptFont&) = delete;
    ScriptFont& operator=(const ScriptFont&) = delete;

    const QRawFont& rawFont() const { return m_rawFont; }
    hb_font_t* hbFont() const { return m_hbFont; }
    qreal pixelSize() const { return m_rawFont.pixelSize(); }
    qreal ascent() const { return m_rawFont.ascent(); }
    qreal descent() const { return m_rawFont.descent(); }
    QString familyName() const { return m_rawFont.familyName(); }
    bool hasGlyph(char32_t codePoint) const;
    // What shaping in this face has remembered (word_cache.h).
    WordShapeCache& words() const { return *m_words; }

private:
    explicit ScriptFont(const QRawFont& rawFont);
    QRawFont m_rawFont;
    hb_face_t* m_hbFace = nullptr;
    hb_font_t* m_hbFont = nullptr;
    std::unique_ptr<WordShapeCache> m_words;
};

}  // namespace vlm
