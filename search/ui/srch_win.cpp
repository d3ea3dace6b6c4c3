/*
 * Loads the stored search result and shows it in two lists, one of the books with hits and one of
 * the selected book's hits, then hands the chosen hit to the host to open. FillResults reads the
 * result, positions and statement-list files, refuses a result that belongs to other library data,
 * waits for a missing collection or is damaged, and tells the user of each case once until
 * ResultFilesReplaced resets the flags. Picking a book row refills the hit list through
 * FillHitList, and picking a hit row sets the current positions and count labels through
 * OnHitSelected. The navigation methods step through these rows and books and open each one. Every
 * control keeps a logical rectangle in m_logical; Place mirrors it for right-to-left layouts,
 * while Layout and the splitter shift these rectangles as the window or split changes.
 */
#include "search/ui/srch_win.h"

#include "app/core/leading_number.h"
#include "app/core/library_data_stamp.h"
#include "app/core/message_numbers.h"
#include "app/core/command_numbers.h"
#include "app/core/data_file_entries.h"
#include "app/core/page_index.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/library_data.h"
#include "app/core/program_settings.h"
#include "app/core/program_status.h"
#include "app/core/share.h"
#include "app/core/status_line.h"
#include "app/core/unit_ends.h"
#include "app/core/user_file_of_other_data.h"
#include "app/core/user_files.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/legible_arabic_font.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "platform/bounded_read.h"
#include "platform/file_system.h"
#include "search/core/result_collection_mark.h"
#include "search/core/statement_list_file.h"
#include "search/ui/search_results_host.h"
#include "search/ui/splitter_bar.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QResizeEvent>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace vlm::search;

// Columns of the two lists.
constexpr int kBookNumberColumn = 3;
constexpr int kMainColumn = 0, kPartColumn = 1, kPageColumn = 2, kStatementColumn = 3, kRowColumn = 4;
// Controls.
using vlm::command::kHelpButton;
constexpr int kStudy = 1, kClose = 2, kPrint = 1826, kFile = 1914, kBackup = 1993, kDelete = 1836;
constexpr int kBookListId = 1854, kHitListId = 1844;
constexpr int kRowsWithProgress = 1000;

// A result file larger than this is no result the search wrote: it is
// left alone on the disk and nothing is shown.
constexpr std::uint64_t kLargestResultFile = 1ull << 30;

// A file that cannot be read, or is larger than kLargestResultFile, comes back as an empty string.
std::string readResultFile(const std::string& path) {
    return vlm::readWholeFile(path, kLargestResultFile).value_or(std::string());
}

// The number a book or hit row starts with; -1 past int.
int rowNumber(const std::string& text) {
    // Anything above the int range gives -1, so "3000000000" gives -1; callers treat both -1 and 0
    // as a row with no usable number.
    const long long v = vlm::leadingNumber(text, vlm::LeadingNumberForm::DigitsFirst);
    return v > 0x7fffffff ? -1 : static_cast<int>(v);
}

// Client size of template 1184 (462 x 294 dialog units).
constexpr int kInitialWidth = 924, kInitialHeight = 588;
// Layout ignores client sizes under these, and the constructor also uses them as the window's
// least size.
constexpr int kMinLayoutWidth = 480, kMinLayoutHeight = 450;

}  // namespace

// The window is modeless, so it stays open beside the text while hits are opened from it.
CSrchWin::CSrchWin(SearchOwners owners, SearchResultsHost* host, QWidget* parent)
    : CDialogNw(kTemplateId, parent, true, true, false), m_owners(std::move(owners)), m_pHost(host) {
    m_nCaptionNumber = 14;
    // A missing parent is reported as internal error 104, but construction still goes on.
    if (!parent) m_owners.share.InternalErrorMess(" srchwin ", " (104) ");
    setModal(false);
    BuildControls();
}

CSrchWin::~CSrchWin() = default;

