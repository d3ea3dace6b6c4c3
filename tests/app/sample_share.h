#pragma once
// A suite fixture: the sample library in a temporary folder and the shared
// services built over it, made once per suite.
#include "app/ui/vlm1_app.h"
#include "platform/key_layer.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <memory>

namespace vlm::test {

class SampleShareTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<TempFolder>();
        buildTestLibrary(folder_->path(), "english");
        app_ = std::make_unique<Cvlm1App>(folder_->path());
        ASSERT_EQ(app_->ConstructionPending, 0);
    }
    static void TearDownTestSuite() {
        app_.reset();
        folder_.reset();
    }
    void SetUp() override {
        keys::keyboardState() = {};
        app_->TypingLanguage = kLangArabic;
    }
    static Cvlm1App& app() { return *app_; }
    static const TempFolder& folder() { return *folder_; }

private:
    static inline std::unique_ptr<TempFolder> folder_;
    static inline std::unique_ptr<Cvlm1App> app_;
};

}  // namespace vlm::test
