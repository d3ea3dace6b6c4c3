#pragma once
// The library's texts as the windows ask for them: a book's codes expanded,
// its description and fields, a contents entry's page label, and the close
// that follows a library file found damaged after the start.
#include <cstddef>
#include <cstdint>
#include <string>

namespace vlm {

class LibraryText {
public:
    // output holds length + the larger word length bytes; false after message
    // 5 or 87 about a damaged file.
    virtual bool ExpandText(char* output, int length, const std::uint8_t* coded, std::size_t codedSize,
                            int book) = 0;
    virtual void GetBookDescription(std::string& text, int book) const = 0;
    virtual void GetBookFields(std::string& text, int book) const = 0;
    virtual void ReadContentItem(std::string& text, int book, std::uint16_t pageValue) = 0;
    // Message 5 (87) names the file and the program closes through the main
    // window's normal shut-down.
    virtual void CloseForDamagedFile(const std::string& path, bool personal) = 0;

protected:
    LibraryText() = default;
    ~LibraryText() = default;
};

}  // namespace vlm
