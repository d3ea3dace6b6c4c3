#include "options/ui/explorer1.h"

#include <QFile>

#include <algorithm>

CExplorer1::CExplorer1(QWidget* parent, int controlId, std::function<QString(std::string_view)> decode)
    : QTextBrowser(parent), m_decode(std::move(decode)) {
    setProperty("controlId", controlId);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    m_basePointSize = font().pointSizeF() > 0 ? font().pointSizeF() : 10.0;
    connect(this, &QTextBrowser::anchorClicked, this, &CExplorer1::OnAnchorClicked);
}

bool CExplorer1::Navigate(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    setHtml(m_decode(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
    return true;
}

void CExplorer1::ExecWB(int command, int option, int percent) {
    if (command != kOpticalZoom || option != kDoNotPrompt) return;
    m_nZoom = percent;
    // The stored percentage may go far beyond what a text can show: the
    // drawn size stays readable.
    QFont f = document()->defaultFont();
    f.setPointSizeF(std::clamp(m_basePointSize * percent / 100.0, 2.0, 200.0));
    document()->setDefaultFont(f);
}

void CExplorer1::OnAnchorClicked(const QUrl& url) {
    const QString text = url.toString();
    if (m_beforeNavigate2) m_beforeNavigate2(text);
    // The navigation itself goes on: within the page, to its anchor.
    if (!url.fragment().isEmpty() && (url.scheme().isEmpty() || url.isRelative())) scrollToAnchor(url.fragment());
}
