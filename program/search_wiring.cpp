#include "program/search_wiring.h"

#include "app/core/vlm1_app.h"
#include "frame/ui/main_frame.h"
#include "search/core/library_search.h"
#include "search/core/search_range.h"
#include "search/ui/search_dialog.h"
#include "search/ui/search_worker.h"

#include <mutex>

namespace vlm::program {

void wireSearch(Cvlm1App& app, CMainFrame& frame, vlm::search::MainFrameWords& words) {
    using namespace vlm::search;
    // The keywords the statements with conditions are written with.
    const ConditionKeywords keywords = readConditionKeywords(app).value_or(ConditionKeywords{});

    SearchDialogLinks links;
    links.share = &app;
    links.words = &words;
    links.keywords = keywords;
    links.benEbn = &frame.m_barSettings.SearchOptionBenEbn;
    links.ignoreDigits = &frame.m_barSettings.SearchOptionIgnoreDigits;
    links.diacritics = &frame.m_barSettings.SearchOptionDiacritics;
    links.archiveLimitMB = &words.ArchiveLimitMB;
    links.checkFreeSpace = [&app](std::uint64_t bytes, const std::string& folder) {
        return app.CheckFreeSpace(bytes, folder);
    };
    links.archiveFreePercent = static_cast<std::uint32_t>(app.m_settings.archiveShare);
    links.rangeIntervals = [&frame] { return frame.m_nSearchRangeCount(); };
    links.rangeSizes = [&frame] {
        const auto& r = frame.m_searchRange;
        return std::array<std::uint32_t, 3>{static_cast<std::uint32_t>(r.g_aRangeBooks.size()), r.g_nRangeBeliefs,
                                            static_cast<std::uint32_t>(r.g_aRangeOthers.size())};
    };
    links.frameCommand = [&frame](int command) { frame.OnCommand(static_cast<std::uint32_t>(command)); };

    auto runSetup = [&app, &frame, &words, keywords] {
        {
            std::lock_guard lock(words.archiveMutex());
            words.ReadArchive();
        }
        const auto& options = frame.m_barSettings;
        words.m_options = {options.SearchOptionDiacritics != 0, options.SearchOptionBenEbn != 0};

        SearchWorkerSetup s;
        StatementSetup& st = s.statements;
        for (const auto& rec : app.g_aAllBookInf) st.unitEnds.push_back(rec.running);
        st.books = static_cast<std::uint32_t>(app.g_nAllBooks);
        std::vector<tarray> range;
        for (const auto& t : frame.m_searchRange.m_aSearchRange) range.push_back({t.unit, t.first, t.last});
        st.range = prepareSearchRange(std::move(range), st.unitEnds);
        st.operandBase = app.FilePath(109);
        st.combinedBase = app.FilePath(108);
        st.wordWidthLimit = words.largestWordWidth();
        st.ignoreDigits = options.SearchOptionIgnoreDigits != 0;
        st.ignored = words.ignoredCharacters();
        st.keywords = keywords;
        st.bookFields = [&app](std::uint32_t book) {
            std::array<std::string, 3> f;
            if (book < app.g_aBookTable.size())
                for (std::size_t i = 0; i < 3; ++i) f[i] = app.g_aBookTable[book][i + 1];
            return f;
        };
        s.files = {app.FilePath(95), app.FilePath(96), app.FilePath(97)};
        s.setWriteState = [&app](int entry, bool writing) { app.SetWriteState(entry, writing); };
        s.showMessage = [&app](int message) {
            if (message == 14) app.ErrorMess({});
            else app.MessBox(message);
        };
        s.backupResult = [&app] {
            for (int entry : {95, 96, 97}) app.BackupFile(app.FilePath(entry));
        };
        s.uiString = [&app](int n) { return app.UiString(n); };
        return s;
    };
    frame.InstallSearch(std::move(links), words, std::move(runSetup));
}

}  // namespace vlm::program
