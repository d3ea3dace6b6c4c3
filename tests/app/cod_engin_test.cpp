// The table-dump reader: the sample library's three tables read back, every
// field type present and absent, damaged dumps refused, values bounded by
// the row buffer, variants as text, Arabic folding and the folder measure.
#include "app/core/cod_engin.h"
#include "tests/support/test_library.h"
#include "tools/builder/code_page.h"
#include "tools/builder/table_dump_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vlm;
using vlm::builder::DumpField;
using vlm::builder::DumpTable;
using vlm::builder::DumpValue;

namespace {

// Owns a byte source, an engine attached to it and a 66001-byte row buffer, and records the reason
// of each damaged-file report. The callback captures this, so a Dump is used where it was built
// and is not copied.
struct Dump {
    explicit Dump(const std::string& bytes) : source(bytes) {
        // The callback is set before Attach so that every report from then on lands in damaged.
        engine.m_damaged = [this](const DamagedFile& f) { damaged.push_back(f.reason); };
        engine.Attach(source, "F1054");
        // The engine reads values into this buffer, so it must be set before any read. A value
        // needs its length plus a closing zero: 100 characters fit in 101 bytes but not in 100.
        engine.m_pRowBuffer = buffer.data();
        engine.m_nRowBufferSize = buffer.size();
    }
    // The texts of every field of every record of table t.
    std::vector<std::vector<std::string>> Records(int t) {
        std::vector<std::vector<std::string>> out;
        // If the table cannot be reached, the result is empty, and callers treat that as refusal.
        if (!engine.SeekToRecords(t)) return out;
        // ReadFieldValue reads the field picked by m_nCurrentTable and m_nCurrentField, so both
        // are set before each call.
        engine.m_nCurrentTable = t;
        const TableStructs& table = engine.m_aTables[static_cast<std::size_t>(t)];
        for (std::uint32_t r = 0; r < table.m_nRecordCount; ++r) {
            std::vector<std::string> row;
            for (std::uint16_t f = 0; f < table.m_nFieldCount; ++f) {
                engine.m_nCurrentField = f;
                // Any result other than 1 ends the read and returns only the rows already
                // complete. A damaged record therefore yields fewer rows than m_nRecordCount.
                if (engine.ReadFieldValue() != 1) return out;
                // The row takes whatever text m_strValue holds after the read, so a type that sets
                // no text repeats the text left by the previous field.
                row.push_back(engine.m_strValue);
            }
            out.push_back(row);
        }
        return out;
    }
    StringByteSource source;
    CCodEngin engine;
    // This is large enough for every value in these dumps; ValuesAreBoundedByTheRowBuffer shrinks
    // it.
    std::vector<char> buffer = std::vector<char>(66001);
    std::vector<std::string> damaged;
};

// Encodes UTF-8 into code page 1256 so expectations match the stored bytes. The result is
// dereferenced unchecked, so it is used only with text the page holds.
std::string cp1256(const std::string& utf8) { return *builder::encodeUtf8(builder::codePage1256(), utf8); }

}  // namespace

