#pragma once
// The text, caret and selection of the one-line input control, and every
// edit on them, kept apart from the window so that keys, paste and the length
// limit can be driven without one.
#include <QString>

namespace vlm::controls {

class NewEditLine {
public:
    static constexpr int kDefaultMaxLength = 1024;
    static constexpr char16_t kLineBreakMark = 0x00B6;  // read by the find functions as a line break

    const QString& text() const { return m_text; }
    int length() const { return static_cast<int>(m_text.size()); }
    int caret() const { return m_caret; }
    int anchor() const { return m_anchor; }
    int selectionStart() const { return qMin(m_anchor, m_caret); }
    int selectionEnd() const { return qMax(m_anchor, m_caret); }
    bool hasSelection() const { return m_anchor != m_caret; }
    QString selectedText() const { return m_text.mid(selectionStart(), selectionEnd() - selectionStart()); }

    int maxLength = kDefaultMaxLength;
    bool rightToLeft = true;
    bool readOnly = false;
    bool modified = false;

    // Replaces the whole text (cut to the maximum length); caret, selection
    // and the modified flag start over.
    void setText(const QString& text);
    void selectAll();
    // Places the caret; with extend the selection runs from the anchor to it.
    void setCaret(int position, bool extend);
    void collapse() { m_anchor = m_caret; }

    // Whether replacing the selection with count characters stays within the
    // maximum length.
    bool fits(int count) const { return length() - (selectionEnd() - selectionStart()) + count <= maxLength; }
    // Replaces the selection with text at the caret; false (nothing changed)
    // when read-only or when the result would exceed the maximum length.
    bool insert(const QString& text);
    // Several lines of the clipboard as one: carriage returns dropped, line
    // feeds turned into blanks.
    static QString asOneLine(const QString& clipboardText);
    bool paste(const QString& clipboardText) { return insert(asOneLine(clipboardText)); }

    // Backspace and Delete; a carriage return and line feed pair goes at once.
    // Read-only only collapses the selection.
    void backspace();
    void deleteForward();
    void deleteSelection();

    // The arrow keys in visual terms: Left moves forward in right-to-left
    // text. With word the caret runs on to the next (or previous) blank.
    void moveLeft(bool extend, bool word) { step(rightToLeft ? 1 : -1, extend, word); }
    void moveRight(bool extend, bool word) { step(rightToLeft ? -1 : 1, extend, word); }
    void home(bool extend) { setCaret(0, extend); }
    void end(bool extend) { setCaret(length(), extend); }

private:
    void step(int direction, bool extend, bool word);
    bool isPairAt(int position) const;  // a carriage return and line feed start here

    QString m_text;
    int m_caret = 0;
    int m_anchor = 0;
};

}  // namespace vlm::controls
