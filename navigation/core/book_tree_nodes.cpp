#include "navigation/core/book_tree_nodes.h"

#include "app/core/tree_file.h"
#include "navigation/core/book_groups_view.h"

namespace vlm::nav {
namespace {

constexpr char kVolumeLetter = '\xCC';  // jeem: the short form of "volume"

_Memhold node(const std::string& key, int level, int kind, std::string text) {
    _Memhold n;
    n.key = key.substr(0, vlm::kTreeKeyLength);
    n.level = level;
    n.kind = kind;
    n.text = std::move(text);
    return n;
}

}  // namespace

BookTreeNodes BuildBookTreeNodes(const std::vector<BookTable>& books, const std::vector<std::string>& groupNames,
                                 const std::vector<std::uint8_t>& bookGroups, int eachVolume, const std::string& rootText,
                                 const std::function<void(int index)>& progress) {
    BookTreeNodes out;
    const auto add = [&](_Memhold n, int book) {
        out.nodes.push_back(std::move(n));
        out.books.push_back(book);
    };
    add(node("0", 1, 1, rootText), 0);
    std::string group, title, author;
    bool titleOpen = false;  // the last level-3 node is the title of a multi-volume work
    const int count = static_cast<int>(books.size());
    for (int i = 0; i < count; ++i) {
        const BookTable& t = books[static_cast<std::size_t>(i)];
        const int book = i + 1;
        if (BookShown(t, bookGroups)) {
            const int g = GroupOfBook(t);
            const std::string& key = t[5];
            // The first group always gets its node, so no book hangs under the root.
            if (const std::string name = GroupName(groupNames, g); name != group || out.nodes.size() == 1) {
                group = name;
                add(node(key, 2, 1, name), 0);
                titleOpen = false;
            }
            // "0" is no volume number, as in the books list.
            const bool hasVolume = !t[3].empty() && t[3] != "0";
            const std::string number = std::to_string(book);
            const std::string plain = number + " - " + t[1] + " - " + t[2] + " ";
            const std::string volume = number + " - " + t[1] + " - " + t[2] + " - " + kVolumeLetter + " " + t[3];
            if (eachVolume == 1) {
                add(node(key, 3, 0, hasVolume ? volume : plain), book);
            } else if (hasVolume) {
                if (!titleOpen || t[1] != title || t[2] != author) {
                    titleOpen = true;
                    title = t[1];
                    author = t[2];
                    add(node(key, 3, 0, t[1] + " - " + t[2] + " "), 0);
                }
                add(node(key, 4, 0, volume), book);
            } else {
                // A volume after this book starts its own title node instead of hanging under it.
                add(node(key, 3, 0, plain), book);
                titleOpen = false;
            }
        }
        if (progress) progress(i);
    }
    return out;
}

}  // namespace vlm::nav
