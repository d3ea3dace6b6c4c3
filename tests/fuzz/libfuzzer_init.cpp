// libFuzzer's start-up hook for the fuzz targets: a fatal end of the program
// throws, as under the replay driver, so a target that ends the program is
// reported as a crash with its input.
#include "platform/end_program.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vlm::throwOnEndProgram();
    return 0;
}
