#pragma once
// What the engine shows while a search runs: the four status lines and the
// three bars of the search progress window. The frame connects these to the
// window, whose setters may be called from the worker; left empty, nothing is
// shown (the command-line driver, tests).
#include <functional>
#include <string>

namespace vlm::search {

struct SearchProgress {
    enum Line { Line1741 = 0, Line1742 = 1, Line1743 = 2, Line1744 = 3 };
    enum Bar { BarBooks = 1855, BarStatements = 1856, BarCombine = 1857 };

    std::function<void(int line, const std::string& text)> setLine;
    std::function<void(int bar, int low, int high)> setBarRange;
    std::function<void(int bar, int pos)> setBarPos;
    // UI string n of the interface language.
    std::function<std::string(int n)> uiString;

    void line(int index, const std::string& text) const {
        if (setLine) setLine(index, text);
    }
    void barRange(int bar, int low, int high) const {
        if (setBarRange) setBarRange(bar, low, high);
    }
    void barPos(int bar, int pos) const {
        if (setBarPos) setBarPos(bar, pos);
    }
    std::string text(int n) const { return uiString ? uiString(n) : std::string(); }
    bool shown() const { return static_cast<bool>(setLine) || static_cast<bool>(setBarPos); }
};

}  // namespace vlm::search
