/*
 * Hosts a set of CProppnew pages behind a tab bar and a stacked widget, under a row of OK, Cancel,
 * Help and Apply buttons, and reports each button, the sheet's closing and a modeless sheet's
 * activation to the frame through frameSheetEvent. Pages are added with AddPage and are only
 * initialised when first shown or activated. OnInitDialog runs once, through ensureInitialised, on
 * the first show. When placement is remembered, a placement record is taken from the layout store
 * at construction, captured again on hide, and handed back through LayoutRecordsNow. Key events of
 * the whole application pass through eventFilter: a page gets them first, then the sheet's
 * mnemonics and F1/F2.
 */
#include "controls/ui/all_controls_sheet.h"

#include "app/core/ccrc.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/command_numbers.h"
#include "controls/core/frame_link.h"
#include "controls/core/help_context.h"
#include "controls/ui/control_ids.h"
#include "controls/ui/en_tab_ctrl.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/opening_place.h"
#include "controls/core/control_services.h"
#include "controls/ui/proppnew.h"
#include "controls/ui/window_placement_qt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStackedWidget>

using namespace vlm::controls;

namespace {

constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 28;

}  // namespace

// The constructor reads characters 0 to 3 of this string as the mnemonics of OK, Cancel, Help and
// Apply, so every set must hold at least four bytes.
std::string CAllControlsSheet::letterSet(int uiLanguage) {
    switch (uiLanguage) {
    case vlm::kLangFarsi: return "\xCA\xC7\xD1\xDA";
    case vlm::kLangEnglish: return "ocha";
    default: return "\xE3\xE1\xDA\xD8";
    }
}

// The caption argument is unused; the title comes from m_nCaptionNumber in OnInitDialog and
// setVisible.
CAllControlsSheet::CAllControlsSheet(const std::string&, bool rememberPlacement, QWidget* parent, int firstPage)
    : QDialog(parent),
      m_nActivePage(firstPage),
      m_bRemember(rememberPlacement),
      m_pTabs(new CEnTabCtrl(this)),
      m_pStack(new QStackedWidget(this)),
      m_pOk(new CImageButtonWithStyle(this, IdOk)),
      m_pCancel(new CImageButtonWithStyle(this, IdCancel)),
      m_pHelp(new CImageButtonWithStyle(this, IdHelp)),
      m_pApply(new CImageButtonWithStyle(this, IdApply)) {
    setFont(textStyleFont(19));
    // A sheet that does not remember its placement keeps a fixed size.
    if (!m_bRemember) setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    if (m_bRemember) {
        LayoutRecordStore& store = layoutRecords();
        // Placements are taken from the store in turn, so each remembering sheet gets the next
        // saved record; with none saved, OnInitDialog captures the current placement instead.
        if (store.settingsLoaded())
            if (auto saved = store.takePlacement()) {
                m_placement = *saved;
                m_bSettingsPlacement = true;
            }
        // Enrolled sheets are asked for LayoutRecordsNow when the layout is saved.
        EnrolForLayout(store);
    }
    const std::string letters = letterSet(uiLanguage());
    int i = 0;
    for (CImageButtonWithStyle* b : {m_pOk, m_pCancel, m_pHelp, m_pApply})
        m_mnemonics.add(b, static_cast<std::uint8_t>(letters[static_cast<std::size_t>(i++)]));
    connect(m_pOk, &QPushButton::clicked, this, &CAllControlsSheet::OnButtonOk);
    // Enter on a page's box or edit is the sheet's OK, never a page's button.
    m_pOk->setDefault(true);
    connect(m_pCancel, &QPushButton::clicked, this, &CAllControlsSheet::OnButtonCancel);
    connect(m_pApply, &QPushButton::clicked, this, &CAllControlsSheet::OnButtonApply);
    connect(m_pHelp, &QPushButton::clicked, this, [this] {
        if (CProppnew* p = activePage()) p->OnHelp();
    });
    // The index is checked because the tab bar reports -1 when it has no tabs; a page is
    // initialised lazily on its first selection.
    connect(m_pTabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && index < pageCount()) {
            m_pStack->setCurrentIndex(index);
            page(index)->ensureInitialised();
        }
    });
    resize(520, 400);
    // The filter sees every key event of the application; eventFilter keeps only those aimed at
    // this sheet.
    qApp->installEventFilter(this);
}

