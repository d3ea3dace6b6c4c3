/*
 * The wizard page that checks and converts each book row's text file before the collection is
 * written. Check adds up the file sizes, checks disk space and then runs ConvertRow for each row
 * with the three auto-fix settings and a tag checker. Reports gather in m_pendingRows and are
 * moved into the results list after each row. An error, a stop request or a full list keeps Next
 * disabled. Next measures free space again for the coding and attachment folders, asks for
 * confirmation and writes the collection. Previous and Cancel delete the files listed in
 * m_saCreatedFiles, and m_nResult records which button closed the page.
 */
#include "import/ui/karbar_d4_1.h"

#include "app/core/message_asker.h"
#include "app/core/message_numbers.h"
#include "app/core/path_in_text.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "import/core/karbar_data.h"
#include "import/core/space_needed.h"
#include "import/core/text_converter.h"
#include "import/ui/karbar_d4_2.h"
#include "platform/checked_format.h"
#include "platform/disk_space.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "platform/long_operation.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using namespace vlm::import;

namespace {

constexpr int kCaptionNumber = 57;
constexpr int kHeaderId = 1016;
// Button codes compared against message answers: kYes for yes/no questions, kOk for AskOkCancel.
constexpr int kYes = 6, kOk = 1;

std::string Ui(int n) { return vlm::controls::uiString(n); }

void Trace(const std::string& text) {
    vlm::controls::trace(text);
}

// Message 0 with OK and Cancel; the answer's button code.
int AskOkCancel(const std::string& text) {
    constexpr int kTypeOkCancel = 1;
    if (vlm::MessageAsker* asker = vlm::controls::host().asker()) return asker->MessBox(vlm::message::kGivenText, text, {}, kTypeOkCancel);
    return vlm::controls::askMessage(vlm::message::kGivenText, text);
}

// Gives 0 when the folder's free space cannot be read, so an unreadable folder counts as having no
// room.
std::uint64_t FreeBytes(const std::string& folder) {
    std::uint64_t bytes = 0;
    return vlm::readFreeBytes(folder, bytes) ? bytes : 0;
}

// The argument of a report that names a file by its path, or -1.
int PathArgument(int message) {
    switch (message) {
    case vlm::ui_string::kSourceInConvertedFolder:
    case vlm::ui_string::kTextFileTooLarge:
    case vlm::ui_string::kTextFileNotRead:
    case vlm::ui_string::kTextFileEmpty:
    case vlm::ui_string::kArchiveNotOpened:
    case vlm::ui_string::kArchiveNotRead:
    case vlm::ui_string::kBlankInArchiveEntry:
    case vlm::ui_string::kConvertedTextNotWritten: return 0;
    case vlm::ui_string::kFileNotInArchive: return 1;
    default: return -1;
    }
}

// A report's text: its UI string with the arguments it takes. A path reads
// left to right as a whole inside the right-to-left sentence.
std::string ReportText(const TextReport& r, const FileNameCode& names) {
    const std::string& f = Ui(r.message);
    auto a = r.args;
    if (const int at = PathArgument(r.message); at >= 0 && static_cast<std::size_t>(at) < a.size()) {
        std::string& path = a[static_cast<std::size_t>(at)];
        // The path is shown as the disk names it and then framed; an empty path stays empty.
        if (!path.empty()) path = vlm::FramedPath(names.Shown(path));
    }
    // The unknown-tag message is not a format string: the tag is appended after a space.
    if (r.message == vlm::ui_string::kUnknownTag) return a.empty() ? f : f + " " + a[0];
    switch (a.size()) {
    case 0: return f;
    case 1: return vlm::formatChecked(f, {a[0]});
    case 2: return vlm::formatChecked(f, {a[0], a[1]});
    // A report with more than three arguments uses only the first three.
    default: return vlm::formatChecked(f, {a[0], a[1], a[2]});
    }
}

}  // namespace

