/*
 * Builds the application's shared services in one pass: it finds Velmora2.ini, reads the data-file
 * names, then loads the interface language's captions, messages and UI strings, the code table and
 * the keywords of all three languages. Numbered messages pass through Ask, which applies the
 * user's switch-off flags and the message file's record before the current asker shows them. Trace
 * lines are kept in memory until the trace file is open; WriteTraceFileHeader then writes them
 * out. A fully built instance registers itself as the file questions' asker, and its destructor
 * removes that registration only while it is still this instance. AskStop sets StopFlag for long
 * operations.
 */
#include "app/core/share.h"

#include "app/core/data_file_entries.h"
#include "platform/le_bytes.h"
#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"

#include "app/core/file_questions.h"
#include "app/core/indexed_strings.h"
#include "app/core/trace_line.h"
#include "platform/asker.h"
#include "platform/checked_format.h"
#include "platform/file_system.h"
#include "platform/key_layer.h"
#include "platform/long_operation.h"
#include "platform/message_icons.h"
#include "platform/system_message.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>

namespace {

// The services that registered themselves as the file questions' asker.
std::atomic<CShare*> g_share{nullptr};

// Wall-clock time since the epoch in 100-nanosecond units: nanoseconds divided by 100, so one
// second is 10,000,000 ticks.
std::int64_t nowTicks() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
}

// Language files by interface language: captions, messages, UI strings.
struct LanguageEntries {
    int captions, messages, uiStrings;
};

// Maps the interface language to the entry numbers of its captions, messages and UI strings;
// English gives 63, 69 and 72. Any other language answers false and leaves out as it was.
bool languageEntries(std::uint8_t language, LanguageEntries& out) {
    switch (language) {
    case vlm::kLangArabic: out = {62, 68, 71}; return true;
    case vlm::kLangEnglish: out = {63, 69, 72}; return true;
    case vlm::kLangFarsi: out = {64, 70, 73}; return true;
    default: return false;
    }
}

// Goes through the static DamagedFileMess, so the capture-free lambda in LoadLanguageFiles can
// call it too.
void showDamaged(const std::string& path) { CShare::DamagedFileMess({path, "its counts, offsets or length do not fit its format"}); }

}  // namespace

CShare::CShare(const std::string& folder) {
    // Registration happens only when every construction step succeeded; after a failure nothing is
    // registered and ConstructionPending stays 1.
    if (Construct(folder)) {
        g_share.store(this);
        vlm::setFileQuestionAsker(this);
    }
}

CShare::~CShare() {
    UnloadFonts();
    CShare* self = this;
    // The exchange clears the registration only while this object is the registered one, so
    // destroying an instance that never registered leaves another instance's asker in place.
    if (g_share.compare_exchange_strong(self, nullptr)) vlm::setFileQuestionAsker(nullptr);
}

// Ask shows these file messages even when the user switched them off.
bool CShare::IsAlwaysShown(int number) {
    switch (number) {
    case vlm::message::kInsertDisc:
    case vlm::message::kFileNotCreated:
    case vlm::message::kRequiredFileNotOpened:
    case vlm::message::kFileNotOpened:
    case vlm::message::kFilePositionNotSet:
    case vlm::message::kFileNotReadOrWritten: return true;
    default: return false;
    }
}

void CShare::TraceStep(int line) { TraceLogMem("CShare Constructor line " + std::to_string(line)); }

bool CShare::Construct(const std::string& folder) {
    TraceLines.reserve(10);
    // The starting time is set before the first trace line, so that line's difference counts from
    // the start of construction.
    m_previousTraceTime = nowTicks();
    TraceLogMem("CShare Constructor");
    ConstructionPending = 1;
    m_traceMem = [this](const std::string& t) { TraceLogMem(t); };

    InitScreenDC();
    DetectSystem();
    vlm::keys::installKeyStateTracker(QCoreApplication::instance());
    TraceStep(143);

    m_strCurrentFolder = folder.empty() ? vlm::currentFolder() : folder;
    if (m_strCurrentFolder.back() != '/') m_strCurrentFolder += '/';
    m_strIniPath = m_strCurrentFolder + "Velmora2.ini";
    if (!vlm::fileExists(m_strIniPath)) {
        FileNotFoundMess(m_strIniPath);
        return false;
    }
    {
        // The ini is opened only to prove it can be read; the handle closes at the end of this
        // block, before GetFilenames reads the file.
        CFileA ini;
        if (!ini.Open(m_strIniPath, CFileA::modeRead | CFileA::shareDenyWrite, 0)) {
            vlm::showSystemMessage("Error", "Can not open " + m_strIniPath + " File ");
            return false;
        }
    }
    TraceStep(165);
    TraceStep(169);
    // The data-file names must be known before LoadLanguageFiles builds paths from entry numbers.
    if (!GetFilenames(m_strIniPath)) return false;
    TraceStep(177);
    TraceStep(242);
    TraceStep(410);
    InitOptionDefaults();
    TraceStep(413);
    TraceStep(475);
    TraceStep(487);

    if (!LoadLanguageFiles()) return false;

    TraceStep(692);
    // Cleared only when every earlier step returned true.
    ConstructionPending = 0;
    TraceStep(740);
    return true;
}

