/*
 * Copies a TrueType font with its naming table rebuilt, so each program font carries a new family
 * and PostScript name while its outlines stay as they are. readTables splits the file into tables
 * keyed by tag, and readNames and nameTable parse and rebuild the naming table. renamedFont then
 * reassembles the table directory, pads every table to four bytes, and redoes the table checksums
 * and the whole-file checksum adjustment in the head table. writeProgramFonts runs this for each
 * source that programFontSources lists, reading it below the system font folder and writing it to
 * the library entry the source names.
 */
#include "tools/builder/font_writer.h"

#include "platform/bounded_read.h"
#include "tools/builder/library_builder.h"
#include "tools/builder/library_layout.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>

namespace vlm::builder {
namespace {

// Font files are big-endian.
std::uint16_t be16(const std::string& b, std::size_t at) {
    // Every read goes through this check, so a truncated directory or table throws instead of
    // reading past the buffer; be32 inherits the check through its two calls.
    if (at + 2 > b.size()) throw std::runtime_error("font file cut short");
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) << 8 | static_cast<unsigned char>(b[at + 1]));
}

std::uint32_t be32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(be16(b, at)) << 16 | be16(b, at + 2);
}

void put16(std::string& b, std::uint16_t v) {
    b.push_back(static_cast<char>(v >> 8));
    b.push_back(static_cast<char>(v & 0xFF));
}

void put32(std::string& b, std::uint32_t v) {
    put16(b, static_cast<std::uint16_t>(v >> 16));
    put16(b, static_cast<std::uint16_t>(v & 0xFFFF));
}

// Sums the data as big-endian 32-bit words after zero-padding it to a multiple of four, wrapping
// modulo 2^32; for example, the three bytes 01 02 03 count as the word 0x01020300.
std::uint32_t checksum(const std::string& data) {
    std::string padded = data;
    padded.resize((padded.size() + 3) / 4 * 4, '\0');
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < padded.size(); i += 4) sum += be32(padded, i);
    return sum;
}

// Tables by tag; the map keeps them in tag order, as the directory must be.
std::map<std::string, std::string> readTables(const std::string& font) {
    // Only the two accepted version values pass; any other header throws before the directory is
    // read.
    const std::uint32_t version = be32(font, 0);
    if (version != 0x00010000 && version != 0x74727565) throw std::runtime_error("not a TrueType font");
    const std::uint16_t count = be16(font, 4);
    std::map<std::string, std::string> tables;
    for (std::uint16_t i = 0; i < count; ++i) {
        // The directory starts after the 12-byte header, with one 16-byte record per table holding
        // tag, checksum, offset and length; the stored checksum is ignored here and recomputed on
        // writing.
        const std::size_t rec = 12 + 16 * static_cast<std::size_t>(i);
        const std::string tag = font.substr(rec, 4);
        const std::uint32_t offset = be32(font, rec + 8), length = be32(font, rec + 12);
        // Written as two comparisons so that offset plus length cannot wrap around.
        if (offset > font.size() || length > font.size() - offset) throw std::runtime_error("font table outside the file");
        // A tag given twice keeps the later record's bytes.
        tables[tag] = font.substr(offset, length);
    }
    return tables;
}

struct NameRecord {
    std::uint16_t platform, encoding, language, id;
    std::string text;  // as stored (UTF-16BE for the Windows platform)
};

std::vector<NameRecord> readNames(const std::string& name) {
    // The string storage offset is relative to the start of the naming table, and each record's
    // own string offset is added to it.
    const std::uint16_t count = be16(name, 2), stringOffset = be16(name, 4);
    std::vector<NameRecord> records;
    for (std::uint16_t i = 0; i < count; ++i) {
        // Records are 12 bytes each after the 6-byte header: platform, encoding, language, name
        // id, length, offset.
        const std::size_t r = 6 + 12 * static_cast<std::size_t>(i);
        NameRecord rec{be16(name, r), be16(name, r + 2), be16(name, r + 4), be16(name, r + 6), {}};
        const std::size_t at = static_cast<std::size_t>(stringOffset) + be16(name, r + 10);
        const std::size_t length = be16(name, r + 8);
        if (at > name.size() || length > name.size() - at) throw std::runtime_error("font name outside its table");
        rec.text = name.substr(at, length);
        records.push_back(std::move(rec));
    }
    return records;
}

