/*
 * Cuts bitmap strips from a caller-supplied source into per-button pixmaps for three states,
 * builds each button's icon from the same index in those lists, and turns clicks into
 * commandChosen signals. Sources must be set first. The strips must be loaded before addButton,
 * since each icon is built once, when its button is added. A drop-down must be registered after
 * its button exists, because AddDropDownButton looks the button up by command. Drop-down menus are
 * rebuilt from the menu source each time one opens.
 */
#include "controls/ui/true_color_tool_bar.h"

#include "controls/ui/color_menu.h"
#include "controls/core/control_services.h"

#include <QBitmap>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QToolButton>

CTrueColorToolBar::CTrueColorToolBar(QWidget* parent) : QToolBar(parent) {}

void CTrueColorToolBar::setSources(BitmapSource bitmaps, MenuSource menus) {
    m_bitmaps = std::move(bitmaps);
    m_menus = std::move(menus);
}

int CTrueColorToolBar::LoadTrueColorToolBar(int buttonWidth, int normalId, int hotId, int disabledId) {
    // Each list is loaded in turn, so a failure on the hot or disabled strip leaves the lists
    // loaded before it in place.
    if (!SetTrueColorImageList(Normal, normalId, buttonWidth)) return 0;
    if (hotId != 0 && !SetTrueColorImageList(Hot, hotId, buttonWidth)) return 0;
    if (disabledId != 0 && !SetTrueColorImageList(Disabled, disabledId, buttonWidth)) return 0;
    return 1;
}

int CTrueColorToolBar::SetTrueColorImageList(ImageList which, int bitmapId, int buttonWidth) {
    if (!m_bitmaps || buttonWidth <= 0) return 0;
    const QImage loaded = m_bitmaps(bitmapId);
    if (loaded.isNull() || loaded.width() < buttonWidth) return 0;
    const bool alpha = loaded.hasAlphaChannel();
    const QImage strip = loaded.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // The button count is the whole number of widths in the strip: a 100-pixel strip at width 16
    // gives 6 images, and its last 4 columns are not used.
    const int count = strip.width() / buttonWidth;
    const QRgb transparent = strip.pixel(0, strip.height() - 1);
    std::vector<QPixmap> images;
    images.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const QImage part = strip.copy(i * buttonWidth, 0, buttonWidth, strip.height());
        QPixmap pixmap = QPixmap::fromImage(part);
        if (!alpha) pixmap.setMask(QBitmap::fromImage(part.createMaskFromColor(transparent, Qt::MaskInColor)));
        images.push_back(pixmap);
    }
    // The list is replaced only here, so a strip that fails to load leaves that state's earlier
    // images untouched.
    m_images[which] = std::move(images);
    return 1;
}

QAction* CTrueColorToolBar::addButton(int commandId, int imageIndex, bool mirrored) {
    QIcon icon;
    const auto idx = static_cast<std::size_t>(imageIndex);
    const auto picture = [mirrored](const QPixmap& p) {
        return mirrored ? QPixmap::fromImage(p.toImage().mirrored(true, false)) : p;
    };
    // An index past a state's list leaves that state out of the icon.
    if (idx < m_images[Normal].size()) icon.addPixmap(picture(m_images[Normal][idx]), QIcon::Normal);
    if (idx < m_images[Hot].size()) icon.addPixmap(picture(m_images[Hot][idx]), QIcon::Active);
    if (idx < m_images[Disabled].size()) icon.addPixmap(picture(m_images[Disabled][idx]), QIcon::Disabled);
    QAction* action = addAction(icon, {});
    action->setData(commandId);
    if (const auto* m = vlm::controls::findMenuText(commandId)) {
        QString tip = vlm::controls::toWide(m->text);
        action->setToolTip(tip.remove(QLatin1Char('&')));
    }
    connect(action, &QAction::triggered, this, [this, commandId] { emit commandChosen(commandId); });
    // The filter on the button is what lets SetToolTips hide its tips.
    if (QWidget* button = widgetForAction(action)) button->installEventFilter(this);
    return action;
}

void CTrueColorToolBar::SetToolTips(bool on) { m_bToolTips = on; }

bool CTrueColorToolBar::eventFilter(QObject* watched, QEvent* event) {
    // Swallowing the ToolTip event keeps the tip from showing; every other event goes on to the
    // tool bar.
    if (event->type() == QEvent::ToolTip && !m_bToolTips) return true;
    return QToolBar::eventFilter(watched, event);
}

QToolButton* CTrueColorToolBar::buttonOf(int commandId) const {
    for (QAction* a : actions())
        if (a->data().toInt() == commandId) return qobject_cast<QToolButton*>(widgetForAction(a));
    return nullptr;
}

void CTrueColorToolBar::AddDropDownButton(QObject* receiver, int buttonId, int menuId) {
    m_bDropDownArrows = true;
    // The record is kept even when no button has this id yet, but only a button found now gets the
    // popup mode and the menu.
    m_dropDowns.push_back({buttonId, menuId, receiver});
    QToolButton* button = buttonOf(buttonId);
    if (!button) return;
    button->setPopupMode(QToolButton::MenuButtonPopup);
    // The menu is built afresh on every drop-down click.
    auto* holder = new QMenu(button);
    button->setMenu(holder);
    connect(holder, &QMenu::aboutToShow, this, [this, holder, buttonId] {
        holder->clear();
        if (CColorMenu* menu = OnDropDown(buttonId)) {
            for (QAction* a : menu->actions()) {
                // Each action moves to the holder before the built menu is deleted, so it outlives
                // that menu; the next clear() on showing deletes them.
                a->setParent(holder);
                holder->addAction(a);
            }
            delete menu;
        }
    });
}

CColorMenu* CTrueColorToolBar::OnDropDown(int buttonId) {
    const DropDownInfo* info = nullptr;
    // The loop does not stop at a match: when a button was registered twice, the last record's
    // menu id is used.
    for (const auto& d : m_dropDowns)
        if (d.buttonId == buttonId) info = &d;
    if (!info) return nullptr;
    // The caller owns the returned menu.
    auto* menu = new CColorMenu;
    const std::vector<int> commands = m_menus ? m_menus(info->menuId) : std::vector<int>{};
    for (int command : commands) {
        // A command without a menu-string record has no text to show: left out.
        const auto* m = vlm::controls::findMenuText(command);
        if (!m) continue;
        QAction* action = menu->AppendItem(command, m->text);
        // An underlined mnemonic would break the joining of Arabic letters:
        // right-to-left menus show the words whole, as the frame's menus do.
        if (QGuiApplication::layoutDirection() == Qt::RightToLeft) action->setText(action->text().remove(QLatin1Char('&')));
        connect(action, &QAction::triggered, this, [this, command] { emit commandChosen(command); });
    }
    return menu;
}
