/*
 * Lays out two 61-key keyboards, unshifted and then shifted, as picture buttons that cannot take
 * focus. It labels them from keyboardLabels for the current typing language. The two Shift keys of
 * the shifted keyboard are shown as pressed. The buttons only display keys; no handler is
 * connected to them.
 */
#include "options/ui/config2.h"

#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/simpview.h"
#include "options/core/keyboard_labels.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Keys per row of one keyboard: the left Shift opens the fourth row.
constexpr std::array<int, 5> kRowLengths{14, 15, 12, 12, 8};
// These are KeyId(102) and KeyId(113): on the shifted board, index 102 is 41, the first key of the
// fourth row (14 + 15 + 12), so it is the left Shift, and 113 is 52, the last key of that row, so
// it is the right Shift.
constexpr int kPressedShiftIds[] = {5104, 5115};

}  // namespace

// Control ids run from 5002 upward in index order, except that indexes 52 and 53 swap ids: index 0
// is 5002, index 52 is 5055 and index 121 is 5123.
int CConfig2::KeyId(int index) {
    if (index == 52) return 5055;
    if (index == 53) return 5054;
    return 5002 + index;
}

CConfig2::CConfig2() : CProppnew(kTemplateId, 0), m_pExplanation(new CSimpview(this)) {
    m_nCaptionNumber = 147;
    setProperty("helpId", kTemplateId);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    m_pExplanation->setMinimumHeight(36);
    m_pExplanation->setMaximumHeight(48);
    layout->addWidget(m_pExplanation);
    int index = 0;
    // Each board uses kRowLengths, 14 + 15 + 12 + 12 + 8 = 61 keys, so index runs 0-60 on the
    // first board and 61-121 on the second.
    for (int board = 0; board < 2; ++board) {
        if (board == 1) layout->addSpacing(8);
        for (const int length : kRowLengths) {
            auto* row = new QHBoxLayout;
            row->setSpacing(2);
            for (int k = 0; k < length; ++k, ++index) {
                auto* key = new CImageButtonWithStyle(this, KeyId(index));
                key->setMinimumSize(24, 24);
                key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
                key->setFocusPolicy(Qt::NoFocus);
                m_keys[static_cast<std::size_t>(index)] = key;
                // Named keys are wider, the space bar widest.
                const bool wide = (k == 0 && length != 14) || k == length - 1;
                // The fourth key of the bottom row, the space bar, gets stretch 5 and the other
                // bottom-row keys get 1; wide keys elsewhere get 2 and the rest get 1.
                row->addWidget(key, length == 8 && k == 3 ? 5 : wide && length != 8 ? 2 : 1);
            }
            layout->addLayout(row);
        }
    }
    layout->addStretch(1);
}

void CConfig2::OnInitDialog() {
    // The page builds no mnemonics: its buttons are pictures of keys.
    m_pExplanation->m_strText = vlm::controls::uiString(vlm::ui_string::kTypingKeysExplanation);
    m_pExplanation->ApplyUiLanguage();
    m_pExplanation->UpdateText();
    SetKeyLabels();
    // The Shift keys are found by their control id and made checkable and checked, so the shifted
    // board shows Shift held down.
    for (CImageButtonWithStyle* key : m_keys)
        for (const int id : kPressedShiftIds)
            if (key->property("controlId").toInt() == id) {
                key->setCheckable(true);
                key->setChecked(true);
            }
}

void CConfig2::SetKeyLabels() {
    const auto labels = vlm::options::keyboardLabels(vlm::controls::typingLanguage());
    // Another typing language leaves the keys with the captions they already have.
    if (!labels) return;
    for (int i = 0; i < kKeys; ++i) {
        const vlm::options::KeyLabel& label = (*labels)[static_cast<std::size_t>(i)];
        CImageButtonWithStyle* key = m_keys[static_cast<std::size_t>(i)];
        key->SetText(label.text);
        // Image 0 means no picture, which is passed to the button as -1.
        key->setImageIndex(label.image != 0 ? label.image : -1);
    }
}
