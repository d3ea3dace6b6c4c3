#include "controls/ui/list_owner.h"

#include "controls/core/control_services.h"

#include <QFileDialog>
#include <QInputDialog>

namespace vlm::controls {

namespace {
ListDialogs*& installed() {
    static ListDialogs* d = nullptr;
    return d;
}
}  // namespace

ListDialogs& listDialogs() {
    static ListDialogs defaults;
    return installed() ? *installed() : defaults;
}

void setListDialogs(ListDialogs* dialogs) { installed() = dialogs; }

namespace {
std::function<bool(QWidget*)>& findDialogRunner() {
    static std::function<bool(QWidget*)> runner;
    return runner;
}
}  // namespace

void setFindDialogRunner(std::function<bool(QWidget* owner)> runner) { findDialogRunner() = std::move(runner); }

bool ListDialogs::RunFind(QWidget* owner) { return findDialogRunner() ? findDialogRunner()(owner) : false; }

std::optional<std::string> ListDialogs::ChooseSaveFile(QWidget* parent, bool& html) {
    const QString text = QStringLiteral("Text Files (*.txt)");
    const QString htm = QStringLiteral("Html Files (*.htm)");
    QString chosen;
    const QString filter = html ? htm + ";;" + text + ";;All Files (*)" : text + ";;" + htm + ";;All Files (*)";
    const QString path = QFileDialog::getSaveFileName(parent, {}, html ? "*.htm" : "*.txt", filter, &chosen);
    if (path.isEmpty()) return std::nullopt;
    html = path.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive);
    return path.toStdString();
}

bool ListDialogs::FilterRecords(QWidget*, bool& allRows) {
    allRows = true;
    return true;
}

std::optional<std::string> ListDialogs::EnterName(QWidget* parent, const std::string& text, bool*, bool*) {
    bool ok = false;
    const QString name = QInputDialog::getText(parent, {}, codeToWide(uiString(548)), QLineEdit::Normal,
                                               codeToWide(text), &ok);
    if (!ok) return std::nullopt;
    return wideToCode(name);
}

}  // namespace vlm::controls
