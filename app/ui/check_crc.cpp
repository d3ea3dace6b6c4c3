/*
 * Shows a frameless splash with a picture, the user's and organisation's names, the program date
 * and a progress bar, and checks the library and personal-collection files against their signature
 * tables while it is up. The quick checks (CheckLibraryFiles, CheckUserFiles) and the
 * verifications (VerifyLibraryFiles, VerifyUserFiles) work the same way: they read a table into
 * m_librarySignatures or m_personalSignatures, then fold each file with a plan through FoldFile
 * and compare the result with its record. m_bytesCovered carries the bar's progress from one file
 * to the next and is reset at the start of each pass. DrawProgress and FoldFile set m_bar,
 * m_barFraction and m_barText, which paintEvent draws. OnInitDialog must run before the first
 * paint, because it sets the bar rectangle.
 */
#include "app/ui/check_crc.h"

#include "app/core/data_file_entries.h"
#include "app/core/dib_file.h"
#include "app/core/indexed_strings.h"
#include "app/core/interface_script.h"
#include "app/core/path_in_text.h"
#include "app/core/message_numbers.h"
#include "app/core/program_status.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "platform/checked_format.h"
#include "platform/file_system.h"
#include "platform/le_bytes.h"
#include "platform/long_operation.h"
#include "platform/script/digit_substitution.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <thread>

#include <sys/stat.h>

namespace sig = vlm::signature;

namespace {

// The least time between two bar repaints: 40 ms gives at most about 25 repaints a second.
constexpr qint64 kRepaintIntervalMs = 40;
// The most threads the quick fold uses, whatever the machine offers.
constexpr unsigned kQuickCheckThreads = 4;

}  // namespace

// The dialog is not modal, so the start goes on while it shows. Its fixed 480x300 size sets the
// rectangles used by OnInitDialog and paintEvent.
CCheckCrc::CCheckCrc(CShare& share, vlm::ProgramStatus& status, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_share(share), m_status(status) {
    setObjectName("CCheckCrc");
    setFixedSize(480, 300);
    setModal(false);
}

// The picture is parsed as a bitmap and written back as BMP file bytes before QImage loads it. If
// any step fails, m_picture stays null and paintEvent fills the window instead.
bool CCheckCrc::OnInitDialog() {
    if (const auto bytes = vlm::readWholeFile(m_share.FilePath(vlm::entry::kSplashPicture), vlm::kMaxDataFileBytes)) {
        if (const auto pic = vlm::parseBitmapFile(*bytes)) {
            const std::string file = vlm::bitmapFileBytes(*pic);
            m_picture = QImage::fromData(reinterpret_cast<const uchar*>(file.data()), static_cast<int>(file.size()), "BMP");
        }
    }
    // With 480x300 this is (20, 260, 440, 22): a bar 20 px from each side and 40 px from the
    // bottom.
    m_progressRect = QRect(20, height() - 40, width() - 40, 22);
    m_bytesCovered = 0;
    m_userName = m_share.CodeToUnicode(m_share.m_strUserName);
    m_orgName = m_share.CodeToUnicode(m_share.m_strOrganizationName);
    m_programDate = QString::fromLatin1(m_status.g_strProgramDate.c_str());
    // With no primary screen the window stays where it was placed.
    if (auto* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
    return true;
}

void CCheckCrc::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_picture.isNull()) p.drawImage(rect(), m_picture);
    else p.fillRect(rect(), QColor(0, 70, 40));
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(11);
    p.setFont(f);
    // With a height of 300 the names box starts at y 190. The names are drawn on its left and the
    // date on its right, in the same box.
    const QRect names(20, height() - 110, width() - 40, 60);
    p.drawText(names, Qt::AlignLeft | Qt::AlignTop, m_userName + "\n" + m_orgName);
    p.drawText(names, Qt::AlignRight | Qt::AlignTop, m_programDate);
    // Until a check or a step sets a kind of bar, only the picture and the texts are drawn.
    if (m_bar == Bar::None) return;
    const QColor fill = m_bar == Bar::Full ? QColor(255, 241, 102) : QColor(0, 120, 0);
    // The fraction is clamped so that a total smaller than the bytes read cannot fill past the
    // bar. For example, 0.5 of 440 px fills 220 px, and the other 220 px are white.
    const int filled = static_cast<int>(m_progressRect.width() * std::clamp(m_barFraction, 0.0, 1.0));
    p.fillRect(QRect(m_progressRect.left(), m_progressRect.top(), filled, m_progressRect.height()), fill);
    p.fillRect(QRect(m_progressRect.left() + filled, m_progressRect.top(), m_progressRect.width() - filled,
                     m_progressRect.height()),
               Qt::white);
    p.setPen(m_bar == Bar::Step ? QColor(40, 248, 3) : m_bar == Bar::Full ? QColor(0, 120, 0) : QColor(113, 127, 182));
    p.drawText(m_progressRect, Qt::AlignCenter, m_barText);
}

