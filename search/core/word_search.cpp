#include "search/core/word_search.h"

#include "app/core/file_questions.h"
#include "app/core/filea.h"
#include "platform/le_bytes.h"
#include "app/core/damaged_file.h"
#include "app/core/message_numbers.h"
#include "search/core/word_folding.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace vlm::search {

struct WordSearch::SidePlan {
    bool contributes = false;
    FormFilter filter = FormFilter::AllForms;
    std::vector<std::uint8_t> accepted;      // per form number of the key
    std::vector<std::uint32_t> formLengths;  // form + its blank
    std::vector<PostingsSpan> spans;
    CollectionWordFiles* files = nullptr;
    int side = 0;  // 0 library, 1 personal
};

class HitWriter {
public:
    // The buffer is the search object's, kept from search to search, and holds
    // at most `hits` records. It is grown uninitialised, so a search touches
    // only the pages its hits fill: a rare word pays for no more than it finds.
    HitWriter(CFileA& file, std::size_t hits, std::unique_ptr<unsigned char[]>& buffer, std::size_t& bufferHits)
        : m_file(file) {
        hits = std::max<std::size_t>(hits, 1);
        if (bufferHits < hits) {
            buffer = std::make_unique_for_overwrite<unsigned char[]>(hits * 16);
            bufferHits = hits;
        }
        m_begin = m_at = buffer.get();
        m_end = m_begin + hits * 16;
    }
    // For a loop that stores records itself, in locals the stores cannot
    // alias: the next record's place and the end of the block; flushTo
    // writes the block up to at.
    unsigned char* cursor() const { return m_at; }
    unsigned char* end() const { return m_end; }
    void setCursor(unsigned char* at) { m_at = at; }
    void flushTo(unsigned char* at) {
        m_at = at;
        flush();
    }
    void flush() {
        if (m_at != m_begin) m_file.Write(m_begin, static_cast<std::uint32_t>(m_at - m_begin));
        m_at = m_begin;
    }

private:
    CFileA& m_file;
    unsigned char* m_begin = nullptr;
    unsigned char* m_at = nullptr;
    unsigned char* m_end = nullptr;
};

// The key's postings of one collection across its postings files, read in
// chunks, each posting checked to ascend and to name a form of the key as
// it is walked: the records are decoded, checked and turned into hits in
// one pass over the chunk the file read gave.
class WordSearch::PostingStream {
public:
    PostingStream(SidePlan& plan, const SearchStateFlag& state) : m_plan(plan), m_state(state) {}

    // Writes the hit of every accepted posting below limit (the collection's
    // own space) into out, its position moved by offset into the combined
    // space, in order, and stops before the first posting at or past limit.
    // False when the state left running.
    bool walkBelow(std::uint64_t limit, std::uint64_t offset, HitWriter& out) {
        const std::uint32_t forms = static_cast<std::uint32_t>(m_plan.formLengths.size());
        const std::uint32_t* lengths = m_plan.formLengths.data();
        const std::uint8_t* accepted = m_plan.accepted.data();
        for (;;) {
            if (m_at == m_count && !refill()) return !m_stopped;
            const unsigned char* record = m_records + m_at * kPostingBytes;
            const unsigned char* const end = m_records + m_count * kPostingBytes;
            // Locals: the hits' stores could otherwise alias the members.
            const std::uint64_t base = m_base;
            std::uint64_t previous = m_previous;
            unsigned char* at = out.cursor();
            unsigned char* const hitsEnd = out.end();
            for (; record != end; record += kPostingBytes) {
                LeReader fields(std::string_view(reinterpret_cast<const char*>(record), kPostingBytes));
                const std::uint64_t position = base + fields.u32();
                const std::uint16_t form = fields.u16();
                if (position >= limit) break;
                if (form >= forms)
                    throw DamagedFile{m_plan.files->postings.path(m_file),
                                      "a posting names form " + std::to_string(form) + " of a key with " +
                                          std::to_string(forms) + " forms"};
                if (position < previous)
                    throw DamagedFile{m_plan.files->postings.path(m_file), "postings of a key do not ascend"};
                previous = position;
                if (!accepted[form]) continue;
                const std::uint64_t first = position + offset;
                vlm::storeU64(at, first);
                vlm::storeU64(at + 8, first + lengths[form]);
                at += 16;
                if (at == hitsEnd) {
                    out.flushTo(at);
                    at = out.cursor();
                }
            }
            out.setCursor(at);
            m_previous = previous;
            m_at = static_cast<std::size_t>(record - m_records) / kPostingBytes;
            if (m_at < m_count) return true;
        }
    }

private:
    // Small for the same reason as the hit blocks (WordSearch::m_nHitCapacity).
    static constexpr std::uint32_t kChunkRecords = 1 << 12;

