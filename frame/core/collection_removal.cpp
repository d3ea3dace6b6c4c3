#include "frame/core/collection_removal.h"

#include "app/core/backup_index.h"
#include "app/core/backup_series.h"
#include "app/core/removal_journal_path.h"
#include "app/core/indexed_strings.h"
#include "platform/le_bytes.h"
#include "app/core/safe_write.h"
#include "app/core/settings_file.h"
#include "app/core/tree_file.h"
#include "frame/core/removal_files.h"
#include "frame/core/removal_journal.h"
#include "frame/core/removal_series_index.h"
#include "frame/core/removal_statement_counts.h"
#include "notes/core/comment_file.h"
#include "notes/core/favorites_file.h"
#include "platform/file_system.h"
#include "search/core/result_cleaning.h"
#include "search/core/search_archive.h"

#include <algorithm>
#include <functional>
#include <filesystem>
#include <new>
#include <optional>
#include <string_view>

namespace vlm::frame {

namespace {

constexpr std::size_t kKeyLength = 29;
constexpr std::size_t kStampLength = 8;

// The largest file of an entry the removal reads whole: a search result as
// the results window reads it, any other user file as its own readers do.
std::uint64_t LargestOf(int entry) {
    return entry == kResults || entry == kHitPositions ? kLargestRenamed : vlm::kMaxDataFileBytes;
}

void putU32(std::string& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

std::string u32Bytes(std::uint32_t v) {
    std::string b(4, '\0');
    putU32(b, 0, v);
    return b;
}

// The book a tree node's key names: the digits of its characters 1 to 6, up
// to the first other character. Subject nodes have zero keys and name none.
std::uint32_t keyBook(std::string_view key) {
    std::uint32_t book = 0;
    for (std::size_t i = 1; i <= 6 && i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') break;
        book = book * 10 + static_cast<std::uint32_t>(key[i] - '0');
    }
    return book;
}

// The key with its book field (characters 1 to 6) naming book; nothing when
// the key has no whole book field or the number is wider than it.
std::optional<std::string> withKeyBook(std::string_view key, std::uint32_t book) {
    if (key.size() < 7 || book > 999999) return std::nullopt;
    for (std::size_t i = 1; i <= 6; ++i)
        if (key[i] < '0' || key[i] > '9') return std::nullopt;
    std::string out(key);
    std::string digits = std::to_string(book);
    digits.insert(0, 6 - digits.size(), '0');
    out.replace(1, 6, digits);
    return out;
}

// The number a book has once the road is done: nothing for a book that went.
using BookRenumbering = std::function<std::optional<std::uint32_t>(std::uint32_t book)>;

// A node file with the nodes of books that went left out and the others
// numbered for the books' places, each kept node's other bytes as they were;
// nothing when a count or length does not fit.
struct CleanedNodes {
    std::string bytes;
    std::uint32_t removed = 0, kept = 0;
    std::uint32_t removedCards = 0;  // left-out nodes that name a book
};

std::optional<CleanedNodes> cleanNodes(std::string_view b, const BookRenumbering& renumber) {
    LeReader in(b);
    const std::uint32_t count = in.u32();
    if (!in.ok() || count > b.size() / (kKeyLength + 12)) return std::nullopt;
    CleanedNodes out;
    out.bytes = u32Bytes(0);
    // A left-out node takes the nodes under it along (the deeper levels that
    // follow it), so the kept tree's levels stay whole.
    std::optional<std::int32_t> droppedLevel;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t start = in.position();
        const std::string_view key = in.bytes(kKeyLength);
        const auto level = static_cast<std::int32_t>(in.u32());
        in.skip(4);
        const std::uint32_t textLength = in.u32();
        if (!in.ok() || textLength > in.remaining()) return std::nullopt;
        in.skip(textLength);
        const std::uint32_t book = keyBook(key);
        if (droppedLevel && level > *droppedLevel) {
            ++out.removed;
            if (book != 0) ++out.removedCards;
            continue;
        }
        droppedLevel.reset();
        const std::optional<std::uint32_t> place = book == 0 ? std::optional<std::uint32_t>(0) : renumber(book);
        const std::optional<std::string> newKey =
            !place || *place == book ? std::optional<std::string>(std::string(key)) : withKeyBook(key, *place);
        if (!place || !newKey) {
            droppedLevel = level;
            ++out.removed;
            ++out.removedCards;
            continue;
        }
        out.bytes += *newKey;
        out.bytes.append(b.substr(start + kKeyLength, in.position() - start - kKeyLength));
        ++out.kept;
    }
    putU32(out.bytes, 0, out.kept);
    return out;
}

// A tree state whose rows reach past the rows a tree of nodes nodes can show
// loses those rows; the focus goes back to the first row.
std::string boundState(const std::string& state, std::uint32_t nodes) {
    vlm::TreeState s;
    if (state.empty() || vlm::ReadTreeState(state, s, "subject state")) return state;
    const auto outside = [nodes](std::int32_t row) { return row < 0 || static_cast<std::uint32_t>(row) >= nodes; };
    std::erase_if(s.selectedRows, outside);
    std::erase_if(s.expandedRows, outside);
    if (outside(s.focusedRow)) s.focusedRow = nodes == 0 ? -1 : 0;
    return vlm::WriteTreeState(s);
}

// The stamp of a comment file or archive in its current spelling.
std::string commentStamp(std::string_view bytes) {
    std::string stamp(bytes.substr(0, kStampLength));
    if (stamp == "20120312") stamp = "20120404";
    return stamp;
}

std::string currentStamp(const std::string& mergeVersion) {
    std::string s = mergeVersion.substr(0, kStampLength);
    s.resize(kStampLength, '\0');
    return s;
}

// What one file's cleaning came to.
enum class Outcome {
    Unchanged,  // nothing to remove: the file stays byte for byte
    Rewritten,
    Delete,      // nothing in it to keep
    Kept,        // reported (another version, damaged) and kept as it is
    NotCleaned,  // a failure that may pass: kept, the removal runs again
};

class Remover {
public:
    Remover(const RemovalSetup& setup, const RemovalServices& services) : m_setup(setup), m_services(services) {}

