/*
 * Folds find phrases and cell texts the same way under the find options, so a match ignores what
 * the options leave out, and searches cells for the prepared phrase. PrepareFindText must run
 * after the phrase, options or command change: it stores the folded UTF-16 phrase, reversed for
 * backward commands, and the words for Order. FindInItem searches a folded copy of the cell and
 * maps the hit back through the position tables of NormalizeWideCellText. FindWordsInItem checks
 * the Order words against the program-code folding of NormalizeCellText.
 */
#include "controls/core/find_options.h"

#include "app/core/letter_folding.h"
#include "controls/core/control_services.h"

#include <algorithm>

namespace vlm::controls {

namespace {

// The shared folding of one UTF-16 unit; answers false for a dropped unit.
bool foldWide(char16_t& c, const FindOptions& o) {
    if (!o.matchKashida && c == folding::kKashida) return false;
    if (!o.matchDiacritics && folding::isDiacritic(c)) return false;
    if (!o.matchCase) c = QChar(c).toLower().unicode();
    if (!o.matchControl && c == u'\n') c = u' ';
    if (!o.matchAlefHamza) c = folding::foldHamzaAlef(c);
    // Keheh is folded whatever the options, so both spellings always match each other.
    c = folding::foldKeheh(c);
    return true;
}

bool isBlank(QChar c) { return c == QLatin1Char(' '); }

}  // namespace

FindOptions& findOptions() {
    static FindOptions options;
    return options;
}

QString FindOptions::forwardPhrase() const {
    if (!backward()) return preparedWide;
    QString out = preparedWide;
    std::reverse(out.begin(), out.end());
    return out;
}

void PrepareFindText(FindOptions& o) {
    QString wide = toWide(o.phrase);
    QString out;
    out.reserve(wide.size());
    for (QChar ch : wide) {
        char16_t c = ch.unicode();
        // The pilcrow (0x00B6) lets a phrase name a line break: a newline under Match control,
        // else a space, as the cells' newlines become.
        if (c == 0x00B6) c = o.matchControl ? u'\n' : u' ';
        else if (c == u'\n' && !o.matchControl) c = u' ';
        if (!foldWide(c, o)) continue;
        out.append(QChar(c));
    }
    o.words.clear();
    // The words come from the same program-code folding that FindWordsInItem applies to cells;
    // runs of spaces separate words and never yield an empty one.
    if (o.order) {
        const std::string code = NormalizeCellText(o.phrase, o);
        std::size_t i = 0;
        while (i < code.size()) {
            while (i < code.size() && code[i] == ' ') ++i;
            std::size_t j = i;
            while (j < code.size() && code[j] != ' ') ++j;
            if (j > i) o.words.push_back(code.substr(i, j - i));
            i = j;
        }
    }
    if (o.backward()) std::reverse(out.begin(), out.end());
    o.preparedWide = out;
    o.optionsChanged = true;
}

NormalizedText NormalizeWideCellText(const QString& cell, const FindOptions& o) {
    NormalizedText n;
    // Example: with Match kashida off, the cell a, kashida, b gives text ab, toCell [0, 2] and
    // toNorm [0, kRemoved, 1].
    n.toNorm.assign(static_cast<std::size_t>(cell.size()), kRemoved);
    for (qsizetype i = 0; i < cell.size(); ++i) {
        char16_t c = cell[i].unicode();
        if (!foldWide(c, o)) continue;
        n.toNorm[static_cast<std::size_t>(i)] = static_cast<int>(n.text.size());
        n.toCell.push_back(static_cast<int>(i));
        n.text.append(QChar(c));
    }
    return n;
}

std::string NormalizeCellText(const std::string& cell, const FindOptions& o) {
    std::string out;
    out.reserve(cell.size());
    for (char ch : cell) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (!o.matchKashida && c == folding::kKashidaCode) continue;
        if (!o.matchDiacritics && folding::isDiacriticCode(c)) continue;
        // Only ASCII A-Z are lowered here, while the wide folding lowers any letter QChar knows.
        if (!o.matchCase && c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
        if (!o.matchControl && c == '\n') c = ' ';
        if (!o.matchAlefHamza) c = folding::foldHamzaAlefCode(c);
        c = folding::foldKehehCode(c);
        out.push_back(static_cast<char>(c));
    }
    return out;
}

int FindInItem(const QString& cell, const FindOptions& o, bool forward, int from, int limit, int* extra) {
    if (extra) *extra = 0;
    const QString phrase = o.forwardPhrase();
    if (phrase.isEmpty() || cell.isEmpty()) return -1;
    const NormalizedText n = NormalizeWideCellText(cell, o);
    const int cellLength = static_cast<int>(cell.size());
    const int normLength = static_cast<int>(n.text.size());
    const int len = static_cast<int>(phrase.size());
    // Positions on removed characters move onto the nearest kept one.
    int start = from;
    if (forward) {
        while (start >= 0 && start < cellLength && n.toNorm[static_cast<std::size_t>(start)] == kRemoved) ++start;
        if (start < 0 || start >= cellLength) return -1;
    } else {
        if (start >= cellLength) start = cellLength - 1;
        while (start >= 0 && n.toNorm[static_cast<std::size_t>(start)] == kRemoved) --start;
        if (start < 0) return -1;
    }
    int normStart = n.toNorm[static_cast<std::size_t>(start)];
    const auto wholeWordAt = [&](int h) {
        const bool before = h == 0 || isBlank(n.text[h - 1]);
        const bool after = h + len >= normLength || isBlank(n.text[h + len]);
        return before && after;
    };
    for (;;) {
        int hit;
        if (forward) {
            hit = static_cast<int>(n.text.indexOf(phrase, normStart));
        } else {
            // A backward hit must end at or before normStart.
            const int last = normStart - len + 1;
            hit = last < 0 ? -1 : static_cast<int>(n.text.lastIndexOf(phrase, last));
        }
        if (hit < 0) return -1;
        const int cellHit = n.toCell[static_cast<std::size_t>(hit)];
        // The limit bounds only where the hit starts, and only forward; a backward search runs
        // down to 0.
        if (forward && limit >= 0 && cellHit > limit) return -1;
        if (o.wholeWords && !wholeWordAt(hit)) {
            // To skip a failed hit, forward resumes one past its start; backward, hit + len - 2
            // makes the next last equal hit - 1, so the next candidate starts before it.
            normStart = forward ? hit + 1 : hit + len - 2;
            if (!forward && normStart < 0) return -1;
            continue;
        }
        if (extra) {
            // Example: phrase ab found in a, kashida, b gives hit 0, cellEnd 2 and extra 2 - 0 + 1
            // - 2 = 1, the dropped kashida inside the hit.
            const int cellEnd = n.toCell[static_cast<std::size_t>(hit + len - 1)];
            *extra = std::max(0, cellEnd - cellHit + 1 - len);
        }
        return cellHit;
    }
}

int FindWordsInItem(const std::string& cell, const FindOptions& o) {
    const std::string norm = NormalizeCellText(cell, o);
    for (const std::string& w : o.words)
        if (norm.find(w) == std::string::npos) return -1;
    // Also reached when there are no words, so an empty word list matches every cell.
    return 0;
}

}  // namespace vlm::controls
