// The add road keeps what the user made on the books it keeps. A comment, a
// card and a favourite on each personal book and one comment on a library
// book; the first road takes the collection's first book out (the second
// moves into its number) and adds one of the user's own; the second road
// changes the text of the book that moved and adds another. After each road
// and its restart the notes of the kept books are there at their books' new
// numbers (the comments page describes them with their book), those of the
// book taken out or changed are gone, and the start that installed the
// collection told how many went, once; the library's comment stays and so
// does the Options' "Most open books".
#include "app/core/command_numbers.h"
#include "app/core/data_file_entries.h"
#include "app/core/message_numbers.h"
#include "app/core/removal_journal_path.h"
#include "app/core/tree_file.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/new_edit.h"
#include "frame/core/collection_removal.h"
#include "frame/core/removal_journal.h"
#include "frame/ui/main_frame.h"
#include "import/core/book_list_rows.h"
#include "import/core/karbar_data.h"
#include "import/ui/karbar_d1.h"
#include "import/ui/karbar_d3_1.h"
#include "import/ui/karbar_d3_2.h"
#include "import/ui/karbar_d4_1.h"
#include "import/ui/personal_library_commands.h"
#include "navigation/ui/comment_page.h"
#include "navigation/ui/tools_sheet.h"
#include "notes/core/card_key.h"
#include "notes/core/comment_file.h"
#include "notes/core/favorites_file.h"
#include "app/core/safe_write.h"
#include "platform/asker.h"
#include "platform/ini_file.h"
#include "platform/system_message.h"
#include "program/program.h"
#include "tests/e2e/book_window_opening.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/wired_program.h"
#include "tests/frame/earlier_removal_journal.h"
#include "tests/support/screenshot.h"
#include "tools/builder/code_page.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>

#include <sys/wait.h>
#include <unistd.h>

using namespace vlm::command;
using namespace vlm::import;

namespace {

namespace fs = std::filesystem;

std::string cp(const std::string& utf8) { return *vlm::builder::encodeUtf8(vlm::builder::codePage1256(), utf8); }

struct DesktopReset {
    ~DesktopReset() { vlm::import::setPersonalLibraryDesktop({}); }
};

// What the user made, by the book it is on: a comment, a card and a favourite
// on each book named, with texts that tell them apart.
struct Notes {
    std::map<std::string, std::uint32_t> comments, cards, favourites;  // text -> book
    std::vector<std::string> repeated;  // texts found more than once
};

// The files the notes are kept in, and the comments' data-version stamp.
struct NoteFiles {
    explicit NoteFiles(const vlm::test::WiredProgram& program)
        : comments(program.userFile(vlm::entry::kComments)), subjects(program.userFile(vlm::entry::kSubjectTree)),
          favourites(program.userFile(vlm::entry::kFavorites)), stamp(program.app().m_strMergeVersion) {}
    std::string comments, subjects, favourites, stamp;
};

void WriteNotes(const NoteFiles& files, const std::map<std::string, std::uint32_t>& onBooks) {
    std::vector<vlm::notes::Comment> comments;
    std::vector<_Memhold> nodes = {{"", 1, 1, "My subject"}};
    std::vector<vlm::notes::Favorite> favourites;
    for (const auto& [name, book] : onBooks) {
        comments.push_back({book, 0, 0, 3, "comment on " + name});
        nodes.push_back({*vlm::notes::formatCardKey({static_cast<int>(book), 3, 0, 3, 9}), 2, 0, "card on " + name});
        favourites.push_back({book, 3, "favourite on " + name});
    }
    vlm::test::writeFile(files.comments, vlm::notes::serializeCommentFile(comments, files.stamp));
    vlm::test::writeFile(files.subjects, vlm::WriteTreeNodes(nodes, vlm::kTreeKeyLength));
    vlm::test::writeFile(files.favourites, vlm::notes::serializeFavoritesFile(favourites));
}

Notes ReadNotes(const NoteFiles& files) {
    Notes n;
    const auto note = [&n](std::map<std::string, std::uint32_t>& into, const std::string& text, std::uint32_t book) {
        if (!into.emplace(text, book).second) n.repeated.push_back(text);
    };
    for (const auto& c :
         vlm::notes::parseCommentFile(vlm::test::readFile(files.comments)).value_or(std::vector<vlm::notes::Comment>{}))
        note(n.comments, c.text, c.book);
    std::vector<_Memhold> nodes;
    EXPECT_EQ(vlm::ReadTreeNodes(vlm::test::readFile(files.subjects), vlm::kTreeKeyLength, nodes, "subjects"), std::nullopt);
    for (const _Memhold& node : nodes)
        if (const auto key = vlm::notes::parseCardKey(node.key)) note(n.cards, node.text, static_cast<std::uint32_t>(key->book));
    for (const auto& f : vlm::notes::parseFavoritesFile(vlm::test::readFile(files.favourites))
                             .value_or(std::vector<vlm::notes::Favorite>{}))
        note(n.favourites, f.title, f.book);
    return n;
}

Notes Expected(const std::map<std::string, std::uint32_t>& onBooks) {
    Notes n;
    for (const auto& [name, book] : onBooks) {
        n.comments["comment on " + name] = book;
        n.cards["card on " + name] = book;
        n.favourites["favourite on " + name] = book;
    }
    return n;
}

void ExpectNotes(const Notes& got, const Notes& want) {
    EXPECT_EQ(got.comments, want.comments);
    EXPECT_EQ(got.cards, want.cards);
    EXPECT_EQ(got.favourites, want.favourites);
    EXPECT_EQ(got.repeated, want.repeated) << "a note is kept twice";
}

// The wizard's book list on the add road: the restored books, changed as the
// test asks, and one of the user's own files added.
struct BookListChange {
    int deleteRow = -1;  // a restored book the user takes out
    int changeRow = -1;  // a restored book whose text the user changes
    std::string ownFile, ownTitle;
};

// A restored book the user edits in the book editor: the words (UTF-8) added
// to its title and the number that moves it behind the user's new book.
struct Retitle {
    int row = -1;
    std::string titleAdded, number;
};

// The list item that shows the row of the wizard's rows.
int ItemOfRow(CKarbarD3_1& list, int row) {
    CListCtrlEx* items = list.list();
    for (int r = 0; r < items->GetItemCount(); ++r)
        if (items->GetItemText(r, vlm::import::kRowIndexColumn) == std::to_string(row)) return r;
    return -1;
}

// Edit on the row's item, and in the book editor the title and the number
// changed, then OK.
void EditTitleAndNumber(CKarbarD3_1& list, int row, const std::string& titleAdded, const std::string& number) {
    const int item = ItemOfRow(list, row);
    ASSERT_GE(item, 0);
    list.list()->Rows().SelectOnly(item);
    list.list()->Rows().SetFocus(item);
    bool edited = false;
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<CKarbarD3_2*>(QApplication::activeModalWidget());
        if (!editor) return;
        CNewEdit* title = editor->edit(NameKetab);
        title->SetWideText(title->wideText() + QString::fromUtf8(titleAdded));
        editor->edit(ShomareKetab)->SetWideText(QString::fromStdString(number));
        editor->OnBnClickedOk();
        edited = !editor->isVisible();
        if (editor->isVisible()) editor->reject();
    });
    list.OnBnClickedEditRecord();
    EXPECT_TRUE(edited) << "the book editor took the changed title";
}

