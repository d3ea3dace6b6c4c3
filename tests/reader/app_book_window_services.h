#pragma once
// A book window's services as the application object holds them, for the
// tests that make a pane or a view's marks without the frame.
#include "app/ui/vlm1_app.h"
#include "notes/core/note_sources.h"
#include "reader/core/study_marks.h"
#include "reader/ui/book_window_services.h"

namespace vlm::test {

inline reader::BookWindowServices bookWindowServicesOf(Cvlm1App& app) {
    return {.share = app,
            .library = app,
            .libraryText = app,
            .settings = app.m_settings,
            .opening = app,
            .status = app,
            .files = app,
            .texts = app.Texts(),
            .noteSources = notes::noteSources()};
}

inline reader::StudyMarkServices studyMarkServicesOf(Cvlm1App& app) {
    return reader::studyMarkServicesOf(bookWindowServicesOf(app));
}

}  // namespace vlm::test
