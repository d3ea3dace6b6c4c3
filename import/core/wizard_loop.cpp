/*
 * Runs the personal-book wizard's pages as a small state machine. RunWizardLoop starts at the mode
 * page and asks the runner to show each page. It reads the own-files or add-mode choice only when
 * the page just shown offers it. It then hands the result to WizardLoop::Advance, which picks the
 * next page or ends. At the end, the optional final step runs and the stored result is returned.
 */
#include "import/core/wizard_loop.h"

namespace vlm::import {

// Every way out goes through here. finalStep defaults to false, so only the finish paths that pass
// true ask for the final step.
void WizardLoop::End(int result, bool finalStep) {
    m_page = WizardPage::End;
    m_nResult = result;
    m_bFinalStep = finalStep;
}

WizardPage WizardLoop::Advance(int pageResult, bool ownFiles, bool addToCollection) {
    switch (m_page) {
    case WizardPage::Mode:
        if (pageResult != kPageNext) {
            End(pageResult);
        } else if (ownFiles) {
            m_road = WizardRoad::OwnFiles;
            m_page = WizardPage::BookList;
        } else {
            m_road = WizardRoad::Collection;
            m_page = WizardPage::Collection;
        }
        break;
    case WizardPage::Collection:
        if (pageResult == kPagePrevious) {
            m_page = WizardPage::Mode;
        } else if (pageResult == kPageNext) {
            m_road = WizardRoad::Collection;
            m_page = WizardPage::BookList;
        } else if (pageResult == kPageCancel) {
            End(kWizardCancelled);
        } else if (addToCollection) {
            // Finish in add mode: the collection files are written, the maker takes over.
            End(kWizardMakeCollection, true);
        } else {
            // Any other result becomes the wizard's result as is. For example, kPageFinish (4)
            // outside add mode ends with 4, which is kWizardInstall.
            End(pageResult);
        }
        break;
    case WizardPage::BookList:
        if (pageResult == kPagePrevious)
            m_page = m_road == WizardRoad::OwnFiles ? WizardPage::Mode : WizardPage::Collection;
        else if (pageResult == kPageNext)
            m_page = WizardPage::Check;
        else
            End(pageResult);
        break;
    case WizardPage::Check:
        if (pageResult == kPagePrevious)
            m_page = WizardPage::BookList;
        else if (pageResult == kPageNext)
            End(kWizardMakeCollection, true);
        else
            End(pageResult);
        break;
    case WizardPage::End:
        break;
    }
    return m_page;
}

int RunWizardLoop(const WizardPageRunner& runner) {
    WizardLoop loop;
    while (loop.page() != WizardPage::End) {
        const WizardPage page = loop.page();
        const int result = runner.runPage(page);
        // Both choice callbacks are optional; a missing one counts as false.
        const bool ownFiles = page == WizardPage::Mode && runner.ownFiles && runner.ownFiles();
        const bool addToCollection = page == WizardPage::Collection && runner.addToCollection && runner.addToCollection();
        loop.Advance(result, ownFiles, addToCollection);
    }
    if (loop.finalStep() && runner.finalStep) runner.finalStep();
    return loop.result();
}

}  // namespace vlm::import
