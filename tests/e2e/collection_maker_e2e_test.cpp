// The whole road of a user's own books: two Arabic text files go through
// the wizard, the collection maker turns them into a personal collection and
// starts the program again, which installs it; both books then open from the
// Book sheet with their pages, contents and footnotes, a word of them is
// found, and Remove Collection takes them away while the library stays.
#include "app/core/command_numbers.h"
#include "app/core/appendix_index.h"
#include "app/core/data_file_entries.h"
#include "app/core/dictionary_header.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/color_combo_box.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/simpview.h"
#include "frame/ui/frame_sheets.h"
#include "frame/ui/main_frame.h"
#include "import/core/chosen_collection.h"
#include "import/core/collection_maker_phrase.h"
#include "import/core/karbar_data.h"
#include "import/ui/karbar_d1.h"
#include "import/ui/karbar_d3_1.h"
#include "import/ui/karbar_d3_2.h"
#include "import/ui/karbar_d4_1.h"
#include "navigation/core/book_list_fill.h"
#include "navigation/core/personal_book_export.h"
#include "navigation/ui/book_data.h"
#include "navigation/ui/book_list_page.h"
#include "navigation/ui/book_sheet.h"
#include "platform/single_instance.h"
#include "tests/support/wait_for.h"
#include "platform/zip/zip_writer.h"
#include "import/ui/personal_library_commands.h"
#include "reader/ui/contents_pane.h"
#include "reader/ui/fehrest_molhaq.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "tests/e2e/personal_word_hits.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"
#include "tools/builder/code_page.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <chrono>
#include <filesystem>
#include <algorithm>
#include <array>
#include <functional>
#include <map>

using namespace vlm::command;

namespace fs = std::filesystem;
using namespace vlm::import;

namespace {

std::string cp(const std::string& utf8) { return *vlm::builder::encodeUtf8(vlm::builder::codePage1256(), utf8); }

struct UserBook {
    const char* file;
    const char* title;
};
const UserBook kBooks[] = {{"arabic-cp1256.txt", "آداب طالب العلم"}, {"arabic-utf16.txt", "ورقة التجربة"}};

struct DesktopReset {
    ~DesktopReset() { vlm::import::setPersonalLibraryDesktop({}); }
};

// Runs the maker as the Add Book command would have, once this program has
// closed, and closes the program it starts again once that is up.
bool runMakerAndWaitForRestart(const std::string& folder, const std::vector<std::string>& arguments,
                               std::string& errors) {
    QProcess maker;
    vlm::test::prepareProgramProcess(maker, folder);
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromStdString(a);
    maker.start(VLM_MAKER, args);
    return vlm::test::closeWhenReady(maker, folder, errors, 120);
}

int rowOfBook(CListCtrlEx* list, int book) {
    for (int r = 0; r < list->GetItemCount(); ++r)
        if (list->GetItemText(r, vlm::nav::kListBookColumn) == std::to_string(book)) return r;
    return -1;
}

}  // namespace

