#pragma once
// A library written by the builder and loaded through LibraryData: the sample
// library, or the sample library's folder with the books of a given corpus.
#include "app/core/ccrc.h"
#include "app/core/library_data.h"
#include "tests/support/test_library.h"
#include "tools/builder/library_builder.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace vlm::test {

struct LoadedLibrary {
    explicit LoadedLibrary(const vlm::builder::BookCorpus* corpus = nullptr) {
        buildTestLibrary(folder.path());
        vlm::builder::BuildOptions options;
        if (corpus) options.corpus = std::make_shared<const vlm::builder::BookCorpus>(*corpus);
        this->corpus = vlm::builder::libraryCorpus(options);
        if (corpus) vlm::builder::writeBookData(folder.path(), this->corpus, options);
    }

    // Loads the tables and files; false when a stage failed.
    bool Load() {
        if (!tables.GetFilenames(folder.file("Velmora2.ini"))) return false;
        tables.GetAddedFilenames();
        return data.LoadAll(tables, !corpus.personal.empty(), "VOL");
    }

    std::string Path(int entry) const { return tables.FilePath(entry); }

    TempFolder folder;
    vlm::builder::BookCorpus corpus;
    Ccrc tables;
    LibraryData data;
};

}  // namespace vlm::test
