/*
 * Adapts Qt's standard dialogs to right-to-left use. An application event filter sees each
 * window's Show event and fits any Qt standard dialog. Fitting widens push buttons to their text.
 * In a right-to-left file dialog it also sets the look-in box and the size and date columns back
 * to left to right. The tree view is marked with a property so its fitting happens only once,
 * while button widening runs again on each show but only ever grows a width.
 */
#include "platform/qt_dialog_look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace vlm {

namespace {

// Qt's file dialog names its parts; the same names in every Qt 6.
constexpr int kSizeColumn = 1, kDateColumn = 3;

// Cells that read left to right whatever the view's direction.
class LeftToRightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Lays the cell's text out left to right but aligns it to the view's reading edge.
    // AlignAbsolute keeps AlignRight on the physical right inside a mirrored view.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const Qt::LayoutDirection view = option->direction;
        option->direction = Qt::LeftToRight;
        // Still at the view's reading edge.
        option->displayAlignment = Qt::AlignAbsolute | Qt::AlignVCenter |
                                   (view == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    }
};

// Draws a widget's texts left to right: a painter lays text out in the
// application's direction whatever the widget's own.
class LeftToRightTextStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole role) const override {
        // Saves the painter's direction and restores it afterwards, so later drawing with the same
        // painter is laid out as before.
        const Qt::LayoutDirection was = painter->layoutDirection();
        painter->setLayoutDirection(Qt::LeftToRight);
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
        painter->setLayoutDirection(was);
    }
};

// Matches by Qt class name through inherits(), which also accepts subclasses of these dialogs.
bool isQtStandardDialog(const QWidget* w) {
    return w->inherits("QFileDialog") || w->inherits("QPrintDialog") || w->inherits("QPageSetupDialog") ||
           w->inherits("QPrintPreviewDialog") || w->inherits("QColorDialog") || w->inherits("QFontDialog");
}

void widenButtons(QWidget* dialog) {
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        QString text = button->text();
        if (text.isEmpty()) continue;
        // Ampersand mnemonic markers are not drawn, so they are left out of the measurement.
        text.remove(QLatin1Char('&'));
        // Shaped Arabic runs can be wider than the style's estimate: room on both sides.
        const int needed = button->fontMetrics().horizontalAdvance(text) + 2 * button->fontMetrics().height() +
                           (button->icon().isNull() ? 0 : button->iconSize().width() + 8);
        // Only push buttons are widened, and only upward. For example, an 80 px text at a 16 px
        // font height with no icon needs 80 + 32 = 112 px.
        if (button->minimumWidth() < needed && button->inherits("QPushButton")) button->setMinimumWidth(needed);
    }
}

void keepPathsLeftToRight(QFileDialog* dialog) {
    if (auto* lookIn = dialog->findChild<QComboBox*>(QStringLiteral("lookInCombo"))) {
        lookIn->setLayoutDirection(Qt::LeftToRight);
        // A second fitting of the same dialog finds the style already set and adds no new one; the
        // style is parented to the combo, so it is deleted with the combo.
        if (!dynamic_cast<LeftToRightTextStyle*>(lookIn->style())) {
            auto* style = new LeftToRightTextStyle;
            style->setParent(lookIn);
            lookIn->setStyle(style);
        }
    }
    if (auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        // Marks the tree as fitted, so a dialog shown again does not get new delegates or a reset
        // date column.
        if (tree->property("vlmFitted").toBool()) return;
        tree->setProperty("vlmFitted", true);
        auto* delegate = new LeftToRightDelegate(tree);
        tree->setItemDelegateForColumn(kSizeColumn, delegate);
        tree->setItemDelegateForColumn(kDateColumn, delegate);
        // Measures a sample full date plus a 16 px margin, and only widens the column, never
        // narrows it.
        const int dateWidth = tree->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00 00:00:00 MM")) + 16;
        if (tree->header()->sectionSize(kDateColumn) < dateWidth) tree->header()->resizeSection(kDateColumn, dateWidth);
    }
}

class DialogWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Child widgets also pass through this filter on Show, so only top-level windows are
        // checked.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && isQtStandardDialog(w)) fitQtDialog(w);
        }
        // Never consumes the event, so the show goes ahead unchanged.
        return false;
    }
};

}  // namespace

void fitQtDialog(QWidget* dialog) {
    if (!dialog) return;
    widenButtons(dialog);
    // Path handling runs only for a right-to-left file dialog; buttons are widened in either
    // direction.
    if (dialog->layoutDirection() == Qt::RightToLeft)
        if (auto* files = qobject_cast<QFileDialog*>(dialog)) keepPathsLeftToRight(files);
}

void installQtDialogLook() {
    static DialogWatcher* watcher = nullptr;
    // The static pointer makes any later call do nothing; with no application yet, nothing is
    // installed and a later call can still install.
    if (watcher || !qApp) return;
    // Parented to the application, which deletes it.
    watcher = new DialogWatcher(qApp);
    qApp->installEventFilter(watcher);
}

}  // namespace vlm
