#pragma once
// Base of every dialog: caption by number (the English caption as the window
// title until the window is shown, then the caption in the interface
// language), mnemonics for self-drawn captions, F1 and right-click context
// help, F2 to switch the typing language, a remembered placement for
// resizable dialogs and the offsets of up to two splitters (controls 1983
// and 1984) that survive hiding and showing.
#include "controls/core/layout_record_store.h"
#include "controls/ui/mnemonics.h"

#include <QDialog>

#include <functional>
#include <string>

class CImageButtonWithStyle;
class QBoxLayout;

class CDialogNw : public QDialog, private vlm::controls::LayoutKeeper {
    Q_OBJECT
public:
    CDialogNw(int templateId, QWidget* parent, bool resizable, bool hasSplitter1983 = false,
              bool hasSplitter1984 = false);
    ~CDialogNw() override;

    // Runs OnInitDialog once per opening, before the window shows (show and
    // exec do it; a caller may do it earlier to fill the controls). Every
    // modal run is an opening of its own; a modeless window has one.
    void ensureInitialised();

    virtual void OnInitDialog();
    void BuildMnemonics();
    void RestoreWindowState();
    // Consumes the key events of this window's controls that the mnemonic,
    // accelerator and arrow rules take.
    bool PreTranslateMessage(QKeyEvent* event);

    virtual void RelayoutControls() {}
    virtual void MoveSplitter1983() {}
    virtual void MoveSplitter1984() {}
    // Where the splitters are now: the top of 1983, the left of 1984 (a
    // dialog whose splitter is a pane splitter answers its first pane's size).
    virtual int CurrentSplitter1983() const { return m_rectSplitter1983.top(); }
    virtual int CurrentSplitter1984() const { return m_rectSplitter1984.left(); }
    // The owner's saved position (-1: none), applied when the dialog shows;
    // what the owner keeps for the next run: the position now while the
    // dialog shows, else the one it had when it was hidden (or was given).
    void GiveSavedSplitter1983(int position);
    void GiveSavedSplitter1984(int position);
    int KeptSplitter1983() const { return isVisible() ? CurrentSplitter1983() : m_nSavedSplitter1983; }
    int KeptSplitter1984() const { return isVisible() ? CurrentSplitter1984() : m_nSavedSplitter1984; }

    virtual void OnHelp();
    void OnSwitchInputLanguage();

    int templateId() const { return m_nTemplateId; }
    const vlm::controls::MnemonicTable& mnemonics() const { return m_mnemonics; }
    const vlm::controls::PlacementRecord& placement() const { return m_placement; }

    void setVisible(bool visible) override;

    int m_nCaptionButtons = 1;
    int m_nCaptionNumber = 5;      // -1: m_strOwnCaption
    std::string m_strOwnCaption;   // program code
    int m_nSplitterOffset = 0;
    int m_nSavedSplitter1984 = -1, m_nSavedSplitter1983 = -1;
    QRect m_rectSplitter1984, m_rectSplitter1983;
    int m_nClientWidth = 0, m_nClientHeight = 0;

protected:
    // OK (1), Cancel (2) and Help (command::kHelpButton) in one row at the
    // end of layout, Help last, between the other two or left out; OK accepts
    // (or runs onOk, which checks before it accepts), Cancel rejects and Help
    // is OnHelp.
    // Their captions are UI strings 0, 1 and 2 with images 0, 1 and 2 (OK's
    // may be another: okLook), shown again at every opening.
    struct DialogButtons {
        CImageButtonWithStyle* ok;
        CImageButtonWithStyle* cancel;
        CImageButtonWithStyle* help;
    };
    enum class HelpButton { Last, Middle, None };
    struct OkLook {
        int text = 0;   // UI string
        int image = 0;
    };
    DialogButtons AddDialogButtons(QBoxLayout* layout, HelpButton help = HelpButton::Last,
                                   std::function<void()> onOk = {});
    DialogButtons AddDialogButtons(QBoxLayout* layout, HelpButton help, std::function<void()> onOk, OkLook okLook);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void applyCaptionRule();

    bool m_bResizable;
    bool m_bHasSplitter1983, m_bHasSplitter1984;
    bool m_bParentless;
    // An owner gave saved splitter positions that the next show applies.
    bool m_bSplittersGiven = false;
    bool m_bRestoring = false;

private:
    // The placement a resizable dialog leaves for the next start.
    std::string LayoutRecordsNow() override;
    void placeAsSaved();
    void captureSplitterRects();
    void applySplitterOffsets();
    void capturePlacement();
    void rememberOnHide();
    void endOpening();
    vlm::controls::PlacementRecord currentPlacement() const;
    void ShowDialogButtonTexts();

    int m_nTemplateId;
    DialogButtons m_dialogButtons{nullptr, nullptr, nullptr};
    OkLook m_okLook;
    bool m_bInitialised = false;
    bool m_bFirstShow = true;
    bool m_bSettingsPlacement = false;  // m_placement came from the settings
    bool m_bPlaceAsSaved = false;       // the first showing takes it
    vlm::controls::PlacementRecord m_placement;
    vlm::controls::MnemonicTable m_mnemonics;
};