// Walks the wizard of the add road from the Add Book command to the close of
// the program; the phrase the collection maker is started with in phrase.
void WalkTheWizard(vlm::test::WiredProgram& program, const BookListChange& change, std::string& phrase,
                   const Retitle& retitle = {}) {
    const std::string texts = program.folder.path() + "/my texts";
    fs::create_directories(texts);
    fs::copy_file(vlm::test::resourcesFolder() + "/../samples/import/" + change.ownFile, texts + "/" + change.ownFile);
    std::vector<std::string> started;
    vlm::import::PersonalLibraryDesktop desktop;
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
            if (change.changeRow >= 0) {
                const std::string restored = karbar.m_aRows[static_cast<std::size_t>(change.changeRow)][NameFile];
                vlm::test::writeFile(restored, vlm::test::readFile(restored) + "\r\nA line the user added.\r\n");
            }
            if (retitle.row >= 0) EditTitleAndNumber(list, retitle.row, retitle.titleAdded, retitle.number);
            if (change.deleteRow >= 0) {
                CListCtrlEx* rows = list.list();
                const int row = ItemOfRow(list, change.deleteRow);
                ASSERT_GE(row, 0);
                rows->Rows().SelectOnly(row);
                program.asker.push(vlm::kYes);  // the list's delete question
                list.OnBnClickedDeleteRecord();
                EXPECT_EQ(karbar.m_aRows.size(), 1u) << "the restored book is taken out";
            }
            BookTableKarbar row{};
            row[NameFile] = texts + "/" + change.ownFile;
            row[Molaf] = change.ownFile;
            row[NameKetab] = cp(change.ownTitle);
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

    phrase = started[1];
    program.program->End();
    program.program.reset();
}

// Walks the add road from the Add Book command to the restart the collection
// maker runs; the restart's standard error (the messages it showed) in shown.
void WalkTheAddRoad(vlm::test::WiredProgram& program, const BookListChange& change, std::string& shown,
                    const Retitle& retitle = {}) {
    std::string phrase;
    WalkTheWizard(program, change, phrase, retitle);
    if (::testing::Test::HasFatalFailure()) return;
    QProcess maker;
    vlm::test::prepareProgramProcess(maker, program.folder.path());
    maker.start(VLM_MAKER, {QString::fromStdString(phrase)});
    ASSERT_TRUE(vlm::test::closeWhenReady(maker, program.folder.path(), shown, 120)) << shown;
}

// The messages of number n a run showed: their texts.
std::vector<std::string> MessagesShown(const std::string& errors, int n) {
    std::vector<std::string> texts;
    const std::string head = "velmora2: message " + std::to_string(n) + ": ";
    for (std::size_t at = errors.find(head); at != std::string::npos; at = errors.find(head, at + 1)) {
        const std::size_t begin = at + head.size();
        // The text may hold "\r\n" lines of its own; the record ends at a bare "\n".
        std::size_t end = begin;
        while ((end = errors.find('\n', end)) != std::string::npos && end > 0 && errors[end - 1] == '\r') ++end;
        texts.push_back(errors.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    }
    return texts;
}

// The comments page as the user opens it (Ctrl+J): each row's description.
std::vector<std::string> CommentRows(vlm::test::WiredProgram& program, const char* screenshot) {
    EXPECT_TRUE(program.frame()->OnCommand(kComments));
    QApplication::processEvents();
    auto* dock = static_cast<vlm::nav::ToolsSheetDock*>(program.frame()->ToolsDock());
    CComment* page = dock->commentPage();
    std::vector<std::string> rows;
    for (int r = 0; r < page->list()->GetItemCount(); ++r) rows.push_back(page->list()->GetItemText(r, 3));
    EXPECT_TRUE(vlm::test::saveScreenshot(dock, QString::fromLatin1(screenshot)));
    return rows;
}

bool AnyRowNames(const std::vector<std::string>& rows, const std::string& title) {
    return std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.find(title) != std::string::npos; });
}

