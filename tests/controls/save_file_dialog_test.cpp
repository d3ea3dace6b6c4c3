// The Save As question: Enter on a name with a wildcard shows the files it
// matches and leaves the dialog open, as the exports start with "*.txt";
// a real name is the answer, with the filter the user left chosen, and a
// name without an extension takes that filter's.
#include "controls/ui/save_file_dialog.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/exchange_file.h"
#include "controls/ui/list_owner.h"
#include "tests/controls/kit_fixture.h"
#include "tests/support/test_library.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using vlm::controls::askSaveFileName;

const QString kFilters = QStringLiteral("Text Files (*.txt);;Html Files (*.htm);;All Files (*)");

// Types name over what the open dialog's name field holds selected, and
// presses Enter there.
void enterName(QFileDialog& dialog, const QString& name) {
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    if (!edit->hasSelectedText()) edit->setText(QString());
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Runs steps on the dialog once it is open.
void whenOpen(std::function<void(QFileDialog&)> steps) {
    QTimer::singleShot(0, [steps] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no Save As dialog open";
        steps(*dialog);
    });
}

TEST(SaveFileDialog, AWildcardNameFiltersTheListAndTheDialogStaysOpen) {
    vlm::test::TempFolder folder;
    const QString base = QString::fromStdString(folder.path());
    struct Step {
        QString typed;
        bool staysOpen;
    };
    // The start name itself, then patterns of each wildcard, then a real name.
    const Step steps[] = {{"*.txt", true}, {"*.htm", true}, {"notes?.txt", true}, {"out.txt", false}};
    std::vector<std::string> seen;
    whenOpen([&](QFileDialog& dialog) {
        for (const Step& s : steps) {
            if (!dialog.isVisible()) break;
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            // The start name is Entered as it stands; each later name is
            // typed over the pattern, which the dialog leaves selected.
            if (&s == steps) QTest::keyClick(edit, Qt::Key_Return);
            else {
                ASSERT_EQ(edit->selectedText().toStdString(), (&s)[-1].typed.toStdString());
                enterName(dialog, s.typed);
            }
            seen.push_back((s.typed + (dialog.isVisible() ? " open" : " closed")).toStdString());
            if (s.staysOpen && dialog.isVisible())
                EXPECT_EQ(dialog.selectedNameFilter().toStdString(), s.typed.toStdString()) << "the pattern is the filter shown";
        }
        if (dialog.isVisible()) dialog.reject();
    });
    QString chosen = QStringLiteral("Text Files (*.txt)");
    const QString path = askSaveFileName(nullptr, base + "/*.txt", kFilters, &chosen);
    EXPECT_EQ(seen, (std::vector<std::string>{"*.txt open", "*.htm open", "notes?.txt open", "out.txt closed"}));
    EXPECT_EQ(path.toStdString(), (base + "/out.txt").toStdString());
    EXPECT_FALSE(QFileInfo::exists(base + "/*.txt")) << "no file is named after the pattern";
}

TEST(SaveFileDialog, ANameIsTheAnswerWithTheFilterItWasShownAndCancelIsEmpty) {
    vlm::test::TempFolder folder;
    const QString base = QString::fromStdString(folder.path());
    whenOpen([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.selectedNameFilter().toStdString(), "Html Files (*.htm)");
        enterName(dialog, QStringLiteral("list.htm"));
    });
    QString chosen = QStringLiteral("Html Files (*.htm)");
    EXPECT_EQ(askSaveFileName(nullptr, base + "/*.htm", kFilters, &chosen).toStdString(),
              (base + "/list.htm").toStdString());
    EXPECT_EQ(chosen.toStdString(), "Html Files (*.htm)");

    whenOpen([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_TRUE(askSaveFileName(nullptr, base, kFilters).isEmpty());
}

// Picks filter in the dialog's type box as the user does, with the keys.
void pickFilter(QFileDialog& dialog, const QString& filter) {
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    QTest::keyClick(types, Qt::Key_Home);
    for (int i = 0; i < types->count() && types->currentText() != filter; ++i) QTest::keyClick(types, Qt::Key_Down);
    ASSERT_EQ(dialog.selectedNameFilter().toStdString(), filter.toStdString());
}

// A name typed without an extension takes the extension of the filter left
// chosen, the one shown or one the user picks; a typed extension stays;
// under all files the name stays as typed.
TEST(SaveFileDialog, ANameWithoutExtensionTakesTheChosenFiltersExtension) {
    vlm::test::TempFolder folder;
    const QString base = QString::fromStdString(folder.path());
    const QString exchange = QStringLiteral("Comment files (*.zip *.ZIP);;All files (*)");
    const struct {
        const char* what;
        QString filters, shown, picked, typed, expected;
    } cases[] = {
        {"the filter shown", kFilters, "Text Files (*.txt)", "", "res", "res.txt"},
        {"a filter the user picks", kFilters, "Text Files (*.txt)", "Html Files (*.htm)", "res", "res.htm"},
        {"an extension typed", kFilters, "Html Files (*.htm)", "", "res.txt", "res.txt"},
        {"all files", kFilters, "Text Files (*.txt)", "All Files (*)", "res", "res"},
        {"the first of a filter's patterns", exchange, "Comment files (*.zip *.ZIP)", "", "comments", "comments.zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        whenOpen([&](QFileDialog& dialog) {
            if (!c.picked.isEmpty()) pickFilter(dialog, c.picked);
            enterName(dialog, c.typed);
            if (dialog.isVisible()) dialog.reject();
        });
        QString chosen = c.shown;
        EXPECT_EQ(askSaveFileName(nullptr, base, c.filters, &chosen).toStdString(), (base + "/" + c.expected).toStdString());
        EXPECT_EQ(chosen.toStdString(), (c.picked.isEmpty() ? c.shown : c.picked).toStdString());
    }
}

