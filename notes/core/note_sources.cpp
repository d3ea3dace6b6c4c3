#include "notes/core/note_sources.h"

namespace vlm {

NoteSources& noteSources() {
    static NoteSources sources;
    return sources;
}

}  // namespace vlm
