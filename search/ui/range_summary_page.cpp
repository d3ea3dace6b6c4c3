/*
 * Builds the summary page of the Range sheet. RefreshRange gathers rows in a fixed order: named
 * ranges, then the books, beliefs and cards pages. OnSetActive lists these rows with a running
 * number, and rows deleted in the list are traced back through that number to the page they came
 * from. m_nNamed counts the named rows at the front of m_rows, so a row index is resolved by
 * subtracting each block's size in turn. A page left null by SetPages adds no rows. Saving turns
 * the selection into a RangeArchive appended to a backup series, and loading reads one back
 * through SavedRangeStore and the saved-ranges dialog.
 */
#include "search/ui/range_summary_page.h"

#include "app/core/backup_series.h"
#include "app/core/data_file_entries.h"
#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/library_data.h"
#include "app/core/share.h"
#include "app/core/user_files.h"
#include "controls/core/control_services.h"
#include "controls/core/removed_row_numbers.h"
#include "controls/ui/add_to_tre.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/new_edit.h"
#include "platform/checked_format.h"
#include "search/ui/range_books_page.h"
#include "search/ui/saved_ranges_dialog.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cstdio>
#include <set>

using namespace vlm::search;

namespace {

constexpr int kColumns = 3;
constexpr int kNumberColumn = 2;  // the entry's number, from 1
// " ، " in the program's 8-bit code.
const std::string kComma = std::string(" ") + static_cast<char>(0xA1) + " ";

}  // namespace

CSelsrch::CSelsrch(RangePageOwners owners, std::vector<RangeOther> named,
                   std::size_t searchRangeCount)
    : CProppnew(kTemplateId, 0), m_owners(std::move(owners)), m_named(std::move(named)),
      m_nSearchRangeCount(searchRangeCount),
      m_store(m_owners.share.FilePath(vlm::entry::kRangeBackupIndex), m_owners.share.m_folders.lastsrchr,
              m_owners.files.MergeVersion(), [&files = m_owners.files](const std::string& bytes) {
                  return files.SafeWrite(vlm::entry::kRangeBackupIndex, bytes);
              }) {
    m_nCaptionNumber = 389;
    // m_nNamed mirrors m_named.size() and marks where the book rows begin in m_rows; every change
    // to m_named must refresh it, as DeleteRow and LoadRange do.
    m_nNamed = static_cast<int>(m_named.size());
    auto* layout = new QVBoxLayout(this);
    m_pList = new CListCtrlEx;
    m_pPane = vlm::controls::ListPane::holding(this, m_pList, this, nullptr);
    layout->addWidget(m_pPane, 1);
    connect(m_pList, &CListCtrlEx::rowsRemoved, this, &CSelsrch::OnRowsRemoved);
    auto* row = new QHBoxLayout;
    m_pCount = new CustomStatic(this, 5004);
    m_pCount->setMinimumHeight(vlm::controls::textStyleLineHeight(22) + 6);
    m_pSave = new CImageButtonWithStyle(this, kCmdSave);
    m_pSaved = new CImageButtonWithStyle(this, kCmdSavedScopes);
    for (auto* b : {m_pSave, m_pSaved}) b->setMinimumSize(110, 28);
    row->addWidget(m_pCount, 1);
    row->addWidget(m_pSave);
    row->addWidget(m_pSaved);
    layout->addLayout(row);
    connect(m_pSave, &QPushButton::clicked, this, [this] { SaveRange(); });
    connect(m_pSaved, &QPushButton::clicked, this, &CSelsrch::OnSavedScopes);
    // SaveRange treats an empty asker as no save, so tests can replace or clear this prompt.
    m_askName = [this](const std::string& text) {
        return CAddToTre::Ask(this, 20, vlm::ui_string::kSearchRangeName, text);
    };
    // Store and index are passed by reference, so the dialog's deletions and relabels act on them
    // whether or not it is accepted; only an accepted dialog yields its chosen index.
    m_chooseSaved = [this](SavedRangeStore& store, SavedRangeIndex& index) {
        CSaveRang dialog(m_owners.share, store, index, this);
        return dialog.exec() == QDialog::Accepted ? dialog.m_chosen : std::nullopt;
    };
}

