/*
 * Builds the find dialog's controls, lays them out and keeps them in step with the
 * application-wide find options. Each check box is bound to one boolean in those options and each
 * radio button to one find command. A click changes the option, and SetFindDialogOptions then sets
 * every control from the options, so the options hold the only state. OnInitDialog fills the combo
 * boxes for the kind of target (tree, list or text), places the controls, disables those the
 * target cannot use and loads the remembered phrase. Find Next reads and prepares the phrase and
 * sends a find, find-all or find-topics command to the target.
 */
#include "search/ui/edit_srch.h"

#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/core/find_options.h"
#include "controls/ui/color_combo_box.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/core/control_services.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/simpview.h"
#include "controls/ui/tree_box.h"

#include <QFileInfo>

using vlm::controls::FindOptions;
using vlm::controls::findOptions;

namespace {

// The fixed dialog size and grid units used by place(). Every geometry is computed from them,
// including the mirrored x positions, so changing kWidth moves every mirrored control.
constexpr int kWidth = 470, kHeight = 330;
constexpr int kMargin = 10;
constexpr int kRowHeight = 24;
constexpr int kButtonWidth = 110, kButtonHeight = 26;

// The eight diacritics of the program's code.
bool isDiacriticCode(unsigned char c) {
    // ReadFindText tests the phrase one byte at a time against these codes and drops any match
    // when diacritics are not being matched.
    switch (c) {
    case 0xF0: case 0xF1: case 0xF2: case 0xF3: case 0xF5: case 0xF6: case 0xF8: case 0xFA: return true;
    default: return false;
    }
}

}  // namespace

// Controls are created here, but the button texts and all geometry are set only in OnInitDialog.
// The check boxes keep pointers to fields inside the application-wide find options.
CEditSrch::CEditSrch(QWidget* parent) : CDialogNw(kTemplateId, parent, false) {
    setObjectName("CEditSrch");
    m_nCaptionNumber = kCaptionNumber;
    FindOptions& o = findOptions();
    m_pPhrase = new CNewEdit(this);
    m_pPhrase->setProperty("controlId", int(IdPhrase));
    addStatic(IdPhraseLabel, vlm::ui_string::kFindWhat);
    addCheck(IdKashida, vlm::ui_string::kMatchKashida, &o.matchKashida);
    addCheck(IdDiacritics, vlm::ui_string::kMatchDiacritics, &o.matchDiacritics);
    addCheck(IdAlefHamza, vlm::ui_string::kMatchAlefHamza, &o.matchAlefHamza);
    addCheck(IdCase, vlm::ui_string::kMatchCase, &o.matchCase);
    addCheck(IdControl, vlm::ui_string::kMatchControlCharacters, &o.matchControl);
    addCheck(IdWholeWords, vlm::ui_string::kWholeWordsOnly, &o.wholeWords);
    addCheck(IdOrder, vlm::ui_string::kOrder, &o.order);
    addCheck(IdSaveToFile, vlm::ui_string::kSaveToFile, &o.saveToFile);
    addStatic(IdDirectionLabel, vlm::ui_string::kDirection);
    addRadio(IdFirst, vlm::ui_string::kFirst, vlm::controls::kFindFirst);
    addRadio(IdNext, vlm::ui_string::kNext, vlm::controls::kFindNext);
    addRadio(IdPrevious, vlm::ui_string::kPrevious, vlm::controls::kFindPrevious);
    addRadio(IdLast, vlm::ui_string::kLast, vlm::controls::kFindLast);
    addStatic(IdMatchLabel, vlm::ui_string::kMatch);
    m_pMatch = new CColorComboBox(this, IdMatch);
    addStatic(IdIncludeLabel, vlm::ui_string::kInclude);
    m_pInclude = new CColorComboBox(this, IdInclude);
    addStatic(IdNote, vlm::ui_string::kFindKeysExplanation);
    // Text -1 leaves this label empty, and SetFindDialogOptions later writes the output file's
    // name into it.
    m_pFileName = addStatic(IdFileName, -1);
    m_pOk = new CImageButtonWithStyle(this, IdOk);
    m_pOk->setDefault(true);
    auto* cancel = new CImageButtonWithStyle(this, IdCancel);
    auto* help = new CImageButtonWithStyle(this, IdHelp);
    cancel->setObjectName("cancel");
    help->setObjectName("help");

    connect(m_pOk, &QPushButton::clicked, this, &CEditSrch::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &CDialogNw::OnHelp);
    // The phrase edit reports Enter and Escape through its own signals, so they are wired to Find
    // Next and Cancel here.
    connect(m_pPhrase, &CNewEdit::enterPressed, this, &CEditSrch::OnOK);
    connect(m_pPhrase, &CNewEdit::escapePressed, this, &QDialog::reject);
    // The combo index is stored directly as the match position, so its meaning comes from the
    // order fillCombos adds items. Index 0 means "at start" for a tree but "anywhere" for a list.
    connect(m_pMatch, &QComboBox::activated, this, [this](int index) {
        findOptions().matchPosition = index;
        SetFindDialogOptions();
    });
    connect(m_pInclude, &QComboBox::activated, this, [this](int index) {
        // A list searches the chosen column; trees and texts read the choice.
        FindOptions& options = findOptions();
        // For a list, the index is kept so the selection can be restored, and the item data gives
        // the column. For example, a list's third column (c = 2 in fillCombos) has data 3; data 0
        // means all columns.
        if (listTarget()) {
            options.chosenColumnIndex = index;
            options.chosenColumn = m_pInclude->itemData(index).toInt();
        } else {
            options.include = index;
        }
        SetFindDialogOptions();
    });
}

