#pragma once
// A combo box whose items are drawn by the one-line drawer in text style 13
// (selection in style 15). Typing a Latin letter with the Arabic or Farsi
// typing language selects the next item beginning with the letter of that key.
#include <QComboBox>

#include <string>

class CColorComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CColorComboBox(QWidget* parent = nullptr, int controlId = 0);
    void addCodeItem(const std::string& codeText);  // item text in program code
    // Type-ahead: the typed character, mapped to the typing language.
    void OnChar(char16_t typed);

    int m_nAlignment = 2;

signals:
    void focusTaken(int command);   // CNewEdit::kFocusNotification
    void typedAhead(int code);      // WM_NOTIFY code 1 to the owner

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
