/*
 * Implements the appendices dialog on top of AppendixLists: the constructor builds a splitter of a
 * section list and an entry list, two check boxes and a button row, and OnInitDialog fills them.
 * RefreshForBook asks m_lists for the sections, of the active book only when the filter is on. A
 * new focused section row, noticed through the event filter after the list's own handling, makes
 * SelectSection load that section's entries into a list whose cells m_lists supplies on demand.
 * Each entry row keeps in its hidden column 0 a key that parseAppendixKey reads back for opening,
 * writing and following the caret. OnFile writes an entry's bytes to a chosen file or, in print
 * mode, to the print file that OnPrint then prints.
 */
#include "navigation/ui/molhaq.h"

#include "app/core/book_opening.h"
#include "app/core/data_file_entries.h"
#include "app/core/message_numbers.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/status_line.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/file_filters.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/pane_splitter_position.h"
#include "controls/ui/save_file_dialog.h"
#include "navigation/ui/appendix_print.h"
#include "platform/checked_format.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// Number of consecutive interface strings, starting at kPictures, taken as the library's section
// names.
constexpr int kSectionNames = 20;

// Name i is the interface string kPictures + i, so the last of the 20 names is kPictures + 19.
std::vector<std::string> librarySectionNames(const CShare& share) {
    std::vector<std::string> names;
    for (int i = 0; i < kSectionNames; ++i) names.push_back(share.UiString(vlm::ui_string::kPictures + i));
    return names;
}

// Turns each " . " into a bare dot and copies everything else; for example "a . b" becomes "a.b".
std::string plainName(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Near the end fewer than three characters are compared, which never matches, so a short
        // tail is copied as it is.
        if (name.compare(i, 3, " . ") == 0) {
            out += '.';
            // With the loop's own increment this steps over all three characters of the match.
            i += 2;
        } else {
            out += name[i];
        }
    }
    return out;
}

}  // namespace

// m_lists is given four named kinds (reference page, commentary, footnotes, reference volume) and
// the section names, all read from the interface strings.
CMolhaq::CMolhaq(const vlm::nav::NavigationOwners& owners, QWidget* parent)
    : CDialogNw(kTemplateId, parent, true, false, true),
      m_share(owners.share), m_settings(owners.settings), m_status(owners.status), m_opening(owners.opening),
      m_lists(owners.library, &owners.share,
              {owners.share.UiString(vlm::ui_string::kReferencePage), owners.share.UiString(vlm::ui_string::kCommentary),
               owners.share.UiString(vlm::ui_string::kFootnotes), owners.share.UiString(vlm::ui_string::kReferenceVolume)},
              librarySectionNames(owners.share)) {
    m_nCaptionNumber = 47;
    // Without a parent an internal error is reported, but the dialog is still built.
    if (!parent) m_share.InternalErrorMess(" Molhaq ", " (54) ");
    setModal(false);
    // The remembered pair holds the book filter in element 0 and following the position in element
    // 1; the destructor writes both back in that order.
    m_bBookFilter = m_settings.appendicesCurrentBook[0] != 0;
    m_bFollowPos = m_settings.appendicesCurrentBook[1] != 0;

    auto* layout = new QVBoxLayout(this);
    m_pSplitter = new QSplitter(Qt::Horizontal, this);
    m_pSplitter->setObjectName("Control1984");
    m_pSplitter->setChildrenCollapsible(false);
    m_pSections = new CListCtrlEx;
    m_pSections->setObjectName("Control1844");
    m_pSections->setProperty("controlId", static_cast<int>(kSectionList));
    m_pSectionPane = vlm::controls::ListPane::holding(nullptr, m_pSections, this, nullptr);
    m_pEntries = new CListCtrlEx;
    m_pEntries->setObjectName("Control1854");
    m_pEntries->setProperty("controlId", static_cast<int>(kEntryList));
    m_pEntryPane = vlm::controls::ListPane::holding(nullptr, m_pEntries, this, nullptr);
    m_pSplitter->addWidget(m_pSectionPane);
    m_pSplitter->addWidget(m_pEntryPane);
    m_pSplitter->setStretchFactor(0, 1);
    m_pSplitter->setStretchFactor(1, 3);
    layout->addWidget(m_pSplitter, 1);
    // Both lists and their viewports report mouse and key events to this dialog, so eventFilter
    // can notice a new section row.
    for (CListCtrlEx* list : {m_pSections, m_pEntries}) {
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }

    auto* checks = new QHBoxLayout;
    m_pBookFilter = new CCustomCheck(this, kBookFilter);
    m_pBookFilter->setObjectName("Control1939");
    m_pFollow = new CCustomCheck(this, kFollowPosition);
    m_pFollow->setObjectName("Control1940");
    checks->addWidget(m_pBookFilter);
    checks->addWidget(m_pFollow);
    checks->addStretch(1);
    layout->addLayout(checks);
    connect(m_pBookFilter, &QCheckBox::clicked, this, [this] { OnBookFilter(); });
    connect(m_pFollow, &QCheckBox::clicked, this, [this] { OnFollowPosition(); });

    auto* row = new QHBoxLayout;
    // Each button is also kept by id in m_buttons, where Control and OnInitDialog look it up.
    for (const int id : {kStudy, kFile, kPrint, kHelp, kClose}) {
        auto* b = new CImageButtonWithStyle(this, id);
        b->setObjectName(QStringLiteral("Control%1").arg(id));
        b->setMinimumHeight(28);
        b->setMinimumWidth(96);
        m_buttons[id] = b;
        row->addWidget(b);
    }
    row->addStretch(1);
    layout->addLayout(row);
    connect(m_buttons[kStudy], &QPushButton::clicked, this, &CMolhaq::OnOK);
    connect(m_buttons[kFile], &QPushButton::clicked, this, [this] { OnFile(); });
    connect(m_buttons[kPrint], &QPushButton::clicked, this, &CMolhaq::OnPrint);
    connect(m_buttons[kHelp], &QPushButton::clicked, this, &CMolhaq::OnHelp);
    // Close only hides the dialog, so its lists and switches stay as they are for the next
    // showing.
    connect(m_buttons[kClose], &QPushButton::clicked, this, [this] { hide(); });
    resize(720, 440);

    // Damaged files found by m_lists are traced and reported, with one message for a personal file
    // and another for any other file.
    m_lists.m_damaged = [this](const vlm::DamagedFile& file, bool personal) {
        m_share.TraceLog("Molhaq: " + file.text());
        m_share.MessBoxNaming(personal ? 87 : 5, file.file);
    };
}

