/*
 * Shows program-code texts in a QComboBox. Each item keeps its code bytes under Qt::UserRole and a
 * wide copy as its display text, and the private delegate paints those bytes through CSimpLine
 * with the owner's m_nAlignment. On a non-editable box, a printable ASCII key goes to OnChar
 * instead of the base class. OnChar turns the key into a code byte, moves the selection to the
 * next item whose text starts with it, and emits typedAhead. Gaining focus emits focusTaken, and a
 * right click sets the help pair instead of opening the list.
 */
#include "controls/ui/color_combo_box.h"

#include "app/core/ccrc.h"
#include "controls/ui/control_ids.h"
#include "controls/core/control_services.h"
#include "text/ui/simp_line.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

using namespace vlm::controls;

namespace {

class CodeItemDelegate : public QStyledItemDelegate {
public:
    CodeItemDelegate(CColorComboBox* owner) : QStyledItemDelegate(owner), owner_(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        // Style 15 is used when the row is selected and 13 otherwise, for both the fill and the
        // pen; the font is style 13 either way.
        painter->fillRect(option.rect, textStyleBackground(selected ? 15 : 13));
        painter->setPen(textStyleColor(selected ? 15 : 13));
        painter->setFont(textStyleFont(13));
        CSimpLine line(vlm::controls::host().share());
        line.m_bHotKey = true;
        line.m_nOutputOptions = 4;
        // Draws the UserRole bytes rather than the display text, so the code text that addCodeItem
        // stored reaches the drawer unchanged. An item added without that role draws an empty
        // string.
        line.DrawText(painter, option.rect, index.data(Qt::UserRole).toByteArray().toStdString(), owner_->m_nAlignment,
                      true);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // Only the height is replaced, by the style's line height; the width stays the base
        // delegate's.
        s.setHeight(textStyleLineHeight(13));
        return s;
    }

private:
    CColorComboBox* owner_;
};

}  // namespace

CColorComboBox::CColorComboBox(QWidget* parent, int controlId) : QComboBox(parent) {
    // Left alignment (0) in the English interface; other interfaces keep the default of 2.
    if (englishInterface()) m_nAlignment = 0;
    if (controlId) setProperty("controlId", controlId);
    setFont(textStyleFont(13));
    setItemDelegate(new CodeItemDelegate(this));
}

void CColorComboBox::addCodeItem(const std::string& codeText) {
    addItem(toWide(codeText), QByteArray::fromStdString(codeText));
}

void CColorComboBox::OnChar(char16_t typed) {
    std::uint8_t code = 0;
    // Characters outside 1..127 leave code at 0, so nothing is selected.
    if (typed >= 1 && typed <= 127) {
        if (typingLanguage() != vlm::kLangEnglish) {
            // Upper-case Latin letters are lowered before mapping. When latinToLocal returns 0 for
            // the key, the search does not run.
            char16_t lower = typed >= u'A' && typed <= u'Z' ? static_cast<char16_t>(typed - u'A' + u'a') : typed;
            code = latinToLocal(lower);
        } else {
            code = static_cast<std::uint8_t>(typed);
        }
    }
    if (code == 0) return;
    const std::string key(1, static_cast<char>(code));
    const QString wide = toWide(key);
    const int start = currentIndex();
    // Starts at the item after the current one and wraps, so the current item is tried last. With
    // 4 items and current 2 the order is 3, 0, 1, 2; with no current item (-1) it is 0 to 3. An
    // empty box does not loop at all.
    for (int step = 1; step <= count(); ++step) {
        const int i = (start + step) % count();
        if (itemText(i).startsWith(wide, Qt::CaseInsensitive)) {
            setCurrentIndex(i);
            emit typedAhead(1);
            return;
        }
    }
}

void CColorComboBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Control and Alt chords, space and non-ASCII text fall through to QComboBox's own handling.
    if (!isEditable() && text.size() == 1 && text[0].unicode() > 32 && text[0].unicode() < 128 &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        OnChar(text[0].unicode());
        return;
    }
    QComboBox::keyPressEvent(event);
}

void CColorComboBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    emit focusTaken(1901);
}

void CColorComboBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // The press is not passed on, so a right click does not open the list.
        rightClickHelp(this);
        return;
    }
    QComboBox::mousePressEvent(event);
}
