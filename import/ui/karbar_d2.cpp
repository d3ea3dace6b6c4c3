/*
 * Builds and runs the collection page of the personal-book wizard. The constructor lays out the
 * key-file path, the list of chosen collections, the book list, a counter with a progress bar, and
 * the wizard buttons. OnInitDialog resets m_choice, sets up both lists' columns and leaves Next
 * and Finish disabled. Each key file the user picks goes through m_choice.Choose, which adds a row
 * to the upper list and refills the book list from the shared CKarbarData rows. Next and Finish
 * check free space through EnoughSpace, then rebuild books with RebuildIntoRestoreFolder;
 * m_nResult tells the caller which button closed the page.
 */
#include "app/core/command_numbers.h"
#include "app/core/message_numbers.h"
#include "app/core/path_in_text.h"
#include "import/ui/karbar_d2.h"

#include "import/ui/book_column_captions.h"

#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "import/core/karbar_data.h"
#include "import/core/space_needed.h"
#include "navigation/ui/book_data.h"
#include "import/ui/rebuild_runner.h"
#include "import/ui/wizard_rebuild.h"
#include "platform/checked_format.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QVBoxLayout>

#include <filesystem>

namespace fs = std::filesystem;
using namespace vlm::import;

namespace {

constexpr int kCaption = 52;
// The answers of m_services.ask that count as Yes (leaving the wizard) and OK (a space shortage or
// the replace warning).
constexpr int kYes = 6, kOk = 1;
// The book list's open command; OnListCommand turns it into OnBookInfo.
constexpr int kCmdBookInfo = 1018;

// Captions in the order of the cells that AddCollectionRow writes: folder, book count, size, data
// stamp, the three descriptions from the last to the first, and the 1-based number.
constexpr int kCollectionCaptions[8] = {vlm::ui_string::kFilePath,     vlm::ui_string::kCollectionBooks,
                                        vlm::ui_string::kSize,         vlm::ui_string::kDataVersion,
                                        vlm::ui_string::kDescription3, vlm::ui_string::kDescription2,
                                        vlm::ui_string::kDescription1, vlm::ui_string::kNumber};

// captions and widths must each hold at least count entries. A width of 0 makes the column a
// hidden data column (kColData5); any other width makes a text column. When InitColumns fails,
// nothing more is set, not even the header.
void SetupColumns(CListCtrlEx* list, vlm::controls::ListPane* pane, int count, const int* captions, const std::vector<int>& widths,
                  int headerId) {
    list->m_nColumnCount = count;
    list->m_nFirstColumn = 0;
    if (!list->InitColumns()) return;
    for (int c = 0; c < count; ++c) {
        Acol& col = list->Column(c);
        col.width = widths[static_cast<std::size_t>(c)];
        col.kind = col.width == 0 ? vlm::controls::kColData5 : vlm::controls::kColText;
        col.caption = vlm::controls::uiString(captions[c]);
    }
    pane->setupHeader(headerId);
}

}  // namespace

