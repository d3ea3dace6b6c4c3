#pragma once
// A static text that draws its caption itself through the one-line drawer in
// the font and colours of text style 22. SetText may be called from any
// thread: the text reaches the control through a queued call, so painting
// never reads a caption being replaced.
#include <QWidget>

#include <string>

class CustomStatic : public QWidget {
    Q_OBJECT
public:
    explicit CustomStatic(QWidget* parent = nullptr, int controlId = 0);

    void SetText(const std::string& caption);
    const std::string& caption() const { return m_strCaption; }

    QFont m_font;
    QColor m_clrBack, m_clrText;
    int m_nAlignment = 6;
    bool m_bFill = false, m_bOwnColor = false, m_bGrey = false;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setCaptionNow(const std::string& caption);
    std::string m_strCaption;
};
