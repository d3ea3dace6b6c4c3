/*
 * Writes the unregistered service's name to stderr, then ends the program.
 */
#include "platform/missing_registration.h"

#include "platform/end_program.h"

#include <cstdio>

namespace vlm {

void missingRegistration(const char* what) {
    std::fprintf(stderr, "velmora2: %s: used before the program registered it\n", what);
    endProgram();
}

}  // namespace vlm
