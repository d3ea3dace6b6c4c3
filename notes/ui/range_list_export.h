#pragma once
// Lists of book ranges are written through "Export properties" over the
// application's data: installed once by the program.
class Cvlm1App;

namespace vlm::notes {

void installRangeListExport(Cvlm1App& app);
void removeRangeListExport();

}  // namespace vlm::notes
