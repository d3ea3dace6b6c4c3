/*
 * The first page of the personal-book wizard. The user picks where new books come from (own text
 * files or an existing collection). When a collection is installed, the user also picks whether to
 * add to it or replace it. The two radio pairs write m_bOwnFiles and the shared state's
 * m_bAddToCollection. ShowChoices redraws both pairs and shows the restore controls only in add
 * mode. Next makes the work folders and the restore folder and clears the shared rows. In add mode
 * it also rebuilds the installed books into the restore folder and points each row at its restored
 * copy. It then accepts with result 1; Cancel rejects with 2.
 */
#include "app/core/command_numbers.h"
#include "app/core/message_numbers.h"
#include "import/ui/karbar_d1.h"

#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "import/core/karbar_data.h"
#include "import/core/kept_books.h"
#include "import/ui/rebuild_runner.h"
#include "import/ui/wizard_rebuild.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

#include <filesystem>

namespace fs = std::filesystem;
using namespace vlm::import;

namespace {
constexpr int kCaption = 51;
}  // namespace

CKarbarD1::CKarbarD1(CKarbarData& state, KarbarD1Services services, QWidget* parent)
    : CDialogNw(kTemplateId, parent, false), m_state(state), m_services(std::move(services)) {
    setObjectName("CKarbarD1");
    m_nCaptionNumber = kCaption;
    // Add mode starts on only when a collection is installed.
    m_state.m_bAddToCollection = m_services.collectionInstalled ? 1 : 0;
    auto* layout = new QVBoxLayout(this);
    m_pLabelSource = new CustomStatic(this, IdLabelSource);
    m_pAddFiles = new CCustomRadio(this, IdAddFiles);
    m_pAddCollection = new CCustomRadio(this, IdAddCollection);
    m_pLabelMode = new CustomStatic(this, IdLabelMode);
    m_pAddToCollection = new CCustomRadio(this, IdAddToCollection);
    m_pReplaceCollection = new CCustomRadio(this, IdReplaceCollection);
    m_pLabelRestore = new CustomStatic(this, IdLabelRestore);
    // Where the books come from and what becomes of the installed collection
    // are two choices: each pair excludes only its own other button.
    for (auto [first, second] : {std::pair{m_pAddFiles, m_pAddCollection}, std::pair{m_pAddToCollection, m_pReplaceCollection}}) {
        auto* group = new QButtonGroup(this);
        group->addButton(first);
        group->addButton(second);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_pLabelSource, m_pAddFiles, m_pAddCollection, m_pLabelMode,
                                                      m_pAddToCollection, m_pReplaceCollection, m_pLabelRestore})
        layout->addWidget(w);
    auto* pathRow = new QHBoxLayout;
    m_pRestore = new QLineEdit(this);
    m_pRestore->setLayoutDirection(Qt::LeftToRight);
    m_pSelectPath = new CImageButtonWithStyle(this, IdSelectPath);
    pathRow->addWidget(m_pRestore, 1);
    pathRow->addWidget(m_pSelectPath);
    layout->addLayout(pathRow);
    m_pCounter = new CustomStatic(this, IdCounter);
    m_pCounter->setMinimumHeight(20);
    layout->addWidget(m_pCounter);
    m_pProgress = new QProgressBar(this);
    m_pProgress->setTextVisible(false);
    layout->addWidget(m_pProgress);
    auto* buttons = new QHBoxLayout;
    m_pNext = new CImageButtonWithStyle(this, 1);
    m_pCancel = new CImageButtonWithStyle(this, 2);
    m_pHelp = new CImageButtonWithStyle(this, vlm::command::kHelpButton);
    // Enter goes on to the next page, not to the first button of the page.
    m_pNext->setDefault(true);
    buttons->addStretch(1);
    for (auto* b : {m_pNext, m_pCancel, m_pHelp}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(m_pAddFiles, &QRadioButton::clicked, this, &CKarbarD1::OnAddFiles);
    connect(m_pAddCollection, &QRadioButton::clicked, this, &CKarbarD1::OnAddCollection);
    connect(m_pAddToCollection, &QRadioButton::clicked, this, &CKarbarD1::OnAddToCollection);
    connect(m_pReplaceCollection, &QRadioButton::clicked, this, &CKarbarD1::OnReplaceCollection);
    connect(m_pSelectPath, &QPushButton::clicked, this, &CKarbarD1::OnSelectPath);
    connect(m_pNext, &QPushButton::clicked, this, &CKarbarD1::OnBnClickedNext);
    connect(m_pCancel, &QPushButton::clicked, this, &CKarbarD1::OnCancel);
    connect(m_pHelp, &QPushButton::clicked, this, &CKarbarD1::OnHelp);
    resize(480, 380);
}

// Any id other than the first three gives the replace button.
CCustomRadio* CKarbarD1::radio(int id) const {
    switch (id) {
    case IdAddFiles: return m_pAddFiles;
    case IdAddCollection: return m_pAddCollection;
    case IdAddToCollection: return m_pAddToCollection;
    default: return m_pReplaceCollection;
    }
}