    bool refill() {
        auto& postings = m_plan.files->postings;
        while (m_file < m_plan.spans.size() && m_done >= m_plan.spans[m_file].byteLength / kPostingBytes) {
            ++m_file;
            m_done = 0;
        }
        if (m_file >= m_plan.spans.size()) return false;
        if (m_state.load() != kSearchRunning) {
            m_stopped = true;
            return false;
        }
        const auto& span = m_plan.spans[m_file];
        const std::uint32_t total = span.byteLength / kPostingBytes;
        const std::uint32_t n = std::min(kChunkRecords, total - m_done);
        m_records = postings.read(m_file, static_cast<std::uint64_t>(span.firstRecord) + m_done, n);
        m_base = postings.base(m_file);
        m_at = 0;
        m_count = n;
        m_done += n;
        return true;
    }

    SidePlan& m_plan;
    const SearchStateFlag& m_state;
    const unsigned char* m_records = nullptr;  // the current chunk, m_count records
    std::uint64_t m_base = 0;                  // of the current chunk's file
    std::size_t m_count = 0;
    std::size_t m_at = 0;
    std::size_t m_file = 0;
    std::uint32_t m_done = 0;
    std::uint64_t m_previous = 0;
    bool m_stopped = false;
};

WordSearch::WordSearch(CollectionWordFiles& library, CollectionWordFiles* personal,
                       const SubstitutionTable& substitutes, const CombinedLayout& layout, SearchStateFlag& state)
    : m_library(library), m_personal(personal), m_substitutes(substitutes), m_layout(layout), m_state(state) {
    m_layout.hasPersonal = personal != nullptr;
}

namespace {

FormFilter filterWithRecord(const SearchOptions& o, bool classEmpty) {
    if (!o.diacritics) return o.benEbn && !classEmpty ? FormFilter::EqualClass : FormFilter::EqualForm;
    return o.benEbn ? FormFilter::AllForms : FormFilter::EqualFoldedForm;
}

}  // namespace

bool WordSearch::planSide(CollectionWordFiles& files, int side, const std::string& raw, const std::string& folded,
                          const std::string& key, const std::string& substituteClass, const SearchOptions& options,
                          SidePlan& plan) {
    plan = SidePlan{};
    plan.files = &files;
    plan.side = side;

    const std::int64_t keyRecord = files.wordIndex.FindKey(key);
    if (keyRecord < 0) return true;

    // The key's forms and their lengths (form + its blank).
    FormsQuery query{raw, substituteClass, {}};
    const auto forms = files.wordIndex.formList(static_cast<std::uint32_t>(keyRecord));
    plan.formLengths.resize(forms.size());
    for (std::size_t i = 0; i < forms.size(); ++i) {
        if (!running()) return false;
        if (forms[i] >= files.wordList.count())
            throw DamagedFile{files.wordIndex.path(), "a form list names word " + std::to_string(forms[i]) +
                                                            " beyond the word list"};
        std::string form = files.wordList.record(forms[i]);
        std::size_t length = form.size();
        while (length > 0 && form[length - 1] == ' ') --length;
        plan.formLengths[i] = static_cast<std::uint32_t>(length + 1);
        query.keyForms.push_back(std::move(form));
    }

    // The filter, from the forms-table record of the raw word when there is
    // one. With both options on every form counts, whatever the table holds;
    // with both off only the typed form counts, which the equal-form filter
    // and the exact form find alike (a form's record carries the form), so
    // the table is read only when one option is on.
    FormsAnswer table;
    const bool needsTable = options.diacritics != options.benEbn;
    if (needsTable && !files.forms.Scan(query, table, [this] { return running(); })) return false;
    std::string classWord = substituteClass;
    if (table.rawFound) {
        classWord = table.rawClass;
        plan.filter = filterWithRecord(options, classWord.empty());
    } else if (!options.diacritics) {
        plan.filter = options.benEbn && !substituteClass.empty() && table.classFound ? FormFilter::EqualClass
                                                                                      : FormFilter::ExactForm;
    } else {
        plan.filter = !options.benEbn && !substituteClass.empty() ? FormFilter::EqualFoldedForm : FormFilter::AllForms;
    }

    std::int64_t exactRecord = -1;
    if (plan.filter == FormFilter::ExactForm) {
        exactRecord = files.wordList.FindWord(raw);
        if (exactRecord < 0) return true;
    }

    // Only forms of this key are accepted: a forms-table record counts for
    // form number i when it is the record of the key's i-th form.
    plan.accepted.assign(forms.size(), plan.filter == FormFilter::AllForms ? 1 : 0);
    for (std::size_t i = 0; i < forms.size(); ++i) {
        switch (plan.filter) {
        case FormFilter::AllForms: break;
        case FormFilter::ExactForm: plan.accepted[i] = forms[i] == static_cast<std::uint64_t>(exactRecord); break;
        default:
            for (const std::string& formClass : table.keyFormClasses[i]) {
                const bool match = plan.filter == FormFilter::EqualForm ? query.keyForms[i] == raw
                                   : plan.filter == FormFilter::EqualFoldedForm
                                       ? trimBlanks(normalizeArabic(query.keyForms[i])) == folded
                                       : formClass == classWord;
                if (match) plan.accepted[i] = 1;
            }
        }
    }
    plan.spans = files.postingsCounts.spans(static_cast<std::uint32_t>(keyRecord));
    for (std::size_t k = 0; k < plan.spans.size(); ++k) files.postings.checkSpan(k, plan.spans[k]);
    plan.contributes = true;
    return true;
}