// Creates every control at its template place and records each place in m_logical, which Layout,
// Place and the splitter then work from.
void CSrchWin::BuildControls() {
    m_pBookList = new CListCtrlEx;
    m_pBookList->setObjectName("Control1854");
    m_pBookList->setProperty("controlId", kBookListId);
    m_pBookPane = vlm::controls::ListPane::holding(this, m_pBookList, this, nullptr);
    m_pHitList = new CListCtrlEx;
    m_pHitList->setObjectName("Control1844");
    m_pHitList->setProperty("controlId", kHitListId);
    m_pHitPane = vlm::controls::ListPane::holding(this, m_pHitList, this, nullptr);
    m_pSplitter = new SplitterBar(this, 1983);
    // Filters go on both the list and its viewport, since an item view receives its mouse events
    // on the viewport; eventFilter depends on seeing those.
    for (CListCtrlEx* list : {m_pBookList, m_pHitList}) {
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }
    for (const int id : {kStudy, kClose, kHelpButton, kPrint, kFile, kBackup, kDelete}) {
        auto* b = new CImageButtonWithStyle(this, id);
        b->setObjectName(QStringLiteral("Control%1").arg(id));
        m_buttons[id] = b;
    }
    for (const int id : {1743, 1858, 1857, 1888, 1863, 1859, 1887, 1891, 1923}) {
        auto* l = new CustomStatic(this, id);
        l->setObjectName(QStringLiteral("Control%1").arg(id));
        l->setProperty("controlId", id);
        m_labels[id] = l;
    }
    // Label 1923 is still created, placed and moved with the others, but nothing here shows it.
    m_labels[1923]->hide();
    for (const int id : {1741, 1742}) {
        auto* rule = new QFrame(this);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        m_rules[id] = rule;
    }
    // Select opens the hit and hides the window; Close only hides it, so the loaded result and
    // selection remain for the next showing.
    connect(m_buttons[kStudy], &QPushButton::clicked, this, &CSrchWin::OnOK);
    connect(m_buttons[kClose], &QPushButton::clicked, this, [this] { hide(); });
    connect(m_buttons[kHelpButton], &QPushButton::clicked, this, &CSrchWin::OnHelp);
    connect(m_buttons[kPrint], &QPushButton::clicked, this, &CSrchWin::OnPrint);
    connect(m_buttons[kFile], &QPushButton::clicked, this, &CSrchWin::OnFile);
    connect(m_buttons[kBackup], &QPushButton::clicked, this, &CSrchWin::OnBackup);
    connect(m_buttons[kDelete], &QPushButton::clicked, this, &CSrchWin::OnDeleteResult);

    // The template's places; the layout moves them from here.
    const int W = kInitialWidth, H = kInitialHeight;
    // The hit pane starts below the 200-high book pane and the 8-high splitter, at 216, and runs
    // to H - 124; at 588 that makes it 248 high.
    const int listWidth = W - 16, hitTop = 8 + 200 + 8;
    Place(m_pBookPane, {8, 8, listWidth, 200});
    Place(m_pSplitter, {8, 208, listWidth, 8});
    Place(m_pHitPane, {8, hitTop, listWidth, H - 124 - hitTop});
    Place(m_rules[1741], {8, H - 120, listWidth, 2});
    // The labels form three columns 240 wide: at 8, centred at W/2 - 120 (342), and at W - 248
    // (676), in rows at H - 114, H - 90 and H - 66.
    const int third = 240;
    Place(m_labels[1858], {8, H - 114, third, 22});
    Place(m_labels[1891], {W / 2 - third / 2, H - 114, third, 22});
    Place(m_labels[1857], {W - 8 - third, H - 114, third, 22});
    Place(m_labels[1887], {8, H - 90, third, 22});
    Place(m_labels[1859], {W / 2 - third / 2, H - 90, third, 22});
    Place(m_labels[1863], {W - 8 - third, H - 90, third, 22});
    Place(m_labels[1743], {W - 16 - 2 * third, H - 66, third, 22});
    Place(m_labels[1888], {W - 8 - third, H - 66, third, 22});
    Place(m_labels[1923], {8, H - 66, third, 22});
    Place(m_rules[1742], {8, H - 42, listWidth, 2});
    int x = 8;
    // Six buttons 104 wide, 112 apart, starting at 8 (8, 120, ... 568); Delete keeps to the right
    // edge at W - 148.
    for (const int id : {kStudy, kClose, kHelpButton, kPrint, kFile, kBackup}) {
        Place(m_buttons[id], {x, H - 36, 104, 28});
        x += 112;
    }
    Place(m_buttons[kDelete], {W - 8 - 140, H - 36, 140, 28});
    // Narrower than its row of buttons, Delete (which keeps to the right
    // edge) would cover the others; lower than the layout's least height,
    // nothing moves up and the row leaves the window.
    const QRect& first = m_logical[m_buttons[kStudy]];
    const QRect& last = m_logical[m_buttons[kBackup]];
    const QRect& right = m_logical[m_buttons[kDelete]];
    // With the template places the spacing is 120 - 111 - 1 = 8, and rowWidth is 672 + 8 + 140 + 8
    // = 828, so the least size becomes 828 by 450.
    const int spacing = m_logical[m_buttons[kClose]].left() - first.right() - 1;
    const int rowWidth = last.right() + 1 + spacing + right.width() + (W - right.right() - 1);
    setMinimumSize(std::max(rowWidth, kMinLayoutWidth), kMinLayoutHeight);
    resize(W, H);
    // Layout measures each resize as a difference from this client rectangle.
    m_rcLastClient = QRect(0, 0, W, H);

    // Each limit keeps room for one book row plus 40 pixels: the split cannot go above that
    // height, and cannot come closer than that to the hit pane's bottom.
    m_pSplitter->m_topLimit = [this] { return m_pBookList->RowHeight() + 40; };
    m_pSplitter->m_bottomLimit = [this] {
        return m_logical[m_pHitPane].bottom() - (m_pBookList->RowHeight() + 40);
    };
    // The offset is stored so MoveSplitter1983 can later clamp it again and apply it.
    m_pSplitter->m_onMoved = [this](int offset) {
        m_nSplitterOffset = offset;
        ApplySplitterOffset(offset);
    };
}

// Button texts, images and label alignment are set here, not in BuildControls, because they need
// the interface strings; list columns and mnemonics follow.
void CSrchWin::OnInitDialog() {
    CDialogNw::OnInitDialog();
    const struct {
        int id, text, image;
    } buttons[] = {{kStudy, vlm::ui_string::kSelect, 0},        {kClose, vlm::ui_string::kClose, 1},
                   {kHelpButton, vlm::ui_string::kHelp, 2},     {kPrint, vlm::ui_string::kPrint, -1},
                   {kFile, vlm::ui_string::kExport, -1},        {kBackup, vlm::ui_string::kBackup, -1},
                   {kDelete, vlm::ui_string::kDeleteResult, -1}};
    // Only Select, Close and Help get an image index of their own; the other four get -1.
    for (const auto& b : buttons) {
        m_buttons[b.id]->SetText(m_owners.share.UiString(b.text));
        m_buttons[b.id]->setImageIndex(b.image);
    }
    m_labels[1743]->SetText(m_owners.share.UiString(vlm::ui_string::kSelectedStatement));
    // Right-aligned; the English interface aligns all but 1743 left.
    const bool english = vlm::controls::englishInterface();
    for (auto& [id, label] : m_labels) label->m_nAlignment = english && id != 1743 ? 0 : 2;
    SetupLists();
    BuildMnemonics();
}