// Walks the add road from the Add Book command to the collection maker's
// end. A copy of the maker beside no program starts none, so the installing
// start is the test's to run.
void MakeTheRoadsCollection(vlm::test::WiredProgram& program) {
    const std::string folder = program.folder.path();
    std::string phrase;
    WalkTheWizard(program, {0, -1, "arabic-cp1256.txt", "آداب طالب العلم"}, phrase);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::string makerCopy = folder + "/../" + fs::path(folder).filename().string() + "-maker/vlm2Shvn";
    fs::create_directories(fs::path(makerCopy).parent_path());
    fs::copy_file(VLM_MAKER, makerCopy, fs::copy_options::overwrite_existing);
    QProcess maker;
    vlm::test::prepareProgramProcess(maker, folder);
    maker.start(QString::fromStdString(makerCopy), {QString::fromStdString(phrase)});
    ASSERT_TRUE(maker.waitForFinished(120000));
    fs::remove_all(fs::path(makerCopy).parent_path());
    ASSERT_EQ(vlm::test::readFile(folder + "/user/F5022").substr(0, 2), std::string("\0\x01", 2))
        << "the installation is asked for";
}

// The installing start on folder in a child process, ended at the count-th
// report of step (of any step when step is null): true when it ended there,
// false when it got past the removal first.
bool KilledInTheInstallingStart(const std::string& folder, const char* step, int count) {
    static const char* killStep = nullptr;
    static int killCount = 0, seen = 0;
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        killStep = step;
        killCount = count;
        seen = 0;
        vlm::setRewriteStepHook([](const char* s) {
            if ((!killStep || std::strcmp(s, killStep) == 0) && ++seen == killCount) ::_exit(0);
            // The installation and the rest of the start are no part of these tests.
            if (std::strcmp(s, "removal purge byte cleared") == 0) ::_exit(3);
        });
        vlm::ScriptedAsker asker;
        vlm::program::ProgramOptions run;
        run.folder = folder;
        run.asker = &asker;
        auto started = vlm::program::BuildProgram(run);
        if (started) started->Start();
        ::_exit(3);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}


}  // namespace

TEST(AddRoadNotesE2e, TheBooksTheRoadKeepsKeepTheirNotesAndTheOptionsStay) {
    vlm::test::WiredProgram program("english");
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.app().CollectionPresent);
    const std::uint32_t L = static_cast<std::uint32_t>(program.app().g_nLibraryBooks);
    ASSERT_EQ(program.app().g_nAllBooks - program.app().g_nLibraryBooks, 2) << "the sample collection's two books";
    const auto title = [&](std::uint32_t book) { return program.app().g_aBookTable[book - 1][1]; };
    const std::string first = title(L + 1), second = title(L + 2);
    DesktopReset reset;

    // The notes, and the Options' "Most open books" at 10 (the close writes it).
    const NoteFiles files(program);
    program.program->End();
    program.program.reset();
    WriteNotes(files, {{"library", 2}, {"first", L + 1}, {"second", L + 2}});
    ASSERT_TRUE(program.Restart());
    ASSERT_NE(program.app().m_settings.g_nMaxOpenBooks, 10);
    program.app().m_settings.g_nMaxOpenBooks = 10;
    // A library book's window under the maximised window of the book the road takes out.
    ASSERT_TRUE(vlm::test::openBook(program, 2));
    ASSERT_TRUE(vlm::test::openBook(program, static_cast<int>(L + 1)));

    // The first road takes the first book out and adds one of the user's.
    std::string shown;
    WalkTheAddRoad(program, {0, -1, "arabic-cp1256.txt", "آداب طالب العلم"}, shown);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(MessagesShown(shown, 166).size(), 1u) << shown;
    ASSERT_TRUE(program.Restart());
    Cvlm1App& app = program.app();
    ASSERT_EQ(app.g_nAllBooks - app.g_nLibraryBooks, 2);
    EXPECT_EQ(title(L + 1), second) << "the second book moved into the first one's number";
    ExpectNotes(ReadNotes(files), Expected({{"library", 2}, {"second", L + 1}}));
    const auto counted = MessagesShown(shown, 166);
    ASSERT_FALSE(counted.empty());
    EXPECT_EQ(counted[0].substr(counted[0].size() - 3), "\r\n3") << "a comment, a card and a favourite went";
    EXPECT_EQ(app.m_settings.g_nMaxOpenBooks, 10) << "the Options stay";
    // The window under the one that went comes back on top, maximised as it was shown.
    CSplitfrm* window = program.frame()->ActiveBookFrame();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->m_nBook, 2);
    EXPECT_TRUE(window->parentWidget()->isMaximized());
    std::vector<std::string> rows = CommentRows(program, "add_road_comments_1_english.png");
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_TRUE(AnyRowNames(rows, second)) << "the kept comment is described with its book";
    EXPECT_FALSE(AnyRowNames(rows, first));

    // Notes on the user's new book; the second road changes the text of the
    // book that moved and adds another of the user's books.
    program.program->End();
    program.program.reset();
    WriteNotes(files, {{"library", 2}, {"second", L + 1}, {"own", L + 2}});
    ASSERT_TRUE(program.Restart());
    const std::string own = title(L + 2);
    WalkTheAddRoad(program, {-1, 0, "arabic-utf16.txt", "ورقة التجربة"}, shown);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(program.Restart());
    ASSERT_EQ(program.app().g_nAllBooks - program.app().g_nLibraryBooks, 3);
    EXPECT_EQ(title(L + 2), own);
    ExpectNotes(ReadNotes(files), Expected({{"library", 2}, {"own", L + 2}}));
    const auto countedAgain = MessagesShown(shown, 166);
    ASSERT_EQ(countedAgain.size(), 1u) << shown;
    EXPECT_EQ(countedAgain[0].substr(countedAgain[0].size() - 3), "\r\n3") << "the changed book's notes went";
    EXPECT_EQ(program.app().m_settings.g_nMaxOpenBooks, 10);
    rows = CommentRows(program, "add_road_comments_2_english.png");
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_TRUE(AnyRowNames(rows, own));
}