TEST(CodEngin, SampleTablesRoundTrip) {
    Dump d(builder::tableDumpBytes(builder::sampleCodedTables()));
    ASSERT_TRUE(d.engine.ReadTableDirectory());
    // The directory counts five tables, but only four are looked up here.
    ASSERT_EQ(d.engine.m_nTableCount, 5u);
    EXPECT_EQ(d.engine.FindTable("ChControl"), 0);
    EXPECT_EQ(d.engine.FindTable("TAGS"), 1);
    EXPECT_EQ(d.engine.FindTable("Text_Languages"), 2);
    // Lookup is exact in case: "tags" does not find TAGS.
    EXPECT_EQ(d.engine.FindTable("tags"), -1);

    const TableStructs& tags = d.engine.m_aTables[1];
    ASSERT_EQ(tags.m_nFieldCount, 13);
    EXPECT_EQ(tags.m_aFieldNames[0], cp1256("تگ"));
    // The name keeps its two blanks inside; only the ends are trimmed.
    EXPECT_EQ(tags.m_aFieldNames[8], cp1256("مجاز بودن تگ ديگر  در اين تگ"));
    EXPECT_EQ(tags.m_nIndexCount, 1);
    EXPECT_EQ(tags.m_nRecordCount, 24u);

    // Each ChControl row pairs a code with its text: 9 gives a space, 11 gives CR LF and 12 gives
    // empty text.
    const auto control = d.Records(0);
    ASSERT_EQ(control.size(), 7u);
    EXPECT_EQ(control[0], (std::vector<std::string>{"9", " "}));
    EXPECT_EQ(control[1], (std::vector<std::string>{"11", "\r\n"}));
    EXPECT_EQ(control[2], (std::vector<std::string>{"12", ""}));

    const auto tagRows = d.Records(1);
    ASSERT_EQ(tagRows.size(), 24u);
    EXPECT_EQ(tagRows[2][0], cp1256("صفحة"));
    EXPECT_EQ(tagRows[1][4], "100");  // longest parameter, a Long
    // Field types come from the table's descriptor, not from its values.
    EXPECT_EQ(d.engine.m_aTables[1].m_aFieldTypes[1], dbBoolean);

    const auto languages = d.Records(2);
    ASSERT_EQ(languages.size(), 3u);
    EXPECT_EQ(languages[2], (std::vector<std::string>{"3", "English"}));
    EXPECT_EQ(d.engine.FindTable("Colors"), 3);
    EXPECT_EQ(d.Records(3).size(), 4u);
    EXPECT_TRUE(d.damaged.empty());
}

TEST(CodEngin, EveryFieldTypePresentAndAbsent) {
    // One table has a field of each of the 13 types. Its first record gives each field a value and
    // its second leaves every field absent.
    DumpTable t{"All", {}, {}, {}};
    const std::uint16_t types[] = {dbBoolean, dbByte, dbInteger, dbLong, dbCurrency, dbSingle, dbDouble, dbDate,
                                   dbDecimal, dbText, dbMemo, dbBinary, dbGUID};
    std::vector<DumpValue> present, absent;
    for (std::uint16_t type : types) {
        // Each field is named "f" followed by its type number, and all have size 4.
        t.fields.push_back({type, "f" + std::to_string(type), 4});
        absent.push_back({false, 0, {}});
    }
    // These entries follow the order of types. Text fields take the string and numeric fields take
    // the number.
    present = {{true, -1, {}}, {true, 200, {}}, {true, -5, {}}, {true, -70000, {}}, {true, 12345, {}},
               {true, 0x40490000, {}},  // 3.140625 as a Single
               {true, 0x4004000000000000ll, {}},  // 2.5 as a Double
               {true, 0, {}}, {true, 0, {}}, {true, 0, "text"}, {true, 0, ""}, {true, 0, std::string("\0\1", 2)},
               {true, 0, "{guid}"}};
    t.records = {present, absent};
    Dump d(builder::tableDumpBytes({t}));
    ASSERT_TRUE(d.engine.ReadTableDirectory());
    const auto rows = d.Records(0);
    ASSERT_EQ(rows.size(), 2u);
    // Byte 200 reads as unsigned, Double prints with six decimals, Decimal reads as 32 zeros, and
    // Binary keeps its raw bytes including the zero byte.
    const std::vector<std::string> expected{"", "200", "-5", "-70000", "", "3.140625", "2.500000", "",
                                            "00000000000000000000000000000000", "text", "", std::string("\0\1", 2),
                                            "{guid}"};
    // Boolean, Currency and Date leave the text as the previous field left it.
    std::vector<std::string> got = rows[0];
    // These three fields carry over the prior text, so they are blanked before the comparison.
    got[0] = got[4] = got[7] = "";
    EXPECT_EQ(got, expected);
    // An absent field of any type reads as empty text.
    for (const std::string& v : rows[1]) EXPECT_EQ(v, "");
}

