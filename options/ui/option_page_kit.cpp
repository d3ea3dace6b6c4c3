/*
 * The number edit pairs a line edit with a spin box whose own text field is hidden, so only its
 * arrows show beside the edit. Typed text and spin steps both pass through onEdited, which checks
 * the text against the edit's range, corrects refused text in place and reports each accepted
 * number through the changed callback. The m_filling flag stops the edit and the spin from feeding
 * each other back. The free functions ask the user through the shared message service and list the
 * installed fonts that write Arabic.
 */
#include "options/ui/option_page_kit.h"

#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "platform/asker.h"
#include "platform/checked_format.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace vlm::options {

namespace {


}  // namespace

NumberEdit::NumberEdit(QWidget* parent, int editId, int spinMinimum, int spinMaximum, int minimum, int maximum)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_spin(new QSpinBox(this)), m_minimum(minimum), m_maximum(maximum) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_edit->setProperty("controlId", editId);
    m_edit->setMaxLength(20);
    m_edit->setFixedWidth(64);
    // Only the spin's arrows show: the edit beside it holds the number.
    m_spin->setRange(spinMinimum, spinMaximum);
    m_spin->setFixedWidth(18);
    m_spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // findChild returns the spin's inner line edit; hiding it leaves only the up and down arrows.
    if (auto* inner = m_spin->findChild<QLineEdit*>()) inner->setVisible(false);
    row->addWidget(m_edit);
    row->addWidget(m_spin);
    row->addStretch(1);
    connect(m_edit, &QLineEdit::textEdited, this, &NumberEdit::onEdited);
    // A spin step copies its value into the edit and then runs the same check as typing; while
    // m_filling is set it returns at once, so setValue and onEdited's own spin update do not loop
    // back here.
    connect(m_spin, &QSpinBox::valueChanged, this, [this](int value) {
        if (m_filling) return;
        m_edit->setText(QString::number(value));
        onEdited(m_edit->text());
    });
}

// setText does not emit textEdited, and m_filling makes the spin's valueChanged handler return
// early, so showing a value never calls changed.
void NumberEdit::setValue(int value) {
    m_filling = true;
    m_edit->setText(QString::number(value));
    m_spin->setValue(value);
    m_filling = false;
}

void NumberEdit::typeText(const QString& text) {
    m_edit->setText(text);
    onEdited(text);
}

void NumberEdit::onEdited(const QString& text) {
    if (m_filling) return;
    // Example: with an edit range of 1 to 1638, the text 2000 is refused, the range is shown to
    // the user, the edit takes the correction checkNumberField gives and changed is not called.
    const NumberField f = checkNumberField(text.toStdString(), m_minimum, m_maximum);
    if (!f.accepted) {
        refuseNumber(m_minimum, m_maximum);
        m_filling = true;
        m_edit->setText(QString::fromStdString(f.correction));
        m_filling = false;
        return;
    }
    // The spin clamps to its own range, so 100 typed into a 6 to 72 spin shows the spin at 72
    // while the edit keeps 100; the flag stops the spin's handler from rewriting the edit with the
    // clamped value.
    m_filling = true;
    m_spin->setValue(f.value);
    m_filling = false;
    if (changed) changed(f.value);
}

void refuseNumber(int minimum, int maximum) {
    // The bounds go to the formatter as long long arguments.
    vlm::controls::askMessage(vlm::message::kGivenText,
                              vlm::formatChecked(vlm::controls::uiString(vlm::ui_string::kEnterNumberBetween),
                                                 {static_cast<long long>(minimum), static_cast<long long>(maximum)}));
}

// Any answer other than kYes counts as no.
bool askDefaults() { return vlm::controls::askMessage(vlm::message::kRestoreDefaults) == vlm::kYes; }

std::vector<QString> arabicFaces() {
    std::vector<QString> faces;
    for (const QString& family : QFontDatabase::families(QFontDatabase::Arabic)) faces.push_back(family);
    return faces;
}

}  // namespace vlm::options