    bool Run();
    RemovalReport Report() const {
        RemovalReport report;
        // A run that did not get past its journal touched nothing: all stays.
        report.keptBooks = m_journal.places.has_value() || !m_started;
        for (const auto& [entry, count] : m_journal.dropped) report.dropped += count;
        report.waitsForJournal = m_journalDamaged;
        report.journalTellsNothing = m_journalTellsNothing;
        return report;
    }

private:
    std::string Path(int entry) const { return m_setup.path(entry); }
    void Step(int n) {
        const std::string text = "removal step " + std::to_string(n);
        rewriteStep(text.c_str());
    }
    void DeleteEntry(int entry) {
        removeFile(Path(entry));
        DeleteBackupCopy(entry);
    }
    void DeleteBackupCopy(int entry) {
        if (m_services.deleteBackupCopy) m_services.deleteBackupCopy(Path(entry));
    }
    void Damaged(const std::string& path, const std::string& why) {
        if (m_services.damaged) m_services.damaged({path, why});
    }
    // A live file of the program's own: its reader names it when it is read.
    void DamagedLive(int entry, const std::string& why) {
        if (!m_services.damagedNamedByItsReader) return Damaged(Path(entry), why);
        m_services.damagedNamedByItsReader({Path(entry), why});
    }
    static bool NamedByItsReader(int entry) {
        return entry == kSubjectTree || entry == kComments || entry == kFavorites || entry == kResults ||
               entry == kHitPositions;
    }
    void DamagedEntry(int entry, const std::string& why) {
        if (NamedByItsReader(entry)) DamagedLive(entry, why);
        else Damaged(Path(entry), why);
    }
    void OtherVersion(const std::string& path) {
        if (m_services.otherVersion) m_services.otherVersion(path);
    }
    Outcome NotCleaned(const std::string& path) {
        m_complete = false;
        if (m_services.notCleaned) m_services.notCleaned(path);
        return Outcome::NotCleaned;
    }

    // The driver's answer to a file's outcome.
    void Finish(int entry, Outcome outcome) {
        if (outcome == Outcome::Delete) removeFile(Path(entry));
        DeleteBackupCopy(entry);
    }

    // Replaces an entry's file by cleaned bytes written beside it.
    Outcome Replace(int entry, const std::string& bytes) { return ReplaceTogether({{entry, bytes}}); }
    // Replaces the files of several entries at once (both stay or both go).
    Outcome ReplaceTogether(const std::vector<std::pair<int, std::string>>& entryBytes) {
        std::vector<std::pair<int, std::string>> temps;
        const auto drop = [&] {
            for (const auto& [entry, temp] : temps) removeFile(temp);
        };
        for (const auto& [entry, bytes] : entryBytes) {
            const std::string temp = writeTemporary(folderOf(Path(entry)), "rm", bytes);
            if (temp.empty()) {
                drop();
                return NotCleaned(Path(entry));
            }
            temps.emplace_back(entry, temp);
        }
        rewriteStep("removal temporary written");
        if (!m_services.replaceEntries(temps)) {
            drop();
            return NotCleaned(Path(entryBytes.front().first));
        }
        return Outcome::Rewritten;
    }

    // After an add road the kept books' references are renumbered, which
    // must happen once only: a file is noted before it is replaced, and a
    // file that already holds noted bytes is left as it is.
    bool Renumbering() const { return m_journal.places.has_value(); }
    // Noted with the file's name in the library (see EntryName, ArchiveName),
    // not its path: two files never share a note, and a library moved whole
    // keeps what its journal says.
    static std::string RenumberedPrint(const std::string& name, const std::string& bytes) {
        return fingerprint(name + '\n' + bytes);
    }
    static std::string EntryName(int entry) { return "entry " + std::to_string(entry); }
    static std::string ArchiveName(const std::string& prefix, const std::string& path) {
        return prefix + " " + std::filesystem::path(path).filename().string();
    }
    bool AlreadyRenumbered(const std::string& name, const std::string& bytes) const {
        return Renumbering() && m_journal.cleaned.count(RenumberedPrint(name, bytes)) > 0;
    }
    bool NoteRenumbered(const std::string& name, const std::string& bytes, int countedEntry = 0,
                        std::uint32_t dropped = 0) {
        return NoteCleaned(RenumberedPrint(name, bytes), countedEntry, dropped, true);
    }
    // The number a book has once the road is done: a library book keeps its
    // own, a kept book of the collection takes its place in the new one.
    std::optional<std::uint32_t> NewNumber(std::uint32_t book) const {
        const std::uint32_t library = m_setup.libraryBooks;
        if (book <= library) return book;
        if (!m_journal.places) return std::nullopt;
        const std::uint64_t own = book - library - 1;
        if (own >= m_journal.places->size()) return std::nullopt;
        const int place = (*m_journal.places)[static_cast<std::size_t>(own)];
        if (place < 0) return std::nullopt;
        return library + 1 + static_cast<std::uint32_t>(place);
    }