TEST(CodEngin, ValuesAreBoundedByTheRowBuffer) {
    DumpTable t{"T", {{dbText, "Text", 10}}, {}, {{{true, 0, std::string(100, 'x')}}}};
    Dump d(builder::tableDumpBytes({t}));
    // Shrinking a vector keeps its storage, so only the size needs updating here.
    d.buffer.resize(100);  // room for 99 bytes and the closing 0
    d.engine.m_nRowBufferSize = d.buffer.size();
    ASSERT_TRUE(d.engine.ReadTableDirectory());
    // A value too long for the buffer ends the read with no rows and one damage report.
    EXPECT_TRUE(d.Records(0).empty());
    ASSERT_EQ(d.damaged.size(), 1u);
    d.buffer.resize(101);
    // Growing may move the vector's storage, so the pointer is set again.
    d.engine.m_pRowBuffer = d.buffer.data();
    d.engine.m_nRowBufferSize = d.buffer.size();
    // Records can run again because SeekToRecords positions the read afresh each time.
    EXPECT_EQ(d.Records(0).size(), 1u);
}

TEST(CodEngin, DamagedDumpsAreRefused) {
    DumpTable t{"T", {{dbLong, "N", 4}, {dbText, "S", 10}}, {"PK"}, {{{true, 1, {}}, {true, 0, "abc"}}}};
    const std::string good = builder::tableDumpBytes({t});
    // Copies the valid dump and overwrites 4 bytes at offset with value, low byte first.
    const auto at = [&](std::size_t offset, std::uint32_t value) {
        std::string b = good;
        for (int k = 0; k < 4; ++k) b[offset + k] = static_cast<char>(value >> (8 * k));
        return b;
    };
    // Descriptor offsets follow 2048 leading bytes, the 4-byte table count and one 64-byte table
    // name: 2048 + 4 + 64 = 2116. Two 4-byte offsets, for the table and the closing descriptor,
    // put the first descriptor at 2124.
    const std::size_t descriptors = 2048 + 4 + 64;
    const std::size_t firstDescriptor = descriptors + 8;
    // A descriptor starts with a 2-byte field count. Each field takes 2 + 64 + 4 = 70 bytes, so
    // the index count sits at 2124 + 2 + 140 = 2266.
    const std::size_t indexCount = firstDescriptor + 2 + 2 * (2 + 64 + 4);
    // After the table's descriptor, its record of 13 bytes and then an empty closing descriptor of 8 bytes.
    const std::size_t closing = 8, record = 13;
    // directory tells whether ReadTableDirectory should still succeed. The first four cases break
    // the directory; the last two damage only the records. The record is 1 + 4 bytes for the Long
    // plus 1 + 4 + 3 for "abc", which is 13.
    const struct {
        const char* what;
        std::string bytes;
        bool directory;
    } cases[] = {
        {"shorter than the directory", good.substr(0, 2050), false},
        {"a table count past the end", at(2048, 0xFFFFFFFFu), false},
        {"a descriptor offset past the end", at(descriptors, 0xFFFFFF00u), false},
        {"an index past the end", at(indexCount + 2 + 64, 0xFFFF), false},
        {"a text length past the end", at(good.size() - closing - 3 - 4, 0x7FFFFFFF), true},
        {"a record count past the end", at(good.size() - closing - record - 4, 1000), true},
    };
    for (const auto& c : cases) {
        Dump d(c.bytes);
        const bool read = d.engine.ReadTableDirectory();
        EXPECT_EQ(read, c.directory) << c.what;
        // When the directory reads, the damaged count must not lead to 1000 rows.
        if (read) {
            EXPECT_LT(d.Records(0).size(), 1000u) << c.what;
        }
        // Every case, whether refused early or late, must report damage at least once.
        EXPECT_FALSE(d.damaged.empty()) << c.what;
    }
}

