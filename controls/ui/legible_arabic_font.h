#pragma once
// At the small sizes of the status bar and the lists, the interface faces
// draw the three dots of پ as one blot under its stroke, so that page پ reads
// as page ب where the label stands alone. Arabic-script text in those places
// is drawn in the nearest font that keeps the three dots apart.
#include <QFont>
#include <QList>
#include <QString>

class QWidget;

namespace vlm::controls {

// True when the font, as drawn on screen, shows three separate dots under
// پ where ب has one.
bool keepsThreeDotsApart(const QFont& font);

// The font itself when it keeps the dots apart; otherwise, of its own face
// and the Arabic interface face, from its pixel size up, the font with the
// lowest line that does (the font itself when none does). Remembered per font.
QFont legibleArabicFont(const QFont& font);

// The font to draw text in: the legible one when the text holds Arabic script.
QFont fontForText(const QFont& font, const QString& text);

bool hasArabicScript(const QString& text);

// A list or tree property: the columns (a QList<int>) whose cells may be one
// letter to read alone (a page label, a card's title ending in one). Their
// Arabic-script texts take the legible font and the rows are high enough for it.
inline constexpr char kLettersApartColumnsProperty[] = "lettersApartColumns";

bool keepsLettersApart(const QWidget* list, int column);
// Every list or tree that shows page labels marks their columns with this,
// before it is set up (its rows are made high enough then).
void markPageLabelColumns(QWidget* list, const QList<int>& columns);
// The font of a cell's text in a list: the style's font, or the legible one.
QFont cellFont(const QWidget* list, int column, const QFont& styleFont, const QString& text);

}  // namespace vlm::controls
