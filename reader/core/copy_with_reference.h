#pragma once
// The clipboard text of the copy-with-reference command: the export header,
// the reference, the selected text and the book's description, each block
// after the export splitter line. All texts in program code.
#include <string>

namespace vlm::reader {

struct CopyWithReference {
    std::string header;       // export header text (used whether or not its switch is on)
    std::string splitter;     // export splitter-line text
    std::string reference;
    std::string selectedText; // line feeds become CR LF here
    std::string bookLabel;    // UI string 77
    std::string description;  // the book's description
};

std::string copyWithReferenceText(const CopyWithReference& parts);

}  // namespace vlm::reader
