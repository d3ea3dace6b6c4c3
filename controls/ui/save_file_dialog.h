#pragma once
// The Save As question of every export and exchange.
#include <QString>

class QWidget;

namespace vlm::controls {

// The file the user names in a Save As dialog, or an empty string when the
// dialog is cancelled. start is a folder, or a file name with or without its
// folder, as QFileDialog::getSaveFileName takes it; filters are the dialog's
// name filters (";;" between them), chosenFilter the one shown first and,
// after OK, the one the user left chosen. A name typed without an extension
// gets the chosen filter's ("res" under "Html Files (*.htm)" is "res.htm");
// under a filter of all files it stays as typed. A name holding a wildcard (* or ?)
// does not name a file: OK then shows the files it matches and the dialog
// stays open, so "*.txt", the name the exports start with, never becomes a
// file of that name.
QString askSaveFileName(QWidget* parent, const QString& start, const QString& filters = {},
                        QString* chosenFilter = nullptr);

}  // namespace vlm::controls