CKarbarD2::CKarbarD2(CKarbarData& state, KarbarD2Services services, QWidget* parent)
    : CDialogNw(kTemplateId, parent, true), m_choice(state), m_state(state), m_services(std::move(services)) {
    setObjectName("CKarbarD2");
    m_nCaptionNumber = kCaption;
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_pSelect = new CImageButtonWithStyle(this, IdSelect);
    m_pPath = new QLineEdit(this);
    m_pPath->setReadOnly(true);
    m_pPath->setLayoutDirection(Qt::LeftToRight);
    top->addWidget(m_pSelect);
    top->addWidget(m_pPath, 1);
    layout->addLayout(top);
    m_pInfo = new CustomStatic(this, IdInfo);
    layout->addWidget(m_pInfo);
    m_pCollections = new CListCtrlEx;
    auto* collectionsPane = vlm::controls::ListPane::holding(this, m_pCollections, nullptr, nullptr);
    collectionsPane->setMinimumSize(480, 110);
    layout->addWidget(collectionsPane, 1);
    m_pContents = new CustomStatic(this, IdContents);
    layout->addWidget(m_pContents);
    m_pBooks = new CListCtrlEx;
    // Only the books pane gets the page as its third argument; the page is a ListOwner, and
    // OnListCommand handles book-list commands only.
    auto* booksPane = vlm::controls::ListPane::holding(this, m_pBooks, this, nullptr);
    booksPane->setMinimumSize(480, 180);
    // Stretch 2 against the upper list's 1 gives the book list two thirds of any extra height.
    layout->addWidget(booksPane, 2);
    m_pCounter = new CustomStatic(this, IdCounter);
    m_pCounter->setMinimumHeight(20);
    layout->addWidget(m_pCounter);
    m_pProgress = new QProgressBar(this);
    m_pProgress->setTextVisible(false);
    m_pProgress->setProperty("controlId", int(IdProgress));
    layout->addWidget(m_pProgress);
    auto* buttons = new QHBoxLayout;
    m_pNext = new CImageButtonWithStyle(this, IdNext);
    m_pPrevious = new CImageButtonWithStyle(this, IdPrevious);
    m_pFinish = new CImageButtonWithStyle(this, IdFinish);
    m_pCancel = new CImageButtonWithStyle(this, IdCancel);
    m_pHelp = new CImageButtonWithStyle(this, vlm::command::kHelpButton);
    // Enter goes on to the next page, not to the first button of the page.
    m_pNext->setDefault(true);
    buttons->addStretch(1);
    // After the stretch, the buttons sit at the right end in the order Previous, Next, Finish,
    // Cancel, Help.
    for (auto* b : {m_pPrevious, m_pNext, m_pFinish, m_pCancel, m_pHelp}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(m_pSelect, &QPushButton::clicked, this, &CKarbarD2::OnSelectCollection);
    connect(m_pNext, &QPushButton::clicked, this, &CKarbarD2::OnBnClickedNext);
    connect(m_pPrevious, &QPushButton::clicked, this, &CKarbarD2::OnBnClickedPrevious);
    connect(m_pFinish, &QPushButton::clicked, this, &CKarbarD2::OnBnClickedFinish);
    connect(m_pCancel, &QPushButton::clicked, this, &CKarbarD2::OnCancel);
    connect(m_pHelp, &QPushButton::clicked, this, &CKarbarD2::OnHelp);
    resize(720, 520);
}

// Any id not listed, the help command among them, returns the Help button.
CImageButtonWithStyle* CKarbarD2::button(int id) const {
    switch (id) {
    case IdSelect: return m_pSelect;
    case IdNext: return m_pNext;
    case IdPrevious: return m_pPrevious;
    case IdFinish: return m_pFinish;
    case IdCancel: return m_pCancel;
    default: return m_pHelp;
    }
}

void CKarbarD2::OnInitDialog() {
    CDialogNw::OnInitDialog();
    setProperty("helpId", kTemplateId);
    // Clears every earlier choice, so reopening the page (after Previous, for instance) starts
    // from the installed groups alone.
    m_choice.Reset(m_services.installedGroups);
    m_pSelect->SetText(vlm::controls::uiString(vlm::ui_string::kSelectShelvona));
    m_pNext->SetText(vlm::controls::uiString(vlm::ui_string::kWizardNext));
    m_pPrevious->SetText(vlm::controls::uiString(vlm::ui_string::kWizardPrevious));
    m_pFinish->SetText(vlm::controls::uiString(vlm::ui_string::kFinish));
    m_pCancel->SetText(vlm::controls::uiString(vlm::ui_string::kCancel));
    m_pCancel->setImageIndex(1);
    m_pHelp->SetText(vlm::controls::uiString(vlm::ui_string::kHelp));
    m_pHelp->setImageIndex(2);
    m_pContents->SetText(vlm::controls::uiString(vlm::ui_string::kBooksList));
    m_pInfo->SetText(vlm::controls::uiString(vlm::ui_string::kChosenCollections));
    m_pCounter->SetText({});
    m_pPath->clear();
    if (auto* l = layout()) l->activate();

    // Hidden columns are those made 0 wide; the shown ones get their widths
    // from the laid-out panes below.
    std::vector<int> widths(kBookColumns, 1);
    // In SetupColumns, a width of 0 turns these four into hidden data columns; SetColumnWidths
    // keeps them at 0.
    for (int c : {GroupNo, ZabanNo, MakhtutNo, RealPageNo}) widths[static_cast<std::size_t>(c)] = 0;
    // The 21 shown columns are wider than the page together: it scrolls sideways.
    m_pBooks->m_bFitColumnsToWidth = 0;
    // The static_cast relies on the list's parent being the ListPane made for it in the
    // constructor.
    SetupColumns(m_pBooks, static_cast<vlm::controls::ListPane*>(m_pBooks->parentWidget()), kBookColumns,
                 vlm::import::kBookColumnCaptions, widths, 1016);
    // When InitColumns failed, the list has fewer columns than kBookColumns and Column(c) must not
    // be reached.
    if (static_cast<int>(m_pBooks->Columns().size()) == kBookColumns)
        for (const int c : {NameFile, MasirFileMolhaq}) m_pBooks->Column(c).diskName = 1;
    m_pBooks->m_nOpenCommand = kCmdBookInfo;
    // Width 1 for all eight, so no collection column is hidden.
    SetupColumns(m_pCollections, static_cast<vlm::controls::ListPane*>(m_pCollections->parentWidget()), 8, kCollectionCaptions,
                 std::vector<int>(8, 1), 1017);
    SetColumnWidths();
    m_pCollections->DeleteAllItems();
    FillBooksList();
    // Both stay disabled until OnSelectCollection accepts a collection.
    m_pNext->setEnabled(false);
    m_pFinish->setEnabled(false);
    if (mnemonics().empty()) BuildMnemonics();
    vlm::controls::trace("KarbarD2 line 474, End of OnInitDialog");
}

void CKarbarD2::SetColumnWidths() {
    if (m_pBooks->Header()) {
        // The floor of 280 keeps w at 10 or more before the pane has a real width. Example: bw 560
        // gives w 20, and with a 16-pixel scroll bar the book-number column gets max(20, 560 - 16
        // - 500 - 4) = 40.
        const int bw = std::max(m_pBooks->parentWidget()->width(), 280), w = bw / 28;
        const int scroll = m_pBooks->verticalScrollBar()->sizeHint().width();
        for (int c = 0; c < kBookColumns; ++c) {
            Acol& col = m_pBooks->Column(c);
            // Data columns hidden by SetupColumns stay 0 wide, whatever the pane's width.
            if (col.kind == vlm::controls::kColData5) col.width = 0;
            else if (c == NameMoalef) col.width = 6 * w;
            else if (c == NameFile) col.width = 4 * w;
            else if (c == ShomareKetab) col.width = std::max(20, bw - scroll - 25 * w - 4);
            else col.width = 3 * w;
        }
        m_pBooks->FitColumns(1);
        m_pBooks->viewport()->update();
    }
    if (m_pCollections->Header()) {
        // The first seven columns take 3u each (21u together) and the number column takes the
        // rest. Example: cw 460 gives u 20, and with a 16-pixel scroll bar the last column gets
        // max(20, 460 - 16 - 420 - 4) = 20.
        const int cw = std::max(m_pCollections->parentWidget()->width(), 230), u = cw / 23;
        const int scroll = m_pCollections->verticalScrollBar()->sizeHint().width();
        for (int c = 0; c < 8; ++c) m_pCollections->Column(c).width = c < 7 ? 3 * u : std::max(20, cw - scroll - 21 * u - 4);
        m_pCollections->FitColumns(1);
        m_pCollections->viewport()->update();
    }
}

void CKarbarD2::resizeEvent(QResizeEvent* event) {
    CDialogNw::resizeEvent(event);
    // Widths depend on the panes' widths, so they are worked out again after every resize.
    SetColumnWidths();
}

// k is the collection's 0-based index; the last column shows it counted from 1. The new row gets
// the focus and is scrolled into view.
void CKarbarD2::AddCollectionRow(const ChosenCollection& c, int k) {
    // The folder reads left to right as a whole, also in a right-to-left list.
    const std::string folder = vlm::FramedPath(vlm::controls::toCode(QString::fromStdString(c.folder)));
    const int row = m_pCollections->InsertItem(-1, folder);
    const std::string cells[8] = {folder,
                                  std::to_string(c.books),
                                  std::to_string(static_cast<std::uint32_t>(c.size)),
                                  c.DataStamp(),
                                  c.description.texts[2],
                                  c.description.texts[1],
                                  c.description.texts[0],
                                  std::to_string(k + 1)};
    for (int col = 0; col < 8; ++col) m_pCollections->SetItemText(row, col, cells[col]);
    m_pCollections->Rows().SetFocus(row);
    m_pCollections->EnsureVisible(row);
}

void CKarbarD2::OnSelectCollection() {
    const std::optional<std::string> chosen = m_services.chooseKeyFile ? m_services.chooseKeyFile() : std::nullopt;
    // A cancelled pick or an empty name leaves the page unchanged.
    if (!chosen || chosen->empty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // QProgressBar takes int, so both values are capped at 0x7FFFFFFF. The counter text still
    // shows the full 64-bit byte counts.
    const auto progress = [this](std::uint64_t done, std::uint64_t total) {
        m_pProgress->setRange(0, static_cast<int>(std::min<std::uint64_t>(total, 0x7FFFFFFF)));
        m_pProgress->setValue(static_cast<int>(std::min<std::uint64_t>(done, 0x7FFFFFFF)));
        m_pCounter->SetText(vlm::formatChecked(vlm::controls::uiString(vlm::ui_string::kBytesOfBytes), {static_cast<long long>(done),
                                                                         static_cast<long long>(total)}));
    };
    // Choose returns a refusal when the key file is not accepted; nothing is then added to the
    // lists.
    const auto refusal = m_choice.Choose(*chosen, m_services.settings, progress);
    QApplication::restoreOverrideCursor();
    // The bar and the counter are cleared whether or not the collection was accepted.
    m_pProgress->setValue(0);
    m_pCounter->SetText({});
    if (refusal) {
        ShowRefusal(*refusal);
        return;
    }
    m_pPath->setText(QString::fromStdString(*chosen));
    // Choose appends the accepted collection, so back() is that collection; m_nCurrent supplies
    // the number shown for it.
    AddCollectionRow(m_choice.Collections().back(), m_choice.m_nCurrent);
    FillBooksList();
    m_pNext->setEnabled(true);
    m_pFinish->setEnabled(m_choice.FinishAllowed());
}

void CKarbarD2::OnListCommand(QWidget* control, int commandId) {
    if (control == m_pBooks && commandId == kCmdBookInfo) OnBookInfo();
}

// Nothing happens when no row has the focus.
void CKarbarD2::OnBookInfo() {
    const int focused = m_pBooks->Rows().FocusedRow();
    if (focused < 0 || focused >= m_pBooks->GetItemCount()) return;
    // The list is sorted: its row finds the book by number.
    const std::string number = m_pBooks->GetItemText(focused, ShomareKetab);
    // Searches all of m_state's rows by the book-number text and takes the first match. A number
    // missing from the table shows nothing.
    const auto row = std::find_if(m_state.m_aRows.begin(), m_state.m_aRows.end(),
                                  [&](const BookTableKarbar& r) { return r[ShomareKetab] == number; });
    if (row == m_state.m_aRows.end()) return;
    const std::string text =
        CKarbarData::BookInfoText(m_state.ShownRow(*row), [](int n) { return vlm::controls::uiString(n); }, "\n");
    // m_showBookInfo, when set, takes the text in place of the dialog.
    if (m_showBookInfo) {
        m_showBookInfo(text);
        return;
    }
    CBookData dialog({}, this);
    dialog.m_strText = text;
    dialog.m_bTextGiven = 1;
    dialog.exec();
}

void CKarbarD2::FillBooksList() {
    m_pBooks->DeleteAllItems();
    std::vector<std::vector<std::string>> rows;
    // A negative first row counts as 0. At most m_nBooks rows are taken, and none beyond the end
    // of m_aRows.
    const std::size_t first = static_cast<std::size_t>(std::max(0, m_state.m_nFirstChosenRow));
    for (std::size_t r = first; r < first + static_cast<std::size_t>(m_choice.m_nBooks) && r < m_state.m_aRows.size(); ++r) {
        const BookTableKarbar shown = m_state.ShownRow(m_state.m_aRows[r]);
        std::vector<std::string> cells(shown.begin(), shown.begin() + kBookColumns);
        rows.push_back(std::move(cells));
    }
    // Sorted by the number's value, not its text, so "9" comes before "10"; atoi reads text that
    // is not a number as 0.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return std::atoi(a[ShomareKetab].c_str()) < std::atoi(b[ShomareKetab].c_str());
    });
    m_pBooks->AppendItems(std::move(rows));
    if (m_pBooks->GetItemCount() > 0) {
        m_pBooks->Rows().SetFocus(0);
        m_pBooks->EnsureVisible(0);
    }
}