// percent 0..100 sets only the fill: 37 gives 0.37, about 162 of 440 px. The text shows the trace
// line counter, not the percent.
void CCheckCrc::DrawProgress(int percent) {
    m_bar = Bar::Step;
    m_barFraction = percent / 100.0;
    // The painter substitutes no digits: the count is written in the interface's own.
    const QString step = m_share.CodeToUnicode(vlm::formatChecked(m_share.UiString(vlm::ui_string::kStep),
                                                                  {static_cast<long long>(m_share.m_nTraceLineCounter.load())}));
    m_barText = vlm::withNativeDigits(step, vlm::interfaceScriptControl(m_share), vlm::interfaceScriptState(m_share));
    // As the check's bar: a start traces a hundred steps and more, a repaint
    // under X costs more than most of them, so the bar follows the clock.
    if (!m_sinceRepaint.isValid() || m_sinceRepaint.elapsed() >= kRepaintIntervalMs) {
        repaint();
        m_sinceRepaint.start();
    }
}

void CCheckCrc::closeEvent(QCloseEvent* event) {
    if (!m_onClose) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    m_onClose();
}

void CCheckCrc::CloseSplash() {
    m_picture = QImage();
    reject();
}

// Read-only attributes are not kept on Linux: the checks change no permission,
// so an ini naming files outside the library cannot reach them through here.
bool CCheckCrc::ReadWholeTable(const std::string& path, int ask, std::string& bytes, bool& opened) {
    // opened is reported apart from the result, so callers can tell a missing table from one that
    // opened but cannot be used.
    CFileA f;
    opened = f.Open(path, CFileA::modeRead | CFileA::shareDenyWrite, ask, 1);
    if (!opened) return false;
    const std::uint64_t length = f.GetLength();
    // An empty file, or one above 64 MiB (67,108,864 bytes), gives false with opened still true.
    if (length == 0 || length > (64u << 20)) return false;
    bytes.assign(static_cast<std::size_t>(length), '\0');
    // A short read shrinks the buffer to the bytes actually read, so a read of nothing also gives
    // false.
    bytes.resize(f.Read(bytes.data(), static_cast<std::uint32_t>(length)));
    return !bytes.empty();
}

// The status total is used when it is set. Otherwise the sizes of library entries 0..count-1 are
// added, skipping files that stat cannot reach. The total is never 0, because it divides the
// covered bytes in FoldFile.
std::uint64_t CCheckCrc::LibraryTotal() {
    if (m_status.m_nLibraryCheckTotal) return m_status.m_nLibraryCheckTotal;
    std::uint64_t total = 0;
    for (int i = 0; i < m_share.m_nLibraryFileCount; ++i) {
        struct stat st {};
        if (::stat(m_share.FilePath(i).c_str(), &st) == 0) total += static_cast<std::uint64_t>(st.st_size);
    }
    return total ? total : 1;
}

std::uint64_t CCheckCrc::PersonalTotal() {
    if (m_status.m_nPersonalCheckTotal) return m_status.m_nPersonalCheckTotal;
    std::uint64_t total = 0;
    // Each file is named from its number: 12 gives pathattach + "add_F12".
    for (const auto& a : m_personalSignatures) {
        struct stat st {};
        if (::stat((m_share.m_folders.pathattach + "add_F" + std::to_string(a.fileNumber)).c_str(), &st) == 0)
            total += static_cast<std::uint64_t>(st.st_size);
    }
    return total ? total : 1;
}

