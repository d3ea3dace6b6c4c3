#pragma once
// Styles of the three text panes of a book window (part 0 main text, 1
// commentary, 2 footnotes). A view has 24 engine styles: engine style 0 is
// its part's plain-text display style, engine styles 1-23 are display styles
// 1-23. Note cards and search hits show in fixed engine styles per part.
#include <QFont>

class CDspFormt;
class CShare;
class QPaintDevice;

namespace vlm::reader {

inline constexpr int kViewStyleCount = 24;

// 0, 5 or 9; the main text's for any other part.
int plainDisplayStyle(int part);
// The display style an engine style of a part's view is made from.
int displayStyleOf(int part, int engineStyle);
// Engine styles of the marks: cards 2, 6, 10 and hits 3, 7, 11.
int cardStyleOf(int part);
int hitStyleOf(int part);

// The font of a display style as the views draw it.
QFont viewStyleFont(const CShare& share, int displayStyle);

// Replaces the engine's styles by the 24 styles of the part's view, from the
// shared display styles on device (the screen when null); the engine's line
// height and caret height follow engine style 0, and the whole text is in
// engine style 0 again (marks are applied afterwards).
void buildViewStyles(CDspFormt& engine, const CShare& share, int part, const QPaintDevice* device);

}  // namespace vlm::reader
