// The help files as the library folder may hold them: the found-topics file,
// the context-help index and the topic tree, with the help text itself, go
// through the checked readers and the page builder.
#include "app/core/context_help_index.h"
#include "app/core/help_topic_key.h"
#include "app/core/tree_file.h"
#include "options/core/found_topics.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (const auto rows = vlm::options::ReadFoundTopics(bytes); rows && rows->size() * 4 + 4 != size) std::abort();

    std::vector<_Memhold> nodes;
    vlm::ReadTreeNodes(bytes, vlm::kHelpTreeKeyLength, nodes, "fuzz");
    std::vector<std::string> keys;
    for (const auto& n : nodes) keys.push_back(n.key);
    std::vector<std::uint32_t> found;
    for (int position : {0, 1, static_cast<int>(size)}) vlm::options::AddFoundTopicAt(keys, position, found);
    for (const std::uint32_t r : found)
        if (r >= keys.size()) std::abort();

    const auto head = vlm::HelpHead(bytes);
    for (const int language : {1, 9, 41}) {
        const std::string page = vlm::HelpKeyPage(head.value_or(""), bytes, keys, bytes,
                                                        bytes.substr(0, 10), language);
        if (page.rfind(head.value_or(""), 0) != 0) std::abort();
    }
    vlm::LinkedTopicId(bytes);
    return 0;
}