// A kept book the user retitled (and numbered behind the new one) in the
// book editor keeps its notes: the road follows it by the book its row came
// from, not by its title. The book whose text the user changed in the same
// road still loses its notes, and the start says how many went.
TEST(AddRoadNotesE2e, ARetitledBookKeepsItsNotesAndAChangedTextStillLosesThem) {
    vlm::test::WiredProgram program("english");
    ASSERT_TRUE(program.started());
    const std::uint32_t L = static_cast<std::uint32_t>(program.app().g_nLibraryBooks);
    ASSERT_EQ(program.app().g_nAllBooks - program.app().g_nLibraryBooks, 2) << "the sample collection's two books";
    const auto title = [&](std::uint32_t book) { return program.app().g_aBookTable[book - 1][1]; };
    const std::string first = title(L + 1), second = title(L + 2);
    DesktopReset reset;
    const NoteFiles files(program);
    program.program->End();
    program.program.reset();
    WriteNotes(files, {{"library", 2}, {"first", L + 1}, {"second", L + 2}});
    ASSERT_TRUE(program.Restart());

    std::string shown;
    WalkTheAddRoad(program, {-1, 1, "arabic-cp1256.txt", "آداب طالب العلم"}, shown, {0, " الجديد", "9"});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(program.Restart());
    ASSERT_EQ(program.app().g_nAllBooks - program.app().g_nLibraryBooks, 3);
    EXPECT_EQ(title(L + 3), first + cp(" الجديد")) << "the retitled book comes last";
    ExpectNotes(ReadNotes(files), Expected({{"library", 2}, {"first", L + 3}}));
    const auto counted = MessagesShown(shown, 166);
    ASSERT_EQ(counted.size(), 1u) << shown;
    EXPECT_EQ(counted[0].substr(counted[0].size() - 3), "\r\n3") << "only the changed book's notes went";
    const std::vector<std::string> rows = CommentRows(program, "add_road_comments_retitled_english.png");
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_TRUE(AnyRowNames(rows, first + cp(" الجديد"))) << "the kept comment is described with its new title";
    EXPECT_FALSE(fs::exists(program.app().m_folders.pathcoding + "data")) << "nothing of the road is left behind";
}

// The start that installs what the maker made, cut short at any moment of
// its removal or right after it, before the installation (a kill, a power
// cut): the next start finishes it, the notes of the kept book are at its
// new number once (not renumbered a second time), the count of what went
// survives the kill and is told once, and the Options stay.
TEST(AddRoadNotesE2e, AnInstallingStartCutShortAtAnyMomentKeepsTheNotesOnce) {
    vlm::test::WiredProgram program("english");
    ASSERT_TRUE(program.started());
    const std::uint32_t L = static_cast<std::uint32_t>(program.app().g_nLibraryBooks);
    const NoteFiles files(program);
    const std::string folder = program.folder.path();
    DesktopReset reset;
    program.program->End();
    program.program.reset();
    WriteNotes(files, {{"library", 2}, {"first", L + 1}, {"second", L + 2}});
    ASSERT_TRUE(program.Restart());
    program.app().m_settings.g_nMaxOpenBooks = 10;

    MakeTheRoadsCollection(program);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::string saved = folder + "-before";
    fs::copy(folder, saved, fs::copy_options::recursive);

    const Notes expected = Expected({{"library", 2}, {"second", L + 1}});
    for (int n = 1;; ++n) {
        SCOPED_TRACE("cut short at step " + std::to_string(n));
        fs::remove_all(folder);
        fs::copy(saved, folder, fs::copy_options::recursive);
        const bool ranThrough = !KilledInTheInstallingStart(folder, nullptr, n);
        if (!ranThrough) {
            // The next start finishes the installation.
            const std::size_t askedBefore = program.asker.asked().size();
            ASSERT_TRUE(program.Restart());
            ExpectNotes(ReadNotes(files), expected);
            EXPECT_EQ(program.app().m_settings.g_nMaxOpenBooks, 10);
            std::vector<std::string> told;
            const auto asked = program.asker.asked();
            for (std::size_t i = askedBefore; i < asked.size(); ++i)
                if (asked[i].number == 166) told.push_back(asked[i].firstText);
            EXPECT_EQ(told, std::vector<std::string>{"3"}) << "told once, with the count the kill did not lose";
            program.program->End();
            program.program.reset();
        }
        if (ranThrough) break;
        ASSERT_LT(n, 200);
    }
    fs::remove_all(saved);
}

// Answers as a close of the program that comes while the damaged-journal
// question is up: the close, not the user, ends the question.
class CloseWhileTheJournalQuestionIsUp : public vlm::Asker {
public:
    int ask(const vlm::AskRequest& r) override {
        asked.push_back(r.number);
        if (r.number == vlm::message::kRemovalJournalDamaged) vlm::setCloseAsked([](const std::string&) {});
        return vlm::kCancel;
    }
    std::vector<int> asked;
};

