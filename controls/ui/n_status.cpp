/*
 * A status bar of fixed-width panes that paint their own text. CNStatus creates kPanes
 * CNStatusPane children, hides pane 0, and sizes each pane to its share of a base width.
 * SetPaneText hands a text to a pane through invokeMethod. Each paint passes the stored text
 * through shownText, which swaps a leading command number for that command's status text.
 */
#include "controls/ui/n_status.h"

#include "controls/core/control_services.h"
#include "controls/ui/legible_arabic_font.h"
#include "text/ui/simp_line.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

// The sunken border around a pane's item rectangle.
constexpr int kBorder = 1;
constexpr int kTextMargin = 2;

}  // namespace

namespace vlm::controls {

class CNStatusPane : public QWidget {
public:
    explicit CNStatusPane(QWidget* parent) : QWidget(parent) {
        // High enough for the font Arabic-script texts take (page پ is no page ب).
        const int legible = QFontMetrics(legibleArabicFont(textStyleFont(20))).height();
        // The minimum height is the larger of text style 20's line height and the legible Arabic
        // font's height, plus both borders and 2 px. For example, 16 and 18 give 18 + 2 + 2 = 22.
        setMinimumHeight(std::max(textStyleLineHeight(20), legible) + 2 * kBorder + 2);
    }
    std::string text;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = rect();
        frame.lineWidth = kBorder;
        frame.midLineWidth = 0;
        frame.state |= QStyle::State_Sunken;
        const QRect item = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
        painter.fillRect(item, vlm::controls::textStyleBackground(20));
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
        const std::string shown = CNStatus::shownText(text);
        // Nothing is drawn for an empty text, or when the item is no wider than both text margins
        // (4 px).
        if (shown.empty() || item.width() <= 2 * kTextMargin) return;
        // The text stays inside the item rectangle, whatever its length.
        painter.setClipRect(item);
        painter.setFont(fontForText(textStyleFont(20), toWide(shown)));
        painter.setPen(vlm::controls::textStyleColor(20));
        CSimpLine line(vlm::controls::host().share());
        line.m_nOutputOptions = 4;
        line.DrawText(&painter, item.adjusted(kTextMargin, 0, -kTextMargin, 0), shown,
                      vlm::controls::englishInterface() ? CSimpLine::AlignLeft : CSimpLine::AlignRight, true);
    }
};

}  // namespace vlm::controls

CNStatus::CNStatus(QWidget* parent) : QStatusBar(parent) {
    // Panes in their order from the left, as the window is not mirrored.
    setLayoutDirection(Qt::LeftToRight);
    setSizeGripEnabled(false);
    for (int i = 0; i < kPanes; ++i) {
        m_panes[i] = new vlm::controls::CNStatusPane(this);
        m_panes[i]->setObjectName(QStringLiteral("pane%1").arg(i));
        addWidget(m_panes[i]);
    }
    // Pane 0 has a share of 0.0 and stays hidden, so only panes 1 to 5 show.
    m_panes[0]->hide();
    SetPaneWidths(ScreenBaseWidth());
}

int CNStatus::ScreenBaseWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // This uses the available geometry's width, not the full width. With no primary screen it
    // falls back to 1024, which gives a base of 942.
    return static_cast<int>((screen ? screen->availableGeometry().width() : 1024) * 0.92);
}

void CNStatus::SetPaneWidths(int baseWidth) {
    m_nBaseWidth = baseWidth;
    for (int i = 0; i < kPanes; ++i)
        m_panes[i]->setFixedWidth(static_cast<int>(baseWidth * kPaneShares[static_cast<std::size_t>(i)]));
}


std::string CNStatus::shownText(const std::string& itemText) {
    // Only a text whose first character is a digit is looked up. "2045 Save" reads 2045.
    if (itemText.empty() || itemText[0] < '0' || itemText[0] > '9') return itemText;
    long long n = 0;
    // Digits stop being read once n reaches 100000000, so n never passes 999999999 and the int
    // cast fits.
    for (std::size_t i = 0; i < itemText.size() && itemText[i] >= '0' && itemText[i] <= '9' && n < 100000000; ++i)
        n = n * 10 + (itemText[i] - '0');
    // A number of zero, as in "0" or "00x", shows the text itself.
    if (n == 0) return itemText;
    const auto* m = vlm::controls::findMenuText(static_cast<int>(n));
    // An unknown command number also shows the raw text.
    return m ? m->statusText : itemText;
}

void CNStatus::SetPaneText(int pane, const std::string& text) {
    if (pane < 0 || pane >= kPanes) return;
    // The QPointer skips a pane destroyed before the call runs. AutoConnection runs the lambda at
    // once on the pane's thread and queues it from any other thread.
    QPointer<vlm::controls::CNStatusPane> target(m_panes[pane]);
    QMetaObject::invokeMethod(
        target.data(),
        [target, text] {
            if (!target) return;
            target->text = text;
            target->update();
        },
        Qt::AutoConnection);
}

std::string CNStatus::paneText(int pane) const {
    // An out-of-range pane gives an empty string.
    return pane >= 0 && pane < kPanes ? m_panes[pane]->text : std::string();
}

QWidget* CNStatus::Pane(int pane) const { return pane >= 0 && pane < kPanes ? m_panes[pane] : nullptr; }