// Widens each byte to a 16-bit big-endian unit, which gives correct UTF-16 only for ASCII input
// such as the family and PostScript names.
std::string utf16be(const std::string& ascii) {
    std::string out;
    for (const char c : ascii) put16(out, static_cast<unsigned char>(c));
    return out;
}

// Keeps units below 0x80 and turns every other unit into '?'; an odd trailing byte is dropped, so
// 00 41 00 E9 becomes "A?".
std::string asciiOf(const std::string& utf16) {
    std::string out;
    for (std::size_t i = 0; i + 1 < utf16.size(); i += 2) {
        const std::uint16_t u = be16(utf16, i);
        out.push_back(u < 0x80 ? static_cast<char>(u) : '?');
    }
    return out;
}

bool isWindowsEnglish(const NameRecord& r) { return r.platform == 3 && r.encoding == 1 && r.language == 0x409; }

// Sorts the records by platform, encoding, language and name id, then writes a format-0 table
// whose strings follow directly after the 6-byte header and the 12-byte records.
std::string nameTable(std::vector<NameRecord> records) {
    std::sort(records.begin(), records.end(), [](const NameRecord& a, const NameRecord& b) {
        return std::tie(a.platform, a.encoding, a.language, a.id) < std::tie(b.platform, b.encoding, b.language, b.id);
    });
    std::string table, strings;
    put16(table, 0);
    put16(table, static_cast<std::uint16_t>(records.size()));
    // With n records the strings start at 6 + 12n, for example at 78 for six records.
    put16(table, static_cast<std::uint16_t>(6 + 12 * records.size()));
    for (const NameRecord& r : records) {
        for (const std::uint16_t v : {r.platform, r.encoding, r.language, r.id}) put16(table, v);
        put16(table, static_cast<std::uint16_t>(r.text.size()));
        // Each string's offset is its position in the string block, which equals the total length
        // of all strings added before it.
        put16(table, static_cast<std::uint16_t>(strings.size()));
        strings += r.text;
    }
    return table + strings;
}

std::string readSource(const std::string& path, const std::string& package) {
    auto bytes = readWholeFile(path);
    // The message names the Debian package, so a missing system font points at what to install.
    if (!bytes) throw std::runtime_error("font " + path + " is missing: install the Debian package " + package);
    return std::move(*bytes);
}

}  // namespace

std::vector<ProgramFontSource> programFontSources() {
    return {
        {50, "VLM2_SMP - Font Family Name", "VLM2_SMP-Regular", "truetype/noto/NotoNaskhArabic-Regular.ttf",
         "fonts-noto-core"},
        {51, "VLM2_TRD - Font Family Name", "VLM2_TRD-Regular", "opentype/fonts-hosny-amiri/Amiri-Regular.ttf",
         "fonts-hosny-amiri"},
        {52, "VLM2_CUR - Font Family Name", "VLM2_CUR-Regular", "truetype/dejavu/DejaVuSansCondensed.ttf",
         "fonts-dejavu-core"},
        {53, "VLM2_THM - Font Family Name", "VLM2_THM-Regular", "truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"},
    };
}

// Takes the first record with name id 1 on platform 3, whatever its encoding or language, and
// returns it as ASCII; the result is empty when the font has no naming table or no such record.
std::string fontFamilyName(const std::string& font) {
    const auto tables = readTables(font);
    const auto name = tables.find("name");
    if (name == tables.end()) return {};
    for (const NameRecord& r : readNames(name->second))
        if (r.id == 1 && r.platform == 3) return asciiOf(r.text);
    return {};
}