TEST(CollectionMakerE2e, TwoTextFilesBecomeBooksOfThePersonalCollectionAndGoAgainWithIt) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    const std::string texts = program.folder.path() + "/my texts";
    fs::create_directories(texts);
    for (const UserBook& b : kBooks)
        fs::copy_file(vlm::test::resourcesFolder() + "/../samples/import/" + b.file, texts + "/" + b.file);
    const int libraryBooks = program.app().g_nLibraryBooks;

    // The wizard: own files replacing the sample collection, the two books, the check, Next.
    DesktopReset reset;
    vlm::import::PersonalLibraryDesktop desktop;
    std::vector<std::string> started;
    desktop.startProgram = [&](const std::string& path, const std::vector<std::string>& args) {
        started.push_back(path);
        started.insert(started.end(), args.begin(), args.end());
        return true;
    };
    desktop.pageShown = [&](WizardPage page, QDialog& dialog) {
        if (page == WizardPage::Mode) {
            auto& mode = dynamic_cast<CKarbarD1&>(dialog);
            mode.OnReplaceCollection();
            mode.OnAddFiles();
            mode.OnBnClickedNext();
        } else if (page == WizardPage::BookList) {
            auto& list = dynamic_cast<CKarbarD3_1&>(dialog);
            CKarbarData& karbar = vlm::import::wizardState(*program.frame());
            for (const UserBook& b : kBooks) {
                BookTableKarbar row{};
                row[NameFile] = texts + "/" + b.file;
                row[Molaf] = b.file;
                row[NameKetab] = cp(b.title);
                row[ZabanNo] = "1";
                row[GroupNo] = "5";  // the first personal group, "Notes"
                row[Group] = cp("مذكرات");
                row[SourceFile] = cp("مخطوطة المكتبة");
                row[Zaban] = cp("عربي");
                row[ShomareKetab] = std::to_string(karbar.m_aRows.size() + 1);
                karbar.m_aRows.push_back(row);
            }
            list.FillList(0);
            list.OnBnClickedNext();
        } else if (page == WizardPage::Check) {
            auto& check = dynamic_cast<CKarbarD4_1&>(dialog);
            check.Button(CKarbarD4_1::IdCheck)->click();
            ASSERT_TRUE(check.Button(CKarbarD4_1::IdNext)->isEnabled());
            program.asker.push(vlm::kYes);
            check.Button(CKarbarD4_1::IdNext)->click();
        }
        if (dialog.isVisible()) {
            ADD_FAILURE() << "page " << static_cast<int>(page) << " stayed open";
            dialog.done(QDialog::Rejected);
        }
    };
    vlm::import::setPersonalLibraryDesktop(desktop);
    program.asker.push(vlm::kYes);  // message 93: a collection is installed
    program.frame()->OnCommand(kAddBook);
    ASSERT_EQ(started.size(), 2u) << "the maker is started with its phrase";

    // This program closes; the maker makes the collection and starts the program again.
    program.program->End();
    program.program.reset();
    std::string errors;
    ASSERT_TRUE(runMakerAndWaitForRestart(program.folder.path(), {started[1]}, errors)) << errors;

    ASSERT_TRUE(program.Restart());
    Cvlm1App& app = program.app();
    ASSERT_TRUE(app.CollectionPresent);
    EXPECT_EQ(vlm::test::readFile(app.FilePath(vlm::entry::kStatus)).substr(0, 2), std::string(2, '\0')) << "the request was served";
    EXPECT_FALSE(fs::exists(app.m_folders.pathcoding + "data/add_F1010")) << "the prepared files were moved";
    for (const UserBook& b : kBooks) EXPECT_TRUE(fs::exists(texts + "/" + b.file)) << "the user's " << b.file << " stays";

    // Both books are listed in the Book sheet after the library's, and open from it.
    CMainFrame& frame = *program.frame();
    auto* dock = static_cast<vlm::nav::BookSheetDock*>(frame.BookDock());
    ASSERT_TRUE(dock);
    dock->show();
    CListCtrlEx* list = dock->listPage()->list();
    std::vector<int> rows;
    for (int i = 0; i < 2; ++i) {
        const int row = rowOfBook(list, libraryBooks + 1 + i);
        ASSERT_GE(row, 0) << "book " << libraryBooks + 1 + i << " is not listed";
        EXPECT_EQ(list->GetItemText(row, vlm::nav::kListTitleColumn), cp(kBooks[i].title));
        rows.push_back(row);
    }
    EXPECT_LT(rowOfBook(list, libraryBooks + 3), 0) << "the sample collection was replaced";
    list->Rows().ClearSelection();
    for (int r : rows) list->Rows().SetSelected(r, true);
    list->Rows().SetFocus(rows.front());
    dock->sheet()->button(CAllControlsSheet::IdOk)->click();
    std::vector<int> opened;
    for (CSplitfrm* w : frame.BookFrames()) {
        opened.push_back(w->m_nBook);
        ASSERT_TRUE(w->MainView());
        EXPECT_GT(w->MainView()->m_nPartLength, 20) << "book " << w->m_nBook;
    }
    EXPECT_EQ(opened, (std::vector<int>{libraryBooks + 1, libraryBooks + 2}));
    QApplication::processEvents();
    EXPECT_TRUE(frame.grab().save(vlm::test::screenshotPath(QStringLiteral("collection_maker_books_arabic.png"))));

    // Its identity (Ctrl+I) shows each label beside its own field and names
    // the file the book was made from, a path that reads left to right.
    app.OpenBookAt(libraryBooks + 1, 0, 0, 0, 1);
    ASSERT_TRUE(vlm::test::waitFor([&] { return frame.ActiveBookFrame() != nullptr; }));
    QString identity;
    vlm::test::whenModal<CBookData>([&](CBookData& dialog) {
        identity = dialog.textControl()->Text();
        EXPECT_TRUE(vlm::test::saveScreenshot(&dialog, QStringLiteral("personal_book_identity_arabic.png")));
        dialog.reject();
    });
    frame.OnCommand(kBookIdentity);
    const auto lineOf = [&](int label, const QString& value) {
        return app.CodeToUnicode(app.UiString(label)) + QStringLiteral(" : ") + value + QStringLiteral("\r\n");
    };
    const QString madeFrom = QChar(0x2066) + QString::fromStdString(texts + "/" + kBooks[0].file) + QChar(0x2069);
    const QString language = app.CodeToUnicode(program.app().g_aBookTable[static_cast<std::size_t>(libraryBooks)][22]);
    EXPECT_FALSE(language.isEmpty()) << "the wizard names the text's language";
    constexpr int kLanguageLabel = 597, kSourceLabel = 600;
    for (const QString& line : {lineOf(kLanguageLabel, language), lineOf(kSourceLabel, QStringLiteral("مخطوطة المكتبة")),
                                lineOf(vlm::ui_string::kFilePath, madeFrom)})
        EXPECT_TRUE(identity.contains(line)) << line.toStdString() << " in\n" << identity.toStdString();

    // The first book keeps its two pages, its heading and its footnote.
    std::string main, footnotes;
    ASSERT_TRUE(app.ReadPartText(libraryBooks + 1, 0, main));
    ASSERT_TRUE(app.ReadPartText(libraryBooks + 1, 2, footnotes));
    EXPECT_NE(main.find(cp("شيخه")), std::string::npos);
    EXPECT_EQ(main.find(cp("وصاياهم")), std::string::npos) << "the footnote left the main text";
    EXPECT_NE(footnotes.find(cp("وصاياهم")), std::string::npos);
    EXPECT_EQ(main.find('<'), std::string::npos) << "no tag is left in the text";

    // A word of the second book is found in the collection's main texts, once.
    const vlm::test::WordHits hits = vlm::test::wordHitsInPersonalMainTexts(program.folder.path(), "بالقلم");
    ASSERT_TRUE(hits.error.empty()) << hits.error;
    EXPECT_EQ(hits.inPersonalMainTexts, 1);
    EXPECT_EQ(hits.elsewhere, 0);

    // Remove Collection: the books go, the library's stay.
    program.asker.push(vlm::kYes);  // message 64
    frame.OnCommand(kRemoveCollection);
    EXPECT_EQ(program.asker.askedNumbers().back(), 64);
    EXPECT_TRUE(program.program->RestartRequested());
    ASSERT_TRUE(program.Restart());
    EXPECT_FALSE(program.app().CollectionPresent);
    EXPECT_EQ(program.app().g_nLibraryBooks, libraryBooks);
    EXPECT_EQ(program.app().g_nAllBooks, libraryBooks) << "the library's books alone";
}

