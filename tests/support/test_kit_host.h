#pragma once
// The kit's host in the test programs, registered by the test entry as the
// wiring registers the program's: the texts, styles and asker are those of
// the shared services a test made (none: the kit's own look), user files are
// written plainly, and the export frame, menu strings, frame messages and
// status texts are what a test puts here (empty unless a test sets them).
#include "app/core/share.h"
#include "app/core/share_texts.h"
#include "controls/core/control_services.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vlm::test {

class TestKitHost : public vlm::kit::KitHost {
public:
    const vlm::InterfaceTexts* texts() override {
        CShare* share = CShare::Instance();
        if (!share) return nullptr;
        if (!m_texts || m_textsOf != share) {
            m_texts.emplace(*share);
            m_textsOf = share;
        }
        return &*m_texts;
    }
    std::optional<vlm::kit::TextStyleLook> textStyle(int n) override {
        const CShare* share = CShare::Instance();
        return share ? vlm::kit::textStyleOf(*share, n) : std::nullopt;
    }
    vlm::MessageAsker* asker() override { return CShare::Instance(); }
    bool safeWrite(const std::string& path, const std::string& bytes) override {
        return vlm::controls::plainWrite(path, bytes);
    }
    std::string exportHeader(bool html) override { return header ? header(html) : std::string(); }
    std::string exportFooter(bool html) override { return footer ? footer(html) : std::string(); }
    const std::vector<vlm::controls::MenuStringEntry>& menuStrings() override { return menu; }
    void frameMessage(int message, long long wParam) override { frameMessages.emplace_back(message, wParam); }
    void statusPane1(const std::string& text) override { statusTexts.push_back(text); }

    void reset() {
        header = footer = nullptr;
        menu.clear();
        frameMessages.clear();
        statusTexts.clear();
    }

    std::function<std::string(bool html)> header, footer;
    std::vector<vlm::controls::MenuStringEntry> menu;
    std::vector<std::pair<int, long long>> frameMessages;
    std::vector<std::string> statusTexts;

private:
    std::optional<vlm::ShareTexts> m_texts;
    const CShare* m_textsOf = nullptr;
};

// The host the test entry registered.
TestKitHost& kitHost();

}  // namespace vlm::test
