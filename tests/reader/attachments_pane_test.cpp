// The attachments pane over a source of entries: the first picture opens at
// once and shows in the picture view, the same entries again leave the list
// and its selection alone, pictures that cannot be decoded and ranges
// outside their data file are told in the pane, documents are offered and
// other kinds only extracted, and the automatic picture row closes where a
// place has nothing and comes back at its height.
#include "app/core/ui_string_numbers.h"
#include "app/core/data_file_entries.h"
#include "platform/image/cx_image.h"
#include "platform/image/picture_types.h"
#include "controls/ui/list_ctrl_ex.h"
#include "reader/core/attachment_source.h"
#include "reader/core/demo_doc.h"
#include "reader/ui/demo_view.h"
#include "reader/ui/fehrest_molhaq.h"
#include "tests/support/tiny_dng.h"
#include "tests/reader/reading_tools_fixture.h"

#include <QFile>
#include <QImage>

#include <map>

namespace {

class FakeSource : public vlm::reader::AttachmentSource {
public:
    bool FindAppendicesAt(int, int position) override {
        auto next = places.count(position) ? places[position] : std::vector<vlm::MolhaqArray>{};
        const bool changed = !vlm::SameEntries(next, found);
        found = std::move(next);
        return changed;
    }
    const std::vector<vlm::MolhaqArray>& Found() const override { return found; }
    bool ReadAttachment(int, const vlm::MolhaqArray& entry, std::string& bytes, std::string& error) override {
        if (entry.dataOffset + entry.size > data.size()) {
            error = "the attachment's bytes lie outside its data file";
            return false;
        }
        bytes = data.substr(entry.dataOffset, entry.size);
        return true;
    }
    std::map<int, std::vector<vlm::MolhaqArray>> places;
    std::vector<vlm::MolhaqArray> found;
    std::string data;
};

vlm::MolhaqArray entry(std::uint16_t kind, std::uint64_t offset, std::uint32_t size, const std::string& name) {
    vlm::MolhaqArray e;
    e.section = kind;
    e.dataOffset = offset;
    e.size = size;
    e.name = name;
    e.label = (kind == 0 ? "Pictures:" : "Documents:") + name.substr(0, name.find('.'));
    e.start = 0;
    e.end = 100;
    return e;
}

class AttachmentsPaneTest : public vlm::test::ReadingToolsTest {
protected:
    void SetUp() override {
        ReadingToolsTest::SetUp();
        for (int b = 1; b <= app->g_nLibraryBooks && !book; ++b)
            if (app->g_aBooksInf[static_cast<std::size_t>(b) - 1].hasAttachments) book = b;
        QImage pixels(6, 4, QImage::Format_RGB32);
        pixels.fill(Qt::red);
        vlm::image::CxImage picture;
        ASSERT_TRUE(picture.CreateFromImage(pixels));
        const std::string png = *picture.Encode(vlm::image::kTypePng);
        source.data = png + "%PDF-1.4 a document" + "not a picture";
        const auto pdf = static_cast<std::uint32_t>(png.size());
        source.places[10] = {entry(0, 0, pdf, "figure.png"), entry(1, pdf, 19, "summary.pdf")};
        source.places[20] = {entry(0, pdf + 19, 13, "broken.png")};
        source.places[30] = {entry(0, 1u << 20, 10, "far.png"), entry(2, pdf, 19, "other.pdf")};
        view = new CDemoView(doc, &window);
        pane = new CFehrestMolhaq(*app, *app, app->m_settings, book, &source, view, &window);
        doc.m_showMessage = [this](const std::string& t) { pane->ShowNotice(QString::fromStdString(t)); };
        pane->m_offer = [this](const std::string& path) {
            offered.push_back(path);
            return true;
        };
    }
    int book = 0;
    FakeSource source;
    QWidget window;
    CDemoDoc doc;
    CDemoView* view = nullptr;
    CFehrestMolhaq* pane = nullptr;
    std::vector<std::string> offered;
};

}  // namespace