// Labels go into m_statics so OnInitDialog can reset their grey state and SetFindDialogOptions can
// repaint them. The alignment switches with the interface language, to match the mirrored layout
// in place().
CustomStatic* CEditSrch::addStatic(int id, int text) {
    auto* label = new CustomStatic(this, id);
    if (text >= 0) label->SetText(vlm::controls::uiString(text));
    label->m_nAlignment = vlm::controls::englishInterface() ? 0 : 2;
    m_statics.push_back(label);
    return label;
}

// A click flips the bound option instead of reading the box's state, because SetFindDialogOptions
// sets the box from the option right after.
CCustomCheck* CEditSrch::addCheck(int id, int text, bool* option) {
    auto* box = new CCustomCheck(this, id);
    box->SetText(vlm::controls::uiString(text));
    m_checks.push_back({box, option});
    connect(box, &QCheckBox::clicked, this, [this, id, option] {
        // Save To File is not flipped here: OnToggleToFile flips it and can turn it back off when
        // no file is chosen.
        if (id == IdSaveToFile) return OnToggleToFile();
        *option = !*option;
        SetFindDialogOptions();
    });
    return box;
}

// The phrase is prepared again only when the command really changes. Clicking the radio that is
// already checked just refreshes the controls.
CCustomRadio* CEditSrch::addRadio(int id, int text, int command) {
    auto* radio = new CCustomRadio(this, id);
    radio->SetText(vlm::controls::uiString(text));
    m_radios.emplace_back(radio, command);
    connect(radio, &QRadioButton::clicked, this, [this, command] {
        FindOptions& options = findOptions();
        if (options.command != command) {
            options.command = command;
            vlm::controls::PrepareFindText(options);
        }
        SetFindDialogOptions();
    });
    return radio;
}

// The phrase edit and OK are held directly. Every other control is found by a linear search of all
// child widgets for a matching controlId property, so an id with no such widget gives nullptr.
QWidget* CEditSrch::control(int id) const {
    if (id == IdPhrase) return m_pPhrase;
    if (id == IdOk) return m_pOk;
    for (QWidget* w : findChildren<QWidget*>())
        if (w->property("controlId").toInt() == id) return w;
    return nullptr;
}

CTreeBox* CEditSrch::treeTarget() const { return dynamic_cast<CTreeBox*>(m_pTarget); }

// A tree is tested first and excluded, so a target that is both a tree box and a list is handled
// as a tree wherever listTarget is used.
CListCtrlEx* CEditSrch::listTarget() const {
    return treeTarget() ? nullptr : dynamic_cast<CListCtrlEx*>(m_pTarget);
}

CSimpview* CEditSrch::textTarget() const { return dynamic_cast<CSimpview*>(m_pTarget); }

// Only a formatted text control with m_bEditable set counts; lists and trees are never editable
// targets here.
bool CEditSrch::editableTarget() const {
    const CSimpview* text = textTarget();
    return text && text->m_bEditable;
}

