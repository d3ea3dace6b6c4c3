/*
 * Provides a dialog that turns the chosen statements and condition clauses into new statements.
 * The user picks a kind, an operand word, a distance and a direction. Add turns these into a
 * clause line in the list, and Edit parses the selected line back into the controls. The OK button
 * runs BuildConditionStatements over all inputs and clauses. RunConditions copies the inputs in,
 * runs the dialog, and on acceptance copies the inputs back and returns the outputs, while the
 * last kind, direction and distance are stored through the non-null choice pointers.
 */
#include "search/ui/condit.h"

#include "app/core/ccrc.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/color_combo_box.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/new_edit.h"
#include "platform/long_operation.h"
#include "search/core/affix_table_file.h"
#include "search/core/query_words.h"
#include "search/core/statement_syntax.h"
#include "search/core/word_folding.h"
#include "search/ui/search_dialog_texts.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace vlm::search;

namespace {

// The spin steps within 1 to 2000 while the edit takes any number, so a
// typed distance out of range meets the check.
class DistanceSpin : public QSpinBox {
public:
    // The wide range lets the box hold a typed number above the limit, so ValidateDistance can
    // report it. Stepping clamps to 1..kMaxConditionDistance: stepping down from 0 gives 1.
    explicit DistanceSpin(QWidget* parent) : QSpinBox(parent) {
        setRange(0, 99999999);
        setProperty("controlId", 1820);
    }
    void stepBy(int steps) override {
        setValue(std::clamp(value() + steps, 1, static_cast<int>(kMaxConditionDistance)));
    }
};

// The stop request is polled only on every 1000th call of the stop callback, so 2500 calls poll
// twice.
constexpr int kOutputsPerPeek = 1000;

}  // namespace

