#pragma once
// The sheets' tab row: one UI string number per tab, shown as " %s ".
#include <QTabBar>

#include <vector>

class CEnTabCtrl : public QTabBar {
    Q_OBJECT
public:
    explicit CEnTabCtrl(QWidget* parent = nullptr);
    int addCaptionTab(int captionNumber);
    int captionNumber(int tab) const;

private:
    std::vector<int> m_captionNumbers;
};