void CKarbarD2::OnBnClickedPrevious() {
    m_choice.Reset(m_services.installedGroups);
    FillBooksList();
    // 1847 is the Previous result; the choice was reset above, so going back drops every chosen
    // collection.
    m_nResult = 1847;
    accept();
}

// Without an ask service the answer counts as Yes. The page closes through QDialog::reject, since
// this class's reject() calls OnCancel and would call itself again.
void CKarbarD2::OnCancel() {
    const int answer = m_services.ask ? m_services.ask(vlm::message::kLeaveWizard, {}) : kYes;
    if (answer != kYes) return;
    m_nResult = 2;
    QDialog::reject();
}

// True only when the free bytes are known and cover needed; free space that cannot be read counts
// as a shortage. Without an ask service the answer is 2, which is not OK, so the result is false.
bool CKarbarD2::EnoughSpace(const std::string& folder, std::uint64_t needed, int uiString, const char* subfolder,
                            bool coding) {
    const std::optional<std::uint64_t> free = m_services.freeBytes ? m_services.freeBytes(folder) : std::nullopt;
    if (free && *free >= needed) return true;
    const std::string text = SpaceShortageText(uiString, folder, needed, free.has_value());
    const int answer = m_services.ask ? m_services.ask(vlm::message::kGivenText, text) : 2;
    if (answer != kOk) return false;
    const QString picked = QFileDialog::getExistingDirectory(this);
    if (picked.isEmpty()) return false;
    // picked is not empty here, so back() has a character to read. Example: "/data" with subfolder
    // "TempAdd/" becomes "/data/TempAdd/".
    std::string path = picked.toStdString();
    if (path.back() != '/') path += '/';
    path += subfolder;
    std::error_code ec;
    // Errors are kept in ec and not checked; the path is stored either way.
    fs::create_directories(path, ec);
    if (m_services.writePath) m_services.writePath(coding ? "pathcoding" : "pathattach", path);
    if (coding) m_state.CreateWorkFolders(path);
    else m_services.personalFolder = path;
    // Still false after a new folder is chosen: the user presses the button again, and the check
    // runs against the new folder.
    return false;
}

