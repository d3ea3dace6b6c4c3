#pragma once
// The shared services of the application object: the data-file tables, the
// language files of the interface language, numbered messages, the step trace
// and the stop flag of long operations. Built once, before anything else of
// the program runs; every part reaches it through the application object.
#include "app/core/ccrc.h"
#include "app/core/filea.h"
#include "app/core/message_catalogue.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

class CShare : public Ccrc {
public:
    // Builds the services from "Velmora2.ini" in folder (the current folder
    // when empty). ConstructionPending stays 1 when a step failed; the message
    // has been shown then.
    explicit CShare(const std::string& folder = {});
    virtual ~CShare();
    CShare(const CShare&) = delete;
    CShare& operator=(const CShare&) = delete;

    // The one shared-services object, once constructed.
    static CShare* Instance();

    // Numbered messages. Number 0 shows firstText with secondText as caption and
    // the given type, icon and focus; numbers from 1 take those from the
    // message file, and a message the user switched off answers 2 at once.
    int MessBox(int number, const std::string& firstText = {}, const std::string& secondText = {}, int type = 0,
                int iconId = 0, int focusId = 1);
    void ErrorMess(const std::string& text);
    static void FileNotFoundMess(const std::string& path);
    // "Internal Error in %s line %s!" through UI string 1200, as message 0.
    void InternalErrorMess(const std::string& source, const std::string& line);

    // Conversion between the program's 8-bit text code and UTF-16 over CodeTable.
    QString CodeToUnicode(std::string_view code) const;
    // Each unit becomes the lowest code showing it; a unit no code shows is left out.
    std::string UnicodeToCode(const QString& text) const;

    // Step trace: to the trace file once it is open, else kept in memory.
    void TraceLog(const std::string& stepText);
    void TraceLogMem(const std::string& stepText);
    int GetMemoryUsage() const;
    bool OpenTraceFile();                  // creates "%sTempMem.Txt" in the pathtemp folder
    void WriteTraceFileHeader(const std::string& header);  // header, then the lines kept so far

    // Long operations on the GUI thread.
    void PeekAppMessage();
    void AskStop();

    // A UI string, caption or English caption by number; empty outside the table.
    const std::string& UiString(int n) const;
    const std::string& Caption(int n) const;
    const std::string& EnglishCaption(int n) const;

    void InitScreenDC();
    void InitOptionDefaults();

    std::atomic<int> ConstructionPending{1};
    std::string m_strIniPath;
    std::string m_strCurrentFolder;

    CFileA TraceFile;
    std::vector<std::string> TraceLines;
    std::atomic<int> m_nTraceLineCounter{0};
    std::int64_t m_previousTraceTime = 0;  // 100-nanosecond units
    std::int64_t m_currentTraceTime = 0;
    std::int64_t m_traceTimeDifference = 0;
    int m_nOwnProcessId = 0;

    std::array<std::uint16_t, 256> CodeTable{};
    std::vector<std::string> UiStrings;
    std::vector<std::string> CaptionTable;
    std::vector<std::string> EnglishCaptions;
    vlm::MessageCatalogue Messages;
    std::vector<std::uint8_t> MessageShowFlags;
    std::string m_strCaptionFile, m_strMessageFile, m_strUiStringFile;

    // Condition and unit keywords in all three languages: column 0 Arabic,
    // 1 Farsi, 2 English.
    std::array<std::array<std::string, 3>, 6> ConditionWords;
    std::array<std::array<std::string, 3>, 3> UnitWords;

    std::atomic<int> StopFlag{0};
    int ConfirmStop = 1;
    int ScrollDelay = 20;
    std::uint8_t TypingLanguage = kLangArabic;
    int CollectionPresent = 0;
    int ScreenDpi = 96;
    int PrinterDpi = 0;

    // The platform always supports right-to-left window titles.
    int OsNT5Plus = 1;
    int MiddleEastSupport = 1;
    int CompositionEnabled = 1;
    int MiddleEastComposition = 1;
    int ThemesActive = 1;

    // Messages about files are always shown: hiding them would hide a lost file.
    static bool IsAlwaysShown(int number);

private:
    bool Construct(const std::string& folder);
    bool LoadLanguageFiles();
    void AddTraceLine(const std::string& stepText, bool toFile);
    void TraceStep(int line);
};