// The labels are kept in m_statics, so control() and OnKindChange can find them by id. Add and
// Enter in the operand edit both call OnOK, and Escape in that edit rejects the dialog.
CCondit::CCondit(const ConditionChoices& choices, std::string affixTablePath, QWidget* parent)
    : CDialogNw(kTemplateId, parent, false), m_choices(choices), m_affixTablePath(std::move(affixTablePath)) {
    m_nCaptionNumber = 2;
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const auto addStatic = [&](int id, int text, int row) {
        auto* label = new CustomStatic(this, id);
        label->SetText(vlm::controls::uiString(text));
        label->m_nAlignment = vlm::controls::englishInterface() ? 0 : 2;
        label->setMinimumWidth(150);
        m_statics.emplace_back(id, label);
        grid->addWidget(label, row, 0);
        return label;
    };
    addStatic(1751, vlm::ui_string::kCondition, 0);
    m_pKind = new CColorComboBox(this, IdKind);
    grid->addWidget(m_pKind, 0, 1);
    addStatic(1752, vlm::ui_string::kSecondWord, 1);
    m_pOperand = new CNewEdit(this);
    m_pOperand->setProperty("controlId", int(IdOperand));
    m_pOperand->setFixedHeight(28);
    grid->addWidget(m_pOperand, 1, 1);
    addStatic(1753, vlm::ui_string::kDistanceInCharacters, 2);
    m_pDistance = new DistanceSpin(this);
    grid->addWidget(m_pDistance, 2, 1);
    addStatic(1754, vlm::ui_string::kDirectionLabel, 3);
    m_pDirection = new CColorComboBox(this, IdDirection);
    grid->addWidget(m_pDirection, 3, 1);
    addStatic(1743, vlm::ui_string::kChosenStatements, 4);
    m_pInputs = new CNewEdit(this);
    m_pInputs->setProperty("controlId", int(IdInputs));
    m_pInputs->setFixedHeight(28);
    grid->addWidget(m_pInputs, 4, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    m_pClauses = new CListCtrlEx;
    auto* pane = vlm::controls::ListPane::holding(this, m_pClauses, this, nullptr);
    pane->setMinimumSize(460, 150);
    layout->addWidget(pane, 1);
    auto* buttons = new QHBoxLayout;
    m_pAdd = new CImageButtonWithStyle(this, IdAdd);
    m_pEdit = new CImageButtonWithStyle(this, IdEdit);
    m_pBuild = new CImageButtonWithStyle(this, IdBuild);
    m_pCancel = new CImageButtonWithStyle(this, IdCancel);
    m_pHelp = new CImageButtonWithStyle(this, IdHelp);
    for (auto* b : {m_pAdd, m_pEdit, m_pBuild, m_pCancel, m_pHelp}) {
        b->setMinimumSize(80, 28);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    m_pAdd->setDefault(true);
    connect(m_pAdd, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_pEdit, &QPushButton::clicked, this, &CCondit::OnEdit);
    connect(m_pBuild, &QPushButton::clicked, this, &CCondit::OnBuild);
    connect(m_pCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_pHelp, &QPushButton::clicked, this, &CCondit::OnHelp);
    // A click choice and a type-ahead choice both refresh which controls are enabled.
    connect(m_pKind, &QComboBox::activated, this, [this] { OnKindChange(); });
    connect(m_pKind, &CColorComboBox::typedAhead, this, [this] { OnKindChange(); });
    connect(m_pDirection, &QComboBox::activated, this, [this] { OnUnitChange(); });
    connect(m_pDirection, &CColorComboBox::typedAhead, this, [this] { OnUnitChange(); });
    connect(m_pOperand, &CNewEdit::enterPressed, this, [this] { OnOK(); });
    connect(m_pOperand, &CNewEdit::escapePressed, this, [this] { reject(); });
    resize(560, 440);
}

// Ids outside the fixed controls are searched among the labels; the result is nullptr when none
// matches.
QWidget* CCondit::control(int id) const {
    switch (id) {
    case IdKind: return m_pKind;
    case IdDirection: return m_pDirection;
    case IdDistance: return m_pDistance;
    case IdOperand: return m_pOperand;
    case IdInputs: return m_pInputs;
    case IdClauses: return m_pClauses;
    case IdAdd: return m_pAdd;
    case IdEdit: return m_pEdit;
    case IdBuild: return m_pBuild;
    case IdCancel: return m_pCancel;
    case IdHelp: return m_pHelp;
    default:
        for (const auto& [sid, label] : m_statics)
            if (sid == id) return label;
        return nullptr;
    }
}

void CCondit::OnInitDialog() {
    CDialogNw::OnInitDialog();
    // The edits and the list are laid out over their final rectangles.
    layout()->activate();
    // A stored direction is clamped to 0..2. Missing choices default to direction 0 and distance
    // 5.
    m_nDirection = m_choices.direction ? std::clamp(*m_choices.direction, 0, 2) : 0;
    m_nDistance = m_choices.distance ? static_cast<std::uint32_t>(*m_choices.distance) : 5;
    m_pAdd->SetText(vlm::controls::uiString(vlm::ui_string::kAddToList));
    m_pEdit->SetText(vlm::controls::uiString(vlm::ui_string::kEdit));
    m_pBuild->SetText(vlm::controls::uiString(vlm::ui_string::kOk));
    m_pBuild->setImageIndex(0);
    m_pCancel->SetText(vlm::controls::uiString(vlm::ui_string::kCancel));
    m_pCancel->setImageIndex(1);
    m_pHelp->SetText(vlm::controls::uiString(vlm::ui_string::kHelp));
    m_pHelp->setImageIndex(2);

    const ClauseTexts texts = interfaceClauseTexts(m_choices.keywords);
    m_pKind->clear();
    // Only three kinds come from the clause texts. The three several-word kinds are added below,
    // and only when some input holds more than one query word.
    for (int r = 0; r < 3; ++r) m_pKind->addCodeItem(texts.kinds[static_cast<std::size_t>(r)]);
    m_pDirection->clear();
    for (const auto& d : texts.directions) m_pDirection->addCodeItem(d);
    m_pDirection->setCurrentIndex(m_nDirection);
    m_pDistance->setValue(static_cast<int>(std::min<std::uint32_t>(m_nDistance, 99999999)));
    m_pOperand->SetRightToLeft(vlm::controls::typingLanguage() != vlm::kLangEnglish);
    m_pOperand->SetText(QRect(), {});

    m_bSeveralWords = false;
    for (const auto& in : m_aInputs)
        if (CollectQueryWords(in.text).size() > 1) {
            m_bSeveralWords = true;
            break;
        }
    if (m_bSeveralWords) {
        for (int n : {vlm::ui_string::kPhraseWithinDistance, vlm::ui_string::kEveryOrdering,
                      vlm::ui_string::kEveryOrderingWithinDistance})
            m_pKind->addCodeItem(vlm::controls::uiString(n));
        m_nKind = m_choices.severalWordsKind ? *m_choices.severalWordsKind : 2;
    } else {
        m_nKind = m_choices.oneWordKind ? *m_choices.oneWordKind : 0;
    }
    // Keeps a stored kind inside the list shown: a saved kind of 4 with three listed kinds becomes
    // 2.
    m_nKind = std::clamp(m_nKind, 0, m_pKind->count() - 1);
    m_pKind->setCurrentIndex(m_nKind);
    // Called directly because setCurrentIndex does not emit activated.
    OnKindChange();
    FillInputsView();

    auto* pane = static_cast<vlm::controls::ListPane*>(m_pClauses->parentWidget());
    m_pClauses->m_nColumnCount = 1;
    m_pClauses->m_nFirstColumn = 0;
    if (m_pClauses->InitColumns()) {
        // The single column is the pane's width less 4, and at least 96 pixels wide.
        m_pClauses->Column(0).width = std::max(pane->width(), 100) - 4;
        m_pClauses->Column(0).caption = vlm::controls::uiString(vlm::ui_string::kConditions);
        pane->setupHeader(1016);
    }
    BuildMnemonics();
}

void CCondit::FillInputsView() {
    std::vector<std::string> texts;
    for (const auto& in : m_aInputs) texts.push_back(in.text);
    // The texts are joined to fit the edit's width less 8, and at least 192 pixels.
    m_pInputs->SetText(QRect(), joinedToFit(texts, font(), std::max(m_pInputs->width(), 200) - 8), 0, true);
}

void CCondit::OnKindChange() {
    m_nKind = m_pKind->currentIndex();
    // Only near and not-near take an operand, a direction and clauses. Prefix forms and orderings
    // take no distance.
    const bool operand = m_nKind == kChoiceNear || m_nKind == kChoiceNotNear;
    m_pOperand->setEnabled(operand);
    m_pDirection->setEnabled(operand);
    m_pClauses->setEnabled(operand);
    m_pEdit->setEnabled(operand);
    m_pAdd->setEnabled(operand);
    m_pDistance->setEnabled(m_nKind != kChoicePrefixForms && m_nKind != kChoiceOrderings);
    for (const auto& [id, label] : m_statics)
        if (id == 1752 || id == 1754) {
            label->m_bGrey = m_nKind > 1;
            label->update();
        }
}

void CCondit::OnUnitChange() { m_nDirection = m_pDirection->currentIndex(); }

void CCondit::ReadControls() {
    m_nKind = m_pKind->currentIndex();
    m_nDirection = m_pDirection->currentIndex();
    // A typed value can exceed kMaxConditionDistance; ValidateDistance reports that case.
    m_nDistance = static_cast<std::uint32_t>(m_pDistance->value());
}

void CCondit::RefreshControls() {
    m_pKind->setCurrentIndex(m_nKind);
    m_pDirection->setCurrentIndex(m_nDirection);
    m_pDistance->setValue(static_cast<int>(m_nDistance));
}

bool CCondit::ValidateDistance() {
    ReadControls();
    if (m_nDistance > kMaxConditionDistance) {
        showNumberedText(vlm::ui_string::kEnterNumberBetween, {0, kMaxConditionDistance});
        return false;
    }
    return true;
}

std::vector<std::string> CCondit::Clauses() const {
    std::vector<std::string> rows;
    for (int r = 0; r < m_pClauses->GetItemCount(); ++r) rows.push_back(m_pClauses->GetItemText(r, 0));
    return rows;
}

// Returns whether a clause was added. An empty operand for the near kinds, or a clause already
// listed, adds nothing. The first row added is selected and focused, which is the row OnEdit
// reads.
bool CCondit::OnOK() {
    if (!ValidateDistance()) return false;
    std::string operand;
    if (m_nKind == kChoiceNear || m_nKind == kChoiceNotNear) {
        m_pOperand->GetText(operand);
        operand = trimBlanks(operand);
        if (operand.empty()) return false;
    }
    const std::string clause = ConditionClause(m_nKind, m_nDirection, m_nDistance, operand, interfaceClauseTexts(m_choices.keywords));
    for (int r = 0; r < m_pClauses->GetItemCount(); ++r)
        if (m_pClauses->GetItemText(r, 0) == clause) return false;
    const bool first = m_pClauses->GetItemCount() == 0;
    const int row = m_pClauses->InsertItem(-1, clause);
    if (first) {
        m_pClauses->Rows().SelectOnly(row);
        m_pClauses->Rows().SetFocus(row);
    }
    m_pClauses->viewport()->update();
    return true;
}

// The clause leaves the list while it is edited, and OnOK adds it again. A negative parsed kind
// keeps the current distance. Kind 3 keeps the operand text and focuses the distance instead.
void CCondit::OnEdit() {
    const int row = m_pClauses->Rows().FirstSelected();
    if (row < 0) return;
    const SearchCondition c = ParseCondition(m_pClauses->GetItemText(row, 0), m_choices.keywords);
    m_pClauses->Rows().Erase(row);
    m_pClauses->viewport()->update();
    m_nKind = c.kind;
    m_nDirection = c.direction;
    if (c.kind >= 0) m_nDistance = static_cast<std::uint32_t>(c.distance);
    if (c.kind != 3) m_pOperand->SetText(QRect(), trimBlanks(c.operand));
    RefreshControls();
    OnKindChange();
    if (c.kind == 3) m_pDistance->setFocus();
    else m_pOperand->setFocus();
}

void CCondit::OnBuild() {
    ReadControls();
    // From kChoicePhraseWithin on, listed clauses are dropped. An empty list then gets the
    // controls' own clause through OnOK.
    if (m_nKind >= kChoicePhraseWithin) m_pClauses->DeleteAllItems();
    if (m_pClauses->GetItemCount() == 0) OnOK();
    // With no clause, only the prefix-forms kind goes on. It takes the prefixes of the affix
    // table, and an unreadable table leaves them empty.
    if (m_pClauses->GetItemCount() == 0 && m_nKind != kChoicePrefixForms) return;

    std::vector<std::string> prefixes;
    if (m_nKind == kChoicePrefixForms)
        if (const auto table = readAffixTable(m_affixTablePath)) prefixes = table->prefixes;
    vlm::controls::stopFlag() = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    vlm::longop::clearKeyPresses();
    std::size_t made = 0;
    const auto stop = [&] {
        if (++made % kOutputsPerPeek != 0) return false;
        return vlm::controls::stopRequested();
    };
    // Every used mark starts false before the build.
    for (auto& in : m_aInputs) in.used = false;
    ConditionBuild build = BuildConditionStatements(m_aInputs, m_nKind, Clauses(), interfaceClauseTexts(m_choices.keywords), prefixes, stop);
    QApplication::restoreOverrideCursor();
    // Too many words shows the limit and keeps the dialog open.
    if (build.tooManyWords) {
        showNumberedText(vlm::ui_string::kOrderingsLimit, {static_cast<long long>(kMaxOrderingWords), 5040});
        return;
    }
    // A stopped build empties the clause list and keeps the dialog open.
    if (build.stopped) {
        m_pClauses->DeleteAllItems();
        return;
    }
    m_aOutputs = std::move(build.outputs);
    RefreshControls();
    // The kind is stored in the slot that matches whether any input had several words; null
    // pointers store nothing.
    std::int32_t* kind = m_bSeveralWords ? m_choices.severalWordsKind : m_choices.oneWordKind;
    if (kind) *kind = m_nKind;
    if (m_choices.direction) *m_choices.direction = m_nDirection;
    if (m_choices.distance) *m_choices.distance = static_cast<std::int32_t>(m_nDistance);
    done(QDialog::Accepted);
}

namespace vlm::search {

std::optional<std::vector<std::string>> RunConditions(QWidget* parent, std::vector<ConditionInput>& inputs,
                                                      const ConditionChoices& choices,
                                                      const std::string& affixTablePath) {
    CCondit dialog(choices, affixTablePath, parent);
    dialog.m_aInputs = inputs;
    // A cancelled dialog leaves inputs as they were and returns nullopt.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    inputs = dialog.m_aInputs;
    return dialog.m_aOutputs;
}

}  // namespace vlm::search
