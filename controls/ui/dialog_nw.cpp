/*
 * CDialogNw is the kit's dialog base. It sets the help id, font and direction, and for resizable
 * dialogs it takes a saved placement and enrols for layout records. An application-wide event
 * filter sends key events at the dialog's focus to the Alt-shortcut claim and to
 * PreTranslateMessage, which handles mnemonics, F1 (help) and F2 (input language). setVisible runs
 * the one-time OnInitDialog before the first showing, then sets the caption, the placement (saved,
 * or the opening place) and the splitter offsets; hiding records the placement and splitter
 * positions. AddDialogButtons creates OK (id 1), Cancel (id 2) and an optional Help button, which
 * ShowDialogButtonTexts labels and keyPressEvent relies on.
 */
#include "controls/ui/dialog_nw.h"

#include "app/core/ui_string_numbers.h"
#include "app/core/command_numbers.h"
#include "controls/core/frame_link.h"
#include "controls/core/help_context.h"
#include "controls/ui/control_ids.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/opening_place.h"
#include "controls/core/control_services.h"
#include "controls/ui/window_placement_qt.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>

#include <array>
#include <utility>

namespace {

// Searches all descendants, not only direct children, and returns the first one in findChildren
// order that has the id; null when none has it.
QWidget* childWithId(QWidget* parent, int id) {
    for (QWidget* w : parent->findChildren<QWidget*>())
        if (vlm::controls::controlIdOf(w) == id) return w;
    return nullptr;
}

}  // namespace

CDialogNw::CDialogNw(int templateId, QWidget* parent, bool resizable, bool hasSplitter1983, bool hasSplitter1984)
    : QDialog(parent),
      m_bResizable(resizable),
      m_bHasSplitter1983(hasSplitter1983),
      m_bHasSplitter1984(hasSplitter1984),
      m_bParentless(parent == nullptr),
      m_nTemplateId(templateId) {
    // Children with no help id of their own find this one through helpIdOf.
    setProperty("helpId", templateId);
    setFont(vlm::controls::textStyleFont(19));
    setLayoutDirection(vlm::controls::englishInterface() ? Qt::LeftToRight : Qt::RightToLeft);
    if (!resizable) setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setSizeGripEnabled(resizable);
    if (resizable) {
        vlm::controls::LayoutRecordStore& store = layoutRecords();
        if (store.settingsLoaded()) {
            if (auto saved = store.takePlacement()) {
                m_placement = *saved;
                m_bSettingsPlacement = true;
                // Only a non-empty rectangle is placed as saved: a record with right equal to left
                // falls back to the opening place at showing.
                m_bPlaceAsSaved = m_placement.right > m_placement.left && m_placement.bottom > m_placement.top;
            }
        }
        EnrolForLayout(store);
    }
    // Filtering the whole application lets the dialog see keys sent to any of its children; the
    // destructor removes the filter.
    qApp->installEventFilter(this);
}

CDialogNw::~CDialogNw() {
    qApp->removeEventFilter(this);
    // Stores the rectangle edges that captureSplitterRects recorded, for the next dialog of this
    // kind.
    if (m_bHasSplitter1983) g_nLastSplitterPos1983 = m_rectSplitter1983.top();
    if (m_bHasSplitter1984) g_nLastSplitterPos1984 = m_rectSplitter1984.left();
    LeaveLayoutOnDestruction();
}

std::string CDialogNw::LayoutRecordsNow() {
    // A hidden dialog reports the placement captured when it was last hidden or initialised.
    if (isVisible()) capturePlacement();
    std::string records;
    m_placement.append(records);
    return records;
}

void CDialogNw::ensureInitialised() {
    if (m_bInitialised) return;
    // The flag is set before OnInitDialog, so a showing triggered from inside it does not
    // initialise twice.
    m_bInitialised = true;
    OnInitDialog();
}

// A modal run makes its window anew: the next one opens with its own
// opening steps. A modeless window keeps what its one opening set.
void CDialogNw::endOpening() {
    if (isModal()) m_bInitialised = false;
}