// Column widths come from the book pane's logical width, never less than 100; the hit list uses
// the same width.
void CSrchWin::SetupLists() {
    const int listWidth = std::max(m_logical[m_pBookPane].width(), 100);
    m_pBookList->m_nColumnCount = 4;
    m_pBookList->m_nOpenCommand = kStudy;
    if (m_pBookList->InitColumns()) {
        // At the template width of 908, w is 113 and the widths are 113, 339, 339, then 908 - 791
        // - 4 = 113 for the number column.
        const int w = listWidth / 8;
        const int widths[] = {w, 3 * w, 3 * w, listWidth - 7 * w - 4};
        const int captions[] = {vlm::ui_string::kVolume, vlm::ui_string::kAuthor, vlm::ui_string::kBookTitle,
                                vlm::ui_string::kNumber};
        for (int c = 0; c < 4; ++c) {
            m_pBookList->Column(c).width = widths[c];
            m_pBookList->Column(c).caption = m_owners.share.UiString(captions[c]);
            m_pBookList->Column(c).storedText = c < 3 ? 1 : 0;  // the book table's volume, author, title
        }
        m_pBookPane->setupHeader(1016);
        // Its fill order (book number) is what book navigation counts on.
        m_pBookList->Header()->m_bSortEnable = 0;
        m_pBookList->Header()->m_nCurrentColumn = 2;
    }
    m_pHitList->m_nColumnCount = 5;
    // The two position columns hold numbers for sorting and navigation only.
    m_pHitList->m_nFirstColumn = kPageColumn;
    m_pHitList->m_nOpenCommand = kStudy;
    if (m_pHitList->InitColumns()) {
        // At 908, w is 129, so the two position columns stay at width 0, the page gets 129, the
        // statement 645 and the number 908 - 774 - 4 = 130.
        const int w = listWidth / 7;
        const int widths[] = {0, 0, w, 5 * w, listWidth - 6 * w - 4};
        const int captions[] = {vlm::ui_string::kPosition, vlm::ui_string::kPosition, vlm::ui_string::kAddressPage,
                                vlm::ui_string::kStatementsLabel, vlm::ui_string::kNumber};
        for (int c = 0; c < 5; ++c) {
            m_pHitList->Column(c).width = widths[c];
            m_pHitList->Column(c).caption = m_owners.share.UiString(captions[c]);
            m_pHitList->Column(c).storedText = c == 3 ? 1 : 0;  // the statement found, as the book has it
        }
        vlm::controls::markPageLabelColumns(m_pHitList, {kPageColumn});
        m_pHitPane->setupHeader(1017);
        m_pHitList->Header()->m_nCurrentColumn = kPageColumn;
        // The list starts sorted by the hidden main position, so its row order follows the text
        // even while the page column shows as current.
        m_pHitList->Header()->m_nSortColumn = kMainColumn;
    }
    // Both lists get the same menu entries switched on.
    for (CListCtrlEx* list : {m_pBookList, m_pHitList})
        for (const int k : {0, 3, 4, 5, 6, 7, 8, 10}) list->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
}

// Returns null for an id that was never created, so SetLabel on such an id does nothing.
CustomStatic* CSrchWin::Label(int id) const {
    const auto it = m_labels.find(id);
    return it == m_labels.end() ? nullptr : it->second;
}

// Buttons are searched first, then labels, then rules, then the fixed list and splitter ids; any
// other id gives null.
QWidget* CSrchWin::Control(int id) const {
    if (const auto it = m_buttons.find(id); it != m_buttons.end()) return it->second;
    if (const auto it = m_labels.find(id); it != m_labels.end()) return it->second;
    if (const auto it = m_rules.find(id); it != m_rules.end()) return it->second;
    if (id == kBookListId) return m_pBookList;
    if (id == kHitListId) return m_pHitList;
    if (id == 1983) return m_pSplitter;
    return nullptr;
}

// ---- loading ---------------------------------------------------------------

void CSrchWin::ClearResult() {
    // Clears rows, the loaded result and every cached statement, then resets the selection state,
    // so a later fill starts from nothing.
    m_pBookList->DeleteAllItems();
    m_pHitList->DeleteAllItems();
    m_pBookList->FitColumns(0);
    m_pHitList->FitColumns(0);
    m_result = {};
    // One entry per library book, -1 meaning no hits; SelectBook reads this. A negative book count
    // gives an empty table.
    m_result.bookHits.assign(static_cast<std::size_t>(std::max(m_owners.library.g_nAllBooks, 0)), -1);
    m_hits = {};
    m_statementTexts.clear();
    m_typedShown.clear();
    m_nSelBook = 0;
    m_nCurMainPos = m_nCurPartPos = 0;
    m_nCurPart = 0;
    // -1 makes the next SelectBookListRow and SelectHitRow treat any row as new, so both lists
    // fill.
    m_nBookRow = -1;
    m_nHitRowShown = -1;
    // The counts go with the rows: an open window shows none of a result it
    // no longer holds.
    for (const int id : {1858, 1857, 1888, 1863, 1859, 1887, 1891}) SetLabel(id, {});
}

// True when the personal collection was refused at this start, which makes FillResults leave a
// misfitting result untouched.
bool CSrchWin::CollectionRefused() const { return vlm::personalCollectionRefused(m_owners.share); }

