/*
 * Builds the search progress window and the general progress window, and carries worker updates
 * onto the widgets' thread. CProg's setters store each update in m_pending under m_pendingMutex.
 * They queue one applyPending call per batch, which takes the whole batch and sets only what was
 * given. Stop marks the lines as stopped and moves the shared search state from running to stop.
 * CPublicProg queues each range and position change on its own.
 */
#include "controls/ui/prog.h"

#include "app/core/command_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/core/control_services.h"
#include "platform/system_message.h"
#include "platform/thread_handoff.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// Runs f on the widget's thread after the current event; nothing once the
// widget is gone.
template <typename W, typename F>
void onGuiThread(W* widget, F f) {
    // The guard becomes null once the widget is deleted, so a call that runs afterwards does
    // nothing.
    QPointer<W> guard(widget);
    // The handoff is released before the call is queued and acquired at the start of the queued
    // call, before the guard is checked.
    vlm::handoff::release();
    QMetaObject::invokeMethod(
        widget,
        [guard, f] {
            vlm::handoff::acquire();
            if (guard) f(guard.data());
        },
        Qt::QueuedConnection);
}

}  // namespace

CProg::CProg(QWidget* parent, std::atomic<std::uint32_t>* searchState)
    : CDialogNw(kTemplateId, parent, false), m_pSearchState(searchState) {
    // A missing parent is reported, but the window is still built.
    if (!parent) vlm::showSystemMessage("Error", "Internal Error in  prog  line  (18) !");
    m_nCaptionNumber = 10;
    m_nCaptionButtons = 3;
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    group->setProperty("controlId", 1751);
    auto* lines = new QVBoxLayout(group);
    for (int i = 0; i < 4; ++i) {
        m_lines[i] = new CustomStatic(group, 1741 + i);
        // Each line is tall enough for one line of text style 22, plus 4 pixels.
        m_lines[i]->setMinimumHeight(vlm::controls::textStyleLineHeight(22) + 4);
        lines->addWidget(m_lines[i]);
    }
    layout->addWidget(group);
    auto* grid = new QGridLayout;
    const int labelIds[3] = {1745, 1746, 1747};
    // Bars in the order statements, books, combine, matching m_bars and barIndex whatever the
    // enum's numbers.
    const int barIds[3] = {BarStatements, BarBooks, BarCombine};
    for (int i = 0; i < 3; ++i) {
        m_labels[i] = new CustomStatic(this, labelIds[i]);
        m_labels[i]->setMinimumWidth(90);
        m_bars[i] = new QProgressBar(this);
        m_bars[i]->setProperty("controlId", barIds[i]);
        m_bars[i]->setTextVisible(false);
        m_bars[i]->setRange(0, 100);
        m_bars[i]->setValue(0);
        grid->addWidget(m_labels[i], i, 0);
        grid->addWidget(m_bars[i], i, 1);
    }
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    m_pOk = new CImageButtonWithStyle(this, 1);
    m_pStop = new CImageButtonWithStyle(this, 2);
    m_pHelp = new CImageButtonWithStyle(this, vlm::command::kHelpButton);
    for (auto* b : {m_pOk, m_pStop, m_pHelp}) {
        b->setMinimumSize(96, 28);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    // Stop runs OnCancel, as reject does, so closing the window also asks the search to stop.
    connect(m_pOk, &QPushButton::clicked, this, &CProg::OnOK);
    connect(m_pStop, &QPushButton::clicked, this, &CProg::OnCancel);
    connect(m_pHelp, &QPushButton::clicked, this, &CProg::OnHelp);
    ensureInitialised();
}

void CProg::OnInitDialog() {
    CDialogNw::OnInitDialog();
    m_pOk->setImageIndex(0);
    m_pOk->SetText(vlm::controls::uiString(vlm::ui_string::kOk));
    m_pStop->setImageIndex(1);
    m_pStop->SetText(vlm::controls::uiString(vlm::ui_string::kStop));
    m_pHelp->setImageIndex(2);
    m_pHelp->SetText(vlm::controls::uiString(vlm::ui_string::kHelp));
    const int labelTexts[3] = {vlm::ui_string::kStatementsLabel, vlm::ui_string::kBooksLabel, vlm::ui_string::kCombine};
    for (int i = 0; i < 3; ++i) m_labels[i]->SetText(vlm::controls::uiString(labelTexts[i]));
    for (auto* l : m_lines) l->m_nAlignment = 2;
    BuildMnemonics();
}

// Maps a bar's control id to its widget; an unknown id gives null.
QProgressBar* CProg::bar(int id) const {
    switch (id) {
    case BarStatements: return m_bars[0];
    case BarBooks: return m_bars[1];
    case BarCombine: return m_bars[2];
    default: return nullptr;
    }
}

// OK only hides the window and leaves the search state as it is.
void CProg::OnOK() { hide(); }

void CProg::OnCancel() {
    for (auto* l : m_lines) l->SetText(vlm::controls::uiString(vlm::ui_string::kStopped));
    if (!m_pSearchState) return;
    // compare_exchange turns only a running search (2) into 1 and leaves any other state, such as
    // a close already asked for (3). Without a state pointer, only the stopped text is shown.
    std::uint32_t running = 2;
    m_pSearchState->compare_exchange_strong(running, 1);
}

// The same mapping as bar(); -1 makes the setters drop the update.
int CProg::barIndex(int id) {
    switch (id) {
    case BarStatements: return 0;
    case BarBooks: return 1;
    case BarCombine: return 2;
    default: return -1;
    }
}

// Only the first update after an apply queues a call; later ones just overwrite m_pending. Here
// the caller's lock is given up before the queueing; on the early return it stays held until the
// caller's scope ends.
void CProg::schedule(std::unique_lock<std::mutex>& lock) {
    if (m_pending.scheduled) return;
    m_pending.scheduled = true;
    lock.unlock();
    onGuiThread(this, [](CProg* self) { self->applyPending(); });
}

void CProg::applyPending() {
    Pending p;
    {
        std::lock_guard lock(m_pendingMutex);
        // Moving the batch out and resetting it also clears scheduled, so new updates queue a
        // fresh call while these are applied outside the lock.
        p = std::move(m_pending);
        m_pending = {};
    }
    for (int i = 0; i < 4; ++i)
        if (p.lines[static_cast<std::size_t>(i)]) m_lines[i]->SetText(*p.lines[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (p.ranges[k]) m_bars[i]->setRange(p.ranges[k]->first, p.ranges[k]->second);
        // Range before position, so a position is set within the range given with it.
        if (p.positions[k]) m_bars[i]->setValue(*p.positions[k]);
    }
}

void CProg::setLine(int index, const std::string& text) {
    // Indices outside 0-3 are dropped.
    if (index < 0 || index >= 4) return;
    std::unique_lock lock(m_pendingMutex);
    m_pending.lines[static_cast<std::size_t>(index)] = text;
    schedule(lock);
}

void CProg::setBarRange(int id, int low, int high) {
    const int i = barIndex(id);
    if (i < 0) return;
    std::unique_lock lock(m_pendingMutex);
    // A new range comes before any position given after it.
    m_pending.ranges[static_cast<std::size_t>(i)] = std::pair{low, high};
    // A position queued before this range is dropped: setBarPos(id, 80) then setBarRange(id, 0,
    // 50) leaves only the range to apply.
    m_pending.positions[static_cast<std::size_t>(i)].reset();
    schedule(lock);
}

void CProg::setBarPos(int id, int pos) {
    const int i = barIndex(id);
    if (i < 0) return;
    std::unique_lock lock(m_pendingMutex);
    m_pending.positions[static_cast<std::size_t>(i)] = pos;
    schedule(lock);
}

void CProg::showFromAnyThread(bool show) {
    // Each show or hide is queued on its own, not merged into the pending batch.
    onGuiThread(this, [show](CProg* self) { self->setVisible(show); });
}

CPublicProg::CPublicProg(QWidget* parent) : CDialogNw(kTemplateId, parent, false) {
    m_nCaptionNumber = 48;
    auto* layout = new QVBoxLayout(this);
    m_pCounter = new CustomStatic(this, 1825);
    m_pCounter->setMinimumSize(280, vlm::controls::textStyleLineHeight(22) + 4);
    m_pBar = new QProgressBar(this);
    m_pBar->setProperty("controlId", 1831);
    m_pBar->setTextVisible(false);
    m_pBar->setRange(0, 100);
    m_pBar->setValue(0);
    layout->addWidget(m_pCounter);
    layout->addWidget(m_pBar);
    ensureInitialised();
}

void CPublicProg::OnInitDialog() {
    CDialogNw::OnInitDialog();
    m_pCounter->m_nAlignment = 2;
    BuildMnemonics();
}

void CPublicProg::setCounterText(const std::string& text) { m_pCounter->SetText(text); }

void CPublicProg::setRange(int low, int high) {
    // Every call queues its own update; nothing is merged as in CProg.
    onGuiThread(this, [low, high](CPublicProg* self) { self->m_pBar->setRange(low, high); });
}

void CPublicProg::setPos(int pos) {
    onGuiThread(this, [pos](CPublicProg* self) { self->m_pBar->setValue(pos); });
}
