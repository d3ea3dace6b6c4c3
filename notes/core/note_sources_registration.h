#pragma once
// The wiring's side of the note sources (note_sources.h): it registers the
// program's one set before any window is made, and the start checks it.
namespace vlm::notes {

struct NoteSources;

void setNoteSources(NoteSources* sources);  // nullptr unregisters
bool noteSourcesRegistered();

}  // namespace vlm::notes
