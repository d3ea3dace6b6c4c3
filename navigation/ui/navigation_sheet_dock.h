#pragma once
// A modeless navigation sheet in a dock beside the Book sheet: the sheet is
// made here, its pages are added by the dock that derives from this one, and
// the first time it shows it joins the Book sheet's place as a tab. The dock
// goes out of sight with its sheet.
#include <QDockWidget>

class CAllControlsSheet;
class CShare;

namespace vlm::nav {

class NavigationSheetDock : public QDockWidget {
    Q_OBJECT
public:
    CAllControlsSheet* sheet() const { return m_pSheet; }

protected:
    // name: the dock's object name ("...Dock" is appended); caption: the
    // sheet's caption number, also the dock's title.
    NavigationSheetDock(CShare& texts, const char* name, int caption, QWidget* parent);
    // After the pages are added: the sheet takes its place in the dock.
    void FinishSheet();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void JoinBookSheet();

    CAllControlsSheet* m_pSheet;
    bool m_bJoined = false;
};

}  // namespace vlm::nav
