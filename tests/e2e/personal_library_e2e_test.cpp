// The My Library commands in the running program: Add Book walks the
// wizard's pages in Arabic (screenshots of each) and hands the prepared
// folder to the collection maker; Cancel leaves nothing behind; Check Text
// Files works on the user's files without keeping them; Backup Collection
// copies every collection file and asks before replacing one.
#include "app/core/command_numbers.h"
#include "platform/le_bytes.h"
#include "app/core/data_file_entries.h"
#include "app/core/path_in_text.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "import/core/collection_maker_phrase.h"
#include "import/core/install_request.h"
#include "import/core/karbar_data.h"
#include "import/core/text_passes.h"
#include "import/ui/karbar_d1.h"
#include "import/ui/karbar_d2.h"
#include "import/ui/karbar_d3_1.h"
#include "import/ui/karbar_d4_1.h"
#include "platform/ini_file.h"
#include "import/ui/personal_library_commands.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"

#include <QDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace vlm::command;

namespace fs = std::filesystem;
using namespace vlm::import;
using vlm::import::PersonalLibraryDesktop;

namespace {

// The two sample texts every test here copies into a folder of its own; the tests then expect both
// still on disk afterwards, and the Add Book walk also expects a converted copy of each under the
// coding folder's input folder.
const char* const kArabicSamples[] = {"arabic-cp1256.txt", "arabic-utf16.txt"};

// Creates the folder and its parents, then copies each sample from the samples/import folder
// beside the resources folder. copy_file with default options throws if the target already exists,
// so each call needs a fresh folder. Returns the folder so the caller keeps its path.
std::string CopySamples(const std::string& folder) {
    fs::create_directories(folder);
    for (const char* name : kArabicSamples)
        fs::copy_file(vlm::test::resourcesFolder() + "/../samples/import/" + name, folder + "/" + name);
    return folder;
}

// A page the handler left open fails the test instead of hanging it.
std::function<void(WizardPage, QDialog&)> Closing(std::function<void(WizardPage, QDialog&)> handler) {
    // The handler runs first and the visibility check after it, so a handler that left early still
    // has its dialog closed. A failed ASSERT inside the handler returns from the handler, and that
    // is such an early exit.
    return [handler](WizardPage page, QDialog& dialog) {
        handler(page, dialog);
        if (dialog.isVisible()) {
            ADD_FAILURE() << "page " << static_cast<int>(page) << " stayed open";
            // Rejected ends the dialog's modal loop, so the command that opened the page returns
            // and the test goes on instead of waiting.
            dialog.done(QDialog::Rejected);
        }
    };
}

// Declared before each test installs its hooks, so the destructor runs on every way out of the
// test, a failed ASSERT included. It puts an empty desktop back, so no later test sees this test's
// lambdas or the locals they capture.
struct DesktopReset {
    ~DesktopReset() { vlm::import::setPersonalLibraryDesktop({}); }
};

// The handler below drives the walk Mode, Collection, back to Mode, BookList, Check, back to
// BookList, then Check again and Next, so that each page is met and each Previous button is used
// once.
TEST(PersonalLibraryE2e, AddBookWalksEveryPageAndHandsTheFolderToTheMaker) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    // The user's and organisation's names, as a registration writes them.
    vlm::IniFile::writeValue(program.app().m_strIniPath, "info", "user name", "Reader");
    vlm::IniFile::writeValue(program.app().m_strIniPath, "info", "organization name", "Library");
    ASSERT_TRUE(program.Restart());
    Cvlm1App& app = program.app();
    CMainFrame& frame = *program.frame();
    // The folder name holds a space, so the wizard also gets paths with a space in them.
    const std::string texts = CopySamples(program.folder.path() + "/my texts");
    const std::string coding = app.m_folders.pathcoding;

