#pragma once
// Real words for the layout and shaping benchmarks: the distinct words of
// the sample library's texts (thousands, with their marks), so a word cache
// meets as many different words as in a book, not a handful.
#include <QString>
#include <QStringList>

namespace vlm::bench {

// In first-seen order.
const QStringList& sampleLibraryWords();

// Deterministic text of about `characters` characters drawn from words with
// falling frequency (the word of rank r about 1/r as often as the first), in
// paragraphs of 40 to 120 words; the distinct words used go to distinct.
QString textFromWords(const QStringList& words, int characters, unsigned seed, int* distinct = nullptr);

}  // namespace vlm::bench
