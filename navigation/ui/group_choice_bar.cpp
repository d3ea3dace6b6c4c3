/*
 * Builds a row holding a label and a command button, adds it to the page's layout and hands both
 * widgets back so the caller can fill their texts and connect the button.
 */
#include "navigation/ui/group_choice_bar.h"

#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/core/control_services.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

vlm::nav::GroupChoiceBar AddGroupChoiceBar(QWidget* page, QVBoxLayout* layout, int buttonCommand) {
    auto* row = new QHBoxLayout;
    vlm::nav::GroupChoiceBar bar{new CustomStatic(page, 1741), new CImageButtonWithStyle(page, buttonCommand)};
    bar.label->setMinimumHeight(vlm::controls::textStyleLineHeight(22) + 6);
    bar.button->setMinimumSize(110, 28);
    row->addWidget(bar.label, 1);
    row->addWidget(bar.button);
    layout->addLayout(row);
    return bar;
}