// Example for a right-to-left interface: OK, placed at x = 10 with width 110, is drawn at 470 - 10
// - 110 = 350. put skips ids that control() cannot find.
void CEditSrch::place() {
    setFixedSize(kWidth, kHeight);
    const bool rightToLeft = !vlm::controls::englishInterface();
    // Geometry is given left to right and mirrored for a right-to-left interface.
    const auto put = [&](int id, int x, int y, int w, int h) {
        if (QWidget* c = control(id)) c->setGeometry(rightToLeft ? kWidth - x - w : x, y, w, h);
    };
    // With kWidth 470 and kMargin 10: inner = 450 and half = 225, so the two check-box columns
    // start at x 10 and 240.
    const int inner = kWidth - 2 * kMargin;
    const int half = inner / 2;
    int y = kMargin;
    put(IdPhraseLabel, kMargin, y, 110, kRowHeight);
    put(IdPhrase, kMargin + 115, y, inner - 115, 26);
    y += 34;
    const int leftColumn[] = {IdKashida, IdDiacritics, IdAlefHamza, IdCase};
    const int rightColumn[] = {IdControl, IdWholeWords, IdOrder, IdSaveToFile};
    for (int i = 0; i < 4; ++i) {
        put(leftColumn[i], kMargin, y + i * kRowHeight, half - 5, kRowHeight);
        put(rightColumn[i], kMargin + half + 5, y + i * kRowHeight, half - 5, kRowHeight);
    }
    y += 4 * kRowHeight;
    put(IdFileName, kMargin + half + 25, y, half - 25, kRowHeight);
    y += kRowHeight + 4;
    put(IdDirectionLabel, kMargin, y, 80, kRowHeight);
    const int radios[] = {IdFirst, IdNext, IdPrevious, IdLast};
    // (450 - 85) / 4 = 91 pixels for each of the four direction radios, after the 85-pixel label
    // area.
    const int radioWidth = (inner - 85) / 4;
    for (int i = 0; i < 4; ++i) put(radios[i], kMargin + 85 + i * radioWidth, y, radioWidth, kRowHeight);
    y += kRowHeight + 6;
    put(IdMatchLabel, kMargin, y, 80, kRowHeight);
    put(IdMatch, kMargin + 85, y, inner - 85, kRowHeight);
    y += kRowHeight + 6;
    put(IdIncludeLabel, kMargin, y, 80, kRowHeight);
    put(IdInclude, kMargin + 85, y, inner - 85, kRowHeight);
    y += kRowHeight + 6;
    put(IdNote, kMargin, y, inner, kRowHeight);
    const int buttonsY = kHeight - kMargin - kButtonHeight;
    // (450 - 3 × 110) / 2 = 60. The buttons sit at x 10, 180 and 350, with y = 330 - 10 - 26 =
    // 294.
    const int gap = (inner - 3 * kButtonWidth) / 2;
    put(IdOk, kMargin, buttonsY, kButtonWidth, kButtonHeight);
    put(IdCancel, kMargin + kButtonWidth + gap, buttonsY, kButtonWidth, kButtonHeight);
    put(IdHelp, kMargin + 2 * (kButtonWidth + gap), buttonsY, kButtonWidth, kButtonHeight);
}

// Each item's data is its value in the find options. A text target gets no match items, and
// OnInitDialog disables that combo for texts anyway.
void CEditSrch::fillCombos() {
    m_pMatch->clear();
    m_pInclude->clear();
    const auto add = [](CColorComboBox* combo, int text, int data) {
        combo->addCodeItem(vlm::controls::uiString(text));
        combo->setItemData(combo->count() - 1, data);
    };
    if (CTreeBox* tree = treeTarget()) {
        (void)tree;
        add(m_pMatch, vlm::ui_string::kTreeMatchAtStart, 0);
        add(m_pMatch, vlm::ui_string::kTreeMatchAnywhere, 1);
        add(m_pInclude, vlm::ui_string::kNodeTexts, 0);
        add(m_pInclude, vlm::ui_string::kNodeKeys, 1);
    } else if (CListCtrlEx* list = listTarget()) {
        add(m_pMatch, vlm::ui_string::kMatchAnywhere, 0);
        add(m_pMatch, vlm::ui_string::kMatchAtStart, 1);
        add(m_pInclude, vlm::ui_string::kAllColumns, 0);
        const std::vector<Acol>& columns = list->Columns();
        // Columns are added from last to first, skipping any whose kind is 3 or more. Data is the
        // column index plus one, so 0 still means all columns. Example: three usable columns give
        // All, then column 3 (data 3), 2 (data 2), 1 (data 1).
        for (int c = static_cast<int>(columns.size()) - 1; c >= 0; --c) {
            const Acol& column = columns[static_cast<std::size_t>(c)];
            if (column.kind >= 3) continue;
            m_pInclude->addCodeItem(column.caption);
            m_pInclude->setItemData(m_pInclude->count() - 1, c + 1);
        }
    } else if (textTarget()) {
        add(m_pInclude, vlm::ui_string::kAllItems, 0);
        add(m_pInclude, vlm::ui_string::kCurrentItemOnly, 1);
    }
}

