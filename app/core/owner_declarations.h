#pragma once
// The owners of the program's state and the services beside them, declared
// ahead for the structs of references that hand them to the windows and
// engines (vlm::frame::FrameServices, vlm::nav::NavigationOwners, ...). The
// application object holds each of them for the whole run.
class CShare;

namespace vlm {
class BookOpening;
class InterfaceTexts;
class LibraryData;
class LibraryText;
class MessageAsker;
class ProgramSettings;
class StatusLine;
class StepTrace;
class UserFiles;
struct ProgramLists;
struct ProgramStatus;
struct SettingsValues;
}  // namespace vlm
