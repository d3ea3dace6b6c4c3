/*
 * Ties a percent edit to the share of free disk space that stored word results may use, and shows
 * the resulting quota in megabytes. The quota is computed from the free space of the last
 * word-search folder. The page also lists the search archive's stored results, and the Delete key
 * deletes the selected ones. OnInitDialog sets the folder, reads the archive and fills the list,
 * so it must run before the percent or delete handlers. The list is read under the archive's mutex
 * and rebuilt after each deletion.
 */
#include "options/ui/config6.h"

#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "options/core/archive_quota.h"
#include "options/core/stored_results.h"
#include "options/ui/option_page_kit.h"
#include "platform/checked_format.h"
#include "search/core/search_archive.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

constexpr int kDefaultPercent = 20;
// Columns: hit records, use count, word, ben=ebn, diacritics, row number.
constexpr std::array<int, 6> kHeaders{vlm::ui_string::kHits,       vlm::ui_string::kUses,
                                      vlm::ui_string::kWord,       vlm::ui_string::kBenEbnColumn,
                                      vlm::ui_string::kDiacritics, vlm::ui_string::kNumber};
// Width shares for the first five columns, 17 of 18 units in all; the number column gets no set
// width.
constexpr std::array<int, 5> kWidthUnits{4, 3, 6, 2, 2};

}  // namespace

CConfig6::CConfig6(CShare& share, vlm::SettingsValues& settings, vlm::search::SearchArchive* archive)
    : CProppnew(kTemplateId, 0),
      m_share(share),
      m_settings(settings),
      m_pArchive(archive),
      m_pQuota(new CustomStatic(this, 1796)),
      m_pPercent(new vlm::options::NumberEdit(this, 1845, 1, 100, 1, 100)),
      m_pList(new QTreeWidget(this)),
      m_pDefault(new CImageButtonWithStyle(this, 1843)) {
    m_nCaptionNumber = 961;
    setProperty("helpId", kTemplateId);
    freeSpace = [](const std::string& folder) { return CShare::GetFreeSpace(folder); };
    auto* layout = new QVBoxLayout(this);
    auto* quota = new QHBoxLayout;
    m_pQuota->setMinimumHeight(22);
    quota->addWidget(m_pQuota, 1);
    quota->addWidget(m_pPercent);
    layout->addLayout(quota);
    m_pList->setProperty("controlId", 1844);
    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setColumnCount(static_cast<int>(kHeaders.size()));
    // The page filters the list's key presses to catch Delete.
    m_pList->installEventFilter(this);
    layout->addWidget(m_pList, 1);
    // The caption is drawn by the button itself: give it room.
    m_pDefault->setMinimumWidth(150);
    layout->addWidget(m_pDefault, 0, Qt::AlignLeading);
    m_pPercent->changed = [this](int percent) { OnPercentChange(percent); };
    connect(m_pDefault, &QPushButton::clicked, this, &CConfig6::OnDefault);
}

void CConfig6::OnInitDialog() {
    CProppnew::OnInitDialog();
    m_strDrive = m_share.m_folders.lastsrchw;
    // The archive is read before FillList copies it into the list.
    if (m_pArchive) m_pArchive->ReadArchive();
    QStringList headers;
    for (const int n : kHeaders) headers << vlm::controls::uiText(n);
    m_pList->setHeaderLabels(headers);
    m_pList->setFont(vlm::controls::textStyleFont(13));
    // The page is laid out before it shows: the sheet's page width stands in.
    const int unit = std::max(1, (std::max(m_pList->width(), 560) - 16) / 18);
    // For example, a list narrower than 560 counts as 560: (560 − 16) / 18 = 30, so the word
    // column gets 6 × 30 = 180 pixels. max(1, …) keeps the unit positive.
    for (std::size_t c = 0; c < kWidthUnits.size(); ++c) m_pList->setColumnWidth(static_cast<int>(c), kWidthUnits[c] * unit);
    m_pDefault->SetText(vlm::controls::uiString(vlm::ui_string::kDefault));
    m_pQuota->m_nAlignment = vlm::controls::englishInterface() ? 0 : 2;
    FillList();
    ShowQuota();
    BuildMnemonics();
}

