#pragma once
// The data-file tables and the working folders named by the ini file.
//
// Every part of the program names a library or user data file by its entry in
// FileTable (entry 100 is the settings file) and a personal-collection file by
// its entry in AddFileTable.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vlm {

class IniFile;

// User-interface and typing language bytes.
enum LanguageId : std::uint8_t { kLangNone = 0, kLangArabic = 1, kLangEnglish = 9, kLangFarsi = 41 };

struct WorkFolders {
    // Each ends in '/'.
    std::string lastsrch, lastsrchw, lastsrchr, lastcomm, lastsubj, lastexit;
    std::string pathfont, pathhelp, pathcoding, pathattach, pathtemp, patharchive;
};

}  // namespace vlm

class Ccrc {
public:
    static constexpr int kLibraryFileCount = 84;
    static constexpr int kFirstReadWriteEntry = 84;
    static constexpr int kReadWriteEntryCount = 32;

    // Reads the ini at iniPath and fills the tables; false after the count
    // error or an empty folder value, with the message already shown.
    bool GetFilenames(const std::string& iniPath);
    void ReadIniInfo(const vlm::IniFile& ini);
    void GetAddedFilenames();

    // The path of FileTable entry n, empty when there is none.
    std::string FilePath(int n) const;
    std::string AddFilePath(int n) const;

    int m_nLibraryFileCount = 0;
    std::vector<std::string> FileTable;
    std::vector<std::string> AddFileTable;
    std::vector<std::string> m_F2Paths, m_F3Paths;
    std::uint16_t m_nF2Count = 0, m_nF3Count = 0, m_nF4Count = 0;
    std::vector<std::string> m_addF2Paths, m_addF3Paths;
    std::uint16_t m_nAddF2Count = 0, m_nAddF3Count = 0;

    std::string m_strUserName, m_strOrganizationName;
    std::string m_strExeVersion, m_strDataVersion, m_strMergeVersion, m_strCodingVersion;
    vlm::WorkFolders m_folders;

    std::uint8_t UiLanguage = vlm::kLangNone;
    char m_cIniLanguageLetter = 0;
    std::string m_strIniLanguage;  // the ini's language value as written
    std::string m_strIniPath;

    // Where the table steps report their trace lines (the shared services' trace).
    std::function<void(const std::string&)> m_traceMem;

private:
    void Trace(const std::string& text) const {
        if (m_traceMem) m_traceMem(text);
    }
    int F1EntryCount() const { return m_nLibraryFileCount - m_nF2Count - m_nF3Count - m_nF4Count; }

    std::string m_iniFolder;
};