CKarbarD4_1::CKarbarD4_1(CKarbarData& karbar, QWidget* parent)
    : CDialogNw(kTemplateId, parent, false),
      m_karbar(karbar),
      m_pNext(new CImageButtonWithStyle(this, IdNext)),
      m_pHelp(new CImageButtonWithStyle(this, IdHelp)),
      m_pCancel(new CImageButtonWithStyle(this, IdCancel)),
      m_pPrevious(new CImageButtonWithStyle(this, IdPrevious)),
      m_pCheck(new CImageButtonWithStyle(this, IdCheck)),
      m_pSettings(new CImageButtonWithStyle(this, IdSettings)),
      m_pFixCtrl(new CCustomCheck(this, IdAutoFixCtrl)),
      m_pFixPage(new CCustomCheck(this, IdAutoFixPage)),
      m_pFixTags(new CCustomCheck(this, IdAutoFixTags)),
      m_pList(new CListCtrlEx(this)),
      m_pStatic1836(new CustomStatic(this, 1836)),
      m_pStatic1837(new CustomStatic(this, 1837)),
      m_pStatic1838(new CustomStatic(this, 1838)),
      m_pStatic1840(new CustomStatic(this, 1840)),
      m_pStatic1839(new CustomStatic(this, 1839)),
      m_pLevel(new CustomStatic(this, 1741)),
      m_pProgress(new QProgressBar(this)) {
    m_nCaptionNumber = kCaptionNumber;
    // Enter goes on to the next page, not to the first button of the page.
    m_pNext->setDefault(true);
    m_pList->setProperty("controlId", static_cast<int>(IdResults));
    m_pList->setOwner(this);
    m_pProgress->setProperty("controlId", static_cast<int>(IdProgress));
    m_pProgress->setTextVisible(false);
    // The bar shows percent of text bytes processed and is reset to 0 after each check.
    m_pProgress->setRange(0, 100);

    auto* layout = new QVBoxLayout(this);
    auto* options = new QGridLayout;
    // Each row pairs a check's caption with its checkbox in a two-column grid, and the caption
    // column stretches.
    const std::pair<CustomStatic*, CCustomCheck*> rows[] = {
        {m_pStatic1836, m_pFixCtrl}, {m_pStatic1837, m_pFixPage}, {m_pStatic1838, m_pFixTags}};
    for (int r = 0; r < 3; ++r) {
        options->addWidget(rows[r].first, r, 0);
        options->addWidget(rows[r].second, r, 1);
    }
    options->setColumnStretch(0, 1);
    layout->addLayout(options);
    auto* commands = new QHBoxLayout;
    commands->addWidget(m_pCheck);
    commands->addWidget(m_pSettings);
    commands->addStretch(1);
    layout->addLayout(commands);
    layout->addWidget(m_pStatic1840);
    layout->addWidget(m_pList, 1);
    layout->addWidget(m_pStatic1839);
    layout->addWidget(m_pLevel);
    layout->addWidget(m_pProgress);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pPrevious);
    buttons->addWidget(m_pNext);
    buttons->addStretch(1);
    buttons->addWidget(m_pCancel);
    buttons->addWidget(m_pHelp);
    layout->addLayout(buttons);
    for (CImageButtonWithStyle* b : {m_pPrevious, m_pNext, m_pCancel, m_pHelp, m_pCheck, m_pSettings})
        b->setMinimumSize(96, 26);
    m_pList->setMinimumSize(720, 260);

    connect(m_pFixCtrl, &QCheckBox::clicked, this, &CKarbarD4_1::OnBnClickedAutofixCtrl);
    connect(m_pFixPage, &QCheckBox::clicked, this, &CKarbarD4_1::OnBnClickedAutofixPage);
    connect(m_pFixTags, &QCheckBox::clicked, this, &CKarbarD4_1::OnBnClickedAutofixTags);
    connect(m_pSettings, &QPushButton::clicked, this, &CKarbarD4_1::OnBnClickedSet);
    connect(m_pCheck, &QPushButton::clicked, this, &CKarbarD4_1::OnBnClickedCheck);
    connect(m_pNext, &QPushButton::clicked, this, &CKarbarD4_1::OnBnClickedNext);
    connect(m_pPrevious, &QPushButton::clicked, this, &CKarbarD4_1::OnBnClickedPrevious);
    connect(m_pCancel, &QPushButton::clicked, this, &CKarbarD4_1::OnCancel);
    connect(m_pHelp, &QPushButton::clicked, this, &CDialogNw::OnHelp);
    // getExistingDirectory returns an empty string on Cancel, which EnoughCodingSpace and
    // EnoughAttachSpace treat as giving up.
    m_chooseFolder = [this](const std::string& start) {
        return QFileDialog::getExistingDirectory(this, QString(), QString::fromStdString(start)).toStdString();
    };
}