// Answers whether the stored result belongs to other library data, so FillResults can leave it
// unshown without calling it damaged.
bool CSrchWin::StoredResultOfOtherData() const {
    // A library that failed its check shows no result: the start ends.
    if (!m_owners.programStatus.g_bLibraryValid) return false;
    const std::string path = m_owners.share.FilePath(vlm::entry::kResults);
    std::error_code ec;
    // A result without a record shows nothing, whatever data it came from.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A file that is missing, or too short to hold a header and one hit record, is not taken as
    // other data.
    if (ec || size < kResultHeaderSize + kSearchHitRecSize) return false;
    // The callback reports a misfit against the given unit ends: either the load stopped at a unit
    // past the table, or some loaded place falls outside those ends. Any other load refusal counts
    // as a fit.
    return vlm::userFileOfOtherData(path, m_owners.share, m_owners.library, [&](const std::vector<std::uint64_t>& ends) {
        const std::string positionsPath = m_owners.share.FilePath(vlm::entry::kHitPositions);
        LoadedResult read;
        ResultRefusal code{};
        if (loadResult(readResultFile(path), readResultFile(positionsPath), m_owners.library.g_nAllBooks, read, path,
                       code))
            return code == ResultRefusal::UnitPastTable;
        return placesOutsideUnits(read, ends, {path, positionsPath, {}}).has_value();
    });
}

// Called once new result files are written, so the warnings for other data, damage and a missing
// collection can each be shown again.
void CSrchWin::ResultFilesReplaced() {
    m_bOtherDataTold = false;
    m_bDamageTold = false;
    m_bCollectionMissingShown = false;
}

// The data stamp and collection mark are written only for a result that holds something.
void CSrchWin::StampShownResult() const {
    // Only a result that was shown fits this data; one refused keeps no stamp
    // and is read by its contents again at the next start.
    if (m_result.empty()) return;
    const std::string path = m_owners.share.FilePath(vlm::entry::kResults);
    vlm::recordDataStamp(path, vlm::libraryDataStamp(m_owners.share));
    markResultCollection(path, m_owners.share.CollectionPresent != 0);
}

// Returns 1 only when the result was read, checked and its book rows filled; a busy search,
// refusal or empty result gives 0.
int CSrchWin::FillResults(int rebuild) {
    // Nothing is cleared while a search runs, because the files may still be written.
    if (m_pHost && !m_pHost->SearchIdle()) return 0;
    ensureInitialised();
    // Clearing first means each early return below leaves an empty window rather than the last
    // result.
    ClearResult();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto pane1 = [this](const std::string& text) {
        if (m_owners.status.m_statusPane1) m_owners.status.m_statusPane1(text);
    };
    pane1(" " + m_owners.share.UiString(vlm::ui_string::kFillingList) + " ");
    // The destructor runs on every return below, so the status text is always cleared and the wait
    // cursor always restored.
    struct End {
        std::function<void(const std::string&)> pane1;
        ~End() {
            pane1({});
            QGuiApplication::restoreOverrideCursor();
        }
    } end{pane1};

    const int books = m_owners.library.g_nAllBooks;
    const std::string resultsPath = m_owners.share.FilePath(vlm::entry::kResults);
    if (StoredResultOfOtherData()) {
        // Its units and positions belong to other books: it waits in its
        // files (the library it came from can still show it) until the next
        // search here replaces it.
        m_owners.share.TraceLog("Search result of other library data not loaded: " + resultsPath);
        if (!m_bOtherDataTold) m_owners.share.MessBoxNaming(vlm::message::kUserFilesOfOtherData, resultsPath);
        m_bOtherDataTold = true;
        return 0;
    }
    std::string results;
    ResultRefusal code{};
    const std::string positionsPath = m_owners.share.FilePath(vlm::entry::kHitPositions);
    std::optional<vlm::DamagedFile> refused;
    // The file is read with the same size bound as readResultFile, but here an oversized file is
    // told apart from a missing or empty one.
    if (vlm::readFileBounded(resultsPath, kLargestResultFile, results) == vlm::BoundedRead::TooLarge) {
        // No search writes one this large: it was grown or overwritten.
        code = ResultRefusal::Damaged;
        refused = vlm::DamagedFile{resultsPath, "larger than any result a search writes"};
    } else {
        // loadResult fills m_result and gives back the damaged file it refused, if any; code tells
        // why.
        refused = loadResult(results, readResultFile(positionsPath), books, m_result, resultsPath, code, positionsPath);
    }
    if (refused) {
        // A result that does not fit the books of a library whose collection
        // was refused at this start names the collection's books: it is the
        // user's still, and waits for the collection.
        if (!m_owners.programStatus.g_bLibraryValid || CollectionRefused()) return 0;
        // Units past the library's own, with no collection read at this
        // start, of a result made over the collection: its folder is gone
        // (moved, unmounted, the ini pointing elsewhere). Those units are its
        // books; the result waits for them and the user learns why it is not
        // shown. Made without one, nothing stands behind them: damaged.
        if (code == ResultRefusal::UnitPastTable && !m_owners.share.CollectionPresent &&
            resultMadeWithCollection(resultsPath)) {
            m_owners.share.TraceLog("Search result kept for the missing collection " + refused->text());
            if (!m_bCollectionMissingShown)
                m_owners.share.MessBox(vlm::message::kCollectionMissingResultKept, m_owners.share.m_folders.pathattach);
            m_bCollectionMissingShown = true;
            return 0;
        }
        // Damaged: named once and kept for a look until a search replaces it.
        m_owners.share.TraceLog("Damaged search result not loaded: " + refused->text());
        if (!m_bDamageTold) m_owners.share.MessBoxNaming(vlm::message::kSearchResultDamagedKept, refused->file);
        m_bDamageTold = true;
        return 0;
    }
    // A result with no hits fills nothing and returns 0.
    if (m_result.empty()) return 0;
    m_statements = readResultFile(m_owners.share.FilePath(vlm::entry::kStatementList));
    // Reset for each fill, so StatementOf reports a bad statement list once per fill.
    m_bStatementErrorShown = false;
    // Checks the loaded records against the statement list and the library's unit ends before any
    // row exists.
    if (const auto damaged = checkResultAgainstData(
            m_result, m_statements, vlm::unitEnds(m_owners.library),
            {resultsPath, positionsPath, m_owners.share.FilePath(vlm::entry::kStatementList)})) {
        // Refused whole before a row is made, so no hit asks about it; the
        // files stay for a look until the next search replaces them.
        m_owners.share.TraceLog("Damaged search result not loaded: " + damaged->text());
        if (!m_bDamageTold) m_owners.share.MessBoxNaming(vlm::message::kSearchResultDamagedKept, damaged->file);
        m_bDamageTold = true;
        // m_result was already filled by loadResult; clearing it again also makes StampShownResult
        // skip this result.
        ClearResult();
        return 0;
    }
    // A parsed list of typed statements lets StatementOf return a statement by index without
    // reading the list again.
    m_typedShown.clear();
    if (const auto list = parseStatementList(m_statements)) m_typedShown = list->typed;
    // The header's count follows the records: a saved or stale count is
    // written back under the safe-write protocol.
    if (rebuild && m_result.header.books != m_result.booksWithHits) {
        // Only bytes 0 to kResultHeaderSize of the file are replaced; every hit record is written
        // back unchanged.
        m_result.header.books = m_result.booksWithHits;
        std::string rewritten = results;
        rewritten.replace(0, kResultHeaderSize, resultHeaderBytes(m_result.header));
        // The results file handle is closed around the write, then opened again read-write with
        // writes denied to others only if it had been open.
        const bool wasOpen = m_owners.library.g_fileResults.IsOpen();
        m_owners.library.g_fileResults.Close();
        m_owners.files.SafeWrite(96, rewritten);
        if (wasOpen)
            m_owners.library.g_fileResults.Open(m_owners.share.FilePath(vlm::entry::kResults),
                                                CFileA::modeReadWrite | CFileA::shareDenyWrite);
    }
    // Even without a rebuild, the header's count in memory follows the records.
    m_result.header.books = m_result.booksWithHits;
    FillBookRows();
    SetCountLabel(1858, vlm::ui_string::kBooksWithHits, m_result.booksWithHits);
    SetCountLabel(1857, vlm::ui_string::kTotalHits, m_result.header.hits);
    // "%5.1f" prints 12.345 as " 12.3" after the seconds text.
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%s %5.1f", m_owners.share.UiString(vlm::ui_string::kSeconds).c_str(),
                  static_cast<double>(m_result.header.elapsedSeconds));
    SetLabel(1888, seconds);
    return 1;
}

