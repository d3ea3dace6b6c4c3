/*
 * Steps to the next or previous search hit through the results window, and falls back to the
 * neighbouring book with hits.
 */
#include "frame/core/hit_navigation.h"

namespace vlm::frame {

void stepHit(HitNavigator& results, int book, int position, int secondPosition, bool forward) {
    struct Backward {
        HitNavigator& r;
        bool on;
        // The guard clears backward mode on every way out, including the return after a found hit.
        ~Backward() {
            if (on) r.SetBackward(false);
        }
    } backward{results, !forward};
    if (!forward) results.SetBackward(true);
    const bool hits = results.SelectBook(book);
    const int step = !hits ? -1 : forward ? results.NextHit(position, secondPosition)
                                          : results.PrevHit(position, secondPosition);
    if (step != -1) return;
    if (forward) results.NextBook(book);
    else results.PrevBook(book);
}

}  // namespace vlm::frame
