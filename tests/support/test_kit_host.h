#pragma once
// The kit's host in the test programs, registered by the test entry as the
// wiring registers the program's: the texts, styles and asker are those of
// the shared services a test handed over (HostedShare, HostedApp; none: the
// kit's own look), user files are
// written plainly, and the export frame, menu strings, frame messages and
// status texts are what a test puts here (empty unless a test sets them).
// Without shared services the trace keeps its lines here, data files have no
// path, there is always room, nothing is opened on the desktop, Esc stops a
// long loop without a question, keys type nothing, cells keep the kit's Arabic default and a
// question shows the caller's text (no numbered messages).
#include "app/core/interface_script.h"
#include "app/core/share.h"
#include "app/core/share_texts.h"
#include "controls/core/control_services.h"
#include "platform/long_operation.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vlm::test {

class TestKitHost : public vlm::controls::KitHost {
public:
    const vlm::InterfaceTexts* texts() override {
        CShare* share = s_share;
        if (!share) return nullptr;
        if (!m_texts || m_textsOf != share) {
            m_texts.emplace(*share);
            m_textsOf = share;
        }
        return &*m_texts;
    }
    std::optional<vlm::controls::TextStyleLook> textStyle(int n) override {
        const CShare* share = s_share;
        return share ? vlm::controls::textStyleOf(*share, n) : std::nullopt;
    }
    CShare* share() override { return s_share; }
    vlm::MessageAsker* asker() override { return s_share; }
    bool safeWrite(const std::string& path, const std::string& bytes) override {
        return vlm::controls::plainWrite(path, bytes);
    }
    std::string exportHeader(bool html) override { return header ? header(html) : std::string(); }
    std::string exportFooter(bool html) override { return footer ? footer(html) : std::string(); }
    const std::vector<vlm::controls::MenuStringEntry>& menuStrings() override { return menu; }
    void remarkCards(bool hideList) override { remarkedCards.push_back(hideList); }
    void statusPane1(const std::string& text) override { statusTexts.push_back(text); }
    void damagedUserFile(const std::string& path) override {
        if (CShare* share = s_share) share->MarkDamagedUserFile(path);
        damagedUserFiles.push_back(path);
    }
    void trace(const std::string& line) override {
        if (CShare* share = s_share) share->TraceLog(line);
        else traceLines.push_back(line);
    }
    std::string filePath(int entry) override {
        const CShare* share = s_share;
        return share ? share->FilePath(entry) : std::string();
    }
    bool checkFreeSpace(std::uint64_t, const std::string&) override { return true; }
    bool shellOpen(const std::string& file) override {
        CShare* share = s_share;
        return share && share->ShellOpenFile(file);
    }
    bool exploreFolder(const std::string& folder) override {
        CShare* share = s_share;
        return share && share->ExploreFolder(folder);
    }
    std::atomic<int>& stopFlag() override {
        CShare* share = s_share;
        return share ? share->StopFlag : m_stopFlag;
    }
    bool askStop() override {
        CShare* share = s_share;
        return share ? share->AskStop() : true;
    }
    bool confirmStop() override {
        const CShare* share = s_share;
        return share && share->ConfirmStop != 0;
    }
    vlm::ScriptControl scriptControl(bool storedText) override {
        const CShare* share = s_share;
        if (!share) return vlm::ScriptControl::arabicDefault();
        return storedText ? share->DefaultScriptControl : vlm::interfaceScriptControl(*share);
    }
    std::uint16_t keyToUnicode(std::uint16_t& key) override {
        const CShare* share = s_share;
        return share ? share->KeyToUnicode(key) : 0xFFFF;
    }
    int scrollDelay() override {
        const CShare* share = s_share;
        return share ? share->ScrollDelay : 20;
    }
    std::optional<vlm::controls::NumberedMessages> messages() override {
        CShare* share = s_share;
        if (!share) return std::nullopt;
        return vlm::controls::NumberedMessages{share->Messages, share->MessageShowFlags, share->ShowAllMessages};
    }

    // The shared services the test's kit windows use, one for every host a
    // test registers: the last made, until it goes.
    static void handOver(CShare* share) { s_share = share; }
    static void takeBack(const CShare* share) {
        if (s_share == share) s_share = nullptr;
    }

    void reset() {
        header = footer = nullptr;
        menu.clear();
        remarkedCards.clear();
        statusTexts.clear();
        damagedUserFiles.clear();
        traceLines.clear();
    }

    std::function<std::string(bool html)> header, footer;
    std::vector<vlm::controls::MenuStringEntry> menu;
    std::vector<bool> remarkedCards;  // hideList of each remarkCards call
    std::vector<std::string> statusTexts;
    std::vector<std::string> damagedUserFiles;  // paths told as damaged user files
    std::vector<std::string> traceLines;

private:
    static inline CShare* s_share = nullptr;
    std::optional<vlm::ShareTexts> m_texts;
    const CShare* m_textsOf = nullptr;
    std::atomic<int> m_stopFlag{0};
};

// The host the test entry registered.
TestKitHost& kitHost();

// Shared services (CShare or the application, hosted_app.h) that hand
// themselves to the tests' kit host while they live, as the wiring hands the
// program's to its host; services whose construction failed are not handed
// over.
template <class Shared>
class Hosted : public Shared {
public:
    template <class... Args>
    explicit Hosted(Args&&... args) : Shared(std::forward<Args>(args)...) {
        if (this->ConstructionPending == 0) TestKitHost::handOver(this);
    }
    ~Hosted() override { TestKitHost::takeBack(this); }
};
using HostedShare = Hosted<CShare>;

}  // namespace vlm::test
