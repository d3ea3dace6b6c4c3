#pragma once
// The personal-book wizard as a loop of pages: which page follows a page's
// result, remembering the road taken so Previous on the book list goes back
// where the user came from. The loop knows no window: the caller runs each
// page and reports its result.
#include <functional>

namespace vlm::import {

enum class WizardPage { Mode, Collection, BookList, Check, End };
// How the book list was reached: from the mode page (own text files) or
// through the collection page.
enum class WizardRoad { OwnFiles, Collection };

// Page results (the mode page gives only Next or Cancel).
constexpr int kPageNext = 1;
constexpr int kPageCancel = 2;
constexpr int kPageFinish = 4;
constexpr int kPagePrevious = 1847;

// Wizard results: the collection maker starts (1), nothing is kept (2), or
// the first chosen collection is installed at the next start (4).
constexpr int kWizardMakeCollection = 1;
constexpr int kWizardCancelled = 2;
constexpr int kWizardInstall = 4;

class WizardLoop {
public:
    WizardPage page() const { return m_page; }
    WizardRoad road() const { return m_road; }
    // The wizard's result once page() is End.
    int result() const { return m_nResult; }
    // Whether the end needs the final step (redraw, state emptied) first.
    bool finalStep() const { return m_bFinalStep; }

    // The current page ended with pageResult. ownFiles: the mode page's
    // choice; addToCollection: the collection page's mode.
    WizardPage Advance(int pageResult, bool ownFiles, bool addToCollection);

private:
    void End(int result, bool finalStep = false);

    WizardPage m_page = WizardPage::Mode;
    WizardRoad m_road = WizardRoad::OwnFiles;
    int m_nResult = kWizardCancelled;
    bool m_bFinalStep = false;
};

// What running the loop needs: a page run (modal; its result), the choices
// the transitions read, and the final step.
struct WizardPageRunner {
    std::function<int(WizardPage)> runPage;
    std::function<bool()> ownFiles;
    std::function<bool()> addToCollection;
    std::function<void()> finalStep;
};

// Runs pages from the mode page until the loop ends; the wizard's result.
int RunWizardLoop(const WizardPageRunner& runner);

}  // namespace vlm::import
