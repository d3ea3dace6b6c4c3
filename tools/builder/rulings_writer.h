#pragma once
// The rulings files of the sample library from samples/rulings.txt: the tree
// (entries 1 Arabic, 2 English, 3 Farsi), the questions (46, 47, 48) and the
// answer locations of the library (5) and of the personal collection (its 5),
// each answer found by its text in a part of a sample book.
#include "tools/builder/book_corpus.h"
#include "tools/builder/code_page.h"

#include <array>
#include <string>
#include <vector>

namespace vlm::builder {

struct RulingsSource {
    struct Subject {
        int level = 1;
        std::array<std::string, 3> names;  // program code: Arabic, English, Farsi
        int firstQuestion = 0, questionCount = 0;
    };
    struct Answer {
        bool personal = false;
        int book = 0;  // 0-based in its collection
        int part = 0;
        int start = 0, end = 0;
    };
    struct Question {
        int number = 0;
        std::array<std::string, 3> texts;  // program code, without the number
        std::vector<Answer> answers;
    };
    std::vector<Subject> subjects;
    std::vector<Question> questions;
};

// Throws std::runtime_error naming the line of a bad source or of an answer
// text that its book does not hold. A missing file gives no subject.
RulingsSource readRulingsSource(const std::string& path, const CodeTableArray& table, const BookCorpus& corpus);

// The node file of a language (0 Arabic, 1 English, 2 Farsi).
std::string rulingsTreeBytes(const RulingsSource& source, int language);
std::string rulingsQuestionsBytes(const RulingsSource& source, int language);
// The answer records of one collection, sorted by question number.
std::string answerLocationBytes(const RulingsSource& source, bool personal);

// Writes the files into the library folder (the personal one when personalPath is given).
void writeRulingsFiles(const std::string& folder, const RulingsSource& source, const std::string& personalAnswersPath);

}  // namespace vlm::builder
