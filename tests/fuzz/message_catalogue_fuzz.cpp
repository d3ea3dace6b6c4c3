// Fuzz target: the message file (texts, records and captions).
#include "app/core/message_catalogue.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // mkstemp fills in the XXXXXX and creates the file, which gives each run its own path, since
    // the catalogue loads only from a file.
    char path[] = "/tmp/vlm-fuzz-messages-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return 0;
    if (::write(fd, data, size) != static_cast<ssize_t>(size)) {
        ::close(fd);
        ::unlink(path);
        return 0;
    }
    ::close(fd);
    vlm::MessageCatalogue catalogue;
    if (catalogue.load(path) == vlm::LoadResult::Ok) {
        // The list includes count and count + 1, so numbers at and past the catalogue's size reach
        // readRecord and text.
        for (int n : {0, 1, 2, catalogue.count(), catalogue.count() + 1}) {
            std::string caption;
            catalogue.readRecord(n, &caption);
            (void)catalogue.text(n);
        }
    }
    ::unlink(path);
    return 0;
}
