#pragma once
// The help windows' browser: a QTextBrowser that follows no link itself.
// Navigate shows a page file in the program's 8-bit code; a clicked link
// reaches the owner's BeforeNavigate2 handler, and the page it names (an
// anchor of the shown page) is then scrolled to.
#include <QTextBrowser>

#include <functional>
#include <string>
#include <string_view>

class CExplorer1 : public QTextBrowser {
    Q_OBJECT
public:
    // The ExecWB command and option both help windows use.
    static constexpr int kOpticalZoom = 63, kDoNotPrompt = 2;
    // The body text's height in pixels at 100 percent.
    static constexpr int kNormalPixelSize = 16;

    CExplorer1(QWidget* parent, int controlId, std::function<QString(std::string_view)> decode);

    // Shows the page file; false when it cannot be read.
    bool Navigate(const std::string& path);
    // The optical zoom in percent (any other command is ignored).
    void ExecWB(int command, int option, int percent);
    int ZoomPercent() const { return m_nZoom; }

    std::function<void(const QString& url)> m_beforeNavigate2;

private:
    void OnAnchorClicked(const QUrl& url);

    std::function<QString(std::string_view)> m_decode;
    int m_nZoom = 100;
};
