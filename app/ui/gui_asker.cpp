/*
 * Shows a question as a QMessageBox and returns the program's answer code. On the GUI thread ask
 * calls askHere directly; from any other thread it queues askHere onto the application object and
 * blocks until the box is answered. askHere picks the buttons from the request type and maps the
 * clicked button back to an answer code.
 */
#include "app/ui/gui_asker.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace vlm {

MessageBoxAsker::MessageBoxAsker(std::function<QString(const std::string&)> toUnicode) : toUnicode_(std::move(toUnicode)) {}

int MessageBoxAsker::ask(const AskRequest& request) {
    // A blocking queued call made from the GUI thread would wait on itself, so that thread shows
    // the box here.
    if (QThread::currentThread() == qApp->thread()) return askHere(request);
    int answer = kCancel;
    // Capturing answer and request by reference holds only because the blocking connection keeps
    // this frame alive until the lambda has run.
    QMetaObject::invokeMethod(qApp, [&] { answer = askHere(request); }, Qt::BlockingQueuedConnection);
    return answer;
}

int MessageBoxAsker::askHere(const AskRequest& r) {
    QMessageBox box;
    box.setWindowTitle(toUnicode_(r.caption));
    // An empty body falls back to firstText, and CRLF line ends become plain LF.
    box.setText(toUnicode_(r.body.empty() ? r.firstText : r.body).replace("\r\n", "\n"));
    struct Button {
        QMessageBox::StandardButton button;
        int answer;
    };
    std::vector<Button> buttons;
    // Only the low four bits choose the buttons: 0x23 gives 3, Yes/No/Cancel; 0 and 6 to 15 get a
    // lone Ok.
    switch (r.type & 0xF) {
    case 1: buttons = {{QMessageBox::Ok, kOk}, {QMessageBox::Cancel, kCancel}}; break;
    case 2: buttons = {{QMessageBox::Abort, 3}, {QMessageBox::Retry, kRetry}, {QMessageBox::Ignore, kIgnore}}; break;
    case 3: buttons = {{QMessageBox::Yes, kYes}, {QMessageBox::No, kNo}, {QMessageBox::Cancel, kCancel}}; break;
    case 4: buttons = {{QMessageBox::Yes, kYes}, {QMessageBox::No, kNo}}; break;
    case 5: buttons = {{QMessageBox::Retry, kRetry}, {QMessageBox::Cancel, kCancel}}; break;
    default: buttons = {{QMessageBox::Ok, kOk}}; break;
    }
    QMessageBox::StandardButtons set;
    for (const auto& b : buttons) set |= b.button;
    box.setStandardButtons(set);
    const int chosen = box.exec();
    for (const auto& b : buttons)
        if (b.button == chosen) return b.answer;
    // A result matching none of the offered buttons counts as cancel.
    return kCancel;
}

}  // namespace vlm
