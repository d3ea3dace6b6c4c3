/*
 * Builds a shaping cache per font and device, and shares recent ones through a mutex-guarded,
 * most-recent-first list of at most 32 entries, keyed by the font's key and the device's vertical
 * DPI.
 */
#include "platform/script/cache.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <cmath>
#include <list>
#include <mutex>

namespace vlm {

ScriptCache::ScriptCache(const QFont& font, const QPaintDevice* device)
    : m_font(device ? QFont(font, device) : font) {
    m_primary = ScriptFont::fromRawFont(QRawFont::fromFont(m_font));
    const QFontMetricsF metrics(m_font);
    // Metrics come from the raw font when one was made, else from Qt's metrics.
    m_ascent = m_primary ? m_primary->ascent() : metrics.ascent();
    m_descent = m_primary ? m_primary->descent() : metrics.descent();
    // Ascent 11.2 and descent 3.1 give 12 + 4 = 16.
    m_height = static_cast<int>(std::ceil(m_ascent) + std::ceil(m_descent));
}

std::shared_ptr<ScriptCache> ScriptCache::shared(const QFont& font, const QPaintDevice* device) {
    static std::mutex mutex;
    static std::list<std::pair<QString, std::shared_ptr<ScriptCache>>> recent;  // most recent first
    // A null device uses DPI 0, so screen caches are keyed apart from device ones.
    const int dpi = device ? device->logicalDpiY() : 0;
    const QString key = font.key() + QLatin1Char('@') + QString::number(dpi);
    std::lock_guard lock(mutex);
    for (auto it = recent.begin(); it != recent.end(); ++it) {
        if (it->first != key) continue;
        recent.splice(recent.begin(), recent, it);
        return recent.front().second;
    }
    recent.emplace_front(key, std::make_shared<ScriptCache>(font, device));
    // An evicted cache lives on for as long as callers still hold it.
    if (recent.size() > 32) recent.pop_back();
    return recent.front().second;
}

}  // namespace vlm
