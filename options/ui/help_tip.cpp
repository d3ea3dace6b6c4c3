/*
 * Shows the context-help tip: a modal dialog that displays the help for one key in a browser, with
 * Back, Forward and Close. Each exec resets the history and calls ShowHelpKey for m_strKey.
 * ShowHelpKey builds the page from the contents window's head, HTML and tree keys, the
 * context-help index file and the interface language. It writes the page to temp2.htm, records the
 * key and shows the page at the contents window's zoom. A clicked link that names a topic becomes
 * the new key. The page is built from CHlpCont's loaded texts, so that window must have been
 * initialised first.
 */
#include "options/ui/help_tip.h"

#include "app/core/context_help_index.h"
#include "app/core/help_topic_key.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/image_button_with_style.h"
#include "options/ui/explorer1.h"
#include "options/ui/hlp_cont.h"
#include "platform/bounded_read.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <fstream>

CHelpTip::CHelpTip(CShare& share, CHlpCont& help, QWidget* parent)
    : CDialogNw(kTemplateId, parent, true), m_share(share), m_help(help) {
    m_nCaptionNumber = 7;
    // The browser turns the page's 8-bit bytes into Unicode through the shared conversion.
    m_pBrowser = new CExplorer1(this, 1791, [&share](std::string_view code) { return share.CodeToUnicode(code); });
    m_pBrowser->m_beforeNavigate2 = [this](const QString& url) { OnBeforeNavigate2(url); };
    m_pForward = new CImageButtonWithStyle(this, 1840);
    m_pBack = new CImageButtonWithStyle(this, 5001);
    m_pClose = new CImageButtonWithStyle(this, 2);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_pBrowser, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(m_pBack);
    row->addWidget(m_pForward);
    row->addStretch(1);
    row->addWidget(m_pClose);
    column->addLayout(row);
    connect(m_pBack, &QPushButton::clicked, this, &CHelpTip::OnBnClickedBack);
    connect(m_pForward, &QPushButton::clicked, this, &CHelpTip::OnBnClickedForward);
    // Close dismisses the modal run like Escape does, through reject.
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(440, 300);
}

void CHelpTip::OnInitDialog() {
    CDialogNw::OnInitDialog();
    m_pForward->SetText(m_share.UiString(vlm::ui_string::kNext));
    m_pBack->SetText(m_share.UiString(vlm::ui_string::kPrevious));
    m_pClose->SetText(m_share.UiString(vlm::ui_string::kClose));
    BuildMnemonics();
}

int CHelpTip::exec() {
    // The dialog is initialised before the history is reset, so the button texts and mnemonics are
    // in place for the first run.
    ensureInitialised();
    ResetHistory();
    ShowHelpKey();
    return CDialogNw::exec();
}

void CHelpTip::ShowHelpKey() {
    // The tip writes its own temp2.htm, which is not the contents window's temp.htm, so the two
    // windows never overwrite each other's page.
    const std::string path = m_share.m_folders.pathtemp + "temp2.htm";
    // A missing index file is read as an empty string, and the page is still built from the tree
    // and HTML.
    const std::string index = vlm::readWholeFile(m_share.FilePath(kContextIndex)).value_or(std::string());
    {
        std::ofstream page(path, std::ios::binary | std::ios::trunc);
        // When the page cannot be written, the key is neither recorded nor shown, and the buttons
        // keep their state.
        if (!page) return;
        page << vlm::HelpKeyPage(m_help.Head(), m_help.Html(), m_help.NodeKeys(), index, m_strKey, m_share.UiLanguage);
        if (!page.flush()) return;
    }
    // The key is recorded only once its page is on disk, so the history holds just keys that were
    // shown.
    m_history.Record(m_strKey, true);
    m_pBrowser->Navigate(path);
    // The zoom is taken from the contents window on every page, so the tip follows any change made
    // there.
    m_pBrowser->ExecWB(CExplorer1::kOpticalZoom, CExplorer1::kDoNotPrompt, m_help.m_nZoom);
    UpdateHistoryButtons();
}

void CHelpTip::OnBeforeNavigate2(const QString& url) {
    const std::string id = vlm::LinkedTopicId(url.toStdString());
    // A link without a topic id does nothing, because the browser follows no link itself.
    if (id.empty()) return;
    m_strKey = id;
    ShowHelpKey();
}

void CHelpTip::OnBnClickedBack() {
    // Back takes an entry only when Step yields one; Resume and the button update run in either
    // case.
    if (const auto* key = m_history.Step(-1)) {
        m_strKey = *key;
        ShowHelpKey();
    }
    m_history.Resume();
    UpdateHistoryButtons();
}

void CHelpTip::OnBnClickedForward() {
    if (const auto* key = m_history.Step(1)) {
        m_strKey = *key;
        ShowHelpKey();
    }
    m_history.Resume();
    UpdateHistoryButtons();
}

void CHelpTip::UpdateHistoryButtons() {
    m_pForward->setEnabled(m_history.CanForward());
    m_pBack->setEnabled(m_history.CanBack());
}
