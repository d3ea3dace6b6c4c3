/*
 * Every edit keeps caret and anchor within [0, length] and equal except while a selection is
 * extended; insert and each deletion set modified, setText clears it. Stepping and deleting treat
 * a carriage return followed by a line feed as a single character.
 */
#include "controls/core/new_edit_line.h"

namespace vlm::controls {

void NewEditLine::setText(const QString& text) {
    // The text is cut before it is stored, so resetting caret and anchor to 0 is always in range.
    m_text = text.left(maxLength);
    m_caret = m_anchor = 0;
    modified = false;
}

void NewEditLine::selectAll() {
    m_anchor = 0;
    m_caret = length();
}

void NewEditLine::setCaret(int position, bool extend) {
    m_caret = qBound(0, position, length());
    if (!extend) m_anchor = m_caret;
}

bool NewEditLine::insert(const QString& text) {
    // fits counts the selection as freed and is checked before the selection is deleted, so a
    // refused insert leaves text and selection untouched.
    if (readOnly || !fits(static_cast<int>(text.size()))) return false;
    deleteSelection();
    m_text.insert(m_caret, text);
    m_caret += static_cast<int>(text.size());
    m_anchor = m_caret;
    modified = true;
    return true;
}

QString NewEditLine::asOneLine(const QString& clipboardText) {
    QString line = clipboardText;
    line.remove(QChar(u'\r'));
    line.replace(QChar(u'\n'), QChar(u' '));
    return line;
}

bool NewEditLine::isPairAt(int position) const {
    return position >= 0 && position + 1 < length() && m_text[position] == u'\r' && m_text[position + 1] == u'\n';
}

void NewEditLine::deleteSelection() {
    if (!hasSelection() || readOnly) return;
    const int from = selectionStart();
    m_text.remove(from, selectionEnd() - from);
    m_caret = m_anchor = from;
    modified = true;
}

void NewEditLine::backspace() {
    if (readOnly) return collapse();
    if (hasSelection()) return deleteSelection();
    if (m_caret == 0) return;
    // A pair ending just before the caret starts two back: with "a\r\n" and the caret at 3,
    // isPairAt(1) holds, both characters go and the caret lands on 1.
    const int count = isPairAt(m_caret - 2) ? 2 : 1;
    m_text.remove(m_caret - count, count);
    m_caret = m_anchor = m_caret - count;
    modified = true;
}

void NewEditLine::deleteForward() {
    if (readOnly) return collapse();
    if (hasSelection()) return deleteSelection();
    if (m_caret >= length()) return;
    m_text.remove(m_caret, isPairAt(m_caret) ? 2 : 1);
    m_anchor = m_caret;
    modified = true;
}

void NewEditLine::step(int direction, bool extend, bool word) {
    int p = m_caret;
    // Stepping over a pair whole, forward from p or ending at p, keeps the caret from stopping
    // between its two characters.
    if (direction > 0 && p < length()) p += isPairAt(p) ? 2 : 1;
    else if (direction < 0 && p > 0) p -= isPairAt(p - 2) ? 2 : 1;
    // A word step forward stops on the next blank; backward it stops just after the previous one.
    if (word) {
        if (direction > 0)
            while (p < length() && m_text[p] != u' ') ++p;
        else
            while (p > 0 && m_text[p - 1] != u' ') --p;
    }
    setCaret(p, extend);
}

}  // namespace vlm::controls
