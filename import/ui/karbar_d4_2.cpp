/*
 * Builds the "Check Setting" dialog and moves its choices in and out of the wizard's CKarbarData.
 * The constructor creates the controls and lays them out in a grid in three groups: control
 * characters, page tags and tags. OnInitDialog then fills in the texts and loads the stored
 * choices. The control-character radios write their flag at the moment they are clicked. The word
 * count, first page and pair are written only by OnOK, after both numbers pass its check.
 */
#include "import/ui/karbar_d4_2.h"
#include "app/core/message_numbers.h"

#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/simpview.h"
#include "import/core/karbar_data.h"

#include <QComboBox>
#include <QGridLayout>
#include <QVBoxLayout>

namespace {

constexpr int kCaptionNumber = 58;
// The ids and the texts are matched by index, and m_statics keeps the same order. The grid places
// m_statics[0] as the control-character heading, [1] as the page-tag heading, [2] and [3] beside
// the two number edits, and [6] beside the pair box.
constexpr int kStaticIds[7] = {1836, 1840, 1837, 1841, 1843, 1838, 1828};
constexpr int kStaticTexts[7] = {vlm::ui_string::kControlCharactersCheck, vlm::ui_string::kPageTagsCheck,
                                 vlm::ui_string::kWordsPerPage,           vlm::ui_string::kFirstPageNumber,
                                 vlm::ui_string::kNumbersNotZero,         vlm::ui_string::kTagsCheck,
                                 vlm::ui_string::kAngleBracketReplacement};

std::string Ui(int n) { return vlm::controls::uiString(n); }

// A trimmed decimal number; 0 when the text is not one.
long ReadNumber(const std::string& text) {
    // Only blanks are trimmed from each end. For example, " 250 " becomes "250" and yields 250,
    // while "", "-5", "12a" and "1 2" all yield 0. The limit of nine digits keeps the value at
    // most 999999999, so it also fits an int.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return 0;
    const std::string digits = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stol(digits);
}

}  // namespace

const std::string CKarbarD4_2::kPairs[3] = {"\x8B\x9B", "\xAB\xBB", "()"};

CKarbarD4_2::CKarbarD4_2(CKarbarData& karbar, QWidget* parent)
    : CDialogNw(kTemplateId, parent, false),
      m_karbar(karbar),
      m_pToSpace(new CCustomRadio(this, IdToSpace)),
      m_pToCode(new CCustomRadio(this, IdToCode)),
      m_pPairs(new QComboBox(this)),
      m_pWords(new CNewEdit(this)),
      m_pFirst(new CNewEdit(this)),
      m_pText711(new CSimpview(this)),
      m_pText714(new CSimpview(this)),
      m_pText718(new CSimpview(this)) {
    m_nCaptionNumber = kCaptionNumber;
    for (int i = 0; i < 7; ++i) m_statics[i] = new CustomStatic(this, kStaticIds[i]);
    m_pPairs->setProperty("controlId", static_cast<int>(IdPairs));
    m_pWords->setProperty("controlId", static_cast<int>(IdWordsPerPage));
    m_pFirst->setProperty("controlId", static_cast<int>(IdFirstPage));
    for (CSimpview* v : {m_pText711, m_pText714, m_pText718}) v->setFixedHeight(44);
    for (CNewEdit* e : {m_pWords, m_pFirst}) e->setFixedSize(90, 24);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Control characters.
    grid->addWidget(m_statics[0], 0, 0, 1, 2);
    grid->addWidget(m_pText711, 1, 0, 1, 2);
    grid->addWidget(m_pToSpace, 2, 0, 1, 2);
    grid->addWidget(m_pToCode, 3, 0, 1, 2);
    // Page tags.
    grid->addWidget(m_statics[1], 4, 0, 1, 2);
    grid->addWidget(m_pText714, 5, 0, 1, 2);
    grid->addWidget(m_statics[2], 6, 0);
    grid->addWidget(m_pWords, 6, 1);
    grid->addWidget(m_statics[3], 7, 0);
    grid->addWidget(m_pFirst, 7, 1);
    grid->addWidget(m_statics[4], 8, 0, 1, 2);
    // Tags.
    grid->addWidget(m_statics[5], 9, 0, 1, 2);
    grid->addWidget(m_pText718, 10, 0, 1, 2);
    grid->addWidget(m_statics[6], 11, 0);
    grid->addWidget(m_pPairs, 11, 1);
    grid->setColumnStretch(0, 1);
    layout->addLayout(grid);
    m_buttons = AddDialogButtons(layout);
    // This removes every connection from OK to this dialog that the shared buttons set up. OnOK
    // then becomes the only handler, so the dialog closes only after the numbers pass its check.
    disconnect(m_buttons.ok, nullptr, this, nullptr);
    connect(m_buttons.ok, &QPushButton::clicked, this, &CKarbarD4_2::OnOK);
    connect(m_pToSpace, &QRadioButton::clicked, this, &CKarbarD4_2::OnBnClickedToSpace);
    connect(m_pToCode, &QRadioButton::clicked, this, &CKarbarD4_2::OnBnClickedToCode);
    setMinimumWidth(460);
    ensureInitialised();
}

