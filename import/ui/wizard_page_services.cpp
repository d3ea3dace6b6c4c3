/*
 * Builds the service bundles the wizard's mode page (KarbarD1Services) and collection page
 * (KarbarD2Services) are given. It copies values out of the share, library and lists at build time
 * and wraps share calls in lambdas. These lambdas capture the share by reference, so the share
 * must outlive the pages holding them. Both bundles get the same free-space reader, message asker,
 * stop question and ini path writer from the helpers above.
 */
#include "import/ui/wizard_page_services.h"

#include "app/core/data_file_entries.h"
#include "app/core/library_data.h"
#include "app/core/message_numbers.h"
#include "app/core/program_lists.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/file_filters.h"
#include "platform/disk_space.h"
#include "platform/message_icons.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"

#include <QFileDialog>

namespace vlm::import {

namespace {

// Turns readFreeBytes' success flag into an optional, so an unreadable folder gives nullopt rather
// than zero free bytes.
std::optional<std::uint64_t> FreeBytesOf(const std::string& folder) {
    std::uint64_t bytes = 0;
    if (!vlm::readFreeBytes(folder, bytes)) return std::nullopt;
    return bytes;
}

// Message 0 is a question with the given text; others are numbered messages.
std::function<int(int, const std::string&)> AskThrough(CShare& share) {
    // The given-text message is shown with a warning icon and fixed extra arguments; any other
    // number goes to MessBox with only the text.
    return [&share](int n, const std::string& text) {
        return n == vlm::message::kGivenText
                   ? share.MessBox(vlm::message::kGivenText, text, {}, 1, vlm::message_icon::kWarning, 1)
                   : share.MessBox(n, text);
    };
}

std::function<bool()> AskStopThrough(CShare& share) {
    return [&share] { return share.AskStop(); };
}

// A work folder the user chose goes into the ini and into the running tables.
std::function<void(const std::string&, const std::string&)> WritePathThrough(CShare& share) {
    // The ini is always written; only the keys pathcoding and pathattach also update the running
    // folders, and other keys reach the ini alone.
    return [&share](const std::string& key, const std::string& folder) {
        vlm::IniFile::writeValue(share.m_strIniPath, "paths", key, folder);
        if (key == "pathcoding") share.m_folders.pathcoding = folder;
        else if (key == "pathattach") share.m_folders.pathattach = folder;
    };
}

}  // namespace

KarbarD1Services ModePageServices(CShare& share, const LibraryData& library) {
    KarbarD1Services s;
    // collectionInstalled also gates the loop below, so with no collection installedBooks stays
    // empty.
    s.collectionInstalled = share.CollectionPresent != 0;
    s.codingFolder = vlm::withSlash(share.m_folders.pathcoding);
    s.installedKeyFile = share.AddFilePath(vlm::entry::kSignatureTable);
    s.installedBooksFile = share.AddFilePath(vlm::entry::kBooksInf);
    // The personal books follow the library's in the book table.
    for (int book = library.g_nLibraryBooks + 1; s.collectionInstalled && book <= library.g_nAllBooks; ++book) {
        const _BooksInf* info = library.BooksInfOf(book);
        // The first book without info or beyond the book table ends the list; the size check also
        // keeps the index on the next line in range.
        if (!info || static_cast<std::size_t>(book) > library.g_aBookTable.size()) break;
        // Each entry holds column 14 of the book's table row, whether the book has attachments,
        // and its size.
        s.installedBooks.push_back({library.g_aBookTable[static_cast<std::size_t>(book) - 1][14], info->hasAttachments != 0,
                                    info->bookSize});
    }
    s.freeBytes = FreeBytesOf;
    s.ask = AskThrough(share);
    s.askStop = AskStopThrough(share);
    s.writePath = WritePathThrough(share);
    s.chooseFolder = []() -> std::optional<std::string> {
        // The dialog gives an empty string on Cancel, which becomes nullopt.
        const QString folder = QFileDialog::getExistingDirectory();
        if (folder.isEmpty()) return std::nullopt;
        return folder.toStdString();
    };
    return s;
}

KarbarD2Services CollectionPageServices(CShare& share, const LibraryData& library, const ProgramLists& lists,
                                        std::function<int(int bCopy)> writeCollection) {
    KarbarD2Services s;
    // With no collection, the key file stays empty and the add-file table and collection size keep
    // their defaults.
    s.settings.installedKeyFile = share.CollectionPresent ? share.AddFilePath(vlm::entry::kSignatureTable) : std::string();
    s.settings.codingVersion = share.m_strCodingVersion;
    s.settings.dataVersion = share.m_strDataVersion;
    s.settings.libraryGroups = lists.g_nLibraryGroups;
    // installedGroups counts the library's and the user's groups together, while libraryGroups
    // keeps the library's alone.
    s.installedGroups = static_cast<std::size_t>(lists.g_nLibraryGroups + lists.g_nUserGroups);
    s.personalFolder = vlm::withSlash(share.m_folders.pathattach);
    if (share.CollectionPresent) {
        s.addFileTable = share.AddFileTable;
        s.installedCollectionSize = library.m_personal.header.signatureByteTotal;
    }
    s.chooseKeyFile = []() -> std::optional<std::string> {
        // The filter offers files named add_F1000 under the key-file UI string.
        const QString path = QFileDialog::getOpenFileName(nullptr, QString(), QString(),
                                                          vlm::controls::FileFilter(vlm::ui_string::kKeyFile, QStringLiteral("add_F1000")));
        if (path.isEmpty()) return std::nullopt;
        return path.toStdString();
    };
    s.freeBytes = FreeBytesOf;
    s.ask = AskThrough(share);
    s.askStop = AskStopThrough(share);
    s.writePath = WritePathThrough(share);
    // The loop's collection writer is handed on as given; the page calls it with its bCopy
    // argument.
    s.writeCollection = std::move(writeCollection);
    return s;
}

}  // namespace vlm::import
