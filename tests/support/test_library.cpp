#include "tests/support/test_library.h"

#include "platform/bounded_read.h"
#include "tools/builder/library_builder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace vlm::test {

TempFolder::TempFolder() {
    // Under the build tree, not /tmp: the programs refuse to start without
    // 10 MB free in their temporary folder, and a small /tmp shared by many
    // tests at once can run short of that.
    const fs::path base = VLM_TEST_TEMP_DIR;
    std::error_code ec;
    fs::create_directories(base, ec);
    std::string pattern = ((ec ? fs::temp_directory_path() : base) / "vlm-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void buildTestLibrary(const std::string& folder, const std::string& language) {
    // The library is built once per language (by the test run's setup, else once
    // per program), then copied: building it is far slower than a copy.
    const char* prebuilt = std::getenv("VLM_TEST_LIBRARIES");
    if (!prebuilt) prebuilt = VLM_TEST_LIBRARIES_DIR;
    if (fs::exists(std::string(prebuilt) + "/" + language + "/Velmora2.ini")) {
        fs::create_directories(folder);
        fs::copy(std::string(prebuilt) + "/" + language, folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return;
    }
    static std::map<std::string, std::unique_ptr<TempFolder>> built;
    auto& cached = built[language];
    if (!cached) {
        auto fresh = std::make_unique<TempFolder>();
        vlm::builder::BuildOptions options;
        options.resourcesDir = resourcesFolder();
        options.ini.language = language;
        vlm::builder::buildLibrary(fresh->path(), options);
        cached = std::move(fresh);
    }
    fs::create_directories(folder);
    fs::copy(cached->path(), folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::string testDataFolder() {
    const char* root = std::getenv("VLM_TEST_DATA");
    return root ? root : VLM_TEST_DATA_DIR;
}

std::string resourcesFolder() {
    const char* root = std::getenv("VLM_RESOURCES");
    return root ? root : VLM_RESOURCES_DIR;
}

std::string readFile(const std::string& path) {
    return readWholeFile(path).value_or(std::string());
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void setIniValue(const std::string& iniPath, const std::string& key, const std::string& value) {
    std::istringstream in(readFile(iniPath));
    std::string line, out;
    while (std::getline(in, line)) {
        if (line.rfind(key + "=", 0) == 0) line = key + "=" + value + (line.back() == '\r' ? "\r" : "");
        out += line + "\n";
    }
    writeFile(iniPath, out);
}

}  // namespace vlm::test
