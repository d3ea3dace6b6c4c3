#pragma once
// What the report list and the tree need of the rest of the program, behind
// small hooks: numbered messages, text code conversion, the safe rewrite of
// user files, the export frame, the menu strings and messages to the frame.
// Each hook has a plain default so the controls work (and are tested) alone.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

namespace vlm::controls {

// Message n through the shared services (or the installed asker when there
// are none yet); answers the button code.
int askMessage(int number, const std::string& text = {});
// Message 14 with a text.
void errorMessage(const std::string& text);
// UI string 1200 as message 0: " lstctlex " " (1568) " and the like.
void internalError(const std::string& source, const std::string& line);
// A UI string by number; empty when there is none.
std::string uiString(int n);

QString codeToWide(std::string_view code);
std::string wideToCode(const QString& text);

// Rewrites a user file. The default creates the file and writes the bytes
// through CFileA; the application installs the backup-and-write-state protocol.
using SafeWriteFunction = std::function<bool(const std::string& path, const std::string& bytes)>;
bool SafeWrite(const std::string& path, const std::string& bytes);
void setSafeWrite(SafeWriteFunction f);  // empty restores the plain write
bool plainWrite(const std::string& path, const std::string& bytes);

// Export header and footer of the main frame (empty until the frame sets them).
using ExportFrameFunction = std::function<std::string(bool html)>;
std::string exportHeader(bool html);
std::string exportFooter(bool html);
void setExportFrame(ExportFrameFunction header, ExportFrameFunction footer);

// One entry of the menu-string file.
struct MenuStringEntry {
    int commandId = 0;
    std::string text;      // program code, '&' before the mnemonic
    char mnemonic = 0;
    std::string shortcut;
};
using MenuStringsFunction = std::function<const std::vector<MenuStringEntry>&()>;
const std::vector<MenuStringEntry>& menuStrings();
void setMenuStrings(MenuStringsFunction f);

// A private message to the main frame (UM_REHIGHLIGHT and the like).
using FrameMessageFunction = std::function<void(int message, long long wParam)>;
void sendToMainFrame(int message, long long wParam);
void setFrameMessage(FrameMessageFunction f);
constexpr int kUmRehighlight = 0x0400 + 5;

// Status pane 1 of the main frame.
void setStatusPane1(const std::string& text);

// Set around the modal questions and dialogs so owners ignore row changes.
extern int g_bFillingList;

// g_bPrintExport: 1 while an export for printing runs (to data-file entry 104).
bool& printExport();

// g_nExportType, settings field 15: 0 plain text, 1 HTML. The application
// binds it to its settings so the choice outlives the run; unbound (tests,
// nullptr) the kit keeps its own value.
std::int32_t& exportType();
void bindExportType(std::int32_t* settingsField);
bool exportHtml();

}  // namespace vlm::controls
