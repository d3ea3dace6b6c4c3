// The name-entry dialog the lists and trees ask names with: its prompt, the
// default text selected so that typing replaces it, and OK or Cancel.
#include "app/core/ui_string_numbers.h"
#include "controls/ui/add_to_tre.h"
#include "controls/core/control_services.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/simpview.h"
#include "tests/controls/kit_fixture.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

TEST(AddToTre, AsksANameWithItsPromptAndDefaultText) {
    vlm::test::KitLibrary lib("english");
    struct Case {
        const char* name;
        bool insertion;  // a new tree node: the general prompt, Folder and Child kept
        bool typeOver;
        bool ok;
        int prompt;
        std::optional<std::string> answer;
    };
    const Case cases[] = {
        {"OK keeps the default text", false, false, true, vlm::ui_string::kNamePrompt, "old name"},
        {"typing replaces the selected default text", false, true, true, vlm::ui_string::kNamePrompt, " "},
        {"Cancel answers nothing", false, true, false, vlm::ui_string::kNamePrompt, std::nullopt},
        {"a new tree node", true, false, true, vlm::ui_string::kNewEntryName, "old name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool checked = false;
        // EnterName blocks in the dialog's modal loop. A zero-time single shot runs inside that
        // loop, finds the dialog as the active modal widget and answers it. A failed ASSERT there
        // leaves only the lambda.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<CAddToTre*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            std::string prompt;
            d->m_pPrompt->GetText(prompt);
            // The prompt is read back with a trailing newline after the string.
            EXPECT_EQ(prompt, vlm::controls::uiString(c.prompt) + "\n");
            // The default text is selected, so a typed key replaces it rather than adding to it.
            EXPECT_EQ(d->m_pInput->line().selectedText(), QStringLiteral("old name"));
            if (c.typeOver) {
                QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
                // The space replaces the selected default, so the answer is " ".
                QApplication::sendEvent(d->m_pInput, &space);
            }
            if (c.insertion) {
                // For a person to look at: screenshots/ beside the test program.
                d->grab().save(vlm::test::screenshotPath(QStringLiteral("name_entry_english.png")));
            }
            checked = true;
            // accept or reject ends the modal loop, and EnterName then returns the typed text, or
            // nothing on Cancel.
            if (c.ok) d->accept();
            else d->reject();
        });
        // Folder starts false and Child true, and both must come back unchanged, whether the
        // pointers were passed for an insertion or not passed at all.
        bool folder = false, child = true;
        const auto answer = vlm::controls::listDialogs().EnterName(nullptr, "old name", c.insertion ? &folder : nullptr,
                                                                   c.insertion ? &child : nullptr);
        EXPECT_TRUE(checked);
        EXPECT_EQ(answer, c.answer);
        EXPECT_FALSE(folder);
        EXPECT_TRUE(child);
    }
}
