/*
 * Turns the ini file into the program's path tables and working folders. GetFilenames reads the
 * language and info values, then builds FileTable in a fixed order: F1 library files, F2, F3, F4,
 * a check that exactly kLibraryFileCount library paths were found, then the read-write F5 and F6
 * files. After that it reads, checks and creates the folders in m_folders. GetAddedFilenames must
 * run afterwards, because it uses pathattach and the F2, F3 and F4 counts to build AddFileTable
 * from files in the attachment folder. FilePath and AddFilePath are bounds-checked lookups into
 * the two tables.
 */
#include "app/core/ccrc.h"

#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "platform/system_message.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace {

// Formats one numbered key or file name, e.g. ("F1%03d", 7) gives "F1007". With n below 1000, the
// longest result, "add_F2999", fits the 16-byte buffer.
std::string keyName(const char* format, int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

}  // namespace

void Ccrc::ReadIniInfo(const vlm::IniFile& ini) {
    // A missing value reads as "farsi". Only its first letter, uppercased, picks UiLanguage:
    // "english" gives 'E' and kLangEnglish. Any other letter leaves UiLanguage unchanged.
    const std::string language = ini.value("LANGUAGE", "LANGUAGE", "farsi");
    m_strIniLanguage = language;
    if (!language.empty()) {
        m_cIniLanguageLetter = static_cast<char>(std::toupper(static_cast<unsigned char>(language[0])));
        switch (m_cIniLanguageLetter) {
        case 'A': UiLanguage = vlm::kLangArabic; break;
        case 'E': UiLanguage = vlm::kLangEnglish; break;
        case 'F': UiLanguage = vlm::kLangFarsi; break;
        default: break;
        }
    }
    m_strUserName = ini.value("info", "user name");
    m_strOrganizationName = ini.value("info", "organization name");
    m_strExeVersion = ini.value("version", "exeversion");
    m_strDataVersion = ini.value("version", "dataversion");
    m_strMergeVersion = ini.value("version", "mergeversion");
    m_strCodingVersion = ini.value("version", "codingversion");
}

bool Ccrc::GetFilenames(const std::string& iniPath) {
    vlm::IniFile ini;
    ini.load(iniPath);
    m_strIniPath = iniPath;
    // pathValue captures this by reference, so the folder must be set before its first call.
    m_iniFolder = vlm::folderOf(iniPath);

    // Values are used as the platform's paths: backslashes become slashes and a
    // relative value is taken from the ini's own folder.
    auto pathValue = [&](const std::string& section, const std::string& key) {
        // Example: "data\\lib.dat" becomes "data/lib.dat" and then m_iniFolder + "data/lib.dat". A
        // value already starting with '/' is kept as it is.
        std::string v = ini.value(section, key);
        for (char& c : v)
            if (c == '\\') c = '/';
        if (!v.empty() && v.front() != '/') v = m_iniFolder + v;
        return v;
    };

    Trace("GetFilenames line 65");
    ReadIniInfo(ini);

    // A table entry's number is its position, so a missing key is skipped and every later path
    // moves down one entry.
    FileTable.clear();
    for (int n = 0; n <= 119; ++n) {
        const std::string v = pathValue("files", keyName("F1%03d", n));
        if (!v.empty()) FileTable.push_back(v);
    }

    Trace("GetFilenames line 89");
    m_F2Paths.clear();
    // Two numbered ranges, F2000–F2019 and F2500–F2519. Each path is kept both in m_F2Paths and in
    // FileTable after the F1 paths.
    for (int range = 0; range < 2; ++range) {
        for (int n = range * 500; n <= range * 500 + 19; ++n) {
            const std::string v = pathValue("files", keyName("F2%03d", n));
            if (v.empty()) continue;
            m_F2Paths.push_back(v);
            FileTable.push_back(v);
        }
    }
    m_nF2Count = static_cast<std::uint16_t>(m_F2Paths.size());

    Trace("GetFilenames line 122");
    m_F3Paths.clear();
    for (int n = 0; n <= 4; ++n) {
        const std::string v = pathValue("files", keyName("F3%03d", n));
        if (v.empty()) continue;
        m_F3Paths.push_back(v);
        FileTable.push_back(v);
    }
    m_nF3Count = static_cast<std::uint16_t>(m_F3Paths.size());

    Trace("GetFilenames line 142");
    m_nF4Count = 0;
    for (int n = 0; n <= 9; ++n) {
        const std::string v = pathValue("files", keyName("F4%03d", n));
        if (v.empty()) continue;
        FileTable.push_back(v);
        ++m_nF4Count;
    }

    Trace("GetFilenames line 160");
    m_nLibraryFileCount = static_cast<int>(FileTable.size());
    // Only the F1–F4 library paths are counted. Because of this, the first read-write path always
    // lands at entry kFirstReadWriteEntry (84).
    if (m_nLibraryFileCount != kLibraryFileCount) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "Internal Error ! \r\n Total file number in program is %d \r\n not equal with ini file=%d ",
                      kLibraryFileCount, m_nLibraryFileCount);
        vlm::showSystemMessage("Velmora2", text);
        return false;
    }

    // F5000–F5029 come from [rwfiles] and F6000–F6039 from [rwfiles2]. Empty keys are skipped, as
    // above.
    for (int n = 0; n <= 29; ++n) {
        const std::string v = pathValue("rwfiles", keyName("F5%03d", n));
        if (!v.empty()) FileTable.push_back(v);
    }
    Trace("GetFilenames line 181");
    for (int n = 0; n <= 39; ++n) {
        const std::string v = pathValue("rwfiles2", keyName("F6%03d", n));
        if (!v.empty()) FileTable.push_back(v);
    }
    Trace("GetFilenames line 194");

    struct FolderKey {
        const char* key;
        std::string vlm::WorkFolders::*member;
        bool create;
    };
    // Each key is paired with the WorkFolders member it fills. create is false only for pathfont
    // and pathhelp, which are read but never made.
    static const std::array<FolderKey, 12> kFolders{{
        {"lastsrch", &vlm::WorkFolders::lastsrch, true},     {"lastsrchw", &vlm::WorkFolders::lastsrchw, true},
        {"lastsrchr", &vlm::WorkFolders::lastsrchr, true},   {"lastcomm", &vlm::WorkFolders::lastcomm, true},
        {"lastsubj", &vlm::WorkFolders::lastsubj, true},     {"lastexit", &vlm::WorkFolders::lastexit, true},
        {"pathfont", &vlm::WorkFolders::pathfont, false},    {"pathhelp", &vlm::WorkFolders::pathhelp, false},
        {"pathcoding", &vlm::WorkFolders::pathcoding, true}, {"pathattach", &vlm::WorkFolders::pathattach, true},
        {"pathtemp", &vlm::WorkFolders::pathtemp, true},     {"patharchive", &vlm::WorkFolders::patharchive, true},
    }};
    // All folders are read and checked before any is created, so one empty value stops the run
    // with nothing made.
    for (const auto& f : kFolders) m_folders.*f.member = pathValue("paths", f.key);
    Trace("GetFilenames line 219");

    // An empty folder would mean the file-system root: refuse it instead.
    for (const auto& f : kFolders) {
        std::string& folder = m_folders.*f.member;
        if (folder.empty()) {
            vlm::showSystemMessage("Error", std::string("The folder \"") + f.key + "\" of section [paths] in " +
                                                iniPath + " is empty.");
            return false;
        }
        // This gives the trailing '/' that WorkFolders promises, so callers can append file names
        // directly.
        if (folder.back() != '/') folder += '/';
    }
    for (const auto& f : kFolders)
        if (f.create) vlm::makeFolder(m_folders.*f.member);

    Trace("GetFilenames line 266");
    return true;
}

