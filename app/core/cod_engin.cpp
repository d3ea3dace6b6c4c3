/*
 * Reads the coded table dump through a ByteSource, set by Open (which owns a file adapter) or by
 * Attach (which borrows the caller's source). Every read goes through Read and moves the shared
 * position m_nPosition. ReadTableDirectory parses the directory at offset 2048 into m_aTables. A
 * caller then uses FindTable and SeekToRecords, sets m_nCurrentTable and m_nCurrentField, and
 * calls ReadFieldValue once per value in record order, getting the results in the current-value
 * members. Damage is reported through m_damaged with the path and a reason. Static text helpers,
 * the free-space and folder-size measures, and the single run-wide instance are also here.
 */
#include "app/core/cod_engin.h"

#include "platform/le_bytes.h"
#include "platform/disk_space.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace vlm {
namespace {

// The fixed-size buffers the file is read into, as little-endian fields.
template <std::size_t N>
LeReader fieldsOf(const std::uint8_t (&b)[N]) {
    // Covers all N bytes of the array, so a u16 or u32 read from it always has bytes to consume.
    return LeReader(std::string_view(reinterpret_cast<const char*>(b), N));
}

// Cuts at the first NUL, then strips spaces at both ends: "  TAGS  " gives "TAGS", and a name of
// only spaces gives "".
std::string trimmed(std::string_view bytes) {
    std::string s(bytes.substr(0, bytes.find('\0')));
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    s.erase(0, first);
    // find_last_not_of cannot be npos here, since a non-space character was found above.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// nullptr means no name is known. VT_DECIMAL is named only when withDecimal is set; the
// flag-stripped base type in VariantToText passes false.
const char* variantTypeName(std::uint16_t vt, bool withDecimal) {
    switch (vt) {
    case DbVariant::VT_EMPTY: return "VT_EMPTY";
    case DbVariant::VT_NULL: return "VT_NULL";
    case DbVariant::VT_I2: return "VT_I2";
    case DbVariant::VT_I4: return "VT_I4";
    case DbVariant::VT_R4: return "VT_R4";
    case DbVariant::VT_R8: return "VT_R8";
    case DbVariant::VT_CY: return "VT_CY";
    case DbVariant::VT_DATE: return "VT_DATE";
    case DbVariant::VT_BSTR: return "VT_BSTR";
    case DbVariant::VT_BOOL: return "VT_BOOL";
    case DbVariant::VT_UI1: return "VT_UI1";
    case DbVariant::VT_DISPATCH: return "VT_DISPATCH";
    case DbVariant::VT_ERROR: return "VT_ERROR";
    case DbVariant::VT_VARIANT: return "VT_VARIANT";
    case DbVariant::VT_UNKNOWN: return "VT_UNKNOWN";
    case DbVariant::VT_DECIMAL: return withDecimal ? "VT_DECIMAL" : nullptr;
    case DbVariant::VT_I1: return "VT_I1";
    case DbVariant::VT_UI2: return "VT_UI2";
    case DbVariant::VT_UI4: return "VT_UI4";
    case DbVariant::VT_I8: return "VT_I8";
    case DbVariant::VT_UI8: return "VT_UI8";
    case DbVariant::VT_INT: return "VT_INT";
    case DbVariant::VT_UINT: return "VT_UINT";
    case DbVariant::VT_VOID: return "VT_VOID";
    case DbVariant::VT_HRESULT: return "VT_HRESULT";
    case DbVariant::VT_PTR: return "VT_PTR";
    case DbVariant::VT_SAFEARRAY: return "VT_SAFEARRAY";
    case DbVariant::VT_CARRAY: return "VT_CARRAY";
    case DbVariant::VT_USERDEFINED: return "VT_USERDEFINED";
    case DbVariant::VT_LPSTR: return "VT_LPSTR";
    case DbVariant::VT_LPWSTR: return "VT_LPWSTR";
    case DbVariant::VT_FILETIME: return "VT_FILETIME";
    case DbVariant::VT_BLOB: return "VT_BLOB";
    case DbVariant::VT_STREAM: return "VT_STREAM";
    case DbVariant::VT_STORAGE: return "VT_STORAGE";
    case DbVariant::VT_STREAMED_OBJECT: return "VT_STREAMED_OBJECT";
    case DbVariant::VT_STORED_OBJECT: return "VT_STORED_OBJECT";
    case DbVariant::VT_BLOB_OBJECT: return "VT_BLOB_OBJECT";
    case DbVariant::VT_CF: return "VT_CF";
    case DbVariant::VT_CLSID: return "VT_CLSID";
    default: return nullptr;
    }
}

// A fixed-size value by DAO type; 0 for the types that carry a length.
std::size_t fixedSize(std::uint16_t type) {
    // Text, memo, binary and GUID types return 0, which sends ReadFieldValue to the
    // length-prefixed path.
    switch (type) {
    case dbBoolean: return 2;
    case dbByte: return 1;
    case dbInteger: return 2;
    case dbLong: return 4;
    case dbCurrency: return 8;
    case dbSingle: return 4;
    case dbDouble: return 8;
    case dbDate: return 8;
    case dbDecimal: return 16;
    default: return 0;
    }
}

}  // namespace
}  // namespace vlm

