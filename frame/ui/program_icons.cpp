/*
 * Builds the program's icon and the book window's icon, each from the resource images of one name
 * at sizes 16, 32, 48 and 64.
 */
#include "frame/ui/program_icons.h"

#include <QString>

namespace vlm::frame {

namespace {

QIcon iconFromSizes(const char* name) {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(QLatin1String(name)).arg(size));
    return icon;
}

}  // namespace

QIcon programIcon() { return iconFromSizes("velmora2"); }
QIcon bookWindowIcon() { return iconFromSizes("book"); }

}  // namespace vlm::frame
