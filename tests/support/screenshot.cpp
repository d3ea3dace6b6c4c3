/*
 * Saves a widget's current drawing into a screenshots folder beside the test program; every path
 * goes through screenshotFolder, so the folder is made before any save.
 */
#include "tests/support/screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace vlm::test {

QString screenshotFolder() {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

QString screenshotPath(const QString& name) { return screenshotFolder() + QLatin1Char('/') + name; }

bool saveScreenshot(QWidget* widget, const QString& name) {
    if (!widget) return false;
    const QImage image = widget->grab().toImage();
    // An empty grab gives a null image and false before anything is written; save picks the file
    // format from the name's extension.
    return !image.isNull() && image.save(screenshotPath(name));
}

}  // namespace vlm::test
