#include "controls/ui/opening_place.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace vlm::controls {

namespace {

constexpr const char* kLastPlace = "vlmLastOpeningPlace";

bool inWindowState(const QWidget* window) {
    return window->isMaximized() || window->isMinimized() || window->isFullScreen();
}

}  // namespace

QPoint centredOnOwner(const QWidget* window) {
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (owner && !owner->isVisible()) owner = nullptr;
    QScreen* screen = owner ? owner->screen() : window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect();
    const QRect around = owner ? owner->frameGeometry() : free;
    QSize size = window->frameGeometry().size();
    if (owner && size == window->size()) {
        // Not decorated yet: its frame will be as wide as its owner's.
        const QRect inner = owner->geometry(), outer = owner->frameGeometry();
        size += QSize(outer.width() - inner.width(), outer.height() - inner.height());
    }
    QPoint place(around.x() + (around.width() - size.width()) / 2, around.y() + (around.height() - size.height()) / 2);
    if (!free.isEmpty()) {
        place.setX(std::max(free.left(), std::min(place.x(), free.right() + 1 - size.width())));
        place.setY(std::max(free.top(), std::min(place.y(), free.bottom() + 1 - size.height())));
    }
    return place;
}

void applyOpeningPlace(QWidget* window) {
    if (!window->isWindow() || inWindowState(window)) return;
    const QVariant last = window->property(kLastPlace);
    if (last.isValid()) {
        // The inner rectangle, as it was kept: a move of the frame's corner
        // is placed with the frame's size as the toolkit last knew it, which
        // a window manager gives again only once the window is mapped, so a
        // window opened again would sit a title bar lower.
        window->setGeometry(QRect(last.toPoint(), window->size()));
        return;
    }
    // The size the window will show with, for the centring.
    if (window->layout()) window->layout()->activate();
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    window->move(centredOnOwner(window));
}

void rememberOpeningPlace(QWidget* window) {
    if (!window->isWindow() || inWindowState(window)) return;
    window->setProperty(kLastPlace, window->geometry().topLeft());
}

}  // namespace vlm::controls
