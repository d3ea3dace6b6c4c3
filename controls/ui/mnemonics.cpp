/*
 * Finds and runs the keyboard mnemonics of windows whose controls may draw their own captions.
 * MnemonicTable::build walks the window's focus chain once and records each control with the
 * letter after the first '&' in its caption. handleMnemonicKey then turns each Alt+key or bare
 * key-up into a code, looks it up with find, and clicks or focuses the control it names. The table
 * holds QPointers, so a control destroyed after the walk comes back as nullptr and counts as
 * unusable. claimAltShortcut has to accept the ShortcutOverride that precedes the press, so the
 * platform's own '&' shortcuts stay quiet.
 */
#include "controls/ui/mnemonics.h"

#include "app/core/ccrc.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/core/control_services.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_ctrl_hd.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/simpview.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vlm::controls {

std::string mnemonicCaption(const QWidget* control, bool radioCaptions) {
    QString native;
    if (const auto* b = qobject_cast<const QAbstractButton*>(control)) native = b->text();
    else if (const auto* l = qobject_cast<const QLabel*>(control)) native = l->text();
    else if (const auto* g = qobject_cast<const QGroupBox*>(control)) native = g->title();
    // Native text wins. The self-drawn classes are only asked when the native widget's text is
    // empty; native text is converted to program code with toCode.
    if (!native.isEmpty()) return toCode(native);
    if (const auto* b = qobject_cast<const CImageButtonWithStyle*>(control)) return b->caption();
    if (const auto* c = qobject_cast<const CCustomCheck*>(control)) return c->caption();
    if (radioCaptions)
        if (const auto* r = qobject_cast<const CCustomRadio*>(control)) return r->caption();
    return {};
}

void MnemonicTable::clear() {
    controls_.clear();
    letters_.clear();
}

void MnemonicTable::add(QWidget* control, std::uint8_t letter) {
    controls_.emplace_back(control);
    letters_.push_back(static_cast<char>(letter));
}

void MnemonicTable::build(QWidget* window, bool radioCaptions) {
    QWidget* first = window->nextInFocusChain();
    if (!first || first == window) return;
    QWidget* w = first;
    // The walk ends after 200 steps, at a null widget, or when the chain leads back to the window
    // itself, so a broken or circular chain cannot loop forever.
    for (int i = 0; i < 200 && w && w != window; ++i) {
        // Controls of other top-level windows that share the chain are passed over.
        if (w->window() == window) {
            const std::string caption = mnemonicCaption(w, radioCaptions);
            const std::size_t amp = caption.find('&');
            // An '&' as the last character has no letter after it, so it records nothing.
            if (amp != std::string::npos && amp + 1 < caption.size()) {
                // Meeting an already recorded control means the chain has wrapped, and the whole
                // walk ends there. Entries made earlier through add count as recorded too.
                for (const auto& known : controls_)
                    if (known == w) return;
                add(w, static_cast<std::uint8_t>(caption[amp + 1]));
            }
        }
        w = w->nextInFocusChain();
        // Back at the first control means one full round is done.
        if (w == first) break;
    }
}

QWidget* MnemonicTable::find(std::uint8_t code) const {
    const bool english = typingLanguage() == kLangEnglish;
    for (std::size_t i = 0; i < letters_.size(); ++i) {
        const auto letter = static_cast<std::uint8_t>(letters_[i]);
        // With English, a typed 's' finds a control recorded as 'S'. Other typing languages
        // compare the bytes unchanged.
        const bool match = english ? std::tolower(letter) == std::tolower(code) : letter == code;
        if (match) return controls_[i];
    }
    return nullptr;
}

std::vector<QWidget*> MnemonicTable::controls() const {
    std::vector<QWidget*> out;
    // Each QPointer converts on the way out, so a destroyed control appears as nullptr.
    for (const auto& c : controls_) out.push_back(c);
    return out;
}

bool takesLetters(const QWidget* focus, bool withHeader) {
    if (!focus) return false;
    // Headers, including the kit's header list, take letters only when the caller asks, as with
    // KeyRules::headerTakesLetters.
    if (qobject_cast<const QHeaderView*>(focus) || qobject_cast<const CListCtrlHd*>(focus)) return withHeader;
    // The kit's own edit, report list (trees included) and formatted text.
    if (qobject_cast<const CNewEdit*>(focus) || qobject_cast<const CListCtrlEx*>(focus) ||
        qobject_cast<const CSimpview*>(focus))
        return true;
    return qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QTextEdit*>(focus) ||
           qobject_cast<const QPlainTextEdit*>(focus) || qobject_cast<const QComboBox*>(focus) ||
           qobject_cast<const QAbstractItemView*>(focus) || qobject_cast<const QAbstractSpinBox*>(focus) ||
           focus->property("takesLetters").toBool();
}

