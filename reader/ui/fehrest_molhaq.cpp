/*
 * Lists a book's attachments found at a text position and opens the one whose row gets the focus.
 * FillList asks the AttachmentSource what lies at the position and rebuilds the rows only when
 * that set differs from the one shown. Focusing a row goes through OnRowFocused to OpenAttachment.
 * There, picture entries load into the CDemoView or are extracted and offered to the desktop, and
 * other entries are extracted, and for one section offered, as the settings allow. Failures show
 * in a wrapping notice laid out below the list. The m_row callbacks let the pane hide and restore
 * the picture row when nothing is found.
 */
#include "reader/ui/fehrest_molhaq.h"

#include "app/core/data_file_entries.h"
#include "app/core/library_data.h"
#include "app/core/path_in_text.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_owner.h"
#include "platform/checked_format.h"
#include "platform/desktop_services.h"
#include "reader/core/attachment_offer.h"
#include "reader/core/attachment_source.h"
#include "reader/core/demo_doc.h"
#include "reader/ui/demo_view.h"
#include "text/ui/middle_shortening.h"

#include <QLabel>
#include <QResizeEvent>

#include <cstdio>

namespace {

constexpr int kHeaderId = 1016, kExtractionEntry = vlm::entry::kExtractedAttachment;
// Section 0 is shown as a picture and section 1 is offered to a program. Entries of other sections
// are only extracted.
constexpr std::uint16_t kPictureKind = 0, kOfferedKind = 1;

}  // namespace

CFehrestMolhaq::CFehrestMolhaq(const CShare& share, const vlm::LibraryData& library, const vlm::SettingsValues& settings,
                               int book, vlm::reader::AttachmentSource* source, CDemoView* picture, QWidget* parent)
    : QWidget(parent),
      m_share(share),
      m_library(library),
      m_settings(settings),
      m_nBook(book),
      m_pSource(source),
      m_pPicture(picture) {
    setObjectName("CFehrestMolhaq");
    setProperty("helpId", kTemplateId);
    setMinimumSize(0, 0);
    m_pList = new CListCtrlEx(this);
    // Tab moves between the book window's panes.
    m_pList->m_tabToOwner = [this](bool forwards) {
        // With no m_tab set the answer is false, and the list keeps the key.
        if (!m_tab) return false;
        m_tab(forwards);
        return true;
    };
    connect(m_pList, &CListCtrlEx::rowChanged, this, [this] {
        // The row already open (a click on it) opens nothing again.
        const int row = m_pList->Rows().FocusedSelectedRow();
        if (row < 0 || row == m_nRow) return;
        OnRowFocused(row);
    });
    m_pList->setOwner(this);
    m_pList->m_nColumnCount = 2;
    m_pList->m_nOpenCommand = vlm::controls::kCmdOwnerOpen;
    const int w = parent ? parent->width() / 3 : 160;
    m_pList->InitColumns();
    m_pList->Column(1).width = std::max(w - 4, 40);
    m_pList->Column(1).caption = share.UiString(vlm::ui_string::kAttachments);
    // The number column is kept at zero width; only the labels show.
    m_pList->Column(0).width = 0;
    m_pList->Column(0).kind = 6;
    // Entries of one section share the section name at their start.
    m_pList->setProperty(vlm::text::kShortenInMiddleProperty, true);
    m_pList->Header()->m_nCurrentColumn = 1;
    const _BooksInf* inf = library.BooksInfOf(book);
    // Only a book with attachments and the option set gets the list's menu entries, and only then
    // is header sorting turned off.
    if (inf && inf->hasAttachments && settings.attachmentsOption) {
        for (int flag : {3, 4, 5, 6, 7, 8, 21}) m_pList->m_aMenuFlags[static_cast<std::size_t>(flag)] = 1;
        m_pList->Header()->m_bSortEnable = 0;
    }
    m_pList->SetupList(kHeaderId, 0);
    m_pNotice = new QLabel(this);
    m_pNotice->setObjectName("AttachmentNotice");
    m_pNotice->setWordWrap(true);
    m_pNotice->hide();
    setFocusProxy(m_pList);
    // Defaults, replaceable by the owner: open the file with the desktop, and on failure show the
    // exported-file dialog.
    m_offer = [](const std::string& path) { return vlm::openWithDesktop(path); };
    m_offerChoice = [](const std::string& path) { vlm::controls::listDialogs().ShowExportedFile(path); };
}

CFehrestMolhaq::~CFehrestMolhaq() = default;

// Needs a source, a book record marked as having attachments, and the attachments option all at
// once.
bool CFehrestMolhaq::Active() const {
    const _BooksInf* inf = m_library.BooksInfOf(m_nBook);
    return m_pSource && inf && inf->hasAttachments && m_settings.attachmentsOption;
}