// The installing start killed right after each file it renumbered, and its
// journal then damaged on the disk. The next start asks once, in the
// interface language, naming the journal, before it touches anything. No
// leaves every file as the kill left it, the collection still installed,
// and the library opens; a close of the program while the question is up
// decides nothing (the question comes again); Yes ends the road with every
// card, comment and favourite on its book once and the count of those that
// went told once.
TEST(AddRoadNotesE2e, ADamagedJournalWaitsForTheUserAndTheWayOnKeepsEveryNoteOnce) {
    vlm::test::WiredProgram program("english");
    ASSERT_TRUE(program.started());
    const std::uint32_t L = static_cast<std::uint32_t>(program.app().g_nLibraryBooks);
    const auto title = [&](std::uint32_t book) { return program.app().g_aBookTable[book - 1][1]; };
    const std::string first = title(L + 1), second = title(L + 2);
    const NoteFiles files(program);
    const std::string folder = program.folder.path();
    const std::string status = folder + "/user/F5022", journal = status + ".removal";
    const std::string writeState = program.app().FilePath(vlm::entry::kWriteState);
    DesktopReset reset;
    program.program->End();
    program.program.reset();
    WriteNotes(files, {{"library", 2}, {"first", L + 1}, {"second", L + 2}});
    ASSERT_TRUE(program.Restart());
    std::vector<std::string> collection;
    for (const std::string& p : program.app().AddFileTable)
        if (fs::exists(p)) collection.push_back(p);
    ASSERT_FALSE(collection.empty());

    MakeTheRoadsCollection(program);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::string saved = folder + "-before", killedState = folder + "-killed";
    fs::copy(folder, saved, fs::copy_options::recursive);
    const auto putBack = [&folder](const std::string& from) {
        fs::remove_all(folder);
        fs::copy(from, folder, fs::copy_options::recursive);
    };

    std::vector<std::string> boxes;
    vlm::setSystemMessageHook([&](const std::string&, const std::string& text) { boxes.push_back(text); });
    struct HookReset {
        ~HookReset() { vlm::setSystemMessageHook({}); }
    } hookReset;
    struct Damage {
        const char* name;
        void (*apply)(const std::string& path, const std::string& whole);
    };
    const Damage damages[] = {
        {"emptied", [](const std::string& path, const std::string&) { vlm::test::writeFile(path, {}); }},
        {"cut in half",
         [](const std::string& path, const std::string& whole) { vlm::test::writeFile(path, whole.substr(0, whole.size() / 2)); }},
        {"a byte changed",
         [](const std::string& path, const std::string& whole) {
             std::string changed = whole;
             changed[changed.size() / 2] ^= 0x01;
             vlm::test::writeFile(path, changed);
         }},
        {"without its check line",
         [](const std::string& path, const std::string& whole) {
             const std::string lines = whole.substr(0, whole.size() - 1);
             vlm::test::writeFile(path, lines.substr(0, lines.rfind('\n') + 1));
         }},
        {"grown to 4 GiB", [](const std::string& path, const std::string&) { fs::resize_file(path, 4ull << 30); }},
    };
    const auto noteBytes = [&] {
        return std::vector<std::string>{vlm::test::readFile(files.comments), vlm::test::readFile(files.subjects),
                                        vlm::test::readFile(files.favourites)};
    };
    // The questions a start asked, from askedBefore on.
    const auto askedSince = [&program](std::size_t askedBefore) {
        const auto asked = program.asker.asked();
        return std::vector<vlm::AskRequest>(asked.begin() + static_cast<std::ptrdiff_t>(askedBefore), asked.end());
    };
    const Notes expected = Expected({{"library", 2}, {"second", L + 1}});
    int killed = 0;
    bool closeTried = false;
    for (int k = 1;; ++k) {
        SCOPED_TRACE("killed after file " + std::to_string(k) + " was renumbered");
        putBack(saved);
        if (!KilledInTheInstallingStart(folder, "removal file renamed", k)) break;
        ++killed;
        ASSERT_TRUE(fs::exists(journal));
        const std::string whole = vlm::test::readFile(journal);
        const std::vector<std::string> afterKill = noteBytes();
        fs::remove_all(killedState);
        fs::copy(folder, killedState, fs::copy_options::recursive);
        for (const Damage& d : damages) {
            SCOPED_TRACE(std::string("the journal ") + d.name);
            putBack(killedState);
            d.apply(journal, whole);
            // The kill cut a file's write short: a start offers its restore
            // first (the list of files, numbered 0), once. Nothing is restored:
            // the renumbered file is whole. Then the journal's question, once,
            // with no other box naming the journal; after the removal's end
            // only the count of the notes that went (166) may follow.
            const auto answerTheKilledWrite = [&] {
                const std::string bytes = vlm::test::readFile(writeState);
                if (bytes.find_first_not_of('\0') == std::string::npos) return std::vector<int>{};
                program.asker.push(vlm::kCancel);
                return std::vector<int>{0};
            };
            const auto expectAskedOnce = [&](const std::vector<vlm::AskRequest>& asked, std::vector<int> expected) {
                expected.push_back(vlm::message::kRemovalJournalDamaged);
                std::vector<int> numbers;
                for (const vlm::AskRequest& r : asked)
                    if (r.number != 166) numbers.push_back(r.number);
                ASSERT_EQ(numbers, expected);
                EXPECT_EQ(asked[expected.size() - 1].shownName, journal);
                EXPECT_EQ(boxes, std::vector<std::string>{}) << "no other box names it";
            };

            // No: the library opens with the collection still installed, and nothing moved.
            boxes.clear();
            std::size_t askedBefore = program.asker.asked().size();
            std::vector<int> before = answerTheKilledWrite();
            program.asker.push(vlm::kNo);
            ASSERT_TRUE(program.Restart()) << "the library opens while the removal waits";
            expectAskedOnce(askedSince(askedBefore), before);
            EXPECT_EQ(program.app().CollectionPresent, 1);
            EXPECT_EQ(program.app().g_nAllBooks - program.app().g_nLibraryBooks, 2);
            EXPECT_EQ(title(L + 1), first) << "the installed collection stays as it was";
            program.program->End();
            program.program.reset();
            for (const std::string& p : collection) EXPECT_TRUE(fs::exists(p)) << p << " was deleted";
            EXPECT_EQ(noteBytes(), afterKill) << "nothing was renumbered again";
            EXPECT_EQ(vlm::test::readFile(status).substr(0, 2), std::string("\x01\x01", 2))
                << "the removal and the installation wait";

            // A close while the question is up decides nothing either.
            if (!closeTried) {
                closeTried = true;
                CloseWhileTheJournalQuestionIsUp closing;
                vlm::program::ProgramOptions run;
                run.folder = folder;
                run.asker = &closing;
                auto started = vlm::program::BuildProgram(run);
                ASSERT_TRUE(started);
                EXPECT_FALSE(started->Start() && started->frame()) << "the close ends the start";
                started->End();
                started.reset();
                vlm::setCloseAsked({});
                EXPECT_EQ(closing.asked, std::vector<int>{vlm::message::kRemovalJournalDamaged});
                for (const std::string& p : collection) EXPECT_TRUE(fs::exists(p)) << p << " was deleted";
                EXPECT_EQ(noteBytes(), afterKill);
                EXPECT_EQ(vlm::test::readFile(status).substr(0, 2), std::string("\x01\x01", 2));
            }

            // Yes: the road ends, every note on its book once.
            boxes.clear();
            askedBefore = program.asker.asked().size();
            before = answerTheKilledWrite();
            program.asker.push(vlm::kYes);
            ASSERT_TRUE(program.Restart());
            const std::vector<vlm::AskRequest> asked = askedSince(askedBefore);
            expectAskedOnce(asked, before);
            std::vector<std::string> told;
            for (const vlm::AskRequest& r : asked)
                if (r.number == 166) told.push_back(r.firstText);
            EXPECT_EQ(told, std::vector<std::string>{"3"}) << "told once, with the count the damage did not lose";
            EXPECT_EQ(program.app().g_nAllBooks - program.app().g_nLibraryBooks, 2);
            EXPECT_EQ(title(L + 1), second) << "the new collection is installed";
            ExpectNotes(ReadNotes(files), expected);
            program.program->End();
            program.program.reset();
            EXPECT_EQ(vlm::test::readFile(status).substr(0, 2), std::string(2, '\0'));
            EXPECT_FALSE(fs::exists(journal));
            EXPECT_FALSE(fs::exists(vlm::RemovalJournalCopyPath(journal)));
        }
        ASSERT_LT(k, 50);
    }
    EXPECT_GT(killed, 0);
    EXPECT_TRUE(closeTried);
    fs::remove_all(saved);
    fs::remove_all(killedState);
}