bool CShare::LoadLanguageFiles() {
    LanguageEntries entries{};
    if (!languageEntries(UiLanguage, entries)) {
        vlm::showSystemMessage("Error", "The interface language \"" + m_strIniLanguage + "\" of " + m_strIniPath +
                                            " (section [LANGUAGE]) is not arabic, english or farsi.");
        return false;
    }
    m_strCaptionFile = FilePath(entries.captions);
    m_strMessageFile = FilePath(entries.messages);
    m_strUiStringFile = FilePath(entries.uiStrings);

    // Code table: the first 512 bytes are 256 little-endian UTF-16 units.
    {
        const std::string path = FilePath(vlm::entry::kCodeTable);
        std::string bytes;
        // NotFound gets the not-found message. Any other failure, or a file shorter than the 512
        // bytes the table needs, counts as damaged. Bytes after the first 512 are ignored.
        const vlm::LoadResult r = vlm::loadResultOf(vlm::readFileBounded(path, vlm::kMaxDataFileBytes, bytes));
        if (r == vlm::LoadResult::NotFound) {
            FileNotFoundMess(path);
            return false;
        }
        if (r != vlm::LoadResult::Ok || bytes.size() < 512) {
            showDamaged(path);
            return false;
        }
        vlm::LeReader in(bytes);
        // Reads 256 little-endian units in order; CodeTableLoaded later tests the unit at index 1.
        for (auto& unit : CodeTable) unit = in.u16();
    }

    switch (Messages.load(m_strMessageFile)) {
    case vlm::LoadResult::NotFound: FileNotFoundMess(m_strMessageFile); return false;
    case vlm::LoadResult::Damaged: showDamaged(m_strMessageFile); return false;
    case vlm::LoadResult::Ok: break;
    }
    TraceStep(532);
    // One flag per message, all 1 (shown); Ask looks up message n at index n - 1.
    MessageShowFlags.assign(static_cast<std::size_t>(Messages.count()), 1);

    // The strings are moved into the target only on Ok; on failure the message is shown and the
    // target keeps what it held.
    const auto loadTable = [](const std::string& path, std::vector<std::string>& into) {
        vlm::IndexedStrings s;
        switch (vlm::loadIndexedStrings(path, s)) {
        case vlm::LoadResult::NotFound: FileNotFoundMess(path); return false;
        case vlm::LoadResult::Damaged: showDamaged(path); return false;
        case vlm::LoadResult::Ok: break;
        }
        into = std::move(s.strings);
        return true;
    };
    if (!loadTable(m_strCaptionFile, CaptionTable)) return false;
    if (!loadTable(FilePath(vlm::entry::kCaptionsEnglish), EnglishCaptions)) return false;
    if (!loadTable(m_strUiStringFile, UiStrings)) return false;

    TraceStep(616);
    // Keywords of the search conditions from all three languages; column order
    // Arabic, Farsi, English.
    static constexpr std::array<int, 6> kConditionStrings{153, 154, 568, 382, 382, 382};
    static constexpr std::array<int, 3> kUnitStrings{155, 156, 157};
    // Pairs each language's UI-string entry with its column: 71 (Arabic, as in languageEntries)
    // goes to column 0, 72 (English) to 2 and 73 (Farsi) to 1, the order share.h gives for
    // ConditionWords and UnitWords.
    static constexpr std::array<std::pair<int, int>, 3> kFileColumns{{{71, 0}, {72, 2}, {73, 1}}};
    for (const auto& [entry, column] : kFileColumns) {
        std::vector<std::string> strings;
        if (!loadTable(FilePath(entry), strings)) return false;
        // A number beyond a shorter table yields an empty keyword instead of failing the load.
        const auto at = [&](int n) { return n < static_cast<int>(strings.size()) ? strings[static_cast<std::size_t>(n)] : std::string(); };
        for (std::size_t row = 0; row < kConditionStrings.size(); ++row) ConditionWords[row][column] = at(kConditionStrings[row]);
        for (std::size_t row = 0; row < kUnitStrings.size(); ++row) UnitWords[row][column] = at(kUnitStrings[row]);
    }
    return true;
}

