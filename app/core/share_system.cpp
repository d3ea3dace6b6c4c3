// System facilities of the shared services: the system's version, process
// checks, free space, dates, and the desktop's handlers for files, folders
// and programs.
#include "app/core/local_date.h"
#include "app/core/path_in_text.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "platform/checked_format.h"
#include "platform/desktop_services.h"
#include "platform/disk_space.h"
#include "platform/os_version.h"
#include "platform/process_list.h"
#include "platform/system_message.h"

#include <unistd.h>

#include <cstdio>

namespace {

// Case is folded through QString, so names differing only in letter case, non-ASCII included,
// match.
bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

// The text is cleared first, so when the system gives no name it stays empty.
void CShare::DetectSystem() {
    OsVersionText.clear();
    const vlm::OsVersion v = vlm::osVersion();
    if (v.name.empty()) return;
    char buf[512];
    // Only version numbers and name vary; the other fields are fixed, and snprintf cuts the text
    // at 511 characters.
    std::snprintf(buf, sizeof buf,
                  "%d.%d.%d \r\ndwPlatformId         : %d \r\nlatest Service Pack  : %s \r\n"
                  "wProductType         : %d \r\nwReserved            : %d \r\nServicePackVersion   : %d.%d \r\n"
                  "wSuiteMask           : %d",
                  v.major, v.minor, v.build, 2, v.name.c_str(), 1, 0, 0, 0, 0);
    OsVersionText = buf;
}

// Always reports composition as enabled and returns 0.
long CShare::IsCompositionEnabled(int* enabled) const {
    if (enabled) *enabled = 1;
    return 0;
}

void CShare::FormatLocalDate(std::string& result) const { FormatLocalDate(result, QDateTime::currentDateTime()); }

// If no date text can be made, result keeps its previous contents.
void CShare::FormatLocalDate(std::string& result, const QDateTime& time) const {
    if (const auto text = vlm::localDateText(UiLanguage, time)) result = UnicodeToCode(*text);
}

// A match shows a warning before returning true, so each caller that finds the program also warns
// the user.
bool CShare::IsProgramRunning(int processId, const std::string& programName) const {
    const auto name = vlm::processName(processId);
    if (!name || !sameNameIgnoringCase(*name, programName)) return false;
    vlm::showSystemMessage("Warning", "Warning : " + programName +
                                          " is running, Close the application then run this program.");
    return true;
}

bool CShare::IsOwnProcess(int processId) const {
    const auto name = vlm::processName(processId);
    return name && sameNameIgnoringCase(*name, vlm::ownProgramName());
}

// The program's own process is skipped so it never finds itself; the first match is returned and
// warned about, and 0 means none.
int CShare::FindRunningProgram(const std::string& programName) const {
    const int self = static_cast<int>(::getpid());
    for (const int pid : vlm::runningProcessIds())
        if (pid != self && IsProgramRunning(pid, programName)) return pid;
    return 0;
}

std::uint64_t CShare::GetFreeSpace(const std::string& folder) { return vlm::freeBytes(folder); }

// Failure is reported with the folder's path in the message before returning false.
bool CShare::ExploreFolder(const std::string& folder) {
    if (vlm::openWithDesktop(folder)) return true;
    ErrorMess(vlm::formatChecked(UiString(vlm::ui_string::kNoProgramToOpen), {vlm::PathInText(*this, folder)}));
    return false;
}

// Same handling as ExploreFolder, for a single file.
bool CShare::ShellOpenFile(const std::string& file) {
    if (vlm::openWithDesktop(file)) return true;
    ErrorMess(vlm::formatChecked(UiString(vlm::ui_string::kNoProgramToOpen), {vlm::PathInText(*this, file)}));
    return false;
}

// A missing program gets its own message; Failed falls through to the general not-started message.
bool CShare::RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    switch (vlm::startProgram(program, arguments)) {
    case vlm::StartResult::Started: return true;
    case vlm::StartResult::NotFound:
        ErrorMess(vlm::formatChecked(UiString(vlm::ui_string::kProgramNotFound), {vlm::PathInText(*this, program)}));
        return false;
    case vlm::StartResult::Failed: break;
    }
    ErrorMess(vlm::formatChecked(UiString(vlm::ui_string::kProgramNotStarted), {vlm::PathInText(*this, program)}));
    return false;
}