void CDialogNw::OnInitDialog() {
    // A caption number gives the English caption here; applyCaptionRule later replaces it outside
    // the English interface.
    if (m_nCaptionNumber >= 0) setWindowTitle(vlm::controls::toWide(vlm::controls::englishCaption(m_nCaptionNumber)));
    else setWindowTitle(vlm::controls::toWide(m_strOwnCaption));
    captureSplitterRects();
    // Without a settings placement, the first geometry becomes the record, so LayoutRecordsNow has
    // a value before any hide.
    if (m_bResizable && !m_bSettingsPlacement) m_placement = currentPlacement();
    ShowDialogButtonTexts();
}

void CDialogNw::ShowDialogButtonTexts() {
    // OK, Cancel and Help: UI strings and images 0, 1 and 2 unless OK looks otherwise.
    const std::pair<CImageButtonWithStyle*, OkLook> looks[] = {{m_dialogButtons.ok, m_okLook},
                                                               {m_dialogButtons.cancel, {vlm::ui_string::kCancel, 1}},
                                                               {m_dialogButtons.help, {vlm::ui_string::kHelp, 2}}};
    for (const auto& [button, look] : looks) {
        // Buttons that AddDialogButtons did not create, such as Help with HelpButton::None, are
        // skipped.
        if (!button) continue;
        button->SetText(vlm::controls::uiString(look.text));
        button->setImageIndex(look.image);
    }
}

void CDialogNw::BuildMnemonics() {
    // Built once; later calls keep the first mnemonic set.
    if (!m_mnemonics.empty()) return;
    const bool radioCaptions = !vlm::controls::englishInterface();
    m_mnemonics.build(this, radioCaptions);
}

void CDialogNw::applyCaptionRule() {
    // In the English interface a numbered caption keeps the title OnInitDialog gave it.
    if (m_nCaptionNumber >= 0 && vlm::controls::englishInterface()) return;
    const std::string& text = m_nCaptionNumber < 0 ? m_strOwnCaption : vlm::controls::caption(m_nCaptionNumber);
    // An empty numbered caption leaves the title unchanged, while an empty own caption clears it.
    if (text.empty() && m_nCaptionNumber >= 0) return;
    // Window managers draw the title bar: the caption is the title.
    if (!isMinimized()) setWindowTitle(vlm::controls::toWide(text));
}

void CDialogNw::setVisible(bool visible) {
    if (visible) {
        ensureInitialised();
        // A non-resizable dialog with a layout is locked to its layout's size.
        if (!m_bResizable && layout()) layout()->setSizeConstraint(QLayout::SetFixedSize);
        // Caption, splitters and placement are applied only when going from hidden to visible, not
        // on repeated show calls.
        if (!isVisible()) {
            applyCaptionRule();
            // For a parentless dialog the offsets are applied before the window appears.
            if (m_bParentless) applySplitterOffsets();
            // The first showing is where the last run left the dialog.
            if (std::exchange(m_bPlaceAsSaved, false)) placeAsSaved();
            else vlm::controls::applyOpeningPlace(this);
        }
    } else if (isVisible()) {
        // Hiding records the opening place, the placement and the splitter positions, then ends
        // the opening so a modal dialog initialises again.
        vlm::controls::rememberOpeningPlace(this);
        rememberOnHide();
        endOpening();
    }
    QDialog::setVisible(visible);
    // Laid out now: a pane splitter takes a position only once it has its size.
    if (visible && m_bSplittersGiven && !m_bRestoring) {
        // Cleared before applying, so the positions given through GiveSavedSplitter are applied at
        // most once. During RestoreWindowState they are applied there instead.
        m_bSplittersGiven = false;
        applySplitterOffsets();
    }
}

void CDialogNw::GiveSavedSplitter1983(int position) {
    m_nSavedSplitter1983 = position;
    // -1 means no saved position. Once any position is given the flag stays set until it is
    // applied, so giving -1 later does not clear it.
    m_bSplittersGiven = m_bSplittersGiven || position != -1;
}