bool WordSearch::walk(SidePlan* sides[2], HitWriter& out) {
    std::unique_ptr<PostingStream> streams[2];
    for (int s = 0; s < 2; ++s)
        if (sides[s] && sides[s]->contributes) streams[s] = std::make_unique<PostingStream>(*sides[s], m_state);

    // Blocks interleave: per block, the library's postings, then the personal
    // ones. Within a block a collection's positions move into the combined
    // space by one offset; without a personal collection they stay as they are.
    constexpr std::uint64_t kNoLimit = ~std::uint64_t{0};
    for (int block = 0; block < 3; ++block) {
        for (int s = 0; s < 2; ++s) {
            if (!streams[s]) continue;
            const bool library = s == 0;
            const auto& ends = library ? m_layout.library : m_layout.personal;
            const std::uint64_t limit = m_layout.hasPersonal && block < 2 ? ends[static_cast<std::size_t>(block)] : kNoLimit;
            std::uint64_t offset = 0;
            if (!library) offset = m_layout.library[static_cast<std::size_t>(block)];
            else if (m_layout.hasPersonal && block > 0) offset = m_layout.personal[static_cast<std::size_t>(block - 1)];
            if (!streams[s]->walkBelow(limit, offset, out)) return false;
        }
    }
    return true;
}

int WordSearch::SearchWord(const std::string& typed, const SearchOptions& options, SearchRes& result) {
    result.records = 0;
    m_nWordHits = 0;
    // The forms of the word files are compared as they spell words.
    const std::string word = searchSpelling(typed);
    const std::string raw = !word.empty() && word.back() == ' ' ? word : word + ' ';
    CFileA file;
    if (!file.Open(result.path, CFileA::modeCreate | CFileA::modeReadWrite | CFileA::shareDenyWrite)) return 0;

    bool completed = false;
    try {
        const std::string folded = trimBlanks(normalizeArabic(word));
        const std::string plain = trimBlanks(removeDiacritics(word));
        std::string key = folded + ' ';
        std::string substituteClass;
        if (const int p = m_substitutes.find(plain); p >= 0) key = substituteClass = m_substitutes.to[p] + ' ';

        SidePlan library, personal;
        completed = planSide(m_library, 0, raw, folded, key, substituteClass, options, library) &&
                    (!m_personal || planSide(*m_personal, 1, raw, folded, key, substituteClass, options, personal));
        if (completed) {
            std::uint64_t bytes = 0;
            for (SidePlan* plan : {&library, &personal})
                if (plan->contributes)
                    for (const auto& span : plan->spans) bytes += span.byteLength;
            m_nWordHits = static_cast<std::uint32_t>(bytes / 6);
            SidePlan* sides[2] = {&library, m_personal ? &personal : nullptr};
            HitWriter out(file, std::min<std::size_t>(m_nHitCapacity, m_nWordHits), m_hitBuffer, m_hitBufferHits);
            completed = walk(sides, out);
            if (completed) out.flush();
        }
    } catch (const DamagedFile& e) {
        file.Close();
        std::remove(result.path.c_str());
        vlm::askFileQuestion(vlm::message::kLibraryFileDamaged, e.file);
        m_state.store(kSearchStop);
        return 0;
    }
    const std::uint64_t length = file.GetLength();
    file.Close();
    if (!completed || !running()) {
        std::remove(result.path.c_str());
        return 0;
    }
    result.records = static_cast<std::uint32_t>(length / 16);
    return 1;
}

}  // namespace vlm::search
