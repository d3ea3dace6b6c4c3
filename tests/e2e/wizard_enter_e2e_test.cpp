// Enter on each page of the import wizard goes on to the next page, in each
// interface language: never to the page's first button (the folder browser
// of the first page, the new-book editor of the book list).
#include "app/core/command_numbers.h"
#include "controls/ui/image_button_with_style.h"
#include "import/ui/karbar_d1.h"
#include "import/ui/karbar_d3_1.h"
#include "import/ui/karbar_d4_1.h"
#include "import/ui/personal_library_commands.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vlm::import::WizardPage;

namespace {

// Presses Enter where the page has the focus. A window Enter opens instead
// of going on is named and closed, so that the walk ends.
std::string pressEnter(QDialog& page) {
    std::string opened;
    QTimer guard;
    guard.setInterval(200);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == &page) return;
        opened = modal->metaObject()->className();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        else modal->close();
    });
    guard.start();
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused && focused->window() == &page ? focused : &page, Qt::Key_Return);
    QApplication::processEvents();
    return opened;
}

}  // namespace

TEST(WizardEnterE2e, EnterOnEachPageGoesToTheNextPage) {
    for (const char* language : {"english", "arabic", "farsi"}) {
        SCOPED_TRACE(language);
        vlm::test::WiredProgram program(language);
        ASSERT_TRUE(program.started());
        std::vector<WizardPage> shown;
        std::vector<std::string> started;
        vlm::import::PersonalLibraryDesktop desktop;
        desktop.startProgram = [&](const std::string& path, const std::vector<std::string>&) {
            started.push_back(path);
            return true;
        };
        desktop.pageShown = [&](WizardPage page, QDialog& dialog) {
            shown.push_back(page);
            if (page == WizardPage::Mode)
                vlm::test::saveScreenshot(&dialog, QStringLiteral("wizard_enter_mode_%1.png").arg(language));
            if (page == WizardPage::Check) {
                // The check runs first; then Enter makes the collection (Yes to its question).
                auto& check = dynamic_cast<CKarbarD4_1&>(dialog);
                check.Button(CKarbarD4_1::IdCheck)->click();
                program.asker.push(vlm::kYes);
            }
            const std::string opened = pressEnter(dialog);
            EXPECT_EQ(opened, "") << "Enter on page " << static_cast<int>(page) << " opened a window";
            if (dialog.isVisible()) {
                ADD_FAILURE() << "Enter left page " << static_cast<int>(page) << " open";
                dialog.done(QDialog::Rejected);
            }
        };
        vlm::import::setPersonalLibraryDesktop(desktop);
        program.asker.push(vlm::kYes);  // the question before the wizard
        program.frame()->OnCommand(vlm::command::kAddBook);
        vlm::import::setPersonalLibraryDesktop({});

        EXPECT_EQ(shown, (std::vector<WizardPage>{WizardPage::Mode, WizardPage::BookList, WizardPage::Check}));
        EXPECT_EQ(started.size(), 1u) << "Enter on the last page made the collection";
        if (program.program) {
            program.program->End();
            program.program.reset();
        }
    }
}