// The maker runs only with the phrase the library's ini sets (the built-in
// one when it sets none); any other start ends at once and touches nothing.
TEST(CollectionMakerE2e, AStartWithoutTheLibrarysPhraseEndsAndTouchesNothing) {
    vlm::test::TempFolder folder;
    vlm::test::buildTestLibrary(folder.path(), "english");
    std::string ini = vlm::test::readFile(folder.file("Velmora2.ini"));
    vlm::test::writeFile(folder.file("Velmora2.ini"), ini + "\r\n[import]\r\nmakerphrase=our-own-phrase\r\n");
    const std::string status = vlm::test::readFile(folder.file("user/F5022"));
    const struct {
        const char* name;
        QStringList arguments;
    } cases[] = {{"no phrase", {}}, {"the built-in phrase the ini replaced", {vlm::import::kCollectionMakerPhrase}},
                 {"a phrase and more", {"our-own-phrase", "x"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess maker;
        vlm::test::prepareProgramProcess(maker, folder.path());
        maker.start(VLM_MAKER, c.arguments);
        ASSERT_TRUE(maker.waitForFinished(30000));
        EXPECT_EQ(maker.exitCode(), 2);
        EXPECT_NE(maker.readAllStandardError().toStdString().find("Add Book"), std::string::npos);
    }
    EXPECT_EQ(vlm::test::readFile(folder.file("user/F5022")), status);
    EXPECT_FALSE(fs::exists(folder.file("user/coding/collection")));
}

namespace {

// Every appendix of a collection by (book, file name): its bytes. A name
// that a book has twice is kept once, as the restore of the add road keeps it.
std::map<std::pair<int, std::string>, std::string> CollectionAppendices(const Cvlm1App& app) {
    std::map<std::pair<int, std::string>, std::string> found;
    const std::string index = vlm::test::readFile(app.AddFilePath(vlm::entry::kAppendices));
    if (index.empty()) return found;
    vlm::StringByteSource source(index);
    vlm::AppendixIndex appendices;
    if (!appendices.Load(source, app.AddFilePath(vlm::entry::kAppendices))) {
        ADD_FAILURE() << "add_F1041 does not load";
        return found;
    }
    const auto header = vlm::parseDictionaryHeader(vlm::test::readFile(app.AddFilePath(vlm::entry::kDictionaryHeader)));
    if (!header) {
        ADD_FAILURE() << "add_F1044 is damaged";
        return found;
    }
    for (std::uint16_t s = 0; s < appendices.SectionCount(); ++s)
        for (std::uint32_t i = 0; i < appendices.Sections()[s].m_nCount; ++i) {
            const auto record = appendices.Record(s, i);
            const auto name = record ? appendices.EntryName(s, record->nameIndex) : std::nullopt;
            const auto file = record ? vlm::AttachmentFileIndex(header->attachmentHighest, s, record->dataFile,
                                                                app.m_addF2Paths.size())
                                     : std::nullopt;
            if (!name || !file) {
                ADD_FAILURE() << "entry " << i << " of section " << s << " does not fit";
                continue;
            }
            const std::string data = vlm::test::readFile(app.m_addF2Paths[*file]);
            if (record->dataOffset + record->size > data.size()) {
                ADD_FAILURE() << "entry " << i << " lies outside its data file";
                continue;
            }
            found.emplace(std::pair{record->book, vlm::AppendixFileName(*name)},
                          data.substr(static_cast<std::size_t>(record->dataOffset), record->size));
        }
    return found;
}

// What a book's window shows: its pages' labels, the rows of its contents
// pane, whether its commentary and footnote panes have text, the text of
// each part (program code), and for each page the rows its attachments pane
// lists there ("section:file").
struct ShownBook {
    std::vector<std::string> pages;
    std::vector<std::string> contents;
    std::array<bool, 3> panes{};
    std::array<std::string, 3> parts;
    std::vector<std::vector<std::string>> appendices;
};

void ExpectSameBook(const ShownBook& got, const ShownBook& want) {
    EXPECT_EQ(got.pages, want.pages);
    EXPECT_EQ(got.contents, want.contents);
    EXPECT_EQ(got.panes, want.panes);
    EXPECT_EQ(got.parts[0], want.parts[0]) << "main text";
    EXPECT_EQ(got.parts[1], want.parts[1]) << "commentary";
    EXPECT_EQ(got.parts[2], want.parts[2]) << "footnotes";
    EXPECT_EQ(got.appendices, want.appendices) << "the appendices of each page";
}

// A name a book has in two sections is kept in the first only, as the
// restore of the add road keeps it: the later rows of it are dropped.
// Rows are (section, "section:file").
void KeepFirstOfEachName(std::vector<std::vector<std::pair<std::uint16_t, std::string>>>& pages) {
    const auto fileOf = [](const std::string& row) {
        return QString::fromLatin1(row.substr(row.find(':') + 1).c_str()).toLower().toStdString();
    };
    std::map<std::string, std::uint16_t> firstSection;
    for (const auto& page : pages)
        for (const auto& [section, row] : page) {
            const std::string file = fileOf(row);
            if (!firstSection.count(file) || section < firstSection[file]) firstSection[file] = section;
        }
    for (auto& page : pages)
        page.erase(std::remove_if(page.begin(), page.end(),
                                  [&](const auto& row) { return row.first > firstSection[fileOf(row.second)]; }),
                   page.end());
}

void Settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents();
}

// Opens the book as the Book sheet does and reads its window; the window is
// left open. screenshot, when given, names the window's picture.
ShownBook OpenAndLook(vlm::test::WiredProgram& program, int book, const char* screenshot = nullptr) {
    ShownBook shown;
    CMainFrame& frame = *program.frame();
    program.app().OpenBookAt(book, 0, 0, 0, 1);
    Settle(200);
    CSplitfrm* window = frame.ActiveBookFrame();
    if (!window || window->m_nBook != book || !window->MainView()) {
        ADD_FAILURE() << "book " << book << " did not open";
        return shown;
    }
    auto* contents = qobject_cast<CContents*>(window->Contents());
    for (int i = 0; i < 50 && contents && contents->Busy(); ++i) Settle(20);
    const CPageA& pages = window->MainView()->PageIndex();
    for (int i = 0; i < pages.m_nPages && i < static_cast<int>(pages.m_aLabels.size()); ++i)
        shown.pages.push_back(pages.m_aLabels[static_cast<std::size_t>(i)]);
    if (contents)
        for (int r = 0; r < contents->List().GetItemCount(); ++r) shown.contents.push_back(contents->List().GetItemText(r, 0));
    // Each page's appendices, as the pane lists them when the caret stands
    // on the page's first character (the window need not have the focus
    // that makes the pane follow the caret on its own).
    if (auto* attachments = qobject_cast<CFehrestMolhaq*>(window->Attachments())) {
        std::vector<std::vector<std::pair<std::uint16_t, std::string>>> rows;
        for (int i = 0; i < pages.m_nPages && i < static_cast<int>(pages.m_aPages.size()); ++i) {
            const auto first = static_cast<int>(pages.m_aPages[static_cast<std::size_t>(i)].firstChar);
            window->MainView()->GoTo(first, first, 1);
            attachments->FillList(first);
            Settle(20);
            auto& page = rows.emplace_back();
            const auto& entries = attachments->Entries();
            for (int r = 0; r < attachments->List().GetItemCount() && r < static_cast<int>(entries.size()); ++r) {
                const auto& entry = entries[static_cast<std::size_t>(r)];
                // The row's label starts with its section's name.
                const std::string label = attachments->List().GetItemText(r, 1);
                page.emplace_back(entry.section, label.substr(0, label.find(':')) + ":" + vlm::AppendixFileName(entry.name));
            }
        }
        KeepFirstOfEachName(rows);
        for (const auto& page : rows) {
            auto& shownPage = shown.appendices.emplace_back();
            for (const auto& row : page) shownPage.push_back(row.second);
        }
    }
    for (int part = 0; part < 3; ++part) {
        const auto p = static_cast<std::size_t>(part);
        shown.panes[p] = window->View(part) && !window->View(part)->PartEmpty();
        EXPECT_TRUE(program.app().ReadPartText(book, part, shown.parts[p])) << "book " << book << " part " << part;
    }
    if (screenshot) {
        EXPECT_TRUE(frame.grab().save(vlm::test::screenshotPath(QString::fromLatin1(screenshot))));
    }
    return shown;
}

// The tagged text of an installed personal book as its pieces give it back
// (what the restore of the next add road writes).
std::string RestoredText(Cvlm1App& app, int book) {
    std::array<std::string, 3> parts;
    for (int part = 0; part < 3; ++part)
        if (!app.ReadPartText(book, part, parts[static_cast<std::size_t>(part)])) ADD_FAILURE() << "book " << book;
    vlm::StringByteSource index(vlm::test::readFile(app.AddFilePath(vlm::entry::kPersonalBookIndex)));
    vlm::StringByteSource raw(vlm::test::readFile(app.AddFilePath(vlm::entry::kPersonalBookRaw)));
    std::string reason;
    const auto text = vlm::nav::RebuildPersonalBookText(index, raw, app.g_nAllBooks - app.g_nLibraryBooks,
                                                         book - 1 - app.g_nLibraryBooks, parts, &reason);
    EXPECT_TRUE(text) << reason;
    return text.value_or(std::string());
}

// A small ZIP archive of the given files.
void WriteArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files) {
    std::unique_ptr<vlm::ZipWriter> zip = vlm::CreateZip(path);
    ASSERT_TRUE(zip) << path;
    for (const auto& [name, bytes] : files) ASSERT_TRUE(zip->ZipAdd(name, bytes)) << name;
    ASSERT_TRUE(zip->CloseZipZ());
}

}  // namespace

