#pragma once
// The removal journal as the build before this layout wrote it, made from a
// journal of this one: its lines, then a single check line of every byte
// before it; a renumbered file noted with its path where this layout notes
// its name in the library, a pending rename naming the temporary's and the
// target's paths.
#include "frame/core/collection_removal.h"
#include "frame/core/removal_journal.h"
#include "tests/support/test_library.h"

#include <QByteArray>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vlm::test {

// The files the removal notes by name once renumbered, with their paths:
// the live files by entry, the subject and comment archives by series and
// file name.
inline std::vector<std::pair<std::string, std::string>> renumberedFileNames(
    const std::function<std::string(int entry)>& path, const std::string& subjectFolder,
    const std::string& commentFolder) {
    std::vector<std::pair<std::string, std::string>> named;
    for (const int entry : {frame::kSubjectTree, frame::kComments, frame::kFavorites, frame::kSettings})
        named.emplace_back("entry " + std::to_string(entry), path(entry));
    for (const auto& [folder, prefix] : {std::pair{subjectFolder, "SUB"}, std::pair{commentFolder, "CMN"}}) {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            named.emplace_back(std::string(prefix) + " " + it->path().filename().string(), it->path().string());
    }
    return named;
}

inline std::string earlierJournalLayout(const frame::RemovalJournal& journal,
                                        const std::vector<std::pair<std::string, std::string>>& named,
                                        const std::function<std::string(int entry)>& path) {
    std::set<std::string> cleaned = journal.cleaned;
    for (const auto& [name, file] : named) {
        if (!std::filesystem::exists(file)) continue;
        const std::string bytes = readFile(file);
        if (cleaned.erase(frame::fingerprint(name + '\n' + bytes)) > 0) cleaned.insert(frame::fingerprint(file + '\n' + bytes));
    }
    const auto hex = [](const std::string& text) {
        return QByteArray(text.data(), static_cast<qsizetype>(text.size())).toHex().toStdString();
    };
    std::string b = "books " + std::to_string(journal.oldBooks) + " " + std::to_string(journal.newBooks) + "\n";
    if (journal.places) {
        b += "places " + std::to_string(journal.places->size());
        for (const int p : *journal.places) b += " " + std::to_string(p);
        b += "\n";
    }
    for (const auto& [entry, count] : journal.dropped)
        b += "dropped " + std::to_string(entry) + " " + std::to_string(count) + "\n";
    for (const std::string& f : cleaned) b += "cleaned " + f + "\n";
    for (const frame::PendingRename& p : journal.pending) {
        const std::string target = path(p.target);
        const std::string temporary = (std::filesystem::path(target).parent_path() / p.temporary).string();
        b += "pending " + p.fingerprint + " " + hex(temporary) + " " + hex(target) + "\n";
    }
    if (journal.complete) b += "complete\n";
    return b + "check " + frame::fingerprint(b) + "\n";
}

}  // namespace vlm::test