CMolhaq::~CMolhaq() {
    m_settings.appendicesCurrentBook = {m_bBookFilter, m_bFollowPos};
}

// Buttons are looked up first; kStudy and kClose are 1 and 2, which no other case uses. 1984 is
// the splitter, matching its object name.
QWidget* CMolhaq::Control(int id) const {
    if (const auto it = m_buttons.find(id); it != m_buttons.end()) return it->second;
    switch (id) {
    case kSectionList: return m_pSections;
    case kEntryList: return m_pEntries;
    case kBookFilter: return m_pBookFilter;
    case kFollowPosition: return m_pFollow;
    case 1984: return m_pSplitter;
    default: return nullptr;
    }
}

// Captions are set only after the base class has run; the sections list is emptied before
// LoadSections fills it, and mnemonics are built last, once every caption is in place.
void CMolhaq::OnInitDialog() {
    CDialogNw::OnInitDialog();
    SetupLists();
    m_pBookFilter->SetText(m_share.UiString(vlm::ui_string::kCurrentBook));
    m_pFollow->SetText(m_share.UiString(vlm::ui_string::kFollowText));
    m_pBookFilter->SetCheckState(m_bBookFilter);
    m_pFollow->SetCheckState(m_bFollowPos);
    const struct {
        int id, text;
    } captions[] = {{kFile, vlm::ui_string::kExport},
                    {kStudy, vlm::ui_string::kSelect},
                    {kPrint, vlm::ui_string::kPrint},
                    {kHelp, vlm::ui_string::kHelp},
                    {kClose, vlm::ui_string::kClose}};
    for (const auto& c : captions) m_buttons[c.id]->SetText(m_share.UiString(c.text));
    m_pSections->DeleteAllItems();
    LoadSections();
    BuildMnemonics();
}