CKarbarD4_1::~CKarbarD4_1() = default;

// Maps a button id to its widget; any other id gives nullptr. Check does the same for the three
// checkboxes.
CImageButtonWithStyle* CKarbarD4_1::Button(int id) const {
    switch (id) {
    case IdNext: return m_pNext;
    case IdCancel: return m_pCancel;
    case IdPrevious: return m_pPrevious;
    case IdHelp: return m_pHelp;
    case IdCheck: return m_pCheck;
    case IdSettings: return m_pSettings;
    default: return nullptr;
    }
}

CCustomCheck* CKarbarD4_1::Check(int id) const {
    switch (id) {
    case IdAutoFixCtrl: return m_pFixCtrl;
    case IdAutoFixPage: return m_pFixPage;
    case IdAutoFixTags: return m_pFixTags;
    default: return nullptr;
    }
}

void CKarbarD4_1::OnInitDialog() {
    CDialogNw::OnInitDialog();
    setProperty("helpId", kTemplateId);
    m_pNext->SetText(Ui(vlm::ui_string::kWizardNext));
    m_pPrevious->SetText(Ui(vlm::ui_string::kWizardPrevious));
    m_pCancel->SetText(Ui(vlm::ui_string::kCancel));
    m_pHelp->SetText(Ui(vlm::ui_string::kHelp));
    m_pCheck->SetText(Ui(vlm::ui_string::kCheck));
    m_pSettings->SetText(Ui(vlm::ui_string::kSettings));
    for (CCustomCheck* c : {m_pFixCtrl, m_pFixPage, m_pFixTags}) {
        c->SetText(Ui(vlm::ui_string::kFixAutomatically));
        // All three fixes start on, and the flags are set to 1 to match the boxes.
        c->SetCheckState(1);
    }
    m_bAutoFixCtrl = m_bAutoFixPage = m_bAutoFixTags = 1;
    m_pStatic1836->SetText(Ui(vlm::ui_string::kControlCharactersCheck));
    m_pStatic1837->SetText(Ui(vlm::ui_string::kPageTagsCheck));
    m_pStatic1838->SetText(Ui(vlm::ui_string::kTagsCheck));
    m_pStatic1840->SetText(Ui(vlm::ui_string::kProblemsFound));
    m_pStatic1839->SetText(Ui(vlm::ui_string::kErrorsMustBeCorrected));
    m_pLevel->SetText({});

    m_pList->m_nColumnCount = 5;
    m_pList->InitColumns();
    const int captions[] = {vlm::ui_string::kPosition, vlm::ui_string::kFile, vlm::ui_string::kMessage,
                            vlm::ui_string::kKind, vlm::ui_string::kNumber};
    for (int c = 0; c < 5; ++c) m_pList->Column(c).caption = Ui(captions[c]);
    // Paths read left to right whatever the interface language.
    m_pList->Column(1).diskName = 1;
    m_pList->Column(1).alignment = 0;
    for (int flag : {0, 3, 4, 5, 6, 7, 8, 10}) m_pList->m_aMenuFlags[static_cast<std::size_t>(flag)] = 1;
    m_pList->SetupList(kHeaderId, 0);
    FitResultColumns();

    // Next stays off until a check finishes without errors. Previous is off when the page runs
    // standalone.
    m_pNext->setEnabled(false);
    m_pPrevious->setEnabled(!m_bStandalone);
    BuildMnemonics();
    Trace("KarbarD4_1 line 134, End of OnInitDialog");
}

