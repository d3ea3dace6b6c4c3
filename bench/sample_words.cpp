/*
 * Builds, once, the list of distinct words in the sample corpus's library and personal books, and
 * makes deterministic text from such a list. Words are split on blanks and line ends, kept in
 * first-seen order, and turned into QStrings through the 1256 code-page table. textFromWords draws
 * ranks on a log-uniform scale, so lower ranks come up more often.
 */
#include "bench/sample_words.h"

#include "tools/builder/book_corpus.h"
#include "tools/builder/code_page.h"
#include "tools/builder/library_builder.h"

#include <cmath>
#include <random>
#include <unordered_set>

namespace vlm::bench {

const QStringList& sampleLibraryWords() {
    // A function-local static, so the corpus is read and split only on the first call; later calls
    // return the same list.
    static const QStringList words = [] {
        const builder::CodeTableArray table = builder::codePage1256();
        const builder::BookCorpus corpus = builder::sampleCorpus(builder::BuildOptions().samplesDir);
        QStringList out;
        std::unordered_set<std::string> seen;
        const auto add = [&](const std::string& text) {
            std::size_t i = 0;
            while (i < text.size()) {
                while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r')) ++i;
                std::size_t j = i;
                while (j < text.size() && text[j] != ' ' && text[j] != '\n' && text[j] != '\r') ++j;
                // Words are compared as raw bytes before mapping; a repeat fails the insert and is
                // skipped.
                if (j > i && seen.insert(text.substr(i, j - i)).second) {
                    QString w;
                    for (std::size_t k = i; k < j; ++k) w.append(QChar(table[static_cast<unsigned char>(text[k])]));
                    out << w;
                }
                i = j;
            }
        };
        for (const auto* books : {&corpus.library, &corpus.personal})
            for (const auto& book : *books)
                for (const auto& part : book.parts) add(part);
        return out;
    }();
    return words;
}

QString textFromWords(const QStringList& words, int characters, unsigned seed, int* distinct) {
    std::mt19937 random(seed);
    const double hmax = std::log(static_cast<double>(words.size()));
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::unordered_set<qsizetype> used;
    QString out;
    out.reserve(characters + 64);
    int inParagraph = 0, paragraphLength = 40 + static_cast<int>(random() % 80);
    while (out.size() < characters) {
        // exp(u·ln N) − 1 spreads ranks about as 1/r; with N = 1000 and u = 0.5 it gives exp(3.45)
        // ≈ 31.6, so rank 30.
        const auto rank = std::min<qsizetype>(words.size() - 1, static_cast<qsizetype>(std::exp(u(random) * hmax)) - 1);
        used.insert(rank);
        out += words[rank];
        if (++inParagraph > paragraphLength) {
            out += QLatin1Char('\n');
            inParagraph = 0;
            paragraphLength = 40 + static_cast<int>(random() % 80);
        } else {
            out += QLatin1Char(' ');
        }
    }
    // The last word can be cut; distinct still counts its rank.
    out.truncate(characters);
    if (distinct) *distinct = static_cast<int>(used.size());
    return out;
}

}  // namespace vlm::bench
