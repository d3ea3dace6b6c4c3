#pragma once
// Lists of book ranges are written through "Export properties" over the
// application's data: installed once by the program.
#include "notes/ui/range_export_services.h"

namespace vlm::notes {

void installRangeListExport(const RangeExportServices& services);
void removeRangeListExport();

}  // namespace vlm::notes