// The installing start cut short after each file it renumbered, then the
// library moved whole to another folder (the coding folder, where the maker
// left the collection, lies outside it, named by its whole path as the
// wizard names it). The start in the new folder ends the road with every
// note on its book once and the count of those that went told once: the
// journal names the files it renumbered by what they are, not where.
TEST(AddRoadNotesE2e, ALibraryMovedWholeAfterAnInstallingStartCutShortRenumbersNothingTwice) {
    vlm::test::WiredProgram program("english");
    ASSERT_TRUE(program.started());
    const std::uint32_t L = static_cast<std::uint32_t>(program.app().g_nLibraryBooks);
    const std::string second = program.app().g_aBookTable[L + 1][1];
    const NoteFiles files(program);
    const std::string folder = program.folder.path(), moved = folder + "-moved", coding = folder + "-coding/";
    DesktopReset reset;
    program.program->End();
    program.program.reset();
    WriteNotes(files, {{"library", 2}, {"first", L + 1}, {"second", L + 2}});
    ASSERT_TRUE(vlm::IniFile::writeValue(folder + "/Velmora2.ini", "paths", "pathcoding", coding));
    ASSERT_TRUE(program.Restart());
    MakeTheRoadsCollection(program);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(fs::exists(coding + "data")) << "the maker left the collection in the coding folder";
    const std::string saved = folder + "-before", savedCoding = folder + "-coding-before";
    fs::copy(folder, saved, fs::copy_options::recursive);
    fs::copy(coding, savedCoding, fs::copy_options::recursive);
    const auto inMoved = [&](const std::string& path) { return moved + path.substr(folder.size()); };
    NoteFiles movedFiles = files;
    movedFiles.comments = inMoved(files.comments);
    movedFiles.subjects = inMoved(files.subjects);
    movedFiles.favourites = inMoved(files.favourites);

    const Notes expected = Expected({{"library", 2}, {"second", L + 1}});
    int killed = 0;
    for (int k = 1;; ++k) {
        SCOPED_TRACE("killed after file " + std::to_string(k) + " was renumbered");
        for (const auto& [from, to] : {std::pair{saved, folder}, std::pair{savedCoding, coding}}) {
            fs::remove_all(to);
            fs::copy(from, to, fs::copy_options::recursive);
        }
        fs::remove_all(moved);
        if (!KilledInTheInstallingStart(folder, "removal file renamed", k)) break;
        ++killed;
        fs::rename(folder, moved);
        vlm::ScriptedAsker asker;
        vlm::program::ProgramOptions run;
        run.folder = moved;
        run.asker = &asker;
        auto started = vlm::program::BuildProgram(run);
        ASSERT_TRUE(started && started->Start() && started->frame()) << vlm::test::startFailureReport(moved, asker);
        started->frame()->show();
        QApplication::processEvents();
        const Cvlm1App& app = started->app();
        EXPECT_EQ(app.g_nAllBooks - app.g_nLibraryBooks, 2);
        EXPECT_EQ(app.g_aBookTable[L][1], second) << "the new collection is installed";
        std::vector<std::string> told;
        for (const vlm::AskRequest& r : asker.asked())
            if (r.number == vlm::message::kReferencesOfGoneBooksRemoved) told.push_back(r.firstText);
        EXPECT_EQ(told, std::vector<std::string>{"3"}) << "told once, with the count the kill did not lose";
        started->frame()->close();
        started->End();
        started.reset();
        ExpectNotes(ReadNotes(movedFiles), expected);
        ASSERT_LT(k, 50);
    }
    EXPECT_GT(killed, 0);
    for (const std::string& f : {moved, saved, savedCoding, coding}) fs::remove_all(f);
}

