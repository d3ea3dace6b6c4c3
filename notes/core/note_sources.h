#pragma once
// What the book views read of the user's notes and of the last search: the
// keys of the selected cards, the places of the comments, the hits of the
// book selected in the search results, and the subject page that files a
// new card. The wiring registers the set; the pages that own these install
// themselves in it, and a source that is not installed has nothing to offer.
#include "notes/core/comment_file.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vlm::controls {
class TreeData;
}

namespace vlm::notes {

class SelectedCardsSource {
public:
    virtual ~SelectedCardsSource() = default;
    // The card key of every selected card, in the list's order.
    virtual std::vector<std::string> SelectedCardKeys() const = 0;
};

struct CommentPlace {
    int book = 0;
    int part = 0;
    std::int32_t position = 0;
};

class CommentsSource {
public:
    virtual ~CommentsSource() = default;
    virtual std::vector<CommentPlace> CommentPlaces() const = 0;
    // A double click on a comment icon: the comments page selects the first
    // comment at the place; false when it holds none there.
    virtual bool SelectComment(int book, int part, std::int32_t position) { return false; }
    // Every comment in the page's order (the exports read them); none by default.
    virtual const std::vector<Comment>* AllComments() const { return nullptr; }
};

class SearchHitsSource {
public:
    virtual ~SearchHitsSource() = default;
    // Selects book in the results; false when the result has no hit in it.
    virtual bool SelectBook(int book) = 0;
    // Start positions of the selected book's hits in part (0, 1 or 2).
    virtual std::vector<std::int32_t> HitStarts(int part) const = 0;
};

class CardSubject {
public:
    virtual ~CardSubject() = default;
    // Files a card under the current subject and, once save (the tree's
    // files written with the card) answers true, adds it to the selected
    // cards: 1. 0 when the user cancelled (nothing changed); -1 when save
    // failed: the card is taken out again and the tree is as it was.
    virtual int FileCard(int book, int positionValue, int part, int start, int end, const std::string& reference,
                         const std::function<bool()>& save) = 0;
    virtual void SetChanged() = 0;
    // The tree whose node and state files are entries 90 and 91.
    virtual controls::TreeData& SubjectTree() = 0;
};

struct NoteSources {
    SelectedCardsSource* selectedCards = nullptr;
    CommentsSource* comments = nullptr;
    SearchHitsSource* searchHits = nullptr;
    // The frame's subject page, installed when the frame makes it: the start
    // fails without one.
    CardSubject* subject = nullptr;
};

// The registered set (GUI thread only); the program ends without one.
NoteSources& noteSources();

}  // namespace vlm::notes