// Each list keeps hidden key columns of width 0 before its one visible column: the sections list
// holds the padded section number in column 0, and the entries list holds the entry key in column
// 0 and, in column 1, a two-digit section followed by the entry name, which OnFile reads.
void CMolhaq::SetupLists() {
    m_pSections->m_nColumnCount = 2;
    m_pSections->m_nFirstColumn = 1;
    // Widths and captions are set only when InitColumns succeeds; sorting is turned off so rows
    // stay in the order m_lists gives them.
    if (m_pSections->InitColumns()) {
        m_pSections->Column(0).width = 0;
        m_pSections->Column(1).width = 160;
        m_pSections->Column(1).caption = m_share.UiString(vlm::ui_string::kSection);
        m_pSectionPane->setupHeader(1016);
        m_pSections->Header()->m_bSortEnable = 0;
    }
    m_pEntries->m_nColumnCount = 3;
    m_pEntries->m_nFirstColumn = 2;
    // Opening a row of the entries list issues kStudy, which OnListCommand routes to OnOK.
    m_pEntries->m_nOpenCommand = kStudy;
    if (m_pEntries->InitColumns()) {
        m_pEntries->Column(0).width = 0;
        m_pEntries->Column(1).width = 0;
        m_pEntries->Column(2).width = 460;
        m_pEntries->Column(2).caption = m_share.UiString(vlm::ui_string::kAppendix);
        m_pEntryPane->setupHeader(1017);
        m_pEntries->Header()->m_bSortEnable = 0;
    }
    for (CListCtrlEx* list : {m_pSections, m_pEntries})
        for (const int k : {0, 3, 10}) list->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
}

// Loads the data, then rebuilds both lists with the active book looked at again.
void CMolhaq::LoadSections() {
    m_lists.Load();
    RefreshForBook(0);
    m_pSections->FitColumns(0);
}

// With flag 0 and an active book, the filter can be used and, when it is on, m_nCurrentBook
// becomes the 0-based book (book 3 gives 2) and following is allowed. Any other flag keeps the
// current book and only rebuilds the lists.
void CMolhaq::RefreshForBook(int flag) {
    if (flag == 0) {
        m_nCurrentBook = -1;
        const int book = m_activeBook ? m_activeBook() : 0;
        if (book > 0) {
            m_pBookFilter->setEnabled(true);
            if (m_bBookFilter) {
                m_nCurrentBook = book - 1;
                m_pFollow->setEnabled(true);
            } else {
                m_pFollow->setEnabled(false);
            }
        } else {
            m_pBookFilter->setEnabled(false);
            // With no book the follow switch is cleared as well as disabled; the book filter keeps
            // its value.
            m_bFollowPos = 0;
            m_pFollow->SetCheckState(0);
            m_pFollow->setEnabled(false);
        }
    }
    m_pSections->DeleteAllItems();
    m_pEntries->SetItemCountEx(0, {});
    // Forgetting the shown section makes the next focus check load entries even for the same row
    // number.
    m_nSectionShown = -1;
    const std::vector<vlm::nav::AppendixSectionRow> rows =
        m_lists.Sections(m_bBookFilter != 0, m_bBookFilter ? m_nCurrentBook : -1);
    std::vector<std::vector<std::string>> cells;
    for (const auto& r : rows) {
        char number[16];
        // Section numbers are padded to six digits, 7 giving "000007"; OnSectionChanged reads them
        // back with atoi.
        std::snprintf(number, sizeof number, "%06d", r.number);
        cells.push_back({number, r.name});
    }
    m_pSections->AppendItems(std::move(cells));
    m_pSections->FitColumns(0);
    m_pEntries->FitColumns(0);
}

// Rows out of range are ignored; otherwise the row becomes the only selection and the focus, and
// CheckSectionSelection loads its entries.
void CMolhaq::SelectSectionRow(int row) {
    if (row < 0 || row >= m_pSections->GetItemCount()) return;
    m_pSections->Rows().SelectOnly(row);
    m_pSections->Rows().SetFocus(row);
    m_pSections->EnsureVisible(row);
    m_pSections->viewport()->update();
    CheckSectionSelection();
}

// Entries are loaded only when the focused row differs from the one last shown, so repeated events
// on the same row do nothing.
void CMolhaq::CheckSectionSelection() {
    const int row = m_pSections->Rows().FocusedRow();
    if (row < 0 || row == m_nSectionShown) return;
    m_nSectionShown = row;
    OnSectionChanged();
}

// The section number comes from hidden column 0 of the focused row; the entries list is hidden
// while it is refilled.
void CMolhaq::OnSectionChanged() {
    const int row = m_pSections->Rows().FocusedRow();
    if (row < 0) return;
    const auto section = static_cast<std::uint16_t>(std::atoi(m_pSections->GetItemText(row, 0).c_str()));
    m_pEntries->hide();
    SelectSection(section);
    m_pEntries->show();
    m_pEntries->FitColumns(0);
}

