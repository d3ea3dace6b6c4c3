#pragma once
// The formatted text control of the dialogs: a text in the program's code,
// plain or styled markup, read-only or editable, with find, find-all, the
// clipboard and the right-click menu of the menu-string table. The main frame
// keeps two of them as its tool-tip and help-tip windows.
#include "controls/core/list_menu.h"
#include "text/ui/styled_text_view.h"

#include <array>
#include <string>
#include <vector>

class CSimpview : public CStyledTextView {
    Q_OBJECT
public:
    enum Command {
        kSelectAll = 1602, kFindDialog = 1603, kCut = 1607, kCopy = 1608, kPaste = 1609, kContextHelp = 1616,
    };
    // Menu flags that also enable keys.
    enum MenuFlag { kFlagSelectAll = 2, kFlagFind = 3, kFlagCut = 9, kFlagCopy = 10, kFlagPaste = 11 };

    explicit CSimpview(QWidget* parent = nullptr);

    // English interface: left to right, English script defaults.
    void ApplyUiLanguage();
    // Shows the text member from its start; false when the layout failed.
    bool UpdateText();
    void GetText(std::string& out) const;

    // Find commands on the application's find options (2002, 2003, 2009,
    // 2010); true when a match was selected.
    bool OnFindCommand(int command);
    bool FindNext();
    bool FindPrev();
    // Selects text[start, end) and shows it.
    void SelectFound(int start, int end);
    // Every match of the text (program code), in order.
    std::vector<std::string> FindAllMatches() const;
    // Command 2004 over this control's own text: writes the find dialog's
    // output file (HTML when it ends in .htm) when the text holds a match;
    // false when there is none or the file cannot be written.
    bool OnFindAll();
    void OnCommand(int command);
    std::vector<vlm::controls::ListMenuItem> ContextMenuItems() const;
    // The selected characters (UTF-16).
    QString SelectedText() const;

    std::string m_strText;  // program code; UpdateText shows it
    std::array<int, vlm::controls::kMenuFlagCount> m_aMenuFlags{};
    int m_nFindPos = -1;
    std::string m_strExportSeparator;  // program code; written before every item a find-all exports

signals:
    // Enter and Escape of a read-only control (IDOK and IDCANCEL); 2009 and
    // 2010 ask the parent for its previous or next item; 1603 for the find dialog.
    void enterPressed();
    void escapePressed();
    void commandToParent(int command);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool flag(int index) const { return m_aMenuFlags[static_cast<std::size_t>(index)] != 0; }
    bool findFrom(int from, bool forward);
    void showContextMenu(const QPoint& at);
    bool m_bTextReset = false;
};