// u is a tenth of the viewport width. Position, file, message and kind get 1, 3, 4 and 1 tenths,
// and the number column takes the rest minus the scroll bar, at least 20. At 720 px with a 17 px
// scroll bar: u is 72, so 72, 216, 288, 72, then max(20, 720 - 17 - 648 - 4 = 51), which is 51.
void CKarbarD4_1::FitResultColumns() {
    const int w = m_pList->viewport()->width();
    const int u = w / 10;
    const int scroll = m_pList->verticalScrollBar()->sizeHint().width();
    const int widths[] = {u, 3 * u, 4 * u, u, std::max(20, w - scroll - 9 * u - 4)};
    // Guards against a list that has fewer columns than five.
    for (int c = 0; c < 5 && c < static_cast<int>(m_pList->Columns().size()); ++c) m_pList->Column(c).width = widths[c];
    m_pList->FitColumns(0);
}

void CKarbarD4_1::resizeEvent(QResizeEvent* event) {
    CDialogNw::resizeEvent(event);
    // Resizes can arrive before OnInitDialog has made the columns, so fitting waits until they
    // exist.
    if (m_pList->m_nColumnCount == 5 && !m_pList->Columns().empty()) FitResultColumns();
}

// The member flag, not the box, holds the state. Each click flips the flag and writes it back into
// the box, and Check reads the flags.
void CKarbarD4_1::OnBnClickedAutofixCtrl() {
    m_bAutoFixCtrl = !m_bAutoFixCtrl;
    m_pFixCtrl->SetCheckState(m_bAutoFixCtrl);
}
void CKarbarD4_1::OnBnClickedAutofixPage() {
    m_bAutoFixPage = !m_bAutoFixPage;
    m_pFixPage->SetCheckState(m_bAutoFixPage);
}
void CKarbarD4_1::OnBnClickedAutofixTags() {
    m_bAutoFixTags = !m_bAutoFixTags;
    m_pFixTags->SetCheckState(m_bAutoFixTags);
}

void CKarbarD4_1::OnBnClickedSet() {
    // Runs the settings dialog modally on the same karbar data, so any change it makes is seen by
    // the next check.
    CKarbarD4_2 settings(m_karbar, this);
    settings.exec();
    Trace("KarbarD4_1 line 134, End of OnBnClickedSet");
}

// Returns 1 only when this result filled the list, and callers treat that as a stop. Otherwise it
// returns 0, including when the result is dropped.
int CKarbarD4_1::AddCheckResult(const std::string& message, const std::string& path, const std::string& position,
                                int kind) {
    // With all three fixes on, warnings are not listed.
    if (m_bAutoFixCtrl && m_bAutoFixPage && m_bAutoFixTags && kind == kWarning) return 0;
    // Once the list is full, later results are ignored.
    if (m_nRowCount >= kMaxResults) return 0;
    if (kind == kError) m_bHasErrors = 1;
    ++m_nRowCount;
    m_pendingRows.push_back({position, path, message,
                             Ui(kind == kError ? vlm::ui_string::kError : vlm::ui_string::kWarning),
                             std::to_string(m_nRowCount)});
    // Rows are numbered from 1. The row that reaches kMaxResults flushes the buffer, marks the
    // page as errored and tells the user the list is full.
    if (m_nRowCount < kMaxResults) return 0;
    m_bHasErrors = 1;
    FlushResults();
    vlm::controls::askMessage(vlm::message::kGivenText, vlm::formatChecked(Ui(vlm::ui_string::kProblemListFull),
                                                                           {static_cast<long long>(kMaxResults)}));
    return 1;
}

// Moves the buffered rows into the list in one append; returns false when nothing was waiting.
bool CKarbarD4_1::FlushResults() {
    if (m_pendingRows.empty()) return false;
    m_pList->AppendItems(std::move(m_pendingRows));
    m_pendingRows.clear();
    return true;
}

// The status line: the UI string formatted with the file name, the row number from 1, and the row
// count.
void CKarbarD4_1::SetLevel(int uiString, const std::string& name, int row, int rows) {
    m_pLevel->SetText(vlm::formatChecked(Ui(uiString), {name, static_cast<long long>(row), static_cast<long long>(rows)}));
}