using namespace vlm;

CCodEngin::CCodEngin() = default;
CCodEngin::~CCodEngin() = default;

bool CCodEngin::Open(const std::string& path) {
    // Close first, so no table, position or source from an earlier file survives a failed Open.
    Close();
    if (!m_file.Open(path, CFileA::modeRead | CFileA::shareDenyWrite, 1, 1)) return false;
    // m_fileSource owns the adapter over m_file, and m_pSource points at it. After Attach,
    // m_fileSource stays empty and the source is only borrowed.
    m_fileSource = std::make_unique<FileByteSource>(m_file);
    m_pSource = m_fileSource.get();
    m_strPath = path;
    return true;
}

void CCodEngin::Attach(vlm::ByteSource& source, const std::string& path) {
    Close();
    m_pSource = &source;
    m_strPath = path;
}

void CCodEngin::Close() {
    // The borrowing pointer is cleared before the adapter it may point at is destroyed.
    m_pSource = nullptr;
    m_fileSource.reset();
    m_file.Close();
    m_aTables.clear();
    m_nTableCount = 0;
    m_nPosition = 0;
}

void CCodEngin::Damaged(const std::string& reason) {
    if (m_damaged) m_damaged({m_strPath, reason});
}

bool CCodEngin::Read(void* buffer, std::uint64_t count) {
    // ReadAt takes a 32-bit count, so larger counts are refused. The position moves only after a
    // successful read.
    if (!m_pSource || count > 0xFFFFFFFFu || !m_pSource->ReadAt(m_nPosition, buffer, static_cast<std::uint32_t>(count)))
        return false;
    m_nPosition += count;
    return true;
}

