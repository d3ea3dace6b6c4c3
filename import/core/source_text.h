#pragma once
// A user's text file as the converter reads it: UTF-8, UTF-16 or the
// program's 8-bit code (code page 1256), recognised from its bytes and
// turned into program code.
#include <functional>
#include <string>

#include <QString>

namespace vlm::import {

enum class SourceEncoding { ProgramCode, Utf8, Utf16LE, Utf16BE };

// The encoding of bytes: a byte-order mark decides; without one, UTF-16 when
// most characters of the first 4,096 bytes have a zero high byte in the
// same place, UTF-8 when the bytes are valid UTF-8 and hold a character
// above 127, program code otherwise.
SourceEncoding DetectEncoding(const std::string& bytes);

// The bytes in program code (the byte-order mark dropped); toCode turns
// UTF-16 into program code (the program's code table).
std::string ToProgramCode(const std::string& bytes, SourceEncoding encoding,
                          const std::function<std::string(const QString&)>& toCode);

}  // namespace vlm::import