// The list is hidden while its rows go in, then shown and the first book selected, which fills the
// hit list.
void CSrchWin::FillBookRows() {
    m_pBookList->hide();
    // All rows in one step: the scroll bars are worked out once, not per book.
    std::vector<std::vector<std::string>> rows;
    rows.reserve(static_cast<std::size_t>(m_result.booksWithHits));
    for (const int book : m_result.Books()) {
        // A book number past the book table has no table row; that book still gets a row showing
        // only its number.
        const BookTable* table = book <= static_cast<int>(m_owners.library.g_aBookTable.size())
                                     ? &m_owners.library.g_aBookTable[static_cast<std::size_t>(book - 1)]
                                     : nullptr;
        std::vector<std::string> cells;
        // The table's fields 3, 2 and 1 go into the volume, author and title columns, in that
        // order.
        if (table) cells = {(*table)[3], (*table)[2], (*table)[1]};
        cells.resize(static_cast<std::size_t>(kBookNumberColumn) + 1);
        cells[static_cast<std::size_t>(kBookNumberColumn)] = std::to_string(book);
        rows.push_back(std::move(cells));
    }
    m_pBookList->AppendItems(std::move(rows));
    m_pBookList->show();
    // Selecting row 0 fills the hit list for the first book.
    if (m_pBookList->GetItemCount() > 0) SelectBookListRow(0);
    m_pBookList->FitColumns(0);
}

// The hit list is refilled only when the row differs from the one last filled; selecting the same
// row again only moves focus and scrolls.
void CSrchWin::SelectBookListRow(int row) {
    m_pBookList->Rows().SelectOnly(row);
    m_pBookList->Rows().SetFocus(row);
    m_pBookList->EnsureVisible(row);
    m_pBookList->viewport()->update();
    if (row != m_nBookRow) {
        m_nBookRow = row;
        FillHitList();
    }
}

// Looks in three places in turn: the typed list by index, the cache, then the statement list. The
// last result is cached even when it has an error, so each statement is read only once per fill.
const std::string& CSrchWin::StatementOf(std::uint32_t statement) {
    if (statement < m_typedShown.size()) return m_typedShown[statement];
    const auto it = m_statementTexts.find(statement);
    if (it != m_statementTexts.end()) return it->second;
    const StatementText s = statementText(m_statements, statement);
    if (s.error && !m_bStatementErrorShown) {
        // Once per fill: a damaged list would otherwise ask once per hit.
        m_bStatementErrorShown = true;
        m_owners.share.InternalErrorMess(" srchwin ", " (" + std::to_string(s.error) + ") ");
    }
    return m_statementTexts.emplace(statement, s.text).first->second;
}