// The installing start killed right after the journal's first write, before
// any note was renumbered, and the journal and its copy (whose first write
// holds the same bytes) then damaged alike. Yes to the journal's question
// either ends the road as a whole start would (every note on its book once,
// the count told once) or, where the damage leaves unknown which files are
// done, keeps waiting as after No: nothing moved, the collection as it was.
// A pair that lost only its last lines still tells: the road ends.
TEST(AddRoadNotesE2e, AJournalPairDamagedBeforeAnyRenumberingEndsTheRoadOrWaits) {
    vlm::test::WiredProgram program("english");
    ASSERT_TRUE(program.started());
    const std::uint32_t L = static_cast<std::uint32_t>(program.app().g_nLibraryBooks);
    const auto title = [&](std::uint32_t book) { return program.app().g_aBookTable[book - 1][1]; };
    const std::string first = title(L + 1), second = title(L + 2);
    const NoteFiles files(program);
    const std::string folder = program.folder.path();
    const std::string status = folder + "/user/F5022", journal = status + ".removal";
    const std::string copy = vlm::RemovalJournalCopyPath(journal);
    DesktopReset reset;
    program.program->End();
    program.program.reset();
    WriteNotes(files, {{"library", 2}, {"first", L + 1}, {"second", L + 2}});
    ASSERT_TRUE(program.Restart());
    std::vector<std::string> collection;
    for (const std::string& p : program.app().AddFileTable)
        if (fs::exists(p)) collection.push_back(p);
    MakeTheRoadsCollection(program);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    ASSERT_TRUE(KilledInTheInstallingStart(folder, "removal journal written", 1));
    const std::string whole = vlm::test::readFile(journal);
    ASSERT_EQ(whole.find("\ncleaned "), std::string::npos) << "nothing renumbered yet";
    const auto noteBytes = [&] {
        return std::vector<std::string>{vlm::test::readFile(files.comments), vlm::test::readFile(files.subjects),
                                        vlm::test::readFile(files.favourites)};
    };
    const std::vector<std::string> afterKill = noteBytes();
    const std::string killedState = folder + "-killed";
    fs::copy(folder, killedState, fs::copy_options::recursive);

    struct Damage {
        const char* name;
        void (*apply)(const std::string& path, const std::string& whole);
        bool tells;  // the road must end
    };
    const Damage damages[] = {
        {"emptied", [](const std::string& path, const std::string&) { vlm::test::writeFile(path, {}); }, false},
        {"cut in half",
         [](const std::string& path, const std::string& whole) { vlm::test::writeFile(path, whole.substr(0, whole.size() / 2)); },
         false},
        {"a byte changed",
         [](const std::string& path, const std::string& whole) {
             std::string changed = whole;
             changed[changed.size() / 2] ^= 0x01;
             vlm::test::writeFile(path, changed);
         },
         false},
        {"without its check line",
         [](const std::string& path, const std::string& whole) {
             const std::string lines = whole.substr(0, whole.size() - 1);
             vlm::test::writeFile(path, lines.substr(0, lines.rfind('\n') + 1));
         },
         true},
        {"grown to 4 GiB", [](const std::string& path, const std::string&) { fs::resize_file(path, 4ull << 30); }, false},
    };
    const Notes expected = Expected({{"library", 2}, {"second", L + 1}});
    for (const Damage& d : damages) {
        SCOPED_TRACE(std::string("the journal and its copy ") + d.name);
        fs::remove_all(folder);
        fs::copy(killedState, folder, fs::copy_options::recursive);
        vlm::test::writeFile(copy, whole);
        d.apply(journal, whole);
        d.apply(copy, whole);

        const std::size_t askedBefore = program.asker.asked().size();
        program.asker.push(vlm::kYes);
        ASSERT_TRUE(program.Restart());
        int journalQuestions = 0;
        std::vector<std::string> told;
        const auto asked = program.asker.asked();
        for (std::size_t i = askedBefore; i < asked.size(); ++i) {
            if (asked[i].number == vlm::message::kRemovalJournalDamaged) ++journalQuestions;
            if (asked[i].number == vlm::message::kReferencesOfGoneBooksRemoved) told.push_back(asked[i].firstText);
        }
        EXPECT_EQ(journalQuestions, 1);
        const bool ended = vlm::test::readFile(status).substr(0, 2) == std::string(2, '\0');
        EXPECT_TRUE(ended || !d.tells) << "the check line left whole tells that nothing was renumbered";
        if (ended) {
            EXPECT_EQ(title(L + 1), second) << "the new collection is installed";
            EXPECT_EQ(told, std::vector<std::string>{"3"});
        } else {
            EXPECT_EQ(title(L + 1), first) << "the installed collection stays as it was";
            EXPECT_EQ(told, std::vector<std::string>{});
        }
        program.program->End();
        program.program.reset();
        if (ended) {
            ExpectNotes(ReadNotes(files), expected);
            EXPECT_FALSE(fs::exists(journal));
            EXPECT_FALSE(fs::exists(copy));
        } else {
            EXPECT_EQ(noteBytes(), afterKill) << "nothing was renumbered";
            EXPECT_EQ(vlm::test::readFile(status).substr(0, 2), std::string("\x01\x01", 2))
                << "the removal and the installation wait";
            for (const std::string& p : collection) EXPECT_TRUE(fs::exists(p)) << p << " was deleted";
        }
    }
    fs::remove_all(killedState);
}

