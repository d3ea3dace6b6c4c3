#pragma once
// A book window's services as the application object holds them, for the
// tests that make a pane or a view's marks without the frame.
#include "app/ui/vlm1_app.h"
#include "notes/core/note_sources.h"
#include "reader/core/study_marks.h"
#include "reader/ui/book_window_services.h"

namespace vlm::test {

inline reader::BookWindowServices bookWindowServicesOf(Cvlm1App& app) {
    return {app, app, app, app.m_settings, app, app, app, app.Texts(), notes::noteSources()};
}

inline reader::StudyMarkServices studyMarkServicesOf(Cvlm1App& app) {
    return reader::studyMarkServicesOf(bookWindowServicesOf(app));
}

}  // namespace vlm::test