bool CKarbarD2::Rebuild(bool firstOnly) {
    if (m_choice.Collections().empty()) return false;
    // With firstOnly, only the first chosen collection is rebuilt, and m_choice.Jobs(true)
    // supplies its jobs.
    const std::vector<ChosenCollection> collections =
        firstOnly ? std::vector<ChosenCollection>{m_choice.Collections().front()} : m_choice.Collections();
    return RebuildIntoRestoreFolder(this, m_pCounter, m_pProgress, m_state, collections, m_choice.Jobs(firstOnly),
                                    m_services.askStop);
}

bool CKarbarD2::RebuildChosenCollections() {
    if (m_choice.Collections().empty()) return false;
    // The space check uses ChosenBooksSize() here, and also in RebuildFirstCollection.
    const std::uint64_t size = m_choice.ChosenBooksSize();
    if (!EnoughSpace(m_state.m_folders.m_strCodingFolder, size, vlm::ui_string::kFolderNeedsSpace, "TempAdd/", true))
        return false;
    return Rebuild(false);
}

bool CKarbarD2::RebuildFirstCollection() {
    if (m_choice.Collections().empty()) return false;
    const std::uint64_t size = m_choice.ChosenBooksSize();
    if (!EnoughSpace(m_state.m_folders.m_strCodingFolder, size, vlm::ui_string::kFolderNeedsSpace, "TempAdd/", true))
        return false;
    return Rebuild(true);
}

