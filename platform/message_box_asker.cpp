#include "platform/message_box_asker.h"

#include <QMessageBox>
#include <QString>

namespace vlm {

int MessageBoxAsker::ask(const AskRequest&) { return kCancel; }

void MessageBoxAsker::tell(const std::string& caption, const std::string& utf8Text) {
    const QString title = QString::fromStdString(caption);
    const QString text = QString::fromStdString(utf8Text).replace("\r\n", "\n");
    if (icon_ == Icon::Warning) QMessageBox::warning(nullptr, title, text);
    else QMessageBox::information(nullptr, title, text);
}

}  // namespace vlm
