/*
 * Builds the modal question shown after an interrupted run. It lists the unfinished files
 * read-only above an explanation and a single OK button. askRestoreWithDialog returns true only
 * when OK accepts it.
 */
#include "app/ui/emer_exit.h"

#include "app/core/vlm1_app.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CEmerExit::CEmerExit(Cvlm1App& app, std::vector<std::string> paths, QWidget* parent)
    : QDialog(parent), m_paths(std::move(paths)) {
    setObjectName("CEmerExit");
    setWindowTitle(app.CodeToUnicode(app.Caption(0)));
    setLayoutDirection(app.UiLanguage == kLangEnglish ? Qt::LeftToRight : Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* list = new QPlainTextEdit(this);
    list->setObjectName("1820");
    list->setReadOnly(true);
    // Paths keep a left-to-right order even in a right-to-left interface.
    list->setLayoutDirection(Qt::LeftToRight);
    // DisplayText ends each path with "\r\n", which is turned back into plain line breaks for the
    // edit box.
    list->setPlainText(QString::fromStdString(DisplayText()).replace("\r\n", "\n"));
    auto* explanation = new QLabel(app.CodeToUnicode(app.UiString(551)), this);
    explanation->setObjectName("1771");
    explanation->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    // OK is the only button. Esc or the close box reject the dialog, which gives
    // askRestoreWithDialog false, so nothing is restored.
    auto* ok = buttons->addButton(app.CodeToUnicode(app.UiString(0)), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(list);
    layout->addWidget(explanation);
    layout->addWidget(buttons);
    resize(520, 300);
}

std::string CEmerExit::DisplayText() const {
    std::string text;
    for (const auto& p : m_paths) text += p + "\r\n";
    return text;
}

bool askRestoreWithDialog(Cvlm1App& app, const std::vector<std::string>& paths) {
    CEmerExit dialog(app, paths);
    return dialog.exec() == QDialog::Accepted;
}