// With no archive, the list stays empty and m_nRecords stays 0. Otherwise there is one row per
// record, in archive order, numbered from 1 in the last column.
void CConfig6::FillList() {
    m_pList->clear();
    m_nRecords = 0;
    if (!m_pArchive) return;
    // The lock is held for the whole copy so the records can't change while they are read.
    const std::lock_guard lock(m_pArchive->m_mutex);
    m_nRecords = static_cast<int>(m_pArchive->m_aArchive.size());
    int row = 0;
    for (const vlm::search::SF6003& r : m_pArchive->m_aArchive) {
        auto* item = new QTreeWidgetItem(m_pList);
        item->setText(0, QString::number(r.hitRecords));
        item->setText(1, QString::number(r.useCount));
        item->setText(2, vlm::controls::toWide(r.word));
        item->setText(3, QString::number(r.benEbn));
        item->setText(4, QString::number(r.withDiacritics));
        item->setText(5, QString::number(++row));
    }
}

// Shows the stored share and the quota; only the quota's low 32 bits are formatted.
void CConfig6::ShowQuota() {
    m_pPercent->setValue(m_settings.archiveShare);
    m_pQuota->SetText(vlm::formatChecked(vlm::controls::uiString(vlm::ui_string::kWordResultsQuota),
                                         {static_cast<long long>(m_settings.archiveQuota & 0xFFFFFFFFu)}));
}

// Stores the percent and at once recomputes the quota from the folder's current free space, so the
// live settings change before OK.
void CConfig6::OnPercentChange(int percent) {
    m_settings.archiveShare = percent;
    m_settings.archiveQuota = vlm::options::archiveQuotaMB(freeSpace(m_strDrive), percent);
    m_pQuota->SetText(vlm::formatChecked(vlm::controls::uiString(vlm::ui_string::kWordResultsQuota),
                                         {static_cast<long long>(m_settings.archiveQuota & 0xFFFFFFFFu)}));
}

// After the user agrees, resets the share to 20 percent and recomputes the quota the same way.
void CConfig6::OnDefault() {
    if (!vlm::options::askDefaults()) return;
    m_settings.archiveShare = kDefaultPercent;
    m_settings.archiveQuota = vlm::options::archiveQuotaMB(freeSpace(m_strDrive), kDefaultPercent);
    ShowQuota();
}

// Does nothing without an archive or when the deletion fails. Otherwise it rebuilds the list,
// whose later rows then shift up, and shows the count in the status pane, or clears the pane at 0.
void CConfig6::OnDeleteRow(int row) {
    if (!m_pArchive || !vlm::options::deleteStoredResult(*m_pArchive, static_cast<std::size_t>(row))) return;
    FillList();
    vlm::controls::setStatusPane1(m_nRecords > 0 ? std::to_string(m_nRecords) : std::string());
}

bool CConfig6::eventFilter(QObject* watched, QEvent* event) {
    // The list's Delete key deletes its selected rows, the last first.
    if (watched == m_pList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        std::vector<int> rows;
        for (QTreeWidgetItem* item : m_pList->selectedItems()) rows.push_back(m_pList->indexOfTopLevelItem(item));
        // Descending order keeps the row numbers valid. With rows 2 and 5 selected, deleting 5
        // first leaves row 2 where it was; deleting 2 first would move the old row 5 to 4.
        std::sort(rows.rbegin(), rows.rend());
        for (const int row : rows) OnDeleteRow(row);
        // The key is consumed, so the list's own handling never sees it.
        return true;
    }
    return CProppnew::eventFilter(watched, event);
}
