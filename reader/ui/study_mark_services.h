#pragma once
// The running application's parts that a book view's marks read and report to.
#include "app/ui/vlm1_app.h"
#include "reader/core/study_marks.h"

namespace vlm::reader {

inline StudyMarkServices studyMarkServicesOf(Cvlm1App& app) {
    return {app, app.m_settings, app.Texts(), app, app, app.m_statusPane1};
}

}  // namespace vlm::reader