bool CCodEngin::ReadTableDirectory() {
    m_aTables.clear();
    m_nTableCount = 0;
    if (!m_pSource) return false;
    const std::uint64_t length = m_pSource->Length();
    // Directory layout from here: a u32 table count n, n names of 64 bytes, then n + 1 u32
    // descriptor offsets.
    m_nPosition = kTableDirectoryOffset;
    std::uint8_t word[4];
    if (!Read(word, 4)) {
        Damaged("no table count at offset 2048");
        return false;
    }
    const std::uint32_t n = fieldsOf(word).u32();
    // Each table needs its name and a descriptor offset; one more offset closes the list.
    if ((length - m_nPosition) / (kTableNameSize + 4) < n) {
        Damaged("its " + std::to_string(n) + " table names do not fit the file");
        return false;
    }
    // The extra entry gets the closing offset, and its descriptor is parsed like the others.
    // FindTable searches only the first n entries.
    std::vector<TableStructs> tables(static_cast<std::size_t>(n) + 1);
    char name[kTableNameSize];
    for (std::uint32_t i = 0; i < n; ++i) {
        Read(name, kTableNameSize);
        tables[i].m_strName = trimmed(std::string_view(name, kTableNameSize));
    }
    for (std::uint32_t i = 0; i <= n; ++i) {
        if (!Read(word, 4)) {
            Damaged("the descriptor offsets do not fit the file");
            return false;
        }
        tables[i].m_nDescriptorOffset = fieldsOf(word).u32();
    }
    for (std::uint32_t i = 0; i <= n; ++i) {
        TableStructs& t = tables[i];
        const std::string which = "table " + std::to_string(i);
        // A descriptor holds a u16 field count and 70-byte fields (u16 type, 64-byte name, u32
        // size), then a u16 index count, index entries and a u32 record count.
        m_nPosition = t.m_nDescriptorOffset;
        std::uint8_t two[2];
        if (!Read(two, 2)) {
            Damaged("the descriptor of " + which + " lies outside the file");
            return false;
        }
        t.m_nFieldCount = fieldsOf(two).u16();
        for (std::uint16_t f = 0; f < t.m_nFieldCount; ++f) {
            char field[2 + kTableNameSize + 4];
            if (!Read(field, sizeof field)) {
                Damaged("the fields of " + which + " do not fit the file");
                return false;
            }
            LeReader fields(std::string_view(field, sizeof field));
            t.m_aFieldTypes.push_back(fields.u16());
            t.m_aFieldNames.push_back(trimmed(fields.bytes(kTableNameSize)));
            t.m_aFieldSizes.push_back(fields.u32());
        }
        if (!Read(two, 2)) {
            Damaged("the index count of " + which + " lies outside the file");
            return false;
        }
        t.m_nIndexCount = fieldsOf(two).u16();
        for (std::uint16_t x = 0; x < t.m_nIndexCount; ++x) {
            char index[kTableNameSize + 2];
            if (!Read(index, sizeof index)) {
                Damaged("the indexes of " + which + " do not fit the file");
                return false;
            }
            // The u16 after an index's 64-byte name counts its 65-byte extras. For example, 3
            // gives 195 bytes to skip.
            const std::uint64_t skip = kIndexExtraSize * LeReader(std::string_view(index, sizeof index), kTableNameSize).u16();
            // Checked before moving the position, so m_nPosition never passes the file's end.
            if (skip > length - m_nPosition) {
                Damaged("an index of " + which + " runs past the end of the file");
                return false;
            }
            m_nPosition += skip;
        }
        if (!Read(word, 4)) {
            Damaged("the record count of " + which + " lies outside the file");
            return false;
        }
        t.m_nRecordCount = fieldsOf(word).u32();
        t.m_nDataStart = static_cast<std::uint32_t>(m_nPosition);
    }
    // Tables are committed only after every descriptor parsed. On any failure m_aTables stays
    // empty, as it was cleared above.
    m_aTables = std::move(tables);
    m_nTableCount = n;
    return true;
}

int CCodEngin::FindTable(const std::string& name) const {
    for (std::uint32_t i = 0; i < m_nTableCount && i < m_aTables.size(); ++i)
        if (m_aTables[i].m_strName == name) return static_cast<int>(i);
    return -1;
}

bool CCodEngin::SeekToRecords(int table) {
    if (table < 0 || static_cast<std::size_t>(table) >= m_aTables.size()) return false;
    // The records follow the table's record count.
    const std::uint32_t at = m_aTables[static_cast<std::size_t>(table)].m_nDataStart;
    // The offset was stored from the directory walk and is checked again against the source
    // length.
    if (at > m_pSource->Length()) {
        Damaged("the records of table " + std::to_string(table) + " lie outside the file");
        return false;
    }
    m_nPosition = at;
    return true;
}

