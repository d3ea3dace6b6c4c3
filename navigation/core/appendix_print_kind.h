#pragma once
// How an appendix entry is printed, by the type its name gives: a text
// through the text printer, a picture as the picture view prints it, a PDF
// document page by page; any other type cannot be printed from the library.
#include <string_view>

namespace vlm::nav {

enum class AppendixPrintKind { Text, Picture, Pdf, Unprintable };

// storedName: the entry's name as stored (" . " read as ".").
AppendixPrintKind appendixPrintKind(std::string_view storedName);

}  // namespace vlm::nav