void CKarbarD4_1::ResolveTextLanguage() {
    // The n-th text language of the tag list (counted from 0) names it.
    const std::string number = m_strTextLanguage;
    // Only a plain digit string is looked up; a name or an empty value stays as it is.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return;
    const std::size_t n = static_cast<std::size_t>(std::stoul(number));
    // An index past the language list keeps the number. Otherwise the name is trimmed of spaces:
    // with the languages " A", " B ", "C", the value "1" becomes "B".
    if (n >= m_karbar.m_saTextLanguages.size()) return;
    std::string name = m_karbar.m_saTextLanguages[n];
    const auto first = name.find_first_not_of(' ');
    name = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
    m_strTextLanguage = name;
}

bool CKarbarD4_1::EnoughCodingSpace() {
    // The need comes from m_nTotalSize, and the message shows it in millions of bytes:
    // 2,500,000,000 bytes shows as 2500.
    const std::uint64_t need = CodingSpaceNeeded(m_nTotalSize);
    if (m_nFreeSpace >= need) return true;
    const std::string coding = m_karbar.m_folders.m_strCodingFolder;
    const int answer = AskOkCancel(
        vlm::formatChecked(Ui(vlm::ui_string::kFolderNeedsSpace), {vlm::FramedPath(vlm::controls::toCode(QString::fromStdString(coding))), static_cast<long long>(need / 1'000'000)}));
    // Cancel, or no folder chooser, ends with false and no change.
    if (answer != kOk || !m_chooseFolder) return false;
    const std::string chosen = m_chooseFolder(coding);
    // An empty path means the folder dialog was cancelled.
    if (chosen.empty()) return false;
    const std::string folder = vlm::withSlash(chosen) + "TempAdd/";
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The new coding folder is written to the ini only when its path is known.
    if (!m_strIniPath.empty()) vlm::IniFile::writeValue(m_strIniPath, "paths", "pathcoding", folder);
    m_karbar.CreateWorkFolders(folder);
    // Still false after moving the work folders, so the caller stops and the user starts again
    // with the new folder.
    return false;
}

bool CKarbarD4_1::EnoughAttachSpace() {
    const std::uint64_t need = CollectionSpaceNeeded(m_nTotalSize);
    // With no attachment folder there is nothing to copy, so space counts as enough.
    if (m_strAttachFolder.empty() || FreeBytes(m_strAttachFolder) >= need) return true;
    const int answer = AskOkCancel(vlm::formatChecked(Ui(vlm::ui_string::kCollectionFolderNeedsSpace),
                                                      {vlm::FramedPath(vlm::controls::toCode(QString::fromStdString(m_strAttachFolder))), static_cast<long long>(need / 1'000'000)}));
    if (answer != kOk || !m_chooseFolder) return false;
    const std::string chosen = m_chooseFolder(m_strAttachFolder);
    if (chosen.empty()) return false;
    const std::string folder = vlm::withSlash(chosen) + "Attach/";
    std::error_code ec;
    fs::create_directories(folder, ec);
    m_strAttachFolder = folder;
    if (!m_strIniPath.empty()) vlm::IniFile::writeValue(m_strIniPath, "paths", "pathattach", folder);
    // Recreates the work folders in the existing coding folder after the attachment folder has
    // moved.
    m_karbar.CreateWorkFolders(m_karbar.m_folders.m_strCodingFolder);
    return false;
}