void CSelsrch::SetPages(CRange1* books, BeliefsRangeLink* beliefs, CardRangeLink* cards) {
    m_pBooks = books;
    m_pBeliefs = beliefs;
    m_pCards = cards;
}

void CSelsrch::OnInitDialog() {
    CProppnew::OnInitDialog();
    m_pSave->SetText(m_owners.share.UiString(vlm::ui_string::kSave));
    m_pSaved->SetText(m_owners.share.UiString(vlm::ui_string::kSavedRanges));
    m_pList->m_nColumnCount = kColumns;
    m_pList->m_nFirstColumn = 0;
    // If the columns cannot be set up, the widths, header and count label below are not set.
    if (!m_pList->InitColumns()) return;
    if (auto* l = layout()) l->activate();
    const int width = std::max(m_pPane->width(), 220);
    // Columns share the pane width in elevenths: 3 for the kind, 7 for the text, and the rest,
    // less the scroll bar, for the number. With a 440-pixel pane and a 16-pixel scroll bar, u is
    // 40 and the widths are 120, 280 and max(20, 440 − 16 − 400 − 4) = 20. The 220 floor keeps u
    // at 20 or more.
    const int u = width / 11;
    const int scroll = m_pList->verticalScrollBar()->sizeHint().width();
    static constexpr int kCaptions[kColumns] = {vlm::ui_string::kOf, vlm::ui_string::kText, vlm::ui_string::kNumber};
    const int widths[kColumns] = {3 * u, 7 * u, std::max(20, width - scroll - 10 * u - 4)};
    for (int c = 0; c < kColumns; ++c) {
        Acol& col = m_pList->Column(c);
        col.width = widths[c];
        col.kind = vlm::controls::kColText;
        col.caption = m_owners.share.UiString(kCaptions[c]);
    }
    m_pPane->setupHeader(1016);
    // Column 2 is the number column, made the header's current column.
    m_pList->Header()->m_nCurrentColumn = 2;
    for (int k = 2; k <= 8; ++k) m_pList->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    m_pList->m_aMenuFlags[14] = 1;
    // Until the first activation the label shows the count passed to the constructor, and Save
    // stays disabled until ShowCount sees rows.
    m_pCount->SetText(m_owners.share.UiString(vlm::ui_string::kSearchRangeEntries) +
                      std::to_string(m_nSearchRangeCount));
    m_pSave->setEnabled(false);
    BuildMnemonics();
}

void CSelsrch::RefreshRange() {
    // The block order built here (named, books, beliefs, cards) is what DeleteRow relies on when
    // it maps a row back to its source.
    m_rows.clear();
    for (const auto& n : m_named)
        m_rows.push_back({m_owners.share.UiString(vlm::ui_string::kSubjects), n.name, n.unit, n.start, n.end});
    if (m_pBooks) {
        // CollectSelection refreshes the books page's members first, so ChosenBooks and
        // m_nSelected match the rows added here.
        m_pBooks->CollectSelection();
        for (const auto& b : m_pBooks->ChosenBooks()) {
            const char part2 = b.choice.footnotes, part1 = b.choice.commentary;
            // The kind picks one of four UI strings from the two check characters: both '0' gives
            // 193, only commentary '0' gives 191, only footnotes '0' gives 192, neither gives 190.
            const int kind = part1 == '0' && part2 == '0' ? 193 : part1 == '0' ? 191 : part2 == '0' ? 192 : 190;
            std::string text;
            // Book numbers count from 1. A number outside the table leaves the text empty but
            // still adds the row, so the book block keeps one row per chosen book.
            if (b.book >= 1 && b.book <= m_owners.library.g_aBookTable.size()) {
                const BookTable& t = m_owners.library.g_aBookTable[b.book - 1];
                text = t[1] + kComma + t[2];
                if (!t[3].empty()) text += kComma + t[3];
            }
            m_rows.push_back({m_owners.share.UiString(kind), text, b.book, 0, 0});
        }
    }
    // Beliefs and cards entries are also kept apart from m_rows for Selection and MakeArchive, and
    // are cleared first so each refresh holds only the pages' current selection.
    m_beliefs.clear();
    if (m_pBeliefs)
        for (const auto& e : m_pBeliefs->GetSelection()) {
            m_rows.push_back({e.kind, e.text, e.unit, e.start, e.end});
            m_beliefs.push_back({e.text, e.unit, e.start, e.end});
        }
    m_cards.clear();
    if (m_pCards)
        for (const auto& e : m_pCards->GetSelection()) {
            m_rows.push_back({e.kind, e.text, e.unit, e.start, e.end});
            m_cards.push_back({e.text, e.unit, e.start, e.end});
        }
}

