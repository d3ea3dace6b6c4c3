#pragma once
// Reader and line-preserving writer for the program's ini file.
//
// Reading follows the profile-string rules the data files were made for:
// section and key names compare without case, the first match wins, and a
// value is cut to 258 characters. Writing changes one line in place and keeps
// every other byte of the file as it was.
#include <optional>
#include <string>
#include <vector>

namespace vlm {

class IniFile {
public:
    static constexpr std::size_t kMaxValueLength = 258;

    // Loads the file; false when it cannot be read (the object is then empty).
    bool load(const std::string& path);
    void loadFromText(const std::string& text);

    // The value of [section] key, trimmed and cut to maxLength; the default
    // when the section or key is absent.
    std::string value(const std::string& section, const std::string& key,
                      const std::string& defaultValue = {},
                      std::size_t maxLength = kMaxValueLength) const;
    std::optional<std::string> find(const std::string& section, const std::string& key) const;

    // Writes key=value into the file at path: replaces the first matching line,
    // or adds the key at the end of its section, or adds the section at the end.
    // Everything else in the file stays byte for byte. False when the file
    // cannot be written.
    static bool writeValue(const std::string& path, const std::string& section,
                           const std::string& key, const std::string& value);

private:
    struct Line {
        std::string section;  // section the line belongs to
        std::string key;      // empty for non key lines
        std::string value;
    };
    std::vector<Line> lines_;
};

}  // namespace vlm
