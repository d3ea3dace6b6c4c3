#pragma once
// The kit's services in the test programs, registered by the test entry as
// the wiring registers the program's, so that a window built alone runs on
// test doubles it can name: the list dialogs' plain defaults (file dialogs,
// no find dialog, no printing), layout records kept in memory with nothing
// saved, and the stub frame that logs what it is sent. A test that ends by
// unregistering one finds the double again in the next test.
#include "controls/core/frame_link.h"
#include "controls/core/main_frame_registration.h"
#include "controls/core/layout_record_store.h"
#include "controls/ui/list_owner.h"

namespace vlm::test {

vlm::controls::ListDialogs& plainListDialogs();
controls::MemoryLayoutRecords& memoryLayoutRecords();

}  // namespace vlm::test
