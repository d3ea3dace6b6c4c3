/*
 * Applies and removes the card, comment and search-hit marks of one book text view, and files a
 * selection as a note card. Each entry point re-reads the mark switches from the settings and then
 * asks the note sources for card keys, comment places or hit starts. It styles the view only
 * through its setRangeStyle callback, where style 0 makes a range plain. The cards this view
 * marked are remembered so that ClearCardRanges can undo them. Hit marking reports progress after
 * every hit and can be stopped there.
 */
#include "reader/core/study_marks.h"

#include "app/core/message_numbers.h"
#include "app/core/page_index.h"
#include "app/core/interface_texts.h"
#include "app/core/library_data.h"
#include "app/core/message_asker.h"
#include "app/core/settings_file.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/user_files.h"
#include "notes/core/card_key.h"
#include "notes/core/note_sources.h"
#include "notes/core/subject_files.h"
#include "reader/core/view_styles.h"
#include "platform/long_operation.h"
#include "platform/missing_registration.h"

#include <Qt>

#include <algorithm>

namespace vlm::reader {

namespace {

int textLength(const ViewText& view) { return static_cast<int>(view.text.size()); }

}  // namespace

void StudyMarks::RefreshOptions() {
    // m_bHitsOff forces hits off while ClearSearchHits runs, so the ordinary marking pass styles
    // them plain.
    m_bShowHits = m_services.settings.showSearchHits != 0 && !m_bHitsOff;
    m_bShowCards = m_services.settings.showCardMarks != 0;
    m_bShowComments = m_services.settings.showCommentMarks != 0;
}

void StudyMarks::ApplyAll(const ViewText& view) {
    RefreshOptions();
    if (!view.text.empty()) {
        MarkCardRanges(view, -1, 0);
        CollectMarks();
    }
    notes::SearchHitsSource* hits = m_services.sources.searchHits;
    // The hits flag is recomputed even for an empty text, so BookHasHits follows the current
    // results.
    m_bBookHasHits = hits && hits->SelectBook(m_nBook);
    if (m_bBookHasHits && !view.text.empty()) MarkSearchHits(view, -1, 0);
}

void StudyMarks::CollectMarks() {
    m_aCommentPositions.clear();
    notes::CommentsSource* comments = m_services.sources.comments;
    if (!comments) return;
    const std::vector<notes::CommentPlace> places = comments->CommentPlaces();
    if (places.empty()) return;
    RefreshOptions();
    // With comment marks off the list stays empty, because it was cleared above.
    if (!m_bShowComments) return;
    // Only places of this book and part are kept, sorted ascending; duplicates stay.
    for (const notes::CommentPlace& c : places)
        if (c.book == m_nBook && c.part == m_nPart) m_aCommentPositions.push_back(c.position);
    std::sort(m_aCommentPositions.begin(), m_aCommentPositions.end());
}

void StudyMarks::MarkCardRanges(const ViewText& view, int from, int to) {
    notes::SelectedCardsSource* cards = m_services.sources.selectedCards;
    if (!cards || !view.setRangeStyle) return;
    const std::vector<std::string> keys = cards->SelectedCardKeys();
    if (keys.empty()) return;
    RefreshOptions();
    if (from == -1) {
        from = 0;
        to = textLength(view);
    }
    // With card marks off the ranges are still styled, but with 0, which makes them plain. They
    // are then not remembered, since nothing is left to clear.
    const int style = m_bShowCards ? cardStyleOf(m_nPart) : 0;
    for (const MarkRange& r : cardRanges(keys, m_nBook, m_nPart, from, to, textLength(view)))
        view.setRangeStyle(style, r.start, r.count);
    if (style != 0) RememberMarkedCards(keys);
}

void StudyMarks::RememberMarkedCards(const std::vector<std::string>& keys) {
    // The linear search keeps each key once, in order of first marking.
    for (const std::string& key : keys)
        if (std::find(m_markedCardKeys.begin(), m_markedCardKeys.end(), key) == m_markedCardKeys.end())
            m_markedCardKeys.push_back(key);
}

void StudyMarks::ClearCardRanges(const ViewText& view) {
    if (view.setRangeStyle && !m_markedCardKeys.empty()) {
        const int length = textLength(view);
        // Ranges are sought over the whole text, whatever span was marked before.
        for (const MarkRange& r : cardRanges(m_markedCardKeys, m_nBook, m_nPart, 0, length, length))
            view.setRangeStyle(0, r.start, r.count);
    }
    // The list is emptied even when the view has no styling callback.
    m_markedCardKeys.clear();
}

bool StudyMarks::HitStep(const std::string& word, int percent, bool grown) {
    // An installed m_hitProgress replaces the default entirely: no status text and no Esc check.
    if (m_hitProgress) return m_hitProgress(word, percent);
    if (grown && m_services.statusPane1) m_services.statusPane1(" " + word + " " + std::to_string(percent) + "%");
    return !longop::peekAndCheckStop();
}

bool StudyMarks::MarkSearchHits(const ViewText& view, int from, int to) {
    notes::SearchHitsSource* source = m_services.sources.searchHits;
    if (!source || !view.setRangeStyle) return true;
    RefreshOptions();
    const int length = textLength(view);
    if (from == -1) {
        from = 0;
        to = length;
    }
    // An empty or reversed span does nothing, skips the card restore below, and counts as
    // finished.
    if (from >= to) return true;
    longop::clearKeyPresses();
    const std::string word =
        m_services.texts.UiString(m_bShowHits ? vlm::ui_string::kMarkingHits : vlm::ui_string::kRemovingHitMarks);
    const std::vector<std::int32_t> hits = source->HitStarts(m_nPart);
    const int style = m_bShowHits ? hitStyleOf(m_nPart) : 0;
    const int count = static_cast<int>(hits.size());
    int shown = -1;
    bool finished = true;
    for (int j = 0; j < count; ++j) {
        const int p = hits[static_cast<std::size_t>(j)];
        // Skipped hits still count towards the percent, so it follows the place in the whole hit
        // list: hit 5 of 20 gives 25.
        if (p < from || p >= to || p >= length) continue;
        const int end = hitMarkEnd(view.text, p, view.decodePageAt);
        view.setRangeStyle(style, p, end - p);
        // The interface stays alive between hits and Esc stops the marking.
        const int percent = static_cast<int>((static_cast<long long>(j) + 1) * 100 / count);
        // shown starts at -1, so the first marked hit always reports.
        const bool grown = percent > shown;
        shown = std::max(shown, percent);
        if (!HitStep(word, percent, grown)) {
            finished = false;
            break;
        }
    }
    // Plain style over hits also took the cards away.
    if (!m_bShowHits) MarkCardRanges(view, from, to);
    // Status pane 1 is emptied whether the marking finished or was stopped.
    if (m_services.statusPane1) m_services.statusPane1({});
    return finished;
}

bool StudyMarks::RemarkSearchHits(const ViewText& view) {
    notes::SearchHitsSource* hits = m_services.sources.searchHits;
    m_bBookHasHits = hits && hits->SelectBook(m_nBook);
    if (!m_bBookHasHits || view.text.empty()) return true;
    return MarkSearchHits(view, -1, 0);
}

void StudyMarks::ClearSearchHits(const ViewText& view) {
    notes::SearchHitsSource* hits = m_services.sources.searchHits;
    if (!hits || view.text.empty() || !hits->SelectBook(m_nBook)) return;
    // RefreshOptions inside MarkSearchHits sees this flag and uses style 0 whatever the switch.
    // The flag is reset and the options re-read so m_bShowHits follows the settings again. An Esc
    // stop is ignored here.
    m_bHitsOff = true;
    MarkSearchHits(view, -1, 0);
    m_bHitsOff = false;
    RefreshOptions();
}

SelectionReference StudyMarks::GetSelectionReference(const CPageA& pages, int selStart, int selEnd) const {
    // m_nBook is 1-based. A number outside the table falls back to an empty row, giving an empty
    // title and author.
    static const BookTable kNoBook{};
    const int index = m_nBook - 1;
    const BookTable& table = index >= 0 && index < static_cast<int>(m_services.library.g_aBookTable.size())
                                 ? m_services.library.g_aBookTable[static_cast<std::size_t>(index)]
                                 : kNoBook;
    return selectionReference(table, pages, m_nPart, selStart, selEnd,
                              [this](int n) { return m_services.texts.UiString(n); });
}

bool StudyMarks::SaveSelectionAsCard(const ViewText& view, const CPageA& pages, int selStart, int selEnd) {
    const int length = textLength(view);
    // The bounds are taken in either order and clamped to the text: 50..20 in a 40-character text
    // gives 20..40.
    const int start = std::clamp(std::min(selStart, selEnd), 0, length);
    const int end = std::clamp(std::max(selStart, selEnd), 0, length);
    if (start == end) return false;
    // The frame makes its subject page before any book window and keeps it
    // to the end: a view without one is a wiring fault, not a card refused.
    notes::CardSubject* subject = m_services.sources.subject;
    if (!subject) missingRegistration("the subject page");
    const SelectionReference reference = GetSelectionReference(pages, start, end);
    // The key is built before SetChanged, so a place too large for a key is refused before the
    // subject is touched.
    const auto key = notes::formatCardKey({m_nBook, reference.positionValue, m_nPart, start, end});
    if (!key) {
        m_services.asker.MessBox(vlm::message::kGivenText,
                                 m_services.texts.UiString(vlm::ui_string::kCardPlaceTooLarge));
        return false;
    }
    subject->SetChanged();
    // A card whose files could not be written is neither kept nor marked.
    const auto save = [this, subject] {
        return notes::saveSubjectFiles(notes::applicationSafeWrite(m_services.files), subject->SubjectTree());
    };
    if (subject->FileCard(m_nBook, reference.positionValue, m_nPart, start, end, reference.text, save) != 1)
        return false;
    RefreshOptions();
    // The new card is marked directly and its key remembered, so ClearCardRanges can undo it
    // later.
    if (view.setRangeStyle) view.setRangeStyle(cardStyleOf(m_nPart), start, end - start);
    RememberMarkedCards({*key});
    // The card style has just replaced any hits inside the range, so they are marked again over
    // it.
    if (m_bShowHits && m_bBookHasHits) MarkSearchHits(view, start, end);
    return true;
}

}  // namespace vlm::reader