int CCodEngin::ReadFieldValue() {
    if (m_nCurrentTable < 0 || static_cast<std::size_t>(m_nCurrentTable) >= m_aTables.size()) return 0;
    const TableStructs& t = m_aTables[static_cast<std::size_t>(m_nCurrentTable)];
    if (m_nCurrentField >= t.m_aFieldTypes.size()) return 0;
    // The numeric values are zeroed for every call, so a value of a different type never shows a
    // stale number.
    m_nBoolean = 0;
    m_nInteger = 0;
    m_nLong = 0;
    m_fSingle = 0;
    m_abDouble.fill(0);
    std::uint8_t present = 0;
    if (!Read(&present, 1)) {
        Damaged("a field value lies outside the file");
        return 0;
    }
    m_bPresent = present;
    // A zero presence byte is a null value: nothing else is read, and the next field follows
    // immediately.
    if (present == 0) {
        m_strValue.clear();
        return 1;
    }
    const std::uint16_t type = t.m_aFieldTypes[m_nCurrentField];
    std::uint8_t b[16] = {};
    const std::size_t size = fixedSize(type);
    // Fixed-size types read exactly fixedSize bytes into b. Length-prefixed types read nothing
    // here.
    if (size != 0 && !Read(b, size)) {
        Damaged("a field value lies outside the file");
        return 0;
    }
    char text[64];
    switch (type) {
    case dbBoolean: m_nBoolean = fieldsOf(b).u16(); return 1;
    case dbByte:
        // For a byte field, m_bPresent is overwritten with the byte itself.
        m_bPresent = b[0];
        std::snprintf(text, sizeof text, "%d", b[0]);
        m_strValue = text;
        return 1;
    case dbInteger:
        // The cast keeps the sign: stored 0xFFFF gives -1.
        m_nInteger = static_cast<std::int16_t>(fieldsOf(b).u16());
        m_strValue = std::to_string(m_nInteger);
        return 1;
    case dbLong:
        m_nLong = static_cast<std::int32_t>(fieldsOf(b).u32());
        m_strValue = std::to_string(m_nLong);
        return 1;
    case dbCurrency: std::memcpy(m_abCurrency.data(), b, 8); return 1;
    case dbSingle: {
        // The stored bits are copied into a float rather than converted numerically.
        const std::uint32_t bits = fieldsOf(b).u32();
        std::memcpy(&m_fSingle, &bits, 4);
        std::snprintf(text, sizeof text, "%f", static_cast<double>(m_fSingle));
        m_strValue = text;
        return 1;
    }
    case dbDouble: {
        std::memcpy(m_abDouble.data(), b, 8);
        const std::uint64_t bits = fieldsOf(b).u64();
        double d = 0;
        std::memcpy(&d, &bits, 8);
        // A huge value would need hundreds of digits: "%f" of it is cut, not overflowed.
        std::snprintf(text, sizeof text, "%f", d);
        m_strValue = text;
        return 1;
    }
    case dbDate: std::memcpy(m_abDouble.data(), b, 8); return 1;
    case dbDecimal: {
        std::memcpy(m_abDouble.data(), b, 16);
        // The stored 16 bytes as hexadecimal: no format of its own is fixed for it.
        std::string hex;
        // All 16 bytes give 32 hex digits, e.g. 0x01 then 0xAB starts "01AB".
        for (std::uint8_t c : b) {
            std::snprintf(text, sizeof text, "%02X", c);
            hex += text;
        }
        m_strValue = hex;
        return 1;
    }
    default: break;
    }
    // Every type not handled above carries a u32 length, then that many bytes.
    std::uint8_t word[4];
    if (!Read(word, 4)) {
        Damaged("the length of a field value lies outside the file");
        return 0;
    }
    const std::uint32_t length = fieldsOf(word).u32();
    // The value and its closing 0 must fit the caller's buffer.
    if (!m_pRowBuffer || length >= m_nRowBufferSize) {
        Damaged("a field value of " + std::to_string(length) + " bytes is longer than the row buffer");
        return 0;
    }
    if (!Read(m_pRowBuffer, length)) {
        Damaged("a field value runs past the end of the file");
        return 0;
    }
    m_pRowBuffer[length] = '\0';
    m_strValue.assign(m_pRowBuffer, length);
    return 1;
}

