#pragma once
// The shared services over the Arabic sample library with the program's
// fonts loaded, once per suite, and an engine laid out in a given box.
#include "app/ui/vlm1_app.h"
#include "platform/key_layer.h"
#include "tests/support/test_library.h"
#include "text/core/dsp_formt.h"
#include "tools/builder/code_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vlm::test {

class TextEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<TempFolder>();
        buildTestLibrary(folder_->path(), "arabic");
        app_ = std::make_unique<Cvlm1App>(folder_->path());
        ASSERT_EQ(app_->ConstructionPending, 0);
        ASSERT_TRUE(app_->LoadFonts());
    }
    static void TearDownTestSuite() {
        app_->UnloadFonts();
        app_.reset();
        folder_.reset();
    }
    static Cvlm1App& app() { return *app_; }

    // Markup with two classes: style 0 plain, style 1 larger and red. The
    // body starts at its first tag, so it opens with one that is dropped.
    static std::string markup(const std::string& bodyUtf8) {
        const std::string head =
            "<STYLE>.style0 {font-family:VLM2_SMP - Font Family Name ;font-size:14pt ;font-weight:400 ;"
            "font-style:normal ;color:#000000 ;background:#ffffff ;text-decoration:none;}\r\n"
            ".style1 {font-family:VLM2_TRD - Font Family Name ;font-size:18pt ;font-weight:700 ;"
            "font-style:normal ;color:#b00000 ;background:#ffffff ;text-decoration:none;}\r\n</STYLE>";
        const auto body = builder::encodeUtf8(builder::codePage1256(), bodyUtf8);
        EXPECT_TRUE(body.has_value()) << bodyUtf8;
        return head + "<p>" + body.value_or(std::string());
    }

    static void place(CDspFormt& engine, int width, int height) {
        engine.m_rcText = QRect(0, 0, width, height);
        engine.m_nVisibleHeight = height;
    }

private:
    static inline std::unique_ptr<TempFolder> folder_;
    static inline std::unique_ptr<Cvlm1App> app_;
};

}  // namespace vlm::test
