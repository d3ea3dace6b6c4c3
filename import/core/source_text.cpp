/*
 * Works out how a user's text file is encoded and turns it into program code. DetectEncoding tries
 * its tests in a fixed order: first a byte-order mark, then a count of zero bytes and 06 bytes
 * over the opening even-length sample for UTF-16, then a strict UTF-8 scan, and otherwise the
 * program's own code. ToProgramCode takes that answer and either passes the bytes through
 * unchanged or decodes them with Qt before handing the text to toCode.
 */
#include "import/core/source_text.h"

#include <QStringDecoder>

namespace vlm::import {

namespace {

// True only when every multi-byte sequence is complete and at least one exists, so pure ASCII
// yields false and is treated as program code, which reads the same.
bool ValidUtf8WithHighCharacter(const std::string& bytes) {
    bool high = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        std::size_t extra = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 are refused as lead bytes because they would only spell ASCII values, and F5
        // and above are refused too.
        if ((c & 0xE0) == 0xC0 && c >= 0xC2) extra = 1;
        else if ((c & 0xF0) == 0xE0) extra = 2;
        else if ((c & 0xF8) == 0xF0 && c <= 0xF4) extra = 3;
        else return false;
        // A sequence cut off by the end of the bytes fails: with 2 bytes, i 0 and extra 2, the
        // test 2 >= 2 rejects it.
        if (i + extra >= bytes.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        high = true;
        i += extra + 1;
    }
    return high;
}

}  // namespace

SourceEncoding DetectEncoding(const std::string& bytes) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE)
        return SourceEncoding::Utf16LE;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE && static_cast<unsigned char>(bytes[1]) == 0xFF)
        return SourceEncoding::Utf16BE;
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return SourceEncoding::Utf8;
    // Rounded down to an even count so that bytes[i + 1] stays in range, for example 7 bytes give
    // a sample of 6.
    const std::size_t sample = std::min<std::size_t>(bytes.size(), 4096) & ~std::size_t{1};
    if (sample >= 4) {
        std::size_t zeroEven = 0, zeroOdd = 0;
        for (std::size_t i = 0; i < sample; i += 2) {
            zeroEven += bytes[i] == '\0';
            zeroOdd += bytes[i + 1] == '\0';
        }
        const std::size_t units = sample / 2;
        // Latin text has its zero in the high byte; Arabic (06xx) has none
        // there, so a high byte of 06 counts too.
        std::size_t arabicOdd = 0, arabicEven = 0;
        for (std::size_t i = 0; i < sample; i += 2) {
            arabicOdd += bytes[i + 1] == '\x06';
            arabicEven += bytes[i] == '\x06';
        }
        // 60% of units is required: a 4,096-byte sample has 2,048 units and needs at least 1,229
        // zero or 06 bytes on that side, and more than on the other side.
        if ((zeroOdd + arabicOdd) * 10 >= units * 6 && zeroOdd + arabicOdd > zeroEven + arabicEven) return SourceEncoding::Utf16LE;
        if ((zeroEven + arabicEven) * 10 >= units * 6 && zeroEven + arabicEven > zeroOdd + arabicOdd) return SourceEncoding::Utf16BE;
    }
    return ValidUtf8WithHighCharacter(bytes) ? SourceEncoding::Utf8 : SourceEncoding::ProgramCode;
}

std::string ToProgramCode(const std::string& bytes, SourceEncoding encoding,
                          const std::function<std::string(const QString&)>& toCode) {
    if (encoding == SourceEncoding::ProgramCode) return bytes;
    QStringDecoder::Encoding e = QStringDecoder::Utf8;
    if (encoding == SourceEncoding::Utf16LE) e = QStringDecoder::Utf16LE;
    if (encoding == SourceEncoding::Utf16BE) e = QStringDecoder::Utf16BE;
    QStringDecoder decoder(e);  // drops a leading byte-order mark
    const QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return toCode(text);
}

}  // namespace vlm::import
