#pragma once
// Fixtures: a temporary folder, and a sample library written into one.
#include <string>

namespace vlm::test {

// A fresh temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Writes the sample library into folder (language: arabic, english or farsi).
void buildTestLibrary(const std::string& folder, const std::string& language = "english");

// tests/data and the interface-text sources.
std::string testDataFolder();
std::string resourcesFolder();

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// Replaces the line "key=..." of the ini text; adds nothing when it is absent.
void setIniValue(const std::string& iniPath, const std::string& key, const std::string& value);

}  // namespace vlm::test
