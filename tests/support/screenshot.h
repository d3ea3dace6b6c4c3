#pragma once
// Pictures of windows for a person to look at: screenshots/ beside the test
// program (the folder ctest runs the tests in), whatever folder a test
// program was started from.
#include <QString>

class QWidget;

namespace vlm::test {

// The folder, made when it is missing.
QString screenshotFolder();
// The path of name in that folder.
QString screenshotPath(const QString& name);
// The widget as it is drawn now, saved as name (a PNG by its extension);
// false when nothing was drawn or the file could not be written.
bool saveScreenshot(QWidget* widget, const QString& name);

}  // namespace vlm::test
