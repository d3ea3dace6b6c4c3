/*
 * Makes the named filter lines of the file dialogs, keeping patterns left to right in a
 * right-to-left interface.
 */
#include "controls/ui/file_filters.h"

#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"

#include <QGuiApplication>
#include <QStringList>

namespace vlm::controls {
namespace {

constexpr QChar kLeftToRightMark(0x200E);

}  // namespace

QString FileFilter(int nameText, const QString& patterns) {
    return LeftToRightPatterns(QStringLiteral("%1 (%2)").arg(uiText(nameText), patterns));
}

QString AllFilesFilter() { return FileFilter(vlm::ui_string::kAllFiles, QStringLiteral("*")); }

QString LeftToRightPatterns(const QString& filters) {
    if (!QGuiApplication::isRightToLeft()) return filters;
    QStringList lines = filters.split(QStringLiteral(";;"));
    for (QString& line : lines) {
        // The last '(' is used, so parentheses inside the name do not take the mark.
        const qsizetype open = line.lastIndexOf(u'(');
        // A line already marked is skipped, so passing FileFilter's output through again adds no
        // second mark.
        if (open > 0 && line.at(open - 1) != kLeftToRightMark) line.insert(open, kLeftToRightMark);
    }
    return lines.join(QStringLiteral(";;"));
}

}  // namespace vlm::controls