// The add road twice: the installed collection's books are restored, a book
// of the user's with its own "<book>.zip" joins them, the maker makes the
// collection, the next start installs it. After each run every book that was
// installed opens as before (its pages, contents, commentary and footnotes,
// no title line added, each page's appendices in its attachments pane, the
// sample's and those the user's own text names on its second page), each
// book's pieces give back the tagged text the
// maker was given and a book restored again gives the same text; the
// collection keeps its personal groups once (the group files do not grow),
// carries the stamps of the ini's versions (so the collection page takes it),
// keeps every appendix of its books and gains the user's archive, keeps the
// tools and rulings data of its books, and leaves nothing behind in the input
// folder.
TEST(CollectionMakerE2e, TheAddRoadTwiceKeepsEveryBookGroupsStampsAppendicesToolsAndRulings) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.app().CollectionPresent);
    const std::string texts = program.folder.path() + "/my texts";
    fs::create_directories(texts);
    const auto personalFile = [&](int n) { return vlm::test::readFile(program.app().AddFilePath(n)); };
    const std::string groups[3] = {personalFile(24), personalFile(25), personalFile(26)};
    const std::string tools = personalFile(18), toolBooks = personalFile(17), answers = personalFile(5);
    ASSERT_FALSE(tools.empty());
    auto appendices = CollectionAppendices(program.app());
    ASSERT_FALSE(appendices.empty()) << "the sample collection has appendices";
    const int installedBooks = program.app().g_nAllBooks - program.app().g_nLibraryBooks;
    const std::string fawaid = cp("دفتر الفوائد");
    std::map<int, std::string> restoredBefore;

    DesktopReset reset;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        // The installed books as their windows show them.
        std::map<int, ShownBook> shownBefore;
        bool fawaidInstalled = false;
        for (int b = program.app().g_nLibraryBooks + 1; b <= program.app().g_nAllBooks; ++b) {
            shownBefore[b] = OpenAndLook(program, b);
            fawaidInstalled = fawaidInstalled || program.app().g_aBookTable[static_cast<std::size_t>(b) - 1][1] == fawaid;
        }
        ASSERT_TRUE(fawaidInstalled) << "the sample collection has its book of pages, contents, commentary and footnotes";
        program.frame()->OnCloseAllWindows();
        Settle(50);
        const UserBook& mine = kBooks[run];
        const std::string stem = fs::path(mine.file).stem().string();
        fs::copy_file(vlm::test::resourcesFolder() + "/../samples/import/" + mine.file, texts + "/" + mine.file);
        const std::string note = "a note of run " + std::to_string(run + 1);
        // The first run's book names a file of its archive on its second
        // page: the next road must keep it there.
        const std::string mapText = "a map of the second page";
        const bool tagged = run == 0;
        if (tagged) {
            std::string text = vlm::test::readFile(texts + "/" + mine.file);
            const std::string word = cp("ومن آدابه");
            const auto at = text.find(word);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, word.size(), cp("ومن < ملحق = map.txt > آدابه < / ملحق = map.txt >"));
            vlm::test::writeFile(texts + "/" + mine.file, text);
            WriteArchive(texts + "/" + stem + ".zip", {{"note.txt", note}, {"map.txt", mapText}});
        } else {
            WriteArchive(texts + "/" + stem + ".zip", {{"note.txt", note}});
        }
        const int books = program.app().g_nAllBooks - program.app().g_nLibraryBooks;

        vlm::import::PersonalLibraryDesktop desktop;
        std::vector<std::string> started;
        desktop.startProgram = [&](const std::string& path, const std::vector<std::string>& args) {
            started.push_back(path);
            started.insert(started.end(), args.begin(), args.end());
            return true;
        };
        desktop.pageShown = [&](WizardPage page, QDialog& dialog) {
            if (page == WizardPage::Mode) {
                auto& mode = dynamic_cast<CKarbarD1&>(dialog);
                mode.OnAddToCollection();
                mode.OnAddFiles();
                mode.OnBnClickedNext();
            } else if (page == WizardPage::BookList) {
                auto& list = dynamic_cast<CKarbarD3_1&>(dialog);
                CKarbarData& karbar = vlm::import::wizardState(*program.frame());
                EXPECT_EQ(static_cast<int>(karbar.m_aRows.size()), books) << "the installed books are restored";
                BookTableKarbar row{};
                row[NameFile] = texts + "/" + mine.file;
                row[Molaf] = mine.file;
                row[FileMolhaq] = stem + ".zip";
                row[MasirFileMolhaq] = texts + "/" + stem + ".zip";
                row[NameKetab] = cp(mine.title);
                row[ZabanNo] = "1";
                row[GroupNo] = "5";
                row[Group] = cp("مذكرات");
                row[ShomareKetab] = std::to_string(karbar.m_aRows.size() + 1);
                karbar.m_aRows.push_back(row);
                list.FillList(0);
                list.OnBnClickedNext();
            } else if (page == WizardPage::Check) {
                auto& check = dynamic_cast<CKarbarD4_1&>(dialog);
                check.Button(CKarbarD4_1::IdCheck)->click();
                EXPECT_TRUE(check.Button(CKarbarD4_1::IdNext)->isEnabled());
                program.asker.push(vlm::kYes);
                check.Button(CKarbarD4_1::IdNext)->click();
            }
            if (dialog.isVisible()) {
                ADD_FAILURE() << "page " << static_cast<int>(page) << " stayed open";
                dialog.done(QDialog::Rejected);
            }
        };
        vlm::import::setPersonalLibraryDesktop(desktop);
        program.asker.push(vlm::kYes);  // message 93
        program.frame()->OnCommand(kAddBook);
        ASSERT_EQ(started.size(), 2u) << "the maker is started with its phrase";
        const std::string coding = program.app().m_folders.pathcoding;

        // The converted texts the maker is given, by file name.
        std::map<std::string, std::string> given;
        std::error_code listError;
        for (const auto& entry : fs::directory_iterator(coding + "input", listError))
            if (entry.path().extension() != ".zip") given[entry.path().filename().string()] = vlm::test::readFile(entry.path().string());

        program.program->End();
        program.program.reset();
        std::string errors;
        ASSERT_TRUE(runMakerAndWaitForRestart(program.folder.path(), {started[1]}, errors)) << errors;
        ASSERT_TRUE(program.Restart());
        Cvlm1App& app = program.app();
        ASSERT_TRUE(app.CollectionPresent);
        EXPECT_EQ(app.g_nAllBooks - app.g_nLibraryBooks, books + 1);

        // Every installed book opens as before.
        for (const auto& [b, before] : shownBefore) {
            SCOPED_TRACE("book " + std::to_string(b));
            const bool isFawaid = app.g_aBookTable[static_cast<std::size_t>(b) - 1][1] == fawaid;
            const std::string picture = "add_road_" + std::to_string(run + 1) + "_fawaid_arabic.png";
            ExpectSameBook(OpenAndLook(program, b, isFawaid ? picture.c_str() : nullptr), before);
            if (isFawaid) {
                EXPECT_EQ(before.pages.size(), 2u);
                EXPECT_EQ(before.contents.size(), 2u);
                EXPECT_TRUE(before.panes[1] && before.panes[2]) << "a commentary and a footnote";
                ASSERT_EQ(before.appendices.size(), 2u) << "the attachments pane lists each page";
                EXPECT_FALSE(before.appendices[0].empty() || before.appendices[1].empty()) << "appendices on both pages";
            }
            program.frame()->OnCloseAllWindows();
        }
        // Each book's pieces give back the text the maker was given; a book
        // restored once more gives the same text again.
        for (int b = app.g_nLibraryBooks + 1; b <= app.g_nAllBooks; ++b) {
            SCOPED_TRACE("book " + std::to_string(b));
            const std::string restored = RestoredText(app, b);
            // The book table keeps the file's name in capitals, in the
            // program's code; the file on disk has it in UTF-8.
            const std::string name = app.g_aBookTable[static_cast<std::size_t>(b) - 1][14];
            const auto text = std::find_if(given.begin(), given.end(), [&](const auto& file) {
                return QString::fromStdString(file.first).compare(app.CodeToUnicode(name), Qt::CaseInsensitive) == 0;
            });
            ASSERT_NE(text, given.end()) << "the maker was given the text of " << name;
            EXPECT_EQ(restored, text->second);
            if (restoredBefore.count(b)) {
                EXPECT_EQ(restored, restoredBefore[b]) << "restored again, unchanged";
            }
            restoredBefore[b] = restored;
        }

        // The personal groups once, as before.
        EXPECT_EQ(personalFile(24), groups[0]);
        EXPECT_EQ(personalFile(25), groups[1]);
        EXPECT_EQ(personalFile(26), groups[2]);

        // The stamps of this library's versions: the collection page takes it.
        const auto description = ParseCollectionDescription(personalFile(44));
        ASSERT_TRUE(description);
        EXPECT_EQ(StampText(description->dataStamp), StampOf(app.m_strDataVersion));
        EXPECT_EQ(StampText(description->codingStamp), StampOf(app.m_strCodingVersion));
        CollectionRefusal refusal;
        EXPECT_TRUE(ReadCollectionHead(app.AddFilePath(vlm::entry::kSignatureTable), &app.m_strCodingVersion, refusal)) << refusal.reason;

        // Every appendix stays with its book; the user's archive reached the new one.
        appendices.emplace(std::pair{books, std::string("note.txt")}, note);
        if (tagged) {
            appendices.emplace(std::pair{books, std::string("map.txt")}, mapText);
            // The new book lists its untagged file on its first page and the
            // tagged one on its second.
            const ShownBook added = OpenAndLook(program, app.g_nAllBooks);
            program.frame()->OnCloseAllWindows();
            ASSERT_EQ(added.appendices.size(), 2u);
            const auto lists = [](const std::vector<std::string>& page, const std::string& file) {
                return std::any_of(page.begin(), page.end(), [&](const std::string& row) { return row.substr(row.find(':') + 1) == file; });
            };
            EXPECT_TRUE(lists(added.appendices[0], "note.txt") && !lists(added.appendices[0], "map.txt"));
            EXPECT_TRUE(lists(added.appendices[1], "map.txt") && !lists(added.appendices[1], "note.txt"));
        }
        EXPECT_EQ(CollectionAppendices(app), appendices);

        // The tools and rulings data of the kept books.
        EXPECT_EQ(personalFile(18), tools);
        EXPECT_EQ(personalFile(17), toolBooks);
        EXPECT_EQ(personalFile(5), answers);

        // Nothing of this run piles up for the next.
        EXPECT_FALSE(fs::exists(coding + "shvnintr.fce"));
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(coding + "input", ec))
            ADD_FAILURE() << "left in the input folder: " << entry.path();
        for (const auto& entry : fs::directory_iterator(coding + "Restore", ec))
            ADD_FAILURE() << "left in the restore folder: " << entry.path();
        EXPECT_TRUE(fs::exists(texts + "/" + mine.file)) << "the user's own file stays";
        EXPECT_TRUE(fs::exists(texts + "/" + stem + ".zip"));
    }
    EXPECT_EQ(program.app().g_nAllBooks - program.app().g_nLibraryBooks, installedBooks + 2);
}

