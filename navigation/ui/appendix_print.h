#pragma once
// Printing an appendix entry from the appendices dialog: the entry's file
// (written to the print file) goes to the printer as what it is.
#include <string>

class QWidget;

namespace vlm::nav {

enum class AppendixPrint { Printed, Unprintable, Failed };

// Prints the file at path, the bytes of the entry named storedName: a text
// through the text printer, a picture as the picture view prints it, a PDF
// document page by page. Unprintable: no printer for this kind of file here;
// Failed: the file could not be read as its kind (why says how).
AppendixPrint PrintAppendixFile(QWidget* owner, const std::string& path, const std::string& storedName,
                                std::string& why);

}  // namespace vlm::nav