void CShare::InitScreenDC() {
    // Without a screen (a program without windows) the sizes stay at 96 DPI.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        vlm::showSystemMessage("Error", "Internal Error in  share  line  (1800) !");
        return;
    }
    // Rounds the logical DPI, so 95.6 becomes 96; a non-positive result falls back to 96.
    ScreenDpi = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
    if (ScreenDpi <= 0) ScreenDpi = 96;
}

void CShare::InitOptionDefaults() {
    ScrollDelay = 20;
    TypingLanguage = vlm::kLangArabic;
    ConfirmStop = 1;
    ShowAllMessages = 1;
}

// Outside the table the answer refers to a static empty string, so the reference stays valid for
// the caller; negative numbers are outside too.
const std::string& CShare::UiString(int n) const {
    static const std::string empty;
    return n >= 0 && n < static_cast<int>(UiStrings.size()) ? UiStrings[static_cast<std::size_t>(n)] : empty;
}

const std::string& CShare::Caption(int n) const {
    static const std::string empty;
    return n >= 0 && n < static_cast<int>(CaptionTable.size()) ? CaptionTable[static_cast<std::size_t>(n)] : empty;
}

const std::string& CShare::EnglishCaption(int n) const {
    static const std::string empty;
    return n >= 0 && n < static_cast<int>(EnglishCaptions.size()) ? EnglishCaptions[static_cast<std::size_t>(n)] : empty;
}

int CShare::MessBoxNaming(int number, const std::string& utf8Name) {
    vlm::AskRequest r;
    r.number = number;
    r.shownName = utf8Name;
    return Ask(r);
}

int CShare::MessBox(int number, const std::string& firstText, const std::string& secondText, int type, int iconId,
                    int focusId) {
    vlm::AskRequest r;
    r.number = number;
    r.firstText = firstText;
    r.secondText = secondText;
    r.type = type;
    r.iconId = iconId;
    r.focusId = focusId;
    return Ask(r);
}

int CShare::Ask(vlm::AskRequest r) {
    const int number = r.number;
    const std::string firstText = r.firstText, secondText = r.secondText;
    if (number >= 1) {
        const std::size_t index = static_cast<std::size_t>(number - 1);
        // A switched-off message answers 2 at once unless IsAlwaysShown keeps it. Numbers beyond
        // the flag table are always asked.
        if (index < MessageShowFlags.size() && MessageShowFlags[index] != 1 && !IsAlwaysShown(number)) return 2;
        std::string caption;
        // The message file's record replaces the caller's type, icon and focus. Without a record
        // the caller's values stay, and a missing message file is reported before the question is
        // still asked.
        if (const auto record = Messages.readRecord(number, &caption)) {
            r.type = static_cast<int>(record->type);
            r.iconId = static_cast<int>(record->iconId);
            r.focusId = static_cast<int>(record->focusId);
            r.offersSwitchOff = record->checkBox != 0;
            r.caption = caption;
        } else if (!vlm::fileExists(Messages.path())) {
            FileNotFoundMess(Messages.path());
        }
        // The file's text comes first and the caller's text follows on a new line: "Cannot save"
        // with "a.txt" gives "Cannot save\r\na.txt". When either part is empty, the other is the
        // whole body.
        const std::string& text = Messages.text(number);
        if (firstText.empty()) r.body = text;
        else if (text.empty()) r.body = firstText;
        else r.body = text + "\r\n" + firstText;
    } else {
        // A caller's own text without a caption of its own carries the program's name.
        r.caption = secondText.empty() ? Caption(0) : secondText;
        r.body = firstText;
    }
    // The answer comes from whichever asker is installed when the question is asked.
    return vlm::currentAsker().ask(r);
}

void CShare::ErrorMess(const std::string& text) { MessBox(vlm::message::kErrorOccurred, text, {}, 0, 0, 1); }

