/*
 * Packs the result, hit-position and statement list files into one archive and unpacks them
 * through the parts-archive helpers. It also builds and detects archive names in a folder, and
 * reads back an archive's statement texts for display. resultArchiveStatements first tries the
 * statement list as a whole list. Otherwise it reads a u32 count followed by 16-byte records,
 * whose first two u32 fields give each statement's offset and length within the list.
 */
#include "search/core/result_backup.h"

#include "platform/le_bytes.h"
#include "search/core/statement_list_file.h"

#include <QDir>
#include <QString>

namespace vlm::search {

std::string resultArchiveBytes(std::string_view results, std::string_view positions, std::string_view statements) {
    return PartsArchiveBytes({results, positions, statements});
}

bool parseResultArchive(std::string_view bytes, std::string& results, std::string& positions, std::string& statements) {
    std::vector<std::string> parts;
    // The outputs are assigned only after a successful parse, so a failure leaves them as they
    // were.
    if (!ParsePartsArchive(bytes, 3, parts)) return false;
    results = std::move(parts[0]);
    positions = std::move(parts[1]);
    statements = std::move(parts[2]);
    return true;
}

// The folder is joined as given, with no separator added: "/data/" and "7" give "/data/SRC7.ARS".
std::string resultArchivePath(const std::string& folder, const std::string& code) { return folder + "SRC" + code + ".ARS"; }

bool resultArchivesExist(const std::string& folder) {
    // An empty folder is answered false before QDir sees it, since QDir would read an empty path
    // as the working directory.
    if (folder.empty()) return false;
    const QDir dir(QString::fromStdString(folder));
    // The archives are written as "SRC<code>.ARS": the name test ignores case.
    for (const QString& name : dir.entryList(QDir::Files))
        if (name.startsWith("src", Qt::CaseInsensitive) && name.endsWith(".ars", Qt::CaseInsensitive)) return true;
    return false;
}

std::vector<std::string> resultArchiveStatements(std::string_view archive) {
    std::string results, positions, list;
    std::vector<std::string> out;
    if (!parseResultArchive(archive, results, positions, list)) return out;
    // A text of blanks alone trims to empty; otherwise first and last bound the kept characters,
    // so "  ab \r\n" gives "ab".
    const auto trimmed = [](const std::string& text) {
        const auto first = text.find_first_not_of(" \t\r\n");
        const auto last = text.find_last_not_of(" \t\r\n");
        return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    };
    // A whole list shows its statements as they were typed where it keeps that.
    if (const auto whole = parseStatementList(list)) {
        for (const std::string& text : whole->shown()) out.push_back(trimmed(text));
        return out;
    }
    LeReader in(list);
    const std::uint32_t count = in.u32();
    // Each statement has a 16-byte record.
    if (!in.ok() || count > in.remaining() / 16) return out;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Record i starts after the 4-byte count, at 4 + 16i; only its first 8 bytes are read.
        LeReader record(list, 4 + 16 * static_cast<std::size_t>(i));
        const std::uint32_t offset = record.u32(), length = record.u32();
        // The length is compared with the room left after offset rather than with offset + length,
        // so the sum cannot wrap; the first bad record ends the list and keeps the statements
        // before it.
        if (!record.ok() || offset > list.size() || length > list.size() - offset) break;
        out.push_back(trimmed(list.substr(offset, length)));
    }
    return out;
}

}  // namespace vlm::search
