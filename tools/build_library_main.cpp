// vlm2-build-library DIR [--language arabic|english|farsi] [--resources DIR]
//                        [--samples DIR] [--synthetic BOOKS [--book-bytes N] [--frequent-permille N]]
// Writes the sample library into DIR; --synthetic writes a large generated
// library for benchmarks instead of the sample books.
#include "tools/builder/library_builder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include <sys/resource.h>

int main(int argc, char* argv[]) {
    vlm::builder::BuildOptions options;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--language" && i + 1 < argc) options.ini.language = argv[++i];
        else if (a == "--resources" && i + 1 < argc) options.resourcesDir = argv[++i];
        else if (a == "--samples" && i + 1 < argc) options.samplesDir = argv[++i];
        else if (a == "--synthetic" && i + 1 < argc) options.syntheticBooks = std::atoi(argv[++i]);
        else if (a == "--book-bytes" && i + 1 < argc) options.syntheticBytesPerBook = std::strtoul(argv[++i], nullptr, 10);
        else if (a == "--frequent-permille" && i + 1 < argc) setenv("VLM_SYNTHETIC_FREQUENT_PERMILLE", argv[++i], 1);
        else if (!a.empty() && a[0] != '-' && folder.empty()) folder = a;
        else {
            std::fprintf(stderr, "usage: %s DIR [--language arabic|english|farsi] [--resources DIR] [--samples DIR] [--synthetic BOOKS [--book-bytes N] [--frequent-permille N]]\n", argv[0]);
            return 2;
        }
    }
    if (folder.empty()) {
        std::fprintf(stderr, "usage: %s DIR [--language arabic|english|farsi] [--resources DIR] [--samples DIR] [--synthetic BOOKS [--book-bytes N] [--frequent-permille N]]\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        vlm::builder::buildLibrary(folder, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vlm2-build-library: %s\n", e.what());
        return 1;
    }
    // The builder streams: its peak memory follows the largest book, not the library.
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("library written to %s in %.1f s, peak RSS %.0f MB\n", folder.c_str(),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