namespace {

bool ValidUtf8(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdString() == bytes;
}

// Every file name in folder is UTF-8, the system's encoding.
void ExpectUtf8Names(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(ValidUtf8(name)) << folder << " holds a name that is no UTF-8";
    }
}

std::string PngBytes() {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes.toStdString();
}

// The steps of one add road a test looks at or acts on.
struct AddRoadSteps {
    bool addToCollection = false;
    // The book list page: rows added or looked at.
    std::function<void(CKarbarD3_1&, CKarbarData&)> bookList;
    // The check page after Check ran; Next is pressed when it is enabled.
    std::function<void(CKarbarD4_1&)> checked;
    // The coding folder as the wizard leaves it for the maker.
    std::function<void()> handedOver;
};

// One add road: the mode page, the book list page, the check, Next; then
// the maker makes the collection and the next start installs it.
bool RunAddRoad(vlm::test::WiredProgram& program, const AddRoadSteps& steps) {
    DesktopReset reset;
    vlm::import::PersonalLibraryDesktop desktop;
    std::vector<std::string> started;
    desktop.startProgram = [&](const std::string& path, const std::vector<std::string>& args) {
        started.push_back(path);
        started.insert(started.end(), args.begin(), args.end());
        return true;
    };
    desktop.pageShown = [&](WizardPage page, QDialog& dialog) {
        if (page == WizardPage::Mode) {
            auto& mode = dynamic_cast<CKarbarD1&>(dialog);
            if (steps.addToCollection) mode.OnAddToCollection();
            else mode.OnReplaceCollection();
            mode.OnAddFiles();
            mode.OnBnClickedNext();
        } else if (page == WizardPage::BookList) {
            auto& list = dynamic_cast<CKarbarD3_1&>(dialog);
            if (steps.bookList) steps.bookList(list, vlm::import::wizardState(*program.frame()));
            list.FillList(0);
            list.OnBnClickedNext();
        } else if (page == WizardPage::Check) {
            auto& check = dynamic_cast<CKarbarD4_1&>(dialog);
            check.Button(CKarbarD4_1::IdCheck)->click();
            if (steps.checked) steps.checked(check);
            if (check.Button(CKarbarD4_1::IdNext)->isEnabled()) {
                program.asker.push(vlm::kYes);  // message 82
                check.Button(CKarbarD4_1::IdNext)->click();
            }
        }
        if (dialog.isVisible()) {
            ADD_FAILURE() << "page " << static_cast<int>(page) << " stayed open";
            dialog.done(QDialog::Rejected);
        }
    };
    vlm::import::setPersonalLibraryDesktop(desktop);
    program.asker.push(vlm::kYes);  // message 93: a collection is installed
    program.frame()->OnCommand(kAddBook);
    if (started.size() != 2) {
        ADD_FAILURE() << "the maker was not started";
        return false;
    }
    if (steps.handedOver) steps.handedOver();
    program.program->End();
    program.program.reset();
    std::string errors;
    if (!runMakerAndWaitForRestart(program.folder.path(), {started[1]}, errors)) {
        ADD_FAILURE() << errors;
        return false;
    }
    return program.Restart();
}

}  // namespace

