#include "controls/ui/proppnew.h"

#include "app/core/command_numbers.h"
#include "controls/core/frame_link.h"
#include "controls/core/help_context.h"
#include "controls/core/layout_record_store.h"
#include "controls/ui/control_ids.h"
#include "controls/core/control_services.h"
#include "platform/le_bytes.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

using namespace vlm::controls;

CProppnew::CProppnew(int templateId, int, bool hasSplitter1983, bool hasSplitter1984)
    : m_bHasSplitter1983(hasSplitter1983), m_bHasSplitter1984(hasSplitter1984), m_nTemplateId(templateId) {
    setProperty("helpId", templateId);
    setFont(textStyleFont(19));
    LayoutRecordStore& store = layoutRecords();
    const auto take = [&store] {
        if (!store.settingsLoaded()) return -1;
        return store.takeSplitter().value_or(-1);
    };
    if (m_bHasSplitter1983) m_nSavedSplitter1983 = take();
    if (m_bHasSplitter1984) m_nSavedSplitter1984 = take();
    if (m_bHasSplitter1983 || m_bHasSplitter1984) EnrolForLayout(store);
}

CProppnew::~CProppnew() {
    // Gone before the close: what it last remembered (its own parts that
    // tell where the splitters are have gone already).
    m_bSplittersShown = false;
    LeaveLayoutOnDestruction();
}

std::string CProppnew::LayoutRecordsNow() {
    // A page never shown keeps the positions it was given.
    if (m_bSplittersShown) RememberSplitters();
    std::string records;
    if (m_bHasSplitter1983) vlm::appendU32(records, static_cast<std::uint32_t>(m_nSavedSplitter1983));
    if (m_bHasSplitter1984) vlm::appendU32(records, static_cast<std::uint32_t>(m_nSavedSplitter1984));
    return records;
}

bool CProppnew::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show && !m_bSplittersShown && (m_bHasSplitter1983 || m_bHasSplitter1984)) {
        m_bSplittersShown = true;
        // A page is shown at the size its hidden sheet last gave it and only
        // then laid out at the size it shows with: the saved positions go
        // where they were once that is done, not where a relayout of the
        // passing size would shift them.
        QTimer::singleShot(0, this, [this] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            ApplySavedSplitters();
        });
        // The main window may still settle its docks (a tab bar appears
        // under a sheet joined to another): a page resized meanwhile keeps
        // the saved positions instead of shifting them by its share, which
        // would move them a little at every start.
        m_bHoldingSaved = true;
        QTimer::singleShot(kSettleMs, this, [this] { m_bHoldingSaved = false; });
    }
    return handled;
}

void CProppnew::ensureInitialised() {
    if (m_bInitialised) return;
    m_bInitialised = true;
    OnInitDialog();
}

void CProppnew::OnInitDialog() {
    for (QWidget* w : findChildren<QWidget*>()) {
        const int id = controlIdOf(w);
        if (id == 1983 && m_bHasSplitter1983) m_rectSplitter1983 = w->geometry();
        if (id == 1984 && m_bHasSplitter1984) m_rectSplitter1984 = w->geometry();
    }
}

void CProppnew::BuildMnemonics() {
    if (m_mnemonics.empty()) m_mnemonics.build(this, false);
}

bool CProppnew::PreTranslateMessage(QKeyEvent* event) {
    KeyRules rules;
    rules.ignoreKeyUpWithCtrl = false;
    rules.headerTakesLetters = false;
    rules.beepOnAltUpNotFound = false;
    if (handleMnemonicKey(this, m_mnemonics, rules, event)) return true;
    if (event->type() == QEvent::KeyPress && event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_F1) {
            OnHelp();
            return true;
        }
        if (event->key() == Qt::Key_F2) {
            frameCommand(vlm::command::kSwitchInputLanguage);
            return true;
        }
    }
    return false;
}

void CProppnew::OnHelp() {
    g_nHelpControlId = 0;
    g_nHelpWindowId = m_nTemplateId;
    if (m_nTemplateId != 0) frameCommand(vlm::command::kContextHelp);
}

void CProppnew::RememberSplitters() {
    if (m_bHasSplitter1983) m_nSavedSplitter1983 = CurrentSplitter1983();
    if (m_bHasSplitter1984) m_nSavedSplitter1984 = CurrentSplitter1984();
}

void CProppnew::ApplySavedSplitters() {
    if (m_bHasSplitter1983 && m_nSavedSplitter1983 != -1) {
        m_nSplitterOffset = m_nSavedSplitter1983 - CurrentSplitter1983();
        if (m_nSplitterOffset != 0) MoveSplitter1983();
    }
    if (m_bHasSplitter1984 && m_nSavedSplitter1984 != -1) {
        m_nSplitterOffset = m_nSavedSplitter1984 - CurrentSplitter1984();
        if (m_nSplitterOffset != 0) MoveSplitter1984();
    }
}

void CProppnew::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isVisible()) {
        m_nClientWidth = width();
        m_nClientHeight = height();
        RelayoutControls();
        if (m_bHoldingSaved) ApplySavedSplitters();
    }
}

void CProppnew::mousePressEvent(QMouseEvent* event) {
    if (rightClickHelpIn(this, m_nTemplateId, event)) return;
    QWidget::mousePressEvent(event);
}
