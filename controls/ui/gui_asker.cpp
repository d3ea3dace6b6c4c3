/*
 * Answers questions with the message dialog on the GUI thread, marshalling calls from other
 * threads there.
 */
#include "controls/ui/gui_asker.h"

#include "controls/ui/mess.h"
#include "platform/message_box_asker.h"

#include <QApplication>
#include <QMetaObject>
#include <QThread>

namespace vlm::controls {

namespace {

int showMessage(const vlm::AskRequest& request) {
    CMess dialog(request, QApplication::activeWindow());
    dialog.exec();
    return dialog.m_nResult;
}

}  // namespace

int GuiAsker::ask(const vlm::AskRequest& request) {
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object no dialog can show, so the answer is cancel.
    if (!app) return vlm::kCancel;
    if (QThread::currentThread() == app->thread()) return showMessage(request);
    int answer = vlm::kCancel;
    // The blocking connection keeps this thread waiting, so the captured references stay valid
    // until the lambda has run.
    QMetaObject::invokeMethod(
        app, [&answer, &request] { answer = showMessage(request); }, Qt::BlockingQueuedConnection);
    return answer;
}

void GuiAsker::tell(const std::string& caption, const std::string& utf8Text) {
    vlm::MessageBoxAsker().tell(caption, utf8Text);
}

}  // namespace vlm::controls
