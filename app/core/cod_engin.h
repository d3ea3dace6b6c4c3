#pragma once
// The table-dump reader (CCodEngin): the coded table file (data-file entry
// 54) in which the database tables the personal-book import reads arrive
// ("ChControl", "TAGS", "Text_Languages"; layout in docs/table-dump.md),
// typed field values and database variants as text, the folding of Arabic
// search text, and the folder-size and lowest-free-space measures the
// import's checks use. Counts, lengths and offsets read from the dump are
// checked against the file, and a text value against the caller's row
// buffer: a damaged dump is refused with a reason, never read past.
#include "app/core/appendix_index.h"
#include "app/core/damaged_file.h"
#include "app/core/filea.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vlm {

// DAO field types.
enum DaoType : std::uint16_t {
    dbBoolean = 1, dbByte = 2, dbInteger = 3, dbLong = 4, dbCurrency = 5, dbSingle = 6, dbDouble = 7, dbDate = 8,
    dbBinary = 9, dbText = 10, dbMemo = 12, dbGUID = 15, dbDecimal = 20,
};

inline constexpr std::uint64_t kTableDirectoryOffset = 2048;
inline constexpr std::size_t kTableNameSize = 64;
inline constexpr std::size_t kIndexExtraSize = 65;

}  // namespace vlm

struct TableStructs {
    std::string m_strName;
    std::uint32_t m_nDescriptorOffset = 0;
    std::uint16_t m_nFieldCount = 0;
    std::vector<std::uint16_t> m_aFieldTypes;
    std::vector<std::string> m_aFieldNames;
    std::vector<std::uint32_t> m_aFieldSizes;
    std::uint16_t m_nIndexCount = 0;
    std::uint32_t m_nRecordCount = 0;
    std::uint32_t m_nDataStart = 0;
};

namespace vlm {

// A database value as the MDB book-list import hands it over (the VARIANT of
// the database classes): its type word and the value of that type.
struct DbVariant {
    enum : std::uint16_t {
        VT_EMPTY = 0, VT_NULL = 1, VT_I2 = 2, VT_I4 = 3, VT_R4 = 4, VT_R8 = 5, VT_CY = 6, VT_DATE = 7, VT_BSTR = 8,
        VT_DISPATCH = 9, VT_ERROR = 10, VT_BOOL = 11, VT_VARIANT = 12, VT_UNKNOWN = 13, VT_DECIMAL = 14, VT_I1 = 16,
        VT_UI1 = 17, VT_UI2 = 18, VT_UI4 = 19, VT_I8 = 20, VT_UI8 = 21, VT_INT = 22, VT_UINT = 23, VT_VOID = 24,
        VT_HRESULT = 25, VT_PTR = 26, VT_SAFEARRAY = 27, VT_CARRAY = 28, VT_USERDEFINED = 29, VT_LPSTR = 30,
        VT_LPWSTR = 31, VT_FILETIME = 64, VT_BLOB = 65, VT_STREAM = 66, VT_STORAGE = 67, VT_STREAMED_OBJECT = 68,
        VT_STORED_OBJECT = 69, VT_BLOB_OBJECT = 70, VT_CF = 71, VT_CLSID = 72,
        VT_ARRAY = 0x2000, VT_BYREF = 0x4000,
    };
    std::uint16_t vt = VT_EMPTY;
    std::int16_t i2 = 0;
    std::int32_t i4 = 0;
    float r4 = 0;
    double r8 = 0;          // also the date: days since 30 December 1899
    std::int64_t cy = 0;    // currency in ten-thousandths
    bool boolean = false;
    std::uint8_t ui1 = 0;
    std::string text;       // VT_BSTR, program code
};

}  // namespace vlm

class CCodEngin {
public:
    CCodEngin();
    virtual ~CCodEngin();

    // Opens the table dump (required file: CFileA asks on failure).
    bool Open(const std::string& path);
    // Reads from source instead (tests, fuzzing); the source outlives the reads.
    void Attach(vlm::ByteSource& source, const std::string& path);
    void Close();

    // Reads the directory into m_nTableCount and m_aTables; false (and
    // m_damaged told) when a count, name or descriptor does not fit the file.
    bool ReadTableDirectory();
    // Reads the field value at the reading position for m_nCurrentTable and
    // m_nCurrentField into the current value: 1, or 0 when the value does
    // not fit the file or a text does not fit the row buffer.
    int ReadFieldValue();
    // Positions the reading at a table's first record, its data start (right
    // after its record count). False when it does not fit the file.
    bool SeekToRecords(int table);
    std::uint64_t Position() const { return m_nPosition; }
    // The first table named exactly name; -1 when none is.
    int FindTable(const std::string& name) const;

    static std::string VariantToText(const vlm::DbVariant& v);
    // Folds search text in program code: every character of diacritics
    // removed, the alef, waw, yeh and heh forms to their first member.
    static void NormalizeArabic(std::string& text, const std::string& diacritics);
    void UpdateMinFreeSpace();
    // The bytes of the files below folder, which must lie inside m_strBaseFolder
    // (else 0 and m_outside told); every file found gets its owner write bit.
    // Symbolic links are not followed.
    std::uint64_t FolderSize(const std::string& folder);

    // The caller's row buffer; text values longer than its size - 1 are refused.
    char* m_pRowBuffer = nullptr;
    std::size_t m_nRowBufferSize = 0;
    std::string m_szCodingDrive;  // the folder whose free space is watched
    int m_nFlag = 1;
    std::uint32_t m_nTableCount = 0;
    std::uint64_t m_nMinFreeSpace = UINT64_MAX;
    std::array<std::string, 5> m_astrCaller;
    std::string& m_strBaseFolder = m_astrCaller[1];
    CFileA m_file;
    std::vector<TableStructs> m_aTables;
    std::uint16_t m_nCurrentField = 0;
    int m_nCurrentTable = 0;

    // The current value.
    std::string m_strValue;
    std::uint16_t m_nBoolean = 0;
    std::uint8_t m_bPresent = 0;
    std::int16_t m_nInteger = 0;
    std::int32_t m_nLong = 0;
    float m_fSingle = 0;
    std::array<std::uint8_t, 16> m_abDouble{};  // Double, Date or Decimal
    std::array<std::uint8_t, 8> m_abCurrency{};

    std::function<void(const vlm::DamagedFile&)> m_damaged;
    // Told of a folder outside the base folder that FolderSize was asked for.
    std::function<void(const std::string&)> m_outside;

private:
    bool Read(void* buffer, std::uint64_t count);
    void Damaged(const std::string& reason);

    std::unique_ptr<vlm::FileByteSource> m_fileSource;
    vlm::ByteSource* m_pSource = nullptr;
    std::string m_strPath;
    std::uint64_t m_nPosition = 0;
};

// The one table-dump reader of the run.
CCodEngin& theCodEngin();