void CFehrestMolhaq::ShowNotice(const QString& text) {
    m_pNotice->setText(text);
    m_pNotice->setVisible(!text.isEmpty());
    // Lays the pane out again at once. resizeEvent reads width() and height(), not its argument.
    resizeEvent(nullptr);
}

QString CFehrestMolhaq::Notice() const { return m_pNotice->isHidden() ? QString() : m_pNotice->text(); }

bool CFehrestMolhaq::SelectedRange(int& first, int& end) const {
    // The opened row wins over the selection, so the range stays that of the shown attachment
    // while the selection moves.
    const int row = m_nOpened >= 0 ? m_nOpened : m_pList->Rows().FirstSelected();
    if (row < 0 || row >= static_cast<int>(m_entries.size())) return false;
    first = m_entries[static_cast<std::size_t>(row)].start;
    end = m_entries[static_cast<std::size_t>(row)].end;
    return true;
}

int CFehrestMolhaq::SelectedRow() const { return m_pList->Rows().FirstSelected(); }

void CFehrestMolhaq::SelectRow(int row) {
    if (row < 0 || row >= m_pList->GetItemCount()) return;
    m_pList->Rows().SelectOnly(row);
    m_pList->Rows().SetFocus(row);
    m_pList->EnsureVisible(row);
    m_pList->viewport()->update();
    OnRowFocused(row);
}

int CFehrestMolhaq::FillList(int position) {
    // Returns 0 when inactive, when the found set is unchanged, or when the row is hidden for lack
    // of entries. Returns 1 after a rebuild.
    if (!Active()) return 0;
    // The source counts books from zero, hence the subtraction.
    m_pSource->FindAppendicesAt(m_nBook - 1, position);
    // Compared with what this list shows: the appendices answer other callers too.
    const std::vector<vlm::MolhaqArray>& found = m_pSource->Found();
    const bool changed = !vlm::SameEntries(found, m_entries);
    const vlm::SettingsValues& s = m_settings;
    const int n = static_cast<int>(found.size());
    bool rowHidden = false;
    // In picture-row mode 2 an empty result stores the row's height and collapses it. Lines below
    // give a collapsed row its stored height back.
    if (s.pictureRowMode == 2 && m_row.height) {
        const int h = m_row.height();
        if (n == 0) {
            if (h > 0) {
                m_row.stored() = h;
                m_row.setHeight(0);
            }
            return 0;
        }
        // A hidden row comes back at its stored height; a row the user
        // resized stays as it is.
        if (h < 1 && h != m_row.stored()) {
            m_row.setHeight(m_row.stored());
            rowHidden = true;
        }
    }
    if (n == 0 && !rowHidden && m_pPicture) m_pPicture->ShowAttachmentImage({}, {});
    // The text moved while the row opened: it goes back to the place.
    if (rowHidden && m_row.goTo) m_row.goTo(position);
    if (!changed) return 0;

    m_entries = found;
    m_nOpened = -1;
    ShowNotice(QString());
    m_pList->hide();
    m_pList->DeleteAllItems();
    for (const vlm::MolhaqArray& e : m_entries) {
        char number[16];
        // Six digits with leading zeros: entry 42 is "000042".
        std::snprintf(number, sizeof number, "%06u", e.indexInBook);
        const int row = m_pList->InsertItem(-1, number);
        m_pList->SetItemText(row, 1, e.label);
    }
    m_pList->Rows().ClearSelection();
    m_pList->Rows().SetFocus(-1);
    m_nRow = -1;
    if (n > 0) {
        const vlm::MolhaqArray& first = m_entries.front();
        // The first entry's section decides. A picture row is always selected and opened only when
        // the mode's first-picture option is 0. A file row is selected only when files are
        // enabled, and opened only when the first-file option is 0.
        if (first.section == kPictureKind) {
            const int option = s.pictureMode == 0 ? s.firstPictureMode0 : s.firstPictureMode1;
            m_pList->Rows().SelectOnly(0);
            if (option == 0) {
                m_pList->Rows().SetFocus(0);
                OnRowFocused(0);
            }
        } else if (s.fileOption) {
            m_pList->Rows().SelectOnly(0);
            if (s.firstFileOption == 0) {
                m_pList->Rows().SetFocus(0);
                OnRowFocused(0);
            }
        }
    } else if (m_pPicture) {
        m_pPicture->ShowAttachmentImage({}, {});
    }
    m_pList->show();
    m_pList->FitColumns(1);
    m_pList->viewport()->update();
    return 1;
}

void CFehrestMolhaq::OnRowFocused(int row) {
    // Recorded before opening, so the rowChanged handler ignores a report of this same row.
    m_nRow = row;
    m_pList->TakeRowAsReported();
    if (Active()) OpenAttachment(row);
}

