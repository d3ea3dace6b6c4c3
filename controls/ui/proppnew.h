#pragma once
// Base of every property page: tab text by UI string number, the mnemonic,
// F1 and right-click rules of the dialogs, and the positions of up to two
// splitters (controls 1983 and 1984), kept in the settings across runs.
#include "controls/core/layout_record_store.h"
#include "controls/ui/mnemonics.h"

#include <QWidget>

class QTimer;

class CProppnew : public QWidget, private vlm::controls::LayoutKeeper {
    Q_OBJECT
public:
    CProppnew(int templateId, int unused, bool hasSplitter1983 = false, bool hasSplitter1984 = false);
    ~CProppnew() override;

    void ensureInitialised();
    virtual void OnInitDialog();
    void BuildMnemonics();
    bool PreTranslateMessage(QKeyEvent* event);

    // The saved positions applied (the page's first showing does it, once
    // the page has its size), and the positions now kept as the saved ones.
    void ApplySavedSplitters();
    void RememberSplitters();
    virtual void RelayoutControls() {}
    virtual void MoveSplitter1983() {}
    virtual void MoveSplitter1984() {}
    // Where the splitters are now: the top of 1983, the left of 1984 (a page
    // whose splitter is a pane splitter answers its first pane's size).
    virtual int CurrentSplitter1983() const { return m_rectSplitter1983.top(); }
    virtual int CurrentSplitter1984() const { return m_rectSplitter1984.left(); }

    void OnHelp();

    int templateId() const { return m_nTemplateId; }
    const vlm::controls::MnemonicTable& mnemonics() const { return m_mnemonics; }

    int m_nCaptionNumber = 5;
    int m_nClientWidth = 0, m_nClientHeight = 0;
    int m_nSplitterOffset = 0;
    int m_nSavedSplitter1984 = -1, m_nSavedSplitter1983 = -1;
    QRect m_rectSplitter1984, m_rectSplitter1983;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    bool m_bHasSplitter1983, m_bHasSplitter1984;

private:
    // The saved splitter positions the page leaves for the next start.
    std::string LayoutRecordsNow() override;

    // The saved positions stay the truth until the user has seen them: a
    // page shown for a moment at a passing size (a sheet settling behind
    // another) and shown later at its own size takes them again then.
    void HoldSavedSplitters();
    void FollowBarMoves();
    void BarMovedByUser();

    int m_nTemplateId;
    bool m_bInitialised = false;
    // Shown at least once: its splitters stand where the user sees them.
    bool m_bSplittersShown = false;
    // The saved positions are kept through every relayout until the page
    // has stayed on screen for the settling time, or the user moves a bar.
    bool m_bHoldingSaved = false;
    bool m_bFollowingBars = false;
    QTimer* m_pSettled = nullptr;
    static constexpr int kSettleMs = 1500;
    vlm::controls::MnemonicTable m_mnemonics;
};
