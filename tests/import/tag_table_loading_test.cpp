// The wizard's rule tables read from a table dump like the sample library's.
#include "app/core/appendix_index.h"
#include "app/core/cod_engin.h"
#include "app/core/share.h"
#include "import/core/karbar_data.h"
#include "platform/asker.h"
#include "tests/import/share_import_services.h"
#include "tests/support/test_library.h"
#include "tools/builder/table_dump_writer.h"
#include "tests/support/test_kit_host.h"

#include <gtest/gtest.h>

#include <QStringEncoder>

namespace {

// Encodes UTF-8 to the table file's code page with Qt, so names read from the dump can be compared
// byte for byte.
std::string Cp1256(const char* utf8) {
    QStringEncoder encoder("windows-1256");
    const QByteArray bytes = encoder(QString::fromUtf8(utf8));
    return bytes.toStdString();
}

class TagTableLoadingTest : public ::testing::Test {
protected:
    // The scripted asker is installed for the whole test, so any question the loader raises is
    // recorded. Members are built in declaration order, so asker exists before scope.
    TagTableLoadingTest() : scope(asker) {
        vlm::test::buildTestLibrary(dir.path(), "english");
        // The share is built over the library just written into the temporary folder, and its
        // services are handed to the tag data before any table is read.
        share = std::make_unique<vlm::test::HostedShare>(dir.path());
        import = std::make_unique<vlm::test::ShareImportServices>(*share);
        k.m_services = import->services;
    }
    // Replaces the byte source, attaches the engine to it and reads the table directory, so a test
    // can switch to a new dump at any point.
    void Attach(std::string bytes) {
        source = std::make_unique<vlm::StringByteSource>(std::move(bytes));
        engine.Attach(*source, "F1054");
        ASSERT_TRUE(engine.ReadTableDirectory());
    }

    vlm::test::TempFolder dir;
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scope;
    std::unique_ptr<CShare> share;
    std::unique_ptr<vlm::test::ShareImportServices> import;
    std::unique_ptr<vlm::StringByteSource> source;
    CCodEngin engine;
    CKarbarData k;
};

TEST_F(TagTableLoadingTest, SampleTablesGiveTheRules) {
    Attach(vlm::builder::tableDumpBytes(vlm::builder::sampleCodedTables()));
    k.ReadChControl(engine);
    // Seven control codes, each with one replacement text.
    EXPECT_EQ(k.m_strControlCodes, std::string("\x09\x0b\x0c\x1a\x1f\x0d\x0a"));
    ASSERT_EQ(k.m_saControlTexts.size(), 7u);
    EXPECT_EQ(k.m_saControlTexts[1], "\r\n");
    EXPECT_EQ(k.m_saControlTexts[2], "");

    k.ReadTags(engine);
    // Twenty-four tags; the book tag holds every other one, 1 to 23.
    ASSERT_EQ(k.m_nTagCount, 24);
    ASSERT_EQ(k.m_aTagDefs.size(), 24u);
    EXPECT_EQ(k.m_aTagsInText.size(), 24u);
    EXPECT_EQ(k.m_aTagDefs[0].name, Cp1256("الكتاب"));
    ASSERT_EQ(k.m_aTagDefs[0].innerTags.size(), 23u);
    EXPECT_EQ(k.m_aTagDefs[0].innerTags.front(), 1);
    EXPECT_EQ(k.m_aTagDefs[0].innerTags.back(), 23);
    EXPECT_EQ(k.m_aTagDefs[0].mandatoryInModel, (std::vector<std::uint8_t>{1}));
    EXPECT_EQ(k.m_aTagDefs[1].hasParameter, 255) << "the language tag carries the language's name";
    EXPECT_EQ(k.m_aTagDefs[1].longestParameter, 100);
    EXPECT_EQ(k.m_aTagDefs[2].hasParameter, 0) << "a page tag holds its number between its tags";
    EXPECT_EQ(k.m_aTagDefs[19].parameterCheck, "Table: Colors Compare: Name Text: Value");
    EXPECT_TRUE(k.m_aTagDefs[6].innerTags.empty());

    // One language table found, three languages counted, and no question asked.
    EXPECT_EQ(k.FindTextLanguages(engine), 1);
    EXPECT_EQ(k.m_nTextLanguageCount, 3);
    EXPECT_TRUE(asker.asked().empty());
    EXPECT_EQ(engine.m_pRowBuffer, nullptr) << "the loader's own row buffer is given back";
}

TEST_F(TagTableLoadingTest, MissingOrDamagedTablesKeepTheRulesLoadedBefore) {
    auto tables = vlm::builder::sampleCodedTables();
    Attach(vlm::builder::tableDumpBytes(tables));
    k.ReadChControl(engine);
    k.ReadTags(engine);
    const std::string codes = k.m_strControlCodes;

    tables.erase(tables.begin() + 2);  // no Text_Languages
    Attach(vlm::builder::tableDumpBytes(tables));
    EXPECT_EQ(k.FindTextLanguages(engine), 0);
    // Without Text_Languages the call gives 0, and exactly one question is recorded, naming the
    // table.
    ASSERT_EQ(asker.askedNumbers(), (std::vector<int>{0}));
    EXPECT_NE(asker.asked()[0].body.find("Text_Languages"), std::string::npos);

    std::string cut = vlm::builder::tableDumpBytes(vlm::builder::sampleCodedTables());
    Attach(cut);
    // The untouched dump is attached first, to find where the ChControl records start in its
    // bytes.
    const int control = engine.FindTable("ChControl");
    ASSERT_GE(control, 0);
    engine.SeekToRecords(control);
    // The first record's text length (after the code's present and value
    // bytes and the text's present byte) runs far past the file.
    for (std::size_t b = 4; b < 8; ++b) cut[static_cast<std::size_t>(engine.Position()) + b] = '\x7f';
    // Reloading from the damaged dump adds one question, and the control codes and tag count
    // loaded before stay as they were.
    Attach(cut);
    k.ReadChControl(engine);
    EXPECT_EQ(asker.askedNumbers(), (std::vector<int>{0, 5}));
    EXPECT_EQ(k.m_strControlCodes, codes);
    EXPECT_EQ(k.m_nTagCount, 24);
}

}  // namespace
