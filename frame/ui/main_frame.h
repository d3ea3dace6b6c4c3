#pragma once
// The main window: menus from the menu-string table, the six status panes,
// the background picture behind the book windows, and the saving of the
// settings and style files when it closes.
#include "app/core/main_frame_interface.h"
#include "frame/core/client_picture.h"
#include "frame/core/menu_layout.h"

#include <QMainWindow>

#include <array>
#include <memory>

class Cvlm1App;
class QLabel;
class QMdiArea;
class QMenu;

class CMainFrame : public QMainWindow, public MainFrameInterface {
    Q_OBJECT
public:
    explicit CMainFrame(Cvlm1App& app);
    ~CMainFrame() override;

    // The creation steps; false when one failed.
    bool OnCreate();

    void ApplySavedPlacement() override;
    bool OpenBookWindow() override;
    void ActiveBookChanged() override;
    void SetStatusPaneText(int pane, const std::string& text) override;
    void ShowRunning() override;
    void CloseFrame() override;

    void SetBackground();
    void StepCloseProgress();

    QMenu* m_menuSelection = nullptr;
    QMenu* m_menuNoSelection = nullptr;
    QMenu* m_menuImage = nullptr;
    std::array<QMenu*, 9> m_menuGroups{};
    int m_nUiLanguage = 0;
    int m_nStatusBarWidth = 0;
    int m_nCloseProgress = 0;
    // Cleared only by the removal of the personal collection.
    bool m_bSaveSettings = true;
    std::unique_ptr<CClient> m_pClient;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Trace(int line, const char* step);
    QMenu* BuildMenu(const std::vector<MenuItem>& items, const QString& title);
    void FillContextMenu(QMenu* menu, const std::vector<int>& records);
    void CreateStatusBar();
    QString Text(const std::string& code) const;
    QString MenuText(const std::string& code) const;
    void OnClose();

    Cvlm1App& m_app;
    MainMenuLayout m_layout;
    QMdiArea* m_mdi = nullptr;
    std::array<QLabel*, 6> m_panes{};
    bool m_closed = false;
};
