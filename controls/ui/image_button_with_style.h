#pragma once
// A push button that draws its caption itself through the one-line drawer,
// with an optional 16-pixel image from the kit's image list to its right.
// Arrow keys move the focus like Tab (Down, Left) and Shift+Tab (Up, Right);
// Enter on the focused button of a dialog presses it.
#include <QPushButton>

#include <string>

class CImageButtonWithStyle : public QPushButton {
    Q_OBJECT
public:
    explicit CImageButtonWithStyle(QWidget* parent = nullptr, int controlId = 0);

    // The caption in program code, '&' before the mnemonic letter.
    void SetText(const std::string& caption);
    const std::string& caption() const { return m_strCaption; }
    void setImageIndex(int index);  // -1 for none; 0 OK, 1 Cancel, 2 Help
    int imageIndex() const { return m_nImage; }
    // The caption is painted by hand, so the button's own hint would not
    // make room for it.
    QSize sizeHint() const override;

    int m_nAlignment = 6;  // centred

signals:
    // CNewEdit::kFocusNotification to the owner: the button took the focus.
    void focusTaken(int command);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool inDialog() const;

    std::string m_strCaption;
    int m_nImage = -1;
};
