/*
 * Builds the real dialog actions for the books list and the book tree, and holds small helpers
 * both pages share. Each lambda in defaultBookPageActions keeps references to the owners' library,
 * settings, lists or text, and the parent pointer. Those owners must therefore outlive the
 * returned actions. openBookWindow stores the book and a maximised placement in the opening state
 * before it asks the main frame to open it. showFillProgress writes a fill percentage to status
 * pane 1, or clears the pane.
 */
#include "navigation/ui/book_page_actions.h"

#include "app/core/book_opening.h"
#include "app/core/library_data.h"
#include "app/core/library_text.h"
#include "app/core/main_frame_interface.h"
#include "app/core/program_lists.h"
#include "app/core/share.h"
#include "app/core/status_line.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/frame_link.h"
#include "frame/core/book_sheet_settings.h"
#include "navigation/ui/book_data.h"
#include "navigation/ui/navigation_owners.h"
#include "search/ui/group_dialog.h"
#include "search/ui/volume_dialog.h"

vlm::nav::BookPageActions defaultBookPageActions(const vlm::nav::NavigationOwners& owners, QWidget* parent) {
    vlm::nav::BookPageActions a;
    a.chooseGroups = [&library = owners.library, &settings = owners.settings, &lists = owners.lists, parent] {
        vlm::search::GroupChoice choice;
        choice.names = &library.g_aGroupNames;
        choice.bookGroups = &vlm::frame::BookGroupChoice(settings).bytes;
        choice.rangeGroups = &lists.g_abRangeGroups;
        choice.eachVolume = &vlm::frame::EachVolume(settings);
        CGroup dialog(choice, parent);
        dialog.m_bBookMode = 1;
        const bool ok = dialog.exec() == QDialog::Accepted;
        // Runs whether the dialog was accepted or cancelled, so the stored count always matches
        // the number of group bytes.
        vlm::frame::BookGroupChoice(settings).count = static_cast<std::int32_t>(vlm::frame::BookGroupChoice(settings).bytes.size());
        return ok;
    };
    a.chooseVolumes = [&library = owners.library, parent](int first, int volumes) -> std::optional<std::vector<int>> {
        CVol dialog([&library](int book, int field) -> std::string {
            // Book numbers are 1-based. Book 0, or a number past the table's size, gives an empty
            // string instead of a table row.
            if (book < 1 || book > static_cast<int>(library.g_aBookTable.size())) return {};
            return library.g_aBookTable[static_cast<std::size_t>(book - 1)][static_cast<std::size_t>(field)];
        }, parent);
        dialog.m_nFirstBook = static_cast<std::uint32_t>(first);
        dialog.m_nVolumes = static_cast<std::uint16_t>(volumes);
        // Cancel gives nullopt, which differs from OK with no rows chosen (an empty vector).
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return std::vector<int>(dialog.m_awChosen.begin(), dialog.m_awChosen.end());
    };
    a.showIdentity = [&libraryText = owners.libraryText, parent](const std::vector<int>& books) {
        CBookData dialog([&libraryText](int book) {
            std::string text;
            libraryText.GetBookDescription(text, book);
            return text;
        }, parent);
        // The same dialog object is shown modally once per book, in order; an empty vector shows
        // nothing.
        for (const int book : books) {
            dialog.m_nBook = book;
            dialog.exec();
        }
    };
    return a;
}

void openBookWindow(vlm::BookOpening& opening, int book) {
    opening.g_nOpenBook = book;
    opening.g_wpOpenBook.length = vlm::WindowPlacement::kSize;
    opening.g_wpOpenBook.showCmd = vlm::WindowPlacement::kShowMaximized;
    // Without a main frame, only the book number and placement are recorded.
    if (opening.g_pMainFrame) opening.g_pMainFrame->OpenBookWindow();
}

void announceActiveBook() { vlm::controls::frameActiveBookChanged(0); }

void showFillProgress(const CShare& share, vlm::StatusLine& status, int percent) {
    if (!status.m_statusPane1) return;
    // Any negative percent clears the pane instead of writing text.
    if (percent < 0) {
        status.m_statusPane1({});
        return;
    }
    char buf[16];
    // The 16-byte buffer holds any int plus the percent sign; 42 gives " <filling text> 42%".
    std::snprintf(buf, sizeof buf, "%d%%", percent);
    status.m_statusPane1(" " + share.UiString(vlm::ui_string::kFillingList) + " " + buf);
}
