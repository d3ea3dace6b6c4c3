/*
 * Builds the coded-tables file (entry 54) as bytes and writes it. The file opens with a 2048-byte
 * block holding a text mark. The table count, the 64-byte table names, an offset table and one
 * descriptor per table follow it. A descriptor holds its table's fields, indexes and records.
 * sampleCodedTables supplies the tables the sample layout ships; writeTableDump serialises them
 * with tableDumpBytes. Texts passed through code() go from UTF-8 into codePage1256()'s codes.
 * Replacements, the English language name and colour values written as raw DumpValues stay as
 * given.
 */
#include "tools/builder/table_dump_writer.h"

#include "platform/le_bytes.h"
#include "tools/builder/code_page.h"
#include "tools/builder/library_layout.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace vlm::builder {

namespace {

// kDirectory is the size the opening block is padded to before the count; kNameSize is the fixed
// width of every table, field and index name.
constexpr std::size_t kDirectory = 2048, kNameSize = 64;

// Names are zero-padded to 64 bytes; one of exactly 64 bytes fills the field with no zero after
// it, and a longer one throws before anything is appended.
void appendName(std::string& b, const std::string& name) {
    if (name.size() > kNameSize) throw std::invalid_argument("a table or field name longer than 64 bytes: " + name);
    std::string padded = name;
    padded.resize(kNameSize, '\0');
    b += padded;
}

// Every value starts with a presence byte; an absent value writes only that 0. Types 5, 7 and 8
// write 8 bytes, 4 and 6 four, 1 and 3 two, 2 one. Type 20 writes 16 zero bytes whatever the
// value, and any other type writes the text's length in 4 bytes, then the text. Numbers are cut to
// the width, so flag(true)'s -1 under type 1 becomes 0xFFFF.
void appendValue(std::string& b, const DumpField& field, const DumpValue& v) {
    appendU8(b, v.present ? 1 : 0);
    if (!v.present) return;
    switch (field.type) {
    case 1: appendU16(b, static_cast<std::uint16_t>(v.number)); return;  // Boolean: -1 true
    case 2: appendU8(b, static_cast<std::uint8_t>(v.number)); return;
    case 3: appendU16(b, static_cast<std::uint16_t>(v.number)); return;
    case 4: appendU32(b, static_cast<std::uint32_t>(v.number)); return;
    case 5:
    case 7:
    case 8: appendU64(b, static_cast<std::uint64_t>(v.number)); return;
    case 6: appendU32(b, static_cast<std::uint32_t>(v.number)); return;
    case 20: b.append(16, '\0'); return;
    default:
        appendU32(b, static_cast<std::uint32_t>(v.text.size()));
        b += v.text;
        return;
    }
}

// Throws rather than writing a partial text, so a character with no code stops the whole build.
std::string code(const std::string& utf8) {
    auto coded = encodeUtf8(codePage1256(), utf8);
    if (!coded) throw std::runtime_error("a text of the coded tables has no code in the code table: " + utf8);
    return *coded;
}

DumpValue text(const std::string& utf8) { return {true, 0, code(utf8)}; }
DumpValue number(std::int64_t n) { return {true, n, {}}; }
DumpValue flag(bool on) { return {true, on ? -1 : 0, {}}; }

}  // namespace

// Throws std::invalid_argument for a name over 64 bytes or a record whose value count differs from
// its table's field count.
std::string tableDumpBytes(const std::vector<DumpTable>& tables) {
    std::string b(kDirectory, '\0');
    const std::string mark = "Velmora2 coded tables";
    b.replace(0, mark.size(), mark);
    appendU32(b, static_cast<std::uint32_t>(tables.size()));
    for (const DumpTable& t : tables) appendName(b, t.name);
    // With 5 tables the count sits at 2048, the names at 2052 to 2371, and six 4-byte offsets at
    // 2372, so the first descriptor starts at 2396.
    const std::size_t offsets = b.size();
    // One descriptor more than tables: an empty one closes the list.
    b.append(4 * (tables.size() + 1), '\0');
    for (std::size_t i = 0; i <= tables.size(); ++i) {
        const std::uint32_t at = static_cast<std::uint32_t>(b.size());
        // Descriptors vary in length, so each slot is filled, low byte first, only once its
        // descriptor's start is known.
        for (int k = 0; k < 4; ++k) b[offsets + 4 * i + k] = static_cast<char>(at >> (8 * k));
        // The closing descriptor is a default DumpTable, written with the same count fields as the
        // others.
        static const DumpTable closing;
        const DumpTable& t = i < tables.size() ? tables[i] : closing;
        appendU16(b, static_cast<std::uint16_t>(t.fields.size()));
        for (const DumpField& f : t.fields) {
            appendU16(b, f.type);
            appendName(b, f.name);
            appendU32(b, f.size);
        }
        appendU16(b, static_cast<std::uint16_t>(t.indexes.size()));
        for (const std::string& x : t.indexes) {
            appendName(b, x);
            // Each index name is followed by a 2-byte 0.
            appendU16(b, 0);
        }
        // The records follow their count.
        appendU32(b, static_cast<std::uint32_t>(t.records.size()));
        for (const auto& record : t.records) {
            if (record.size() != t.fields.size())
                throw std::invalid_argument("a record of table " + t.name + " does not have one value per field");
            for (std::size_t f = 0; f < record.size(); ++f) appendValue(b, t.fields[f], record[f]);
        }
    }
    return b;
}

