#include "controls/ui/save_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace vlm::controls {
namespace {

bool isPattern(const QString& name) { return name.contains(u'*') || name.contains(u'?'); }

class SaveFileDialog : public QFileDialog {
public:
    SaveFileDialog(QWidget* parent, const QString& filters) : QFileDialog(parent), m_filters(filters) {
        setAcceptMode(QFileDialog::AcceptSave);
        if (!filters.isEmpty()) setNameFilter(filters);
    }

    void accept() override {
        const QStringList files = selectedFiles();
        const QString name = files.isEmpty() ? QString() : QFileInfo(files.first()).fileName();
        if (!isPattern(name)) {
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