CAllControlsSheet::~CAllControlsSheet() {
    qApp->removeEventFilter(this);
    frameSheetEvent(SheetEvent::Closed, handle(), 0);
    LeaveLayoutOnDestruction();
    // The sheet owns its pages: all are taken out of the stack first and then deleted here.
    for (CProppnew* p : m_pages) p->setParent(nullptr);
    for (CProppnew* p : m_pages) delete p;
}

void CAllControlsSheet::capturePlacement() {
    PlacementRecord p = placementOf(this);
    // A docked sheet is placed by the main window's dock state; its record
    // keeps its place in the file's order and tells where its dock stood
    // when it was last in view (a dock behind another's tab is not).
    if (!isWindow()) {
        // A docked sheet's rectangle is its parent dock's rectangle in global coordinates; when
        // the dock is hidden the previous record is kept.
        const QWidget* dock = parentWidget() ? parentWidget() : this;
        if (dock->visibleRegion().isEmpty()) return;
        const QRect on(dock->mapToGlobal(QPoint(0, 0)), dock->size());
        p = PlacementRecord{};
        p.left = on.left();
        p.top = on.top();
        p.right = on.left() + on.width();
        p.bottom = on.top() + on.height();
    }
    // A minimised sheet is recorded as normal, so the next start never opens it minimised.
    if (p.showCmd == PlacementRecord::kShowMinimized) p.showCmd = PlacementRecord::kShowNormal;
    m_placement = p;
}

std::string CAllControlsSheet::LayoutRecordsNow() {
    if (isVisible()) capturePlacement();
    std::string records;
    m_placement.append(records);
    return records;
}

void CAllControlsSheet::AddPage(CProppnew* page) {
    m_pages.push_back(page);
    m_pStack->addWidget(page);
}

CProppnew* CAllControlsSheet::activePage() const {
    const int i = activeIndex();
    return i >= 0 && i < pageCount() ? page(i) : nullptr;
}

int CAllControlsSheet::activeIndex() const { return m_pStack->currentIndex(); }

void CAllControlsSheet::setActivePage(int index) {
    // Out-of-range indexes are ignored, including -1 for an empty sheet.
    if (index < 0 || index >= pageCount()) return;
    page(index)->ensureInitialised();
    // Setting the tab also fires currentChanged, which sets the stack too; the explicit
    // setCurrentIndex covers the case where the tab was already current.
    if (m_pTabs->currentIndex() != index) m_pTabs->setCurrentIndex(index);
    m_pStack->setCurrentIndex(index);
}

void CAllControlsSheet::ensureInitialised() {
    if (m_bInitialised) return;
    m_bInitialised = true;
    OnInitDialog();
}

void CAllControlsSheet::OnInitDialog() {
    // Layout direction follows the interface language, and RelayoutButtons mirrors its geometry
    // from it.
    setLayoutDirection(englishInterface() ? Qt::LeftToRight : Qt::RightToLeft);
    for (CProppnew* p : m_pages) m_pTabs->addCaptionTab(p->m_nCaptionNumber);
    m_pOk->setImageIndex(0);
    m_pCancel->setImageIndex(1);
    m_pHelp->setImageIndex(2);
    m_pOk->SetText(uiString(m_nOkCaptionNumber));
    m_pCancel->SetText(uiString(vlm::ui_string::kCancel));
    m_pHelp->SetText(uiString(vlm::ui_string::kHelp));
    m_pApply->SetText(uiString(vlm::ui_string::kApply));
    // The English caption is used here; setVisible replaces it with the localised caption for
    // other interfaces.
    setWindowTitle(toWide(englishCaption(m_nCaptionNumber)));
    if (m_bRemember && !m_bSettingsPlacement) capturePlacement();
    setActivePage(m_nActivePage);
    RelayoutButtons();
}

