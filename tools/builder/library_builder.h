#pragma once
// Writes the sample library: the ini at the top of the folder and every file
// it names.
#include "tools/builder/book_corpus.h"
#include "tools/builder/library_layout.h"
#include "tools/builder/text_coder.h"

#include <memory>
#include <string>

namespace vlm::builder {

struct BuildOptions {
    std::string resourcesDir = VLM_RESOURCES_DIR;
    std::string samplesDir = VLM_SAMPLES_DIR;
    IniSettings ini;
    // Where the system's fonts are installed (the program's fonts are made from them).
    std::string systemFontFolder = "/usr/share/fonts";
    // Above 0: a synthetic library of that many generated books instead of
    // the sample books, without a personal collection.
    int syntheticBooks = 0;
    std::size_t syntheticBytesPerBook = 150000;
    // When set: these books instead of the samples (tests write small libraries).
    std::shared_ptr<const BookCorpus> corpus;
};

// The books the options ask for: the samples, or the synthetic library.
BookCorpus libraryCorpus(const BuildOptions& options);

// The dictionary layout of the library or of the personal collection.
DictionaryLayout dictionaryLayout(const BuildOptions& options, bool personal);

// The library's book files (entries 4, 10, 12, 14 and 44) and, when the corpus
// has personal books, the collection's counterparts "add_F10nn" in the
// pathattach folder.
void writeBookData(const std::string& folder, const BookCorpus& corpus, const BuildOptions& options);
class BookSource;
void writeBookData(const std::string& folder, const BookSource& library, const BookSource* personal,
                   const BuildOptions& options);

// The relative path of the personal collection's counterpart of entry n.
std::string personalEntryPath(int n);

// Throws std::runtime_error with a readable reason when a source is bad or a
// file cannot be written.
void buildLibrary(const std::string& folder, const BuildOptions& options = {});

// The interface texts of one language compiled into the three files of
// entries 62-64, 68-70 and 71-73.
void writeLanguageFiles(const std::string& folder, const BuildOptions& options);

void writeFile(const std::string& path, const std::string& bytes);

}  // namespace vlm::builder
