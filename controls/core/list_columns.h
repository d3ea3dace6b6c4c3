#pragma once
// Column descriptions of the report list and the arithmetic that lays them
// out: the header owns them, the list draws, copies and exports through them.
#include <cstdint>
#include <string>
#include <vector>

// One column. The owner fills caption, width, kind, export flag, bidi level,
// alignment and what the cells hold; the edges are kept by the layout
// functions below.
struct Acol {
    std::string caption;  // program code
    int width = 0;
    int kind = 0;         // ColumnKind
    int exportFlag = 1;   // any value but 0 exports the column
    int left = 0, top = 0, right = 0, bottom = 0;
    int bidiLevel = 1;    // 1 right to left, 0 left to right
    int alignment = 2;    // CSimpLine alignment: 0 left, 2 right, 6 centre
    // 1: the cells are stored texts (titles, names, book text) whose digits
    // show as the library shows them; 0: texts the program writes (row
    // numbers, counts, page labels), in the interface language's digits.
    int storedText = 0;
    // 1: the cells are paths or names of files as the disk names them: they
    // read left to right as a whole with their digits as written, in the
    // cell and in its tool tip, whatever the interface language.
    int diskName = 0;
};

// Which end of the focused row's cell hides text (enables the scroll zones).
struct OneRow {
    std::int32_t hiddenLeft = 0;
    std::int32_t hiddenRight = 0;
};

namespace vlm::controls {

enum ColumnKind { kColText = 0, kColCheck = 1, kColSign = 2, kColData3 = 3, kColData4 = 4, kColData5 = 5, kColHidden = 6 };

inline bool kindIsDrawn(int kind) { return kind < 3; }           // painted, type-ahead, normal find
inline bool kindIsTextColumn(int kind) { return kind != 5 && kind != 6; }
inline bool kindIsExported(const Acol& c) { return c.exportFlag != 0 && c.kind != 6; }
inline bool kindSearchedBySaveToFile(int kind) { return kind != 4 && kind != 6; }

// Lays the columns out from x = 0 in index order with the given row height
// (top 0, bottom rowHeight); answers the number of text columns.
int layoutColumns(std::vector<Acol>& columns, int rowHeight);

// Spreads the columns first..end over clientWidth: an exact fit only
// recomputes the edges; otherwise widths scale from the right edge, each at
// least 5 pixels, and the first shown column takes what is left.
void fitColumnWidths(std::vector<Acol>& columns, int first, int clientWidth);

// Recomputes left and right of columns first..end from x = 0, widths kept.
void recomputeEdges(std::vector<Acol>& columns, int first);

// The column whose span holds x, searching from column 0; -1 when none.
int columnAt(const std::vector<Acol>& columns, int x);

// Moves the left border of column d to dragX (at most its right edge - 5),
// shifting the columns with a lower index left; answers the width change.
int dragColumnBorder(std::vector<Acol>& columns, int first, int d, int dragX);

}  // namespace vlm::controls