// The installing start cut short after the first file it renumbered, its
// journal and the journal's copy then in the layout of the build before
// (one check line at the end, files named by their paths), as a start of
// that build cut short leaves them. Yes to the journal's question moves no
// note: this build cannot match those lines to its files, so one message
// says the removal cannot be finished and nothing was changed, and the
// library opens with the collection as it was, every note as the cut left
// it (none renumbered twice), at every start alike. Remove Personal
// Collection ends the wait without asking about the journal: the personal
// books go with their notes, the library's notes stay, and the next start
// is a plain one with the library alone.
TEST(AddRoadNotesE2e, AJournalOfTheEarlierLayoutRenumbersNothingTwiceAndRemoveEndsTheWait) {
    vlm::test::WiredProgram program("english");
    ASSERT_TRUE(program.started());
    const std::uint32_t L = static_cast<std::uint32_t>(program.app().g_nLibraryBooks);
    const auto title = [&](std::uint32_t book) { return program.app().g_aBookTable[book - 1][1]; };
    const std::string first = title(L + 1);
    const NoteFiles files(program);
    const std::string folder = program.folder.path();
    const std::string status = folder + "/user/F5022", journal = status + ".removal";
    const std::string copy = vlm::RemovalJournalCopyPath(journal);
    const std::string writeState = program.app().FilePath(vlm::entry::kWriteState);
    std::map<int, std::string> paths;
    for (const int entry : {vlm::frame::kSubjectTree, vlm::frame::kComments, vlm::frame::kFavorites, vlm::frame::kSettings})
        paths[entry] = program.app().FilePath(entry);
    const std::string subjectFolder = program.app().m_folders.lastsubj, commentFolder = program.app().m_folders.lastcomm;
    const std::string keyFile = program.app().AddFilePath(vlm::entry::kSignatureTable);
    DesktopReset reset;
    program.program->End();
    program.program.reset();
    WriteNotes(files, {{"library", 2}, {"first", L + 1}, {"second", L + 2}});
    ASSERT_TRUE(program.Restart());
    MakeTheRoadsCollection(program);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    ASSERT_TRUE(KilledInTheInstallingStart(folder, "removal file renamed", 1));
    vlm::frame::RemovalJournal cut;
    ASSERT_TRUE(vlm::frame::parseJournal(vlm::test::readFile(journal), cut));
    ASSERT_FALSE(cut.cleaned.empty()) << "a file was renumbered";
    const auto path = [&paths](int entry) { return paths.count(entry) ? paths.at(entry) : std::string(); };
    const std::string earlier =
        vlm::test::earlierJournalLayout(cut, vlm::test::renumberedFileNames(path, subjectFolder, commentFolder), path);
    vlm::test::writeFile(journal, earlier);
    vlm::test::writeFile(copy, earlier);
    const auto noteBytes = [&] {
        return std::vector<std::string>{vlm::test::readFile(files.comments), vlm::test::readFile(files.subjects),
                                        vlm::test::readFile(files.favourites)};
    };
    const std::vector<std::string> afterKill = noteBytes();

    for (const int start : {1, 2}) {
        SCOPED_TRACE("start " + std::to_string(start));
        // The kill cut a file's write short: its restore is offered first (the list, numbered 0).
        const bool writeCut = vlm::test::readFile(writeState).find_first_not_of('\0') != std::string::npos;
        if (writeCut) program.asker.push(vlm::kCancel);
        program.asker.push(vlm::kYes);
        const std::size_t askedBefore = program.asker.askedNumbers().size();
        ASSERT_TRUE(program.Restart()) << "the library opens while the removal waits";
        std::vector<int> asked = program.asker.askedNumbers();
        asked.erase(asked.begin(), asked.begin() + static_cast<std::ptrdiff_t>(askedBefore));
        std::erase(asked, 0);
        EXPECT_EQ(asked, (std::vector<int>{vlm::message::kRemovalJournalDamaged, vlm::message::kRemovalCannotFinish}));
        EXPECT_EQ(program.app().CollectionPresent, 1);
        EXPECT_EQ(title(L + 1), first) << "the installed collection stays as it was";
        if (start == 2) break;
        program.program->End();
        program.program.reset();
        EXPECT_EQ(noteBytes(), afterKill) << "nothing was renumbered again";
        EXPECT_EQ(vlm::test::readFile(status).substr(0, 2), std::string("\x01\x01", 2))
            << "the removal and the installation wait";
    }

    const std::size_t askedBefore = program.asker.askedNumbers().size();
    program.asker.push(vlm::kYes);  // message 64
    program.frame()->OnCommand(kRemoveCollection);
    std::vector<int> asked = program.asker.askedNumbers();
    asked.erase(asked.begin(), asked.begin() + static_cast<std::ptrdiff_t>(askedBefore));
    EXPECT_EQ(asked, std::vector<int>{vlm::message::kRemoveCollection}) << "no question about the journal";
    EXPECT_FALSE(fs::exists(keyFile)) << "the collection's files are deleted";
    EXPECT_EQ(vlm::test::readFile(status).substr(0, 2), std::string(2, '\0')) << "nothing waits any more";
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(program.program->RestartRequested());
    ASSERT_TRUE(program.Restart());
    EXPECT_FALSE(program.app().CollectionPresent);
    program.program->End();
    program.program.reset();
    ExpectNotes(ReadNotes(files), Expected({{"library", 2}}));
}
