/*
 * Builds the print-block dialog as five checks in a column above the dialog buttons, each bound by
 * its index to one switch of m_values. The constructor copies the switches, and OnInitDialog sets
 * each check's caption and state from them. A click flips that switch and sets its check from the
 * switch.
 */
#include "controls/ui/print_blk.h"

#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/image_button_with_style.h"

#include <QVBoxLayout>

namespace {
// Captions in the order of kCheckIds and of the switches.
constexpr std::array<int, 5> kCaptions{vlm::ui_string::kWithComments, vlm::ui_string::kNoLineBreaks,
                                       vlm::ui_string::kListOfBooksUsed, vlm::ui_string::kWithFootnotes,
                                       vlm::ui_string::kWithPageNumbers};
}

CPrintBlk::CPrintBlk(const Switches& switches, QWidget* parent)
    : CDialogNw(kTemplateId, parent, false), m_values(switches) {
    setObjectName("CPrintBlk");
    m_nCaptionNumber = 31;
    auto* layout = new QVBoxLayout(this);
    for (std::size_t i = 0; i < m_checks.size(); ++i) {
        m_checks[i] = new CCustomCheck(this, kCheckIds[i]);
        layout->addWidget(m_checks[i]);
        // i is captured by value, so each check toggles its own switch.
        connect(m_checks[i], &QCheckBox::clicked, this, [this, i] { OnToggle(static_cast<int>(i)); });
    }
    const DialogButtons buttons = AddDialogButtons(layout);
    m_pOk = buttons.ok;
    m_pCancel = buttons.cancel;
    m_pHelp = buttons.help;
}

void CPrintBlk::OnInitDialog() {
    CDialogNw::OnInitDialog();
    for (std::size_t i = 0; i < m_checks.size(); ++i) {
        m_checks[i]->SetText(vlm::controls::uiString(kCaptions[i]));
        // Any non-zero switch shows as checked.
        m_checks[i]->SetCheckState(m_values[i] != 0 ? 1 : 0);
    }
    // Mnemonics are built only once, so running the init again keeps those already made.
    if (mnemonics().empty()) BuildMnemonics();
}

void CPrintBlk::OnToggle(int index) {
    auto& value = m_values[static_cast<std::size_t>(index)];
    // The switch becomes exactly 0 or 1 whatever it held, and the check is set from the switch
    // rather than left to its own click.
    value = value != 0 ? 0 : 1;
    m_checks[static_cast<std::size_t>(index)]->SetCheckState(value);
}
