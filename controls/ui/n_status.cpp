#include "controls/ui/n_status.h"

#include "controls/core/control_services.h"
#include "text/ui/simp_line.h"

#include <QMetaObject>
#include <QPainter>
#include <QPointer>

class CNStatusPane : public QWidget {
public:
    explicit CNStatusPane(QWidget* parent) : QWidget(parent) {
        setMinimumHeight(vlm::kit::textStyleLineHeight(20) + 4);
    }
    std::string text;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), vlm::kit::textStyleBackground(20));
        painter.setFont(vlm::kit::textStyleFont(20));
        painter.setPen(vlm::kit::textStyleColor(20));
        CSimpLine line;
        line.m_nOutputOptions = 4;
        line.DrawText(&painter, rect().adjusted(2, 0, -2, 0), CNStatus::shownText(text),
                      vlm::kit::englishInterface() ? CSimpLine::AlignLeft : CSimpLine::AlignRight, true);
    }
};

CNStatus::CNStatus(QWidget* parent) : QStatusBar(parent) {
    setLayoutDirection(vlm::kit::englishInterface() ? Qt::LeftToRight : Qt::RightToLeft);
    for (int i = 0; i < kPanes; ++i) {
        m_panes[i] = new CNStatusPane(this);
        m_panes[i]->setObjectName(QString("pane%1").arg(i));
        if (i == 0) addWidget(m_panes[i], 1);
        else {
            m_panes[i]->setMinimumWidth(80);
            addPermanentWidget(m_panes[i]);
        }
    }
}

std::string CNStatus::shownText(const std::string& itemText) {
    if (itemText.empty() || itemText[0] < '0' || itemText[0] > '9') return itemText;
    long long n = 0;
    for (std::size_t i = 0; i < itemText.size() && itemText[i] >= '0' && itemText[i] <= '9' && n < 100000000; ++i)
        n = n * 10 + (itemText[i] - '0');
    if (n == 0) return itemText;
    const auto* m = vlm::kit::findMenuText(static_cast<int>(n));
    return m ? m->statusText : itemText;
}

void CNStatus::SetPaneText(int pane, const std::string& text) {
    if (pane < 0 || pane >= kPanes) return;
    QPointer<CNStatusPane> target(m_panes[pane]);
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
    return pane >= 0 && pane < kPanes ? m_panes[pane]->text : std::string();
}

void CNStatus::SetPaneWidth(int pane, int width) {
    if (pane < 0 || pane >= kPanes) return;
    m_panes[pane]->setVisible(width > 0);
    if (width > 0) m_panes[pane]->setFixedWidth(width);
}

QWidget* CNStatus::pane(int pane) const { return pane >= 0 && pane < kPanes ? m_panes[pane] : nullptr; }
