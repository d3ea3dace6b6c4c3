#pragma once
// The Aqaed sheet docked beside the Book sheet: page 0 the beliefs tree
// (CAqTree); page 1, the answer cards, is added by its own part before the
// sheet is first shown (the tabs are made then).
#include <QDockWidget>

class CAllControlsSheet;
class CAqTree;
class CMainFrame;
class Cvlm1App;

class AqaedSheetDock : public QDockWidget {
    Q_OBJECT
public:
    AqaedSheetDock(Cvlm1App& app, QWidget* parent);
    // The tree state is kept for the next start when the sheet goes.
    ~AqaedSheetDock() override;

    CAllControlsSheet* sheet() const { return m_pSheet; }
    CAqTree* treePage() const { return m_pTree; }
    // Makes the tabs and pages; the first show does it too.
    void Finish();
    // The page OK of the sheet.
    void OnSheetOk(int page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CAllControlsSheet* m_pSheet;
    CAqTree* m_pTree;
};

// The frame's builder: the sheet in its dock at the leading side, hidden
// until asked for (command 20425).
bool buildAqaedSheet(CMainFrame& frame);
