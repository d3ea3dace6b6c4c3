// The export header and footer over a table of dialog styles, against golden
// files (VLM_UPDATE_GOLDEN=1 writes them afresh).
#include "frame/core/export_charset.h"
#include "frame/core/export_frame.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using vlm::DialogStyleSet;

// One dialog style per edge: sizes (a negative height too), weights, each
// decoration alone and together, colours, the four program faces and a foreign one.
DialogStyleSet styleTable() {
    DialogStyleSet s;
    const char* faces[] = {vlm::kFaceSmp, vlm::kFaceTrd, vlm::kFaceCur, vlm::kFaceThm, "Arial"};
    for (int i = 0; i < 16; ++i) {
        vlm::StyleRecord& r = s.styles[static_cast<std::size_t>(i)];
        r.font.setFace(faces[i % 5]);
        r.font.height = 80 + 15 * i;
        r.font.weight = i % 2 ? 700 : 400;
        r.textColor = vlm::rgb(static_cast<std::uint8_t>(i * 16), 0x0A, static_cast<std::uint8_t>(255 - i));
        r.backColor = vlm::rgb(0xFF, 0xFF, static_cast<std::uint8_t>(0xF0 + i % 16));
    }
    s.styles[3].font.height = -16;  // 16 pixels: 12 points
    s.styles[4].font.italic = 1;
    s.styles[5].font.underline = 1;
    s.styles[6].font.strikeOut = 1;
    s.styles[7].font.underline = s.styles[7].font.strikeOut = 1;
    s.exportHeaderText = "Velmora \xC7\xE1\xE3\xDF\xCA\xC8\xC9\r\n";
    s.exportSplitterText = "-----\r\n";
    s.exportFooterText = "\xC7\xE1\xE4\xE5\xC7\xED\xC9\r\n";
    return s;
}

TEST(ExportHeaderGolden, StylesSwitchesAndFormats) {
    struct Case {
        const char* file;
        bool html, printing, header, splitter, footer;
    } cases[] = {
        {"export_html.txt", true, false, true, true, true},
        {"export_html_printing.txt", true, true, true, true, true},
        {"export_html_switches_off.txt", true, false, false, false, false},
        {"export_plain.txt", false, false, true, true, true},
        {"export_plain_switches_off.txt", false, false, false, false, false},
    };
    const bool update = std::getenv("VLM_UPDATE_GOLDEN") != nullptr;
    for (const Case& c : cases) {
        DialogStyleSet s = styleTable();
        s.exportHeaderOn = c.header;
        s.exportSplitterOn = c.splitter;
        s.exportFooterOn = c.footer;
        // A switched-off splitter line is stored as a bare line break.
        if (!c.splitter) s.exportSplitterText = "\r\n";
        const std::string bytes = vlm::frame::exportHeader(s, c.html, c.printing) + "[body]" +
                                  vlm::frame::exportFooter(s, c.html);
        const std::string path = vlm::test::testDataFolder() + "/frame/" + c.file;
        if (update) std::ofstream(path, std::ios::binary) << bytes;
        EXPECT_EQ(bytes, vlm::test::readFile(path)) << c.file;
    }
}

TEST(ExportHeaderGolden, TheCharsetNamesTheCodeTable) {
    std::array<std::uint16_t, 256> table{};
    for (int i = 0; i < 128; ++i) table[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
    // Windows 1252's upper half is Latin-1 but for 0x80-0x9F.
    for (int i = 0xA0; i < 256; ++i) table[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
    const std::uint16_t cp1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    for (int i = 0; i < 32; ++i) table[static_cast<std::size_t>(0x80 + i)] = cp1252[i];
    EXPECT_EQ(vlm::frame::exportCharset(table), "windows-1252");
    table[0xE1] = 0x0644;  // an Arabic letter among Latin ones: no code page
    EXPECT_EQ(vlm::frame::exportCharset(table), "x-user-defined");
    const std::string header = vlm::frame::exportHeader(styleTable(), true, false, "x-user-defined");
    EXPECT_NE(header.find("charset=x-user-defined\">"), std::string::npos);
}

}  // namespace