// Tags closed the natural way, without their value, and a picture tag left
// open: the check with every fix on lists nothing for them and the books go
// in with every page, heading and footnote. A page a fix had to take out (it
// stood inside a verse closed after it) gets a line in the list though every
// fix is on, and blocks nothing.
TEST(CollectionMakerE2e, ATagClosedWithoutItsValueOrAPictureLeftOpenKeepsEveryPageHeadingAndFootnote) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    const int libraryBooks = program.app().g_nLibraryBooks;
    const std::string texts = program.folder.path() + "/my texts";
    fs::create_directories(texts);
    const auto book = [](const std::string& firstPage) {
        return cp("<صفحة>1</صفحة>\r\n<عنوان>الباب الأول</عنوان>\r\n" + firstPage +
                  "\r\n<صفحة>2</صفحة>\r\n<عنوان>الباب الثاني</عنوان>\r\n"
                  "كلام الصفحة الثانية<هامش>حاشية الصفحة الثانية</هامش>.\r\n"
                  "<صفحة>3</صفحة>\r\nخاتمة الكتاب<هامش>حاشية الخاتمة</هامش>.\r\n");
    };
    const struct {
        const char *file, *title;
        std::string text;
    } books[] = {
        {"plate.txt", "كتاب اللوحة", book("نص الصفحة الأولى <ملحق = plate.png>اللوحة</ملحق> وبعدها كلام.")},
        {"picture.txt", "كتاب الصورة", book("نص الصفحة الأولى <صورة = pic.png> وبعدها كلام.")},
        {"verse.txt", "كتاب الآية", cp("<صفحة>1</صفحة>\r\n<آية>أول الآية<صفحة>2</صفحة>آخرها</آية>\r\n")},
    };
    for (const auto& b : books) vlm::test::writeFile(texts + "/" + b.file, b.text);
    WriteArchive(texts + "/plate.zip", {{"plate.png", PngBytes()}});

    AddRoadSteps steps;
    steps.bookList = [&](CKarbarD3_1&, CKarbarData& karbar) {
        for (const auto& b : books) {
            BookTableKarbar row{};
            row[NameFile] = texts + "/" + b.file;
            row[Molaf] = b.file;
            if (std::string(b.file) == "plate.txt") {
                row[FileMolhaq] = "plate.zip";
                row[MasirFileMolhaq] = texts + "/plate.zip";
            }
            row[NameKetab] = cp(b.title);
            row[ZabanNo] = "1";
            row[GroupNo] = "5";
            row[Group] = cp("مذكرات");
            row[ShomareKetab] = std::to_string(karbar.m_aRows.size() + 1);
            karbar.m_aRows.push_back(row);
        }
    };
    steps.checked = [&](CKarbarD4_1& check) {
        // One line: the verse's page; nothing of the first two books.
        ASSERT_EQ(check.Results().GetItemCount(), 1);
        EXPECT_EQ(check.Results().GetItemText(0, 1), texts + "/verse.txt");
        EXPECT_NE(check.Results().GetItemText(0, 2).find(cp("صفحة")), std::string::npos);
        EXPECT_EQ(check.Results().GetItemText(0, 3), program.app().UiString(vlm::ui_string::kWarning));
        EXPECT_TRUE(check.Button(CKarbarD4_1::IdNext)->isEnabled());
        QApplication::processEvents();
        EXPECT_TRUE(check.grab().save(vlm::test::screenshotPath(QStringLiteral("check_page_lost_page_arabic.png"))));
    };
    ASSERT_TRUE(RunAddRoad(program, steps));
    ASSERT_TRUE(program.app().CollectionPresent);

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(books[i].file);
        const std::string picture = std::string("closing_tags_") + std::to_string(i + 1) + "_arabic.png";
        const ShownBook shown = OpenAndLook(program, libraryBooks + 1 + i, picture.c_str());
        program.frame()->OnCloseAllWindows();
        EXPECT_EQ(shown.pages, (std::vector<std::string>{"1", "2", "3"}));
        ASSERT_EQ(shown.contents.size(), 2u);
        EXPECT_NE(shown.contents[0], shown.contents[1]) << "the headings are on pages of their own";
        EXPECT_TRUE(shown.panes[2]) << "the footnote pane has text";
        EXPECT_NE(shown.parts[2].find(cp("حاشية الخاتمة")), std::string::npos);
        EXPECT_EQ(shown.parts[0].find("\x8B " + cp("صفحة")), std::string::npos) << "no page tag was made harmless";
        EXPECT_NE(shown.parts[0].find(cp("خاتمة الكتاب")), std::string::npos);
    }
    // The attachment closed without its value names its file on its page.
    const ShownBook plate = OpenAndLook(program, libraryBooks + 1);
    program.frame()->OnCloseAllWindows();
    EXPECT_EQ(plate.parts[0].find('\x8B'), std::string::npos) << "no tag was made harmless";
    ASSERT_FALSE(plate.appendices.empty());
    EXPECT_TRUE(std::any_of(plate.appendices[0].begin(), plate.appendices[0].end(), [](const std::string& row) {
        return row.substr(row.find(':') + 1) == "plate.png";
    }));
}

