/*
 * Check box and radio button that keep their program-code caption in a member while showing its
 * wide form as native text, use text style 19, and record their control id. A right press sets the
 * help pair and is not passed on.
 */
#include "controls/ui/custom_buttons.h"

#include "controls/ui/control_ids.h"
#include "controls/core/control_services.h"

#include <QMouseEvent>

namespace {

QString nativeCaption(const std::string& caption) { return vlm::controls::toWide(caption); }

}  // namespace

CCustomCheck::CCustomCheck(QWidget* parent, int controlId) : QCheckBox(parent) {
    setFont(vlm::controls::textStyleFont(19));
    // Id 0 sets no property, so controlIdOf reads 0 for the widget.
    if (controlId) setProperty("controlId", controlId);
}

void CCustomCheck::SetText(const std::string& caption) {
    m_strCaption = caption;
    // The member holds the code text unchanged; only the shown text is converted.
    QCheckBox::setText(nativeCaption(caption));
}

void CCustomCheck::SetCheckState(int state) {
    // Only 0 and 1 change the check state; any other value leaves it as it was, but the widget is
    // still repainted.
    if (state == 0 || state == 1) setChecked(state == 1);
    update();
}

void CCustomCheck::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        vlm::controls::rightClickHelp(this);
        // Returning before the base handler means a right click neither presses nor toggles the
        // box.
        return;
    }
    QCheckBox::mousePressEvent(event);
}

CCustomRadio::CCustomRadio(QWidget* parent, int controlId) : QRadioButton(parent) {
    setFont(vlm::controls::textStyleFont(19));
    if (controlId) setProperty("controlId", controlId);
}

void CCustomRadio::SetText(const std::string& caption) {
    m_strCaption = caption;
    QRadioButton::setText(nativeCaption(caption));
}

void CCustomRadio::SetCheckState(int state) {
    if (state == 0 || state == 1) setChecked(state == 1);
    update();
}

void CCustomRadio::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // As with the check box, a right press never selects the radio button.
        vlm::controls::rightClickHelp(this);
        return;
    }
    QRadioButton::mousePressEvent(event);
}
