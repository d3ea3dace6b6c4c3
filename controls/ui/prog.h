#pragma once
// The search progress window: four text lines and three bars that the search
// worker writes while a search runs, and a Stop button that asks the worker
// to stop. The worker reaches the widgets only through queued calls.
#include "controls/ui/dialog_nw.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

class CustomStatic;
class CImageButtonWithStyle;
class QProgressBar;

class CProg : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1176;
    enum Bar { BarBooks = 1855, BarStatements = 1856, BarCombine = 1857 };

    // searchState is the frame's search state: Stop asks a running search
    // (2) to stop (1); a close already asked for (3) stays.
    CProg(QWidget* parent, std::atomic<std::uint32_t>* searchState = nullptr);

    void OnInitDialog() override;
    void OnOK();
    void OnCancel();
    void reject() override { OnCancel(); }

    // From any thread.
    void setLine(int index, const std::string& text);  // index 0-3: lines 1741-1744
    void setBarRange(int bar, int low, int high);
    void setBarPos(int bar, int pos);
    void showFromAnyThread(bool show);

    CustomStatic* line(int index) const { return m_lines[index]; }
    QProgressBar* bar(int id) const;

private:
    // Updates from the worker wait here; one queued call applies the latest
    // of each, so a fast search does not flood the window with repaints.
    struct Pending {
        std::array<std::optional<std::string>, 4> lines;
        std::array<std::optional<std::pair<int, int>>, 3> ranges;
        std::array<std::optional<int>, 3> positions;
        bool scheduled = false;
    };
    static int barIndex(int id);
    void schedule(std::unique_lock<std::mutex>& lock);
    void applyPending();
    std::mutex m_pendingMutex;
    Pending m_pending;

    CustomStatic* m_lines[4];
    CustomStatic* m_labels[3];
    QProgressBar* m_bars[3];  // statements, books, combine
    CImageButtonWithStyle* m_pOk;
    CImageButtonWithStyle* m_pStop;
    CImageButtonWithStyle* m_pHelp;
    std::atomic<std::uint32_t>* m_pSearchState;
};

// A general progress window: one counter text and one bar.
class CPublicProg : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1269;
    explicit CPublicProg(QWidget* parent = nullptr);
    void OnInitDialog() override;

    // From any thread.
    void setCounterText(const std::string& text);
    void setRange(int low, int high);
    void setPos(int pos);

    CustomStatic* counter() const { return m_pCounter; }
    QProgressBar* progressBar() const { return m_pBar; }

private:
    CustomStatic* m_pCounter;
    QProgressBar* m_pBar;
};
