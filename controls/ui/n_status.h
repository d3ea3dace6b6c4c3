#pragma once
// The six-pane status bar. Panes draw their texts themselves in text style 20
// (right-aligned unless the interface is English), each shortened with "..."
// inside its own sunken frame; a pane text that starts with a command number
// shows that command's status-bar text. The panes keep their order from the
// left in every language: only the texts read right to left.
#include <QStatusBar>

#include <array>
#include <string>

namespace vlm::controls {
class CNStatusPane;
}

class CNStatus : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kPanes = 6;
    // Shares of the base width (0.92 of the screen's width) by pane.
    static constexpr std::array<double, kPanes> kPaneShares{0.0, 0.18, 0.27, 0.10, 0.15, 0.30};

    explicit CNStatus(QWidget* parent = nullptr);
    // Pane widths from the base width (each share's product, fraction dropped).
    void SetPaneWidths(int baseWidth);
    // The base width for the primary screen: 0.92 of its full width.
    static int ScreenBaseWidth();
    // Any thread: the text reaches the pane through a queued call.
    void SetPaneText(int pane, const std::string& text);
    // The text a pane shows for its item text (program code).
    static std::string shownText(const std::string& itemText);
    std::string paneText(int pane) const;
    QWidget* Pane(int pane) const;
    int BaseWidth() const { return m_nBaseWidth; }

private:
    vlm::controls::CNStatusPane* m_panes[kPanes];
    int m_nBaseWidth = 0;
};