    DesktopReset reset;
    PersonalLibraryDesktop desktop;
    std::vector<WizardPage> walked;
    std::vector<std::string> started;
    // Records the program path and then its arguments in one flat list: started[0] is the path and
    // started[1] the first argument. Returning true reports a successful start, but nothing is
    // launched.
    desktop.startProgram = [&](const std::string& path, const std::vector<std::string>& args) {
        started.push_back(path);
        started.insert(started.end(), args.begin(), args.end());
        return true;
    };
    // The number of visits to Mode and to Check so far; each count picks the road for the first or
    // the second visit.
    int modeRuns = 0, checkRuns = 0;
    desktop.pageShown = Closing([&](WizardPage page, QDialog& dialog) {
        walked.push_back(page);
        if (page == WizardPage::Mode) {
            auto& mode = dynamic_cast<CKarbarD1&>(dialog);
            // Post-increment: the first visit tests 0 and leaves modeRuns at 1, so its screenshot
            // ends in _1 and the second visit's in _2.
            if (modeRuns++ == 0) {
                // First the road through the collection page, then back.
                mode.OnReplaceCollection();
                mode.OnAddCollection();
            } else {
                // On the second visit Add Files makes Next lead to the book list.
                mode.OnAddFiles();
            }
            // Lets the dialog paint the state just chosen before the screenshot grabs it.
            QApplication::processEvents();
            EXPECT_TRUE(vlm::test::saveScreenshot(&dialog, QString::fromStdString(std::string("wizard_mode_arabic_") + std::to_string(modeRuns) + ".png")));
            mode.OnBnClickedNext();
        } else if (page == WizardPage::Collection) {
            QApplication::processEvents();
            EXPECT_TRUE(vlm::test::saveScreenshot(&dialog, QStringLiteral("wizard_collection_arabic.png")));
            dynamic_cast<CKarbarD2&>(dialog).OnBnClickedPrevious();
        } else if (page == WizardPage::BookList) {
            auto& list = dynamic_cast<CKarbarD3_1&>(dialog);
            // The wizard's shared state, which every page reads. The rows put here are the files
            // the Check page converts and the maker later reads.
            CKarbarData& karbar = vlm::import::wizardState(frame);
            // The book list is shown twice, the second time after Check's Previous. Rows are added
            // only while the list is empty, so the second visit finds the same two rows and does
            // not double them.
            if (karbar.m_aRows.empty()) {
                for (const char* name : kArabicSamples) {
                    BookTableKarbar row{};
                    row[NameFile] = texts + "/" + name;
                    row[Molaf] = name;
                    row[NameKetab] = name;
                    row[ZabanNo] = "0";
                    // Numbered from the current count: the first sample gets 1 and the second 2.
                    row[ShomareKetab] = std::to_string(karbar.m_aRows.size() + 1);
                    karbar.m_aRows.push_back(row);
                }
                // Redraws the page's list from the rows just added to the state.
                list.FillList(0);
            }
            QApplication::processEvents();
            EXPECT_TRUE(vlm::test::saveScreenshot(&dialog, QStringLiteral("wizard_book_list_arabic.png")));
            list.OnBnClickedNext();
        } else if (page == WizardPage::Check) {
            auto& check = dynamic_cast<CKarbarD4_1&>(dialog);
            // The check converts the chosen texts; the second visit needs Next enabled after it.
            check.Button(CKarbarD4_1::IdCheck)->click();
            QApplication::processEvents();
            EXPECT_TRUE(vlm::test::saveScreenshot(&dialog, QString::fromStdString(std::string("wizard_check_arabic_") + std::to_string(checkRuns + 1) + ".png")));
            // The first Check visit goes back to the book list. The second answers Yes to the
            // question Next asks, which finishes the wizard and starts the maker.
            if (checkRuns++ == 0) {
                check.OnBnClickedPrevious();
            } else {
                ASSERT_TRUE(check.Button(CKarbarD4_1::IdNext)->isEnabled());
                // Pushed before the click, because the asker hands out its answers in the order
                // they were pushed.
                program.asker.push(vlm::kYes);
                check.Button(CKarbarD4_1::IdNext)->click();
            }
        }
    });
    vlm::import::setPersonalLibraryDesktop(desktop);

    // With a collection installed, the command asks before it opens the wizard; Yes goes on.
    // Without one no question comes, and nothing is pushed.
    if (app.CollectionPresent) program.asker.push(vlm::kYes);  // add to or replace the installed collection
    frame.OnCommand(kAddBook);

