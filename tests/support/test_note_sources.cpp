// The test programs above the notes register one set of note sources, as the
// wiring registers the program's; a test installs its pages' sources in it.
#include "notes/core/note_sources.h"
#include "notes/core/note_sources_registration.h"

namespace {
vlm::notes::NoteSources g_sources;
[[maybe_unused]] const bool registered = (vlm::notes::setNoteSources(&g_sources), true);
}  // namespace