void CSelsrch::OnSetActive() {
    ensureInitialised();
    RefreshRange();
    m_pList->hide();
    m_pList->DeleteAllItems();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const int r = m_pList->InsertItem(-1, m_rows[i].kind);
        m_pList->SetItemText(r, 1, m_rows[i].text);
        // The number column holds the position in m_rows plus one; OnRowsRemoved reads it back to
        // find each deleted entry.
        m_pList->SetItemText(r, kNumberColumn, std::to_string(i + 1));
    }
    m_pList->show();
    m_pList->viewport()->update();
    ShowCount();
}

void CSelsrch::ShowCount() {
    m_pCount->SetText(m_owners.share.UiString(vlm::ui_string::kSearchRangeEntries) + std::to_string(m_rows.size()));
    m_pSave->setEnabled(!m_rows.empty());
}

// Gives what the last RefreshRange gathered, without refreshing; the books page's ChosenBooks also
// answer from its last collection.
RangeSelection CSelsrch::Selection() const {
    RangeSelection s;
    s.named = m_named;
    if (m_pBooks) s.books = m_pBooks->ChosenBooks();
    s.beliefs = m_beliefs;
    s.cards = m_cards;
    return s;
}

// The list deleted its selected rows, each showing its entry's number: take
// each entry out of its source, from the last, and list what is left.
void CSelsrch::OnRowsRemoved(const std::vector<vlm::controls::RemovedRow>& rows) {
    // The numbers are read with the bounds 1 and the row count. As a set they are sorted and
    // unique, so walking it backwards deletes higher entries first and the lower indices stay
    // valid.
    const std::set<int> removed = vlm::controls::RemovedRowNumbers(rows, kNumberColumn, 1, static_cast<int>(m_rows.size()));
    for (auto number = removed.rbegin(); number != removed.rend(); ++number) DeleteRow(*number - 1);
    // OnSetActive rebuilds m_rows from the sources, so the list shows the renumbered rows.
    OnSetActive();
}

void CSelsrch::DeleteRow(int r) {
    // Row r is resolved by block. For example, with 2 named ranges, 3 books and 1 belief, row 5
    // becomes 3 after the named block and 0 after the books, giving beliefs entry 0. Row 6
    // likewise becomes card entry 0.
    if (r < m_nNamed) {
        m_named.erase(m_named.begin() + r);
        m_nNamed = static_cast<int>(m_named.size());
        return;
    }
    r -= m_nNamed;
    // The book block's size is m_nSelected from the books page's last collection, the count
    // RefreshRange listed.
    const int books = m_pBooks ? m_pBooks->m_nSelected : 0;
    if (r < books) {
        m_pBooks->RemoveEntry(r);
        return;
    }
    r -= books;
    const int beliefs = static_cast<int>(m_beliefs.size());
    if (r < beliefs) {
        if (m_pBeliefs) m_pBeliefs->RemoveEntry(r);
        return;
    }
    r -= beliefs;
    if (r < static_cast<int>(m_cards.size()) && m_pCards) m_pCards->RemoveEntry(r);
}

// RefreshRange runs first so the archive reflects the pages as they are now. Card entries are
// stored among the others, after the named ranges. Books keep their sort column and row selection,
// and beliefs keep their tree state.
RangeArchive CSelsrch::MakeArchive() {
    RefreshRange();
    RangeArchive a;
    if (m_pBooks) {
        a.booksSortColumn = static_cast<std::uint32_t>(m_pBooks->m_nSortColumn);
        a.books = m_pBooks->m_selection;
    }
    if (m_pCards) a.cardsSortColumn = m_pCards->SortColumn();
    a.others = m_named;
    a.others.insert(a.others.end(), m_cards.begin(), m_cards.end());
    if (m_pBeliefs) a.beliefs = m_pBeliefs->ArchiveState();
    return a;
}