    const std::vector<WizardPage> expected = {WizardPage::Mode,     WizardPage::Collection, WizardPage::Mode,
                                              WizardPage::BookList, WizardPage::Check,      WizardPage::BookList,
                                              WizardPage::Check};
    EXPECT_EQ(walked, expected);
    // Two entries: the maker's path and its one argument.
    ASSERT_EQ(started.size(), 2u) << "the maker started once, with its phrase";
    EXPECT_EQ(fs::path(started[0]).filename(), "vlm2Shvn");
    EXPECT_TRUE(fs::path(started[0]).is_absolute());
    EXPECT_EQ(started[1], kCollectionMakerPhrase);
    EXPECT_TRUE(fs::exists(coding + "shvnintr.fce"));
    EXPECT_TRUE(fs::exists(coding + "data/add_F1012"));
    // The group files hold the personal groups alone: those of the installed
    // collection, byte for byte, not the library's before them.
    const std::pair<const char*, int> groupFiles[] = {{"add_F1024", 24}, {"add_F1025", 25}, {"add_F1026", 26}};
    // Compares entries 24 to 26 of the prepared data with the installed collection's files for the
    // same entries.
    for (const auto& [name, entry] : groupFiles)
        EXPECT_EQ(vlm::test::readFile(coding + "data/" + name), vlm::test::readFile(app.AddFilePath(entry))) << name;
    // The descriptor carries the ini's user, organisation and versions (fields 7-12).
    const std::string descriptor = vlm::test::readFile(coding + "shvnintr.fce");
    // Each field is a 4-byte little-endian length followed by that many bytes, and the first
    // length starts at offset 14. For a user name of the six bytes "Reader", at moves from 14 to
    // 24.
    std::size_t at = 14;
    for (const std::string* text : {&app.m_strUserName, &app.m_strOrganizationName, &app.m_strExeVersion,
                                    &app.m_strDataVersion, &app.m_strMergeVersion, &app.m_strCodingVersion}) {
        // Stops before reading a length past the end of a short descriptor.
        ASSERT_GE(descriptor.size(), at + 4);
        const std::uint32_t length = vlm::LeReader(descriptor, at).u32();
        EXPECT_FALSE(text->empty());
        EXPECT_EQ(descriptor.substr(at + 4, length), *text);
        at += 4 + length;
    }
    // Conversion writes into the coding folder's input folder and does not move or delete the
    // user's files.
    for (const char* name : kArabicSamples) {
        EXPECT_TRUE(fs::exists(coding + "input/" + name)) << "the maker reads the converted " << name;
        EXPECT_TRUE(fs::exists(texts + "/" + name)) << "the user's " << name << " stays";
    }
    // Finishing clears the shared rows, so a later command starts the wizard empty.
    EXPECT_TRUE(vlm::import::wizardState(frame).m_aRows.empty()) << "the final step empties the state";
}