// Returns five tables in the order they are written: control characters, tags, text languages,
// colours and the book list.
std::vector<DumpTable> sampleCodedTables() {
    // Each control record maps a code to its replacement: 9 to a blank, 11 to CR LF, and 12, 26
    // and 31 to empty text. Replacements are stored unencoded.
    DumpTable control{"ChControl", {{2, "AsciiCode", 1}, {10, "Text", 50}}, {"PrimaryKey"}, {}};
    // CR and LF are listed so that a lone one becomes CR LF.
    for (const auto& [ascii, replacement] : std::vector<std::pair<int, std::string>>{
             {9, " "}, {11, "\r\n"}, {12, ""}, {26, ""}, {31, ""}, {13, "\r\n"}, {10, "\r\n"}})
        control.records.push_back({number(ascii), {true, 0, replacement}});

    // The column titles are the ones the import looks for, as it spells them.
    DumpTable tags{"TAGS",
                   {{10, code("تگ"), 50},
                    {1, code("آيا اين تگ براي كاربر مجاز است ؟"), 2},
                    {1, code("آيا تگ پارامتر دارد ؟"), 2},
                    {1, code("اجازه خالى ماندن تگ"), 2},
                    {4, code("حداكثر طول پارامتر"), 4},
                    {10, code("نوع پارامتر"), 10},
                    {10, code("بررسى صحت پارامتر طبق ديتابيس"), 100},
                    {10, code("تجزيه پارامتر حين درج طبق علامت"), 5},
                    {1, code("مجاز بودن تگ ديگر  در اين تگ"), 2},
                    {10, code("تگهاى مجاز در اين تگ"), 255},
                    {10, code("تگ اجبارى در مدل"), 50},
                    {10, code("تگ غير مجاز در مدل"), 50},
                    {1, code("تداخل تگهاى مجاز"), 2}},
                   {"PrimaryKey"},
                   {}};
    // One row per tag; check defaults to empty, so only the colour row carries a value check.
    struct Tag {
        const char* name;
        bool parameter;
        const char* type;
        bool inner;
        const char* innerTags;
        const char* mandatory;
        const char* check = "";
    };
    // The row is the tag's number: 0 book, 1 text language (its value the
    // language's name), 2 page, 21 picture, 23 attachment (its value an entry
    // of the book's archive). The book and the language hold every other
    // tag; a colour's value is checked against the table "Colors".
    const Tag rows[] = {
        {"الكتاب", false, "", true, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23", "1"},
        {"لغة النص", true, "", true, "2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23", "1"},
        {"صفحة", false, "", false, "", "1"},
        {"عنوان", false, "", true, "6 7 19", ""},
        {"هامش", false, "", true, "6 7 8 19 23", ""},
        {"شرح", false, "", true, "6 7 8 19", ""},
        {"آية", false, "", false, "", ""},
        {"حديث", false, "", false, "", ""},
        {"شعر", false, "", false, "", ""},
        {"قول", false, "", false, "", ""},
        {"مصدر", false, "", false, "", ""},
        {"اسم", false, "", false, "", ""},
        {"مكان", false, "", false, "", ""},
        {"موضوع", false, "", false, "", ""},
        {"مصطلح", false, "", false, "", ""},
        {"تاريخ", true, "شماره", false, "", ""},
        {"جدول", false, "", true, "17", ""},
        {"سطر", false, "", false, "", ""},
        {"خط", true, "متن", false, "", ""},
        {"لون", true, "متن", false, "", "", "Table: Colors Compare: Name Text: Value"},
        {"تعليق", false, "", false, "", ""},
        {"صورة", true, "", false, "", ""},
        {"رابط", true, "", false, "", ""},
        {"ملحق", true, "", false, "", ""},
    };
    // The Tag members fill columns 1, 3, 6, 7, 9, 10 and 11 in order; column 2 is always true, 4
    // and 13 always false, 8 and 12 empty. Column 5 is 100 for a tag with a parameter and 0
    // otherwise: row 15 gets 100, row 2 gets 0.
    for (const Tag& t : rows)
        tags.records.push_back({text(t.name), flag(true), flag(t.parameter), flag(false),
                                number(t.parameter ? 100 : 0), text(t.type), text(t.check), text(""), flag(t.inner),
                                text(t.innerTags), text(t.mandatory), text(""), flag(false)});

    // Codes 1 to 3 number the languages; the third name is plain ASCII and skips code().
    DumpTable languages{"Text_Languages", {{4, "Code", 4}, {10, "Name", 50}}, {"PrimaryKey"}, {}};
    languages.records = {{number(1), text("عربي")}, {number(2), text("فارسي")}, {number(3), {true, 0, "English"}}};

    // The value check of the colour tag: its value must be one of the names.
    DumpTable colors{"Colors", {{10, "Name", 50}, {10, "Value", 10}}, {"PrimaryKey"}, {}};
    // Values are six hexadecimal digits, stored as given without conversion.
    for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
             {"أحمر", "FF0000"}, {"أخضر", "008000"}, {"أزرق", "0000FF"}, {"أسود", "000000"}})
        colors.records.push_back({text(name), {true, 0, value}});

    // The MDB book list's layout (no records): the collection writer looks for it.
    DumpTable booksList{"bookslist", {{4, "ShomareKetab", 4}, {10, "NameKetab", 255}}, {"0asli"}, {}};
    return {control, tags, languages, colors, booksList};
}

// Writes entry 54 under folder, replacing any existing file. Throws std::runtime_error when the
// file cannot be opened, written or flushed, and passes on the exceptions of tableDumpBytes and
// code().
void writeTableDump(const std::string& folder) {
    const std::string path = folder + "/" + entryPath(54);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = tableDumpBytes(sampleCodedTables());
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
        throw std::runtime_error("cannot write " + path);
}

}  // namespace vlm::builder
