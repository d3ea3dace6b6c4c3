#pragma once
// The one sheet that hosts every page set: tabs from the pages' UI string
// numbers, self-drawn OK, Cancel, Help and Apply buttons with their own
// mnemonics, a remembered placement, and its buttons and activation reported
// to the main frame as UM_SHEET_* messages.
#include "controls/core/layout_record_store.h"
#include "controls/ui/mnemonics.h"

#include <QDialog>

#include <string>
#include <vector>

class CEnTabCtrl;
class CImageButtonWithStyle;
class CProppnew;
class QStackedWidget;

class CAllControlsSheet : public QDialog, private vlm::controls::LayoutKeeper {
    Q_OBJECT
public:
    enum ButtonId { IdOk = 1, IdCancel = 2, IdHelp = 9, IdApply = 12321 };

    CAllControlsSheet(const std::string& caption, bool rememberPlacement, QWidget* parent, int firstPage);
    ~CAllControlsSheet() override;

    void AddPage(CProppnew* page);
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    CProppnew* page(int i) const { return m_pages[static_cast<std::size_t>(i)]; }
    CProppnew* activePage() const;
    int activeIndex() const;
    void setActivePage(int index);

    void ensureInitialised();
    virtual void OnInitDialog();
    bool PreTranslateMessage(QKeyEvent* event);
    void RestoreLayout();
    void RelayoutButtons();

    void OnButtonOk();
    void OnButtonCancel();
    void OnButtonApply();
    void OnHelp();

    CImageButtonWithStyle* button(int id) const;
    CEnTabCtrl* tabControl() const { return m_pTabs; }
    const vlm::controls::MnemonicTable& mnemonics() const { return m_mnemonics; }
    std::uintptr_t handle() const { return reinterpret_cast<std::uintptr_t>(this); }

    // The letters of OK, Cancel, Help and Apply (program code) for an interface language.
    static std::string letterSet(int uiLanguage);

    int m_nCaptionNumber = 0;
    int m_nOkCaptionNumber = 0;
    int m_nActivePage = 0;
    bool m_bModeless = false;

    void setVisible(bool visible) override;
    void reject() override { OnButtonCancel(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Enter on a list or tree of a page (which leaves Enter to its dialog)
    // is the sheet's OK, as a double click on the row is the page's open.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The placement a remembering sheet leaves for the next start.
    std::string LayoutRecordsNow() override;
    // Its placement now into m_placement, shown normal when it is minimised.
    void capturePlacement();
    void forEachPageFromLast(void (CProppnew::*step)());

    bool m_bRemember;
    bool m_bInitialised = false;
    bool m_bFirstShow = true;
    bool m_bReportedActive = false;
    bool m_bSettingsPlacement = false;
    vlm::controls::PlacementRecord m_placement;
    CEnTabCtrl* m_pTabs;
    QStackedWidget* m_pStack;
    CImageButtonWithStyle* m_pOk;
    CImageButtonWithStyle* m_pCancel;
    CImageButtonWithStyle* m_pHelp;
    CImageButtonWithStyle* m_pApply;
    std::vector<CProppnew*> m_pages;
    vlm::controls::MnemonicTable m_mnemonics;
};
