#pragma once
// The program's one-line text input: right to left by default, typing through
// the keyboard of the typing language, scrolling sideways to keep the caret in
// view. Text crosses its boundary in the program's 8-bit code.
#include "controls/core/new_edit_line.h"

#include <QWidget>

#include <string>

class CNewEdit : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFocusNotification = 1901;

    explicit CNewEdit(QWidget* parent = nullptr);

    // Clears caret, selection and scroll, stores the flags and takes the line
    // height (0: the font's) and the rectangle; an empty rectangle, or an
    // edit placed by its window's layout, keeps the place it has.
    void SetMetrics(const QRect& rect, int lineHeight, bool readOnly, bool cancelParentMode);
    void SetText(const QRect& rect, const std::string& codeText, int lineHeight = 0, bool readOnly = false,
                 bool cancelParentMode = false);
    void SetWideText(const QString& text);
    void GetText(std::string& out) const;
    QString wideText() const { return m_line.text(); }
    // The text as drawn: in a right-to-left input the digits of an Arabic
    // context show as native digits, as the lists show them (the text keeps
    // its own digits).
    QString shownText() const;
    void SelectAll();
    void SetMaxLength(int maxLength) { m_line.maxLength = maxLength; }
    void SetRightToLeft(bool rightToLeft);
    // A file path or another system text: typed keys give the characters of
    // the system's keyboard layout, not of the program's typing language.
    void SetSystemKeyboard(bool on) { m_systemKeyboard = on; }

    const vlm::controls::NewEditLine& line() const { return m_line; }
    bool IsModified() const { return m_line.modified; }
    int scrollOffset() const { return m_scroll; }

    // One typed key (a virtual key of the keyboard tables) as the key-down
    // handler takes it.
    void typeVirtualKey(std::uint16_t virtualKey, bool shift);
    void copy() const;
    void cut();
    void paste();

signals:
    // The parent's notifications: focus gained (kFocusNotification); Enter (IDOK); Escape (IDCANCEL).
    void focusGained(int notification);
    void enterPressed();
    void escapePressed();
    // The focus went elsewhere than the parent while cancel parent mode is set.
    void parentModeCancelled();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showTooLong() const;
    void keepCaretVisible();
    int positionAt(int x) const;
    class Layout;
    void changed();

    vlm::controls::NewEditLine m_line;
    int m_scroll = 0;  // pixels of text scrolled out of view
    int m_requestedLineHeight = 0;
    bool m_ownerReadOnly = false;
    bool m_cancelParentMode = false;
    bool m_systemKeyboard = false;
};
