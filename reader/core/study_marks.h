#pragma once
// The marks of one book text view and its note-card command, over a small
// view of the text: the view hands over its UTF-16 text (0 where a page is
// not decoded yet), its page decoder and its engine's range styling, and
// calls these from its display build, the frame's re-highlighting and the
// Insert command.
#include "app/core/owner_declarations.h"
#include "reader/core/mark_ranges.h"
#include "reader/core/selection_reference.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CPageA;

namespace vlm::notes {
struct NoteSources;
}

namespace vlm::reader {

// What the marks read (the book tables, the mark switches of the settings,
// the UI strings, the selected cards, comments, hits and the subject page of
// the note sources) and where they report (the asker, the subject files,
// status pane 1 once the frame connected it).
struct StudyMarkServices {
    const LibraryData& library;       // the book tables
    const SettingsValues& settings;   // the mark switches
    const InterfaceTexts& texts;      // the UI strings
    MessageAsker& asker;              // the questions and refusals of the card command
    UserFiles& files;                 // the subject files a new card is saved to
    const std::function<void(const std::string& text)>& statusPane1;  // the marking's progress; empty until connected
    const notes::NoteSources& sources;  // the selected cards, comments and hits the marks show
};

struct ViewText {
    std::u16string_view text;
    std::function<void(int position)> decodePageAt;
    std::function<void(int style, int start, int count)> setRangeStyle;
};

class StudyMarks {
public:
    StudyMarks(const StudyMarkServices& services, int book, int part)
        : m_services(services), m_nBook(book), m_nPart(part) {}

    // The marks of a display just built: cards over the whole text, the
    // comment positions, and the hits when the results hold this book.
    void ApplyAll(const ViewText& view);
    void CollectMarks();
    // from = -1: the whole text.
    void MarkCardRanges(const ViewText& view, int from, int to);
    // Every card range this view marked becomes plain text again, whether
    // or not the card is still chosen or still exists (a card deleted, a
    // subject backup restored), so that marking the chosen cards after it
    // shows those alone.
    void ClearCardRanges(const ViewText& view);
    // Answers false when Esc stopped it. With the hit option off the range
    // is plain again with its cards restored; the view then normalises its
    // selection.
    bool MarkSearchHits(const ViewText& view, int from, int to);
    // A search ended or the show-hits switch changed: the results are asked
    // again whether they hold this book, and its hits are marked over the
    // whole text (plain again with the switch off).
    bool RemarkSearchHits(const ViewText& view);
    // Before another result replaces the current one: this book's hits of
    // the current result are made plain, whatever the switch.
    void ClearSearchHits(const ViewText& view);

    SelectionReference GetSelectionReference(const CPageA& pages, int selStart, int selEnd) const;
    // Files the selection as a card, saves the subject files and marks the
    // range; false when nothing was saved (no selection, the user cancelled,
    // a place too large for a card key) or the subject files could not be
    // written (the card is taken out of the tree again). The view clears its
    // selection afterwards. Without a subject page installed the program ends, naming it.
    bool SaveSelectionAsCard(const ViewText& view, const CPageA& pages, int selStart, int selEnd);

    const std::vector<std::int32_t>& CommentPositions() const { return m_aCommentPositions; }
    bool BookHasHits() const { return m_bBookHasHits; }
    int Book() const { return m_nBook; }
    int Part() const { return m_nPart; }

    // Called after each marked hit with the percent done; false stops (Esc).
    // The default shows " %s %d%%" in status pane 1 when the percent grew,
    // takes a waiting key and lets the windows repaint.
    std::function<bool(const std::string& word, int percent)> m_hitProgress;

private:
    void RefreshOptions();
    bool HitStep(const std::string& word, int percent, bool grown);

    StudyMarkServices m_services;
    int m_nBook;
    int m_nPart;
    void RememberMarkedCards(const std::vector<std::string>& keys);

    std::vector<std::int32_t> m_aCommentPositions;
    // The keys of the cards marked in this view since it was last cleared.
    std::vector<std::string> m_markedCardKeys;
    bool m_bBookHasHits = false;
    bool m_bShowHits = true, m_bShowCards = true, m_bShowComments = true;
    bool m_bHitsOff = false;
};

}  // namespace vlm::reader
