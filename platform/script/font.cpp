/*
 * Builds a ScriptFont: a HarfBuzz face reads tables on demand from the QRawFont held inside the
 * object, and a HarfBuzz font over that face is scaled to the raw font's pixel size. The factory
 * turns away invalid raw fonts, non-positive sizes and faces in which HarfBuzz finds no glyphs.
 */
#include "platform/script/font.h"

#include "platform/script/word_cache.h"

#include <QByteArray>

#include <cmath>

namespace vlm {
namespace {

// HarfBuzz asks for tables one by one; they come from the raw font, which
// also covers fonts the program added from its own files.
hb_blob_t* referenceTable(hb_face_t*, hb_tag_t tag, void* userData) {
    const auto* rawFont = static_cast<const QRawFont*>(userData);
    // The tag holds the four letters of the table name, high byte first, and is split back into
    // them here.
    char name[4] = {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16), static_cast<char>(tag >> 8),
                    static_cast<char>(tag)};
    // A heap copy owned by the blob: the destroy callback deletes it when HarfBuzz releases the
    // blob, so the table data outlives this call.
    auto* data = new QByteArray(rawFont->fontTable(name));
    // An empty result means the raw font has no such table; returning null reports it as missing.
    if (data->isEmpty()) {
        delete data;
        return nullptr;
    }
    return hb_blob_create(data->constData(), static_cast<unsigned>(data->size()), HB_MEMORY_MODE_READONLY, data,
                          [](void* p) { delete static_cast<QByteArray*>(p); });
}

}  // namespace

ScriptFont::ScriptFont(const QRawFont& rawFont) : m_rawFont(rawFont) {
    // userData is the address of the member m_rawFont, so the face reads tables only while this
    // object lives, which is why it can be neither copied nor moved.
    m_hbFace = hb_face_create_for_tables(referenceTable, &m_rawFont, nullptr);
    m_hbFont = hb_font_create(m_hbFace);
    // Positions come out in 1/64 pixel.
    const int scale = static_cast<int>(std::lround(m_rawFont.pixelSize() * 64));
    hb_font_set_scale(m_hbFont, scale, scale);
    m_words = std::make_unique<WordShapeCache>(m_hbFont);
}

ScriptFont::~ScriptFont() {
    // The word cache is released first because it was built on m_hbFont; the font is then
    // destroyed before the face it refers to.
    m_words.reset();
    hb_font_destroy(m_hbFont);
    hb_face_destroy(m_hbFace);
}

std::shared_ptr<const ScriptFont> ScriptFont::fromRawFont(const QRawFont& rawFont) {
    if (!rawFont.isValid() || rawFont.pixelSize() <= 0) return nullptr;
    std::shared_ptr<const ScriptFont> font(new ScriptFont(rawFont));
    // A face whose tables HarfBuzz cannot read reports zero glyphs and is refused; the shared_ptr
    // frees the object on return.
    if (hb_face_get_glyph_count(font->m_hbFace) == 0) return nullptr;
    return font;
}

std::shared_ptr<const ScriptFont> ScriptFont::fromFile(const QString& path, qreal pixelSize) {
    return fromRawFont(QRawFont(path, pixelSize));
}

bool ScriptFont::hasGlyph(char32_t codePoint) const {
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the empty box, so a code point that maps to it counts as missing.
    return hb_font_get_nominal_glyph(m_hbFont, codePoint, &glyph) && glyph != 0;
}

}  // namespace vlm
