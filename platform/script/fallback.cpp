/*
 * Picks a fallback face for a run of code points. For each family and script, a CandidateList asks
 * fontconfig for its sorted faces, keeps those with a file, face index 0 and a charset, and
 * answers with the first whose charset has every code point. findFallbackFont keeps three
 * process-wide caches under one mutex: candidate lists per family and script, the chosen path per
 * family and code-point string, and loaded faces per path and pixel size. An empty path means no
 * face covers the characters, and the call then gives null.
 */
#include "platform/script/fallback.h"

#include "platform/script/script_id.h"

#include <fontconfig/fontconfig.h>
#include <unicode/uscript.h>

#include <QHash>
#include <QStringList>

#include <map>
#include <mutex>

namespace vlm {
namespace {

// The fontconfig language tag for the right-to-left scripts the list sorts by. The digit scripts
// map to Arabic through scriptToIcu, so they ask for "ar" too; other scripts add no language and
// sort by family alone.
const char* languageOf(int script) {
    switch (scriptToIcu(script)) {
    case USCRIPT_ARABIC: return "ar";
    case USCRIPT_HEBREW: return "he";
    case USCRIPT_SYRIAC: return "syr";
    case USCRIPT_THAANA: return "dv";
    default: return nullptr;
    }
}

// charset points into the font set the owning CandidateList holds, so it stays usable only while
// that list lives.
struct Candidate {
    QString path;
    FcCharSet* charset = nullptr;
};

// Faces in fontconfig's order for a family and a script, with their charsets.
class CandidateList {
public:
    CandidateList(const QString& family, int script) {
        FcPattern* pattern = FcPatternCreate();
        const QByteArray name = family.toUtf8();
        if (!name.isEmpty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
        if (const char* lang = languageOf(script))
            FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // With trim false, FcFontSort keeps every matching face in fontconfig's preference order,
        // not only those that add coverage; the list owns the set and destroys it in its
        // destructor.
        m_set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
        FcPatternDestroy(pattern);
        if (!m_set) return;
        for (int i = 0; i < m_set->nfont; ++i) {
            FcPattern* font = m_set->fonts[i];
            FcChar8* file = nullptr;
            int index = 0;
            FcCharSet* charset = nullptr;
            if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
            // Only the first face of a file is kept, because fromFile loads a file's first face;
            // the charset tested is then that of the face that gets drawn.
            if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch && index != 0) continue;
            if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) continue;
            m_candidates.push_back({QString::fromUtf8(reinterpret_cast<const char*>(file)), charset});
        }
    }
    ~CandidateList() {
        if (m_set) FcFontSetDestroy(m_set);
    }
    CandidateList(const CandidateList&) = delete;
    CandidateList& operator=(const CandidateList&) = delete;

    // Gives an empty path when no candidate has every code point. An empty codePoints would match
    // the first candidate, but findFallbackFont returns before asking with one.
    QString firstCovering(std::u32string_view codePoints) const {
        for (const Candidate& c : m_candidates) {
            bool all = true;
            for (const char32_t cp : codePoints)
                if (!FcCharSetHasChar(c.charset, cp)) {
                    all = false;
                    break;
                }
            if (all) return c.path;
        }
        return {};
    }

private:
    FcFontSet* m_set = nullptr;
    std::vector<Candidate> m_candidates;
};

std::mutex g_mutex;

}  // namespace

std::shared_ptr<const ScriptFont> findFallbackFont(const QString& family, int script, std::u32string_view codePoints,
                                                   qreal pixelSize) {
    if (codePoints.empty() || pixelSize <= 0) return nullptr;
    // Function-local statics shared by every caller; g_mutex is taken before any of them is read
    // or changed.
    static std::map<std::pair<QString, int>, std::unique_ptr<CandidateList>> lists;
    static std::map<std::pair<QString, std::u32string>, QString> chosen;
    static std::map<std::pair<QString, qreal>, std::shared_ptr<const ScriptFont>> faces;

    std::lock_guard lock(g_mutex);
    const std::pair<QString, int> listKey{family, script};
    auto& list = lists[listKey];
    // A list is built once per family and script and then kept, so fontconfig's sort runs only on
    // the first request for that pair.
    if (!list) list = std::make_unique<CandidateList>(family, script);

    // Remembered per family and set of characters; bounded so odd texts cannot grow it without end.
    if (chosen.size() > 4096) chosen.clear();
    const std::pair<QString, std::u32string> choiceKey{family, std::u32string(codePoints)};
    auto found = chosen.find(choiceKey);
    // A miss is remembered as an empty path, so a text no face covers does not scan the candidates
    // again.
    if (found == chosen.end()) found = chosen.emplace(choiceKey, list->firstCovering(codePoints)).first;
    const QString& path = found->second;
    if (path.isEmpty()) return nullptr;

    // Clearing drops only the cache's references; a face already handed out stays alive through
    // its shared_ptr. The key is the exact pixelSize, so 12.0 and 12.5 load separate faces.
    if (faces.size() > 64) faces.clear();
    auto& face = faces[{path, pixelSize}];
    // fromFile can give null; the null stays in the slot, and since the slot then tests empty, the
    // load is tried again on the next request.
    if (!face) face = ScriptFont::fromFile(path, pixelSize);
    return face;
}

}  // namespace vlm
