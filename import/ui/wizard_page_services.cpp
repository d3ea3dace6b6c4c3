#include "import/ui/wizard_page_services.h"

#include "app/core/data_file_entries.h"
#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/file_filters.h"
#include "platform/disk_space.h"
#include "platform/ini_file.h"

#include <QFileDialog>

namespace vlm::import {

namespace {

std::optional<std::uint64_t> FreeBytesOf(const std::string& folder) {
    std::uint64_t bytes = 0;
    if (!vlm::readFreeBytes(folder, bytes)) return std::nullopt;
    return bytes;
}

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// Message 0 is a question with the given text; others are numbered messages.
std::function<int(int, const std::string&)> AskThrough(Cvlm1App& app) {
    return [&app](int n, const std::string& text) {
        return n == vlm::message::kGivenText ? app.MessBox(vlm::message::kGivenText, text, {}, 1, 48, 1)
                                             : app.MessBox(n, text);
    };
}

std::function<bool()> AskStopThrough(Cvlm1App& app) {
    return [&app] { return app.AskStop(); };
}

// A work folder the user chose goes into the ini and into the running tables.
std::function<void(const std::string&, const std::string&)> WritePathThrough(Cvlm1App& app) {
    return [&app](const std::string& key, const std::string& folder) {
        vlm::IniFile::writeValue(app.m_strIniPath, "paths", key, folder);
        if (key == "pathcoding") app.m_folders.pathcoding = folder;
        else if (key == "pathattach") app.m_folders.pathattach = folder;
    };
}

}  // namespace

KarbarD1Services ModePageServices(Cvlm1App& app) {
    KarbarD1Services s;
    s.collectionInstalled = app.CollectionPresent != 0;
    s.codingFolder = WithSlash(app.m_folders.pathcoding);
    s.installedKeyFile = app.AddFilePath(vlm::entry::kSignatureTable);
    s.installedBooksFile = app.AddFilePath(vlm::entry::kBooksInf);
    // The personal books follow the library's in the book table.
    for (int book = app.g_nLibraryBooks + 1; s.collectionInstalled && book <= app.g_nAllBooks; ++book) {
        const _BooksInf* info = app.BooksInfOf(book);
        if (!info || static_cast<std::size_t>(book) > app.g_aBookTable.size()) break;
        s.installedBooks.push_back({app.g_aBookTable[static_cast<std::size_t>(book) - 1][14], info->hasAttachments != 0,
                                    info->bookSize});
    }
    s.freeBytes = FreeBytesOf;
    s.ask = AskThrough(app);
    s.askStop = AskStopThrough(app);
    s.writePath = WritePathThrough(app);
    s.chooseFolder = []() -> std::optional<std::string> {
        const QString folder = QFileDialog::getExistingDirectory();
        if (folder.isEmpty()) return std::nullopt;
        return folder.toStdString();
    };
    return s;
}

KarbarD2Services CollectionPageServices(Cvlm1App& app, std::function<int(int bCopy)> writeCollection) {
    KarbarD2Services s;
    s.settings.installedKeyFile = app.CollectionPresent ? app.AddFilePath(vlm::entry::kSignatureTable) : std::string();
    s.settings.codingVersion = app.m_strCodingVersion;
    s.settings.dataVersion = app.m_strDataVersion;
    s.settings.libraryGroups = app.g_nLibraryGroups;
    s.installedGroups = static_cast<std::size_t>(app.g_nLibraryGroups + app.g_nUserGroups);
    s.personalFolder = WithSlash(app.m_folders.pathattach);
    if (app.CollectionPresent) {
        s.addFileTable = app.AddFileTable;
        s.installedCollectionSize = app.m_personal.header.signatureByteTotal;
    }
    s.chooseKeyFile = []() -> std::optional<std::string> {
        const QString path = QFileDialog::getOpenFileName(nullptr, QString(), QString(),
                                                          vlm::controls::FileFilter(vlm::ui_string::kKeyFile, QStringLiteral("add_F1000")));
        if (path.isEmpty()) return std::nullopt;
        return path.toStdString();
    };
    s.freeBytes = FreeBytesOf;
    s.ask = AskThrough(app);
    s.askStop = AskStopThrough(app);
    s.writePath = WritePathThrough(app);
    s.writeCollection = std::move(writeCollection);
    return s;
}

}  // namespace vlm::import
