#pragma once
// What the dialog or page that holds a report list or tree hears from it:
// WM_COMMAND ids (the open command, the second parent command, import and export from a file,
// 1627 before and 1628 after a deletion) and the header's change of the current column.
// Which rows a deletion took out the list tells by its rowsRemoved signal.
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace vlm::controls {

// Command ids and private messages of the report list and its header.
enum ListCommand {
    // The open command most owners give their list (m_nOpenCommand), sent
    // on a double click or Ctrl+O; the id of a dialog's OK button.
    kCmdOwnerOpen = 1,
    kCmdOpen = 1600, kCmdExpandAll = 1601, kCmdSelectAll = 1602, kCmdFind = 1603, kCmdSaveAs = 1605,
    kCmdPrint = 1606, kCmdCut = 1607, kCmdCopy = 1608, kCmdPaste = 1609, kCmdInsertRow = 1610,
    kCmdDelete = 1611, kCmdEditCell = 1612, kCmdParent = 1613, kCmdImportFile = 1614, kCmdExportFile = 1615,
    kCmdHelp = 1616, kCmdBeforeDelete = 1627, kCmdAfterDelete = 1628,
    kCmdFirstColumn = 1720, kCmdLastColumn = 1734, kCmdCheckAll = 1735, kCmdUncheckAll = 1736,
    kCmdInvertChecks = 1737,
};

class ListOwner {
public:
    virtual ~ListOwner() = default;
    virtual void OnListCommand(QWidget* control, int commandId) {}
    // The header made column the current (sort) column.
    virtual void OnListColumnChanged(QWidget* control, int column) {}
    // An owner that carries out one of the list's own commands itself (its
    // own delete question and files) answers true; the list then does nothing.
    virtual bool TakeListCommand(QWidget* control, int commandId) { return false; }
};

// The dialogs a list or tree runs that belong to other parts of the program
// (find, record filter, export format, name entry, editor choice, printing).
// The defaults do without them: see each function.
class ListDialogs {
public:
    virtual ~ListDialogs() = default;
    // The save dialog; html is set from the chosen extension. Default: a file dialog.
    virtual std::optional<std::string> ChooseSaveFile(QWidget* parent, bool& html);
    // The format dialog before an export for printing: false cancels; OK
    // stores the choice in the export type. Default: CSelFormt.
    virtual bool ChooseExportFormat(QWidget* parent);
    // Room for an export in folder (10,485,760 bytes); false after the
    // message. Default: the shared services' free-space check.
    virtual bool CheckFreeSpace(const std::string& folder);
    // The record filter: false cancels; allRows is the all/selected choice.
    // Default: the installed record filter, or all rows where none is (the
    // kit's own tests, which have no search part; the program does not start
    // without one).
    virtual bool FilterRecords(QWidget* list, bool& allRows);
    // The name-entry dialog: the new text, or nothing on cancel.
    virtual std::optional<std::string> EnterName(QWidget* parent, const std::string& text, bool* folder, bool* child);
    // The find dialog run modally for an owner; answers true for IDOK.
    // Default: the installed find dialog, or nothing where none is (as for
    // the record filter).
    virtual bool RunFind(QWidget* owner);
    // The editor-selection dialog given an exported file. Default: nothing.
    virtual void ShowExportedFile(const std::string& path) {}
    // Prints a text file (entry 104). Default: nothing.
    virtual void PrintTextFile(const std::string& path) {}
};
ListDialogs& listDialogs();  // the program ends when none is registered
// True once the program installed its dialogs (the start checks it).
bool listDialogsRegistered();
// The program's find dialog, installed by the application (it belongs to the
// search part); empty removes it.
void setFindDialogRunner(std::function<bool(QWidget* owner)> runner);
bool findDialogRegistered();  // the start checks it
// The program's record filter, installed by the application (it belongs to
// the search part); empty removes it.
void setRecordFilterRunner(std::function<bool(QWidget* list, bool& allRows)> runner);
bool recordFilterRegistered();  // the start checks it
void setListDialogs(ListDialogs* dialogs);  // nullptr unregisters

}  // namespace vlm::controls
