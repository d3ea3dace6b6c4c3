// The sample user texts (code page 1256, UTF-8, UTF-16) through the whole
// converter: the encoding recognised, the reports expected of each, and the
// files it writes and refuses to write.
#include "app/core/code_table_stand_in.h"
#include "app/core/ui_string_numbers.h"
#include "import/core/source_text.h"
#include "import/core/text_converter.h"
#include "tests/import/cp1256_text.h"
#include "tests/import/sample_tag_tables.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vlm::import;
using vlm::test::Cp1256;
namespace fs = std::filesystem;

namespace {

// Samples sit in samples/import beside the test resources folder.
std::string Sample(const std::string& name) { return vlm::test::resourcesFolder() + "/../samples/import/" + name; }

// The program's conversion over the sample code table: the Farsi yeh, which
// code page 1256 lacks, goes through the letter that stands in for it.
std::string ToCp1256(const QString& text) {
    QString standIn = text;
    standIn.replace(QChar(0x06CC), QChar(vlm::codeTableStandIn(0x06CC)));
    // The encoder turns the replaced text into code page 1256 bytes, which the returned string
    // holds unchanged.
    QStringEncoder encoder("windows-1256");
    return QByteArray(encoder(standIn)).toStdString();
}

TEST(SourceText, EncodingIsRecognised) {
    EXPECT_EQ(DetectEncoding(vlm::test::readFile(Sample("arabic-cp1256.txt"))), SourceEncoding::ProgramCode);
    EXPECT_EQ(DetectEncoding(vlm::test::readFile(Sample("farsi-utf8.txt"))), SourceEncoding::Utf8);
    EXPECT_EQ(DetectEncoding(vlm::test::readFile(Sample("arabic-utf16.txt"))), SourceEncoding::Utf16LE);
    // Raw UTF-16 code units with no byte-order mark: four Arabic letters, a space and an ASCII
    // word.
    const std::u16string arabic = u"\u0643\u062A\u0627\u0628 book";
    const std::string le(reinterpret_cast<const char*>(arabic.data()), arabic.size() * 2);
    EXPECT_EQ(DetectEncoding(le), SourceEncoding::Utf16LE) << "without a byte-order mark";
    std::string be = le;
    // Swapping each byte pair gives the same text big-endian.
    for (std::size_t i = 0; i + 1 < be.size(); i += 2) std::swap(be[i], be[i + 1]);
    EXPECT_EQ(DetectEncoding(be), SourceEncoding::Utf16BE);
    // ASCII alone is taken as the program's code; a UTF-8 byte-order mark is enough for Utf8 even
    // with one character after it.
    EXPECT_EQ(DetectEncoding("plain ascii"), SourceEncoding::ProgramCode);
    EXPECT_EQ(DetectEncoding("\xEF\xBB\xBFx"), SourceEncoding::Utf8);

    const std::string word = Cp1256("كتاب");
    // Three spellings of one word: UTF-8 with a mark, UTF-16 LE with a mark whose 8 bytes are the
    // four letters before the space, and the word already in code page 1256; each converts to the
    // same bytes.
    for (const std::string& bytes : {std::string("\xEF\xBB\xBF") + "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8",
                                     std::string("\xFF\xFE") + le.substr(0, 8), word})
        EXPECT_EQ(ToProgramCode(bytes, DetectEncoding(bytes), ToCp1256), word);
}

class SampleTextsTest : public ::testing::Test {
protected:
    // The input folder is coding/input/, where converted texts are written; the control settings
    // come from the sample tables' control codes and texts.
    SampleTextsTest() {
        input = dir.path() + "/coding/input/";
        fs::create_directories(input);
        settings.controls = {sample.karbar.m_strControlCodes, sample.karbar.m_saControlTexts, true, true};
    }
    std::vector<TextReport> Convert(const std::string& path, const std::string& archive = {}) {
        // A checker is built per call from the sample tag definitions, the angle replacement and
        // the value tables.
        CTagChecker tags(sample.karbar.m_aTagDefs, sample.karbar.m_strAngleReplacement, &sample.tables);
        std::vector<TextReport> reports;
        // Every report is collected in order; created is a fixture member, so it keeps growing
        // across calls in one test.
        ConvertRow({path, archive, Cp1256("عربي")}, input, settings, tags, ToCp1256,
                   [&](const TextReport& r) {
                       reports.push_back(r);
                       return false;
                   },
                   {}, created);
        return reports;
    }
    static std::vector<int> Codes(const std::vector<TextReport>& reports) {
        std::vector<int> codes;
        for (const auto& r : reports) codes.push_back(r.message);
        return codes;
    }

