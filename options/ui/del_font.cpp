/*
 * Lists the font files of the program's font folder, leaving out its own four, and deletes the
 * chosen ones on OK. accept unloads every font file of the folder from the application, deletes
 * the chosen files, then loads whatever remains, so the fonts that were not chosen come back.
 */
#include "options/ui/del_font.h"

#include "app/core/data_file_entries.h"
#include "app/core/message_numbers.h"
#include "app/core/path_in_text.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/simpview.h"
#include "options/core/font_folder.h"
#include "platform/application_fonts.h"
#include "platform/checked_format.h"

#include <QListWidget>
#include <QVBoxLayout>

#include <filesystem>

CDelFont::CDelFont(CShare& share, QWidget* parent)
    : CDialogNw(kTemplateId, parent, false), m_share(share), m_pExplanation(new CSimpview(this)), m_pList(new QListWidget(this)) {
    m_nCaptionNumber = 18;
    auto* layout = new QVBoxLayout(this);
    m_pExplanation->setMinimumHeight(40);
    m_pExplanation->setMaximumHeight(56);
    layout->addWidget(m_pExplanation);
    m_pList->setProperty("controlId", 1844);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(m_pList, 1);
    // The OK button is captioned Delete, and the help button comes last.
    const DialogButtons buttons = AddDialogButtons(layout, HelpButton::Last, {}, {.text = vlm::ui_string::kDelete});
    m_pOk = buttons.ok;
    m_pCancel = buttons.cancel;
    m_pHelp = buttons.help;
    resize(360, 320);
}

// Takes the four entries from kFirstProgramFont on, keeps only each path's file name and
// upper-cases it.
std::vector<std::string> CDelFont::OwnFontNames(const CShare& share) {
    std::vector<std::string> names;
    for (int n = vlm::entry::kFirstProgramFont; n < vlm::entry::kFirstProgramFont + 4; ++n)
        names.push_back(QString::fromStdString(std::filesystem::path(share.FilePath(n)).filename().string()).toUpper().toStdString());
    return names;
}

void CDelFont::OnInitDialog() {
    CDialogNw::OnInitDialog();
    m_pExplanation->m_strText = vlm::controls::uiString(vlm::ui_string::kChooseFontsToRemove);
    m_pExplanation->ApplyUiLanguage();
    m_pExplanation->UpdateText();
    m_pList->clear();
    m_pList->setToolTip(vlm::controls::uiText(vlm::ui_string::kFontFiles));
    for (const std::string& name : vlm::options::removableFontFiles(m_share.m_folders.pathfont, OwnFontNames(m_share)))
        m_pList->addItem(QString::fromStdString(name));
    BuildMnemonics();
}

void CDelFont::accept() {
    // An empty list or an empty choice returns without closing the dialog.
    if (m_pList->count() == 0 || m_pList->selectedItems().isEmpty()) return;
    const std::string& folder = m_share.m_folders.pathfont;
    // A loaded font file is taken out of the program's fonts before it goes.
    for (const std::string& path : vlm::options::fontFiles(folder))
        vlm::removeApplicationFontFile(path);
    // Stops at the first file that is not a plain name or can't be removed, showing one message.
    // Any later chosen files stay, but the fonts are still reloaded and the dialog still closes.
    for (int row = 0; row < m_pList->count(); ++row) {
        if (!m_pList->item(row)->isSelected()) continue;
        const std::string name = m_pList->item(row)->text().toStdString();
        // The error_code form of remove doesn't throw. It also returns false when the file is
        // already gone.
        std::error_code ec;
        if (!vlm::options::isPlainFileName(name) || !std::filesystem::remove(std::filesystem::path(folder) / name, ec)) {
            m_share.MessBox(vlm::message::kFontFileNotRemoved);
            break;
        }
    }
    // Each file that fails to load gives its own message naming its path.
    for (const std::string& path : vlm::options::fontFiles(folder))
        if (!vlm::addApplicationFontFile(path))
            m_share.MessBox(vlm::message::kGivenText, vlm::formatChecked(m_share.UiString(vlm::ui_string::kFontNotAdded),
                                                {vlm::PathInText(m_share, path)}));
    CDialogNw::accept();
}