// Returns false only when the file cannot be opened. A stop still returns true, with stopped set,
// so callers check both.
bool CCheckCrc::FoldFile(const std::string& path, const sig::FoldPlan& plan, std::uint64_t from, bool scrambled,
                         std::uint64_t total, bool full, sig::Signature& out, bool& stopped) {
    stopped = false;
    CFileA f;
    if (!f.Open(path, CFileA::modeRead | CFileA::shareDenyWrite, 1, full ? 0 : 1)) return false;
    sig::FoldSource source;
    source.size = f.GetLength();
    source.from = from;
    source.scrambled = scrambled;

    // The bar spans the whole pass. For example, 3000 bytes from earlier files plus 500 covered
    // here, out of 10000, fills 0.35.
    const std::uint64_t coveredBefore = m_bytesCovered;
    // A path reads left to right, its slashes in place, in every interface.
    const QString shownPath = vlm::IsolatedPath(QString::fromStdString(path));
    const auto showCovered = [&](std::uint64_t covered) {
        m_bytesCovered = coveredBefore + covered;
        m_bar = full ? Bar::Full : Bar::Check;
        m_barFraction = static_cast<double>(m_bytesCovered) / static_cast<double>(total);
        m_barText = shownPath;
        // A repaint under X costs far more than folding a chunk: the bar
        // follows the clock, not the chunks, so a start repaints it a few dozen times.
        if (isVisible() && (!m_sinceRepaint.isValid() || m_sinceRepaint.elapsed() >= kRepaintIntervalMs)) {
            repaint();
            m_sinceRepaint.start();
        }
    };
    // The quick check of the start reads a few kilobytes every quarter
    // megabyte: on several threads at once, each read a single pread. A read
    // that fails is read again below, through the path that asks about it.
    if (!full) {
        // hardware_concurrency gives 0 when it is unknown, so this is 1; 8 cores give 4.
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kQuickCheckThreads);
        if (const auto quick = sig::foldDescriptor(f.Descriptor(), source.size, from, scrambled, plan, threads)) {
            out = *quick;
            // The bar moves on by the bytes from `from` to the end. min keeps a `from` past the
            // end from wrapping the subtraction.
            showCovered(source.size - std::min(from, source.size));
            return true;
        }
    }
    // ReadAt may return fewer bytes than asked for, so the chunk is cut to what was read.
    source.read = [&f](std::uint64_t pos, std::uint32_t n) {
        std::string chunk(n, '\0');
        chunk.resize(f.ReadAt(pos, chunk.data(), n));
        return chunk;
    };
    // Returning false from the callback ends the fold. Only a full check polls for Esc; the quick
    // fallback always runs to the end.
    out = sig::fold(source, plan, [&](std::uint64_t covered) {
        showCovered(covered);
        if (!full) return true;
        if (vlm::longop::peekAndCheckStop([this] { return m_share.AskStop(); })) {
            stopped = true;
            return false;
        }
        return true;
    });
    return true;
}

// m_librarySignatures must already hold the table's records. The signature table itself is folded
// from kSize on and as scrambled; other files are folded from 0.
bool CCheckCrc::CheckFile(int entry) {
    const std::string path = m_share.FilePath(entry);
    const bool isTable = entry == vlm::entry::kSignatureTable;
    sig::Signature s{};
    bool stopped = false;
    // A file that cannot be opened clears the library's validity without a message.
    if (!FoldFile(path, sig::libraryQuick(), isTable ? sig::kSize : 0, isTable, LibraryTotal(), false, s, stopped)) {
        m_status.g_bLibraryValid = false;
        return false;
    }
    // An entry with no record counts as damaged, the same as a signature that does not match.
    if (static_cast<std::size_t>(entry) >= m_librarySignatures.size() || s != m_librarySignatures[static_cast<std::size_t>(entry)]) {
        m_share.MessBoxNaming(vlm::message::kLibraryFileDamaged, path);
        m_status.g_bLibraryValid = false;
        return false;
    }
    return true;
}

