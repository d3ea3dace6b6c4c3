#pragma once
// The formatted text control of the dialogs: a text in the program's code,
// plain or styled markup, read-only or editable, with find, find-all, the
// clipboard and the right-click menu of the menu-string table. The main frame
// keeps two of them as its tool-tip and help-tip windows.
#include "controls/core/list_menu.h"
#include "text/ui/styled_text_view.h"

namespace vlm::controls {
// The help window's found-topics list, which command 2005 fills.
class FoundTopics {
public:
    virtual ~FoundTopics() = default;
    virtual void ClearFoundTopics() = 0;
    // Adds every topic whose text holds the position, each once.
    virtual void AddFoundTopicAt(int position) = 0;
    virtual void FillFoundList() = 0;
};
}  // namespace vlm::controls

#include <array>
#include <string>
#include <vector>

class CSimpview : public vlm::text::CStyledTextView {
    Q_OBJECT
public:
    enum Command {
        kSelectAll = 1602, kFindDialog = 1603, kCut = 1607, kCopy = 1608, kPaste = 1609, kContextHelp = 1616,
    };
    // The context-menu commands the control carries out itself.
    static constexpr int kCommands[] = {kSelectAll, kFindDialog, kCut, kCopy, kPaste, kContextHelp};
    // Menu flags that also enable keys.
    enum MenuFlag { kFlagSelectAll = 2, kFlagFind = 3, kFlagCut = 9, kFlagCopy = 10, kFlagPaste = 11 };

    explicit CSimpview(QWidget* parent = nullptr);

    // English interface: left to right, English script defaults.
    void ApplyUiLanguage();
    // Shows the text member from its start; false when the layout failed.
    bool UpdateText();
    // A shown text that names files: each path framed in it
    // (app/core/path_in_text.h) reads left to right, also in a right-to-left
    // text. Not for a text the user edits: the isolates have no place in the
    // program's code.
    bool m_bFramedPathsLeftToRight = false;
    void GetText(std::string& out) const;

    // kFindDialog: the find dialog, run modally with this control as its
    // target.
    void OnFind();
    // Find commands on the application's find options (2002, 2003, 2009,
    // 2010); true when a match was selected.
    bool OnFindCommand(int command);
    // Forward from the find position (backward for FindPrev); with the
    // parent's items, the search goes on over the next (previous) item.
    bool FindNext(bool showStatus = true);
    bool FindPrev(bool showStatus = true);
    // Selects text[start, end) and shows it.
    void SelectFound(int start, int end);
    // Every match of the text (program code), in order.
    std::vector<std::string> FindAllMatches() const;
    // Command 2004: every item with a match (this text alone, or each of the
    // parent's items from its first) into the find dialog's output file
    // (HTML when it ends in .htm); false when nothing matched or the file
    // cannot be written.
    bool OnFindAll();
    // Command 2005: the end of every match into the help window's found topics.
    void OnFindTopics();
    void OnCommand(int command);
    // Whether a search may go on over the parent's other items.
    bool SearchesOtherItems() const;
    std::vector<vlm::controls::ListMenuItem> ContextMenuItems() const;
    // The selected characters (UTF-16).
    QString SelectedText() const;

    std::string m_strText;  // program code; UpdateText shows it
    std::array<int, vlm::controls::kMenuFlagCount> m_aMenuFlags{};
    int m_nFindPos = -1;
    int m_nMatchEnd = 0;
    std::string m_strExportSeparator;  // program code; written before every item a find-all exports
    // The parent shows its items one at a time in this control and answers
    // 2002/2003 (first/last item) and 2010/2009 (next/previous item, wrapping
    // round) on commandToParent; m_nFindAllLimit is how many it holds.
    bool m_bParentItems = false;
    bool m_bFindAllRunning = false;
    int m_nFindAllCount = 0;
    int m_nFindAllLimit = 1;
    bool m_bSilentSearch = false;  // the help window's topic search
    vlm::controls::FoundTopics* m_pFoundTopics = nullptr;

signals:
    // Enter and Escape of a read-only control (IDOK and IDCANCEL); 2002,
    // 2003, 2009 and 2010 ask the parent for its first, last, previous or
    // next item; other commands of the menu the control does not carry out.
    void enterPressed();
    void escapePressed();
    void commandToParent(int command);

protected:
    // 15 pixels kept free on the right for the caret (4 in a tip or without
    // a caret), one above and one below.
    QRect TextRect() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void TypeCharacters(const QString& typed);
    bool flag(int index) const { return m_aMenuFlags[static_cast<std::size_t>(index)] != 0; }
    bool search(int from, bool forward, bool showStatus);
    void prepareCommand(int command);
    void showContextMenu(const QPoint& at);
    bool m_bTextReset = false;
};
