// The Save As question: Enter on a name with a wildcard shows the files it
// matches and leaves the dialog open, as the exports start with "*.txt";
// a real name is the answer, with the filter the user left chosen.
#include "controls/ui/save_file_dialog.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/exchange_file.h"
#include "tests/controls/kit_fixture.h"
#include "tests/support/test_library.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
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

// The exchanges' open dialog lists every ZIP file (an export may be saved
// under any name) under a filter titled in the interface language.
TEST(ExchangeFileDialog, OpenListsEveryZipFileUnderATranslatedTitle) {
    struct Case {
        const char* language;
        const char* filters[2];
    } cases[] = {
        {"english", {"Comment files (*.zip *.ZIP)", "All files (*)"}},
        {"arabic", {"ملفات التعليقات (*.zip *.ZIP)", "كل الملفات (*)"}},
    };
    for (const Case& c : cases) {
        vlm::test::KitLibrary kit(c.language);
        QStringList shown;
        whenOpen([&](QFileDialog& dialog) {
            shown = dialog.nameFilters();
            dialog.reject();
        });
        EXPECT_FALSE(vlm::controls::ChooseExchangeFile(nullptr, false, "F5010.ZIP", vlm::ui_string::kCommentFiles));
        EXPECT_EQ(shown, QStringList({QString::fromUtf8(c.filters[0]), QString::fromUtf8(c.filters[1])})) << c.language;
    }
}

}  // namespace