// Returns false only when the start must end: a table that opened but is empty, oversized or
// unreadable. A missing or short table clears validity and returns true.
bool CCheckCrc::CheckLibraryFiles() {
    std::string table;
    bool opened = false;
    const bool read = ReadWholeTable(m_share.FilePath(vlm::entry::kSignatureTable), 1, table, opened);
    if (!opened) {
        m_status.g_bLibraryValid = false;
        return true;
    }
    m_bytesCovered = 0;
    // An empty or oversized table vouches for nothing: the start ends, and says why.
    if (!read) {
        m_share.MessBoxNaming(vlm::message::kLibraryFileDamaged, m_share.FilePath(vlm::entry::kSignatureTable));
        return false;
    }
    const int count = m_share.m_nLibraryFileCount;
    // A table too short for every library file cannot vouch for them.
    if (table.size() < static_cast<std::size_t>(count) * sig::kSize) {
        m_share.MessBoxNaming(vlm::message::kLibraryFileDamaged, m_share.FilePath(vlm::entry::kSignatureTable));
        m_status.g_bLibraryValid = false;
        return true;
    }
    // Record i lies at i*kSize and is decoded with its own offset in the table before it is
    // copied.
    m_librarySignatures.assign(static_cast<std::size_t>(count), sig::Signature{});
    for (int i = 0; i < count; ++i) {
        std::string record = table.substr(static_cast<std::size_t>(i) * sig::kSize, sig::kSize);
        sig::unscramble(record, static_cast<std::uint64_t>(i) * sig::kSize);
        std::copy(record.begin(), record.end(), m_librarySignatures[static_cast<std::size_t>(i)].begin());
        // The first failure hides the splash and leaves the rest unchecked. The pass still returns
        // true.
        if (!CheckFile(i)) {
            hide();
            break;
        }
    }
    return true;
}

// Each record holds a signature followed by a little-endian 16-bit file number. Integer division
// drops a partial record at the end.
std::vector<CCheckCrc::AddedSignature> CCheckCrc::ParseAdded(const std::string& bytes) {
    std::vector<AddedSignature> out(bytes.size() / sig::kPersonalRecordSize);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t at = i * sig::kPersonalRecordSize;
        std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + sig::kSize),
                  out[i].signature.begin());
        out[i].fileNumber = vlm::LeReader(bytes, at + sig::kSize).u16();
    }
    return out;
}

bool CCheckCrc::CheckAddedFile(int index) {
    const AddedSignature& a = m_personalSignatures[static_cast<std::size_t>(index)];
    const std::string path = m_share.m_folders.pathattach + "add_F" + std::to_string(a.fileNumber);
    // The collection's own table file is folded past its first record.
    const bool isTable = path.find("add_F1000") != std::string::npos;
    sig::Signature s{};
    bool stopped = false;
    if (!FoldFile(path, sig::personalQuick(), isTable ? sig::kPersonalRecordSize : 0, false, PersonalTotal(), false, s,
                  stopped)) {
        m_status.g_bLibraryValid = false;
        return false;
    }
    // A mismatch shows the message but leaves the library's validity as it was.
    if (s != a.signature) {
        m_share.MessBoxNaming(vlm::message::kCollectionFileDamaged, path);
        return false;
    }
    return true;
}

bool CCheckCrc::CheckUserFiles() {
    std::string table;
    bool opened = false;
    const bool read = ReadWholeTable(m_share.AddFilePath(vlm::entry::kSignatureTable), 1, table, opened);
    if (!opened) {
        m_status.g_bLibraryValid = false;
        return true;
    }
    m_bytesCovered = 0;
    // An unreadable table ends the start silently, and the first failing file ends the pass.
    if (!read) return false;
    m_personalSignatures = ParseAdded(table);
    for (std::size_t i = 0; i < m_personalSignatures.size(); ++i)
        if (!CheckAddedFile(static_cast<int>(i))) return false;
    return true;
}

