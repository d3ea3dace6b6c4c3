#include "frame/core/removal_journal.h"

#include "app/core/removal_journal_path.h"
#include "app/core/safe_write.h"
#include "frame/core/removal_files.h"

#include <QCryptographicHash>

#include <filesystem>
#include <sstream>
#include <string_view>

namespace vlm::frame {

namespace {

constexpr std::string_view kCheckWord = "check ";

}  // namespace

std::string journalBytes(const RemovalJournal& journal) {
    std::string b = "books " + std::to_string(journal.oldBooks) + " " + std::to_string(journal.newBooks) + "\n";
    if (journal.places) {
        b += "places " + std::to_string(journal.places->size());
        for (int p : *journal.places) b += " " + std::to_string(p);
        b += "\n";
    }
    for (const auto& [entry, count] : journal.dropped)
        b += "dropped " + std::to_string(entry) + " " + std::to_string(count) + "\n";
    for (const std::string& f : journal.cleaned) b += "cleaned " + f + "\n";
    // Paths may hold blanks: they are written in hexadecimal.
    const auto hex = [](const std::string& text) {
        return QByteArray(text.data(), static_cast<qsizetype>(text.size())).toHex().toStdString();
    };
    for (const PendingRename& p : journal.pending)
        b += "pending " + p.fingerprint + " " + hex(p.temporary) + " " + hex(p.target) + "\n";
    if (journal.complete) b += "complete\n";
    // A journal cut, emptied or with a byte changed must never pass for a
    // whole one: a changed fingerprint or place would renumber a file twice.
    return b + std::string(kCheckWord) + fingerprint(b) + "\n";
}

bool parseJournal(const std::string& whole, RemovalJournal& journal) {
    // The last line checks every byte before it.
    constexpr std::size_t kPrintLength = 64;
    const std::size_t checkLength = kCheckWord.size() + kPrintLength + 1;
    if (whole.size() < checkLength || whole.back() != '\n') return false;
    const std::string bytes = whole.substr(0, whole.size() - checkLength);
    if (whole.compare(bytes.size(), kCheckWord.size(), kCheckWord) != 0 ||
        whole.compare(bytes.size() + kCheckWord.size(), kPrintLength, fingerprint(bytes)) != 0)
        return false;
    RemovalJournal read;
    std::istringstream in(bytes);
    std::string word;
    if (!(in >> word) || word != "books") return false;
    long long from = -1, to = -1;
    if (!(in >> from >> to) || from < 0 || from > 0xffffffffLL || to < 0 || to > 0xffffffffLL) return false;
    read.oldBooks = static_cast<std::uint32_t>(from);
    read.newBooks = static_cast<std::uint32_t>(to);
    while (in >> word) {
        if (word == "complete") {
            read.complete = true;
        } else if (word == "pending") {
            PendingRename p;
            std::string temporary, target;
            if (!(in >> p.fingerprint >> temporary >> target)) return false;
            p.temporary = QByteArray::fromHex(QByteArray::fromStdString(temporary)).toStdString();
            p.target = QByteArray::fromHex(QByteArray::fromStdString(target)).toStdString();
            if (p.temporary.empty() || p.target.empty()) return false;
            read.pending.push_back(std::move(p));
        } else if (word == "places") {
            long long count = -1;
            if (!(in >> count) || count < 0 || count > 0x7fffffffLL) return false;
            std::vector<int> places;
            for (long long i = 0; i < count; ++i) {
                long long p = 0;
                if (!(in >> p) || p < -1 || p > 0x7fffffffLL) return false;
                places.push_back(static_cast<int>(p));
            }
            read.places = std::move(places);
        } else if (word == "dropped") {
            long long entry = -1, count = -1;
            if (!(in >> entry >> count) || entry < 0 || entry > 0xffff || count < 0 || count > 0xffffffffLL) return false;
            read.dropped[static_cast<int>(entry)] = static_cast<std::uint32_t>(count);
        } else if (word == "cleaned") {
            std::string f;
            if (!(in >> f)) return false;
            read.cleaned.insert(f);
        } else {
            return false;
        }
    }
    journal = std::move(read);
    return true;
}

std::string fingerprint(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

void settlePendingRenames(RemovalJournal& journal) {
    bool started = false;
    for (const PendingRename& p : journal.pending) {
        std::string bytes;
        if (readWhole(p.target, bytes, kLargestRenamed) == FileRead::Read && fingerprint(bytes) == p.fingerprint) started = true;
    }
    for (const PendingRename& p : journal.pending) {
        if (!std::filesystem::exists(p.temporary)) continue;
        if (!started || !renameOver(p.temporary, p.target)) removeFile(p.temporary);
    }
    journal.pending.clear();
}

namespace {

bool writeWhole(const std::string& path, const std::string& bytes) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    folder += "/";
    const std::string name = std::filesystem::path(path).filename().string();
    const std::string temp = writeTemporary(folder, name + ".", bytes);
    if (temp.empty()) return false;
    if (renameOver(temp, path)) return true;
    removeFile(temp);
    return false;
}

bool isFingerprint(const std::string& word) {
    return word.size() == 64 && word.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

bool writeJournal(const std::string& path, const RemovalJournal& journal) {
    const std::string bytes = journalBytes(journal);
    if (!writeWhole(path, bytes)) return false;
    rewriteStep("removal journal written");
    return writeWhole(RemovalJournalCopyPath(path), bytes);
}

std::optional<RemovalJournal> salvageJournal(const std::string& damaged) {
    RemovalJournal salvaged;
    std::istringstream lines(damaged);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string word, rest;
        if (!(in >> word)) continue;
        if (word == "cleaned") {
            std::string f;
            if (in >> f && isFingerprint(f) && !(in >> rest)) salvaged.cleaned.insert(f);
        } else if (word == "pending") {
            PendingRename p;
            std::string temporary, target;
            if (!(in >> p.fingerprint >> temporary >> target) || (in >> rest) || !isFingerprint(p.fingerprint)) continue;
            p.temporary = QByteArray::fromHex(QByteArray::fromStdString(temporary)).toStdString();
            p.target = QByteArray::fromHex(QByteArray::fromStdString(target)).toStdString();
            if (!p.temporary.empty() && !p.target.empty()) salvaged.pending.push_back(std::move(p));
        } else if (word == "dropped") {
            long long entry = -1, count = -1;
            if (in >> entry >> count && !(in >> rest) && entry > 0 && entry <= 0xffff && count >= 0 &&
                count <= 0xffffffffLL)
                salvaged.dropped[static_cast<int>(entry)] = static_cast<std::uint32_t>(count);
        }
    }
    if (salvaged.cleaned.empty()) return std::nullopt;
    return salvaged;
}

}  // namespace vlm::frame
