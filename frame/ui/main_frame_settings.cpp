// The frame's settings files: the tool-bar and search settings read when the
// frame is built, the search range read while it is created, the main-window
// placement of the profile, and their writers for the close.
#include "app/core/data_file_entries.h"
#include "app/core/path_in_text.h"
#include "app/core/share.h"
#include "app/core/user_files.h"
#include "app/core/ui_string_numbers.h"
#include "frame/ui/main_frame.h"
#include "controls/ui/true_color_tool_bar.h"

#include "app/core/filea.h"
#include "controls/core/find_options.h"
#include "frame/core/window_pos_text.h"
#include "platform/checked_format.h"

#include <QSettings>
#include <QString>

namespace {

// Larger user files than this are no settings files of ours.
constexpr std::uint64_t kMaxSettingsFileSize = 64u << 20;

// Profile key under which the main window's placement is kept as text.
const QString kWindowPosKey = QStringLiteral("Settings/WindowPos");

// The whole of an open file; nothing when it is too large to be ours.
std::optional<std::string> readWhole(CFileA& file) {
    // Reading starts from the beginning whatever the file position, and the buffer is cut to the
    // bytes Read returns, so a short read gives a shorter string, not trailing zeros.
    const std::uint64_t length = file.GetLength();
    // 64 << 20 is 64 MiB; a file of exactly that size is still read.
    if (length > kMaxSettingsFileSize) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    file.SeekToBegin();
    bytes.resize(file.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    return bytes;
}

// An INI-format profile in the user scope; each call opens a new QSettings on the same store.
QSettings profile() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "Velmora2.0", "Velmora2.0"); }

}  // namespace

void CMainFrame::ReportDamagedFile(const std::string& path) {
    // Its backup from an earlier run stays the whole copy until it is rewritten.
    m_share.MarkDamagedUserFile(path);
    m_share.ErrorMess(vlm::formatChecked(m_share.UiString(vlm::ui_string::kSettingsFileDamaged),
                                       {vlm::PathInText(m_share, path)}));
}

// ---- tool-bar and search settings ----

void CMainFrame::ReadBarSettings() {
    // The found flag starts false, so a file that cannot be opened counts as no saved settings,
    // just like a damaged one.
    m_bBarSettingsFound = false;
    vlm::frame::BarSettings read;
    // The share's message flags seed the read settings, are seeded again after a failed parse and
    // go back to the share at the end, so only a good file can change them.
    read.MessageShowFlags = m_share.MessageShowFlags;
    const std::string path = m_share.FilePath(vlm::entry::kBarSettings);
    CFileA file;
    // A file that cannot be opened is not reported; only an oversized or unparsable one is
    // reported as damaged and replaced by defaults.
    if (file.Open(path, CFileA::modeRead | CFileA::shareDenyRead, 0, 1)) {
        const auto bytes = readWhole(file);
        file.Close();
        if (bytes && vlm::frame::parseBarSettings(*bytes, read) == vlm::frame::BarSettingsParse::Read) {
            m_bBarSettingsFound = true;
        } else {
            ReportDamagedFile(path);
            read = vlm::frame::BarSettings{};
            read.MessageShowFlags = m_share.MessageShowFlags;
        }
    }
    m_barSettings = std::move(read);
    // setToolbar reads this flag: false makes it dock the bars in rows as on a first start.
    m_bSettingsRead = m_bBarSettingsFound;
    m_share.MessageShowFlags = m_barSettings.MessageShowFlags;

    // The find options are loaded field by field from the bar settings; WriteBarSettings copies
    // them back in the same order.
    auto& o = vlm::controls::findOptions();
    const auto& b = m_barSettings;
    o.matchKashida = b.g_bFindKashida != 0;
    o.matchDiacritics = b.g_bFindDiacritics != 0;
    o.matchAlefHamza = b.g_bFindAlefHamza != 0;
    o.matchCase = b.g_bFindCase != 0;
    o.wholeWords = b.g_bFindWholeWords != 0;
    o.matchControl = b.g_bFindControlChars != 0;
    o.order = b.g_bFindAllWords != 0;
    o.matchPosition = static_cast<int>(b.g_nFindMatch);
    o.chosenColumnIndex = static_cast<int>(b.g_nFindInclude);
    o.chosenColumn = static_cast<int>(b.g_nFindIncludeData);
    o.listControlId = static_cast<int>(b.g_nFindCaller);
    o.listHelpId = static_cast<int>(b.g_nFindCallerContext);
    o.command = static_cast<int>(b.g_nFindCommand);
    o.phrase = m_share.UnicodeToCode(QString::fromStdU16String(b.g_awFindText));
    // saveToFile starts false whatever was saved.
    o.saveToFile = false;
}