TEST(PersonalLibraryE2e, FinishInReplaceModeWritesTheInstallRequestThenRestarts) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    Cvlm1App& app = program.app();
    ASSERT_TRUE(app.CollectionPresent);
    const std::string chosen = program.folder.file("chosen");
    // A copy of the installed collection's folder in a distinct place, offered as the collection
    // to install, so the replace road has a real source other than the collection's own folder.
    fs::copy(fs::path(app.AddFilePath(vlm::entry::kSignatureTable)).parent_path(), chosen);

    DesktopReset reset;
    PersonalLibraryDesktop desktop;
    // The key file inside the copy; the Collection page's select action takes this path in place
    // of a file dialog.
    desktop.chooseKeyFile = [&] { return std::optional<std::string>(chosen + "/add_F1000"); };
    desktop.startProgram = [](const std::string&, const std::vector<std::string>&) {
        ADD_FAILURE() << "the replace road starts no maker";
        return false;
    };
    // The walk is Mode with Replace, Add Collection and Next, then Collection with select and
    // Finish. Any other page fails the ASSERT below, and Closing closes it.
    desktop.pageShown = Closing([&](WizardPage page, QDialog& dialog) {
        if (page == WizardPage::Mode) {
            auto& mode = dynamic_cast<CKarbarD1&>(dialog);
            mode.OnReplaceCollection();
            mode.OnAddCollection();
            mode.OnBnClickedNext();
            return;
        }
        ASSERT_EQ(page, WizardPage::Collection);
        auto& collection = dynamic_cast<CKarbarD2&>(dialog);
        collection.OnSelectCollection();
        QApplication::processEvents();
        EXPECT_TRUE(vlm::test::saveScreenshot(&dialog, QStringLiteral("wizard_collection_chosen_arabic.png")));
        collection.OnBnClickedFinish();
    });
    vlm::import::setPersonalLibraryDesktop(desktop);
    // Answers the question the command asks when a collection is installed.
    program.asker.push(vlm::kYes);  // a collection is installed: go on
    program.frame()->OnCommand(kAddBook);

    // The status file's first byte is skipped; the request is compared from the second byte on,
    // with the chosen folder given with its trailing slash.
    const std::string status = vlm::test::readFile(app.FilePath(vlm::entry::kStatus));
    ASSERT_GE(status.size(), 1u);
    EXPECT_EQ(status.substr(1), InstallRequestBytes(chosen + "/")) << "mode 2, N = length + 1, the path and its 0";
    const auto asked = program.asker.askedNumbers();
    // Checked after the command returned, so it shows the message was asked at some point during
    // Finish.
    EXPECT_NE(std::find(asked.begin(), asked.end(), 112), asked.end()) << "told after the request is written";
    // Finish in replace mode ends with a restart request instead of starting the maker.
    EXPECT_TRUE(program.program->RestartRequested());
}

TEST(PersonalLibraryE2e, CancelLeavesTheUsersFilesAndOnlyRemovesTheEmptyFoldersItMade) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    Cvlm1App& app = program.app();
    CMainFrame& frame = *program.frame();
    const std::string texts = CopySamples(program.folder.path() + "/my texts");
    const std::string coding = app.m_folders.pathcoding;
    // Recorded so the last check allows the coding folder to be gone only if it was not there
    // before this test.
    const bool codingExisted = fs::exists(coding);
    // A user's file in the coding folder. Its folder is not empty, so a cleanup that removes only
    // the empty folders it made must keep both.
    fs::create_directories(coding + "temp");
    vlm::test::writeFile(coding + "temp/mine.txt", "the user's");

    DesktopReset reset;
    PersonalLibraryDesktop desktop;
    desktop.pageShown = Closing([&](WizardPage page, QDialog& dialog) {
        if (page == WizardPage::Mode) {
            auto& mode = dynamic_cast<CKarbarD1&>(dialog);
            // Replace followed by Add Files makes Next go to the book list.
            mode.OnReplaceCollection();
            mode.OnAddFiles();
            mode.OnBnClickedNext();
            return;
        }
        ASSERT_EQ(page, WizardPage::BookList);
        CKarbarData& karbar = vlm::import::wizardState(frame);
        // One row that points at the user's sample gives Cancel a non-empty list to give up.
        BookTableKarbar row{};
        row[NameFile] = texts + "/" + kArabicSamples[0];
        row[Molaf] = kArabicSamples[0];
        karbar.m_aRows.push_back(row);
        program.asker.push(vlm::kYes);  // give the list up
        dynamic_cast<CKarbarD3_1&>(dialog).OnCancel();
    });
    // Fails the test if anything starts after Cancel.
    desktop.startProgram = [](const std::string&, const std::vector<std::string>&) {
        ADD_FAILURE() << "nothing starts after Cancel";
        return false;
    };
    vlm::import::setPersonalLibraryDesktop(desktop);
    if (app.CollectionPresent) program.asker.push(vlm::kYes);
    frame.OnCommand(kAddBook);

    // Cancel closes only the wizard; the main frame stays open.
    EXPECT_TRUE(frame.isVisible()) << "the program goes on";
    for (const char* name : kArabicSamples) EXPECT_TRUE(fs::exists(texts + "/" + name)) << name;
    EXPECT_TRUE(fs::exists(coding + "temp/mine.txt"));
    EXPECT_FALSE(fs::exists(coding + "input")) << "the empty input folder the run made is gone";
    EXPECT_FALSE(fs::exists(coding + "data"));
    // Passes when the coding folder is still there, or when it did not exist before the test.
    EXPECT_TRUE(fs::exists(coding) || !codingExisted);
    EXPECT_TRUE(vlm::import::wizardState(frame).m_aRows.empty());
}