// The book comes from the selected row's number column; with no row, or no usable number,
// m_nSelBook becomes 0 and no hit rows are built.
void CSrchWin::FillHitList() {
    const int book = m_nBookRow >= 0 ? rowNumber(m_pBookList->GetItemText(m_nBookRow, kBookNumberColumn)) : 0;
    const int books = m_owners.library.g_nAllBooks;
    m_nSelBook = book > 0 ? static_cast<std::uint32_t>(book) : 0;
    if (!m_result.empty() && book > 0) {
        m_pHitList->DeleteAllItems();
        m_pHitList->hide();
        // The book's pages let collectBookHits turn each hit into a page label, with the footnote
        // and commentary suffixes marking hits outside the main text.
        CPageA pages(m_owners.library, &m_owners.share);
        pages.ReadBook(book);
        // Progress texts appear only when a status pane exists and the book has more than
        // kRowsWithProgress hits.
        const bool many = m_result.records.size() > 0 && m_owners.status.m_statusPane1;
        m_hits = collectBookHits(m_result, book, books,
                                 {&pages, m_owners.share.UiString(vlm::ui_string::kFootnotesSuffix),
                                  m_owners.share.UiString(vlm::ui_string::kCommentarySuffix)});
        if (many && m_hits.rows.size() > kRowsWithProgress)
            m_owners.status.m_statusPane1(" " + m_owners.share.UiString(vlm::ui_string::kFillingList) + " ");
        // All rows in one step, each made whole at once: a book of many hits
        // fills without growing the list or a row's cells hit by hit.
        std::vector<std::vector<std::string>> rows(m_hits.rows.size());
        for (std::size_t i = 0; i < m_hits.rows.size(); ++i) {
            const HitRowRec& h = m_hits.rows[i];
            // The hidden positions allow sorting by place; column 4 keeps the row's index plus
            // one, so HitRowIndex still finds its record after a sort.
            rows[i] = {std::to_string(h.mainPos), std::to_string(h.partPos), m_hits.pageTexts[i],
                       StatementOf(m_result.records[h.record].statement), std::to_string(i + 1)};
        }
        m_pHitList->AppendItems(std::move(rows));
        if (many && m_hits.rows.size() > kRowsWithProgress)
            m_owners.status.m_statusPane1(" " + m_owners.share.UiString(vlm::ui_string::kSorting) + " ");
        // The rows come in main-position order, as sorting by the page and
        // then by the main position leaves them.
        m_pHitList->Header()->m_nCurrentColumn = kPageColumn;
        m_pHitList->Header()->m_nSortColumn = kMainColumn;
        m_pHitList->show();
        m_pHitList->FitColumns(0);
        if (many && m_hits.rows.size() > kRowsWithProgress) m_owners.status.m_statusPane1({});
    }
    // Forces SelectHitRow(0) to update the labels even when row 0 was shown for the previous book.
    m_nHitRowShown = -1;
    if (m_pHitList->GetItemCount() > 0) SelectHitRow(0);
    SetCountLabel(1863, vlm::ui_string::kHitsInThisBook, static_cast<long long>(m_hits.rows.size()));
}

// Maps a list row to its entry in m_hits.rows through the kept number: "12" gives 11, and a bad
// row or out-of-range number gives -1.
int CSrchWin::HitRowIndex(int listRow) const {
    if (!m_pHitList->Rows().Valid(listRow)) return -1;
    const int i = rowNumber(m_pHitList->GetItemText(listRow, kRowColumn)) - 1;
    return i >= 0 && i < static_cast<int>(m_hits.rows.size()) ? i : -1;
}

void CSrchWin::SelectHitRow(int row) {
    m_pHitList->Rows().SelectOnly(row);
    m_pHitList->Rows().SetFocus(row);
    m_pHitList->EnsureVisible(row);
    m_pHitList->viewport()->update();
    if (row != m_nHitRowShown) {
        m_nHitRowShown = row;
        OnHitSelected();
    }
}

// Reads the first selected row, keeps its book-relative positions for opening, and shows the hit
// counts of that row's statement.
void CSrchWin::OnHitSelected() {
    const int first = m_pHitList->Rows().FirstSelected();
    const int i = HitRowIndex(first);
    if (i < 0) return;
    const HitRowRec& row = m_hits.rows[static_cast<std::size_t>(i)];
    const SearchHitRec& r = m_result.records[row.record];
    const StatementText s = statementText(m_statements, r.statement);
    m_nCurMainPos = row.mainPos;
    m_nCurPartPos = row.partPos;
    m_nCurPart = row.part;
    SetCountLabel(
        1859, vlm::ui_string::kItsHitsInThisBook,
        statementHitsInBook(m_result.records, r.statement, static_cast<int>(m_nSelBook), m_owners.library.g_nAllBooks));
    SetCountLabel(1887, vlm::ui_string::kItsHits, s.hits);
    SetCountLabel(1891, vlm::ui_string::kItsBooks, s.books);
}

// Uses the focused book row and first selected hit row, acting only when they differ from those
// last shown, so an unchanged selection never refills a list.
void CSrchWin::CheckSelections() {
    const int bookRow = m_pBookList->Rows().FocusedRow();
    if (bookRow >= 0 && bookRow != m_nBookRow) {
        m_nBookRow = bookRow;
        FillHitList();
    }
    const int hitRow = m_pHitList->Rows().FirstSelected();
    if (hitRow >= 0 && hitRow != m_nHitRowShown) {
        m_nHitRowShown = hitRow;
        OnHitSelected();
    }
}

