/*
 * Holds the two steps the wizard's mode and collection pages share. SpaceShortageText formats a
 * space-shortage question. RebuildIntoRestoreFolder runs RebuildCollections through
 * RunRebuildOnWorker and shows a failure.
 */
#include "import/ui/wizard_rebuild.h"

#include "app/core/path_in_text.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "import/core/karbar_data.h"
#include "import/ui/rebuild_runner.h"
#include "platform/checked_format.h"

#include <QString>

namespace vlm::import {

std::string SpaceShortageText(int uiString, const std::string& folder, std::uint64_t needed, bool freeKnown) {
    // The folder is converted with toCode and framed, and needed is shown in whole megabytes of
    // 1,000,000 bytes, rounded down: 2,500,000 bytes show as 2.
    std::string text = vlm::formatChecked(vlm::controls::uiString(uiString),
                                          {vlm::FramedPath(vlm::controls::toCode(QString::fromStdString(folder))),
                                           static_cast<long long>(needed / 1'000'000)});
    if (!freeKnown) text += "\n" + vlm::controls::uiString(vlm::ui_string::kFreeSpaceUnknown);
    return text;
}

bool RebuildIntoRestoreFolder(QWidget* page, CustomStatic* counter, QProgressBar* bar, const CKarbarData& state,
                              const std::vector<ChosenCollection>& collections,
                              const std::vector<std::vector<RebuildBookJob>>& jobs,
                              const std::function<bool()>& askStop) {
    // The restore folder and file names are copied into locals before the worker starts, so the
    // work lambda reads these copies.
    const std::string restore = state.m_strRestoreFolder;
    const FileNameCode names = state.FileNames();
    const RebuildOutcome outcome = RunRebuildOnWorker(
        page, counter, bar,
        [&](const RebuildEvents& events) { return RebuildCollections(collections, jobs, restore, names, events); },
        askStop);
    // A Stopped outcome shows nothing and returns false; only Failed shows its refusal.
    if (outcome.status == RebuildStatus::Failed) ShowRefusal(outcome.error);
    return outcome.status == RebuildStatus::Done;
}

}  // namespace vlm::import