void CKarbarD2::OnBnClickedNext() {
    // On a space shortage or a failed rebuild the page stays open.
    if (!RebuildChosenCollections()) return;
    m_nResult = 1;
    vlm::controls::trace("KarbarD2 line 1638, End of OnBnClickedNext");
    accept();
}

void CKarbarD2::OnBnClickedFinish() {
    if (m_choice.Collections().empty()) return;
    // Add mode rebuilds the first chosen collection before any of the later space checks.
    if (m_state.m_bAddToCollection) {
        // Only the first chosen collection joins the installed one.
        if (!RebuildFirstCollection()) return;
        m_state.ClearDataFolder(m_services.addFileTable, m_services.personalFolder);
        // The joined collection holds the installed books and the chosen ones, so both sizes are
        // added.
        const std::uint64_t total = m_state.m_nCurrentBooksSize + m_state.m_nChosenBooksSize;
        if (!EnoughSpace(m_state.m_folders.m_strCodingFolder, CodingSpaceNeeded(total),
                         vlm::ui_string::kFolderNeedsSpace, "TempAdd/", true))
            return;
        if (!EnoughSpace(m_services.personalFolder, CollectionSpaceNeeded(total),
                         vlm::ui_string::kCollectionFolderNeedsSpace, "Attach/", false))
            return;
        // A missing writeCollection service, or any result other than 1, keeps the page open.
        if (!m_services.writeCollection || m_services.writeCollection(1) != 1) return;
    } else {
        // Replace mode installs the first chosen collection only; the page
        // says so when more were chosen.
        if (m_choice.Collections().size() > 1 && m_services.ask &&
            m_services.ask(vlm::message::kGivenText,
                           vlm::controls::uiString(vlm::ui_string::kOnlyFirstCollectionReplaces)) != kOk)
            return;
        // Only the growth over the installed collection must be free: 300 MB chosen over 200 MB
        // installed needs 100 MB. A collection that is not larger skips the check, so the unsigned
        // subtraction cannot wrap.
        const std::uint64_t size = m_choice.Collections().front().size;
        if (size > m_services.installedCollectionSize &&
            !EnoughSpace(m_services.personalFolder, size - m_services.installedCollectionSize,
                         vlm::ui_string::kCollectionFolderNeedsSpace, "Attach/", false))
            return;
    }
    // 4 is the Finish result.
    m_nResult = 4;
    vlm::controls::trace("KarbarD2 line 1638, End of OnBnClickedFinish");
    accept();
}
