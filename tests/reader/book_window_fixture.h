#pragma once
// A main frame over a loaded sample library, shown offscreen, with book
// windows opened through the application's way in.
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "tests/frame/bare_frame_parts.h"
#include "frame/ui/main_frame.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "platform/asker.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_library.h"
#include "program/frame_services_wiring.h"
#include "tests/support/hosted_app.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace vlm::test {

struct BookWindows {
    explicit BookWindows(const std::string& language = "english") {
        buildTestLibrary(folder.path(), language);
        app = std::make_unique<vlm::test::HostedApp>(folder.path());
        EXPECT_EQ(app->ConstructionPending, 0);
        app->GetAddedFilenames();
        EXPECT_TRUE(app->LoadFonts());
        EXPECT_TRUE(app->LoadAll(*app, true, app->UiString(vlm::ui_string::kReferenceVolume)));
        frame = std::make_unique<CMainFrame>(vlm::program::frameServicesOf(*app), parts);
        EXPECT_TRUE(frame->OnCreate());
        app->g_pMainFrame = frame.get();
        frame->resize(1200, 800);
        frame->show();
    }
    ~BookWindows() {
        app->g_pMainFrame = nullptr;
        frame.reset();
        app->UnloadFonts();
    }

    // Opens book at position as the program's openers do.
    CStudy* Open(int book, int position = 0) {
        app->OpenBookAt(book, position, 0, 0, 1);
        CSplitfrm* f = frame->ActiveBookFrame();
        if (!f || f->m_nBook != book) return nullptr;
        QApplication::processEvents();
        return f->MainView();
    }
    // Lets deferred deletions and paints run.
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The first book of the library whose tables satisfy the test.
    template <typename Test>
    int FindBook(Test test) const {
        for (int b = 1; b <= app->g_nAllBooks; ++b)
            if (test(*app->BooksInfOf(b))) return b;
        return 0;
    }

    TempFolder folder;
    ScriptedAsker asker;
    ScopedAsker scoped{asker};
    std::unique_ptr<Cvlm1App> app;
    BareFrameParts parts;
    std::unique_ptr<CMainFrame> frame;
};

}  // namespace vlm::test