void Ccrc::GetAddedFilenames() {
    AddFileTable.clear();
    const std::string& attach = m_folders.pathattach;
    const int f1 = F1EntryCount();
    // F1EntryCount is the library total minus the F2, F3 and F4 counts, which leaves just the F1
    // entries. Each one gets an "add_" file in the attachment folder, named from the entry's file
    // title and extension.
    for (int n = 0; n < f1 && n < static_cast<int>(FileTable.size()); ++n)
        AddFileTable.push_back(attach + "add_" + vlm::fileTitleOf(FileTable[n]) + vlm::extensionOf(FileTable[n]));

    m_addF2Paths.clear();
    for (int range = 0; range < 2; ++range) {
        // Scans add_F2000 upward and then add_F2500 upward. A missing file ends only the current
        // range, so later numbers in that range are never looked at.
        for (int n = range * 500; n <= range * 500 + 499; ++n) {
            const std::string p = attach + keyName("add_F2%03d", n);
            if (!vlm::fileExists(p)) break;
            m_addF2Paths.push_back(p);
            AddFileTable.push_back(p);
        }
    }
    m_nAddF2Count = static_cast<std::uint16_t>(m_addF2Paths.size());

    m_addF3Paths.clear();
    // Same scan for add_F3000 to add_F3999, stopping at the first missing number.
    for (int n = 0; n <= 999; ++n) {
        const std::string p = attach + keyName("add_F3%03d", n);
        if (!vlm::fileExists(p)) break;
        m_addF3Paths.push_back(p);
        AddFileTable.push_back(p);
    }
    m_nAddF3Count = static_cast<std::uint16_t>(m_addF3Paths.size());
}

std::string Ccrc::FilePath(int n) const {
    // Negative or too-large n gives an empty path instead of an error.
    return n >= 0 && n < static_cast<int>(FileTable.size()) ? FileTable[static_cast<std::size_t>(n)] : std::string();
}

std::string Ccrc::AddFilePath(int n) const {
    return n >= 0 && n < static_cast<int>(AddFileTable.size()) ? AddFileTable[static_cast<std::size_t>(n)]
                                                                : std::string();
}
