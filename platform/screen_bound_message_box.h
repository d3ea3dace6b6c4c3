#pragma once
// The system's message box for a text of any length: it never grows past the
// screen it shows on; a text taller than the room left scrolls, and OK stays
// in view.
#include <QDialog>

class QLabel;
class QScrollArea;

namespace vlm {

class ScreenBoundMessageBox : public QDialog {
    Q_OBJECT
public:
    enum class Icon { Information, Warning };
    ScreenBoundMessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent = nullptr);

    Icon icon() const { return m_icon; }
    QScrollArea* textArea() const { return m_pScroll; }

private:
    void fitToScreen();

    Icon m_icon;
    QLabel* m_pText;
    QScrollArea* m_pScroll;
    QWidget* m_pButtons;
};

}  // namespace vlm