    // Reads an entry's file: nothing for a missing one (*outcome Delete) or
    // one that could not be read (*outcome NotCleaned).
    std::optional<std::string> ReadEntry(int entry, Outcome& outcome) {
        std::string bytes;
        switch (readWhole(Path(entry), bytes, LargestOf(entry))) {
        case FileRead::Read: return bytes;
        case FileRead::Missing: outcome = Outcome::Delete; return std::nullopt;
        case FileRead::NotAFile:
            DamagedEntry(entry, "it is not a file");
            outcome = Outcome::Kept;
            return std::nullopt;
        case FileRead::TooLarge:
            DamagedEntry(entry, kLargerThanItsKind);
            outcome = Outcome::Kept;
            return std::nullopt;
        case FileRead::Failed: outcome = NotCleaned(Path(entry)); return std::nullopt;
        }
        return std::nullopt;
    }

    Outcome CleanSubjectFile();
    Outcome CleanCommentFile();
    Outcome CleanFavoritesFile();
    Outcome CleanResultFiles();
    Outcome CleanSeries(int indexEntry, Series series, const std::string& folder, const std::string& prefix);
    // Cleans one archive into *cleaned; Delete drops its entry and deletes it,
    // Kept and NotCleaned keep both, Unchanged and Rewritten keep the entry.
    Outcome CleanArchive(Series series, const std::string& path, const std::string& name, const std::string& bytes,
                         std::string& cleaned);
    std::string CleanSubjectArchive(const std::string& path, const std::string& bytes, Outcome& outcome);
    std::string CleanCommentBytes(const std::string& path, const std::string& bytes, Outcome& outcome, bool archive,
                                  std::uint32_t& dropped);
    std::string CleanResultArchive(const std::string& path, const std::string& bytes, Outcome& outcome);
    Outcome CleanSettingsFile();
    void DeleteRangeBackups();
    void DeleteArchiveFiles();
    bool StartJournal();
    // Takes up the journal of a run cut short.
    bool TakeUp(RemovalJournal journal);
    RemovalJournal FreshJournal() const;
    // Begins a journal that knows nothing of the run before: no note is
    // renumbered, and the search results keep only what any count reads alike.
    bool StartWithoutTheEarlierJournal();
    bool JournalDamaged(const std::string& why, const std::string& bytes = {});
    // A rename this removal makes: a cleaned result file, its hit positions or
    // its statement list, from a temporary of its own beside the file.
    static bool OwnRename(const PendingRename& rename);
    // Notes cleaned bytes before they replace a file; a live file's count of
    // removed references (countedEntry) goes into the same journal write.
    bool NoteCleaned(const std::string& bytes, int countedEntry = 0, std::uint32_t dropped = 0, bool printed = false);

    // Progress in status pane 1 while the status bar shows.
    void ProgressStart() {
        m_lastPercent = -1;
        if (m_services.statusPane) m_services.statusPane(m_services.progressLabel);
    }
    void ProgressStep(std::size_t index, std::size_t count) {
        if (!m_services.statusPane || count == 0) return;
        const int percent = static_cast<int>((index + 1) * 100 / count);
        if (percent <= m_lastPercent) return;
        m_lastPercent = percent;
        m_services.statusPane(" " + m_services.progressLabel + " " + std::to_string(percent) + "%");
    }
    void ProgressEnd() {
        if (m_services.statusPane) m_services.statusPane({});
    }

