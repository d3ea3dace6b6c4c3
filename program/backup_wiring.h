#pragma once
// The backup series in the running program: the frame's commands for the
// comment, subject and search-result backup dialogs (the first two with the
// exchange of all their backups as F6001.ZIP / F6002.ZIP), and the automatic
// comment and subject backups when their sheets close.

class CMainFrame;
namespace vlm::controls { class CBackupDialog; }
class Cvlm1App;

namespace vlm::program {

void wireBackups(Cvlm1App& app, CMainFrame& frame);

// The three dialogs, built and run modally; the frame's commands run them.
// true when a backup was restored.
bool runCommentBackups(Cvlm1App& app, CMainFrame& frame);
bool runSubjectBackups(Cvlm1App& app, CMainFrame& frame);
bool runResultBackups(Cvlm1App& app, CMainFrame& frame);

// Tests reach the dialog before it runs.
void setBackupDialogHook(void (*hook)(controls::CBackupDialog& dialog));

}  // namespace vlm::program