void CKarbarD4_1::OnBnClickedCheck() {
    // Each run starts from an empty list, no errors and Next off; Next comes back only after a run
    // without errors.
    m_pNext->setEnabled(false);
    m_pCheck->SetText(Ui(vlm::ui_string::kCheckAgain));
    m_pList->DeleteAllItems();
    m_pendingRows.clear();
    m_nRowCount = 0;
    m_bHasErrors = 0;

    const CodingFolders& folders = m_karbar.m_folders;
    const FileNameCode names = m_karbar.FileNames();
    // sumT adds up the text file sizes and sumA the attachment sizes; a size that cannot be read
    // is skipped.
    std::uint64_t sumT = 0, sumA = 0;
    for (const BookTableKarbar& row : m_karbar.m_aRows) {
        std::error_code ec;
        const auto size = fs::file_size(row[NameFile], ec);
        if (!ec) sumT += size;
        if (!row[MasirFileMolhaq].empty()) {
            const auto copy = fs::file_size(PathInFolder(row[MasirFileMolhaq], folders.m_strAttachFolder, names), ec);
            if (!ec) sumA += copy;
        }
    }
    // m_nTotalSize starts with the attachment bytes and grows by each converted text, so the later
    // space checks count both.
    m_nTotalSize = sumA;
    // Asks the host for room for the texts plus a fifth plus the attachments: 100 MB of text and
    // 10 MB of attachments need 130 MB. A refusal returns with Next still off.
    if (!vlm::controls::host().checkFreeSpace(sumT + sumT / 5 + sumA, folders.m_strCodingFolder)) return;
    // The collection's stale data files go before the space is measured.
    if (m_clearDataFolder) m_clearDataFolder();
    // The lowest free space seen starts at the current value, and the watch lowers it during
    // conversion.
    m_nFreeSpace = m_nMinFreeSpace = FreeBytes(folders.m_strCodingFolder);
    if (!EnoughCodingSpace()) return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_pProgress->setRange(0, 100);
    ConverterSettings settings;
    settings.controls = {m_karbar.m_strControlCodes, m_karbar.m_saControlTexts, m_bAutoFixCtrl != 0,
                         m_karbar.m_bControlToSpace != 0};
    settings.autoFixPage = m_bAutoFixPage != 0;
    settings.autoFixTags = m_bAutoFixTags != 0;
    settings.wordsPerPage = m_karbar.m_nWordsPerPage;
    settings.firstPage = m_karbar.m_nFirstPageNumber;
    settings.names = names;
    CTagChecker tags(m_karbar.m_aTagDefs, m_karbar.m_strAngleReplacement, m_pValueTables);
    tags.m_escPressed = [calls = 0]() mutable {
        // A look at the queue every few hundred tags keeps long texts fast.
        if (++calls % 256 != 0) return false;
        return vlm::longop::peekAndCheckStop();
    };
    // Internal errors from the tag checker go to the controls layer's report.
    tags.m_internalError = [](const std::string& source, const std::string& line) {
        vlm::controls::internalError(source, line);
    };
    const auto toCode = [](const QString& text) { return vlm::controls::toCode(text); };

    const int rows = static_cast<int>(m_karbar.m_aRows.size());
    std::uint64_t processed = 0;
    std::vector<std::string> runTargets;
    bool stop = false;
    // stop is set by a full results list or by ConvertRow's outcome, and either ends the loop.
    for (int i = 0; i < rows && !stop; ++i) {
        // A stop request from the user marks errors so that Next stays off.
        if (vlm::longop::peekAndCheckStop()) {
            m_bHasErrors = 1;
            break;
        }
        const BookTableKarbar& row = m_karbar.m_aRows[static_cast<std::size_t>(i)];
        // Each row's language number is replaced by the language name before conversion.
        m_strTextLanguage = row[ZabanNo];
        ResolveTextLanguage();
        // The file as the disk names it, in the program's code, and framed for a sentence.
        const std::string shownPath = names.Shown(row[NameFile]);
        const std::string name = vlm::FramedPath(names.Shown(fs::path(row[NameFile]).filename().string()));
        // The sink returns true when AddCheckResult reported the list full.
        const ReportSink report = [&](const TextReport& r) {
            return AddCheckResult(ReportText(r, names), shownPath, PositionText(r.position), r.kind) == 1;
        };
        // Shows the current stage for this file and handles pending app messages so the window
        // keeps updating.
        const auto status = [&](int ui) {
            SetLevel(ui, name, i + 1, rows);
            vlm::longop::peekAppMessage();
        };
        // Two books whose text files share a name would write one converted file.
        const std::string target = PathInFolder(row[NameFile], folders.m_strInputFolder, names);
        if (std::find(runTargets.begin(), runTargets.end(), target) != runTargets.end()) {
            stop = AddCheckResult(vlm::formatChecked(Ui(vlm::ui_string::kSameTextFileName), {name}), shownPath, {},
                                  kError) == 1;
            continue;
        }
        // Remembered so that a later row with the same converted path is reported instead of
        // converted.
        runTargets.push_back(target);
        // m_saCreatedFiles is passed here; it is the list that DeleteConvertedFiles later removes
        // on Previous and Cancel.
        const RowOutcome outcome = ConvertRow({row[NameFile], row[MasirFileMolhaq], m_strTextLanguage},
                                              folders.m_strInputFolder, settings, tags, toCode, report, status,
                                              m_saCreatedFiles);
        stop = outcome.stop;
        processed += outcome.sourceLength;
        m_nTotalSize += outcome.convertedLength;
        FlushResults();
        // Percent of text bytes processed, capped at 100: 30 of 120 MB gives 25. With no readable
        // text size the bar shows 100.
        m_pProgress->setValue(sumT ? static_cast<int>(std::min<std::uint64_t>(100, processed * 100 / sumT)) : 100);
        // The watch takes the coding folder and the lowest free space seen so far, and the lower
        // value it finds is kept for the next row.
        m_freeSpaceWatch.m_szCodingDrive = folders.m_strCodingFolder;
        m_freeSpaceWatch.m_nMinFreeSpace = m_nMinFreeSpace;
        m_freeSpaceWatch.UpdateMinFreeSpace();
        m_nMinFreeSpace = m_freeSpaceWatch.m_nMinFreeSpace;
    }
    // Moves any rows still buffered after a break.
    FlushResults();
    if (stop) m_bHasErrors = 1;
    // Next is usable only after a run without errors, and never when the page is standalone.
    if (!m_bHasErrors && !m_bStandalone) m_pNext->setEnabled(true);
    m_pProgress->setValue(0);
    m_pLevel->SetText({});
    // Every path after the wait cursor was set reaches this restore.
    QApplication::restoreOverrideCursor();
    Trace("KarbarD4_1 line 1036, End of OnBnClickedCheck");
}