// Runs on every filtered mouse release and key press or release, and always passes the event on to
// the base class.
bool CSrchWin::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::KeyPress:
        // The lists change their selection in their own handlers first.
        QMetaObject::invokeMethod(this, [this] { CheckSelections(); }, Qt::QueuedConnection);
        break;
    default: break;
    }
    return CDialogNw::eventFilter(watched, event);
}

void CSrchWin::OnListCommand(QWidget*, int commandId) {
    if (commandId == kStudy) OnOK();
}

void CSrchWin::OnListColumnChanged(QWidget* control, int column) {
    // The page column stands for the main position: its sort is by column 0.
    if (control == m_pHitList && column == kPageColumn)
        m_pHitList->SortByColumn(kMainColumn);
    // After a sort, the selected row has a new index; storing it keeps CheckSelections from
    // handling the same hit again.
    if (control == m_pHitList) m_nHitRowShown = m_pHitList->Rows().FirstSelected();
}

// Gives a copy of the hit start positions for parts 0 to 2; any other part gives an empty list.
std::vector<std::int32_t> CSrchWin::HitStarts(int part) const {
    if (part < 0 || part > 2) return {};
    return m_hits.positions[static_cast<std::size_t>(part)];
}

void CSrchWin::SetLabel(int id, const std::string& text) {
    if (CustomStatic* l = Label(id)) {
        l->SetText(text);
        l->update();
    }
}

// Shows the interface string, a space, then the number.
void CSrchWin::SetCountLabel(int id, int uiString, long long value) {
    SetLabel(id, m_owners.share.UiString(uiString) + " " + std::to_string(value));
}

// ---- opening and navigation -------------------------------------------------

void CSrchWin::OpenSelectedHit() {
    // Does nothing without a selected book or a host. m_nCurMainPos itself is lowered, not a copy
    // of it.
    if (m_nSelBook == 0 || !m_pHost) return;
    // A commentary or footnote hit shows its page's last character of the main text.
    if (m_nCurPart != 0 && m_nCurMainPos > 0) --m_nCurMainPos;
    m_pHost->OpenHit(static_cast<int>(m_nSelBook), m_nCurMainPos, m_nCurPart, m_nCurPartPos);
}

// A selection made by mouse or key whose queued check has not yet run is taken in first.
void CSrchWin::OnOK() {
    // The hit opened is the selected row's, however the selection came there.
    CheckSelections();
    OpenSelectedHit();
    hide();
}

// One place per row in the list's current display order, matching the row indices nextHitRow and
// prevHitRow return; a row that maps to no hit gets an empty place.
std::vector<HitPlace> CSrchWin::ListPlaces() const {
    std::vector<HitPlace> places;
    const int n = m_pHitList->GetItemCount();
    places.reserve(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) {
        const int i = HitRowIndex(r);
        places.push_back(i < 0 ? HitPlace{} : HitPlace{m_hits.rows[static_cast<std::size_t>(i)].mainPos,
                                                        m_hits.rows[static_cast<std::size_t>(i)].partPos});
    }
    return places;
}

// nextHitRow works from the current hit and the carets passed in; -1 means no later hit in this
// book, and the list is left unchanged.
int CSrchWin::NextHit(std::uint32_t mainCaret, std::uint32_t paneCaret) {
    m_pHitList->Header()->m_nCurrentColumn = kPageColumn;
    m_pHitList->Header()->update();
    const int row = nextHitRow(ListPlaces(), m_pHitList->Rows().FirstSelected(), {m_nCurMainPos, m_nCurPartPos},
                               {mainCaret, paneCaret});
    if (row < 0) return -1;
    SelectHitRow(row);
    OpenSelectedHit();
    return 0;
}

int CSrchWin::PrevHit(std::uint32_t mainCaret, std::uint32_t paneCaret) {
    m_pHitList->Header()->m_nCurrentColumn = kPageColumn;
    m_pHitList->Header()->update();
    const int row = prevHitRow(ListPlaces(), m_pHitList->Rows().FirstSelected(), {m_nCurMainPos, m_nCurPartPos},
                               {mainCaret, paneCaret});
    if (row < 0) return -1;
    SelectHitRow(row);
    OpenSelectedHit();
    return 0;
}

// Opens the first book in result order numbered above book; if there is none, it beeps through
// m_beep or else the host.
void CSrchWin::NextBook(int book) {
    const std::vector<int> books = m_result.Books();
    for (std::size_t row = 0; row < books.size(); ++row) {
        if (books[row] <= book) continue;
        m_pHitList->Header()->m_nCurrentColumn = kPageColumn;
        SelectBookListRow(static_cast<int>(row));
        OpenSelectedHit();
        return;
    }
    if (m_beep) m_beep();
    else if (m_pHost) m_pHost->Beep();
}

// Walks backwards to the last book numbered below book; m_bBackwards makes it land on that book's
// last hit row, and is cleared once used.
void CSrchWin::PrevBook(int book) {
    const std::vector<int> books = m_result.Books();
    for (int row = static_cast<int>(books.size()) - 1; row >= 0; --row) {
        if (books[static_cast<std::size_t>(row)] >= book) continue;
        m_pHitList->Header()->m_nCurrentColumn = kPageColumn;
        SelectBookListRow(row);
        if (m_bBackwards) {
            // The previous-hit command came from the start of a book.
            const int last = m_pHitList->GetItemCount() - 1;
            if (last >= 0) SelectHitRow(last);
            m_bBackwards = 0;
        }
        OpenSelectedHit();
        return;
    }
    if (m_beep) m_beep();
    else if (m_pHost) m_pHost->Beep();
}

