/*
 * Finds how the books spell a word of the word files. operator() looks up the word's form in the
 * library and personal collections. FirstOccurrence scans one collection's postings for that form
 * and maps the first match to a combined position. WordAt reads the word at that position from the
 * decoded text. Each decoded part is cached in m_texts by (book, part), so later words in the same
 * part are not decoded again.
 */
#include "search/core/book_spelling.h"

#include "platform/le_bytes.h"

#include "app/core/damaged_file.h"
#include "app/core/library_data.h"
#include "search/core/combined_positions.h"
#include "search/core/loaded_result.h"
#include "search/core/word_folding.h"

#include <algorithm>
#include <memory>

namespace vlm::search {
namespace {

// Postings are read this many at a time while the word's form is looked for.
constexpr std::uint32_t kRecordsPerRead = 4096;

bool isWordEnd(char c) { return c == ' ' || c == '\n' || c == '\0'; }

}  // namespace

std::string BookSpelling::operator()(const std::string& word) {
    if (word.find(static_cast<char>(vlm::folding::kKafCode)) == std::string::npos) return word;
    const std::string trimmed = trimBlanks(word);
    if (trimmed.empty()) return word;
    // Forms and keys are both looked up with one trailing blank.
    const std::string form = searchSpelling(trimmed) + ' ';
    std::optional<std::uint64_t> first;
    try {
        first = FirstOccurrence(m_words.libraryFiles(), false, form);
        if (CollectionWordFiles* own = m_words.personalFiles()) {
            const auto mine = FirstOccurrence(*own, true, form);
            // The smaller combined position wins, so a personal occurrence replaces the library's
            // only when it comes first.
            if (mine && (!first || *mine < *first)) first = mine;
        }
    } catch (const DamagedFile&) {
        return word;
    }
    if (!first) return word;
    const auto spelled = WordAt(*first);
    // Only a word that is this word in the word files' spelling replaces it.
    if (!spelled || searchSpelling(*spelled) != searchSpelling(trimmed)) return word;
    const std::size_t lead = word.find_first_not_of(' ');
    const std::size_t tail = word.find_last_not_of(' ');
    // The blanks around the original word are kept around the books' spelling: "  word " keeps two
    // blanks before and one after.
    return word.substr(0, lead) + *spelled + word.substr(tail + 1);
}

std::optional<std::uint64_t> BookSpelling::FirstOccurrence(CollectionWordFiles& files, bool personal,
                                                           const std::string& form) {
    // The form's record number in the word list; it must also appear among the forms listed under
    // its key.
    const std::int64_t record = files.wordList.FindWord(form);
    if (record < 0) return std::nullopt;
    // The form's key, as the word search keys it.
    std::string key = trimBlanks(normalizeArabic(form)) + ' ';
    const SubstitutionTable& substitutes = m_words.substitutes();
    // A substitution-table entry for the form without diacritics replaces the normalized key.
    if (const int p = substitutes.find(trimBlanks(removeDiacritics(form))); p >= 0) key = substitutes.to[p] + ' ';
    const std::int64_t keyRecord = files.wordIndex.FindKey(key);
    if (keyRecord < 0) return std::nullopt;
    const auto forms = files.wordIndex.formList(static_cast<std::uint32_t>(keyRecord));
    const auto at = std::find(forms.begin(), forms.end(), static_cast<std::uint32_t>(record));
    if (at == forms.end()) return std::nullopt;
    // The form's index in its key's form list is what each posting stores as its u16 form number.
    const auto formNumber = static_cast<std::uint16_t>(at - forms.begin());

    const auto spans = files.postingsCounts.spans(static_cast<std::uint32_t>(keyRecord));
    // There is one span per postings file; spans beyond the open files' count are not read.
    for (std::size_t k = 0; k < spans.size() && k < files.postings.fileCount(); ++k) {
        files.postings.checkSpan(k, spans[k]);
        const std::uint64_t base = files.postings.base(k);
        // Integer division: a byteLength that is not a multiple of kPostingBytes leaves its
        // trailing bytes unread.
        const std::uint64_t count = spans[k].byteLength / kPostingBytes;
        for (std::uint64_t done = 0; done < count;) {
            // Postings are read in batches of at most kRecordsPerRead: 10000 postings are read as
            // 4096, 4096 and 1808.
            const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(kRecordsPerRead, count - done));
            const unsigned char* records = files.postings.read(k, spans[k].firstRecord + done, n);
            for (std::uint32_t i = 0; i < n; ++i) {
                LeReader fields(std::string_view(reinterpret_cast<const char*>(records + i * kPostingBytes),
                                                 kPostingBytes));
                // Each posting holds a u32 position relative to its file's base, then the u16 form
                // number. The first posting with the form's number ends the search.
                const std::uint64_t position = base + fields.u32();
                if (fields.u16() != formNumber) continue;
                CombinedLayout layout;
                layout.library = m_words.libraryFiles().header().blockEnds;
                if (CollectionWordFiles* own = m_words.personalFiles()) {
                    layout.personal = own->header().blockEnds;
                    layout.hasPersonal = true;
                }
                // Both collections' block ends are needed to turn one collection's own position
                // into a combined one.
                return personal ? layout.fromPersonal(position) : layout.fromLibrary(position);
            }
            done += n;
        }
    }
    return std::nullopt;
}

std::optional<std::string> BookSpelling::WordAt(std::uint64_t position) {
    const auto& units = m_data.g_aAllBookInf;
    // running is the cumulative end of each unit, so upper_bound finds the first unit ending after
    // position. With runnings 100 and 250, position 100 falls in unit 2 at offset 0.
    const auto it = std::upper_bound(units.begin(), units.end(), position,
                                     [](std::uint64_t p, const _AllBookInf& u) { return p < u.running; });
    if (it == units.end()) return std::nullopt;
    const auto unit = static_cast<std::uint32_t>(it - units.begin()) + 1;
    // Units are numbered from 1, so unit u starts where unit u-1 ends, at the running of index
    // u-2.
    const std::uint64_t start = unit > 1 ? units[unit - 2].running : 0;
    const UnitPlace place = unitPlace(unit, m_data.g_nAllBooks);
    if (place.book == 0) return std::nullopt;
    auto found = m_texts.find({place.book, place.part});
    if (found == m_texts.end()) {
        std::string text;
        const auto length = static_cast<std::size_t>(m_data.PartLength(place.book, place.part));
        std::vector<std::uint8_t> codes;
        if (length > 0) {
            if (m_data.ReadCodedBlock(place.book, place.part, codes) != LibraryData::BlockStatus::Ok) return std::nullopt;
            // ExpandCodes gets 64 bytes of room past length; the text is then cut back to the
            // part's length.
            text.assign(length + 64, '\0');
            if (!m_data.ExpandCodes(text.data(), length, codes.data(), codes.size(), place.book)) return std::nullopt;
            text.resize(length);
        }
        // A part of length 0 is cached as empty text, so every position in it gives nullopt.
        found = m_texts.emplace(std::make_pair(place.book, place.part), std::move(text)).first;
    }
    const std::string& text = found->second;
    const std::uint64_t offset = position - start;
    if (offset >= text.size()) return std::nullopt;
    std::size_t end = static_cast<std::size_t>(offset);
    while (end < text.size() && !isWordEnd(text[end])) ++end;
    return text.substr(static_cast<std::size_t>(offset), end - static_cast<std::size_t>(offset));
}

}  // namespace vlm::search
