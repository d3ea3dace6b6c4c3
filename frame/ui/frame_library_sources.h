#pragma once
// The owners of the program's state that the frame's tag and group loading
// reads and fills.
#include "app/core/library_data.h"
#include "app/core/program_lists.h"
#include "app/core/program_settings.h"
#include "app/core/share.h"
#include "frame/core/frame_library_load.h"

namespace vlm::frame {

inline FrameLibrarySources librarySourcesOf(CShare& share, LibraryData& library, ProgramSettings& settings,
                                            ProgramLists& lists) {
    return {share,          library,          share.CollectionPresent != 0, settings.m_settings, lists.g_nLibraryGroups,
            lists.g_nUserGroups, lists.g_abRangeGroups, share,          share};
}

}  // namespace vlm::frame