// Returns 0 for a book out of range or without hits, and 1 once its row is selected.
int CSrchWin::SelectBook(int book) {
    if (book <= 0 || book > static_cast<int>(m_result.bookHits.size()) ||
        m_result.bookHits[static_cast<std::size_t>(book - 1)] == -1)
        return 0;
    // Its row in the fill order: the books with hits before it.
    int row = 0;
    // The row is counted from the fill order: if only books 2 and 4 have hits, book 4 is row 1.
    for (int b = 0; b < book - 1; ++b)
        if (m_result.bookHits[static_cast<std::size_t>(b)] != -1) ++row;
    if (row != m_nBookRow) SelectBookListRow(row);
    return 1;
}

// ---- layout ---------------------------------------------------------------

void CSrchWin::Place(QWidget* w, const QRect& logical) {
    m_logical[w] = logical;
    QRect r = logical;
    // The dialog reads from the right in the Arabic and Farsi interfaces.
    if (layoutDirection() == Qt::RightToLeft) r.moveLeft(m_rcLastClient.width() - logical.left() - logical.width());
    w->setGeometry(r);
}

// Shifts and grows the stored logical place, not the mirrored geometry, so moves add up correctly
// in both directions.
void CSrchWin::Move(QWidget* w, int dx, int dy, int dw, int dh) {
    const QRect r = m_logical[w];
    Place(w, QRect(r.left() + dx, r.top() + dy, r.width() + dw, r.height() + dh));
}

void CSrchWin::resizeEvent(QResizeEvent* event) {
    CDialogNw::resizeEvent(event);
    Layout();
}

void CSrchWin::Layout() {
    const QRect client = rect();
    // Under the least size nothing moves and m_rcLastClient is kept, so the next larger size is
    // measured from the last size laid out.
    if (client.width() < kMinLayoutWidth || client.height() < kMinLayoutHeight) return;
    const int dx = client.width() - m_rcLastClient.width();
    const int dy = client.height() - m_rcLastClient.height();
    m_rcLastClient = client;
    if (dx == 0 && dy == 0) {
        // A mirrored layout is placed again at the same size.
        for (auto& [w, r] : m_logical) Place(w, r);
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    const int bookHeight = m_logical[m_pBookPane].height();
    const int hitHeight = m_logical[m_pHitPane].height();
    // Height change is split in proportion to the two panes: dy 100 with heights 200 and 248 gives
    // 100 * 200 / 448 = 44 to the books and 56 to the hits, the remainder keeping the total exact.
    const int bookShare = bookHeight + hitHeight > 0 ? dy * bookHeight / (bookHeight + hitHeight) : 0;
    const int hitShare = dy - bookShare;
    Move(m_pBookPane, 0, 0, dx, bookShare);
    Move(m_pSplitter, 0, bookShare, dx, 0);
    Move(m_pHitPane, 0, bookShare, dx, hitShare);
    for (auto& [id, rule] : m_rules) Move(rule, 0, dy, dx, 0);
    // Left-side controls only move down; Delete and the right-hand labels follow both the right
    // and bottom edges, and the middle labels move half the width change.
    for (const int id : {kStudy, kClose, kHelpButton, kPrint, kFile, kBackup}) Move(m_buttons[id], 0, dy, 0, 0);
    for (const int id : {1887, 1858, 1923}) Move(m_labels[id], 0, dy, 0, 0);
    Move(m_buttons[kDelete], dx, dy, 0, 0);
    for (const int id : {1888, 1743, 1857, 1863}) Move(m_labels[id], dx, dy, 0, 0);
    for (const int id : {1859, 1891}) Move(m_labels[id], dx / 2, dy, 0, 0);
    // Everything else is placed again for a mirrored width.
    for (auto& [w, r] : m_logical) Place(w, r);
    m_pBookList->FitColumns(0);
    m_pHitList->FitColumns(0);
    // Focus goes back only if it was inside this window.
    if (focus && isAncestorOf(focus)) focus->setFocus();
}

// The splitter's current top, or the stored m_rectSplitter1983 top if it has no logical place yet.
int CSrchWin::CurrentSplitter1983() const {
    const auto it = m_logical.find(m_pSplitter);
    return it == m_logical.end() ? m_rectSplitter1983.top() : it->second.top();
}

// Clamps the stored offset to the splitter limits and applies it. The upper bound is at least the
// lower one, so std::clamp never gets an inverted range.
void CSrchWin::MoveSplitter1983() {
    const int top = CurrentSplitter1983();
    // With the template places, a row height of 20 and an offset of 300: the limits are 60 and 463
    // - 60 = 403, so wanted is 403 and the offset becomes 195.
    const int wanted = std::clamp(top + m_nSplitterOffset, m_pSplitter->m_topLimit(),
                                  std::max(m_pSplitter->m_bottomLimit(), m_pSplitter->m_topLimit()));
    m_nSplitterOffset = wanted - top;
    ApplySplitterOffset(m_nSplitterOffset);
}

// The book pane grows by offset, while the hit pane moves down and shrinks by the same amount, so
// their combined height stays the same; offset 0 changes nothing.
void CSrchWin::ApplySplitterOffset(int offset) {
    if (offset == 0) return;
    Move(m_pBookPane, 0, 0, 0, offset);
    m_pBookList->FitColumns(0);
    Move(m_pHitPane, 0, offset, 0, -offset);
    m_pHitList->FitColumns(0);
    Move(m_pSplitter, 0, offset, 0, 0);
    update();
}
