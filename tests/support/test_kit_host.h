#pragma once
// The kit's host in the test programs, registered by the test entry as the
// wiring registers the program's: user files are written plainly, and the
// export frame, menu strings, frame messages and status texts are what a
// test puts here (empty unless a test sets them).
#include "controls/core/control_services.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vlm::test {

class TestKitHost : public vlm::kit::KitHost {
public:
    bool safeWrite(const std::string& path, const std::string& bytes) override {
        return vlm::controls::plainWrite(path, bytes);
    }
    std::string exportHeader(bool html) override { return header ? header(html) : std::string(); }
    std::string exportFooter(bool html) override { return footer ? footer(html) : std::string(); }
    const std::vector<vlm::controls::MenuStringEntry>& menuStrings() override { return menu; }
    void frameMessage(int message, long long wParam) override { frameMessages.emplace_back(message, wParam); }
    void statusPane1(const std::string& text) override { statusTexts.push_back(text); }

    void reset() { *this = TestKitHost(); }

    std::function<std::string(bool html)> header, footer;
    std::vector<vlm::controls::MenuStringEntry> menu;
    std::vector<std::pair<int, long long>> frameMessages;
    std::vector<std::string> statusTexts;
};

// The host the test entry registered.
TestKitHost& kitHost();

}  // namespace vlm::test