    const RemovalSetup& m_setup;
    const RemovalServices& m_services;
    RemovalJournal m_journal;
    bool m_started = false;         // the journal was read or begun
    bool m_journalDamaged = false;  // left for later, or telling too little: the run waits for it
    bool m_journalTellsNothing = false;
    bool m_complete = true;
    int m_lastPercent = -1;
};

bool Remover::StartJournal() {
    const std::string& path = m_setup.journalPath;
    const std::string copy = RemovalJournalCopyPath(path);
    // A write of the journal cut short left its temporary: no run writes it now.
    for (const std::string& p : {path, copy})
        removeStrayTemporaries(folderOf(p), std::filesystem::path(p).filename().string() + ".");
    if (m_setup.giveUpInstallation) {
        if (!StartWithoutTheEarlierJournal()) return false;
        // Only now: a run cut short before takes up the installation's removal as it was.
        m_setup.giveUpInstallation();
        return true;
    }
    std::string bytes;
    RemovalJournal read;
    switch (readWhole(path, bytes, kLargestJournal)) {
    case FileRead::Missing:
        // The journal gone while its copy is whole: the copy tells what was done.
        if (readWhole(copy, bytes, kLargestJournal) == FileRead::Read && parseJournal(bytes, read))
            return TakeUp(std::move(read)) && writeJournal(path, m_journal);
        break;
    case FileRead::Failed: return false;  // may pass: the run waits for the next start
    case FileRead::NotAFile: return JournalDamaged("it is not a file");
    case FileRead::TooLarge: return JournalDamaged(kLargerThanItsKind);
    case FileRead::Read:
        if (!parseJournal(bytes, read)) return JournalDamaged("it is cut short or changed", bytes);
        return TakeUp(std::move(read));
    }
    m_journal = FreshJournal();
    m_started = writeJournal(path, m_journal);
    return m_started;
}

RemovalJournal Remover::FreshJournal() const {
    RemovalJournal journal;
    journal.oldBooks = m_setup.resultBooks;
    journal.newBooks = std::max(m_setup.newBooks, m_setup.libraryBooks);
    if (m_setup.bookPlaces) journal.places = m_setup.bookPlaces();
    return journal;
}

bool Remover::StartWithoutTheEarlierJournal() {
    RemovalJournal journal;
    journal.oldBooks = kResultBooksUnknown;
    journal.newBooks = m_setup.libraryBooks;
    if (!writeJournal(m_setup.journalPath, journal)) return false;
    return TakeUp(std::move(journal));
}

bool Remover::TakeUp(RemovalJournal journal) {
    m_started = true;
    m_journal = std::move(journal);
    // Finished before its start was cut short: what it did stands.
    if (m_journal.complete) return true;
    // Only renames the removal makes itself are made.
    std::erase_if(m_journal.pending, [](const PendingRename& rename) { return !OwnRename(rename); });
    settlePendingRenames(m_journal, [this](int entry) { return Path(entry); });
    // A run cut short may have left cleaned copies that never replaced their files.
    for (int entry : {kSubjectTree, kSubjectState, kSubjectBackups, kComments, kCommentBackups, kFavorites, kResults,
                      kHitPositions, kStatementList, kResultBackups, kSettings})
        removeStrayTemporaries(folderOf(Path(entry)), "rm");
    removeStrayTemporaries(m_setup.subjectFolder, "SUB");
    removeStrayTemporaries(m_setup.commentFolder, "CMN");
    removeStrayTemporaries(m_setup.resultFolder, "SRC");
    return true;
}

// Without its journal a run cannot tell which files it already renumbered: a
// second renumbering would move their notes onto other books, none would
// leave them on the books they no longer belong to. Nothing is touched
// unless the user goes on; then the journal's copy, or failing it what a
// check line of either still vouches for, tells the files that are done.
// When neither does, a run that renumbers waits as if the user had not gone
// on; one that renumbers nothing starts afresh.
bool Remover::JournalDamaged(const std::string& why, const std::string& bytes) {
    const std::string& path = m_setup.journalPath;
    if (!m_services.goOnWithDamagedJournal || !m_services.goOnWithDamagedJournal(path, why)) {
        m_journalDamaged = true;
        return false;
    }
    std::string copyBytes;
    RemovalJournal copy;
    const bool copyRead = readWhole(RemovalJournalCopyPath(path), copyBytes, kLargestJournal) == FileRead::Read;
    if (copyRead && parseJournal(copyBytes, copy)) return TakeUp(std::move(copy)) && writeJournal(path, m_journal);
    // The journal is written before its copy: it is the newer.
    std::optional<RemovalJournal> salvaged = salvageJournal(bytes);
    if (!salvaged && copyRead) salvaged = salvageJournal(copyBytes);
    // Unknown which files are done: a removal that renumbers cannot go on; one
    // that drops every reference to the collection's books can, whatever was done.
    if (!salvaged && !m_setup.bookPlaces) return StartWithoutTheEarlierJournal();
    if (!salvaged) {
        m_journalDamaged = true;
        m_journalTellsNothing = true;
        return false;
    }
    if (!writeJournal(path, *salvaged)) return false;
    return TakeUp(std::move(*salvaged));
}

bool Remover::OwnRename(const PendingRename& rename) {
    const bool ownTarget = rename.target == kResults || rename.target == kHitPositions || rename.target == kStatementList;
    return ownTarget && rename.temporary.rfind("rm", 0) == 0;
}

bool Remover::NoteCleaned(const std::string& bytes, int countedEntry, std::uint32_t dropped, bool printed) {
    const std::string f = printed ? bytes : fingerprint(bytes);
    const bool added = m_journal.cleaned.insert(f).second;
    const auto counts = m_journal.dropped;
    if (countedEntry != 0) m_journal.dropped[countedEntry] = dropped;
    if (writeJournal(m_setup.journalPath, m_journal)) return true;
    if (added) m_journal.cleaned.erase(f);
    m_journal.dropped = counts;
    return false;
}

Outcome Remover::CleanSubjectFile() {
    Outcome outcome = Outcome::Unchanged;
    const auto bytes = ReadEntry(kSubjectTree, outcome);
    if (!bytes) return outcome;
    if (bytes->empty()) return Outcome::Delete;
    if (AlreadyRenumbered(EntryName(kSubjectTree), *bytes)) return Outcome::Unchanged;
    const auto cleaned = cleanNodes(*bytes, [this](std::uint32_t book) { return NewNumber(book); });
    if (!cleaned) {
        DamagedLive(kSubjectTree, "a node count or text length does not fit the file");
        return Outcome::Kept;
    }
    if (cleaned->bytes == *bytes) return Outcome::Unchanged;
    if (!Renumbering()) return Replace(kSubjectTree, cleaned->bytes);
    // The tree's state stays with it (a removal without an add road deletes
    // it): no saved row may reach past the rows that are left.
    std::vector<std::pair<int, std::string>> files{{kSubjectTree, cleaned->bytes}};
    std::string state;
    if (cleaned->removed > 0 && readWhole(Path(kSubjectState), state, vlm::kLargestTreeState) == FileRead::Read) {
        const std::string bound = boundState(state, cleaned->kept);
        if (bound != state) files.emplace_back(kSubjectState, bound);
    }
    if (!NoteRenumbered(EntryName(kSubjectTree), cleaned->bytes, kSubjectTree, cleaned->removedCards))
        return NotCleaned(Path(kSubjectTree));
    return ReplaceTogether(files);
}

std::string Remover::CleanCommentBytes(const std::string& path, const std::string& bytes, Outcome& outcome,
                                       bool archive, std::uint32_t& dropped) {
    outcome = Outcome::Unchanged;
    dropped = 0;
    // An emptied list is a file of 11 bytes or less: it names no book.
    if (bytes.size() <= 11) {
        outcome = archive ? Outcome::Delete : Outcome::Unchanged;
        return bytes;
    }
    const std::string stamp = commentStamp(bytes);
    if (stamp != currentStamp(m_setup.mergeVersion)) {
        OtherVersion(path);
        outcome = Outcome::Kept;
        return bytes;
    }
    std::string why;
    auto comments = notes::parseCommentFile(bytes, &why);
    if (!comments) {
        if (archive) Damaged(path, why);
        else DamagedLive(kComments, why);
        outcome = Outcome::Kept;
        return bytes;
    }
    std::erase_if(*comments, [&](notes::Comment& c) {
        const auto book = NewNumber(c.book);
        if (!book) ++dropped;
        else c.book = *book;
        return !book;
    });
    if (comments->empty() && archive) {
        outcome = Outcome::Delete;
        return {};
    }
    std::string cleaned = notes::serializeCommentFile(*comments, stamp);
    if (cleaned != bytes) outcome = Outcome::Rewritten;
    return cleaned;
}

Outcome Remover::CleanCommentFile() {
    Outcome outcome = Outcome::Unchanged;
    const auto bytes = ReadEntry(kComments, outcome);
    if (!bytes) return outcome;
    if (AlreadyRenumbered(EntryName(kComments), *bytes)) return Outcome::Unchanged;
    std::uint32_t dropped = 0;
    const std::string cleaned = CleanCommentBytes(Path(kComments), *bytes, outcome, false, dropped);
    if (outcome != Outcome::Rewritten) return outcome;
    if (Renumbering() && !NoteRenumbered(EntryName(kComments), cleaned, kComments, dropped))
        return NotCleaned(Path(kComments));
    return Replace(kComments, cleaned);
}

Outcome Remover::CleanFavoritesFile() {
    Outcome outcome = Outcome::Unchanged;
    const auto bytes = ReadEntry(kFavorites, outcome);
    if (!bytes) return outcome;
    if (bytes->size() <= 3 || AlreadyRenumbered(EntryName(kFavorites), *bytes)) return Outcome::Unchanged;
    std::string why;
    auto favorites = notes::parseFavoritesFile(*bytes, &why);
    if (!favorites) {
        DamagedLive(kFavorites, why);
        return Outcome::Kept;
    }
    std::uint32_t dropped = 0;
    std::erase_if(*favorites, [&](notes::Favorite& f) {
        const auto book = NewNumber(f.book);
        if (!book) ++dropped;
        else f.book = *book;
        return !book;
    });
    const std::string cleaned = notes::serializeFavoritesFile(*favorites);
    if (cleaned == *bytes) return Outcome::Unchanged;
    if (Renumbering() && !NoteRenumbered(EntryName(kFavorites), cleaned, kFavorites, dropped))
        return NotCleaned(Path(kFavorites));
    return Replace(kFavorites, cleaned);
}

Outcome Remover::CleanResultFiles() {
    Outcome outcome = Outcome::Unchanged;
    const auto results = ReadEntry(kResults, outcome);
    if (!results) return outcome;
    std::string positions;
    switch (readWhole(Path(kHitPositions), positions, LargestOf(kHitPositions))) {
    case FileRead::Read:
    case FileRead::Missing: break;
    case FileRead::NotAFile: DamagedLive(kHitPositions, "it is not a file"); return Outcome::Kept;
    case FileRead::TooLarge: DamagedLive(kHitPositions, kLargerThanItsKind); return Outcome::Kept;
    case FileRead::Failed: return NotCleaned(Path(kHitPositions));
    }
    if (m_journal.cleaned.count(fingerprint(*results + positions))) return Outcome::Unchanged;
    search::CleanedResult cleaned;
    switch (search::cleanResultFiles(*results, positions, m_journal.oldBooks, m_setup.libraryBooks, m_journal.newBooks, cleaned)) {
    case search::ResultCleaning::NoRecords: return Outcome::Delete;
    case search::ResultCleaning::Damaged:
        DamagedLive(kResults, "a record's hit positions reach past the end of " + Path(kHitPositions));
        return Outcome::Kept;
    case search::ResultCleaning::Cleaned: break;
    }
    if (cleaned.keptRecords == 0) return Outcome::Delete;
    if (cleaned.results == *results && cleaned.positions == positions) return Outcome::Unchanged;
    // The statements that lost hits are counted again; a list that cannot be
    // read keeps its counts (the results window names it).
    std::string list;
    std::optional<std::string> recounted;
    if (readWhole(Path(kStatementList), list, LargestOf(kStatementList)) == FileRead::Read)
        recounted = recountStatements(list, *results, positions.size(), cleaned.results, cleaned.positions.size(),
                                      m_journal.newBooks);
    std::vector<std::pair<int, std::string>> files{{kResults, cleaned.results}, {kHitPositions, cleaned.positions}};
    if (recounted) files.emplace_back(kStatementList, *recounted);
    // The files go together: a run cut short between their renames is
    // finished by the next one.
    std::vector<std::pair<int, std::string>> temps;
    const auto drop = [&] {
        m_journal.pending.clear();
        for (const auto& [entry, temp] : temps) removeFile(temp);
    };
    for (const auto& [entry, bytes] : files) {
        const std::string temp = writeTemporary(folderOf(Path(entry)), "rm", bytes);
        if (temp.empty()) {
            drop();
            return NotCleaned(Path(entry));
        }
        temps.emplace_back(entry, temp);
        m_journal.pending.push_back({fingerprint(bytes), std::filesystem::path(temp).filename().string(), entry});
    }
    if (!NoteCleaned(cleaned.results + cleaned.positions)) {
        drop();
        return NotCleaned(Path(kResults));
    }
    rewriteStep("removal temporary written");
    const bool replaced = m_services.replaceEntries(temps);
    m_journal.pending.clear();
    if (!replaced) {
        drop();
        return NotCleaned(Path(kResults));
    }
    writeJournal(m_setup.journalPath, m_journal);
    return Outcome::Rewritten;
}

std::string Remover::CleanSubjectArchive(const std::string& path, const std::string& bytes, Outcome& outcome) {
    LeReader in(bytes);
    const std::uint32_t nodeLength = in.u32();
    const std::uint32_t stateLength = in.u32();
    if (!in.ok() || nodeLength > in.remaining() || stateLength > in.remaining() - nodeLength) {
        Damaged(path, "its part lengths do not fit the archive");
        outcome = Outcome::Kept;
        return bytes;
    }
    const std::string_view nodes = std::string_view(bytes).substr(8, nodeLength);
    const auto cleaned = cleanNodes(nodes, [this](std::uint32_t book) { return NewNumber(book); });
    if (!cleaned) {
        Damaged(path, "a node count or text length does not fit the archive");
        outcome = Outcome::Kept;
        return bytes;
    }
    if (cleaned->bytes == nodes) {
        outcome = Outcome::Unchanged;
        return bytes;
    }
    // The saved rows named nodes that are gone: none may reach past the tree.
    const std::string state = cleaned->removed == 0 ? bytes.substr(8 + nodeLength, stateLength)
                                                    : boundState(bytes.substr(8 + nodeLength, stateLength), cleaned->kept);
    outcome = Outcome::Rewritten;
    return u32Bytes(static_cast<std::uint32_t>(cleaned->bytes.size())) +
           u32Bytes(static_cast<std::uint32_t>(state.size())) + cleaned->bytes + state;
}

std::string Remover::CleanResultArchive(const std::string& path, const std::string& bytes, Outcome& outcome) {
    outcome = Outcome::Unchanged;
    if (m_journal.cleaned.count(fingerprint(bytes))) return bytes;
    LeReader in(bytes);
    const std::uint32_t resultLength = in.u32(), positionLength = in.u32(), statementLength = in.u32();
    const std::uint64_t total = 12ull + resultLength + positionLength + statementLength;
    if (!in.ok() || total > bytes.size()) {
        Damaged(path, "its part lengths do not fit the archive");
        outcome = Outcome::Kept;
        return bytes;
    }
    const std::string_view all(bytes);
    const std::string_view results = all.substr(12, resultLength);
    const std::string_view positions = all.substr(12 + resultLength, positionLength);
    const std::string_view statements = all.substr(12ull + resultLength + positionLength, statementLength);
    search::CleanedResult cleaned;
    switch (search::cleanResultFiles(results, positions, m_journal.oldBooks, m_setup.libraryBooks, m_journal.newBooks, cleaned)) {
    case search::ResultCleaning::NoRecords: return bytes;  // no hit to remove
    case search::ResultCleaning::Damaged:
        Damaged(path, "a record's hit positions reach past the end of the archive's positions");
        outcome = Outcome::Kept;
        return bytes;
    case search::ResultCleaning::Cleaned: break;
    }
    // The archive's statements keep the counts of the hits that stayed, as the live list does.
    const std::string list = recountStatements(statements, results, positions.size(), cleaned.results,
                                               cleaned.positions.size(), m_journal.newBooks)
                                 .value_or(std::string(statements));
    std::string out = u32Bytes(static_cast<std::uint32_t>(cleaned.results.size())) +
                      u32Bytes(static_cast<std::uint32_t>(cleaned.positions.size())) + u32Bytes(statementLength) +
                      cleaned.results + cleaned.positions + list;
    if (out != bytes) outcome = Outcome::Rewritten;
    return out;
}

Outcome Remover::CleanArchive(Series series, const std::string& path, const std::string& name, const std::string& bytes,
                              std::string& cleaned) {
    Outcome outcome = Outcome::Unchanged;
    if (series != Series::Results && AlreadyRenumbered(name, bytes)) return outcome;
    std::uint32_t dropped = 0;
    switch (series) {
    case Series::Subjects: cleaned = CleanSubjectArchive(path, bytes, outcome); break;
    case Series::Comments: cleaned = CleanCommentBytes(path, bytes, outcome, true, dropped); break;
    case Series::Results: cleaned = CleanResultArchive(path, bytes, outcome); break;
    case Series::Ranges: break;
    }
    return outcome;
}

Outcome Remover::CleanSeries(int indexEntry, Series series, const std::string& folder, const std::string& prefix) {
    Outcome outcome = Outcome::Unchanged;
    const std::string indexPath = Path(indexEntry);
    const auto bytes = ReadEntry(indexEntry, outcome);
    if (!bytes) return outcome == Outcome::Delete ? Outcome::Unchanged : outcome;
    SeriesIndex index;
    switch (readSeriesIndex(series, *bytes, m_setup.mergeVersion, index)) {
    case SeriesIndexRead::OtherVersion: OtherVersion(indexPath); return Outcome::Kept;
    case SeriesIndexRead::Damaged: Damaged(indexPath, "its header, count or an entry does not fit the file"); return Outcome::Kept;
    case SeriesIndexRead::Read: break;
    }
    ProgressStart();
    SeriesIndex kept;
    kept.header = index.header;
    for (std::size_t i = 0; i < index.entries.size(); ++i) {
        const SeriesEntry& entry = index.entries[i];
        ProgressStep(i, index.entries.size());
        // The archive is the one of that name in the series' folder (the
        // index may still name the folder the library was copied from); a
        // name that is none of the series' is not its own, and nothing of
        // it is rewritten or deleted.
        const std::string path = ArchiveInFolder(folder, prefix, entry.path);
        if (path.empty() || !insideFolder(path, folder)) {
            Damaged(entry.path, "it is no archive of the folder " + folder + " of its series and is left as it is");
            kept.entries.push_back(entry);
            continue;
        }
        std::string archive;
        switch (readWhole(path, archive, kLargestBackupArchive)) {
        case FileRead::Missing:
            // An entry naming a file elsewhere that the folder lacks is not
            // the series' to drop.
            if (!insideFolder(entry.path, folder) && std::filesystem::exists(entry.path)) {
                Damaged(entry.path, "it lies outside the folder " + folder + " of its series and is left as it is");
                kept.entries.push_back(entry);
            }
            continue;
        case FileRead::NotAFile: Damaged(path, "it is not a file"); kept.entries.push_back(entry); continue;
        case FileRead::TooLarge: Damaged(path, kLargerThanItsKind); kept.entries.push_back(entry); continue;
        case FileRead::Failed: NotCleaned(path); kept.entries.push_back(entry); continue;
        case FileRead::Read: break;
        }
        std::string cleaned;
        const std::string name = ArchiveName(prefix, path);
        switch (CleanArchive(series, path, name, archive, cleaned)) {
        case Outcome::Delete: removeFile(path); continue;
        case Outcome::Unchanged:
        case Outcome::Kept:
        case Outcome::NotCleaned: kept.entries.push_back(entry); continue;
        case Outcome::Rewritten: break;
        }
        kept.entries.push_back(entry);
        const std::string temp = writeTemporary(folder, prefix, cleaned);
        const bool noted = series == Series::Results ? NoteCleaned(cleaned)
                           : Renumbering()           ? NoteRenumbered(name, cleaned)
                                                     : true;
        if (temp.empty() || !noted) {
            if (!temp.empty()) removeFile(temp);
            NotCleaned(path);
            continue;
        }
        rewriteStep("removal temporary written");
        if (!renameOver(temp, path)) {
            removeFile(temp);
            NotCleaned(path);
        }
    }
    ProgressEnd();
    const std::string keptIndex = seriesIndexBytes(kept);
    if (keptIndex == *bytes) return Outcome::Unchanged;
    return Replace(indexEntry, keptIndex);
}

Outcome Remover::CleanSettingsFile() {
    Outcome outcome = Outcome::Unchanged;
    const auto bytes = ReadEntry(kSettings, outcome);
    if (!bytes) return outcome == Outcome::Delete ? Outcome::Unchanged : outcome;
    if (AlreadyRenumbered(EntryName(kSettings), *bytes)) return Outcome::Unchanged;
    SettingsValues values;
    const SettingsReadResult read = parseSettings(*bytes, values);
    // A damaged file is the start's to report; it is left as it is.
    if (read.state != SettingsParse::Complete) return Outcome::Unchanged;
    bool changed = false;
    // The active window leads the saved ones; the others lie under it.
    const auto activeWindow = std::find_if(values.g_pSavedWindows.begin(), values.g_pSavedWindows.end(),
                                           [&](const WindowRecord& w) { return w.book == values.g_nActiveBook; });
    const bool activeMaximised = activeWindow != values.g_pSavedWindows.end() &&
                                 activeWindow->placement.showCmd == WindowPlacement::kShowMaximized;
    // The saved windows of books that went are not opened again; the others
    // open the books where they now stand.
    std::erase_if(values.g_pSavedWindows, [&](WindowRecord& w) {
        if (w.book <= 0) return false;
        const auto book = NewNumber(static_cast<std::uint32_t>(w.book));
        changed = changed || !book || static_cast<std::int32_t>(*book) != w.book;
        if (book) w.book = static_cast<std::int32_t>(*book);
        return !book;
    });
    if (values.g_nActiveBook > 0) {
        const auto book = NewNumber(static_cast<std::uint32_t>(values.g_nActiveBook));
        std::int32_t active = book ? static_cast<std::int32_t>(*book) : -1;
        // Once the active window went, the one under it comes to the top as
        // closing it would have brought it: maximised when it was, since
        // the windows under a maximised one are shown maximised too.
        if (!book && !values.g_pSavedWindows.empty()) {
            WindowRecord& next = values.g_pSavedWindows.front();
            active = next.book;
            if (activeMaximised) next.placement.showCmd = WindowPlacement::kShowMaximized;
        }
        changed = changed || active != values.g_nActiveBook;
        values.g_nActiveBook = active;
    }
    if (!changed) return Outcome::Unchanged;
    // The layout records after the fields stay as they are.
    const std::string cleaned = serialiseSettings(values) + bytes->substr(read.end);
    if (!NoteRenumbered(EntryName(kSettings), cleaned)) return NotCleaned(Path(kSettings));
    return Replace(kSettings, cleaned);
}

void Remover::DeleteRangeBackups() {
    std::string bytes;
    if (readWhole(Path(kRangeBackups), bytes, LargestOf(kRangeBackups)) != FileRead::Read) return;
    SeriesIndex index;
    if (readSeriesIndex(Series::Ranges, bytes, m_setup.mergeVersion, index) == SeriesIndexRead::Read) {
        for (const SeriesEntry& e : index.entries) {
            const std::string path = ArchiveInFolder(m_setup.rangeFolder, "RNG", e.path);
            if (!path.empty() && insideFolder(path, m_setup.rangeFolder)) removeFile(path);
        }
    }
    removeFile(Path(kRangeBackups));
}

void Remover::DeleteArchiveFiles() {
    if (!std::filesystem::exists(Path(kArchiveIndex))) return;
    // The archive's reader keeps only records whose file lies in its folder.
    search::SearchArchive archive(Path(kArchiveIndex), m_setup.cacheFolder, m_setup.archiveWordWidth);
    archive.ReadArchive();
    for (const search::SF6003& r : archive.m_aArchive)
        if (insideFolder(r.path, m_setup.cacheFolder)) removeFile(r.path);
    removeFile(Path(kArchiveIndex));
}

bool Remover::Run() {
    if (!StartJournal()) {
        if (m_journalDamaged) m_complete = false;
        else NotCleaned(m_setup.journalPath);
        return false;
    }
    if (m_journal.complete) return true;
    const auto guarded = [this](const std::string& path, auto&& routine) {
        try {
            return routine();
        } catch (const std::bad_alloc&) {
            return NotCleaned(path);
        }
    };
    Finish(kSubjectTree, guarded(Path(kSubjectTree), [this] { return CleanSubjectFile(); }));
    Step(1);
    Finish(kSubjectBackups, guarded(Path(kSubjectBackups), [this] {
               return CleanSeries(kSubjectBackups, Series::Subjects, m_setup.subjectFolder, "SUB");
           }));
    Step(2);
    Finish(kComments, guarded(Path(kComments), [this] { return CleanCommentFile(); }));
    Step(3);
    Finish(kCommentBackups, guarded(Path(kCommentBackups), [this] {
               return CleanSeries(kCommentBackups, Series::Comments, m_setup.commentFolder, "CMN");
           }));
    Step(4);
    Finish(kFavorites, guarded(Path(kFavorites), [this] { return CleanFavoritesFile(); }));
    Step(5);
    const Outcome results = guarded(Path(kResults), [this] { return CleanResultFiles(); });
    Finish(kResults, results);
    Finish(kHitPositions, results);
    Step(6);
    Finish(kResultBackups, guarded(Path(kResultBackups), [this] {
               return CleanSeries(kResultBackups, Series::Results, m_setup.resultFolder, "SRC");
           }));
    Step(7);
    DeleteEntry(kSearchRange);
    Step(8);
    DeleteRangeBackups();
    DeleteBackupCopy(kRangeBackups);
    Step(9);
    DeleteArchiveFiles();
    DeleteBackupCopy(kArchiveIndex);
    Step(10);
    // After an add road the settings stay; a removal without one leaves
    // them to the application, which deletes them.
    if (Renumbering()) {
        // A backup of unchanged settings names no book that went: it stays.
        if (guarded(Path(kSettings), [this] { return CleanSettingsFile(); }) == Outcome::Rewritten)
            DeleteBackupCopy(kSettings);
        Step(11);
    }
    if (!m_complete) return false;
    m_journal.complete = true;
    return writeJournal(m_setup.journalPath, m_journal);
}

}  // namespace

bool RemoveCollectionReferences(const RemovalSetup& setup, const RemovalServices& services, RemovalReport* report) {
    Remover remover(setup, services);
    const bool finished = remover.Run();
    if (report) *report = remover.Report();
    return finished;
}

}  // namespace vlm::frame
