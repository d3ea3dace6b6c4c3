#pragma once
// The shared services of the application object: the data-file tables, the
// language files of the interface language, numbered messages, the step trace
// and the stop flag of long operations. Built once, before anything else of
// the program runs; every part reaches it through the application object.
#include "app/core/damaged_file.h"
#include "app/core/ccrc.h"
#include "app/core/filea.h"
#include "app/core/letter_folding.h"
#include "app/core/message_asker.h"
#include "app/core/message_catalogue.h"
#include "app/core/share_cursors.h"
#include "app/core/step_trace.h"
#include "app/core/style_defaults.h"
#include "app/core/style_objects.h"
#include "platform/script/analysis.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QDateTime>
#include <QString>

namespace vlm {
struct AskRequest;
}

class CShare : public Ccrc, public vlm::MessageAsker, public vlm::StepTrace {
public:
    // Builds the services from "Velmora2.ini" in folder (the current folder
    // when empty). ConstructionPending stays 1 when a step failed; the message
    // has been shown then.
    explicit CShare(const std::string& folder = {});
    virtual ~CShare();
    CShare(const CShare&) = delete;
    CShare& operator=(const CShare&) = delete;

    // Numbered messages. Number 0 shows firstText with secondText as caption and
    // the given type, icon and focus; numbers from 1 take those from the
    // message file, and a message the user switched off answers 2 at once.
    int MessBox(int number, const std::string& firstText = {}, const std::string& secondText = {}, int type = 0,
                int iconId = 0, int focusId = 1) override;
    int MessBoxNaming(int number, const std::string& utf8Name) override;
    void ErrorMess(const std::string& text);
    static void FileNotFoundMess(const std::string& path);
    // A file whose counts, offsets or length its format does not allow.
    static void DamagedFileMess(const vlm::DamagedFile& damaged);
    // "Internal Error in %s line %s!" through UI string 1200, as message 0.
    void InternalErrorMess(const std::string& source, const std::string& line);

    // Conversion between the program's 8-bit text code and UTF-16 over
    // CodeTable. Before the table is loaded each call reports an internal
    // error and converts through the zeros it holds.
    QString CodeToUnicode(std::string_view code) const;
    // Each unit becomes the lowest code showing it; a unit no code shows
    // becomes kReplacementCode.
    std::string UnicodeToCode(const QString& text) const;
    // Buffer forms: length units (-1: all of source) into dest, then a 0 with
    // terminate; dest holds length + 1 units.
    void CodeToUnicode(std::string_view source, char16_t* dest, bool terminate, int length = -1) const;
    // length units of source (0: up to its terminating 0) into dest, then a 0
    // with terminate.
    void UnicodeToCode(char* dest, const char16_t* source, bool terminate, int length = 0) const;
    bool CodeTableLoaded() const { return CodeTable[1] != 0; }
    static constexpr std::uint8_t kReplacementCode = '?';

    // Keyboards of the typing languages over virtual keys (low byte of key);
    // each overwrites key with the code the key gives, 0 for none. Shift and
    // Caps Lock come from the key layer's state.
    void ArabicKey(std::uint16_t& key) const;
    void FarsiKey(std::uint16_t& key) const;
    void EnglishKey(std::uint16_t& key) const;
    // The key in the typing language as UTF-16: 0xFFFF (key unchanged) when it
    // gives nothing; else key gets the first unit and the answer is the second
    // unit of a two-letter key, or 0.
    std::uint16_t KeyToUnicode(std::uint16_t& key) const;
    // The code the key gives in the typing language; the first of two.
    std::uint8_t KeyToCode(std::uint16_t key) const;
    // The Arabic (Farsi when typing Farsi) code of the key that types latin on
    // a Latin keyboard; 0 when it has none.
    std::uint8_t LatinToLocal(char16_t latin) const;
    std::uint8_t LatinToFarsi(char16_t latin) const;
    // Removes the diacritics from text (program code); false when it held none.
    bool RemoveDiacritics(std::string& text) const;
    std::string Diacritics{vlm::folding::kDiacriticCodes};