void CAllControlsSheet::setVisible(bool visible) {
    if (visible) {
        ensureInitialised();
        // A minimised window keeps the title it already has.
        if (!englishInterface())
            if (!isMinimized()) setWindowTitle(toWide(caption(m_nCaptionNumber)));
        // The opening place is applied only on a hidden-to-shown change, not on repeated show
        // calls.
        if (!isVisible()) applyOpeningPlace(this);
    } else if (isVisible()) {
        rememberOpeningPlace(this);
        if (m_bRemember) capturePlacement();
        // Each page's splitter positions are recorded before the sheet hides.
        forEachPageFromLast(&CProppnew::RememberSplitters);
    }
    QDialog::setVisible(visible);
}

// Walks the pages from last to first, activating each one so it is initialised before step runs on
// it, and then restores the page that was active.
void CAllControlsSheet::forEachPageFromLast(void (CProppnew::*step)()) {
    const int active = activeIndex();
    for (int i = pageCount() - 1; i >= 0; --i) {
        setActivePage(i);
        (page(i)->*step)();
    }
    setActivePage(active);
}

void CAllControlsSheet::RestoreLayout() {
    // On the first show only the saved placement is applied; after that a sheet last captured
    // maximised is shown maximised again.
    if (m_bFirstShow) {
        m_bFirstShow = false;
        showNormal();
        if (m_bSettingsPlacement && m_bRemember) applyPlacement(this, m_placement);
    } else if (m_bRemember && m_placement.showCmd == PlacementRecord::kShowMaximized) {
        showMaximized();
    } else {
        showNormal();
    }
    forEachPageFromLast(&CProppnew::ApplySavedSplitters);
}

void CAllControlsSheet::RelayoutButtons() {
    const int w = width();
    const int h = height();
    // Too small to lay out: with w < 100 or h < 150 the geometry is left as it is.
    if (w < 100 || h < 150) return;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int tabHeight = m_pTabs->sizeHint().height();
    const auto mirrored = [&](int x, int width) { return rtl ? w - x - width : x; };
    m_pTabs->setGeometry(mirrored(6, w - 12), 6, w - 12, tabHeight);
    // The stack fills the space between the tabs and the button row: height h - 28 - 30 -
    // tabHeight.
    m_pStack->setGeometry(mirrored(10, w - 20), 6 + tabHeight + 4, w - 20, h - kButtonHeight - 30 - tabHeight);
    // OK, Cancel, Apply, Help from the leading side of the row's end.
    int x = w - 8;
    // With w = 520 the buttons get x = 416 (Help), 314 (Apply), 212 (Cancel) and 110 (OK), 6
    // pixels apart; right to left, mirrored turns Help's x into 520 - 416 - 96 = 8.
    for (CImageButtonWithStyle* b : {m_pHelp, m_pApply, m_pCancel, m_pOk}) {
        x -= kButtonWidth;
        b->setGeometry(mirrored(x, kButtonWidth), h - kButtonHeight - 8, kButtonWidth, kButtonHeight);
        x -= 6;
    }
}

CImageButtonWithStyle* CAllControlsSheet::button(int id) const {
    switch (id) {
    case IdOk: return m_pOk;
    case IdCancel: return m_pCancel;
    case IdHelp: return m_pHelp;
    case IdApply: return m_pApply;
    default: return nullptr;
    }
}

void CAllControlsSheet::OnButtonOk() {
    m_nActivePage = activeIndex();
    // A nonzero answer from the frame closes a modal sheet; a modeless sheet stays open whatever
    // the answer.
    const long long answer = frameSheetEvent(SheetEvent::Ok, handle(), m_nActivePage);
    if (answer != 0 && !m_bModeless) done(QDialog::Accepted);
}