void CDialogNw::GiveSavedSplitter1984(int position) {
    m_nSavedSplitter1984 = position;
    m_bSplittersGiven = m_bSplittersGiven || position != -1;
}

void CDialogNw::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The caption rule runs again on each activation change, so the title follows the localised
    // caption.
    if (event->type() == QEvent::ActivationChange) applyCaptionRule();
}

void CDialogNw::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Size changes before the first showing do not move the controls.
    if (isVisible()) {
        m_nClientWidth = width();
        m_nClientHeight = height();
        RelayoutControls();
    }
}

void CDialogNw::mousePressEvent(QMouseEvent* event) {
    // A right click anywhere in the dialog sets the help pair and is not passed to QDialog.
    if (vlm::controls::rightClickHelpIn(this, m_nTemplateId, event)) return;
    QDialog::mousePressEvent(event);
}

void CDialogNw::OnHelp() {
    // Control id 0 asks for the window's own help; a dialog with template 0 sends no command.
    g_nHelpControlId = 0;
    g_nHelpWindowId = m_nTemplateId;
    if (m_nTemplateId != 0) vlm::controls::frameCommand(vlm::command::kContextHelp);
}

void CDialogNw::OnSwitchInputLanguage() { vlm::controls::frameCommand(vlm::command::kSwitchInputLanguage); }

bool CDialogNw::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only events for widgets inside this dialog are considered, and only while it is shown.
    if (!widget || widget->window() != this || !isVisible()) return false;
    // The application filter sees an event once per receiver; take it at the
    // dialog's focus (the window may not be active yet).
    if (widget != focusWidget() && widget != this) return false;
    if (vlm::controls::claimAltShortcut(event)) return true;
    // A ShortcutOverride not claimed as an Alt shortcut goes on unchanged; only presses and
    // releases reach PreTranslateMessage.
    if (type == QEvent::ShortcutOverride) return false;
    return PreTranslateMessage(static_cast<QKeyEvent*>(event));
}

