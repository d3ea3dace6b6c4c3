#pragma once
// What the book list page and its dialogs need from the program around the
// wizard: group counts, the interface language, the checks the frame owns and
// the way a modal dialog or a file choice is run (tests answer them).
#include <QDialog>
#include <QDir>
#include <QFileDialog>

#include <functional>
#include <optional>
#include <string>

namespace vlm::import {

struct BookListContext {
    int libraryGroupCount = 0;
    int groupCount = 0;   // library plus personal-collection groups
    int uiLanguage = 0;   // 0 Arabic, 1 Farsi, 2 English
    // The text-language table of the coded table file (false after its message).
    std::function<bool()> findTextLanguages;
    // Room on the coding folder's file system (false after its message).
    std::function<bool(std::uint64_t bytes)> checkFreeSpace;
    // Runs a modal dialog; the default is exec().
    std::function<int(QDialog& dialog)> runDialog;
    // A file to open: caption filter as the file dialog takes it.
    std::function<std::optional<std::string>(QWidget* parent, const QString& filter)> chooseFile;
    // Shows the book-information text (program code) for a book number.
    std::function<void(QWidget* parent, int book, const std::string& text)> showBookInfo;

    int Run(QDialog& dialog) const { return runDialog ? runDialog(dialog) : dialog.exec(); }
    // A file to open through chooseFile or else the file dialog; nothing on Cancel.
    std::optional<std::string> ChooseFile(QWidget* parent, const QString& filter) const {
        if (chooseFile) return chooseFile(parent, filter);
        const QString chosen = QFileDialog::getOpenFileName(parent, QString(), QDir::currentPath(), filter);
        if (chosen.isEmpty()) return std::nullopt;
        return chosen.toStdString();
    }
};

}  // namespace vlm::import