// The order matters: combos are filled before place() and before disabling. SetFindDialogOptions
// runs last because it reads the enabled state of the Match, Include and Order controls.
void CEditSrch::OnInitDialog() {
    CDialogNw::OnInitDialog();
    setProperty("helpId", kTemplateId);
    m_pOk->SetText(vlm::controls::uiString(vlm::ui_string::kFindNext));
    m_pOk->setImageIndex(0);
    static_cast<CImageButtonWithStyle*>(control(IdCancel))->SetText(vlm::controls::uiString(vlm::ui_string::kCancel));
    static_cast<CImageButtonWithStyle*>(control(IdHelp))->SetText(vlm::controls::uiString(vlm::ui_string::kHelp));
    FindOptions& o = findOptions();
    m_pPhrase->SetRightToLeft(vlm::controls::typingLanguage() != 9);
    fillCombos();
    place();
    // Grey is reset first, because disable() below greys only the labels of controls this target
    // cannot use.
    for (CustomStatic* label : m_statics) label->m_bGrey = false;
    const auto disable = [this](int id, int label) {
        if (QWidget* c = control(id)) c->setEnabled(false);
        if (label) static_cast<CustomStatic*>(control(label))->m_bGrey = true;
    };
    // Turning saving off also clears the path, so no stale file name is shown.
    const auto noFile = [&] {
        disable(IdSaveToFile, 0);
        o.saveToFile = false;
        o.outputPath.clear();
    };
    // Only text targets lose controls here; lists and trees keep every control enabled.
    if (const CSimpview* text = textTarget()) {
        disable(IdMatch, IdMatchLabel);
        disable(IdOrder, 0);
        if (text->m_bEditable) {
            disable(IdInclude, IdIncludeLabel);
            disable(IdFirst, 0);
            disable(IdLast, 0);
            noFile();
            m_pFileName->setEnabled(false);
        } else if (o.findTopics) {
            disable(IdInclude, IdIncludeLabel);
            o.include = 0;
            for (const int radio : {IdFirst, IdNext, IdPrevious, IdLast}) disable(radio, 0);
            static_cast<CustomStatic*>(control(IdDirectionLabel))->m_bGrey = true;
            noFile();
        } else if (!text->m_bParentItems) {
            // Only texts that show one of several items offer the choice
            // of items and the saving of every item with a match.
            disable(IdInclude, IdIncludeLabel);
            noFile();
        }
    }
    // A command the saved settings cannot mean becomes Next.
    using namespace vlm::controls;
    if (o.command != kFindFirst && o.command != kFindNext && o.command != kFindPrevious && o.command != kFindLast)
        o.command = kFindNext;
    // The phrase as it was left.
    m_pPhrase->SetText(QRect(), o.phrase);
    // The phrase is prepared at open, so the prepared text agrees with the options shown before
    // the first Find Next.
    vlm::controls::PrepareFindText(o);
    SetFindDialogOptions();
    BuildMnemonics();
    m_pPhrase->setFocus();
}

