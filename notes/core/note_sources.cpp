/*
 * Holds the program's one registered NoteSources set behind a global pointer, which setNoteSources
 * sets and noteSources reads.
 */
#include "notes/core/note_sources.h"
#include "notes/core/note_sources_registration.h"

#include "platform/missing_registration.h"

namespace vlm::notes {

namespace {

NoteSources* g_sources = nullptr;

}  // namespace

NoteSources& noteSources() {
    if (!g_sources) missingRegistration("the note sources");
    return *g_sources;
}

bool noteSourcesRegistered() { return g_sources != nullptr; }

void setNoteSources(NoteSources* sources) { g_sources = sources; }

}  // namespace vlm::notes