std::string CCodEngin::VariantToText(const vlm::DbVariant& v) {
    // This text stays only for a type that no case below and no variantTypeName entry covers.
    std::string text = "\xD4\xE4\xC7\xD3\xC7\xED\xED \xE4\xD4\xCF!";  // "not recognised" in the code page
    char buf[128];
    switch (v.vt) {
    case vlm::DbVariant::VT_EMPTY:
    case vlm::DbVariant::VT_NULL: text = "NULL"; break;
    case vlm::DbVariant::VT_I2: std::snprintf(buf, sizeof buf, "%hd", v.i2); text = buf; break;
    case vlm::DbVariant::VT_I4: std::snprintf(buf, sizeof buf, "%d", v.i4); text = buf; break;
    case vlm::DbVariant::VT_R4: std::snprintf(buf, sizeof buf, "%e", static_cast<double>(v.r4)); text = buf; break;
    case vlm::DbVariant::VT_R8: std::snprintf(buf, sizeof buf, "%e", v.r8); text = buf; break;
    case vlm::DbVariant::VT_CY:
        // cy counts ten-thousandths: 12345 is shown as 1.2345 in the system locale's currency
        // format.
        text = QLocale::system().toCurrencyString(static_cast<double>(v.cy) / 10000.0).toStdString();
        break;
    case vlm::DbVariant::VT_DATE: {
        // Days since 30 December 1899, as the database's dates count.
        const double seconds = std::floor(v.r8) * 86400.0 - 2209161600.0;
        // Keeps the value convertible to time_t. An out-of-range date or a failed gmtime_r keeps
        // the default text.
        if (std::isfinite(seconds) && std::fabs(seconds) < 1e15) {
            const std::time_t t = static_cast<std::time_t>(seconds);
            std::tm tm{};
            if (gmtime_r(&t, &tm) && std::strftime(buf, sizeof buf, "%m %d %y", &tm)) text = buf;
        }
        break;
    }
    case vlm::DbVariant::VT_BSTR: text = v.text; break;
    // Returns at once, so the array and byref flags are never added for a boolean.
    case vlm::DbVariant::VT_BOOL: return v.boolean ? "TRUE" : "FALSE";
    case vlm::DbVariant::VT_UI1: std::snprintf(buf, sizeof buf, "0x%02hX", static_cast<unsigned short>(v.ui1)); text = buf; break;
    default:
        if (const char* name = variantTypeName(v.vt, true)) text = name;
        break;
    }
    const bool array = (v.vt & vlm::DbVariant::VT_ARRAY) != 0, byref = (v.vt & vlm::DbVariant::VT_BYREF) != 0;
    // The flag words replace any text set above. Example: VT_ARRAY | VT_I4 (0x2003) matches no
    // case, then becomes "Array of " + "VT_I4".
    if (array) text = "Array of ";
    if (byref) text += "Pointer to ";
    if (array || byref)
        if (const char* name =
                variantTypeName(static_cast<std::uint16_t>(v.vt & ~(vlm::DbVariant::VT_ARRAY | vlm::DbVariant::VT_BYREF)), false))
            text += name;
    return text;
}

void CCodEngin::NormalizeArabic(std::string& text, const std::string& diacritics) {
    // An empty diacritics string matches nothing, so the copy is made only when something will be
    // removed.
    if (text.find_first_of(diacritics) != std::string::npos) {
        std::string kept;
        for (char c : text)
            if (diacritics.find(c) == std::string::npos) kept += c;
        text = kept;
    }
    // The mapping works byte by byte, so it applies to single-byte code-page text. Every other
    // byte is kept as it is.
    for (char& c : text) {
        switch (static_cast<unsigned char>(c)) {
        case 0xC3:
        case 0xC2:
        case 0xC5: c = static_cast<char>(0xC7); break;
        case 0xC4: c = static_cast<char>(0xE6); break;
        case 0xEC: c = static_cast<char>(0xED); break;
        case 0xC9: c = static_cast<char>(0xE5); break;
        default: break;
        }
    }
}

void CCodEngin::UpdateMinFreeSpace() {
    std::uint64_t free = 0;
    if (!vlm::readFreeBytes(m_szCodingDrive, free)) return;
    // m_nMinFreeSpace starts at UINT64_MAX, so the first successful reading always sets it. A
    // failed reading leaves it unchanged.
    if (free < m_nMinFreeSpace) m_nMinFreeSpace = free;
}

std::uint64_t CCodEngin::FolderSize(const std::string& folder) {
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(m_strBaseFolder, ec);
    const fs::path here = fs::weakly_canonical(folder, ec);
    // Compares path components, not characters. With base /data/lib, /data/lib/books is inside,
    // while /data/library differs at "library" and is outside.
    const auto [b, h] = std::mismatch(base.begin(), base.end(), here.begin(), here.end());
    // A measure that clears attributes stays inside the folder it was given.
    if (m_strBaseFolder.empty() || b != base.end()) {
        if (m_outside) m_outside(folder);
        return 0;
    }
    std::uint64_t total = 0;
    // Any iteration error ends the walk, and the total so far is returned.
    for (fs::recursive_directory_iterator it(here, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code entry;
        const fs::path name = it->path().filename();
        // Dot-named entries are neither counted nor changed, and a dot-named directory is not
        // entered.
        if (!name.empty() && name.native()[0] == '.') {
            if (it->is_directory(entry)) it.disable_recursion_pending();
            continue;
        }
        if (it->is_symlink(entry)) continue;
        if (it->is_regular_file(entry)) {
            const std::uintmax_t size = it->file_size(entry);
            if (!entry) total += size;
            // The write bit is added even when the size could not be read. Its error only fills
            // entry and is not reported.
            fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, entry);
        }
    }
    return total;
}

CCodEngin& theCodEngin() {
    // A function-local static, built on the first call and shared by every later caller.
    static CCodEngin engine;
    return engine;
}