// Ids not listed here fall through to radio(), so an unknown id ends at the replace button.
QWidget* CKarbarD1::control(int id) const {
    switch (id) {
    case IdRestoreFolder: return m_pRestore;
    case IdSelectPath: return m_pSelectPath;
    case IdLabelRestore: return m_pLabelRestore;
    case IdLabelMode: return m_pLabelMode;
    case IdProgress: return m_pProgress;
    case IdCounter: return m_pCounter;
    default: return radio(id);
    }
}

void CKarbarD1::OnInitDialog() {
    CDialogNw::OnInitDialog();
    setProperty("helpId", kTemplateId);
    m_pAddFiles->SetText(vlm::controls::uiString(vlm::ui_string::kAddFiles));
    m_pAddCollection->SetText(vlm::controls::uiString(vlm::ui_string::kAddExistingCollection));
    m_pAddToCollection->SetText(vlm::controls::uiString(vlm::ui_string::kAddToInstalledCollection));
    m_pReplaceCollection->SetText(vlm::controls::uiString(vlm::ui_string::kReplaceInstalledCollection));
    m_pSelectPath->SetText(vlm::controls::uiString(vlm::ui_string::kSelectPath));
    m_pLabelRestore->SetText(vlm::controls::uiString(vlm::ui_string::kRestoreFolderOfInstalledBooks));
    m_pLabelSource->SetText(vlm::controls::uiString(vlm::ui_string::kWhereNewBooksComeFrom));
    m_pLabelMode->SetText(vlm::controls::uiString(vlm::ui_string::kWhatBecomesOfCollection));
    m_pNext->SetText(vlm::controls::uiString(vlm::ui_string::kWizardNext));
    m_pCancel->SetText(vlm::controls::uiString(vlm::ui_string::kCancel));
    m_pCancel->setImageIndex(1);
    m_pHelp->SetText(vlm::controls::uiString(vlm::ui_string::kHelp));
    m_pHelp->setImageIndex(2);
    // OnSelectPath keeps codingFolder ending in '/', so "/data/coding/" proposes
    // "/data/coding/Restore".
    m_pRestore->setText(QString::fromStdString(m_services.codingFolder + "Restore"));
    // The shared state may have been set since construction, so without an installed collection
    // add mode is cleared again.
    if (!m_services.collectionInstalled) m_state.m_bAddToCollection = 0;
    m_pCounter->SetText({});
    ShowChoices();
    EnableCollectionChoice();
    // Mnemonics are built once; showing the page again keeps them.
    if (mnemonics().empty()) BuildMnemonics();
}

void CKarbarD1::ShowChoices() {
    m_pAddFiles->SetCheckState(m_bOwnFiles ? 1 : 0);
    m_pAddCollection->SetCheckState(m_bOwnFiles ? 0 : 1);
    m_pAddToCollection->SetCheckState(m_state.m_bAddToCollection ? 1 : 0);
    m_pReplaceCollection->SetCheckState(m_state.m_bAddToCollection ? 0 : 1);
    ShowRestoreControls();
}

void CKarbarD1::ShowRestoreControls() {
    // Only the value 1 counts as add mode here.
    const bool add = m_state.m_bAddToCollection == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{m_pLabelRestore, m_pRestore, m_pSelectPath, m_pProgress})
        w->setVisible(add);
}

// The add/replace pair and its label are usable only with an installed collection; the source pair
// is not touched.
void CKarbarD1::EnableCollectionChoice() {
    m_pAddToCollection->setEnabled(m_services.collectionInstalled);
    m_pReplaceCollection->setEnabled(m_services.collectionInstalled);
    m_pLabelMode->setEnabled(m_services.collectionInstalled);
    m_pLabelMode->update();
}

void CKarbarD1::OnAddFiles() {
    m_bOwnFiles = 1;
    ShowChoices();
}

void CKarbarD1::OnAddCollection() {
    m_bOwnFiles = 0;
    ShowChoices();
}

void CKarbarD1::OnAddToCollection() {
    m_state.m_bAddToCollection = 1;
    ShowChoices();
}

void CKarbarD1::OnReplaceCollection() {
    m_state.m_bAddToCollection = 0;
    ShowChoices();
}

void CKarbarD1::OnSelectPath() {
    // A missing chooseFolder service acts like a cancelled choice, and an empty answer is ignored.
    const std::optional<std::string> picked = m_services.chooseFolder ? m_services.chooseFolder() : std::nullopt;
    if (!picked || picked->empty()) return;
    std::string folder = *picked;
    // Ending the folder in '/' lets "Restore" and the work-folder names be appended directly.
    if (folder.back() != '/') folder += '/';
    m_services.codingFolder = folder;
    m_pRestore->setText(QString::fromStdString(folder + "Restore"));
}

void CKarbarD1::OnCancel() {
    m_nResult = 2;
    QDialog::reject();
}

