#pragma once
// The creation steps that load the tags and the book groups from the data
// files into the frame and the application object. Each answers false when a
// file could not be opened (the open question was asked) or was damaged
// (message 5 for the library's file, 87 for the personal collection's).
#include "app/core/filea.h"
#include "frame/core/frame_tags.h"

#include <cstdint>
#include <vector>

class Ccrc;
namespace vlm {
class LibraryData;
class MessageAsker;
struct SettingsValues;
class StepTrace;
}  // namespace vlm

namespace vlm::frame {

// Files the frame keeps open for the whole run.
struct FrameTagFiles {
    CFileA m_fileTags, m_fileUserTags;
};

// What the loading steps read and fill: the data-file paths, the library's
// book counts (its group names are filled in), the settings' tag switches
// and group choice, and the group counts of the book pages.
struct FrameLibrarySources {
    const Ccrc& files;
    LibraryData& library;
    bool collectionPresent;
    SettingsValues& settings;
    int& libraryGroups;
    int& userGroups;
    std::vector<std::uint8_t>& rangeGroups;
    MessageAsker& asker;
    StepTrace& trace;
};

// "Reading Tags": the library's tag file and, with a personal collection,
// the personal one merged in; then the default tag switches.
bool ReadTags(const FrameLibrarySources& sources, FrameTags& tags, FrameTagFiles& files);
// "Reading Groups": the library's group names of the interface language.
bool ReadGroups(const FrameLibrarySources& sources);
// "Reading User Groups": the personal collection's groups after them; then
// the group choices are sized.
bool ReadUserGroups(const FrameLibrarySources& sources);

// The group file of the interface language: entry 24, 25 or 26.
int GroupFileEntry(int uiLanguage);

}  // namespace vlm::frame
