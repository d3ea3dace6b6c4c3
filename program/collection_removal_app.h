#pragma once
// The removal of the personal collection's references as the application
// runs it: its files, folders, book counts and messages.
class Cvlm1App;

namespace vlm::program {

// True when the removal finished; false when a file was kept after a
// failure that may pass (the removal then runs again at the next start).
bool RemoveCollectionReferences(Cvlm1App& app);

// The book count the user's search results were made with: the library's
// and the personal collection's books, the latter from the size of the
// collection's offset table when the collection was not read.
unsigned ResultBookCount(Cvlm1App& app);
// The count the kept hits are numbered for: the library's books, with those
// of a prepared collection whose installation is pending.
unsigned NewBookCount(Cvlm1App& app);

}  // namespace vlm::program
