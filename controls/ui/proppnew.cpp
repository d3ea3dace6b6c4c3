#include "controls/ui/proppnew.h"

#include "app/core/command_numbers.h"
#include "controls/core/frame_link.h"
#include "controls/core/help_context.h"
#include "controls/core/layout_record_store.h"
#include "controls/ui/control_ids.h"
#include "controls/core/control_services.h"
#include "controls/ui/splitter_bar.h"
#include "platform/le_bytes.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSplitter>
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
    m_bHoldingSaved = m_nSavedSplitter1983 != -1 || m_nSavedSplitter1984 != -1;
}

CProppnew::~CProppnew() {
    // Gone before the close: what it last remembered (its own parts that
    // tell where the splitters are have gone already).
    m_bSplittersShown = false;
    LeaveLayoutOnDestruction();
}

std::string CProppnew::LayoutRecordsNow() {
    // A page never shown, or not yet seen where its saved positions put the
    // bars, keeps the positions it was given.
    if (m_bSplittersShown && !m_bHoldingSaved) RememberSplitters();
    std::string records;
    if (m_bHasSplitter1983) vlm::appendU32(records, static_cast<std::uint32_t>(m_nSavedSplitter1983));
    if (m_bHasSplitter1984) vlm::appendU32(records, static_cast<std::uint32_t>(m_nSavedSplitter1984));
    return records;
}

bool CProppnew::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (!m_bHasSplitter1983 && !m_bHasSplitter1984) return handled;
    if (event->type() == QEvent::Show) {
        m_bSplittersShown = true;
        FollowBarMoves();
        if (m_bHoldingSaved) HoldSavedSplitters();
    } else if (event->type() == QEvent::Hide && m_pSettled) {
        // Out of sight before it settled: the next showing holds them again.
        m_pSettled->stop();
    }
    return handled;
}

void CProppnew::HoldSavedSplitters() {
    // The page has just been laid out at the size it shows with (its own
    // showing shares a change of size between its panes): the saved
    // positions go where they were, once the layouts still pending are done.
    ApplySavedSplitters();
    QTimer::singleShot(0, this, [this] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (m_bHoldingSaved) ApplySavedSplitters();
    });
    // The main window may still settle its docks (a tab bar appears under a
    // sheet joined to another): a page resized meanwhile keeps the saved
    // positions instead of shifting them by its share. Once it has stayed in
    // sight that long, the bars are where the user sees them.
    if (!m_pSettled) {
        m_pSettled = new QTimer(this);
        m_pSettled->setSingleShot(true);
        m_pSettled->setInterval(kSettleMs);
        // A sheet behind another in the docks' tabs still counts as visible:
        // only a page some of which is on screen has been seen.
        connect(m_pSettled, &QTimer::timeout, this, [this] {
            if (isVisible() && !visibleRegion().isEmpty()) m_bHoldingSaved = false;
        });
    }
    m_pSettled->start();
}

void CProppnew::FollowBarMoves() {
    if (m_bFollowingBars) return;
    m_bFollowingBars = true;
    for (auto* bar : findChildren<SplitterBar*>())
        connect(bar, &SplitterBar::movedByUser, this, &CProppnew::BarMovedByUser);
    for (auto* splitter : findChildren<QSplitter*>())
        connect(splitter, &QSplitter::splitterMoved, this, &CProppnew::BarMovedByUser);
}

void CProppnew::BarMovedByUser() {
    // What the user chose is kept from now on, however soon after the showing.
    m_bHoldingSaved = false;
    if (m_pSettled) m_pSettled->stop();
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
        if (m_bHoldingSaved) {
            ApplySavedSplitters();
            // Raised from behind another sheet, the page is sized anew: it
            // settles from here.
            if (m_pSettled) m_pSettled->start();
        }
    }
}

void CProppnew::mousePressEvent(QMouseEvent* event) {
    if (rightClickHelpIn(this, m_nTemplateId, event)) return;
    QWidget::mousePressEvent(event);
}
