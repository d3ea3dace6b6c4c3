#pragma once
// Runs a rebuild of collection books on a thread of its own while the page
// stays painted: progress reaches the page's counter (UI string 823) and bar
// through queued calls, and Esc asks whether to stop. The page's buttons
// take no input meanwhile.
#include "import/core/collection_rebuild.h"

#include <functional>

class CustomStatic;
class QProgressBar;
class QWidget;

namespace vlm::import {

// askStop: the stop question (true: stop). Returns when the work has ended.
RebuildOutcome RunRebuildOnWorker(QWidget* page, CustomStatic* counter, QProgressBar* bar,
                                  const std::function<RebuildOutcome(const RebuildEvents&)>& work,
                                  const std::function<bool()>& askStop);

// The message of a failed rebuild or refused collection, naming its file.
void ShowRefusal(const CollectionRefusal& refusal);

}  // namespace vlm::import
