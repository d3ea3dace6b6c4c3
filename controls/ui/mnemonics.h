#pragma once
// Keyboard mnemonics of the windows whose captions the program draws: the
// ampersand letters of their controls, collected once, and the lookup of a
// typed letter in the typing language.
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QKeyEvent;

namespace vlm::controls {

class MnemonicTable {
public:
    // Walks the controls of window in focus order (at most 200) and records
    // each control's first '&' letter; stops at the first control met twice.
    // With radioCaptions, radio buttons without native text give their
    // caption member too.
    void build(QWidget* window, bool radioCaptions);
    // Explicit entries (the sheet's buttons).
    void add(QWidget* control, std::uint8_t letter);
    bool empty() const { return controls_.empty(); }
    void clear();

    // The first control whose letter matches code: with the English typing
    // language either case, else the exact byte. nullptr when none.
    QWidget* find(std::uint8_t code) const;
    const std::string& letters() const { return letters_; }
    std::vector<QWidget*> controls() const;

private:
    std::vector<QPointer<QWidget>> controls_;
    std::string letters_;
};

// The caption the walk reads from a control: its native text, else the
// caption member of a self-drawn control; program code.
std::string mnemonicCaption(const QWidget* control, bool radioCaptions);

// Controls that take typed letters themselves: edits, combo boxes, lists,
// trees, text views (and list headers when withHeader).
bool takesLetters(const QWidget* focus, bool withHeader);

// "Clicks" a control as the space bar would; a control that cannot be
// clicked takes the focus.
void clickControl(QWidget* control);

// How the key steps of the dialogs, pages and sheets differ.
struct KeyRules {
    bool ignoreKeyUpWithCtrl = true;   // dialogs; pages and sheets do not
    bool headerTakesLetters = true;    // dialogs list the header class, pages do not
    bool beepOnAltUpNotFound = true;   // pages go on to the accelerators instead
    bool altLowerAlways = false;       // the sheet lower-cases whatever the language
    bool altDownFocuses = true;        // the sheet's Alt+key-down only swallows
};

// Alt with a key is the kit's own mnemonic: the platform's shortcuts from '&'
// in native texts must not click as well. Accepts such a shortcut override.
bool claimAltShortcut(QEvent* event);

// The mnemonic steps for one key event of a window. Answers true when the
// event is consumed.
bool handleMnemonicKey(QWidget* window, const MnemonicTable& table, const KeyRules& rules, QKeyEvent* event);

}  // namespace vlm::controls
