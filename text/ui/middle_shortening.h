#pragma once
// Shortening a line in its middle: labels that differ only at their ends (a
// book's title, then a page label; a caption, then a count) keep their start
// and their end around the "...", so two rows or a count stay readable where
// a shortening at the end would show the same start for all of them.
#include <QRect>

#include <string>

class CSimpLine;
class QPainter;

namespace vlm::text {

// The widget property (bool) that asks a list or a static text of the kit to
// shorten its too long texts in the middle.
inline constexpr char kShortenInMiddleProperty[] = "shortenInMiddle";

// The text (program code) cut to fit width pixels in the painter's font as
// line measures it: a third of the characters kept from its start, the rest
// from its end, joined by the "..." of the program's code page (0x85). The
// text itself when it fits.
std::string ShortenedInMiddle(CSimpLine& line, QPainter* dc, const std::string& codeText, int width);

// Draws codeText into rect as line.DrawText with shortening does, but
// shortened in the middle; line.Buffer() then holds what was drawn.
int DrawTextShortenedInMiddle(CSimpLine& line, QPainter* dc, const QRect& rect, const std::string& codeText, int alignment);

}  // namespace vlm::text