TEST(PersonalLibraryE2e, CheckTextFilesKeepsPathCaseAndDropsItsRows) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    CMainFrame& frame = *program.frame();
    // The folder name and the renamed file mix upper and lower case, so a row built from a lowered
    // path would differ from the chosen path.
    const std::string texts = CopySamples(program.folder.path() + "/My Texts");
    fs::rename(texts + "/arabic-cp1256.txt", texts + "/Arabic-CP1256.txt");
    const std::vector<std::string> chosen = {texts + "/Arabic-CP1256.txt", texts + "/arabic-utf16.txt"};

    DesktopReset reset;
    PersonalLibraryDesktop desktop;
    // Returns the two paths in place of a file dialog; the rows are expected in this same order.
    desktop.chooseTextFiles = [&] { return chosen; };
    std::vector<std::string> rows;
    desktop.pageShown = Closing([&](WizardPage page, QDialog& dialog) {
        ASSERT_EQ(page, WizardPage::Check);
        auto& check = dynamic_cast<CKarbarD4_1&>(dialog);
        // The page is opened on its own by Check Text Files, not as a step of the Add Book wizard.
        EXPECT_EQ(check.m_bStandalone, 1);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the page is not shown busy";
        for (const BookTableKarbar& row : vlm::import::wizardState(frame).m_aRows) {
            rows.push_back(row[NameFile]);
            // Each chosen file gets the language number "1"; the loop below checks that conversion
            // writes it as a name.
            EXPECT_EQ(row[ZabanNo], "1");
        }
        check.Button(CKarbarD4_1::IdCheck)->click();
        // One converted file for each chosen file.
        EXPECT_EQ(check.ConvertedFiles().size(), chosen.size());
        for (const std::string& converted : check.ConvertedFiles()) {
            // Only the .txt outputs carry the language tag, so any other output is skipped.
            if (fs::path(converted).extension() != ".txt") continue;
            // The language number "1" is written as the language's name.
            const std::string text = vlm::test::readFile(converted);
            const std::string opening = "< " + vlm::import::kTextLanguageTagName + " = ";
            const std::size_t tag = text.find(opening);
            ASSERT_NE(tag, std::string::npos) << converted;
            const std::size_t from = tag + opening.size();
            // Takes the text between the opening and the next " >". For "< tag = abc >" it yields
            // "abc".
            const std::string value = text.substr(from, text.find(" >", from) - from);
            EXPECT_FALSE(value.empty()) << converted;
            // A value of digits alone, such as a bare "1", means the number was written without
            // being turned into a name.
            EXPECT_NE(value.find_first_not_of("0123456789"), std::string::npos) << "unresolved: " << value;
        }
        QApplication::processEvents();
        EXPECT_TRUE(vlm::test::saveScreenshot(&dialog, QStringLiteral("check_text_files_arabic.png")));
        // Yes answers the question Cancel asks, so the page closes and the command returns.
        program.asker.push(vlm::kYes);
        check.OnCancel();
    });
    vlm::import::setPersonalLibraryDesktop(desktop);
    frame.OnCommand(kCheckTextFiles);
    // One row for each chosen file, with the case of the path kept.
    EXPECT_EQ(rows, chosen) << "one row per file, path case kept";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor is gone";
    EXPECT_TRUE(vlm::import::wizardState(frame).m_aRows.empty());
    // The check converts copies and leaves the chosen files in place.
    for (const std::string& path : chosen) EXPECT_TRUE(fs::exists(path)) << path;
}

