#include "import/core/mdb_book_list.h"

#include "app/core/cod_engin.h"

#include <mdbtools.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>

namespace vlm::import {

namespace {

// The child's answer: no news for this long means it hangs; more than this
// many bytes is no book list.
constexpr int kChildSilenceMs = 30000;
constexpr std::size_t kMaxAnswerBytes = std::size_t{1} << 30;

constexpr char kTableName[] = "bookslist";
constexpr char kIndexName[] = "0asli";

struct MdbCloser {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct TableFreer {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

// Integer and Long values as the table reader writes numbers; a NULL (empty)
// value or one that is no number of its width stays as it was.
std::string IntegerText(const std::string& text, bool shortInteger) {
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return text;
    DbVariant v;
    if (shortInteger) {
        if (number < INT16_MIN || number > INT16_MAX) return text;
        v.vt = DbVariant::VT_I2;
        v.i2 = static_cast<std::int16_t>(number);
    } else {
        if (number < INT32_MIN || number > INT32_MAX) return text;
        v.vt = DbVariant::VT_I4;
        v.i4 = static_cast<std::int32_t>(number);
    }
    return CCodEngin::VariantToText(v);
}

std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool IsNumeric(int type) { return type == MDB_BYTE || type == MDB_INT || type == MDB_LONGINT || type == MDB_BOOL; }

// The records in the order of the index's key columns (the database keeps
// the order in index pages; sorting by the keys gives the same order).
void SortByIndex(const MdbIndex& index, const std::vector<int>& columnTypes,
                 std::vector<std::vector<std::string>>& rows) {
    struct Key {
        int column;
        bool descending;
    };
    std::vector<Key> keys;
    const unsigned count = std::min<unsigned>(index.num_keys, MDB_MAX_IDX_COLS);
    for (unsigned k = 0; k < count; ++k) {
        const int column = index.key_col_num[k] - 1;
        if (column < 0 || column >= static_cast<int>(columnTypes.size())) continue;
        keys.push_back({column, index.key_col_order[k] == MDB_DESC});
    }
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        for (const Key& key : keys) {
            const std::string& x = a[static_cast<std::size_t>(key.column)];
            const std::string& y = b[static_cast<std::size_t>(key.column)];
            int order = 0;
            if (IsNumeric(columnTypes[static_cast<std::size_t>(key.column)])) {
                // NULL (empty) sorts first, as in the database.
                if (x.empty() != y.empty()) order = x.empty() ? -1 : 1;
                else {
                    const long long u = std::atoll(x.c_str()), v = std::atoll(y.c_str());
                    order = u < v ? -1 : (u > v ? 1 : 0);
                }
            } else {
                order = x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
            }
            if (order != 0) return key.descending ? order > 0 : order < 0;
        }
        return false;
    });
}


// The reading itself, in the child process: texts as libmdb gives them (UTF-8).
BookListOpen ReadWithLibmdb(const std::string& path, BookListTable& table) {
    table = {};
    std::unique_ptr<MdbHandle, MdbCloser> mdb(mdb_open(path.c_str(), MDB_NOFLAGS));
    if (!mdb) return BookListOpen::CannotOpen;
    mdb_set_bind_size(mdb.get(), kMdbValueBound);
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE)) return BookListOpen::CannotOpen;
    std::string name = kTableName;
    std::unique_ptr<MdbTableDef, TableFreer> def(mdb_read_table_by_name(mdb.get(), name.data(), MDB_TABLE));
    if (!def) return BookListOpen::NoTable;
    if (!mdb_read_columns(def.get()) || !def->columns) return BookListOpen::NoTable;
    const unsigned columnCount = std::min<unsigned>(def->num_cols, def->columns->len);
    if (columnCount < static_cast<unsigned>(kBookListFields)) return BookListOpen::NoTable;