void clickControl(QWidget* control) {
    // Buttons get a real click, with its clicked signal. Any other control only takes the focus.
    if (auto* b = qobject_cast<QAbstractButton*>(control)) b->click();
    else control->setFocus(Qt::ShortcutFocusReason);
}

bool claimAltShortcut(QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Only Alt with a key that yields a character is claimed. Alt alone, or Alt with a key that
    // has no character, keeps the platform's handling.
    if (!(key->modifiers() & Qt::AltModifier) || characterOfKey(virtualKeyOf(*key)) == 0) return false;
    event->accept();
    return true;
}

namespace {

// A control the user cannot see (hidden itself or inside a hidden part of its
// window) is as out of reach by its letter as a disabled one.
bool runsByMnemonic(const QWidget* control) {
    return control && control->isEnabled() && control->isVisibleTo(control->window());
}

}  // namespace

bool handleMnemonicKey(QWidget* window, const MnemonicTable& table, const KeyRules& rules, QKeyEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    const Qt::KeyboardModifiers mods = event->modifiers();
    const std::uint16_t vk = virtualKeyOf(*event);
    // The window's own focus: keys typed the moment a dialog opens can reach
    // it before the window system has made it the active window, and a
    // letter meant for its edit must not click a button then.
    QWidget* focus = window ? window->focusWidget() : QApplication::focusWidget();

    if (mods & Qt::AltModifier) {
        char16_t ch = characterOfKey(vk);
        // Only printable ASCII is changed. In a non-English typing language, Alt+S becomes 's' and
        // then passes through latinToLocal before the lookup.
        if (ch >= 33 && ch <= 126) {
            const bool map = typingLanguage() != kLangEnglish;
            if (map || rules.altLowerAlways) ch = static_cast<char16_t>(std::tolower(ch));
            if (map) ch = latinToLocal(ch);
        }
        // A key with no character leaves the event to others.
        if (ch == 0) return false;
        QWidget* found = table.find(static_cast<std::uint8_t>(ch));
        const bool usable = runsByMnemonic(found);
        // The key-down is swallowed whether or not a control was found. The click waits for the
        // key-up.
        if (press) {
            if (usable && rules.altDownFocuses) found->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        // On key-up, a code of 32 or less is passed on even with Alt held.
        if (ch <= 32) return false;
        if (usable) {
            clickControl(found);
            return true;
        }
        // With beepOnAltUpNotFound off, an unmatched letter is passed on unconsumed, so pages can
        // try their accelerators.
        if (!rules.beepOnAltUpNotFound) return false;
        QApplication::beep();
        return true;
    }

    if (!press) {
        // Key-ups of Space and lower virtual keys, Enter among them, stay with the focus. With
        // ignoreKeyUpWithCtrl, a Ctrl chord stays too.
        if ((rules.ignoreKeyUpWithCtrl && (mods & Qt::ControlModifier)) || vk == 0x0D || vk <= 0x20) return false;
        // An edit, list or similar control gets the letter as typing, not as a mnemonic.
        if (takesLetters(focus, rules.headerTakesLetters)) return false;
        const std::uint8_t code = keyToCode(vk, mods & Qt::ShiftModifier);
        if (code <= 32) return false;
        QWidget* found = table.find(code);
        if (runsByMnemonic(found)) {
            clickControl(found);
            return true;
        }
        // An unmatched letter beeps but still returns false, so the event travels on.
        QApplication::beep();
        return false;
    }

    // A typed character outside the controls that take letters goes nowhere.
    const QString text = event->text();
    // Here headers count as not taking letters, whatever the rules say. A focused button also lets
    // the character through.
    if (!(mods & Qt::ControlModifier) && text.size() == 1 && text[0].unicode() > 32 &&
        !takesLetters(focus, false) && !qobject_cast<QAbstractButton*>(focus))
        return true;
    return false;
}

}  // namespace vlm::controls