// A text in an Arabic-named folder: the check page names it as the disk does,
// in the File column, its tool tip and the message, and the column draws the
// folder's ASCII digit as written.
TEST(PersonalLibraryE2e, CheckTextFilesNamesAnArabicFolderAsTheDiskDoes) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    CMainFrame& frame = *program.frame();
    Cvlm1App& app = program.app();
    // Both folder names are Arabic and one holds the ASCII digit 1; the digit is what the drawing
    // check below is about.
    const std::string folder = program.folder.path() + "/مجموعة_1/نصوص";
    fs::create_directories(folder);
    const std::string empty = folder + "/فارغ.txt";
    // A temporary stream creates the file and closes it at once, leaving it empty, so the check
    // has a fault to report.
    std::ofstream{empty};

    DesktopReset reset;
    PersonalLibraryDesktop desktop;
    desktop.chooseTextFiles = [&] { return std::vector<std::string>{empty}; };
    // The page is not checked here: the command opens only the Check page.
    desktop.pageShown = Closing([&](WizardPage, QDialog& dialog) {
        auto& check = dynamic_cast<CKarbarD4_1&>(dialog);
        check.Button(CKarbarD4_1::IdCheck)->click();
        CListCtrlEx& results = check.Results();
        ASSERT_GE(results.GetItemCount(), 1) << "the empty text is reported";
        // Column 1 holds the file and column 2 the message for the first reported row.
        constexpr int kFileColumn = 1, kMessageColumn = 2;
        // Cells hold text in the program's code page; CodeToUnicode turns it back so it compares
        // with the Unicode path.
        EXPECT_EQ(app.CodeToUnicode(results.GetItemText(0, kFileColumn)), QString::fromStdString(empty));
        EXPECT_TRUE(app.CodeToUnicode(results.GetItemText(0, kMessageColumn)).contains(QString::fromStdString(empty)));

        // The whole path is wider than its cell: the tip shows it, framed to read left to right.
        const Acol& file = results.Column(kFileColumn);
        // Hovers over the middle of the File column in the first row, with the column's x mapped
        // into view coordinates, so the tooltip for that cell is shown.
        results.TrackTooltip(QPoint(results.ViewX((file.left + file.right) / 2), results.RowHeight() / 2));
        // Both sides are brought to the same isolated form before the comparison, so they are
        // equal only if the tooltip holds exactly the whole path.
        EXPECT_EQ(vlm::IsolateFramedPaths(app.CodeToUnicode(results.TooltipText())),
                  vlm::IsolatedPath(QString::fromStdString(empty)));

        EXPECT_TRUE(vlm::test::saveScreenshot(&dialog, QStringLiteral("check_text_files_arabic_folder.png")));

        // The cell draws a digit as written whatever stands before it: a lone
        // "1" (in the Arabic number context of the interface) looks as one
        // that a left-to-right mark keeps Latin.
        const auto drawn = [&](const std::string& cell) {
            // Clearing the selection and focus keeps highlight and focus frames out of the image,
            // so the two grabs differ only by the cell's drawing.
            results.SetItemText(0, kFileColumn, cell);
            results.Rows().ClearSelection();
            results.clearFocus();
            QApplication::processEvents();
            return results.viewport()->grab().toImage();
        };
        // The two images are equal only if the lone 1 draws the same as the 1 that the mark keeps
        // Latin.
        EXPECT_EQ(drawn("1"), drawn(std::string(1, vlm::kLeftToRightMarkCode) + "1"))
            << "the File column drew 1 as an Arabic-Indic digit";
        program.asker.push(vlm::kYes);
        check.OnCancel();
    });
    vlm::import::setPersonalLibraryDesktop(desktop);
    frame.OnCommand(kCheckTextFiles);
    // The empty file the user chose is still there after Cancel.
    EXPECT_TRUE(fs::exists(empty));
}

