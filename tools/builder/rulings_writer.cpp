/*
 * Reads the tab-separated subject, question and answer lines of samples/rulings.txt into a
 * RulingsSource and writes it out as the rulings files. Subjects come in tree pre-order, each
 * question belongs to the last subject read and each answer to the last question. An answer's text
 * is looked up in a part of a named book to fix its byte start and end. writeRulingsFiles then
 * writes a tree file and a question file for each of the three languages, the library's answer
 * records and, when a path is given, the personal collection's.
 */
#include "tools/builder/rulings_writer.h"

#include "app/core/answer_location_record.h"
#include "platform/le_bytes.h"
#include "app/core/token_separation.h"
#include "app/core/tree_file.h"
#include "tools/builder/library_builder.h"
#include "tools/builder/library_layout.h"
#include "tools/builder/source_lines.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace vlm::builder {

namespace {

// Each tab starts a new column, so "a\t\tb" gives three columns with an empty middle one and a
// line without a tab gives a single column.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cols;
    for (std::size_t from = 0;;) {
        const auto tab = line.find('\t', from);
        cols.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos) return cols;
        from = tab + 1;
    }
}

// The collection's book whose source file has this stem ("quran" for the
// Quran, which has no source file); -1 for none.
int bookNamed(const std::vector<CorpusBook>& books, const std::string& name) {
    // The first book whose stem matches wins; a book with an empty source path is matched as
    // "quran".
    for (std::size_t b = 0; b < books.size(); ++b) {
        const std::string stem = books[b].source.empty() ? "quran" : fs::path(books[b].source).stem().string();
        if (stem == name) return static_cast<int>(b);
    }
    return -1;
}

}  // namespace

RulingsSource readRulingsSource(const std::string& path, const CodeTableArray& table, const BookCorpus& corpus) {
    RulingsSource source;
    if (!fs::exists(path)) return source;
    const auto lines = readSourceLines(path);
    // n counts from 1 so that where names the line as an editor numbers it.
    for (int n = 1; n <= static_cast<int>(lines.size()); ++n) {
        const std::string& line = lines[static_cast<std::size_t>(n - 1)];
        if (line.empty() || line[0] == '#') continue;
        const std::string where = path + ":" + std::to_string(n) + ": ";
        const auto cols = splitTabs(line);
        const auto code = [&](const std::string& text) {
            const auto coded = encodeUtf8(table, text);
            // Both a text with a character the table cannot code and an empty text throw.
            if (!coded || coded->empty()) throw std::runtime_error(where + "a text is empty or has no code");
            return *coded;
        };
        // Each line kind needs exactly five columns; any other count falls to the error at the
        // end.
        if (cols[0] == "subject" && cols.size() == 5) {
            RulingsSource::Subject s;
            s.level = std::stoi(cols[1]);
            const int previous = source.subjects.empty() ? 0 : source.subjects.back().level;
            // The first subject must be level 1; each later one may go at most one level deeper
            // than the one before, or back up to any level from 1. Levels 1, 2, 3, 1, 2 pass; 1, 3
            // fails.
            if (s.level < 1 || s.level > previous + 1 || (source.subjects.empty() && s.level != 1))
                throw std::runtime_error(where + "a subject's level must follow the tree's pre-order");
            for (std::size_t l = 0; l < 3; ++l) s.names[l] = code(cols[l + 2]);
            // firstQuestion is the index the next question will get, so a subject's questions are
            // the run of questionCount entries from there.
            s.firstQuestion = static_cast<int>(source.questions.size());
            source.subjects.push_back(s);
        } else if (cols[0] == "question" && cols.size() == 5) {
            if (source.subjects.empty()) throw std::runtime_error(where + "a question before its subject");
            RulingsSource::Question q;
            q.number = std::stoi(cols[1]);
            // The number must fit the 16-bit question field of an answer record.
            if (q.number < 0 || q.number > 65535) throw std::runtime_error(where + "a question number beyond 65535");
            for (std::size_t l = 0; l < 3; ++l) q.texts[l] = code(cols[l + 2]);
            source.questions.push_back(q);
            ++source.subjects.back().questionCount;
        } else if (cols[0] == "answer" && cols.size() == 5 && (cols[1] == "library" || cols[1] == "personal")) {
            if (source.questions.empty()) throw std::runtime_error(where + "an answer before its question");
            RulingsSource::Answer a;
            a.personal = cols[1] == "personal";
            // Column 1 chooses whether the book is looked for in the personal or the library
            // collection.
            const auto& books = a.personal ? corpus.personal : corpus.library;
            a.book = bookNamed(books, cols[2]);
            if (a.book < 0) throw std::runtime_error(where + "no " + cols[1] + " book " + cols[2]);
            a.part = std::stoi(cols[3]);
            if (a.part < 0 || a.part > 2) throw std::runtime_error(where + "a part is 0, 1 or 2");
            // The books hold their text with its tokens separated: the answer is looked for so.
            const std::string text = SeparateTokens(code(cols[4]));
            const std::string& partText = books[static_cast<std::size_t>(a.book)].parts[static_cast<std::size_t>(a.part)];
            // Only the first place the text appears counts; the end is exclusive, so a 15-byte
            // text found at 120 gives start 120 and end 135.
            const auto at = partText.find(text);
            if (at == std::string::npos) throw std::runtime_error(where + "the book's part does not hold the text");
            a.start = static_cast<int>(at);
            a.end = static_cast<int>(at + text.size());
            source.questions.back().answers.push_back(a);
        } else {
            throw std::runtime_error(where + "expected a subject, a question or an answer line");
        }
    }
    return source;
}

