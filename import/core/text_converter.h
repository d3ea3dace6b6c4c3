#pragma once
// The converter of the text check: one user's text file into the tagged
// text of the input folder, through the passes, the page tags, the joiner
// cleanup, the final blank pass and the tag check; the book's attachment
// archive copied beside it. Every problem becomes a report.
#include "import/core/file_name_code.h"
#include "import/core/tag_checker.h"
#include "import/core/text_passes.h"
#include "import/core/text_report.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QString>

namespace vlm::import {

// The largest text file a book is converted from: its passes hold a few
// copies of it at once, and a book's offsets are 32-bit.
inline constexpr std::uintmax_t kLargestSourceTextMB = 256;

struct ConverterSettings {
    ControlRules controls;
    bool autoFixPage = true;
    bool autoFixTags = true;
    int wordsPerPage = 700;
    int firstPage = 1;
    // How the tables spell the names of the copies in the input folder.
    FileNameCode names;
};

// The converted text of one source text in program code; empty when
// nothing is left of it (reported with 770). stop is set when a report
// filled the list.
std::string ConvertText(const std::string& code, const std::string& path, const std::string& archivePath,
                        const std::string& language, const ConverterSettings& settings, CTagChecker& tags,
                        const ReportSink& report, const std::function<void(int uiString)>& status, bool& stop);

// One row's files: the text file (and the archive) read, converted and
// written into inputFolder. A source inside inputFolder is refused before
// anything is written there. created gets every file written.
struct RowFiles {
    std::string textPath, archivePath, language;
};
struct RowOutcome {
    bool stop = false;
    std::uint64_t sourceLength = 0;     // bytes of the text file
    std::uint64_t convertedLength = 0;  // bytes written
};
RowOutcome ConvertRow(const RowFiles& row, const std::string& inputFolder, const ConverterSettings& settings,
                      CTagChecker& tags, const std::function<std::string(const QString&)>& toCode,
                      const ReportSink& report, const std::function<void(int uiString)>& status,
                      std::vector<std::string>& created);

// path lies inside folder (both made absolute and normal).
bool LiesInside(const std::string& path, const std::string& folder);
// Where a file of the user's is copied into folder: folder + its file name
// as the tables spell it, so that the name they hold leads back to the copy.
std::string PathInFolder(const std::string& path, const std::string& folder, const FileNameCode& names);

}  // namespace vlm::import
