// Services the start-up and the writers of larger files call: the free-space
// check and the header of the trace file.
#include "app/core/message_numbers.h"
#include "app/core/path_in_text.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"

#include "platform/checked_format.h"
#include "platform/disk_space.h"
#include "platform/file_system.h"
#include "platform/message_icons.h"

#include <sys/sysinfo.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QScreen>

#include <cstdio>

// Succeeds only when folder has at least required bytes free. A free-space reading that fails
// shows its own message and also returns false.
bool Cvlm1App::CheckFreeSpace(std::uint64_t required, const std::string& folder) {
    std::uint64_t free = 0;
    if (!vlm::readFreeBytes(folder, free)) {
        MessBox(vlm::message::kFreeSpaceNotRead, {}, {}, 0, 0, 1);
        return false;
    }
    if (free >= required) return true;
    // Rounded up: a small need is 1 MB, never "0 MB are needed".
    const std::uint64_t megabytes = required / 1000000ull + (required % 1000000ull != 0 ? 1 : 0);
    // The warning names the folder as PathInText shows it, followed by the megabyte count.
    const std::string text = vlm::formatChecked(UiString(vlm::ui_string::kFreeSpaceOn),
                                                {vlm::PathInText(*this, folder), static_cast<long long>(megabytes)});
    MessBox(vlm::message::kGivenText, text, {}, 0, vlm::message_icon::kWarning, 1);
    return false;
}

namespace {

// snprintf into a fixed 512-byte buffer: a longer line is cut to 511 characters and terminated,
// never written past the buffer.
std::string format(const char* fmt, auto... args) {
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

}  // namespace

// Builds the trace file's header from the program's state, the screen, memory and the free space
// of each folder, then writes it in one call.
void Cvlm1App::WriteDiagnostics() {
    const auto yesNo = [](bool b) { return b ? "Yes" : "No"; };
    // Free space is shown in decimal megabytes, truncated, so 2,500,000 free bytes show as 2.
    const auto mb = [](const std::string& folder) { return static_cast<int>(vlm::freeBytes(folder) / 1000000ull); };
    std::string language;
    // Any other interface language leaves the Language line empty.
    switch (UiLanguage) {
    case vlm::kLangArabic: language = "Arabic"; break;
    case vlm::kLangFarsi: language = "Farsi"; break;
    case vlm::kLangEnglish: language = "English"; break;
    default: break;
    }
    int width = 0, height = 0;
    // Without a primary screen the resolution is written as 0 x 0.
    if (auto* screen = QGuiApplication::primaryScreen()) {
        width = screen->geometry().width();
        height = screen->geometry().height();
    }
    // The struct is zero-initialised, so a failed call leaves every memory figure and the load at
    // 0.
    struct sysinfo si {};
    ::sysinfo(&si);
    // Memory counts are in units of mem_unit bytes, and 0 is taken as 1. For example, 2,000,000
    // units of 4096 bytes give 8,000,000 KB.
    const unsigned long long unit = si.mem_unit ? si.mem_unit : 1;
    const long long totalRam = static_cast<long long>(si.totalram * unit / 1024);
    const long long freeRam = static_cast<long long>(si.freeram * unit / 1024);
    const long long totalSwap = static_cast<long long>(si.totalswap * unit / 1024);
    const long long freeSwap = static_cast<long long>(si.freeswap * unit / 1024);
    // This is the percent of RAM in use, in whole numbers: 8,000,000 KB total with 2,000,000 free
    // gives 100 - 25 = 75. A zero total gives 0 instead of dividing by zero.
    const long load = totalRam > 0 ? static_cast<long>(100 - freeRam * 100 / totalRam) : 0;

    // Each line ends in CRLF, and the memory figures are right-aligned to seven characters.
    // Virtual memory is RAM plus swap, and extended memory is always written as 0.
    std::vector<std::string> lines{
        "--------------------- Important Information ---------\r\n",
        "Windows Version      : " + OsVersionText + " \r\n",
        format("Windows is arabic?   : %s \r\n", yesNo(MiddleEastSupport)),
        format("Is theme active      : %s \r\n", yesNo(ThemesActive)),
        format("Is First Running     : %s \r\n", g_bSettingsLoaded ? "No" : "Yes"),
        "--------------------- INI Information ---------------\r\n",
        format("Program Date         : %s \r\n", g_strProgramDate.c_str()),
        format("Having Shelvona ?   : %s \r\n", yesNo(CollectionPresent)),
        format("Language             : %s \r\n", language.c_str()),
        format("UserName             : %s \r\n", m_strUserName.c_str()),
        format("OrgName              : %s \r\n", m_strOrganizationName.c_str()),
        format("ExeVersion           : %s \r\n", m_strExeVersion.c_str()),
        format("DataVersion          : %s \r\n", m_strDataVersion.c_str()),
        format("MergeVersion         : %s \r\n", m_strMergeVersion.c_str()),
        format("CodingVersion        : %s \r\n", m_strCodingVersion.c_str()),
        "------------------- System Information --------------\r\n",
        format("screen resolution    : %d x %d \r\n", width, height),
        format("PATHFONT FreeSpace   : %d mb \r\n", mb(m_folders.pathfont)),
        format("PATHCODING FreeSpace : %d mb \r\n", mb(m_folders.pathcoding)),
        format("PATHATTACH FreeSpace : %d mb \r\n", mb(m_folders.pathattach)),
        format("PATHTEMP FreeSpace   : %d mb \r\n", mb(m_folders.pathtemp)),
        format("PATHARCHIVE FreeSpace: %d mb \r\n", mb(m_folders.patharchive)),
        format("There is  %*ld percent of memory in use.\r\n", 7, load),
        format("There are %*lld total Kbytes of physical memory.\r\n", 7, totalRam),
        format("There are %*lld free Kbytes of physical memory.\r\n", 7, freeRam),
        format("There are %*lld total Kbytes of paging file.\r\n", 7, totalSwap),
        format("There are %*lld free Kbytes of paging file.\r\n", 7, freeSwap),
        format("There are %*lld total Kbytes of virtual memory.\r\n", 7, totalRam + totalSwap),
        format("There are %*lld free Kbytes of virtual memory.\r\n", 7, freeRam + freeSwap),
        format("There are %*lld free Kbytes of extended memory.\r\n", 7, 0LL),
        format("This computer has page size %d.\r\n", static_cast<int>(::sysconf(_SC_PAGESIZE))),
        format("This computer has %d Processors.\r\n", static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN))),
        "-------------------------- Program steps ------------\r\n",
    };
    // The lines are joined in the order listed, so the closing steps rule comes last, just before
    // the trace's own entries.
    std::string header;
    for (const auto& l : lines) header += l;
    WriteTraceFileHeader(header);
}
