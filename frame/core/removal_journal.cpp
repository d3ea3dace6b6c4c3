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
constexpr std::size_t kPrintLength = 64;

std::string checkLine(const std::string& lines) { return std::string(kCheckWord) + fingerprint(lines) + "\n"; }

bool isFingerprint(std::string_view word) {
    return word.size() == kPrintLength && word.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The print a whole check line holds, or nothing.
std::optional<std::string> checkedPrint(std::string_view line) {
    if (line.size() != kCheckWord.size() + kPrintLength + 1 || line.back() != '\n' ||
        line.substr(0, kCheckWord.size()) != kCheckWord)
        return std::nullopt;
    const std::string_view print = line.substr(kCheckWord.size(), kPrintLength);
    if (!isFingerprint(print)) return std::nullopt;
    return std::string(print);
}

// The lines between the check lines.
bool parseLines(const std::string& bytes, RemovalJournal& journal) {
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
            std::string temporary;
            long long target = -1;
            if (!(in >> p.fingerprint >> temporary >> target) || target < 0 || target > 0xffff) return false;
            p.temporary = QByteArray::fromHex(QByteArray::fromStdString(temporary)).toStdString();
            p.target = static_cast<int>(target);
            // A file name, never a way out of the target's folder.
            if (p.temporary.empty() || p.temporary == "." || p.temporary == ".." ||
                p.temporary.find('/') != std::string::npos)
                return false;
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
    // Names may hold blanks: they are written in hexadecimal.
    const auto hex = [](const std::string& text) {
        return QByteArray(text.data(), static_cast<qsizetype>(text.size())).toHex().toStdString();
    };
    for (const PendingRename& p : journal.pending)
        b += "pending " + p.fingerprint + " " + hex(p.temporary) + " " + std::to_string(p.target) + "\n";
    if (journal.complete) b += "complete\n";
    // A journal cut, emptied or with a byte changed must never pass for a
    // whole one: a changed fingerprint or place would renumber a file twice.
    // The same check comes first and last, so that one lost or changed with
    // its end or its start still leaves the lines it checks known.
    const std::string check = checkLine(b);
    return check + b + check;
}

bool parseJournal(const std::string& whole, RemovalJournal& journal) {
    const std::size_t checkLength = kCheckWord.size() + kPrintLength + 1;
    if (whole.size() < 2 * checkLength) return false;
    const std::string lines = whole.substr(checkLength, whole.size() - 2 * checkLength);
    const std::string check = checkLine(lines);
    if (whole.compare(0, checkLength, check) != 0 || whole.compare(whole.size() - checkLength, checkLength, check) != 0)
        return false;
    return parseLines(lines, journal);
}

std::string fingerprint(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

void settlePendingRenames(RemovalJournal& journal, const std::function<std::string(int entry)>& path) {
    bool started = false;
    for (const PendingRename& p : journal.pending) {
        std::string bytes;
        if (readWhole(path(p.target), bytes, kLargestRenamed) == FileRead::Read && fingerprint(bytes) == p.fingerprint)
            started = true;
    }
    for (const PendingRename& p : journal.pending) {
        const std::string target = path(p.target);
        const std::string temporary = (std::filesystem::path(target).parent_path() / p.temporary).string();
        if (!std::filesystem::exists(temporary)) continue;
        if (!started || !renameOver(temporary, target)) removeFile(temporary);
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

}  // namespace

bool writeJournal(const std::string& path, const RemovalJournal& journal) {
    const std::string bytes = journalBytes(journal);
    if (!writeWhole(path, bytes)) return false;
    rewriteStep("removal journal written");
    return writeWhole(RemovalJournalCopyPath(path), bytes);
}

std::optional<RemovalJournal> salvageJournal(const std::string& damaged) {
    // Whole lines only: a line cut at the end is no line.
    std::vector<std::string_view> lines;
    const std::string_view all(damaged);
    for (std::size_t at = 0, end; (end = all.find('\n', at)) != std::string_view::npos; at = end + 1)
        lines.push_back(all.substr(at, end + 1 - at));
    if (lines.empty()) return std::nullopt;
    std::set<std::string> prints;
    const std::optional<std::string> first = checkedPrint(lines.front()), last = checkedPrint(lines.back());
    if (first) prints.insert(*first);
    if (last) prints.insert(*last);
    // The lines checked run from after the first line, whole or changed (a
    // journal of this layout always opens with its check line), to the end
    // or to the line before the last (the check line lost or changed at the
    // end). A journal of the earlier layout (no check line first, files
    // named by path) never reads as whole: none of its notes could name a
    // file as this layout does.
    constexpr std::size_t from = 1;
    for (const std::size_t to : {lines.size(), lines.size() - 1}) {
        if (to < from) continue;
        std::string checked;
        for (std::size_t i = from; i < to; ++i) checked += lines[i];
        RemovalJournal journal;
        if (prints.count(fingerprint(checked)) && parseLines(checked, journal)) return journal;
    }
    return std::nullopt;
}

}  // namespace vlm::frame
