/*
 * Keeps per-face shaping results under one mutex in two generations of hash maps: a lookup tries
 * the newer first, and an entry found in the older moves into the newer so it outlives the next
 * rollover. Blank-reach analyses are kept per script and direction for the cache's lifetime.
 */
#include "platform/script/word_cache.h"

#include "platform/script/shape.h"

#include <functional>
#include <string_view>

namespace vlm {

std::size_t ShapedPieceKeyHash::operator()(const ShapedPieceKeyView& key) const {
    const std::size_t text = std::hash<std::u16string_view>()(key.text);
    // Script, direction and reversal pack into one number, e.g. script 5, right to left, not
    // reversed gives 5 * 4 + 2 = 22, which is then mixed into the text hash.
    const auto flags = static_cast<std::size_t>(key.script) * 4 + (key.rtl ? 2 : 0) + (key.glyphsReversed ? 1 : 0);
    return text ^ (flags + 0x9e3779b97f4a7c15ULL + (text << 6) + (text >> 2));
}

template <typename Value>
std::optional<Value> WordShapeCache::Generations<Value>::find(const ShapedPieceKeyView& key) {
    if (const auto it = newer.find(key); it != newer.end()) return it->second;
    const auto it = older.find(key);
    if (it == older.end()) return std::nullopt;
    // The value is copied before its node is moved out below.
    Value value = it->second;
    // Still in use: it moves to the generation that stays.
    auto node = older.extract(it);
    keep(std::move(node.key()), std::move(node.mapped()));
    return value;
}

template <typename Value>
void WordShapeCache::Generations<Value>::keep(ShapedPieceKey key, Value value) {
    // At kGeneration entries the newer map becomes the older one and the previous older entries
    // are dropped; clear leaves the moved-from map empty for the new entry.
    if (newer.size() >= kGeneration) {
        older = std::move(newer);
        newer.clear();
    }
    newer.insert_or_assign(std::move(key), std::move(value));
}

WordShapeCache::WordShapeCache(hb_font_t* font) : m_font(hb_font_reference(font)) {}

WordShapeCache::~WordShapeCache() { hb_font_destroy(m_font); }

const BlankReach* WordShapeCache::reach(hb_script_t script, hb_direction_t direction) {
    std::lock_guard lock(m_mutex);
    const auto key = std::make_pair(static_cast<int>(script), static_cast<int>(direction));
    auto it = m_reach.find(key);
    // A null analysis is stored too, so a face without a known reach is not analysed again; the
    // returned pointer stays valid because map nodes never move.
    if (it == m_reach.end()) it = m_reach.emplace(key, BlankReach::analyse(m_font, script, direction)).first;
    return it->second.get();
}

std::optional<ShapedPiece> WordShapeCache::findPiece(const ShapedPieceKeyView& key) {
    std::lock_guard lock(m_mutex);
    return m_pieces.find(key);
}

void WordShapeCache::keepPiece(ShapedPieceKey key, ShapedPiece piece) {
    // The length is checked before the lock is taken.
    if (key.text.size() > kMaxPieceLength) return;
    std::lock_guard lock(m_mutex);
    m_pieces.keep(std::move(key), std::move(piece));
}

std::optional<bool> WordShapeCache::findBound(const ShapedPieceKeyView& key) {
    std::lock_guard lock(m_mutex);
    return m_bound.find(key);
}

void WordShapeCache::keepBound(ShapedPieceKey key, bool bound) {
    std::lock_guard lock(m_mutex);
    m_bound.keep(std::move(key), bound);
}

}  // namespace vlm
