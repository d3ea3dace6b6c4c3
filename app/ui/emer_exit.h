#pragma once
// The restore question after an interrupted run: lists the files whose
// rewrite did not finish; OK restores them from their backup copies.
#include <QDialog>

#include <string>
#include <vector>

class Cvlm1App;

class CEmerExit : public QDialog {
    Q_OBJECT
public:
    CEmerExit(Cvlm1App& app, std::vector<std::string> paths, QWidget* parent = nullptr);
    const std::vector<std::string>& paths() const { return m_paths; }
    // The display text: every path followed by "\r\n".
    std::string DisplayText() const;

private:
    std::vector<std::string> m_paths;
};

// Runs the dialog modally; true when OK was chosen.
bool askRestoreWithDialog(Cvlm1App& app, const std::vector<std::string>& paths);
