/*
 * Builds the kit's menus from program-code item texts. AppendItem strips the kind prefix, converts
 * the rest to wide text, and stores the command id as the action's data, which commandOf reads
 * back. The constructor sets the font, the reading direction, and a ColorMenuStyle that draws
 * every item. In keyPressEvent, a key that ActionForMnemonic matches becomes the active action,
 * and a synthesised Return then triggers it.
 */
#include "controls/ui/color_menu.h"

#include "controls/ui/color_menu_style.h"
#include "controls/core/control_services.h"

#include <QKeyEvent>

using namespace vlm::controls;

std::string CColorMenu::stripKind(const std::string& itemData) {
    // Prefixes are tried in this order and at most one is removed: "PopupFile" gives "File". Text
    // without a prefix, including an empty string, comes back unchanged.
    for (const char* prefix : {"Bar", "Nested", "Popup"}) {
        const std::string p(prefix);
        if (itemData.compare(0, p.size(), p) == 0) return itemData.substr(p.size());
    }
    return itemData;
}

CColorMenu::CColorMenu(QWidget* parent) : QMenu(parent) {
    setFont(textStyleFont(17));
    setLayoutDirection(englishInterface() ? Qt::LeftToRight : Qt::RightToLeft);
    auto* style = new ColorMenuStyle;
    // Parented to the menu so the style is deleted along with it; setStyle does not take
    // ownership.
    style->setParent(this);
    setStyle(style);
}

QAction* CColorMenu::AppendItem(int id, const std::string& itemData, CColorMenu* submenu) {
    // A separator only when no submenu is given; with a submenu, the separator id is ignored.
    if (id == kSeparatorId && !submenu) return addSeparator();
    const QString text = toWide(stripKind(itemData));
    if (submenu) {
        submenu->setTitle(text);
        // The submenu's action carries no data, so commandOf gives 0 for it.
        return addMenu(submenu);
    }
    QAction* action = addAction(text);
    action->setData(id);
    return action;
}

int CColorMenu::commandOf(const QAction* action) { return action ? action->data().toInt() : 0; }

namespace {

QChar mnemonicOf(const QString& text) {
    const int amp = text.indexOf(QLatin1Char('&'));
    // Null when there is no '&' or when it is the last character.
    return amp < 0 || amp + 1 >= text.size() ? QChar() : text[amp + 1];
}

}  // namespace

QAction* CColorMenu::ActionForMnemonic(const QString& typed) const {
    // Only a single printable, non-space character can be a mnemonic.
    if (typed.size() != 1 || typed[0].isSpace() || !typed[0].isPrint()) return nullptr;
    const bool english = englishInterface();
    QChar c = typed[0];
    if (c.unicode() < 128) {
        c = c.toLower();
        const std::uint8_t language = typingLanguage();
        // Only for typing languages 1 and 41 is the lowered Latin key replaced by the local
        // letter; when the mapping gives 0 or an empty conversion, the lowered Latin key is kept.
        if (language == 1 || language == 41)
            if (const std::uint8_t local = latinToLocal(c.unicode())) {
                const QString letter = toWide(std::string(1, static_cast<char>(local)));
                if (!letter.isEmpty()) c = letter[0];
            }
    }
    for (QAction* a : actions()) {
        if (a->isSeparator() || !a->isEnabled() || !a->isVisible()) continue;
        QChar m = mnemonicOf(a->text());
        if (m.isNull()) continue;
        if (english) m = m.toLower();
        // The first enabled, visible action in menu order wins. The raw typed character is also
        // accepted, so an upper-case Latin key still matches a mnemonic written in upper case.
        if (m == c || m == typed[0]) return a;
    }
    return nullptr;
}

void CColorMenu::keyPressEvent(QKeyEvent* event) {
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        if (QAction* a = ActionForMnemonic(event->text())) {
            // Enter on the active item runs it (and ends an exec with it) or opens its submenu.
            setActiveAction(a);
            // QMenu's own Return handling triggers the active action or opens its submenu.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QMenu::keyPressEvent(&enter);
            return;
        }
    QMenu::keyPressEvent(event);
}
