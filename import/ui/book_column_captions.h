#pragma once
// The captions of a book list's columns, by storage column, as the wizard's
// book page and the text-file check page both show them.
#include "app/core/ui_string_numbers.h"
#include "import/core/book_row.h"

namespace vlm::import {

inline constexpr int kBookColumnCaptions[kBookColumns] = {
    vlm::ui_string::kGroup,
    vlm::ui_string::kTextLanguage,
    vlm::ui_string::kHasPictures,
    vlm::ui_string::kRealPages,
    vlm::ui_string::kAttachmentArchive,
    vlm::ui_string::kAttachmentArchivePath,
    vlm::ui_string::kTextFile,
    vlm::ui_string::kFilePath,
    vlm::ui_string::kRealPages,
    vlm::ui_string::kTextLanguage,
    vlm::ui_string::kTextSource,
    vlm::ui_string::kNotes,
    vlm::ui_string::kTranslator,
    vlm::ui_string::kEditor,
    vlm::ui_string::kEdition,
    vlm::ui_string::kYearOfPublication,
    vlm::ui_string::kPlaceOfPublication,
    vlm::ui_string::kPublisher,
    vlm::ui_string::kHasPictures,
    vlm::ui_string::kGroup,
    vlm::ui_string::kDetails,
    vlm::ui_string::kVolume,
    vlm::ui_string::kAuthor,
    vlm::ui_string::kBookListTitle,
    vlm::ui_string::kNumber};

}  // namespace vlm::import