void CMainFrame::WriteBarSettings() {
    auto& b = m_barSettings;
    // Visibility comes from the live bars; a slot with no bar keeps its stored value.
    for (std::size_t i = 0; i < m_wndToolBar.size(); ++i)
        if (m_wndToolBar[i]) b.m_bToolBarVisible[i] = m_wndToolBar[i]->isHidden() ? 0 : 1;
    const auto& o = vlm::controls::findOptions();
    b.g_bFindKashida = o.matchKashida;
    b.g_bFindDiacritics = o.matchDiacritics;
    b.g_bFindAlefHamza = o.matchAlefHamza;
    b.g_bFindCase = o.matchCase;
    b.g_bFindWholeWords = o.wholeWords;
    b.g_bFindControlChars = o.matchControl;
    b.g_bFindAllWords = o.order;
    b.g_nFindMatch = static_cast<std::uint32_t>(o.matchPosition);
    b.g_nFindInclude = static_cast<std::uint32_t>(o.chosenColumnIndex);
    b.g_nFindIncludeData = static_cast<std::uint32_t>(o.chosenColumn);
    b.g_nFindCaller = static_cast<std::uint32_t>(o.listControlId);
    b.g_nFindCallerContext = static_cast<std::uint32_t>(o.listHelpId);
    b.g_nFindCommand = static_cast<std::uint32_t>(o.command);
    // The text read at start stays as it was unless the phrase changed: the
    // 8-bit phrase cannot hold every UTF-16 text.
    if (m_share.UnicodeToCode(QString::fromStdU16String(b.g_awFindText)) != o.phrase)
        b.g_awFindText = m_share.CodeToUnicode(o.phrase).toStdU16String();
    b.MessageShowFlags = m_share.MessageShowFlags;
    m_files.SafeWrite(vlm::entry::kBarSettings, vlm::frame::barSettingsBytes(b));
}

// ---- search range ----

void CMainFrame::SetSearchRangeState(vlm::search::SearchRangeState range) {
    m_searchRange = std::move(range);
    // The flag records that a range exists, whether it came from the file or from the Range sheet.
    m_bSearchRangeSet = true;
}

bool CMainFrame::ReadSearchRangeFile(CFileA& file) {
    const auto bytes = readWhole(file);
    vlm::search::SearchRangeState read;
    // An oversized or unparsable file is reported and flagged damaged, and the range held now is
    // left as it was.
    if (!bytes || vlm::search::parseSearchRangeFile(*bytes, read) != vlm::search::SearchRangeParse::Read) {
        ReportDamagedFile(file.GetFilePath());
        m_bSearchRangeDamaged = true;
        return false;
    }
    SetSearchRangeState(std::move(read));
    return true;
}

void CMainFrame::ReadSearchRange() {
    // With m_bSearchRangeOfOtherData set the file is not read at all and the range is flagged
    // damaged, as for a bad file.
    if (m_bSearchRangeOfOtherData) {
        m_bSearchRangeDamaged = true;
        return;
    }
    CFileA file;
    // A file that cannot be opened is no error: the range stays as it is.
    if (!file.Open(m_share.FilePath(vlm::entry::kSearchRange), CFileA::modeRead | CFileA::shareDenyRead, 0, 1)) return;
    ReadSearchRangeFile(file);
    file.Close();
}

// ---- main-window placement in the profile ----

std::optional<vlm::WindowPlacement> CMainFrame::ReadWindowPlacement() {
    const std::string text = profile().value(kWindowPosKey).toString().toStdString();
    // A missing key gives an empty string and so no placement.
    if (text.empty()) return std::nullopt;
    return vlm::frame::parseWindowPos(text);
}

void CMainFrame::WriteWindowPlacement(const vlm::WindowPlacement& placement) {
    auto settings = profile();
    settings.setValue(kWindowPosKey, QString::fromStdString(vlm::frame::formatWindowPos(placement)));
}

void CMainFrame::ApplyProfilePlacement() {
    const auto p = ReadWindowPlacement();
    // Only a placement with positive width and height is applied: left 10 and right 810 give a
    // width of 800.
    if (p && p->right > p->left && p->bottom > p->top) setGeometry(p->left, p->top, p->right - p->left, p->bottom - p->top);
}