// A dump laid out byte by byte: each table's records follow its record
// count, with nothing between them.
TEST(CodEngin, RecordsFollowTheirCount) {
    // The dump opens with 2048 zero bytes, followed by the table count and one 64-byte name per
    // table.
    std::string b(2048, '\0');
    // Both helpers append little-endian values, low byte first.
    const auto u16 = [&b](std::uint16_t v) { b += {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
    const auto u32 = [&b](std::uint32_t v) {
        for (int k = 0; k < 4; ++k) b += static_cast<char>(v >> (8 * k));
    };
    const auto name = [&b](const std::string& n) { b += n + std::string(64 - n.size(), '\0'); };
    u32(1);
    name("Numbers");
    // This marks where the two descriptor offsets start. They are written as zero now and patched
    // by setOffset once each descriptor's position is known.
    const std::size_t offsets = b.size();
    u32(0);
    u32(0);
    const auto setOffset = [&](int i) {
        const auto at = static_cast<std::uint32_t>(b.size());
        // Writes the current end of b into offset slot i.
        for (int k = 0; k < 4; ++k) b[offsets + 4 * static_cast<std::size_t>(i) + static_cast<std::size_t>(k)] = static_cast<char>(at >> (8 * k));
    };
    setOffset(0);
    // Two fields follow: a Long N of size 4 and a Text S of size 20.
    u16(2);
    u16(dbLong);
    name("N");
    u32(4);
    u16(dbText);
    name("S");
    u32(20);
    // No indexes follow, so the record count comes straight after the fields.
    u16(0);
    u32(2);
    // Record one: a presence byte and the Long 7, then a presence byte, length 2 and "ab".
    b += '\1';
    u32(7);
    b += '\1';
    u32(2);
    b += "ab";
    // Record two: Long absent, then Text present with length 0, which reads as "" like the absent
    // field.
    b += '\0';
    b += '\1';
    u32(0);
    // The closing descriptor has zero fields, zero indexes and zero records, 8 bytes in all.
    setOffset(1);
    u16(0);
    u16(0);
    u32(0);

    Dump d(b);
    ASSERT_TRUE(d.engine.ReadTableDirectory());
    EXPECT_EQ(d.engine.FindTable("Numbers"), 0);
    EXPECT_EQ(d.Records(0), (std::vector<std::vector<std::string>>{{"7", "ab"}, {"", ""}}));
    EXPECT_TRUE(d.damaged.empty());
}

TEST(CodEngin, VariantsAsText) {
    // This fixed byte string is the prefix that both a by-reference type and an unknown type
    // produce.
    const std::string unknown = "\xD4\xE4\xC7\xD3\xC7\xED\xED \xE4\xD4\xCF!";
    vlm::DbVariant i2;
    i2.vt = vlm::DbVariant::VT_I2;
    i2.i2 = -7;
    vlm::DbVariant i4;
    i4.vt = vlm::DbVariant::VT_I4;
    i4.i4 = 123456;
    vlm::DbVariant r8;
    r8.vt = vlm::DbVariant::VT_R8;
    r8.r8 = 1.5;
    vlm::DbVariant date;
    date.vt = vlm::DbVariant::VT_DATE;
    date.r8 = 36526;  // 1 January 2000
    vlm::DbVariant text;
    text.vt = vlm::DbVariant::VT_BSTR;
    text.text = "abc";
    vlm::DbVariant yes;
    yes.vt = vlm::DbVariant::VT_BOOL;
    yes.boolean = true;
    vlm::DbVariant ui1;
    ui1.vt = vlm::DbVariant::VT_UI1;
    ui1.ui1 = 10;
    vlm::DbVariant byref;
    byref.vt = vlm::DbVariant::VT_BYREF | vlm::DbVariant::VT_I4;
    vlm::DbVariant array;
    array.vt = vlm::DbVariant::VT_ARRAY | vlm::DbVariant::VT_BSTR;
    vlm::DbVariant arrayDecimal;
    arrayDecimal.vt = vlm::DbVariant::VT_ARRAY | vlm::DbVariant::VT_DECIMAL;
    vlm::DbVariant decimal;
    decimal.vt = vlm::DbVariant::VT_DECIMAL;
    vlm::DbVariant odd;
    odd.vt = 99;
    vlm::DbVariant null;
    null.vt = vlm::DbVariant::VT_NULL;
    const struct {
        vlm::DbVariant v;
        std::string text;
    } cases[] = {
        {null, "NULL"},           {i2, "-7"},          {i4, "123456"},
        {r8, "1.500000e+00"},     {date, "01 01 00"},  {text, "abc"},
        {yes, "TRUE"},            {ui1, "0x0A"},       {byref, unknown + "Pointer to VT_I4"},
        {array, "Array of VT_BSTR"}, {arrayDecimal, "Array of "}, {decimal, "VT_DECIMAL"},
        {odd, unknown},
    };
    // Streaming the type number makes a failing case identifiable.
    for (const auto& c : cases) EXPECT_EQ(CCodEngin::VariantToText(c.v), c.text) << c.v.vt;
}

TEST(CodEngin, NormalizeArabicFoldsLettersAndDropsMarks) {
    // These bytes are the marks to drop; the third case loses exactly them.
    const std::string marks = "\xF0\xF1\xF2";
    const struct {
        std::string in, out;
    } cases[] = {
        {"\xC3\xC2\xC5\xC7", "\xC7\xC7\xC7\xC7"},
        {"\xC4\xEC\xC9", "\xE6\xED\xE5"},
        {"\xC8\xF0\xD1\xF1", "\xC8\xD1"},
        {"plain text \xC8\xD1", "plain text \xC8\xD1"},
        {"", ""},
    };
    // Each case changes bytes one for one or drops them, and bytes outside both sets, such as
    // ASCII, stay as they were.
    for (const auto& c : cases) {
        std::string t = c.in;
        CCodEngin::NormalizeArabic(t, marks);
        EXPECT_EQ(t, c.out);
    }
}

TEST(CodEngin, FolderSizeStaysInsideItsBaseAndSkipsLinks) {
    namespace fs = std::filesystem;
    test::TempFolder base, outside;
    fs::create_directories(base.file("a/b"));
    test::writeFile(base.file("one"), std::string(10, 'x'));
    test::writeFile(base.file("a/b/two"), std::string(5, 'y'));
    test::writeFile(base.file(".hidden"), std::string(100, 'z'));
    test::writeFile(outside.file("big"), std::string(1000, 'w'));
    fs::permissions(outside.file("big"), fs::perms::owner_read);
    fs::create_directory_symlink(outside.path(), base.file("a/link"));
    fs::permissions(base.file("one"), fs::perms::owner_read);

    CCodEngin engine;
    std::vector<std::string> refused;
    engine.m_outside = [&](const std::string& f) { refused.push_back(f); };
    engine.m_strBaseFolder = base.path();
    // Only one (10 bytes) and a/b/two (5) count toward 15. .hidden and the files behind the link
    // add nothing.
    EXPECT_EQ(engine.FolderSize(base.path()), 15u);
    // FolderSize gives the files it counts owner write permission, as this check on a read-only
    // file shows.
    EXPECT_TRUE((fs::status(base.file("one")).permissions() & fs::perms::owner_write) != fs::perms::none);
    // The linked folder was neither counted nor touched.
    EXPECT_TRUE((fs::status(outside.file("big")).permissions() & fs::perms::owner_write) == fs::perms::none);
    // Measuring the outside folder directly counts nothing. Across both calls, exactly one path is
    // reported through m_outside.
    EXPECT_EQ(engine.FolderSize(outside.path()), 0u);
    EXPECT_EQ(refused.size(), 1u);
    // Write permission is restored so the temporary folder can be removed.
    fs::permissions(outside.file("big"), fs::perms::owner_all);
}