void CMolhaq::SelectSection(std::uint16_t section) {
    m_lists.SelectSection(section, m_bBookFilter != 0, m_bBookFilter ? m_nCurrentBook : -1);
    // The entries list holds only a row count; each cell is asked of m_lists by row and column
    // when it is needed.
    m_pEntries->SetItemCountEx(m_lists.EntryCount(), [this](int row, int column) { return m_lists.Cell(row, column); });
    m_pEntries->viewport()->update();
    if (m_bFollowPos) SelectEntryAtPosition();
}

// Selects the first entry whose range holds the caret, stopping at the first start past it, which
// relies on rows in rising start order. With caret 120 and entries 100 to 150 and 200 to 220, the
// first row is chosen; with caret 170, the start 200 ends the search with nothing selected.
void CMolhaq::SelectEntryAtPosition() {
    // Works only with the book filter on, an active book and a caret source.
    if (!m_bBookFilter || !m_activeBook || m_activeBook() <= 0 || !m_activeCaret) return;
    const int p = m_activeCaret();
    for (int row = 0; row < m_pEntries->GetItemCount(); ++row) {
        const auto key = vlm::parseAppendixKey(m_pEntries->GetItemText(row, 0));
        // Rows whose key cannot be read are passed over.
        if (!key) continue;
        if (key->start > p) return;
        // Closed range: the end position still counts as inside.
        if (key->end >= p) {
            m_pEntries->Rows().SelectOnly(row);
            m_pEntries->Rows().SetFocus(row);
            m_pEntries->EnsureVisible(row);
            m_pEntries->viewport()->update();
            return;
        }
    }
}

// Rereads the active book and rebuilds both lists under the new filter.
void CMolhaq::OnBookFilter() {
    m_bBookFilter = m_pBookFilter->isChecked() ? 1 : 0;
    RefreshForBook(0);
}

// Turning following on jumps to the caret's entry at once; turning it off leaves the selection as
// it is.
void CMolhaq::OnFollowPosition() {
    m_bFollowPos = m_pFollow->isChecked() ? 1 : 0;
    if (m_bFollowPos) SelectEntryAtPosition();
}

// Opens the first selected entry's book at the key's position and hides the dialog; without a
// selection or a readable key nothing happens.
void CMolhaq::OnOK() {
    const int row = m_pEntries->Rows().FirstSelected();
    if (row < 0) return;
    const auto key = vlm::parseAppendixKey(m_pEntries->GetItemText(row, 0));
    if (!key) return;
    m_opening.OpenBookAt(key->book, key->positionValue, 0, 0, 1);
    hide();
}

// Starts the save dialog in the home folder with the suggested name converted to Unicode; an empty
// answer counts as Cancel.
std::optional<std::string> CMolhaq::DefaultChooseFile(const std::string& defaultName) {
    const QString start = QDir::home().filePath(m_share.CodeToUnicode(defaultName));
    // The dialog asks before it replaces an existing file.
    const QString path = vlm::controls::askSaveFileName(this, start, vlm::controls::AllFilesFilter());
    if (path.isEmpty()) return std::nullopt;
    // QString::toStdString gives the path as UTF-8.
    return path.toStdString();
}