// Saving goes through the ranges backup series without a free-space check. With no name asker
// nothing is written and false is returned, as it is when appendBackup makes nothing.
bool CSelsrch::SaveRange() {
    vlm::BackupRequest request;
    request.archiveBytes = rangeArchiveBytes(MakeArchive());
    request.ask = m_askName;
    request.checkFreeSpace = false;
    return request.ask &&
           vlm::appendBackup(m_owners.fileServices, vlm::backupSeries(m_owners.files, vlm::BackupKind::Ranges),
                             request) == vlm::BackupMade::Made;
}

// Books and beliefs are applied first because either can fail; the books' previous selection and
// sort column are kept so they can be put back on failure.
bool CSelsrch::LoadRange(const RangeArchive& archive) {
    if (m_pBooks) {
        const auto oldSelection = m_pBooks->m_selection;
        const int oldSort = m_pBooks->m_nSortColumn;
        // A sort column of 6 or more falls back to the book column, so 7 becomes 5 and 3 stays 3.
        m_pBooks->m_nSortColumn = static_cast<int>(archive.booksSortColumn < 6 ? archive.booksSortColumn : CRange1::kBookColumn);
        m_pBooks->m_selection = archive.books;
        bool fits = m_pBooks->ApplySelection();
        // The beliefs state is tried only once the books fit.
        if (fits && m_pBeliefs && !m_pBeliefs->ApplyArchiveState(archive.beliefs)) fits = false;
        if (!fits) {
            m_pBooks->m_selection = oldSelection;
            m_pBooks->m_nSortColumn = oldSort;
            m_pBooks->ApplySelection();
            // No caption of its own: the box carries the program's name.
            m_owners.share.MessBox(vlm::message::kGivenText,
                                   m_owners.share.UiString(vlm::ui_string::kSavedRangeNoLongerFits));
            return false;
        }
    }
    // The archive's others, which hold both named ranges and saved card entries, all become named
    // rows. The card page's selection is cleared so those cards are not listed twice.
    m_named = archive.others;
    m_nNamed = static_cast<int>(m_named.size());
    if (m_pCards) {
        m_pCards->SetSortColumn(archive.cardsSortColumn);
        m_pCards->ClearSelection();
    }
    OnSetActive();
    return true;
}

void CSelsrch::OnSavedScopes() {
    using Status = SavedRangeStore::Status;
    SavedRangeIndex index;
    // Ok, Missing and TooShort go on with whatever index was read, which may be empty.
    // OtherVersion has its own message, and any other status is taken as damage to the index file.
    switch (m_store.ReadIndex(index)) {
    case Status::Ok:
    case Status::Missing:
    case Status::TooShort: break;
    case Status::OtherVersion: m_owners.share.MessBox(vlm::message::kOtherDataVersion); return;
    default:
        // The user's own saved ranges: named as such and left as they are.
        m_owners.share.MessBoxNaming(vlm::message::kUserFileDamagedKept, m_store.indexPath());
        return;
    }
    m_store.DropMissing(index);
    // With no chooser set the result is nothing and the method ends.
    const auto chosen = m_chooseSaved ? m_chooseSaved(m_store, index) : std::nullopt;
    if (!chosen) return;
    RangeArchive archive;
    // A damaged archive names its own file. Any other failure names the entry's path, or the index
    // path when the chosen number is past the index's end.
    const Status read = m_store.ReadArchive(index, *chosen, archive);
    if (read == Status::Ok) LoadRange(archive);
    else if (read == Status::Damaged)
        m_owners.share.MessBoxNaming(vlm::message::kUserFileDamagedKept, m_store.ArchiveOf(index.entries[*chosen]));
    else
        m_owners.share.MessBoxNaming(vlm::message::kRequiredFileNotOpened,
                                     *chosen < index.entries.size() ? index.entries[*chosen].path : m_store.indexPath());
}