void CShare::FileNotFoundMess(const std::string& path) {
    // A path on a CD-ROM asks for the disc instead of naming the file.
    if (vlm::isOnCdRom(path)) vlm::showSystemMessage("Error", "Please Insert Disk into Drive\r\n");
    else vlm::showSystemMessage("Error", "File " + path + " not found");
}

void CShare::DamagedFileMess(const vlm::DamagedFile& damaged) {
    vlm::showSystemMessage("Error", "The file " + damaged.file + " is damaged: " + damaged.reason + ".");
}

void CShare::InternalErrorMess(const std::string& source, const std::string& line) {
    const std::string& format = UiString(vlm::ui_string::kInternalError);
    // The built-in English text is used when UI string kInternalError is empty, as it is before
    // the UI strings are loaded.
    const std::string text = format.empty() ? "Internal Error in " + source + " line " + line + "!"
                                            : vlm::formatChecked(format, {source, line});
    MessBox(vlm::message::kGivenText, text, {}, 0, vlm::message_icon::kError, 1);
}

void CShare::AddTraceLine(const std::string& stepText, bool toFile) {
    vlm::TraceLineFields f;
    // The counter is incremented before use, so the first line is number 1.
    f.number = ++m_nTraceLineCounter;
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    f.hour = local.tm_hour;
    f.minute = local.tm_min;
    f.second = local.tm_sec;
    m_currentTraceTime = nowTicks();
    m_traceTimeDifference = m_currentTraceTime - m_previousTraceTime;
    m_previousTraceTime = m_currentTraceTime;
    vlm::splitTraceDifference(m_traceTimeDifference, f.diffSeconds, f.diffRemainder);
    f.memoryKb = GetMemoryUsage();
    f.stepText = stepText;
    const std::string line = vlm::formatTraceLine(f);
    // A file line asked for before the trace file is open is kept in memory, to be written by
    // WriteTraceFileHeader.
    if (toFile && TraceFile.IsOpen()) WriteTraceText(line);
    else TraceLines.push_back(line);
}

void CShare::WriteTraceText(const std::string& text) {
    // The trace holds nothing the user keeps: a line it cannot take (its
    // folder full) is dropped, never asked about, since a question would be
    // traced in turn. The first one is said on standard error.
    if (TraceFile.TryWrite(text.data(), static_cast<std::uint32_t>(text.size())) || m_bTraceLinesDropped) return;
    // The flag limits the standard-error note to the first failure; later lines that cannot be
    // written are dropped silently.
    m_bTraceLinesDropped = true;
    std::fprintf(stderr, "velmora2: %s cannot be written (%s): trace lines are dropped\n",
                 TraceFile.GetFilePath().c_str(), std::strerror(errno));
}

void CShare::TraceLog(const std::string& stepText) { AddTraceLine(stepText, true); }
void CShare::TraceLogMem(const std::string& stepText) { AddTraceLine(stepText, false); }

int CShare::GetMemoryUsage() const {
    // Without a known process id the usage is 0, as it also is when statm cannot be read.
    if (m_nOwnProcessId <= 0) return 0;
    std::ifstream statm("/proc/" + std::to_string(m_nOwnProcessId) + "/statm");
    long long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    // The second statm field counts resident pages: 5,000 pages of 4,096 bytes give 20,000 KB.
    return static_cast<int>(resident * ::sysconf(_SC_PAGESIZE) / 1024);
}

bool CShare::OpenTraceFile() {
    return TraceFile.Open(m_folders.pathtemp + "TempMem.Txt",
                          CFileA::modeCreate | CFileA::modeReadWrite | CFileA::shareDenyWrite, 1, 1);
}

void CShare::WriteTraceFileHeader(const std::string& header) {
    if (!TraceFile.IsOpen()) return;
    WriteTraceText(header);
    // The kept lines follow the header in their original order and are then cleared, so each is
    // written once; while the file is closed nothing is written and the lines stay.
    for (const auto& line : TraceLines) WriteTraceText(line);
    TraceLines.clear();
}

bool CShare::AskStop() {
    // StopFlag is set first, so the stop stands when no question is asked; a No answer resets it
    // to 0.
    StopFlag = 1;
    if (ConfirmStop == 0) return true;
    // A confirmation the user switched off means: stop without asking.
    if (MessageShowFlags.size() >= 37 && MessageShowFlags[36] != 1) return true;
    StopFlag = MessBox(vlm::message::kStopOperation, {}, {}, 0, 0, 0) == vlm::kYes ? 1 : 0;
    return StopFlag != 0;
}