// Column 1 starts with a two-digit section and then the entry name, so "07Note . txt" gives
// section 7 and name "Note.txt".
int CMolhaq::OnFile() {
    const int row = m_pEntries->Rows().FirstSelected();
    if (row < 0) return 0;
    const auto key = vlm::parseAppendixKey(m_pEntries->GetItemText(row, 0));
    const std::string column1 = m_pEntries->GetItemText(row, 1);
    if (!key || column1.size() < 2) return 0;
    const auto section = static_cast<std::uint16_t>(std::atoi(column1.substr(0, 2).c_str()));
    const std::string name = plainName(column1.substr(2));
    std::string defaultName = vlm::AppendixFileName(name);
    // With descriptive names the suggestion becomes the place text without the name, then " - ",
    // then the name.
    if (m_settings.descriptiveSaveName != 0) {
        // The place text, without the name, before the name.
        std::string place = plainName(m_pEntries->GetItemText(row, 2));
        // Only the first occurrence of the name is removed.
        if (const auto at = place.find(name); at != std::string::npos) place.erase(at, name.size());
        // The place may hold a slash of a date or a title: no folder is meant by it.
        for (char& c : place)
            if (c == '/' || c == '\\') c = '-';
        while (!place.empty() && place.front() == ' ') place.erase(0, 1);
        defaultName = vlm::AppendixFileName(place + " - " + vlm::AppendixFileName(name));
    }
    std::string target;
    // In print mode the print export file is used and nothing is asked.
    if (m_bPrintMode) {
        target = m_share.FilePath(vlm::entry::kPrintExport);
    } else {
        const auto chosen = m_chooseFile ? m_chooseFile(defaultName) : DefaultChooseFile(defaultName);
        if (!chosen) return 0;
        target = *chosen;
    }
    // The file is created or emptied before anything is read, so an entry of size 0 leaves an
    // empty file.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) {
        m_share.ErrorMess(target);
        return 0;
    }
    bool written = true;
    // The bytes arrive in pieces through the callback; a failed write makes it return false.
    if (key->size > 0)
        written = m_lists.ReadEntryBytes(*key, section, [&out](const char* bytes, std::size_t n) {
            return static_cast<bool>(out.write(bytes, static_cast<std::streamsize>(n)));
        });
    out.close();
    // A read failure, a write failure or a failed close all report the target path.
    if (!written || !out) {
        m_share.ErrorMess(target);
        return 0;
    }
    // An empty entry returns 0 even though its file exists, so OnPrint does not go on to print it.
    if (key->size == 0) return 0;
    m_nFileResult = 1;
    // The written file is offered only outside print mode.
    if (!m_bPrintMode && m_showFile) m_showFile(target);
    return 1;
}

// Print mode is set around OnFile so the entry goes to the print export file without a question;
// printing follows only when OnFile returned 1, with status pane 1 showing the printing text until
// PrintAppendixFile returns.
void CMolhaq::OnPrint() {
    const int row = m_pEntries->Rows().FirstSelected();
    const std::string column1 = m_pEntries->GetItemText(row, 1);
    if (row < 0 || column1.size() < 2) return;
    const std::string name = plainName(column1.substr(2));
    m_bPrintMode = true;
    m_nFileResult = 2;
    const int written = OnFile();
    m_bPrintMode = false;
    if (written != 1) return;
    if (m_status.m_statusPane1) m_status.m_statusPane1(m_share.UiString(vlm::ui_string::kPrinting));
    std::string why;
    // why receives the reason of a failure, which is converted to the interface's code before it
    // is shown.
    const vlm::nav::AppendixPrint printed = vlm::nav::PrintAppendixFile(this, m_share.FilePath(vlm::entry::kPrintExport), name, why);
    if (m_status.m_statusPane1) m_status.m_statusPane1({});
    const std::string shownName = vlm::AppendixFileName(name);
    // Unprintable and Failed each give a message; any other result shows nothing.
    if (printed == vlm::nav::AppendixPrint::Unprintable)
        m_share.MessBox(vlm::message::kGivenText,
                      vlm::formatChecked(m_share.UiString(vlm::ui_string::kKindCannotBePrinted), {shownName}),
                      m_share.UiString(vlm::ui_string::kPrint));
    else if (printed == vlm::nav::AppendixPrint::Failed)
        m_share.MessBox(vlm::message::kGivenText,
                      vlm::formatChecked(m_share.UiString(vlm::ui_string::kFileNotPrinted),
                                         {shownName, m_share.UnicodeToCode(QString::fromStdString(why))}),
                      m_share.UiString(vlm::ui_string::kPrint));
}

// Answered entirely by m_lists.
bool CMolhaq::FindAppendicesAt(int book, int position) { return m_lists.FindAppendicesAt(book, position); }

// Only the open command of the entries list is handled; other lists and commands are ignored.
void CMolhaq::OnListCommand(QWidget* control, int commandId) {
    if (control == m_pEntries && commandId == kStudy) OnOK();
}

// Mouse releases and key presses or releases on either list queue a section check; the event still
// goes on to the base class.
bool CMolhaq::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::KeyPress:
        // The list changes its selection in its own handler first.
        QMetaObject::invokeMethod(this, [this] { CheckSectionSelection(); }, Qt::QueuedConnection);
        break;
    default: break;
    }
    return CDialogNw::eventFilter(watched, event);
}

// The splitter position is the size of its first pane.
int CMolhaq::CurrentSplitter1984() const { return vlm::controls::firstPaneSize(*m_pSplitter); }

// Moves the split by m_nSplitterOffset from where it is now.
void CMolhaq::MoveSplitter1984() {
    vlm::controls::setFirstPaneSize(*m_pSplitter, CurrentSplitter1984() + m_nSplitterOffset);
}