bool CFehrestMolhaq::Extract(const vlm::MolhaqArray& entry, std::string& bytes) {
    std::string error;
    if (!m_pSource->ReadAttachment(m_nBook - 1, entry, bytes, error)) {
        // The notice reads the entry's name, a colon, then the source's error.
        ShowNotice(m_share.CodeToUnicode(entry.name) + ": " + QString::fromStdString(error));
        return false;
    }
    return true;
}

int CFehrestMolhaq::OpenAttachment(int index) {
    // Returns 0 only for a bad index or no source; otherwise 1, even when nothing could be shown.
    if (index < 0 || index >= static_cast<int>(m_entries.size()) || !m_pSource) return 0;
    // When m_textShown answers false, nothing is opened and m_nOpened keeps its old row.
    if (m_textShown && !m_textShown()) return 1;
    // Taken by value, so the lambda below keeps a valid entry even if m_entries changes.
    const vlm::MolhaqArray entry = m_entries[static_cast<std::size_t>(index)];
    m_nOpened = index;
    ShowNotice(QString());
    const vlm::SettingsValues& s = m_settings;
    const std::string extraction = m_share.FilePath(kExtractionEntry);
    const auto extractAndOffer = [&](bool offer) {
        std::string bytes, error;
        if (!Extract(entry, bytes)) return;
        // Without an offer, the bytes are only written to the extraction place; only a failure
        // shows.
        if (!offer) {
            if (!vlm::reader::ExtractAttachment(bytes, extraction, error)) ShowNotice(QString::fromStdString(error));
            return;
        }
        // An empty path means the offer failed and error says why.
        const std::string offered = vlm::reader::OfferAttachment(bytes, extraction, entry.name, error);
        if (offered.empty()) {
            ShowNotice(m_share.CodeToUnicode(entry.name) + ": " + QString::fromStdString(error));
            return;
        }
        // Without a program for the type the reader is told, as after an export.
        if (m_offer && !m_offer(offered)) {
            // The path reads left to right inside an Arabic or Farsi sentence.
            ShowNotice(vlm::IsolateFramedPaths(m_share.CodeToUnicode(vlm::formatChecked(
                m_share.UiString(vlm::ui_string::kNoProgramToOpen), {vlm::PathInText(m_share, offered)}))));
            if (m_offerChoice) m_offerChoice(offered);
        }
    };
    if (entry.section == kPictureKind) {
        if (m_pPicture) m_pPicture->Document().ClearUndo();
        // Picture mode 0 shows the picture in the view, and an empty entry or a failed extraction
        // clears it. Other modes clear the view and offer the picture as a file.
        if (s.pictureMode == 0) {
            if (!m_pPicture) return 1;
            if (entry.size == 0) {
                m_pPicture->ShowAttachmentImage({}, {});
                return 1;
            }
            std::string bytes;
            if (!Extract(entry, bytes)) {
                m_pPicture->ShowAttachmentImage({}, {});
                return 1;
            }
            m_pPicture->ShowAttachmentImage(bytes, entry.name);
        } else {
            if (m_pPicture) m_pPicture->ShowAttachmentImage({}, {});
            if (entry.size > 0) extractAndOffer(true);
        }
        return 1;
    }
    if (m_pPicture) m_pPicture->ShowAttachmentImage({}, {});
    // Non-picture entries need the file option and a nonzero size. Only section 1 is offered;
    // others are only extracted.
    if (s.fileOption && entry.size > 0) extractAndOffer(entry.section == kOfferedKind);
    return 1;
}

void CFehrestMolhaq::OnListCommand(QWidget*, int) {}

void CFehrestMolhaq::resizeEvent(QResizeEvent*) {
    const int cx = width(), cy = height();
    if (cx == 0) return;
    // The notice takes its wrapped height at the bottom and the list fills between header and
    // notice. A height of 300, a header of 24 and a notice of 40 leave the list 236.
    const int noticeHeight = m_pNotice->isHidden() ? 0 : m_pNotice->heightForWidth(cx);
    m_pNotice->setGeometry(0, cy - noticeHeight, cx, noticeHeight);
    // The header on top, then the list; the hidden number column keeps no width.
    const int h = m_pList->Header() ? m_pList->RowHeight() + 4 : 0;
    if (m_pList->Header()) m_pList->Header()->setGeometry(0, 0, cx - 1, h);
    m_pList->Column(0).width = 0;
    m_pList->Column(1).width = std::max(cx - 4, 0);
    vlm::controls::recomputeEdges(m_pList->Columns(), 0);
    m_pList->setGeometry(0, h, cx, std::max(0, cy - h - noticeHeight));
    m_pList->FitColumns(1);
    m_pList->viewport()->update();
}