    const MdbIndex* index = nullptr;
    // Its answer is no guide (NULL after a good read): the table's list is.
    mdb_read_indices(def.get());
    if (def->indices)
        for (unsigned i = 0; i < std::min<unsigned>(def->num_idxs, def->indices->len); ++i) {
            const auto* candidate = static_cast<const MdbIndex*>(g_ptr_array_index(def->indices, i));
            if (candidate && std::strncmp(candidate->name, kIndexName, sizeof candidate->name) == 0) {
                index = candidate;
                break;
            }
        }
    if (!index) return BookListOpen::NoIndex;

    std::vector<int> types(columnCount);
    for (unsigned c = 0; c < columnCount; ++c) {
        const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(def->columns, c));
        if (!column) return BookListOpen::NoTable;
        types[c] = column->col_type;
        if (c < static_cast<unsigned>(kBookListFields)) {
            table.fieldNames[c] = std::string(column->name, strnlen(column->name, sizeof column->name));
            table.fieldTypes[c] = static_cast<std::uint16_t>(column->col_type);
        }
    }

    // Only the 18 fields are bound; a bound buffer holds kMdbValueBound bytes
    // and a terminating 0.
    std::vector<std::vector<char>> buffers(kBookListFields, std::vector<char>(kMdbValueBound + 1, '\0'));
    std::vector<int> lengths(kBookListFields, 0);
    for (int c = 0; c < kBookListFields; ++c)
        if (mdb_bind_column(def.get(), c + 1, buffers[static_cast<std::size_t>(c)].data(),
                            &lengths[static_cast<std::size_t>(c)]) < 0)
            return BookListOpen::NoTable;
    std::vector<std::vector<std::string>> rows;
    mdb_rewind_table(def.get());
    while (mdb_fetch_row(def.get())) {
        std::vector<std::string> row(columnCount);
        for (int c = 0; c < kBookListFields; ++c) {
            std::vector<char>& buffer = buffers[static_cast<std::size_t>(c)];
            buffer.back() = '\0';
            const int length = lengths[static_cast<std::size_t>(c)];
            std::size_t size = strnlen(buffer.data(), kMdbValueBound);
            if (length >= 0) size = std::min(size, static_cast<std::size_t>(length));
            row[static_cast<std::size_t>(c)] = std::string(buffer.data(), size);
            buffer[0] = '\0';  // a NULL value may leave the buffer as it was
        }
        rows.push_back(std::move(row));
    }
    SortByIndex(*index, types, rows);

    for (const auto& row : rows) {
        std::array<std::string, kBookListFields> record;
        for (int c = 0; c < kBookListFields; ++c) {
            std::string value = Trimmed(row[static_cast<std::size_t>(c)]);
            const int type = types[static_cast<std::size_t>(c)];
            if (type == MDB_BOOL) value = value == "1" ? "-1" : "0";
            else if (type == MDB_INT || type == MDB_LONGINT) value = IntegerText(value, type == MDB_INT);
            record[static_cast<std::size_t>(c)] = std::move(value);
        }
        table.records.push_back(std::move(record));
    }
    return BookListOpen::Ok;
}

// The child's answer on the pipe: a status byte, then the 18 names and
// types and the records' values, each text as a u32 length and its bytes.
void PutText(std::string& out, const std::string& text) {
    const auto n = static_cast<std::uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
    out += text;
}

std::string Serialise(BookListOpen status, const BookListTable& table) {
    std::string out(1, static_cast<char>(status));
    if (status != BookListOpen::Ok) return out;
    for (int c = 0; c < kBookListFields; ++c) {
        PutText(out, table.fieldNames[static_cast<std::size_t>(c)]);
        PutText(out, std::to_string(table.fieldTypes[static_cast<std::size_t>(c)]));
    }
    for (const auto& record : table.records)
        for (const std::string& value : record) PutText(out, value);
    return out;
}

class Reader {
public:
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}
    bool Text(std::string& out) {
        if (m_bytes.size() - m_pos < 4) return false;
        std::uint32_t n = 0;
        for (int i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_bytes[m_pos + i])) << (8 * i);
        m_pos += 4;
        if (n > kMdbValueBound || m_bytes.size() - m_pos < n) return false;
        out.assign(m_bytes, m_pos, n);
        m_pos += n;
        return true;
    }
    bool AtEnd() const { return m_pos == m_bytes.size(); }
    std::size_t m_pos = 1;