// This is called after every change to the options and is the only place controls take their
// state.
void CEditSrch::SetFindDialogOptions() {
    FindOptions& o = findOptions();
    for (const CheckOption& c : m_checks) c.box->SetCheckState(*c.option ? 1 : 0);
    for (const auto& [radio, command] : m_radios) {
        // First and Last are skipped for an editable text, so the disabling done in OnInitDialog
        // is not undone.
        if (editableTarget() && (command == vlm::controls::kFindFirst || command == vlm::controls::kFindLast)) continue;
        radio->setEnabled(!o.saveToFile && !(o.findTopics && textTarget()));
        radio->SetCheckState(o.command == command ? 1 : 0);
    }
    static_cast<CustomStatic*>(control(IdDirectionLabel))->m_bGrey = o.saveToFile || (o.findTopics && textTarget());
    // All words in any order leaves no room for whole words, where it applies.
    control(IdWholeWords)->setEnabled(!o.order || !control(IdOrder)->isEnabled());
    // Saved indexes are clamped to the combo's range. For example, a chosenColumnIndex of 5 on a
    // three-item combo selects item 2.
    if (m_pMatch->isEnabled() && m_pMatch->count() > 0)
        m_pMatch->setCurrentIndex(qBound(0, o.matchPosition, m_pMatch->count() - 1));
    if (m_pInclude->isEnabled() && m_pInclude->count() > 0)
        m_pInclude->setCurrentIndex(qBound(0, listTarget() ? o.chosenColumnIndex : o.include, m_pInclude->count() - 1));
    // Only the file's name is shown, not its folder; an empty path shows nothing.
    const std::string name = o.outputPath.empty() ? std::string() : QFileInfo(QString::fromStdString(o.outputPath)).fileName().toStdString();
    m_pFileName->SetText(vlm::controls::toCode(QString::fromStdString(name)));
    for (CustomStatic* label : m_statics) label->update();
}

// Turning saving on asks for a file, and a cancelled or empty choice leaves it off. For a list,
// the user also chooses which records to write, and refusing that choice turns saving off too.
// Whenever saving ends up off, the output path is cleared.
void CEditSrch::OnToggleToFile() {
    FindOptions& o = findOptions();
    o.saveToFile = !o.saveToFile;
    if (o.saveToFile) {
        bool html = vlm::controls::exportHtml();
        const auto path = vlm::controls::listDialogs().ChooseSaveFile(this, html);
        if (path && !path->empty()) vlm::controls::exportType() = html ? 1 : 0;
        bool allRows = true;
        if (!path || path->empty()) {
            o.saveToFile = false;
        } else if (CListCtrlEx* list = listTarget()) {
            if (vlm::controls::listDialogs().FilterRecords(list, allRows)) list->m_nExportAllRows = allRows ? 1 : 0;
            else o.saveToFile = false;
        }
        if (o.saveToFile) o.outputPath = *path;
    }
    if (!o.saveToFile) o.outputPath.clear();
    SetFindDialogOptions();
}

// The edit is rewritten only when bytes were dropped. For example, a six-byte phrase with two such
// bytes becomes four bytes, and the edit then shows the shorter text.
void CEditSrch::ReadFindText() {
    FindOptions& o = findOptions();
    std::string phrase;
    m_pPhrase->GetText(phrase);
    if (!o.matchDiacritics) {
        std::string bare;
        bare.reserve(phrase.size());
        for (char c : phrase)
            if (!isDiacriticCode(static_cast<unsigned char>(c))) bare += c;
        if (bare.size() != phrase.size()) {
            phrase = bare;
            m_pPhrase->SetText(QRect(), phrase);
        }
    }
    o.phrase = phrase;
}

// Nothing is sent when the phrase is empty or preparation gave neither wide text nor words. A
// plain find leaves the dialog open for the next press.
void CEditSrch::OnOK() {
    FindOptions& o = findOptions();
    // Preparing again is cheap and always matches the phrase and options shown.
    ReadFindText();
    vlm::controls::PrepareFindText(o);
    if (o.phrase.empty() || (o.preparedWide.isEmpty() && o.words.empty())) return;
    if (o.saveToFile && !editableTarget()) {
        sendToTarget(vlm::controls::kFindAll);
        // Saving is asked for each time.
        o.saveToFile = false;
        o.outputPath.clear();
        SetFindDialogOptions();
        return;
    }
    if (o.findTopics && textTarget() && !editableTarget()) {
        sendToTarget(vlm::controls::kFindTopics);
        // A topics search closes the dialog once the command is sent.
        reject();
        return;
    }
    sendToTarget(o.command);
}

// A target that is neither a list nor a formatted text gets no command from here.
void CEditSrch::sendToTarget(int command) {
    if (CListCtrlEx* list = dynamic_cast<CListCtrlEx*>(m_pTarget)) list->OnCommand(command);
    else if (CSimpview* text = textTarget()) text->OnCommand(command);
}

// A null target gives a parentless dialog whose commands reach nothing. The result of exec is not
// used.
bool CEditSrch::RunFor(QWidget* target) {
    CEditSrch dialog(target ? target->window() : nullptr);
    dialog.m_pTarget = target;
    dialog.exec();
    return false;
}