// entry is one above its record: file i+1 is compared with record i. The fold uses the full plan
// and can be stopped with Esc, which returns false without a message.
bool CCheckCrc::VerifyFile(int entry) {
    const std::string path = m_share.FilePath(entry);
    sig::Signature s{};
    bool stopped = false;
    if (!FoldFile(path, sig::libraryFull(), 0, false, LibraryTotal(), true, s, stopped)) return false;
    if (stopped) return false;
    if (static_cast<std::size_t>(entry - 1) >= m_librarySignatures.size() ||
        s != m_librarySignatures[static_cast<std::size_t>(entry - 1)]) {
        m_share.MessBoxNaming(vlm::message::kLibraryFileDamaged, path);
        // Repaints the splash after the message box has covered it.
        update();
        return false;
    }
    return true;
}

// Unlike the quick check, a missing table returns false without touching the library's validity.
bool CCheckCrc::ReadFullCheckTable(const std::string& tablePath, std::string& table) {
    bool opened = false;
    const bool read = ReadWholeTable(tablePath, 1, table, opened);
    if (!opened) return false;
    m_bytesCovered = 0;
    if (!read) {
        m_share.MessBoxNaming(vlm::message::kLibraryFileDamaged, tablePath);
        return false;
    }
    return true;
}

bool CCheckCrc::VerifyLibraryFiles() {
    const std::string tablePath = m_share.FilePath(vlm::entry::kFullCheckTable);
    std::string table;
    if (!ReadFullCheckTable(tablePath, table)) return false;
    const int count = m_share.m_nLibraryFileCount;
    m_librarySignatures.assign(static_cast<std::size_t>(count), sig::Signature{});
    // Files 1..count-1 are checked. The full-check table has no record for itself, so it is
    // skipped and later files take one record lower. With table entry k, file k-1 uses record k-2
    // and file k+1 uses record k-1. Records are used as read, with no decoding.
    for (int i = 0; i <= count - 2; ++i) {
        if (i == vlm::entry::kFullCheckTable - 1) continue;
        const std::size_t record = static_cast<std::size_t>(i < vlm::entry::kFullCheckTable - 1 ? i : i - 1);
        // A table short of records cannot vouch for the files it lacks.
        if ((record + 1) * sig::kSize > table.size()) {
            m_share.MessBoxNaming(vlm::message::kLibraryFileDamaged, tablePath);
            return false;
        }
        std::copy(table.begin() + static_cast<std::ptrdiff_t>(record * sig::kSize),
                  table.begin() + static_cast<std::ptrdiff_t>((record + 1) * sig::kSize),
                  m_librarySignatures[static_cast<std::size_t>(i)].begin());
        // A mismatch does not end the pass; only a stop by Esc, seen through StopFlag, does.
        if (!VerifyFile(i + 1) && m_share.StopFlag) break;
    }
    return true;
}

bool CCheckCrc::VerifyAddedFile(int index) {
    const AddedSignature& a = m_personalSignatures[static_cast<std::size_t>(index)];
    const std::string path = m_share.m_folders.pathattach + "add_F" + std::to_string(a.fileNumber);
    sig::Signature s{};
    bool stopped = false;
    if (!FoldFile(path, sig::personalFull(), 0, false, PersonalTotal(), true, s, stopped)) return false;
    if (stopped) return false;
    if (s != a.signature) {
        m_share.MessBoxNaming(vlm::message::kCollectionFileDamaged, path);
        update();
        return false;
    }
    return true;
}

bool CCheckCrc::VerifyUserFiles() {
    std::string table;
    if (!ReadFullCheckTable(m_share.AddFilePath(vlm::entry::kFullCheckTable), table)) return false;
    m_personalSignatures = ParseAdded(table);
    // Every record but the last is verified; an empty table verifies nothing.
    for (std::size_t i = 0; i + 1 < m_personalSignatures.size(); ++i)
        if (!VerifyAddedFile(static_cast<int>(i)) && m_share.StopFlag) break;
    return true;
}
