#pragma once
// Next and previous search hit from a book window (Space, Shift+Space): the
// results window knows the hits; a book without hits, or past its last hit,
// hands on to the next or previous book with hits.
namespace vlm::frame {

class HitNavigator {
public:
    virtual ~HitNavigator() = default;
    // Selects the book in the results window; false when it has no hits there.
    virtual bool SelectBook(int book) = 0;
    // Opens the hit after (before) the two caret positions; -1 when the book
    // has no further hit that way.
    virtual int NextHit(int position, int secondPosition) = 0;
    virtual int PrevHit(int position, int secondPosition) = 0;
    // Opens the first hit of the next (last hit of the previous) book with hits.
    virtual void NextBook(int book) = 0;
    virtual void PrevBook(int book) = 0;
    // Set for the time of a backward step.
    virtual void SetBackward(bool backward) = 0;
};

// secondPosition: the caret of the active commentary or footnote pane, else
// the main text's caret again.
void stepHit(HitNavigator& results, int book, int position, int secondPosition, bool forward);

}  // namespace vlm::frame