// The replace question names the file that would be replaced: "res" typed
// under the HTML filter asks about res.htm; No leaves the dialog open.
TEST(SaveFileDialog, TheReplaceQuestionNamesTheFileWithTheFiltersExtension) {
    vlm::test::TempFolder folder;
    const QString base = QString::fromStdString(folder.path());
    vlm::test::writeFile((base + "/res.htm").toStdString(), "kept");
    QString asked;
    bool stayedOpen = false;
    whenOpen([&](QFileDialog& dialog) {
        QTimer::singleShot(0, [&] {
            auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(question, nullptr) << "the dialog asks before it replaces the file";
            asked = question->text();
            question->button(QMessageBox::No)->click();
        });
        enterName(dialog, QStringLiteral("res"));
        stayedOpen = dialog.isVisible();
        if (dialog.isVisible()) dialog.reject();
    });
    QString chosen = QStringLiteral("Html Files (*.htm)");
    EXPECT_TRUE(askSaveFileName(nullptr, base, kFilters, &chosen).isEmpty());
    EXPECT_TRUE(asked.contains(QStringLiteral("res.htm"))) << asked.toStdString();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(vlm::test::readFile((base + "/res.htm").toStdString()), "kept");
}

// The file dialogs' filters are titled in the interface language: the
// exchanges' open dialog lists every ZIP file (an export may be saved under
// any name), a list's export offers text and HTML files. In a right-to-left
// interface a left-to-right mark keeps each line's patterns in their order,
// and Qt still reads the patterns.
TEST(ExchangeFileDialog, FiltersAreTitledInTheInterfaceLanguage) {
    struct Case {
        const char* language;
        std::vector<const char*> exchange, listExport;
    } cases[] = {
        {"english", {"Comment files (*.zip *.ZIP)", "All files (*)"}, {"Text Files (*.txt)", "Html Files (*.htm)", "All files (*)"}},
        {"arabic",
         {"ملفات التعليقات \u200E(*.zip *.ZIP)", "كل الملفات \u200E(*)"},
         {"ملفات نصية \u200E(*.txt)", "ملفات HTML \u200E(*.htm)", "كل الملفات \u200E(*)"}},
        {"farsi",
         {"پرونده‌های یادداشت \u200E(*.zip *.ZIP)", "همه پرونده‌ها \u200E(*)"},
         {"پرونده‌های متنی \u200E(*.txt)", "پرونده‌های HTML \u200E(*.htm)", "همه پرونده‌ها \u200E(*)"}},
    };
    const auto expected = [](const std::vector<const char*>& lines) {
        QStringList list;
        // The Farsi yeh is the Arabic yeh in the program's code.
        for (const char* l : lines) list << QString::fromUtf8(l).replace(QChar(0x06CC), QChar(0x064A));
        return list;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        vlm::test::KitLibrary kit(c.language);
        // The interface's direction, as the program sets it for its language.
        QApplication::setLayoutDirection(std::string(c.language) == "english" ? Qt::LeftToRight : Qt::RightToLeft);
        QStringList shown, patterns;
        whenOpen([&](QFileDialog& dialog) {
            shown = dialog.nameFilters();
            if (auto* model = dialog.findChild<QFileSystemModel*>()) patterns = model->nameFilters();
            dialog.reject();
        });
        EXPECT_FALSE(vlm::controls::ChooseExchangeFile(nullptr, false, "F5010.ZIP", vlm::ui_string::kCommentFiles));
        EXPECT_EQ(shown, expected(c.exchange));
        EXPECT_EQ(patterns, QStringList({"*.zip", "*.ZIP"})) << "Qt reads the patterns";

        whenOpen([&](QFileDialog& dialog) {
            shown = dialog.nameFilters();
            dialog.reject();
        });
        bool html = false;
        vlm::controls::ListDialogs dialogs;
        EXPECT_FALSE(dialogs.ChooseSaveFile(nullptr, html));
        EXPECT_EQ(shown, expected(c.listExport));
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

}  // namespace
