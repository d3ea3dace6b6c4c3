#pragma once
// The six-pane status bar. Panes draw their texts themselves in text style 20
// (right-aligned unless the interface is English); a pane text that starts
// with a command number shows that command's status-bar text.
#include <QStatusBar>

#include <string>

class CNStatusPane;

class CNStatus : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kPanes = 6;
    explicit CNStatus(QWidget* parent = nullptr);
    // Any thread: the text reaches the pane through a queued call.
    void SetPaneText(int pane, const std::string& text);
    // The text a pane shows for its item text (program code).
    static std::string shownText(const std::string& itemText);
    std::string paneText(int pane) const;
    // A fixed width for a pane; 0 hides it.
    void SetPaneWidth(int pane, int width);
    QWidget* pane(int pane) const;

private:
    CNStatusPane* m_panes[kPanes];
};
