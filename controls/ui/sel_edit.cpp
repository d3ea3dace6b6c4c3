#include "controls/ui/sel_edit.h"

#include "app/core/replace_question.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/new_edit.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr int kEditWidth = 420;
}

CSelEdit::CSelEdit(QWidget* parent) : CDialogNw(kTemplateId, parent, false) {
    setObjectName("CSelEdit");
    m_nCaptionNumber = 4;
    auto* layout = new QVBoxLayout(this);
    m_pLabel = new CustomStatic(this, IdLabel);
    m_pLabel->m_nAlignment = vlm::controls::englishInterface() ? 0 : 2;
    layout->addWidget(m_pLabel);
    m_pPath = new CNewEdit(this);
    // A path is typed as the system spells it, whatever the typing language.
    m_pPath->SetSystemKeyboard(true);
    m_pPath->setFixedSize(kEditWidth, 24);
    layout->addWidget(m_pPath);
    auto* buttons = new QHBoxLayout;
    m_pOpen = new CImageButtonWithStyle(this, IdOpen);
    m_pFolder = new CImageButtonWithStyle(this, IdFolder);
    m_pClose = new CImageButtonWithStyle(this, IdClose);
    for (auto* b : {m_pOpen, m_pFolder, m_pClose}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(m_pOpen, &QPushButton::clicked, this, &CSelEdit::OnWindows);
    // Enter in the name opens the file: the dialog's first action.
    m_pOpen->setDefault(true);
    connect(m_pFolder, &QPushButton::clicked, this, &CSelEdit::OnOpenFolder);
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::reject);
}

void CSelEdit::OnInitDialog() {
    CDialogNw::OnInitDialog();
    m_pLabel->SetText(vlm::controls::uiString(vlm::ui_string::kFileWrittenHere));
    m_pOpen->SetText(vlm::controls::uiString(vlm::ui_string::kOpen));
    m_pFolder->SetText(vlm::controls::uiString(vlm::ui_string::kOpenFolder));
    m_pClose->SetText(vlm::controls::uiString(vlm::ui_string::kClose));
    ShowPath();
    if (mnemonics().empty()) BuildMnemonics();
}

void CSelEdit::ShowPath() {
    // The path as it is: a name the 8-bit code cannot hold stays whole.
    m_pPath->SetText(QRect(), std::string());
    // A path reads left to right in either interface: its slashes stay where they are.
    m_pPath->SetRightToLeft(false);
    m_pPath->SetWideText(QString::fromStdString(m_strPath));
}

std::string CSelEdit::RenamedPath() {
    const std::string edited = m_pPath->wideText().toStdString();
    if (edited.empty() || edited == m_strPath) return m_strPath;
    // The exported file stays where it is; a file of the new name is
    // replaced only when the user says so.
    const QString target = QString::fromStdString(edited);
    if (QFileInfo(target).isDir()) return m_strPath;
    // Another spelling of the exported file's own path names nothing new.
    if (QFileInfo::exists(target) &&
        QFileInfo(target).canonicalFilePath() == QFileInfo(QString::fromStdString(m_strPath)).canonicalFilePath())
        return m_strPath;
    CShare* share = vlm::controls::host().share();
    if (QFileInfo::exists(target) && (!share || !vlm::askReplaceFile(*share, edited))) return m_strPath;
    QFile::remove(target);
    if (QFile::copy(QString::fromStdString(m_strPath), target)) m_strPath = edited;
    return m_strPath;
}

void CSelEdit::OnWindows() {
    RenamedPath();
    accept();
    vlm::controls::host().shellOpen(m_strPath);
}

void CSelEdit::OnOpenFolder() {
    vlm::controls::host().exploreFolder(QFileInfo(QString::fromStdString(m_strPath)).absolutePath().toStdString());
}