// A user's own file with an Arabic name, chosen in the record editor, goes
// through the check and the add road twice: every name the roads write on
// disk is UTF-8 (the converted copy, the restored text of the second road),
// the wizard's tables, its descriptor and the installed book table hold the
// name in the program's code, and the editor shows the Arabic name, also
// for the book restored by the second road.
TEST(CollectionMakerE2e, AnArabicFileNameIsUtf8OnDiskAndInTheProgramsCodeInTheTables) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    const int libraryBooks = program.app().g_nLibraryBooks;
    const std::string texts = program.folder.path() + "/my texts";
    fs::create_directories(texts);
    const std::string name = "كتاب_النخيل.txt", stored = "كتاب_النخيل.TXT";
    fs::copy_file(vlm::test::resourcesFolder() + "/../samples/import/arabic-cp1256.txt", texts + "/" + name);
    WriteArchive(texts + "/كتاب_النخيل.zip", {{"note.txt", "a note"}});
    const std::string coding = program.app().m_folders.pathcoding;
    vlm::import::BookListContext context;

    // The tables the wizard hands over hold the paths in the program's code.
    const auto expectHandedOverInCode = [&](const std::string& file) {
        ExpectUtf8Names(coding + "input");
        const std::string path = coding + "input/" + file;
        EXPECT_TRUE(fs::is_regular_file(path)) << "the converted copy, named on disk in UTF-8";
        // The book table names the file the user chose, the descriptor the copy made of it.
        const std::string chosen = texts + "/" + name;
        for (const auto& [table, named] : {std::pair{"data/add_F1012", chosen}, std::pair{"shvnintr.fce", path}}) {
            const std::string bytes = vlm::test::readFile(coding + table);
            EXPECT_NE(bytes.find(cp(named)), std::string::npos) << table << " holds the path in the program's code";
            EXPECT_EQ(bytes.find(named), std::string::npos) << table << " holds no UTF-8";
        }
    };
    const auto expectInstalled = [&] {
        ASSERT_TRUE(program.app().CollectionPresent);
        const std::string table = vlm::test::readFile(program.app().AddFilePath(vlm::entry::kBooksInf));
        EXPECT_NE(table.find(cp(stored)), std::string::npos) << "the installed book table";
        EXPECT_EQ(table.find("كتاب_النخيل"), std::string::npos);
        const ShownBook shown = OpenAndLook(program, libraryBooks + 1);
        program.frame()->OnCloseAllWindows();
        EXPECT_EQ(shown.pages.size(), 2u);
    };

    AddRoadSteps first;
    first.bookList = [&](CKarbarD3_1& list, CKarbarData& karbar) {
        karbar.m_EditRow = {};
        karbar.m_bEditing = false;
        CKarbarD3_2 editor(karbar, context, &list);
        editor.ensureInitialised();
        ASSERT_TRUE(editor.TakeTextFile(texts + "/" + name));
        EXPECT_EQ(editor.edit(NameFile)->wideText(), QString::fromStdString(texts + "/" + name));
        EXPECT_EQ(editor.edit(Molaf)->wideText(), QString::fromStdString(name));
        editor.edit(NameKetab)->SetWideText(QStringLiteral("كتاب النخيل"));
        editor.edit(NameMoalef)->SetWideText(QStringLiteral("مؤلف"));
        editor.edit(ShomareKetab)->SetWideText(QStringLiteral("1"));
        editor.combo(CKarbarD3_2::IdGroupCombo)->setCurrentIndex(4);
        editor.combo(CKarbarD3_2::IdLanguageCombo)->setCurrentIndex(1);
        editor.combo(CKarbarD3_2::IdRealPageCombo)->setCurrentIndex(0);
        editor.OnBnClickedOk();
        ASSERT_EQ(editor.result(), QDialog::Accepted);
        EXPECT_EQ(karbar.m_EditRow[Molaf], cp(name));
        karbar.m_aRows.push_back(karbar.m_EditRow);
    };
    first.checked = [](CKarbarD4_1& check) { EXPECT_TRUE(check.Button(CKarbarD4_1::IdNext)->isEnabled()); };
    first.handedOver = [&] { expectHandedOverInCode(name); };
    ASSERT_TRUE(RunAddRoad(program, first));
    expectInstalled();

    // The second road restores the book: named on disk in UTF-8, shown by
    // the editor as the user sees it.
    AddRoadSteps second;
    second.addToCollection = true;
    second.bookList = [&](CKarbarD3_1& list, CKarbarData& karbar) {
        const std::string restore = karbar.m_strRestoreFolder;
        ExpectUtf8Names(restore);
        EXPECT_TRUE(fs::is_regular_file(restore + stored));
        EXPECT_TRUE(fs::is_regular_file(restore + "كتاب_النخيل.zip"));
        ASSERT_EQ(karbar.m_aRows.size(), 1u);
        EXPECT_EQ(karbar.m_aRows[0][Molaf], cp(stored));
        EXPECT_EQ(karbar.m_aRows[0][NameFile], restore + stored);
        karbar.m_EditRow = karbar.m_aRows[0];
        karbar.m_bEditing = true;
        karbar.m_nEditIndex = 0;
        CKarbarD3_2 editor(karbar, context, &list);
        editor.ensureInitialised();
        EXPECT_EQ(editor.edit(NameFile)->wideText(), QString::fromStdString(restore + stored));
        EXPECT_EQ(editor.edit(Molaf)->wideText(), QString::fromStdString(stored));
        editor.resize(editor.sizeHint());
        editor.show();
        QApplication::processEvents();
        EXPECT_TRUE(editor.grab().save(vlm::test::screenshotPath(QStringLiteral("book_editor_restored_arabic.png"))));
        editor.hide();
        karbar.m_bEditing = false;
    };
    second.handedOver = [&] { expectHandedOverInCode(stored); };
    ASSERT_TRUE(RunAddRoad(program, second));
    expectInstalled();
}