std::string renamedFont(const std::string& font, const std::string& family, const std::string& postScript) {
    auto tables = readTables(font);
    // The head table must reach past byte 12, since its checksum adjustment at bytes 8 to 11 is
    // rewritten below.
    if (!tables.count("name") || !tables.count("head") || tables["head"].size() < 12)
        throw std::runtime_error("font without naming or header table");
    // Read from the unchanged font, before the naming table is replaced; it may be empty, and then
    // the texts below name an empty family.
    const std::string originalFamily = fontFamilyName(font);

    std::vector<NameRecord> names;
    // Only Windows English records with ids 0, 5, 7, 13 or 14 are carried over; every other
    // record, of any platform or language, is dropped and replaced by the ones added below.
    for (NameRecord& r : readNames(tables["name"])) {
        // Copyright, version, trademark and licence texts stay with the font.
        if (isWindowsEnglish(r) && (r.id == 0 || r.id == 5 || r.id == 7 || r.id == 13 || r.id == 14))
            names.push_back(std::move(r));
    }
    const auto add = [&](std::uint16_t id, const std::string& text) { names.push_back({3, 1, 0x409, id, utf16be(text)}); };
    add(1, family);
    add(2, "Regular");
    add(3, postScript + "; renamed from " + originalFamily);
    add(4, family);
    add(6, postScript);
    add(10, "Renamed from " + originalFamily + " for the Velmora 2 sample library; outlines unchanged.");
    tables["name"] = nameTable(std::move(names));
    tables.erase("DSIG");  // a signature no longer matches the renamed font
    std::string& head = tables["head"];
    // The adjustment is zeroed before any checksum is taken, because both the head table's own
    // checksum and the whole-file sum must be computed with it at zero.
    head.replace(8, 4, std::string(4, '\0'));

    const std::uint16_t count = static_cast<std::uint16_t>(tables.size());
    // entrySelector becomes floor(log2(count)): for 10 tables the loop stops at 3, searchRange is
    // 16 * 8 = 128, and the range shift is 10 * 16 - 128 = 32.
    std::uint16_t entrySelector = 0;
    while ((2u << entrySelector) <= count) ++entrySelector;
    const std::uint16_t searchRange = static_cast<std::uint16_t>(16u << entrySelector);
    std::string out;
    // The version written is always 0x00010000, whichever of the two accepted values the source
    // had.
    put32(out, 0x00010000);
    put16(out, count);
    put16(out, searchRange);
    put16(out, entrySelector);
    put16(out, static_cast<std::uint16_t>(count * 16 - searchRange));
    // Table data starts after the header and the directory; tables follow in the map's tag order,
    // each padded to four bytes, while the directory records the unpadded length.
    std::size_t offset = 12 + 16 * static_cast<std::size_t>(count);
    std::size_t headOffset = 0;
    std::string body;
    for (const auto& [tag, data] : tables) {
        out += tag;
        put32(out, checksum(data));
        put32(out, static_cast<std::uint32_t>(offset));
        put32(out, static_cast<std::uint32_t>(data.size()));
        if (tag == "head") headOffset = offset;
        std::string padded = data;
        padded.resize((padded.size() + 3) / 4 * 4, '\0');
        body += padded;
        offset += padded.size();
    }
    out += body;
    // The whole file is summed with the adjustment still zero, and the adjustment is chosen so
    // that the file's total comes to the constant the TrueType format fixes; it goes into bytes 8
    // to 11 of the head table at the table's new offset.
    const std::uint32_t adjustment = 0xB1B0AFBAu - checksum(out);
    std::string adj;
    put32(adj, adjustment);
    out.replace(headOffset + 8, 4, adj);
    return out;
}

// Each source is read, renamed and written in turn, so the first missing source throws and leaves
// the later entries unwritten.
void writeProgramFonts(const std::string& libraryFolder, const std::string& systemFontFolder) {
    for (const ProgramFontSource& s : programFontSources()) {
        const std::string source = readSource(systemFontFolder + "/" + s.sourcePath, s.package);
        writeFile(libraryFolder + "/" + entryPath(s.entry), renamedFont(source, s.family, s.postScript));
    }
}

}  // namespace vlm::builder
