#pragma once
// What shaping one face at one size remembers between runs: the pieces of
// text (words, blanks, words kept together) it has shaped, whether two words
// were found to act on each other across a blank, and per script and
// direction which glyphs can reach across a blank at all. Book text repeats
// its words, so most of a run comes back from here.
#include "platform/script/blank_reach.h"

#include <hb.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace vlm {

struct ShapedText;

struct ShapedPieceKey {
    int script = 0;
    bool rtl = false;
    bool glyphsReversed = false;
    std::u16string text;  // as the shaper sees it
    bool operator==(const ShapedPieceKey&) const = default;
};

// A key to look up without copying the text.
struct ShapedPieceKeyView {
    int script = 0;
    bool rtl = false;
    bool glyphsReversed = false;
    std::u16string_view text;
    ShapedPieceKey key() const { return {script, rtl, glyphsReversed, std::u16string(text)}; }
};

struct ShapedPieceKeyHash {
    using is_transparent = void;
    std::size_t operator()(const ShapedPieceKeyView& key) const;
    std::size_t operator()(const ShapedPieceKey& key) const {
        return (*this)(ShapedPieceKeyView{key.script, key.rtl, key.glyphsReversed, key.text});
    }
};

struct ShapedPieceKeyEqual {
    using is_transparent = void;
    static ShapedPieceKeyView view(const ShapedPieceKey& key) {
        return {key.script, key.rtl, key.glyphsReversed, key.text};
    }
    static const ShapedPieceKeyView& view(const ShapedPieceKeyView& key) { return key; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        const ShapedPieceKeyView x = view(a), y = view(b);
        return x.script == y.script && x.rtl == y.rtl && x.glyphsReversed == y.glyphsReversed && x.text == y.text;
    }
};

struct ShapedPiece {
    std::shared_ptr<const ShapedText> shaped;
    bool complete = false;      // no visible character became an empty box
    std::uint64_t reach = 0;    // BlankReach bits of its glyphs
    bool blankBound = false;    // shaped beside a blank it is not what it is alone
};

class WordShapeCache {
public:
    // Entries of the newer of two generations; when it is full the older is
    // dropped and the newer takes its place, so what a text keeps using stays.
    static constexpr std::size_t kGeneration = 32768;
    static constexpr std::size_t kMaxPieceLength = 96;

    explicit WordShapeCache(hb_font_t* font);
    ~WordShapeCache();
    WordShapeCache(const WordShapeCache&) = delete;
    WordShapeCache& operator=(const WordShapeCache&) = delete;

    // The face's reach across blanks for a script and direction, worked out
    // on first use. Null: runs of that script are shaped whole.
    const BlankReach* reach(hb_script_t script, hb_direction_t direction);

    std::optional<ShapedPiece> findPiece(const ShapedPieceKeyView& key);
    // Pieces longer than kMaxPieceLength are not kept: they seldom repeat.
    void keepPiece(ShapedPieceKey key, ShapedPiece piece);

    // Whether the pieces of key.text (words with the blank between them)
    // must be shaped together.
    std::optional<bool> findBound(const ShapedPieceKeyView& key);
    void keepBound(ShapedPieceKey key, bool bound);

private:
    template <typename Value>
    struct Generations {
        std::unordered_map<ShapedPieceKey, Value, ShapedPieceKeyHash, ShapedPieceKeyEqual> newer, older;
        std::optional<Value> find(const ShapedPieceKeyView& key);
        void keep(ShapedPieceKey key, Value value);
    };

    hb_font_t* m_font;
    std::mutex m_mutex;
    std::map<std::pair<int, int>, std::unique_ptr<BlankReach>> m_reach;
    Generations<ShapedPiece> m_pieces;
    Generations<bool> m_bound;
};

}  // namespace vlm