TEST(PersonalLibraryE2e, BackupCopiesEveryCollectionFileAndAsksBeforeReplacing) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    Cvlm1App& app = program.app();
    ASSERT_TRUE(app.CollectionPresent);
    std::vector<std::string> files;
    // Only the table entries that exist as regular files on disk are expected in the backup.
    for (const std::string& f : app.AddFileTable)
        if (fs::is_regular_file(f)) files.push_back(f);
    ASSERT_GE(files.size(), 3u);
    const std::string target = program.folder.path() + "/backup";
    fs::create_directories(target);
    // Gives the target a file with the same name as the first collection file but different
    // content, so the backup has to ask before replacing it.
    const std::string kept = target + "/" + fs::path(files[0]).filename().string();
    vlm::test::writeFile(kept, "the user's own file");

    DesktopReset reset;
    PersonalLibraryDesktop desktop;
    desktop.chooseBackupFolder = [&] { return std::optional<std::string>(target); };
    vlm::import::setPersonalLibraryDesktop(desktop);
    // cmp -s exits with 0 only when both files are identical byte for byte.
    const auto same = [](const std::string& a, const std::string& b) {
        return std::system(("cmp -s '" + a + "' '" + b + "'").c_str()) == 0;
    };

    // The first run meets one existing file, so it asks one question; No keeps that file, and the
    // others are copied without a question because the target lacks them.
    program.asker.push(vlm::kNo);
    program.frame()->OnCommand(kBackupCollection);
    EXPECT_EQ(vlm::test::readFile(kept), "the user's own file") << "No keeps it";
    for (std::size_t i = 1; i < files.size(); ++i) {
        const std::string copy = target + "/" + fs::path(files[i]).filename().string();
        EXPECT_TRUE(same(files[i], copy)) << copy;
    }

    // On the second run every file already exists in the target, so each one asks. One Yes plus
    // one for each of the other files gives files.size() answers; with three files that is three
    // Yes.
    program.asker.push(vlm::kYes);
    for (std::size_t i = 1; i < files.size(); ++i) program.asker.push(vlm::kYes);
    program.frame()->OnCommand(kBackupCollection);
    for (const std::string& f : files)
        EXPECT_TRUE(same(f, target + "/" + fs::path(f).filename().string())) << f;
}

