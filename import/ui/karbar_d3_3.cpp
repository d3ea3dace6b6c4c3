/*
 * Builds the three dialogs that edit the personal collection's book groups. The groups dialog
 * shows the rows of a BookGroupsEdit working copy (m_edit) and refills its list after every
 * change. Add and Edit run the name dialog through the context's Run, and AskNames loops it until
 * the names are not a duplicate. Delete first asks for a target group when the group still has
 * books, then asks for confirmation. OK writes the working copy back into the karbar data with
 * Apply. The name dialog's m_astrInitial goes both ways: the caller fills it before the run, and
 * it holds the accepted names afterwards.
 */
#include "import/ui/karbar_d3_3.h"

#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/color_combo_box.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/simpview.h"
#include "import/core/karbar_data.h"
#include "platform/asker.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace vlm::import;

namespace {

// Fixed width of each of the three name inputs in the name dialog.
constexpr int kNameWidth = 260;

// Forwards a trace line to the controls layer.
void Trace(const std::string& text) {
    vlm::controls::trace(text);
}

}  // namespace

// ---- CAddGroup ----

CAddGroup::CAddGroup(QWidget* parent) : CDialogNw(kTemplateId, parent, false) {
    setObjectName("CAddGroup");
    m_nCaptionNumber = 5;
    auto* layout = new QVBoxLayout(this);
    m_pPrompt = new CSimpview(this);
    m_pPrompt->setProperty("controlId", 1821);
    m_pPrompt->setFixedHeight(44);
    layout->addWidget(m_pPrompt);
    auto* grid = new QGridLayout;
    // Labels and inputs pair by index, and row 0 is Arabic, 1 Farsi, 2 English, the same order as
    // m_astrInitial and Name.
    const int labels[3] = {1935, 1936, 1937}, inputs[3] = {1820, 1839, 1822};
    for (int lang = 0; lang < 3; ++lang) {
        m_labels[static_cast<std::size_t>(lang)] = new CustomStatic(this, labels[lang]);
        auto* e = new CNewEdit(this);
        e->setObjectName(QStringLiteral("Control%1").arg(inputs[lang]));
        e->setFixedSize(kNameWidth, 24);
        m_edits[static_cast<std::size_t>(lang)] = e;
        grid->addWidget(m_labels[static_cast<std::size_t>(lang)], lang, 0);
        grid->addWidget(e, lang, 1);
    }
    layout->addLayout(grid);
    // OK checks the names before the dialog closes.
    const DialogButtons buttons = AddDialogButtons(layout, HelpButton::None, [this] { OnOK(); });
    m_pOk = buttons.ok;
    m_pCancel = buttons.cancel;
}

void CAddGroup::OnInitDialog() {
    CDialogNw::OnInitDialog();
    const int captions[3] = {vlm::ui_string::kLanguageArabic, vlm::ui_string::kLanguageFarsi,
                             vlm::ui_string::kLanguageEnglish};
    for (int lang = 0; lang < 3; ++lang) {
        m_labels[static_cast<std::size_t>(lang)]->SetText(vlm::controls::uiString(captions[lang]) + " : ");
        // Only the English input (index 2) reads left to right; the Arabic and Farsi inputs are
        // right to left.
        m_edits[static_cast<std::size_t>(lang)]->SetRightToLeft(lang != 2);
    }
    // The caller must set m_astrInitial before running the dialog, because the inputs are filled
    // from it here.
    ShowInitialTexts();
    m_pPrompt->ApplyUiLanguage();
    // The prompt comes from m_nPromptText, which Add and Edit set to different strings before the
    // run.
    m_pPrompt->m_strText = vlm::controls::uiString(m_nPromptText);
    m_pPrompt->UpdateText();
    if (mnemonics().empty()) BuildMnemonics();
}

// Each input shows its initial text fully selected, so typing replaces it. AskNames calls this
// again after a duplicate so that the reopened dialog shows the corrected texts.
void CAddGroup::ShowInitialTexts() {
    for (int lang = 0; lang < 3; ++lang) {
        CNewEdit* e = m_edits[static_cast<std::size_t>(lang)];
        e->SetText(QRect(), m_astrInitial[static_cast<std::size_t>(lang)]);
        e->SelectAll();
        e->update();
    }
}