// Enter is the dialog's OK wherever the focus is: without a default button
// it clicks the OK control (id 1), as the system's dialog manager does.
void CDialogNw::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad Enter counts as Enter; any other modifier leaves the key to QDialog.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        bool hasDefault = false;
        for (const QPushButton* b : findChildren<QPushButton*>())
            if (b->isDefault() && b->isVisible()) hasDefault = true;
        if (!hasDefault) {
            if (auto* ok = qobject_cast<QAbstractButton*>(childWithId(this, 1)); ok && ok->isVisible()) {
                // When OK is visible but disabled, Enter is taken and does nothing.
                if (ok->isEnabled()) ok->click();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

bool CDialogNw::PreTranslateMessage(QKeyEvent* event) {
    // Mnemonics are tried first, on presses and releases alike.
    if (vlm::controls::handleMnemonicKey(this, m_mnemonics, vlm::controls::KeyRules{}, event)) return true;
    // F1 and F2 are handled only as unmodified presses; their releases return false.
    if (event->type() == QEvent::KeyPress && event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_F1) {
            OnHelp();
            return true;
        }
        if (event->key() == Qt::Key_F2) {
            OnSwitchInputLanguage();
            return true;
        }
    }
    return false;
}

void CDialogNw::captureSplitterRects() {
    if (m_bHasSplitter1983)
        if (QWidget* s = childWithId(this, 1983)) m_rectSplitter1983 = s->geometry();
    if (m_bHasSplitter1984)
        if (QWidget* s = childWithId(this, 1984)) m_rectSplitter1984 = s->geometry();
}

void CDialogNw::applySplitterOffsets() {
    if (m_bHasSplitter1983 && m_nSavedSplitter1983 != -1) {
        // For example, saved 240 and current 200 give an offset of 40 in m_nSplitterOffset before
        // MoveSplitter1983 is called; an offset of 0 moves nothing.
        m_nSplitterOffset = m_nSavedSplitter1983 - CurrentSplitter1983();
        if (m_nSplitterOffset != 0) MoveSplitter1983();
    }
    if (m_bHasSplitter1984 && m_nSavedSplitter1984 != -1) {
        m_nSplitterOffset = m_nSavedSplitter1984 - CurrentSplitter1984();
        if (m_nSplitterOffset != 0) MoveSplitter1984();
    }
}

void CDialogNw::capturePlacement() {
    m_placement = currentPlacement();
    // A dialog hidden while minimised is recorded as normal, so the next opening is not minimised.
    if (m_placement.showCmd == vlm::controls::PlacementRecord::kShowMinimized) m_placement.showCmd = vlm::controls::PlacementRecord::kShowNormal;
}

void CDialogNw::rememberOnHide() {
    if (m_bResizable) capturePlacement();
    // Splitter positions are read at hiding time so that the next showing of this dialog can
    // restore them.
    if (m_bHasSplitter1983) m_nSavedSplitter1983 = CurrentSplitter1983();
    if (m_bHasSplitter1984) m_nSavedSplitter1984 = CurrentSplitter1984();
}

vlm::controls::PlacementRecord CDialogNw::currentPlacement() const { return vlm::controls::placementOf(this); }

void CDialogNw::placeAsSaved() {
    const auto& p = m_placement;
    setGeometry(p.left, p.top, p.right - p.left, p.bottom - p.top);
    // The saved rectangle is set before maximising, so it stays the size that restoring goes back
    // to.
    if (p.showCmd == vlm::controls::PlacementRecord::kShowMaximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void CDialogNw::RestoreWindowState() {
    if (m_bFirstShow) {
        m_bFirstShow = false;
        // While this flag is set, setVisible leaves the given splitters alone, so they are applied
        // once, after the placement.
        m_bRestoring = true;
        // The showing takes the saved placement, maximised when it was left so.
        showNormal();
        m_bRestoring = false;
        // The splitters after the placement: their room depends on the size.
        if (m_bSettingsPlacement || m_bSplittersGiven) applySplitterOffsets();
        m_bSplittersGiven = false;
        return;
    }
    // Later calls maximise only a resizable dialog whose last placement was maximised.
    if (m_bResizable && m_placement.showCmd == vlm::controls::PlacementRecord::kShowMaximized) showMaximized();
    else showNormal();
}

CDialogNw::DialogButtons CDialogNw::AddDialogButtons(QBoxLayout* layout, HelpButton help, std::function<void()> onOk) {
    return AddDialogButtons(layout, help, std::move(onOk), OkLook{});
}

CDialogNw::DialogButtons CDialogNw::AddDialogButtons(QBoxLayout* layout, HelpButton help, std::function<void()> onOk,
                                                     OkLook okLook) {
    auto* row = new QHBoxLayout;
    // The ids 1 and 2 are the ones keyPressEvent and the mnemonic code look for as OK and Cancel.
    DialogButtons b{new CImageButtonWithStyle(this, 1), nullptr, nullptr};
    if (help == HelpButton::Middle) b.help = new CImageButtonWithStyle(this, vlm::command::kHelpButton);
    b.cancel = new CImageButtonWithStyle(this, 2);
    if (help == HelpButton::Last) b.help = new CImageButtonWithStyle(this, vlm::command::kHelpButton);
    const std::array<CImageButtonWithStyle*, 3> order =
        help == HelpButton::Middle ? std::array{b.ok, b.help, b.cancel} : std::array{b.ok, b.cancel, b.help};
    // With no Help button, a leading stretch pushes OK and Cancel to the row's trailing end.
    if (help == HelpButton::None) row->addStretch(1);
    for (auto* button : order) {
        if (!button) continue;
        button->setMinimumSize(96, 28);
        row->addWidget(button);
    }
    m_dialogButtons = b;
    m_okLook = okLook;
    ShowDialogButtonTexts();
    layout->addLayout(row);
    // A given onOk replaces accept, so the caller decides whether the dialog closes.
    if (onOk) connect(b.ok, &QPushButton::clicked, this, std::move(onOk));
    else connect(b.ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(b.cancel, &QPushButton::clicked, this, [this] { reject(); });
    if (b.help) connect(b.help, &QPushButton::clicked, this, &CDialogNw::OnHelp);
    return b;
}
