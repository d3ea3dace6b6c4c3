#pragma once
// The background picture of the main window: a library bitmap (entry 55 + n
// for option n) held in memory.
#include "app/core/dib_file.h"

#include <optional>
#include <string>

class CClient {
public:
    // Opens with the file class's retrying open (a missing file asks message
    // 16); a file that is not a usable bitmap leaves no picture, silently.
    static std::optional<vlm::DibPicture> ReadBitmapFile(const std::string& path);
    bool LoadPicture(const std::string& path);
    void FreePicture() { m_picture.reset(); }
    const std::optional<vlm::DibPicture>& picture() const { return m_picture; }

private:
    std::optional<vlm::DibPicture> m_picture;
};