// The index is clamped, so an out-of-range language reads the nearest input: 5 reads English (2)
// and -1 reads Arabic (0).
std::string CAddGroup::Name(int language) const {
    std::string text;
    m_edits[static_cast<std::size_t>(std::clamp(language, 0, 2))]->GetText(text);
    return text;
}

void CAddGroup::OnOK() {
    // The Arabic name is always required. With m_bAllRequired, which defaults to true, the Farsi
    // and English names are required too; a missing one shows the message and keeps the dialog
    // open.
    if (Name(0).empty() || (m_bAllRequired && (Name(1).empty() || Name(2).empty()))) {
        vlm::controls::askMessage(vlm::message::kGivenText, vlm::controls::uiString(vlm::ui_string::kInputName));
        return;
    }
    accept();
}

// ---- CKarbarD3_3_1 ----

CKarbarD3_3_1::CKarbarD3_3_1(const std::vector<std::string>& choice, QWidget* parent)
    : CDialogNw(kTemplateId, parent, false), m_choice(choice) {
    setObjectName("CKarbarD3_3_1");
    m_nCaptionNumber = 5;
    auto* layout = new QVBoxLayout(this);
    m_pPrompt = new CSimpview(this);
    m_pPrompt->setProperty("controlId", 1839);
    m_pPrompt->setFixedHeight(44);
    layout->addWidget(m_pPrompt);
    m_pCombo = new CColorComboBox(this, 1811);
    m_pCombo->setObjectName("Control1811");
    m_pCombo->setMinimumWidth(300);
    layout->addWidget(m_pCombo);
    // OK needs a chosen group before the dialog closes.
    const DialogButtons buttons = AddDialogButtons(layout, HelpButton::None, [this] { OnOK(); });
    m_pOk = buttons.ok;
    m_pCancel = buttons.cancel;
}

void CKarbarD3_3_1::OnInitDialog() {
    CDialogNw::OnInitDialog();
    m_pPrompt->ApplyUiLanguage();
    m_pPrompt->m_strText = vlm::controls::uiString(vlm::ui_string::kGroupInUseChooseAnother);
    m_pPrompt->UpdateText();
    FillCombo();
    Trace("KarbarD3_3 line 55, End of OnInitDialog");
}

// Choice i stands for group i+1, so the group being deleted, m_nExcludedGroup, is skipped at index
// g-1.
void CKarbarD3_3_1::FillCombo() {
    m_pCombo->clear();
    for (std::size_t i = 0; i < m_choice.size(); ++i)
        if (static_cast<int>(i) != m_nExcludedGroup - 1) m_pCombo->addCodeItem(m_choice[i]);
    // Nothing is preselected, so OnOK beeps until the user picks a group.
    m_pCombo->setCurrentIndex(-1);
}

void CKarbarD3_3_1::OnOK() {
    // Without a choice the books would move to a group that does not exist.
    if (m_pCombo->currentIndex() < 0) {
        QApplication::beep();
        return;
    }
    m_nChosenGroup = m_pCombo->currentIndex() + 1;
    accept();
}

// ---- CKarbarD3_3 ----

CKarbarD3_3::CKarbarD3_3(CKarbarData& karbar, const BookListContext& context, QWidget* parent)
    : CDialogNw(kTemplateId, parent, false),
      m_karbar(karbar),
      m_context(context),
      m_edit(karbar, context.libraryGroupCount) {
    setObjectName("CKarbarD3_3");
    m_nCaptionNumber = 56;
    auto* layout = new QVBoxLayout(this);
    m_pList = new CListCtrlEx;
    m_pList->setObjectName("Control1854");
    m_pList->setProperty("controlId", static_cast<int>(IdList));
    // The list is held inside a ListPane, and the pane's width later sets the column widths.
    m_pPane = vlm::controls::ListPane::holding(this, m_pList, nullptr, nullptr);
    m_pPane->setMinimumSize(560, 220);
    layout->addWidget(m_pPane, 1);
    auto* groupButtons = new QHBoxLayout;
    // The three group buttons sit in one row and are registered in m_buttons by id, so Control,
    // OnInitDialog and FillList can find them.
    for (const int id : {IdAddGroup, IdEditGroup, IdDeleteGroup}) {
        auto* b = new CImageButtonWithStyle(this, id);
        b->setObjectName(QStringLiteral("Control%1").arg(id));
        b->setMinimumWidth(100);
        m_buttons[id] = b;
        groupButtons->addWidget(b);
    }
    groupButtons->addStretch(1);
    layout->addLayout(groupButtons);
    // The help button comes last, and OK is routed through OnOK so that the working copy is
    // applied before the dialog closes.
    const DialogButtons buttons = AddDialogButtons(layout, HelpButton::Last, [this] { OnOK(); });
    m_buttons[IdOk] = buttons.ok;
    m_buttons[IdCancel] = buttons.cancel;
    m_buttons[IdHelp] = buttons.help;
    connect(m_buttons[IdAddGroup], &QPushButton::clicked, this, &CKarbarD3_3::OnBnClickedAddGroup);
    connect(m_buttons[IdEditGroup], &QPushButton::clicked, this, &CKarbarD3_3::OnBnClickedEditGroup);
    connect(m_buttons[IdDeleteGroup], &QPushButton::clicked, this, &CKarbarD3_3::OnBnClickedDeleteGroup);
    resize(620, 360);
}

