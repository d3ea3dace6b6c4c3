#include "navigation/ui/book_page_actions.h"

#include "app/core/main_frame_interface.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/core/frame_link.h"
#include "frame/core/book_sheet_settings.h"
#include "navigation/ui/book_data.h"
#include "search/ui/group_dialog.h"
#include "search/ui/volume_dialog.h"

BookPageActions defaultBookPageActions(Cvlm1App& app, QWidget* parent) {
    BookPageActions a;
    a.chooseGroups = [&app, parent] {
        GroupChoice choice;
        choice.names = &app.g_aGroupNames;
        choice.bookGroups = &vlm::frame::BookGroupChoice(app.m_settings).bytes;
        choice.rangeGroups = &app.g_abRangeGroups;
        choice.eachVolume = &vlm::frame::EachVolume(app.m_settings);
        CGroup dialog(choice, parent);
        dialog.m_bBookMode = 1;
        const bool ok = dialog.exec() == QDialog::Accepted;
        vlm::frame::BookGroupChoice(app.m_settings).count = static_cast<std::int32_t>(vlm::frame::BookGroupChoice(app.m_settings).bytes.size());
        return ok;
    };
    a.chooseVolumes = [&app, parent](int first, int volumes) -> std::optional<std::vector<int>> {
        CVol dialog([&app](int book, int field) -> std::string {
            if (book < 1 || book > static_cast<int>(app.g_aBookTable.size())) return {};
            return app.g_aBookTable[static_cast<std::size_t>(book - 1)][static_cast<std::size_t>(field)];
        }, parent);
        dialog.m_nFirstBook = static_cast<std::uint32_t>(first);
        dialog.m_nVolumes = static_cast<std::uint16_t>(volumes);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return std::vector<int>(dialog.m_awChosen.begin(), dialog.m_awChosen.end());
    };
    a.showIdentity = [&app, parent](const std::vector<int>& books) {
        CBookData dialog([&app](int book) {
            std::string text;
            app.GetBookDescription(text, book);
            return text;
        }, parent);
        for (const int book : books) {
            dialog.m_nBook = book;
            dialog.exec();
        }
    };
    return a;
}

void openBookWindow(Cvlm1App& app, int book) {
    app.g_nOpenBook = book;
    app.g_wpOpenBook.length = WindowPlacement::kSize;
    app.g_wpOpenBook.showCmd = WindowPlacement::kShowMaximized;
    if (app.g_pMainFrame) app.g_pMainFrame->OpenBookWindow();
}

void announceActiveBook() { vlm::controls::frameActiveBookChanged(0); }

void showFillProgress(Cvlm1App& app, int percent) {
    if (!app.m_statusPane1) return;
    if (percent < 0) {
        app.m_statusPane1({});
        return;
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d%%", percent);
    app.m_statusPane1(" " + app.UiString(vlm::ui_string::kFillingList) + " " + buf);
}