    vlm::test::TempFolder dir;
    vlm::test::SampleTagTables sample;
    ConverterSettings settings;
    std::string input;
    std::vector<std::string> created;
};

TEST_F(SampleTextsTest, ArabicCodePageText) {
    const auto reports = Convert(Sample("arabic-cp1256.txt"));
    // Four warnings for this sample, every one of kind kWarning, and one converted file of the
    // same name.
    EXPECT_EQ(Codes(reports), (std::vector<int>{vlm::ui_string::kArchiveNotOpened, vlm::ui_string::kUnknownTag,
                                                vlm::ui_string::kUnknownTag, vlm::ui_string::kTagClosedNotOpened}));
    for (const auto& r : reports) EXPECT_EQ(r.kind, kWarning) << r.message;
    ASSERT_EQ(created, std::vector<std::string>{input + "arabic-cp1256.txt"});
    const std::string out = vlm::test::readFile(created[0]);
    // The output opens with the book frame, the text language passed to ConvertRow and the first
    // page tag, and holds the opening frame only once.
    EXPECT_EQ(out.rfind(Cp1256("< الكتاب >\r\n< لغة النص = عربي >\r\n< صفحة > 1 < / صفحة >\r\n"), 0), 0u);
    EXPECT_EQ(out.find(Cp1256("< الكتاب >"), 1), std::string::npos) << "not wrapped twice";
    EXPECT_NE(out.find(Cp1256("يحترم")), std::string::npos) << "the tatweel between letters is dropped";
    EXPECT_EQ(out.find('\t'), std::string::npos);
    EXPECT_NE(out.find("\x8B" + Cp1256(" / هامش ") + "\x9B"), std::string::npos) << "the stray closing tag is neutralised";
    // 16 bytes: CRLF, "< / ", six one-byte letters, " >" and CRLF.
    EXPECT_EQ(out.substr(out.size() - 16), Cp1256("\r\n< / الكتاب >\r\n")) << "the line break after the book keeps";

    // The same file again with tag fixing off: the last report turns into an error.
    settings.autoFixTags = false;
    const auto unfixed = Convert(Sample("arabic-cp1256.txt"));
    EXPECT_EQ(unfixed.back().message, vlm::ui_string::kTagClosedNotOpened);
    EXPECT_EQ(unfixed.back().kind, kError) << "without tag fixing a stray closing tag blocks the collection";
}

TEST_F(SampleTextsTest, FarsiUtf8TextGetsFrameAndPageTags) {
    const auto reports = Convert(Sample("farsi-utf8.txt"));
    EXPECT_EQ(Codes(reports), (std::vector<int>{vlm::ui_string::kLongWordCut, vlm::ui_string::kArchiveNotOpened}));
    const std::string out = vlm::test::readFile(input + "farsi-utf8.txt");
    EXPECT_EQ(out.rfind(Cp1256("< الكتاب >\r\n< لغة النص = عربي >\r\n< صفحة > 1 < / صفحة >\r\n< عنوان >"), 0), 0u);
    EXPECT_NE(out.find(Cp1256("کتاب خوب")), std::string::npos) << "the Farsi keheh keeps its word whole";
}

TEST_F(SampleTextsTest, Utf16TextAndTheValueCheck) {
    const auto reports = Convert(Sample("arabic-utf16.txt"));
    EXPECT_EQ(Codes(reports), (std::vector<int>{vlm::ui_string::kArchiveNotOpened, vlm::ui_string::kValueNotInColumn,
                                                vlm::ui_string::kTagClosedNotOpened}));
    // The value-check report's arguments are the value, then Name and Colors.
    EXPECT_EQ(reports[1].args, (std::vector<std::string>{Cp1256("وردي"), "Name", "Colors"}));
}

TEST_F(SampleTextsTest, ASourceInsideTheInputFolderIsRefusedNotTruncated) {
    const std::string own = input + "mine.txt";
    vlm::test::writeFile(own, "my own text");
    const auto reports = Convert(own);
    // The source lies in the folder converted files go to, so ConvertRow stops with one error and
    // leaves the file and created untouched.
    ASSERT_EQ(Codes(reports), (std::vector<int>{vlm::ui_string::kSourceInConvertedFolder}));
    EXPECT_EQ(reports[0].kind, kError);
    EXPECT_EQ(vlm::test::readFile(own), "my own text");
    EXPECT_TRUE(created.empty());

    // Also through another spelling of the folder.
    const auto again = Convert(dir.path() + "/coding/input/../input/./mine.txt");
    // The path with .. and . still resolves into the input folder and is refused the same way.
    EXPECT_EQ(Codes(again), (std::vector<int>{vlm::ui_string::kSourceInConvertedFolder}));
    EXPECT_EQ(vlm::test::readFile(own), "my own text");
}

TEST_F(SampleTextsTest, EmptyAndMissingFiles) {
    const std::string empty = dir.file("empty.txt");
    vlm::test::writeFile(empty, "");
    EXPECT_EQ(Codes(Convert(empty)), (std::vector<int>{vlm::ui_string::kTextFileEmpty}));
    EXPECT_EQ(Codes(Convert(dir.file("missing.txt"))), (std::vector<int>{vlm::ui_string::kTextFileNotRead}));
    const std::string blank = dir.file("blank.txt");
    // Only blanks and line breaks count as empty too, yet its converted file is still made, empty.
    vlm::test::writeFile(blank, "  \r\n \r\n");
    EXPECT_EQ(Codes(Convert(blank)), (std::vector<int>{vlm::ui_string::kTextFileEmpty}));
    EXPECT_EQ(vlm::test::readFile(input + "blank.txt"), "") << "the converted file stays empty";
}

TEST_F(SampleTextsTest, ATextLargerThanABookCanHoldIsRefusedWithoutReadingIt) {
    // Sparse: the size is there, the disk space is not used.
    const std::string huge = dir.file("huge.txt");
    vlm::test::writeFile(huge, "x");
    // resize_file makes the file one byte over kLargestSourceTextMB megabytes (shifted by 20), and
    // the report carries the path and the limit.
    fs::resize_file(huge, (kLargestSourceTextMB << 20) + 1);
    const auto reports = Convert(huge);
    ASSERT_EQ(Codes(reports), (std::vector<int>{vlm::ui_string::kTextFileTooLarge}));
    EXPECT_EQ(reports[0].args, (std::vector<std::string>{huge, std::to_string(kLargestSourceTextMB)}));
    EXPECT_EQ(reports[0].kind, kError);
    EXPECT_TRUE(created.empty());
    EXPECT_FALSE(fs::exists(input + "huge.txt"));
}

}  // namespace