// Rebuilds the installed collection's books into the restore folder. Returns 1 on success, or 0
// after telling the user why it stopped.
int CKarbarD1::RestoreCollection() {
    CollectionRefusal refusal;
    const auto collection = ReadCollectionHead(m_services.installedKeyFile, nullptr, refusal);
    if (!collection) {
        // The installed key file must read; otherwise the refusal reason is shown and nothing is
        // rebuilt.
        ShowRefusal(refusal);
        return 0;
    }
    std::uint64_t size = 0;
    // The space needed is the sum of the installed books' sizes, e.g. books of 3 and 5 MB need 8
    // MB.
    for (const RebuildBookJob& book : m_services.installedBooks) size += book.size;
    // This is added to the state's running total before the space check, so it is counted even
    // when the check fails.
    m_state.m_nCurrentBooksSize += size;
    const std::optional<std::uint64_t> free =
        m_services.freeBytes ? m_services.freeBytes(m_services.codingFolder) : std::nullopt;
    // An unknown free size (no service, or no answer) counts as too little. The message text says
    // whether the size was known.
    if (!free || *free < size) {
        const std::string text =
            SpaceShortageText(vlm::ui_string::kFolderNeedsSpace, m_services.codingFolder, size, free.has_value());
        if (m_services.ask) m_services.ask(vlm::message::kGivenText, text);
        return 0;
    }
    // The rebuild takes parallel lists of collections and their job lists; here each holds one
    // entry.
    const std::vector<ChosenCollection> collections{*collection};
    const std::vector<std::vector<RebuildBookJob>> jobs{m_services.installedBooks};
    const bool rebuilt =
        RebuildIntoRestoreFolder(this, m_pCounter, m_pProgress, m_state, collections, jobs, m_services.askStop);
    return rebuilt ? 1 : 0;
}

void CKarbarD1::OnBnClickedNext() {
    // The folder is taken from the edit box, which the user may have typed over.
    m_state.m_strRestoreFolder = m_pRestore->text().toStdString();
    // If the work folders cannot be made, the page stays open.
    if (!m_state.CreateWorkFolders(m_services.codingFolder)) return;
    std::string& restore = m_state.m_strRestoreFolder;
    if (restore.empty()) return;
    if (restore.back() != '/') restore += '/';
    std::error_code ec;
    fs::create_directories(restore, ec);
    // Errors from create_directories are ignored; what counts is whether a directory exists
    // afterwards.
    if (!fs::is_directory(restore, ec)) return;
    // The rows are rebuilt from nothing on each Next. A first chosen row of 0 means every row is
    // newly chosen, unless add mode moves it below.
    m_state.m_aRows.clear();
    m_state.m_aRows.reserve(10);
    m_state.m_nFirstChosenRow = 0;
    // The coding folder is saved under pathcoding only once the folders exist.
    if (m_services.writePath) m_services.writePath("pathcoding", m_services.codingFolder);
    if (m_state.m_bAddToCollection == 1) {
        // A failed or stopped restore keeps the page open, with the rows left empty.
        if (!RestoreCollection()) return;
        const int installed = static_cast<int>(m_services.installedBooks.size());
        // The installed books take the first rows, so with 12 installed books the new choices
        // start at row 12.
        m_state.m_nFirstChosenRow = installed;
        m_state.m_nInfCount = installed;
        // Row b is paired with installedBooks[b] by index. Rows past the installed list get no
        // rename and no archive.
        m_state.ReadBooksFile(m_services.installedBooksFile);
        // The table's names are in the program's code; the restored files
        // are named on disk in the system's encoding.
        const FileNameCode names = m_state.FileNames();
        for (std::size_t b = 0; b < m_state.m_aRows.size(); ++b) {
            BookTableKarbar& row = m_state.m_aRows[b];
            // The row is followed to the made collection by the book it came
            // from, not by the title or file name the user may correct.
            SetRowOrigin(row, static_cast<int>(b));
            const std::string textFile = names.OnDisk(row[Molaf]);
            // A name the row check changed: the restored file follows it.
            if (b < m_services.installedBooks.size() && m_services.installedBooks[b].textName != row[Molaf])
                fs::rename(restore + names.OnDisk(m_services.installedBooks[b].textName), restore + textFile, ec);
            // The restore names a book's archive after its text file, whatever
            // name (or none) the table gives it: that archive goes on.
            std::optional<std::string> archive;
            if (b < m_services.installedBooks.size()) {
                // For the installed text "book.txt" the archive looked for is "book.zip". The row
                // gets it only if that file was restored.
                const std::string named = fs::path(m_services.installedBooks[b].textName).stem().string() + ".zip";
                if (fs::is_regular_file(restore + names.OnDisk(named), ec)) archive = named;
            }
            PointRowAtRestoredCopy(row, restore, names, archive);
        }
    }
    vlm::controls::trace("KarbarD1 line 474, End of OnBnClickedNext");
    // 1 is the same value as kPageNext, just as the 2 set by OnCancel is kPageCancel.
    m_nResult = 1;
    accept();
}
