#pragma once
// The creation steps that load the tags and the book groups from the data
// files into the frame and the application object. Each answers false when a
// file could not be opened (the open question was asked) or was damaged
// (message 5 for the library's file, 87 for the personal collection's).
#include "app/core/filea.h"
#include "frame/core/frame_tags.h"

class Cvlm1App;

namespace vlm::frame {

// Files the frame keeps open for the whole run.
struct FrameTagFiles {
    CFileA m_fileTags, m_fileUserTags;
};

// "Reading Tags": the library's tag file and, with a personal collection,
// the personal one merged in; then the default tag switches.
bool ReadTags(Cvlm1App& app, FrameTags& tags, FrameTagFiles& files);
// "Reading Groups": the library's group names of the interface language.
bool ReadGroups(Cvlm1App& app);
// "Reading User Groups": the personal collection's groups after them; then
// the group choices are sized.
bool ReadUserGroups(Cvlm1App& app);

// The group file of the interface language: entry 24, 25 or 26.
int GroupFileEntry(int uiLanguage);

}  // namespace vlm::frame
