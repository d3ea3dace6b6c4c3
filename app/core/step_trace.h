#pragma once
// The program's step trace (the trace file once it is open): engine code
// reports what it refused or did there.
#include <string>

namespace vlm {

class StepTrace {
public:
    virtual ~StepTrace() = default;
    virtual void TraceLog(const std::string& stepText) = 0;
};

}  // namespace vlm