// Each subject becomes a node of kind 1 at its level, named in the chosen language; the node list
// goes to WriteTreeNodes in source order, which is the tree's pre-order.
std::string rulingsTreeBytes(const RulingsSource& source, int language) {
    std::vector<_Memhold> nodes;
    for (const auto& s : source.subjects) {
        _Memhold node;
        node.level = s.level;
        node.kind = 1;
        node.text = s.names[static_cast<std::size_t>(language)];
        if (s.questionCount > 0) {
            char key[32];
            // The key names the subject's first and last question as indices into questions, not
            // as question numbers, five digits each: firstQuestion 3 with 4 questions gives
            // "b0000300006". A subject without questions gets no key.
            std::snprintf(key, sizeof key, "b%05d%05d", s.firstQuestion, s.firstQuestion + s.questionCount - 1);
            node.key = key;
        }
        nodes.push_back(node);
    }
    return vlm::WriteTreeNodes(nodes, vlm::kTreeKeyLength);
}

std::string rulingsQuestionsBytes(const RulingsSource& source, int language) {
    std::string texts;
    std::vector<std::uint32_t> offsets;
    // Offsets count from the file's start: a count word, then one offset per question, then the
    // texts. With 2 questions the first text starts at 4 + 8 = 12.
    const std::uint32_t base = 4 + 4 * static_cast<std::uint32_t>(source.questions.size());
    for (const auto& q : source.questions) {
        offsets.push_back(base + static_cast<std::uint32_t>(texts.size()));
        // Each text is its number, a '-' and the question text, with no terminator; the next
        // offset, or the file's end, bounds it.
        texts += std::to_string(q.number) + "-" + q.texts[static_cast<std::size_t>(language)];
    }
    std::string bytes;
    appendU32(bytes, static_cast<std::uint32_t>(source.questions.size()));
    for (const auto o : offsets) appendU32(bytes, o);
    return bytes + texts;
}

std::string answerLocationBytes(const RulingsSource& source, bool personal) {
    std::vector<vlm::AnswerLocationRec> records;
    for (const auto& q : source.questions)
        for (const auto& a : q.answers)
            if (a.personal == personal)
                records.push_back({static_cast<std::uint16_t>(q.number), a.book, a.start, a.end,
                                   static_cast<std::uint8_t>(a.part)});
    // Stable, so answers of the same question keep their source order.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& x, const auto& y) { return x.question < y.question; });
    std::string bytes;
    for (const auto& r : records) bytes += vlm::answerRecordBytes(r);
    return bytes;
}

void writeRulingsFiles(const std::string& folder, const RulingsSource& source, const std::string& personalAnswersPath) {
    // Language l goes to tree entry 1 + l and question entry 46 + l: 0 Arabic, 1 English, 2 Farsi.
    for (int l = 0; l < 3; ++l) {
        writeFile(folder + "/" + entryPath(1 + l), rulingsTreeBytes(source, l));
        writeFile(folder + "/" + entryPath(46 + l), rulingsQuestionsBytes(source, l));
    }
    writeFile(folder + "/" + entryPath(5), answerLocationBytes(source, false));
    // The personal records are built only when a path for them is given.
    if (!personalAnswersPath.empty()) writeFile(personalAnswersPath, answerLocationBytes(source, true));
}

}  // namespace vlm::builder
