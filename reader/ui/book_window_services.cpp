/*
 * Builds the mark services a text view needs by passing on the matching references of the book
 * window's services, with status pane 1 as the progress target.
 */
#include "reader/ui/book_window_services.h"

#include "app/core/share.h"
#include "app/core/status_line.h"
#include "reader/core/study_marks.h"

namespace vlm::reader {

StudyMarkServices studyMarkServicesOf(const BookWindowServices& services) {
    return {services.library, services.settings, services.texts, services.share, services.files,
            services.status.m_statusPane1, services.noteSources};
}

}  // namespace vlm::reader
