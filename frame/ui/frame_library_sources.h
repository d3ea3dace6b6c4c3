#pragma once
// The running application's parts that the frame's tag and group loading
// reads and fills.
#include "app/ui/vlm1_app.h"
#include "frame/core/frame_library_load.h"

namespace vlm::frame {

inline FrameLibrarySources librarySourcesOf(Cvlm1App& app) {
    return {app, app, app.CollectionPresent != 0, app.m_settings, app.g_nLibraryGroups, app.g_nUserGroups,
            app.g_abRangeGroups, app, app};
}

}  // namespace vlm::frame