    // System facilities.
    // Fills OsVersionText; the right-to-left and composition flags stay 1.
    void DetectSystem();
    // Composition is always on here: enabled gets 1 and the answer is 0 (success).
    long IsCompositionEnabled(int* enabled) const;
    // The current local date and time in the interface language (program
    // code); any other language leaves result as it was.
    void FormatLocalDate(std::string& result) const;
    void FormatLocalDate(std::string& result, const QDateTime& time) const;
    // True, after the warning naming programName, when process processId runs
    // that program (names compared without case).
    bool IsProgramRunning(int processId, const std::string& programName) const;
    bool IsOwnProcess(int processId) const;
    // The first running process of programName other than this one, after
    // its warning; 0 when none runs.
    int FindRunningProgram(const std::string& programName) const;
    // Free bytes of the file system that holds folder; 0 when unknown.
    static std::uint64_t GetFreeSpace(const std::string& folder);
    // The desktop's file manager on folder, the default program on file.
    bool ExploreFolder(const std::string& folder);
    bool ShellOpenFile(const std::string& file);
    // Starts program with its arguments; a missing program gets a message.
    bool RunProgram(const std::string& program, const std::vector<std::string>& arguments = {});
    std::string OsVersionText;

    // Styles and fonts.
    // Adds the program's fonts (entries 50-53, then the other *.ttf of the
    // font folder), reads or makes the styles and makes their fonts, brushes
    // and pens; false stops the start.
    bool LoadFonts();
    // Releases the objects, removes the program's fonts, closes TraceFile.
    void UnloadFonts();
    void InitTextFont(int style);    // default LOGFONT; colours stay
    void InitDialogFont(int style);
    bool CreateTextFonts();
    void CreateDialogFonts();
    bool ApplySystemColors(vlm::TextStyleArray& styles);
    void ApplyFontSmoothing();
    bool DefaultTextStyles(vlm::TextStyleSet& set);
    void DefaultDialogStyles(vlm::DialogStyleSet& set);
    void RefreshSystemFontSizes();
    // Writes the text and dialog style files (entries 102 and 103).
    bool SaveStyleFiles();
    std::vector<std::string> FontFileNames;  // upper-case names of the fonts added
    vlm::TextStyleSet TextStyles;
    vlm::DialogStyleSet DialogStyles;
    vlm::StyleDefaults StyleDefaults;
    vlm::StyleObjects StyleObjects;

    // Step trace: to the trace file once it is open, else kept in memory.
    void TraceLog(const std::string& stepText) override;
    void TraceLogMem(const std::string& stepText);
    int GetMemoryUsage() const;
    bool OpenTraceFile();                  // creates "%sTempMem.Txt" in the pathtemp folder
    void WriteTraceFileHeader(const std::string& header);  // header, then the lines kept so far

    // Long operations on the GUI thread check for Esc with
    // vlm::longop::peekAndCheckStop; this is their question after an Esc:
    // asks whether to stop (when the user wants to be asked), sets StopFlag
    // and answers true when the operation stops.
    bool AskStop();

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

    // Loaded by the start-up once the main window exists.
    vlm::CursorSet g_ahCursor;

    std::atomic<int> StopFlag{0};
    int ConfirmStop = 1;
    // Option "show all messages": cleared when the user switches a message off.
    int ShowAllMessages = 1;
    int ScrollDelay = 20;
    std::uint8_t TypingLanguage = vlm::kLangArabic;
    int CollectionPresent = 0;
    // User files refused as damaged at this start: their backup from an
    // earlier run is the last good copy, so the first rewrite of one leaves
    // that backup in place instead of copying the damaged file over it.
    std::vector<std::string> m_damagedUserFiles;
    void MarkDamagedUserFile(const std::string& path) {
        if (std::find(m_damagedUserFiles.begin(), m_damagedUserFiles.end(), path) == m_damagedUserFiles.end())
            m_damagedUserFiles.push_back(path);
    }
    int ScreenDpi = 96;
    int PrinterDpi = 0;

    // The platform always supports right-to-left window titles.
    int OsNT5Plus = 1;
    int MiddleEastSupport = 1;
    int CompositionEnabled = 1;
    int MiddleEastComposition = 1;
    int ThemesActive = 1;

    // Script defaults of right-to-left text: Arabic language, level 1, Arabic digits in Arabic context.
    vlm::ScriptControl DefaultScriptControl = vlm::ScriptControl::arabicDefault();
    vlm::ScriptState DefaultScriptState = vlm::ScriptState::rightToLeftDefault();

    // Messages about files are always shown: hiding them would hide a lost file.
    static bool IsAlwaysShown(int number);

private:
    // The message file's record and text for a numbered request (or the
    // caller's own text for number 0), then the installed asker's answer.
    int Ask(vlm::AskRequest r);

    bool m_fontsLoaded = false;
    std::vector<std::string> m_addedFontPaths;
    QString FaceOf(const vlm::LogFont& font) const;  // face names are in the program's code

    bool Construct(const std::string& folder);
    bool LoadLanguageFiles();
    void AddTraceLine(const std::string& stepText, bool toFile);
    void WriteTraceText(const std::string& text);
    void TraceStep(int line);
    bool m_bTraceLinesDropped = false;
};