// Looks up buttons by id first, then the list; any other id gives nullptr.
QWidget* CKarbarD3_3::Control(int id) const {
    if (const auto it = m_buttons.find(id); it != m_buttons.end()) return it->second;
    return id == IdList ? m_pList : nullptr;
}

void CKarbarD3_3::OnInitDialog() {
    CDialogNw::OnInitDialog();
    const struct {
        int id, text, image;
    } captions[] = {{IdEditGroup, vlm::ui_string::kEdit, -1},
                    {IdDeleteGroup, vlm::ui_string::kDelete, -1},
                    {IdAddGroup, vlm::ui_string::kAddGroup, -1}};
    for (const auto& c : captions) {
        m_buttons[c.id]->SetText(vlm::controls::uiString(c.text));
        m_buttons[c.id]->setImageIndex(c.image);
    }
    m_pList->m_nColumnCount = 4;
    m_pList->m_nFirstColumn = 0;
    if (m_pList->InitColumns()) {
        // w is a tenth of the pane width, with at least 200 px assumed. Each name column gets 3w
        // and the number column the rest. For a 560 px pane, w is 56, each name gets 168, and the
        // number gets max(56, 560 - 504 - 4 = 52), which is 56.
        const int w = std::max(m_pPane->width(), 200) / 10;
        const int titles[4] = {vlm::ui_string::kLanguageEnglish, vlm::ui_string::kLanguageFarsi,
                               vlm::ui_string::kLanguageArabic, vlm::ui_string::kNumber};
        for (int c = 0; c < 4; ++c) {
            m_pList->Column(c).caption = vlm::controls::uiString(titles[c]);
            m_pList->Column(c).width = c < 3 ? 3 * w : std::max(w, m_pPane->width() - 9 * w - 4);
        }
        m_pPane->setupHeader(1016);
    }
    for (const int k : {0, 2, 3, 4, 5, 6, 7, 8, 10}) m_pList->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    if (mnemonics().empty()) BuildMnemonics();
    // -1 fills the list without focusing any row.
    FillList(-1);
    Trace("KarbarD3_3 line 105, End of OnInitDialog");
}

// Rebuilds every row from m_edit.Items() in English, Farsi, Arabic, number order, matching the
// column titles. A focus outside 0..count-1 (such as -1) leaves nothing selected.
void CKarbarD3_3::FillList(int focus) {
    m_pList->DeleteAllItems();
    std::vector<std::vector<std::string>> cells;
    for (const GroupListItem& item : m_edit.Items())
        cells.push_back({item.english, item.farsi, item.arabic, std::to_string(item.number)});
    m_pList->AppendItems(std::move(cells));
    const int count = m_pList->GetItemCount();
    if (focus >= 0 && focus < count) {
        m_pList->Rows().ClearSelection();
        m_pList->Rows().SetFocus(focus);
        m_pList->Rows().SelectOnly(focus);
        m_pList->EnsureVisible(focus);
    }
    // Edit and Delete are usable only while there is at least one group.
    m_buttons[IdEditGroup]->setEnabled(count > 0);
    m_buttons[IdDeleteGroup]->setEnabled(count > 0);
    m_pList->viewport()->update();
}

// Takes the focused row when it is valid, otherwise the first selected row. Callers treat a
// negative result as "no group".
int CKarbarD3_3::CurrentItem() const {
    const int focused = m_pList->Rows().FocusedRow();
    if (focused >= 0 && focused < m_pList->GetItemCount()) return focused;
    return m_pList->Rows().FirstSelected();
}