private:
    const std::string& m_bytes;
};

bool Deserialise(const std::string& bytes, BookListTable& table) {
    Reader reader(bytes);
    for (int c = 0; c < kBookListFields; ++c) {
        std::string type;
        if (!reader.Text(table.fieldNames[static_cast<std::size_t>(c)]) || !reader.Text(type) || type.size() > 5) return false;
        table.fieldTypes[static_cast<std::size_t>(c)] = static_cast<std::uint16_t>(std::atoi(type.c_str()));
    }
    while (!reader.AtEnd()) {
        std::array<std::string, kBookListFields> record;
        for (std::string& value : record)
            if (!reader.Text(value)) return false;
        table.records.push_back(std::move(record));
    }
    return true;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

namespace {

MdbChildHook g_childHook = nullptr;

// The child's crash is the parent's answer "cannot open", not the crash of
// the program: handlers it inherited (a crash reporter, a fuzzer's or a
// sanitizer's that write reports) give way to the default, a silent death.
void dieQuietlyOnCrashes() {
    // Nor a core dump of the child: the parent has its answer already.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    for (const int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS}) {
        struct sigaction plain {};
        plain.sa_handler = SIG_DFL;
        sigemptyset(&plain.sa_mask);
        ::sigaction(signal, &plain, nullptr);
    }
}

}  // namespace

void setMdbChildHook(MdbChildHook hook) { g_childHook = hook; }

BookListOpen ReadMdbBookList(const std::string& path, BookListTable& table,
                             const std::function<std::string(const std::string& utf8)>& toCode) {
    table = {};
    // libmdb trusts the file: a damaged database can make it read through a
    // null pointer or loop. It runs in a child process; a crash, a hang or a
    // garbled answer is a database that cannot be opened.
    int fds[2];
    if (::pipe(fds) != 0) return BookListOpen::CannotOpen;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return BookListOpen::CannotOpen;
    }
    if (child == 0) {
        ::close(fds[0]);
        dieQuietlyOnCrashes();
        if (g_childHook) g_childHook();
        // libmdb's complaints about the file are no news to the user.
        if (const int null = ::open("/dev/null", O_WRONLY); null >= 0) ::dup2(null, STDERR_FILENO);
        BookListTable read;
        const BookListOpen status = ReadWithLibmdb(path, read);
        ::_exit(WriteAll(fds[1], Serialise(status, read)) ? 0 : 1);
    }
    ::close(fds[1]);
    std::string answer;
    bool complete = true;
    char buffer[65536];
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, kChildSilenceMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            complete = false;  // silent too long: a loop
            break;
        }
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
        if (answer.size() > kMaxAnswerBytes) {
            complete = false;
            break;
        }
    }
    ::close(fds[0]);
    if (!complete) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!complete || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || answer.empty()) return BookListOpen::CannotOpen;
    const auto opened = static_cast<BookListOpen>(static_cast<unsigned char>(answer[0]));
    if (opened != BookListOpen::Ok) {
        return opened == BookListOpen::NoTable || opened == BookListOpen::NoIndex ? opened : BookListOpen::CannotOpen;
    }
    BookListTable raw;
    if (!Deserialise(answer, raw)) return BookListOpen::CannotOpen;
    for (int c = 0; c < kBookListFields; ++c) {
        table.fieldNames[static_cast<std::size_t>(c)] = toCode(raw.fieldNames[static_cast<std::size_t>(c)]);
        table.fieldTypes[static_cast<std::size_t>(c)] = raw.fieldTypes[static_cast<std::size_t>(c)];
    }
    for (auto& record : raw.records) {
        for (std::string& value : record) value = Trimmed(toCode(value));
        table.records.push_back(std::move(record));
    }
    return BookListOpen::Ok;
}

}  // namespace vlm::import
