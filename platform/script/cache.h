#pragma once
// What shaping keeps per text style: the style's face at the size it has on
// one device, and its line metrics. Each style owns one; the one-line drawer
// shares them through a small process-wide table.
#include "platform/script/font.h"

#include <QFont>

#include <memory>

class QPaintDevice;

namespace vlm {

class ScriptCache {
public:
    // The face Qt picks for font on device (the screen when null).
    explicit ScriptCache(const QFont& font, const QPaintDevice* device = nullptr);

    // Shared caches of recently used fonts, for callers without a style.
    static std::shared_ptr<ScriptCache> shared(const QFont& font, const QPaintDevice* device = nullptr);

    bool isValid() const { return m_primary != nullptr; }
    const std::shared_ptr<const ScriptFont>& primary() const { return m_primary; }
    const QFont& font() const { return m_font; }
    qreal ascent() const { return m_ascent; }
    qreal descent() const { return m_descent; }
    // Whole pixels of one line: ascent plus descent, each rounded up.
    int height() const { return m_height; }

    // Runs are shaped piece by piece through each face's memory of shaped
    // words; switched off, every run is shaped whole (what the pieces must
    // add up to).
    bool shapesByWord() const { return m_shapesByWord; }
    void setShapesByWord(bool on) { m_shapesByWord = on; }

private:
    QFont m_font;
    std::shared_ptr<const ScriptFont> m_primary;
    qreal m_ascent = 0;
    qreal m_descent = 0;
    int m_height = 0;
    bool m_shapesByWord = true;
};

// Frees a style's cache; the next shaping makes a new one.
inline void ScriptFreeCache(std::unique_ptr<ScriptCache>& cache) { cache.reset(); }

}  // namespace vlm
