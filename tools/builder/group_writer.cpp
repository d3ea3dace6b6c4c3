/*
 * Builds the book groups of the sample library and the personal collection, either from a
 * tab-separated groups file or from a built-in default, and writes them as one group file per
 * language. Groups are numbered across both collections: library groups from 1, then personal
 * groups right after them. placeUngroupedBooks and checkBookGroups both rely on that numbering, so
 * they must be given the same SampleGroups. Every source line adds one name per language, which
 * keeps the three lists the same length.
 */
#include "tools/builder/group_writer.h"

#include "app/core/group_file.h"
#include "tools/builder/library_builder.h"
#include "tools/builder/source_lines.h"

#include <filesystem>
#include <stdexcept>

namespace vlm::builder {

SampleGroups readSampleGroups(const std::string& path, const CodeTableArray& table) {
    SampleGroups groups;
    // Without a groups file every book stands in no group.
    if (!std::filesystem::exists(path)) return groups;
    // n counts every line, comment and blank lines included, so error positions match the file.
    const auto lines = readSourceLines(path);
    for (int n = 1; n <= static_cast<int>(lines.size()); ++n) {
        const std::string& line = lines[static_cast<std::size_t>(n - 1)];
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cols;
        // Splitting keeps empty fields: library<TAB>A<TAB><TAB>C gives four columns with the third
        // one empty, and that line then fails the name check.
        for (std::size_t from = 0;;) {
            const auto tab = line.find('\t', from);
            cols.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        const std::string where = path + ":" + std::to_string(n) + ": ";
        if (cols.size() != 4 || (cols[0] != "library" && cols[0] != "personal"))
            throw std::runtime_error(where + "expected library or personal and three names");
        auto& target = cols[0] == "library" ? groups.library : groups.personal;
        for (std::size_t l = 0; l < 3; ++l) {
            const auto coded = encodeUtf8(table, cols[l + 1]);
            if (!coded || coded->empty()) throw std::runtime_error(where + "a name is empty or has no code");
            target[l].push_back(*coded);
        }
    }
    return groups;
}

SampleGroups defaultGroups(const CodeTableArray& table) {
    SampleGroups groups;
    const char* const library[3] = {"الكتب", "Books", "کتاب‌ها"};
    const char* const personal[3] = {"كتبي", "My books", "کتاب‌های من"};
    for (std::size_t l = 0; l < 3; ++l) {
        groups.library[l].push_back(*encodeUtf8(table, library[l]));
        groups.personal[l].push_back(*encodeUtf8(table, personal[l]));
    }
    return groups;
}

void placeUngroupedBooks(BookCorpus& corpus, const SampleGroups& groups) {
    // Group counts come from the Arabic list; every line is added to all three lists together, so
    // their lengths agree.
    const std::size_t libraryGroups = groups.library[0].size();
    const auto place = [](std::vector<CorpusBook>& books, std::size_t count, std::size_t first) {
        if (count == 0) return;
        for (auto& b : books)
            if (!b.source.empty() && b.fields[5].empty()) b.fields[5] = std::to_string(first);
    };
    place(corpus.library, libraryGroups, 1);
    // Personal groups are numbered after the library's: with 2 library groups and 3 personal ones,
    // ungrouped library books go to group 1 and ungrouped personal books to group 3.
    place(corpus.personal, groups.personal[0].size(), libraryGroups + 1);
}

void checkBookGroups(const BookCorpus& corpus, const SampleGroups& groups, const std::string& groupsPath) {
    const int libraryGroups = static_cast<int>(groups.library[0].size());
    const int personalGroups = static_cast<int>(groups.personal[0].size());
    const auto check = [&](const std::vector<CorpusBook>& books, int first, int count, const char* collection) {
        for (const auto& b : books) {
            if (b.source.empty()) continue;
            const std::string& field = b.fields[5];
            int group = -1;
            try {
                std::size_t used = 0;
                // A number with trailing text such as "3a" is rejected through the used count, and
                // a field that is not a number at all makes stoi throw and leaves group at -1.
                group = std::stoi(field, &used);
                if (used != field.size()) group = -1;
            } catch (const std::exception&) {
            }
            if (field.empty() || group == 0 || group == 1000 || (group >= first && group < first + count)) continue;
            // With 2 library groups the library range reads "1-2", and the personal range starts
            // at 3.
            const std::string listed = count == 0 ? std::string("none") : std::to_string(first) + "-" + std::to_string(first + count - 1);
            throw std::runtime_error(b.source + ": @field 5 names group \"" + field + "\", which " + groupsPath +
                                     " does not list for the " + collection + " (its groups: " + listed +
                                     "; 0 or 1000: no group)");
        }
    };
    check(corpus.library, 1, libraryGroups, "library");
    check(corpus.personal, libraryGroups + 1, personalGroups, "personal collection");
}

std::string groupFileBytes(const std::vector<std::string>& names) {
    // Offsets are checked before each name is added: with 3 names the header takes 8 bytes, so the
    // first name starts at 8, and a start offset above 65535 throws, while the end of the last
    // name is not bounded.
    std::size_t at = 2 + 2 * names.size();
    for (const auto& name : names) {
        if (at > 0xFFFF) throw std::runtime_error("group names do not fit a group file");
        at += name.size();
    }
    return WriteGroupFile(names);
}

void writeGroupFiles(const std::string& folder, const SampleGroups& groups, bool personal) {
    for (int l = 0; l < 3; ++l) {
        // Library files are always written and personal files only when asked; both use the same
        // entry numbers under different paths.
        writeFile(folder + "/" + entryPath(24 + l), groupFileBytes(groups.library[static_cast<std::size_t>(l)]));
        if (personal)
            writeFile(folder + "/" + personalEntryPath(24 + l),
                      groupFileBytes(groups.personal[static_cast<std::size_t>(l)]));
    }
}

}  // namespace vlm::builder