void CAllControlsSheet::OnButtonCancel() {
    m_nActivePage = activeIndex();
    frameSheetEvent(SheetEvent::Cancelled, handle(), m_nActivePage);
    // Escape comes here through reject(), so a modeless sheet hides instead of ending.
    if (m_bModeless) hide();
    else done(QDialog::Rejected);
}

void CAllControlsSheet::OnButtonApply() {
    m_nActivePage = activeIndex();
    // Apply only reports to the frame; the sheet stays as it is.
    frameSheetEvent(SheetEvent::Applied, handle(), m_nActivePage);
}

void CAllControlsSheet::OnHelp() {
    CProppnew* p = activePage();
    showContextHelp(p ? p->templateId() : 0, 0);
}

void CAllControlsSheet::closeEvent(QCloseEvent* event) {
    if (m_bModeless) {
        // The close is ignored and the sheet is hidden, so a modeless sheet survives its close
        // box.
        event->ignore();
        hide();
        return;
    }
    QDialog::closeEvent(event);
}

void CAllControlsSheet::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !m_bModeless) return;
    // The platform may repeat an activation change; the frame hears each change once.
    const bool active = isActiveWindow();
    if (active == m_bReportedActive) return;
    m_bReportedActive = active;
    // Deactivation is posted rather than sent, and is skipped while lists are filling.
    if (active) frameActiveBookChanged(handle());
    else if (!listsFilling())
        postFrameSheetEvent(SheetEvent::Deactivated, handle(), 0);
}

void CAllControlsSheet::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Resizes before the first show are left to OnInitDialog's RelayoutButtons.
    if (isVisible()) RelayoutButtons();
}

void CAllControlsSheet::mousePressEvent(QMouseEvent* event) {
    // A right click only notes the context-help target (the page's template and the control under
    // the cursor) and is not passed on.
    if (event->button() == Qt::RightButton) {
        QWidget* child = childAt(event->position().toPoint());
        CProppnew* p = activePage();
        noteContextHelp(p ? p->templateId() : 0, child ? controlIdOf(child) : 0);
        return;
    }
    QDialog::mousePressEvent(event);
}

void CAllControlsSheet::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad modifier is masked out, so keypad Enter counts like Return.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && mods == Qt::NoModifier && qobject_cast<CListCtrlEx*>(focusWidget()) && m_pOk->isVisible() &&
        m_pOk->isEnabled()) {
        event->accept();
        OnButtonOk();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CAllControlsSheet::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Only key presses, releases and shortcut overrides are taken; every other event passes
    // through.
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this || !isVisible()) return false;
    // Taken at the sheet's own focus: the window may not be active yet.
    if (widget != focusWidget() && widget != this) return false;
    if (claimAltShortcut(event)) return true;
    // A shortcut override not claimed as an Alt shortcut is left to Qt, so the key still arrives
    // as a key press.
    if (type == QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    CProppnew* p = activePage();
    if (p && p->isAncestorOf(widget)) {
        if (p->PreTranslateMessage(key)) return true;
        // Inside a page the page's keys come first: Shift+F1 and Ctrl+F1 reach no handler.
        if (key->key() == Qt::Key_F1) return true;
    }
    return PreTranslateMessage(key);
}

bool CAllControlsSheet::PreTranslateMessage(QKeyEvent* event) {
    KeyRules rules;
    rules.ignoreKeyUpWithCtrl = false;
    rules.headerTakesLetters = false;
    rules.altLowerAlways = true;
    rules.altDownFocuses = false;
    if (handleMnemonicKey(this, m_mnemonics, rules, event)) return true;
    if (event->type() == QEvent::KeyPress && event->key() == Qt::Key_F1) {
        OnHelp();
        return true;
    }
    // F1 opens help with any modifiers, while F2 switches the input language only when no modifier
    // is held.
    if (event->type() == QEvent::KeyPress && event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        frameCommand(vlm::command::kSwitchInputLanguage);
        return true;
    }
    return false;
}