void CKarbarD4_1::OnBnClickedNext() {
    // Free space is measured again because the files may have changed since the check, then both
    // folders are checked.
    if (m_clearDataFolder) m_clearDataFolder();
    m_nFreeSpace = m_nMinFreeSpace = FreeBytes(m_karbar.m_folders.m_strCodingFolder);
    if (!EnoughCodingSpace()) return;
    if (!EnoughAttachSpace()) return;
    if (vlm::controls::askMessage(vlm::message::kConfirmWriteCollection) != kYes) return;
    // Only a WriteCollection result of 1 lets the page close with ResultNext.
    if (m_karbar.WriteCollection(0, m_sources) != 1) return;
    m_nResult = ResultNext;
    Trace("KarbarD4_1 line 2312, End of OnBnClickedNext");
    accept();
}

// Going back asks no question but still deletes the converted files.
void CKarbarD4_1::OnBnClickedPrevious() {
    m_nResult = ResultPrevious;
    DeleteConvertedFiles();
    QDialog::reject();
}

void CKarbarD4_1::OnCancel() {
    // The question differs when the page runs standalone; only Yes cancels.
    if (vlm::controls::askMessage(m_bStandalone ? vlm::message::kStopCheckingTextFiles : vlm::message::kLeaveWizard) != kYes) return;
    m_nResult = ResultCancel;
    DeleteConvertedFiles();
    QDialog::reject();
}

void CKarbarD4_1::DeleteConvertedFiles() {
    // Only what this page wrote: a user's own file of the same name is never touched.
    for (const std::string& path : m_saCreatedFiles) {
        std::error_code ec;
        // Write permission is added first so that a read-only converted file can still be removed;
        // errors are ignored through ec.
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove(path, ec);
    }
    // Cleared so that a second call removes nothing.
    m_saCreatedFiles.clear();
}