TEST_F(AttachmentsPaneTest, OpensListsAndTellsWhatCannotBeShown) {
    ASSERT_GT(book, 0);
    app->m_settings.pictureMode = 0;
    app->m_settings.firstPictureMode0 = 0;
    EXPECT_EQ(pane->FillList(10), 1);
    EXPECT_EQ(pane->List().GetItemCount(), 2);
    ASSERT_TRUE(doc.HasPicture()) << pane->Notice().toStdString();
    EXPECT_EQ(doc.Shown().size(), QSize(6, 4));
    // The same place again: nothing is refilled, the selection stays.
    pane->List().Rows().SelectOnly(1);
    EXPECT_EQ(pane->FillList(10), 0);
    EXPECT_EQ(pane->List().Rows().FirstSelected(), 1);

    // A document is extracted to entry 105 and offered as a PDF.
    QFile::remove(QString::fromStdString(app->FilePath(vlm::entry::kExtractedAttachment)));
    EXPECT_EQ(pane->OpenAttachment(1), 1);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], app->FilePath(vlm::entry::kExtractedAttachment) + ".pdf");
    EXPECT_EQ(vlm::test::readFile(offered[0]), "%PDF-1.4 a document");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(app->FilePath(vlm::entry::kExtractedAttachment)))) << "extracted once, with its extension";
    EXPECT_FALSE(doc.HasPicture());
    EXPECT_TRUE(pane->Notice().isEmpty());

    // No program on the desktop for the type: the pane says so and the
    // editor-selection window offers the file.
    pane->m_offer = [](const std::string&) { return false; };
    std::vector<std::string> chosen;
    pane->m_offerChoice = [&chosen](const std::string& path) { chosen.push_back(path); };
    EXPECT_EQ(pane->OpenAttachment(1), 1);
    EXPECT_EQ(chosen, std::vector<std::string>{app->FilePath(vlm::entry::kExtractedAttachment) + ".pdf"});
    const QString noHandler = app->CodeToUnicode(app->UiString(vlm::ui_string::kNoProgramToOpen));
    ASSERT_NE(noHandler.indexOf("%s"), -1);
    EXPECT_NE(pane->Notice().indexOf(noHandler.left(noHandler.indexOf("%s"))), -1) << pane->Notice().toStdString();
    const QString path = QString::fromStdString(app->FilePath(vlm::entry::kExtractedAttachment) + ".pdf");
    EXPECT_NE(pane->Notice().indexOf(QChar(0x2066) + path + QChar(0x2069)), -1)
        << "the path reads left to right inside the sentence: " << pane->Notice().toStdString();
    pane->m_offer = [this](const std::string& path) {
        offered.push_back(path);
        return true;
    };

    // Bytes the kit cannot decode: a message in the pane, no picture.
    EXPECT_EQ(pane->FillList(20), 1);
    EXPECT_FALSE(doc.HasPicture());
    EXPECT_FALSE(pane->Notice().isEmpty());

    // A range outside the data file: told, nothing shown; a kind above 1 is extracted, not offered.
    EXPECT_EQ(pane->FillList(30), 1);
    EXPECT_NE(pane->Notice().indexOf("outside"), -1) << pane->Notice().toStdString();
    EXPECT_EQ(pane->OpenAttachment(1), 1);
    EXPECT_EQ(offered.size(), 1u);
    EXPECT_EQ(vlm::test::readFile(app->FilePath(vlm::entry::kExtractedAttachment)), "%PDF-1.4 a document");

    // The first-picture option off: the picture is selected but waits for a click.
    app->m_settings.firstPictureMode0 = 1;
    pane->FillList(0);
    EXPECT_EQ(pane->FillList(10), 1);
    EXPECT_EQ(pane->List().Rows().FirstSelected(), 0);
    EXPECT_FALSE(doc.HasPicture());
}

// A camera RAW picture among the attachments is developed and shown like any other.
TEST_F(AttachmentsPaneTest, ACameraRawPictureIsShown) {
    ASSERT_GT(book, 0);
    app->m_settings.pictureMode = 0;
    const std::string dng = vlm::test::tinyDng();
    const auto at = static_cast<std::uint64_t>(source.data.size());
    source.data += dng;
    source.places[40] = {entry(0, at, static_cast<std::uint32_t>(dng.size()), "photo.dng")};
    EXPECT_EQ(pane->FillList(40), 1);
    ASSERT_TRUE(doc.HasPicture()) << pane->Notice().toStdString();
    EXPECT_EQ(doc.PictureDimensions(), QSize(32, 32));
    EXPECT_TRUE(pane->Notice().isEmpty());
}

TEST_F(AttachmentsPaneTest, AutomaticPictureRowClosesAndComesBack) {
    app->m_settings.pictureRowMode = 2;
    int row = 120, stored = 120, goneTo = -1;
    pane->m_row.height = [&] { return row; };
    pane->m_row.setHeight = [&](int h) { row = h; };
    pane->m_row.stored = [&]() -> int& { return stored; };
    pane->m_row.goTo = [&](int p) { goneTo = p; };
    EXPECT_EQ(pane->FillList(10), 1);
    EXPECT_EQ(pane->FillList(50), 0) << "no attachment: the list keeps its rows";
    EXPECT_EQ(row, 0);
    EXPECT_EQ(stored, 120);
    EXPECT_EQ(pane->List().GetItemCount(), 2);
    EXPECT_EQ(goneTo, -1);
    pane->FillList(10);
    EXPECT_EQ(row, 120) << "back at its stored height";
    EXPECT_EQ(goneTo, 10) << "the text goes back to the place";
}
