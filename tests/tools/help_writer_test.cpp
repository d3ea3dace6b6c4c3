// The library's help set: every topic key points at its own anchor and its
// plain text, the three languages have the same topics, and the context
// index holds each dialog passage in every language.
#include "app/core/context_help_index.h"
#include "app/core/help_topic_key.h"
#include "app/core/tree_file.h"
#include "tools/builder/help_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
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
        ASSERT_EQ(vlm::ReadTreeNodes(set.tree, vlm::kHelpTreeKeyLength, nodes, "tree"), std::nullopt) << language;
        ASSERT_TRUE(vlm::HelpHead(set.html)) << language;
        std::set<std::string> ids;
        for (const auto& n : nodes) {
            const std::string id = vlm::TopicId(n.key);
            if (id.empty()) continue;
            ids.insert(id);
            const auto html = vlm::HtmlRange(n.key);
            const auto plain = vlm::PlainRange(n.key);
            ASSERT_TRUE(html && plain) << language << " " << id;
            EXPECT_EQ(vlm::TrimmedSlice(set.html, html->start, html->end).rfind("<a name=\"VLM2S_" + id + "\"", 0), 0u)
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

// F1 or Help in a dialog, page or sheet asks for "%05d%05d" of its template
// and control 0; the book views and the page picture ask with their own
// help ids. Each has a passage of its own in the three languages.
TEST(HelpSet, EveryWindowWithHelpHasAPassageInEveryLanguage) {
    static constexpr int kWindowsWithHelp[] = {
        1140, 1142, 1143, 1144, 1145, 1146, 1148, 1149, 1150, 1152, 1153, 1157, 1158, 1160, 1161, 1162,
        1163, 1165, 1166, 1170, 1173, 1175, 1176, 1177, 1178, 1179, 1180, 1182, 1184, 1185, 1186,
        1187, 1188, 1189, 1190, 1191, 1192, 1193, 1195, 1196, 1197, 1208, 1209, 1226, 1227, 1229, 1230, 1261,
        1263, 1264, 1265, 1266, 1267, 1268, 1271, 1281, 1282, 1283, 1284, 1285, 1286, 11111, 22222, 33333, 44444};
    for (const char* language : {"en", "ar", "fa"}) {
        std::vector<vlm::builder::HelpContextEntry> contexts;
        const auto set = vlm::builder::compileHelpSource(resources() + "/help/" + language + "/help.txt",
                                                         vlm::builder::codePage1256(), true, &contexts);
        for (const int window : kWindowsWithHelp) {
            char key[16];
            std::snprintf(key, sizeof key, "%05d%05d", window, 0);
            bool found = false;
            for (const auto& c : contexts) {
                if (c.key != key) continue;
                found = true;
                // More than the frame of the passage: a paragraph to read.
                EXPECT_NE(vlm::TrimmedSlice(set.html, c.start, c.end).find("<p>"), std::string::npos)
                    << language << " " << key;
            }
            EXPECT_TRUE(found) << language << ": no passage for " << key;
        }
    }
}
