#include "options/ui/explorer1.h"

#include "platform/bounded_read.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

CExplorer1::CExplorer1(QWidget* parent, int controlId, std::function<QString(std::string_view)> decode)
    : QTextBrowser(parent), m_decode(std::move(decode)) {
    setProperty("controlId", controlId);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    ExecWB(kOpticalZoom, kDoNotPrompt, m_nZoom);
    connect(this, &QTextBrowser::anchorClicked, this, &CExplorer1::OnAnchorClicked);
}

namespace {

// A named anchor marks only the first character of the text after it. That
// character then has a format of its own and is shaped alone, which breaks
// the joining of an Arabic or Farsi word ("م رحباً"); the whole paragraph
// carries the names instead, so the anchor still leads to it.
void spreadAnchorNamesOverTheirBlocks(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QStringList names;
        std::vector<std::pair<int, int>> fragments;  // position, length
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            names += it.fragment().charFormat().anchorNames();
            fragments.emplace_back(it.fragment().position(), it.fragment().length());
        }
        if (names.isEmpty()) continue;
        QTextCursor cursor(&document);
        for (const auto& [position, length] : fragments) {
            cursor.setPosition(position);
            cursor.setPosition(position + length, QTextCursor::KeepAnchor);
            QTextCharFormat format = cursor.charFormat();
            // The characters of a named anchor without a link are not a link.
            if (format.anchorHref().isEmpty()) format.clearProperty(QTextFormat::IsAnchor);
            format.setAnchorNames(names);
            cursor.setCharFormat(format);
        }
    }
}

}  // namespace

bool CExplorer1::Navigate(const std::string& path) {
    const auto bytes = vlm::readWholeFile(path);
    if (!bytes) return false;
    setHtml(m_decode(*bytes));
    spreadAnchorNamesOverTheirBlocks(*document());
    return true;
}

void CExplorer1::ExecWB(int command, int option, int percent) {
    if (command != kOpticalZoom || option != kDoNotPrompt) return;
    m_nZoom = percent;
    // 100 percent is the size a browser gives body text, whatever the
    // dialog's own font; the stored percentage may go far beyond what a text
    // can show, so the drawn size stays within reach.
    QFont f = document()->defaultFont();
    f.setPixelSize(std::clamp(static_cast<int>(std::lround(kNormalPixelSize * percent / 100.0)), 3, 270));
    document()->setDefaultFont(f);
}

void CExplorer1::OnAnchorClicked(const QUrl& url) {
    const QString text = url.toString();
    if (m_beforeNavigate2) m_beforeNavigate2(text);
    // The navigation itself goes on: within the page, to its anchor.
    if (!url.fragment().isEmpty() && (url.scheme().isEmpty() || url.isRelative())) scrollToAnchor(url.fragment());
}
