#pragma once
// The readable sources of the interface texts under resources/lang/:
//   <lang>/ui_strings*.txt, <lang>/captions*.txt  "number<TAB>text"
//   <lang>/messages*.txt                          "number<TAB>caption<TAB>text"
//   message_records*.tsv                          "number<TAB>type<TAB>icon<TAB>focus<TAB>checkbox"
// Each kind may be spread over several files (one per subsystem, say); a
// number given in two files is an error.
// Lines starting with '#' and blank lines are skipped; texts are UTF-8 with
// the escapes \r \n \t and \\.
#include <cstdint>
#include <map>
#include <vector>
#include <string>

namespace vlm::builder {

struct MessageSource {
    std::string caption;
    std::string text;
};

struct MessageRecordSource {
    std::uint32_t type = 0, icon = 0, focus = 1;
    std::uint8_t checkBox = 0;
};

struct LanguageSources {
    std::map<int, std::string> uiStrings;
    std::map<int, std::string> captions;
    std::map<int, MessageSource> messages;
};

// Each reader throws std::runtime_error naming the file and line of a bad line.
std::map<int, std::string> readNumberedTexts(const std::string& path);
std::map<int, MessageSource> readMessages(const std::string& path);
std::map<int, MessageRecordSource> readMessageRecords(const std::string& path);
LanguageSources readLanguage(const std::string& resourcesDir, const std::string& language);
std::map<int, MessageRecordSource> readAllMessageRecords(const std::string& resourcesDir);

std::string unescape(const std::string& text);

}  // namespace vlm::builder