bool CKarbarD3_3::AskNames(CAddGroup& dialog, int editedItem) {
    // Kept so that a rename hit by a duplicate can show the group's original names again.
    const std::array<std::string, 3> unchanged = dialog.m_astrInitial;
    for (;;) {
        if (m_context.Run(dialog) != QDialog::Accepted) return false;
        const std::array<std::string, 3> names = {dialog.Name(0), dialog.Name(1), dialog.Name(2)};
        // editedItem is -1 for a new group and the row index for a rename. On success the names
        // are left in m_astrInitial for the caller.
        if (!m_edit.IsDuplicateName(names[0], names[1], names[2], editedItem)) {
            dialog.m_astrInitial = names;
            return true;
        }
        vlm::controls::askMessage(vlm::message::kGroupNameExists);
        // A new group comes back with what was typed, an edited one as it was.
        dialog.m_astrInitial = editedItem < 0 ? names : unchanged;
        dialog.ShowInitialTexts();
    }
}

void CKarbarD3_3::OnBnClickedAddGroup() {
    CAddGroup dialog(this);
    dialog.m_nPromptText = vlm::ui_string::kNewGroupNamesPrompt;
    // The new group is added only after names that are not a duplicate were accepted.
    if (!AskNames(dialog, -1)) return;
    m_edit.Add(dialog.m_astrInitial[0], dialog.m_astrInitial[1], dialog.m_astrInitial[2]);
    // Focus goes to the last row of the refilled list.
    FillList(static_cast<int>(m_edit.Items().size()) - 1);
}

void CKarbarD3_3::OnBnClickedEditGroup() {
    const int item = CurrentItem();
    if (item < 0 || static_cast<std::size_t>(item) >= m_edit.Items().size()) return;
    const GroupListItem& it = m_edit.Items()[static_cast<std::size_t>(item)];
    CAddGroup dialog(this);
    // The name dialog takes Arabic, Farsi, English order, the reverse of the list's columns.
    dialog.m_astrInitial = {it.arabic, it.farsi, it.english};
    dialog.m_nPromptText = vlm::ui_string::kChangeGroupNamesPrompt;
    if (!AskNames(dialog, item)) return;
    m_edit.Rename(item, dialog.m_astrInitial[0], dialog.m_astrInitial[1], dialog.m_astrInitial[2]);
    FillList(item);
}

void CKarbarD3_3::OnBnClickedDeleteGroup() {
    const int item = CurrentItem();
    if (item < 0 || static_cast<std::size_t>(item) >= m_edit.Items().size()) return;
    // g is the group's own number, not its row index, and the group-in-use check and the target
    // dialog work with it.
    const int g = m_edit.Items()[static_cast<std::size_t>(item)].number;
    int target = 0;
    if (m_edit.GroupInUse(g)) {
        // The choices are stored in the karbar data because the target dialog keeps only a
        // reference to the vector, so it must outlive that dialog.
        m_karbar.m_saGroupChoice = m_edit.TargetChoice(m_context.uiLanguage);
        CKarbarD3_3_1 choose(m_karbar.m_saGroupChoice, this);
        choose.m_nExcludedGroup = g;
        // Cancel, or no group chosen, abandons the delete before the confirmation is asked.
        if (m_context.Run(choose) != QDialog::Accepted || choose.m_nChosenGroup < 1) return;
        target = choose.m_nChosenGroup;
    }
    // target stays 0 when the group has no books, so no target is chosen.
    if (vlm::controls::askMessage(m_pList->m_nDeleteMessage) != vlm::kYes) return;
    m_edit.Delete(item, target);
    // Focus stays on the same row index, or the new last row. Deleting row 3 of rows 0..3 leaves 3
    // rows and focuses min(3, 2) = 2. With no groups left the index is -1, so nothing is focused.
    FillList(std::min(item, static_cast<int>(m_edit.Items().size()) - 1));
    // With an empty list only Add is usable, so keyboard focus moves there.
    if (m_edit.Items().empty()) m_buttons[IdAddGroup]->setFocus();
}

void CKarbarD3_3::OnOK() {
    // The working copy reaches the karbar data only here, using the interface language.
    m_edit.Apply(m_karbar, m_context.uiLanguage);
    accept();
}