// The installed collection reached through another spelling of its folder
// is never taken as a source or target of its own files: chosen through a
// link it is refused with message 103 (before, the replace road copied every
// file onto itself); Back Up Collection into its own folder is refused with
// message 163 (before, Yes truncated add_F1000); and a status file asking to
// install it from its own folder is dropped at the next start with message
// 163 (before, personal/ was emptied).
TEST(PersonalLibraryE2e, TheCollectionsOwnFolderIsNeverItsSourceOrTarget) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    Cvlm1App& app = program.app();
    ASSERT_TRUE(app.CollectionPresent);
    // The folder that holds the installed collection's signature table.
    const std::string personal = fs::path(app.AddFilePath(vlm::entry::kSignatureTable)).parent_path().string();
    std::vector<std::string> files;
    for (const std::string& f : app.AddFileTable)
        if (fs::is_regular_file(f)) files.push_back(f);
    std::vector<std::string> before;
    for (const std::string& f : files) before.push_back(vlm::test::readFile(f));
    // Returns the first file whose bytes differ from the copy taken above, or an empty string when
    // none changed.
    const auto unchanged = [&] {
        for (std::size_t i = 0; i < files.size(); ++i)
            if (vlm::test::readFile(files[i]) != before[i]) return files[i];
        return std::string();
    };
    const std::string link = program.folder.file("my collection");
    // A second spelling of the collection's folder. A check that compares paths as text would take
    // it for a different folder.
    fs::create_directory_symlink(personal, link);

    DesktopReset reset;
    PersonalLibraryDesktop desktop;
    desktop.chooseKeyFile = [&] { return std::optional<std::string>(link + "/add_F1000"); };
    desktop.chooseBackupFolder = [&] { return std::optional<std::string>(link); };
    // Reports a failed start if anything were started; this test only checks that nothing was
    // replaced.
    desktop.startProgram = [](const std::string&, const std::vector<std::string>&) { return false; };
    // Starts true, so the check below passes only if the page turned Finish off after the refused
    // choice.
    bool finishEnabled = true;
    desktop.pageShown = Closing([&](WizardPage page, QDialog& dialog) {
        if (page == WizardPage::Mode) {
            auto& mode = dynamic_cast<CKarbarD1&>(dialog);
            mode.OnReplaceCollection();
            mode.OnAddCollection();
            mode.OnBnClickedNext();
            return;
        }
        ASSERT_EQ(page, WizardPage::Collection);
        auto& collection = dynamic_cast<CKarbarD2&>(dialog);
        collection.OnSelectCollection();
        finishEnabled = collection.button(CKarbarD2::IdFinish)->isEnabled();
        // Pushed before Cancel, because Cancel asks before it closes the page.
        program.asker.push(vlm::kYes);  // message 97: leave
        collection.OnCancel();
    });
    vlm::import::setPersonalLibraryDesktop(desktop);
    // Answers the question the Add Book command asks while a collection is installed.
    program.asker.push(vlm::kYes);  // message 93
    program.frame()->OnCommand(kAddBook);
    auto asked = program.asker.askedNumbers();
    EXPECT_NE(std::find(asked.begin(), asked.end(), 103), asked.end()) << "its own key file through a link";
    EXPECT_FALSE(finishEnabled);
    EXPECT_FALSE(program.program->RestartRequested());

    // No answer is pushed: the refusal has to come before any question about replacing a file.
    program.frame()->OnCommand(kBackupCollection);
    EXPECT_EQ(program.asker.askedNumbers().back(), 163);
    EXPECT_EQ(unchanged(), "") << "the backup into its own folder changed a file";

    // A request written by hand for the collection's own folder.
    ASSERT_TRUE(WriteInstallRequest(app.FilePath(vlm::entry::kStatus), link + "/"));
    // The restart reads the status file, meets the request for the collection's own folder, and
    // has to drop it.
    ASSERT_TRUE(program.Restart());
    EXPECT_TRUE(program.app().CollectionPresent);
    EXPECT_EQ(program.asker.askedNumbers().back(), 163);
    EXPECT_EQ(unchanged(), "") << "the start installed the collection over itself";
    // Zeros in the first two bytes mean no request is left for the next start.
    EXPECT_EQ(vlm::test::readFile(program.app().FilePath(vlm::entry::kStatus)).substr(0, 2), std::string(2, '\0')) << "the request is dropped";
    // A second start has to see the dropped request too and keep the collection.
    ASSERT_TRUE(program.Restart());
    EXPECT_TRUE(program.app().CollectionPresent) << "and stays dropped";
}

}  // namespace

// Remove Collection: the collection's own files go, the status file's purge
// flag is clear again, the program restarts without writing its settings,
// and the next start comes up with the library alone.
TEST(PersonalLibraryE2e, RemoveCollectionDeletesItsFilesAndTheNextStartHasTheLibraryAlone) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    Cvlm1App& app = program.app();
    ASSERT_TRUE(app.CollectionPresent);
    // The same table entry for the collection and for the library: only the first is to be
    // deleted.
    const std::string keyFile = app.AddFilePath(vlm::entry::kSignatureTable);
    const std::string libraryFile = app.FilePath(vlm::entry::kSignatureTable);
    ASSERT_TRUE(fs::exists(keyFile));

    // One Yes answers the confirmation the command asks first.
    program.asker.push(vlm::kYes);  // message 64: remove it
    program.frame()->OnCommand(kRemoveCollection);
    // front() shows that this was the first question asked by the command.
    EXPECT_EQ(program.asker.askedNumbers().front(), 64);
    EXPECT_FALSE(fs::exists(keyFile)) << "the collection's files are deleted";
    EXPECT_TRUE(fs::exists(libraryFile)) << "the library's are not";
    const std::string status = vlm::test::readFile(app.FilePath(vlm::entry::kStatus));
    ASSERT_GE(status.size(), 1u);
    // The first byte of the status file is the purge flag checked here; zero means it is clear.
    EXPECT_EQ(status[0], 0) << "the purge flag is clear once the removal finished";
    EXPECT_TRUE(program.program->RestartRequested());

    // After the restart the collection is no longer present, and the library alone is loaded.
    ASSERT_TRUE(program.Restart());
    EXPECT_FALSE(program.app().CollectionPresent);
}
