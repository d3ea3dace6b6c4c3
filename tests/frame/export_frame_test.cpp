// The export header and footer around every exported or printed file.
#include "frame/core/export_frame.h"

#include <gtest/gtest.h>

namespace {

using vlm::DialogStyleSet;

// Builds a style set in which every style uses Tahoma. Style 0 has every decoration and distinct
// colours, style 1 has the program face kFaceTrd, and style 2 has only strike-out. The texts mix
// CR LF and bare LF and contain HTML special characters.
DialogStyleSet styles() {
    DialogStyleSet s;
    for (auto& style : s.styles) style.font.setFace("Tahoma");
    // The header expected below shows this height as font-size:12pt and weight 700 as
    // font-weight:700.
    s.styles[0].font.height = 125;
    s.styles[0].font.weight = 700;
    s.styles[0].font.italic = 1;
    s.styles[0].font.underline = 1;
    s.styles[0].font.strikeOut = 1;
    // These colours must appear as #123456 and #ffee01: hex digits in channel order, with
    // lower-case letters.
    s.styles[0].textColor = vlm::rgb(0x12, 0x34, 0x56);
    s.styles[0].backColor = vlm::rgb(0xFF, 0xEE, 0x01);
    s.styles[1].font.setFace(vlm::kFaceTrd);
    s.styles[2].font.strikeOut = 1;
    // The HTML header must escape '&', '<' and '>' as entities, and turn both CR LF and bare LF
    // into <br>.
    s.exportHeaderText = "Head & <title>\r\nline\n";
    s.exportSplitterText = "\r\n";
    s.exportFooterText = "Foot\r\n";
    return s;
}

// rfind(prefix, 0) == 0 is a starts-with check: the header must open with the charset meta tag and
// the style0 rule.
TEST(ExportFrame, HtmlHeaderHasTheStyleSheetAndTheUsersTexts) {
    const DialogStyleSet s = styles();
    const std::string header = vlm::frame::exportHeader(s, true, false);
    EXPECT_EQ(header.rfind("<HTML><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1256\"> <BODY> "
                           "<STYLE TYPE=\"text/css\">\r\n<!--\r\nFONT{}\r\n.style0 {font-family:Tahoma ;font-size:12pt "
                           ";font-weight:700 ;font-style:italic ;color:#123456 ;background:#ffee01 "
                           ";text-decoration:underline;} \r\n",
                           0),
              0u);
    // Outside printing, the program's own face is quoted and followed by a fallback face.
    EXPECT_NE(header.find(".style1 {font-family:\"VLM2_TRD - Font Family Name\",Traditional Arabic ;"), std::string::npos);
    // Style 2 keeps the default fields: height 0 gives 0pt, weight 400, black text on black, and
    // only line-through.
    EXPECT_NE(header.find(".style2 {font-family:Tahoma ;font-size:0pt ;font-weight:400 ;font-style:normal ;color:#000000 "
                          ";background:#000000 ;text-decoration:line-through;} \r\n"),
              std::string::npos);
    // The style sheet must reach .style15, one class per style.
    EXPECT_NE(header.find(".style15 "), std::string::npos);
    EXPECT_NE(header.find("-->\r\n</STYLE>\r\n<p class=MsoNormal dir=RTL"), std::string::npos);
    // The header text ends up in style1 and the splitter text in style2; a splitter of "\r\n"
    // becomes a single <br>.
    const std::string tail = "<FONT class=\"style1\">Head &amp; &lt;title&gt;<br>line<br></FONT><FONT class=\"style2\"><br></FONT>";
    EXPECT_EQ(header.substr(header.size() - tail.size()), tail);
    // While printing the program's own faces go without a fallback.
    EXPECT_NE(vlm::frame::exportHeader(s, true, true).find(".style1 {font-family:VLM2_TRD - Font Family Name ;"),
              std::string::npos);
}

// In plain text the header is the header text followed by the splitter, with no conversion. The
// HTML footer wraps the footer text in style3 and then closes the paragraph, body and document.
TEST(ExportFrame, SwitchesAndPlainText) {
    DialogStyleSet s = styles();
    EXPECT_EQ(vlm::frame::exportHeader(s, false, false), "Head & <title>\r\nline\n\r\n");
    EXPECT_EQ(vlm::frame::exportFooter(s, false), "Foot\r\n");
    EXPECT_EQ(vlm::frame::exportFooter(s, true), "<FONT class=\"style3\">Foot<br></FONT></span></p> </BODY> </HTML>");
    // With header and footer switched off, the plain header is the splitter alone, the plain
    // footer is empty, and the HTML footer is only the closing tags.
    s.exportHeaderOn = s.exportFooterOn = 0;
    EXPECT_EQ(vlm::frame::exportHeader(s, false, false), "\r\n") << "the splitter alone";
    EXPECT_EQ(vlm::frame::exportFooter(s, false), "");
    EXPECT_EQ(vlm::frame::exportFooter(s, true), "</span></p> </BODY> </HTML>");
    // The HTML header drops the style1 block but still writes the splitter in style2.
    const std::string html = vlm::frame::exportHeader(s, true, false);
    EXPECT_EQ(html.find("class=\"style1\""), std::string::npos);
    EXPECT_NE(html.find("<FONT class=\"style2\"><br></FONT>"), std::string::npos);
}

}  // namespace
