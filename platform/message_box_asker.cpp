/*
 * Shows a told text in a modal box whose title is the caption and whose icon is the one chosen at
 * construction.
 */
#include "platform/message_box_asker.h"

#include "platform/screen_bound_message_box.h"

#include <QString>

namespace vlm {

int MessageBoxAsker::ask(const AskRequest&) { return kCancel; }

void MessageBoxAsker::tell(const std::string& caption, const std::string& utf8Text) {
    const QString title = QString::fromStdString(caption);
    // Turns CR LF into LF, so each line end shows as a single break.
    const QString text = QString::fromStdString(utf8Text).replace("\r\n", "\n");
    // Any icon other than Warning shows Information.
    ScreenBoundMessageBox box(icon_ == Icon::Warning ? ScreenBoundMessageBox::Icon::Warning
                                                     : ScreenBoundMessageBox::Icon::Information,
                              title, text);
    box.exec();
}

}  // namespace vlm
