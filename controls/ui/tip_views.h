#pragma once
// The two formatted text controls the main frame keeps: the tool-tip view
// that lists and trees show beside a shortened cell, and the help-tip view,
// a hidden 400 x 250 window in which the tool tip's text is measured and the
// help texts are shown.
#include <QPoint>
#include <QRect>
#include <QSize>

#include <string>

class CSimpview;
class QWidget;

namespace vlm::controls {

constexpr int kHelpTipId = 1820;
constexpr int kHelpTipWidth = 400, kHelpTipHeight = 250;
constexpr int kToolTipMaxHeight = 250;
constexpr int kToolTipBelowPointer = 17;

// g_pToolTipView and g_pHelpTipView: null until made.
CSimpview* toolTipView();
CSimpview* helpTipView();
// Made by the main frame as it is created (the help-tip view as its hidden
// child); a tool tip shown before then makes them without a parent.
void CreateTipViews(QWidget* frame);
void DestroyTipViews();

// The tool-tip window's size for a text measured at measured (widest line,
// total height): 8 pixels of margin each way and room for a scroll bar; no
// higher than 250 pixels, when the scroll bar is needed.
QSize ToolTipSize(QSize measured, int scrollBarWidth, bool* needsScrollBar = nullptr);
// Where a tool tip of size goes for a pointer at point (screen coordinates):
// 17 pixels below it, above it when it would pass the work area's bottom,
// moved left to end at the work area's right edge when it would pass it; cut
// to the work area's size and kept inside it on every side.
QRect ToolTipPlacement(QSize size, QPoint point, QRect workArea);

// Shows text (program code) as the tool tip for a pointer at point (screen
// coordinates), without taking the focus; HideToolTip removes it. A tip shown
// for an owner goes by itself when the pointer leaves the owner, the owner
// is pressed, hidden or destroyed, its window deactivates or another window
// (a dialog, a menu) is shown.
void ShowToolTip(const std::string& text, QPoint point, QWidget* owner = nullptr);
void HideToolTip();

}  // namespace vlm::controls
