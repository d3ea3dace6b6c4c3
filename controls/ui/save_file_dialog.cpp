#include "controls/ui/save_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>

namespace vlm::controls {
namespace {

bool isPattern(const QString& name) { return name.contains(u'*') || name.contains(u'?'); }

// The extension a filter names: that of its first pattern of the form
// "*.ext" ("Html Files (*.htm)" gives "htm", "(*.zip *.ZIP)" gives "zip");
// none for a filter of all files.
QString filterExtension(const QString& filter) {
    const qsizetype open = filter.lastIndexOf(u'(');
    const QString patterns = open >= 0 && filter.endsWith(u')') ? filter.mid(open + 1, filter.size() - open - 2) : filter;
    static const QRegularExpression kExtensionPattern(QStringLiteral("^\\*\\.([^*?.]+)$"));
    for (const QString& pattern : patterns.split(u' ', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = kExtensionPattern.match(pattern);
        if (match.hasMatch()) return match.captured(1).toLower();
    }
    return {};
}

class SaveFileDialog : public QFileDialog {
public:
    SaveFileDialog(QWidget* parent, const QString& filters) : QFileDialog(parent), m_filters(filters) {
        setAcceptMode(QFileDialog::AcceptSave);
        if (!filters.isEmpty()) setNameFilter(filters);
    }

    void accept() override {
        // The name as typed decides whether it is a pattern.
        setDefaultSuffix({});
        const QStringList files = selectedFiles();
        const QString name = files.isEmpty() ? QString() : QFileInfo(files.first()).fileName();
        if (!isPattern(name)) {
            // A name typed without an extension takes the chosen filter's,
            // before the dialog asks about replacing a file of that name.
            setDefaultSuffix(filterExtension(selectedNameFilter()));
            QFileDialog::accept();
            return;
        }
        // The pattern goes first among the dialog's own filters, which stay
        // to be chosen again.
        setNameFilter(m_filters.isEmpty() ? name : name + ";;" + m_filters);
        selectFile(name);
        // The pattern stays in the name field, selected, so the name typed
        // next replaces it.
        if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->selectAll();
    }

private:
    QString m_filters;
};

}  // namespace

QString askSaveFileName(QWidget* parent, const QString& start, const QString& filters, QString* chosenFilter) {
    SaveFileDialog dialog(parent, filters);
    const QFileInfo info(start);
    if (!start.isEmpty() && info.isDir()) {
        dialog.setDirectory(info.absoluteFilePath());
    } else if (!start.isEmpty()) {
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (chosenFilter && !chosenFilter->isEmpty()) dialog.selectNameFilter(*chosenFilter);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return {};
    if (chosenFilter) *chosenFilter = dialog.selectedNameFilter();
    return files.first();
}

}  // namespace vlm::controls
