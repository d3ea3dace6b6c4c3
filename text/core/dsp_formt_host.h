#pragma once
// What the text engine needs of the window it draws in. The window that
// embeds the engine implements it; without one the engine only lays out.

namespace vlm::text {

class CDspFormtHost {
public:
    virtual ~CDspFormtHost() = default;
    // Repaint; erase false keeps the lines of the last paint (caret or selection change).
    virtual void Invalidate(bool erase) = 0;
    virtual void SetScrollRange(int maximum) = 0;
    virtual void SetScrollPos(int position) = 0;
    virtual void ShowCaret(bool show) = 0;
    virtual bool HasFocus() const = 0;
};

}  // namespace vlm::text
