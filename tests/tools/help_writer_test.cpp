// The library's help set: every topic key points at its own anchor and its
// plain text, the three languages have the same topics, and the context
// index holds each dialog passage in every language.
#include "controls/core/tree_file.h"
#include "options/core/context_help_index.h"
#include "options/core/help_topic_key.h"
#include "tools/builder/help_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

std::string resources() {
    const char* r = std::getenv("VLM_RESOURCES");
    return r ? r : VLM_RESOURCES_DIR;
}

}  // namespace

TEST(HelpSet, TopicKeysPointAtTheirAnchorsInEveryLanguage) {
    std::set<std::string> englishIds;
    for (const char* language : {"en", "ar", "fa"}) {
        std::vector<vlm::builder::HelpContextEntry> contexts;
        const auto set = vlm::builder::compileHelpSource(resources() + "/help/" + language + "/help.txt",
                                                         vlm::builder::codePage1256(), true, &contexts);
        std::vector<_Memhold> nodes;
        ASSERT_TRUE(vlm::controls::ReadTreeNodes(set.tree, vlm::help::kHelpTreeKeyLength, nodes).ok) << language;
        ASSERT_TRUE(vlm::help::HelpHead(set.html)) << language;
        std::set<std::string> ids;
        for (const auto& n : nodes) {
            const std::string id = vlm::help::TopicId(n.key);
            if (id.empty()) continue;
            ids.insert(id);
            const auto html = vlm::help::HtmlRange(n.key);
            const auto plain = vlm::help::PlainRange(n.key);
            ASSERT_TRUE(html && plain) << language << " " << id;
            EXPECT_EQ(vlm::help::TrimmedSlice(set.html, html->start, html->end).rfind("<a name=\"VLM2S_" + id + "\"", 0), 0u)
                << language << " " << id;
            EXPECT_EQ(set.plain.substr(static_cast<std::size_t>(plain->start), n.text.size()), n.text) << language << " " << id;
        }
        EXPECT_TRUE(ids.count("0000020702")) << "the help on help is a topic";
        if (englishIds.empty()) englishIds = ids;
        EXPECT_EQ(ids, englishIds) << language;
        int searchPassages = 0;
        for (const auto& c : contexts) searchPassages += c.key == "0118000000";
        EXPECT_EQ(searchPassages, 2) << language;
    }
}
