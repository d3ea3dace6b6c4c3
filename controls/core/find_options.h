#pragma once
// The options of the program's one find dialog as the lists and trees read
// them, and the preparation of the find phrase under those options.
#include <string>
#include <vector>

#include <QString>

namespace vlm::controls {

enum FindCommand {
    kFindFirst = 2002, kFindLast = 2003, kFindAll = 2004, kFindTopics = 2005, kFindPrevious = 2009, kFindNext = 2010,
};

struct FindOptions {
    bool matchKashida = false;
    bool matchDiacritics = false;
    bool matchAlefHamza = false;
    bool matchCase = false;
    bool matchControl = false;
    bool wholeWords = false;
    bool order = false;          // all words, in any order
    bool saveToFile = false;
    int matchPosition = 0;       // 0 anywhere, otherwise only at the start of a cell
    int chosenColumn = 0;        // 0 all columns, else column + 1
    int chosenColumnIndex = 0;   // its combo index
    int include = 0;             // tree: 1 = only nodes whose kind is not 0; text: 1 = the current item only
    int command = kFindNext;
    std::string phrase;          // program code
    std::string outputPath;      // the Save To file name
    // Prepared by PrepareFindText.
    QString preparedWide;        // reversed for the backward commands
    std::vector<std::string> words;  // Order: the prepared words (program code)
    bool optionsChanged = false;
    // Set by the help window around its text's find: OK then lists the
    // topics that hold a match instead of showing one.
    bool findTopics = false;
    // The list searched last.
    int listControlId = -1;
    int listHelpId = -1;

    bool backward() const { return command == kFindPrevious || command == kFindLast; }
    // The prepared text in reading order.
    QString forwardPhrase() const;
};

// The application-wide find options.
FindOptions& findOptions();

// Prepares the phrase for the current options and command.
void PrepareFindText(FindOptions& options);

// The cell text under the options, with the maps between its positions and
// the cell's (kRemoved for a character the options drop).
constexpr int kRemoved = 0xFFFF;
struct NormalizedText {
    QString text;
    std::vector<int> toCell;  // normalised position -> cell position
    std::vector<int> toNorm;  // cell position -> normalised position or kRemoved
};
NormalizedText NormalizeWideCellText(const QString& cell, const FindOptions& options);
std::string NormalizeCellText(const std::string& cell, const FindOptions& options);

// Searches the prepared text in a cell (Order off) forward from position
// from up to limit, or backward from position from down to 0; answers the
// cell position of the hit or -1, and the characters dropped inside the hit.
int FindInItem(const QString& cell, const FindOptions& options, bool forward, int from, int limit, int* extra);
// Order on: 0 when every prepared word occurs in the cell, else -1.
int FindWordsInItem(const std::string& cell, const FindOptions& options);

}  // namespace vlm::controls