// Any other id gives nullptr.
CCustomRadio* CKarbarD4_2::Radio(int id) const {
    return id == IdToSpace ? m_pToSpace : id == IdToCode ? m_pToCode : nullptr;
}

void CKarbarD4_2::OnInitDialog() {
    CDialogNw::OnInitDialog();
    setProperty("helpId", kTemplateId);
    m_pToSpace->SetText(Ui(vlm::ui_string::kControlCharactersToBlanks));
    m_pToCode->SetText(Ui(vlm::ui_string::kControlCharactersToReplacement));
    for (int i = 0; i < 7; ++i) m_statics[i]->SetText(Ui(kStaticTexts[i]));
    m_pToSpace->SetCheckState(m_karbar.m_bControlToSpace ? 1 : 0);
    // Both radios show the one flag, m_bControlToSpace, in opposite states.
    m_pToCode->SetCheckState(m_karbar.m_bControlToSpace ? 0 : 1);
    m_pPairs->clear();
    int stored = 0;
    for (int i = 0; i < 3; ++i) {
        m_pPairs->addItem(vlm::controls::toWide(kPairs[i]));
        // When the stored replacement matches none of the three pairs, for example an empty
        // string, stored stays 0 and the first pair is selected.
        if (kPairs[i] == m_karbar.m_strAngleReplacement) stored = i;
    }
    // The stored pair, so that OK keeps an earlier choice.
    m_pPairs->setCurrentIndex(stored);
    const std::pair<CSimpview*, int> texts[] = {{m_pText711, vlm::ui_string::kControlCharactersExplanation},
                                                {m_pText714, vlm::ui_string::kPageTagsExplanation},
                                                {m_pText718, vlm::ui_string::kFaultyTagsExplanation}};
    for (const auto& [view, n] : texts) {
        view->m_strText = Ui(n);
        view->ApplyUiLanguage();
        view->UpdateText();
    }
    // The number boxes run right to left whenever the interface is not English.
    for (CNewEdit* number : {m_pWords, m_pFirst}) number->SetRightToLeft(!vlm::controls::englishInterface());
    m_pWords->SetText(QRect(), std::to_string(m_karbar.m_nWordsPerPage));
    m_pFirst->SetText(QRect(), std::to_string(m_karbar.m_nFirstPageNumber));
    BuildMnemonics();
    vlm::controls::trace("KarbarD4_2 line 141, End of OnInitDialog");
}

void CKarbarD4_2::OnOK() {
    std::string words, first;
    m_pWords->GetText(words);
    m_pFirst->GetText(first);
    const long wordsPerPage = ReadNumber(words), firstPage = ReadNumber(first);
    // A value of 0 stands both for a typed zero and for text that is not a number. Either way the
    // message is shown, the dialog stays open and nothing is written back.
    if (wordsPerPage == 0 || firstPage == 0) {
        vlm::controls::askMessage(vlm::message::kPageNumbersMustBeNonZero);
        return;
    }
    // ReadNumber caps the value at nine digits, so this cast cannot lose digits.
    m_karbar.m_nWordsPerPage = static_cast<int>(wordsPerPage);
    m_karbar.m_nFirstPageNumber = static_cast<int>(firstPage);
    const int pair = m_pPairs->currentIndex();
    // When the box is empty, currentIndex is -1 and the stored pair is left as it was.
    if (pair >= 0 && pair < 3) m_karbar.m_strAngleReplacement = kPairs[pair];
    accept();
}

void CKarbarD4_2::OnBnClickedToSpace() {
    m_pToSpace->SetCheckState(1);
    m_pToCode->SetCheckState(0);
    // The choice is written at click time, so OnOK does not need to read the radios.
    m_karbar.m_bControlToSpace = 1;
}

void CKarbarD4_2::OnBnClickedToCode() {
    m_pToSpace->SetCheckState(0);
    m_pToCode->SetCheckState(1);
    m_karbar.m_bControlToSpace = 0;
}
