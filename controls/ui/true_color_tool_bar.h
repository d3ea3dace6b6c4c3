#pragma once
// A tool bar whose button images come from strips (normal, hot and disabled),
// one image per button width. A strip with an alpha channel keeps it; a 24-bit
// one takes its bottom-left pixel as the transparent colour. Chosen buttons
// open a menu of menu-string texts.
#include <QImage>
#include <QPixmap>
#include <QToolBar>

#include <functional>
#include <vector>

class CColorMenu;
class QToolButton;

class CTrueColorToolBar : public QToolBar {
    Q_OBJECT
public:
    enum ImageList { Normal, Hot, Disabled };
    // Bitmap and menu resources by id: a null image or an empty list when missing.
    using BitmapSource = std::function<QImage(int bitmapId)>;
    using MenuSource = std::function<std::vector<int>(int menuId)>;

    explicit CTrueColorToolBar(QWidget* parent = nullptr);
    void setSources(BitmapSource bitmaps, MenuSource menus);

    // 1 on success; a hot or disabled id of 0 is skipped; the first failure stops.
    int LoadTrueColorToolBar(int buttonWidth, int normalId, int hotId, int disabledId);
    int SetTrueColorImageList(ImageList which, int bitmapId, int buttonWidth);
    // A button for a command, showing image index of the strips, flipped left
    // to right when mirrored (an arrow along the reading direction).
    QAction* addButton(int commandId, int imageIndex, bool mirrored = false);
    // Tool tips of the buttons on or off.
    void SetToolTips(bool on);
    bool toolTipsShown() const { return m_bToolTips; }
    void AddDropDownButton(QObject* receiver, int buttonId, int menuId);
    // The drop-down menu of a button, built afresh; nullptr for a plain button.
    CColorMenu* OnDropDown(int buttonId);

    const std::vector<QPixmap>& images(ImageList which) const { return m_images[which]; }
    bool dropDownArrowsEnabled() const { return m_bDropDownArrows; }
    QToolButton* buttonOf(int commandId) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void commandChosen(int commandId);

private:
    struct DropDownInfo {
        int buttonId;
        int menuId;
        QObject* receiver;
    };
    BitmapSource m_bitmaps;
    MenuSource m_menus;
    std::vector<QPixmap> m_images[3];
    bool m_bDropDownArrows = false;
    bool m_bToolTips = true;
    std::vector<DropDownInfo> m_dropDowns;
};
