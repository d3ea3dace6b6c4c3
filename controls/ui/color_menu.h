#pragma once
// Menus of the kit. Item captions are program-code texts whose first letters
// name the item's kind: "Bar", "Popup", "Nested" or none; a tab separates the
// command from its shortcut, which shows on the other side.
#include <QMenu>

#include <string>

class CColorMenu : public QMenu {
    Q_OBJECT
public:
    static constexpr int kSeparatorId = 20000;

    explicit CColorMenu(QWidget* parent = nullptr);
    // Appends a command (id) or, when submenu is given, a submenu; kSeparatorId is a separator.
    QAction* AppendItem(int id, const std::string& itemData, CColorMenu* submenu = nullptr);
    // The command id of an action (0 for separators and submenus).
    static int commandOf(const QAction* action);

    // An item caption without its kind prefix.
    static std::string stripKind(const std::string& itemData);

    // The enabled item whose mnemonic (the character after its first "&") is
    // the typed text: a Latin key types the letter of the Arabic or Farsi
    // keyboard while that is the typing language; English mnemonics compare
    // in lower case. Null when none has it.
    QAction* ActionForMnemonic(const QString& typed) const;

protected:
    // A typed mnemonic runs its item (or opens its submenu) in every interface
    // language; the captions are drawn whole, so Arabic words stay joined.
    void keyPressEvent(QKeyEvent* event) override;
};
