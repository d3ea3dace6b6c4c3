/*
 * Converts one row's text file into the tagged text written into the input folder. ConvertRow
 * refuses sources that already lie in that folder, checks the size, reads the bytes, copies the
 * attachment archive beside the output, decodes to program code and hands the text to ConvertText.
 * ConvertText runs the passes in a fixed order: zeros, control characters, tatweel, tokens, long
 * words, lines, the book and language wrappers, page tags, joiners, final blanks and the tag
 * checker. Every problem goes to the report sink; a sink answering true sets stop, and ConvertText
 * returns an empty text at its next check of stop. Each file written is added to created.
 */
#include "import/core/text_converter.h"

#include "app/core/ui_string_numbers.h"
#include "import/core/source_text.h"
#include "import/core/text_passes.h"
#include "platform/bounded_read.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace vlm::import {

namespace {

// True only when the file opened, every byte was written and the flush succeeded; an existing file
// is truncated first.
bool WriteWhole(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return out && out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush();
}

// Once stop is set, no further report is sent; the result tells whether converting may go on.
bool Send(const ReportSink& report, TextReport r, bool& stop) {
    if (!stop && report && report(r)) stop = true;
    return !stop;
}

// A text restored from an installed book carries its language tags inside
// the book tags already: they go, so that the row's language wraps the body
// once and a book restored again and again stays the same text.
std::string DropLanguageTags(std::string text, std::size_t tail) {
    // The length of the book opening tag with its CR LF, which is where a restored text's language
    // opening tag would start.
    const std::size_t head = (OpeningTag(kBookTagName) + "\r\n").size();
    const std::string prefix = "< " + kTextLanguageTagName + " = ";
    // Each failed check returns the text unchanged. The language tag must open right after the
    // book tag, its opening must reach " >" CR LF on the same line, and a closing tag with the
    // same value must end the body just before tail.
    if (text.size() < head + tail || text.compare(head, prefix.size(), prefix) != 0) return text;
    const std::size_t valueAt = head + prefix.size();
    const std::size_t openEnd = text.find(" >\r\n", valueAt);
    if (openEnd == std::string::npos || text.find('\n', valueAt) < openEnd) return text;
    // The closing tag is built from the value that was found, so an opening with one value is
    // removed only together with a closing tag that carries the same value.
    const std::string close = "\r\n" + ClosingTag(kTextLanguageTagName, text.substr(valueAt, openEnd - valueAt));
    // bodyFrom skips the four bytes " >\r\n" that end the opening tag.
    const std::size_t bodyTo = text.size() - tail, bodyFrom = openEnd + 4;
    if (bodyTo < bodyFrom + close.size() || text.compare(bodyTo - close.size(), close.size(), close) != 0) return text;
    // The closing tag is erased first, because erasing the head first would shift the offset at
    // which the closing tag was found.
    text.erase(bodyTo - close.size(), close.size());
    text.erase(head, bodyFrom - head);
    return text;
}

}  // namespace

std::string ConvertText(const std::string& code, const std::string& path, const std::string& archivePath,
                        const std::string& language, const ConverterSettings& settings, CTagChecker& tags,
                        const ReportSink& report, const std::function<void(int)>& status, bool& stop) {
    const auto say = [&](int ui) {
        if (status) status(ui);
    };
    std::string text = ReplaceZeros(code);
    say(vlm::ui_string::kControlCharactersOfBook);
    text = ReplaceControls(text, settings.controls, report, stop);
    if (stop) return {};
    say(vlm::ui_string::kTatweelOfBook);
    text = ResolveTatweel(text);
    say(vlm::ui_string::kWordsOfBook);
    text = SeparateTokens(text);
    text = BreakLongWords(text, path, settings.autoFixTags ? kWarning : kError, report, stop);
    if (stop) return {};
    say(vlm::ui_string::kLinesOfBook);
    text = TidyLines(text);
    // TidyLines drops blank lines, so a text of nothing but blanks and line breaks ends empty here
    // and is reported instead of converted.
    if (text.empty()) {
        Send(report, {vlm::ui_string::kTextFileEmpty, {path}, -1, kError}, stop);
        return {};
    }
    std::size_t tail = 0, bodyEnd = 0;
    // tail comes back as the length of what follows the body (the book closing tag and any line
    // breaks after it), and each wrapper keeps it so that the body's end can be found.
    text = WrapInBookTags(text, tail);
    // Dropping language tags that are already there before wrapping again gives a text converted
    // twice one language wrapper, not two.
    text = DropLanguageTags(std::move(text), tail);
    text = WrapInLanguageTags(text, tail, language, bodyEnd);
    // The same 12 bytes that WrapInLanguageTags keeps in front, plus the language opening tag and
    // its CR LF: where the first page tag may go.
    const std::size_t bodyStart = 12 + OpeningTag(kTextLanguageTagName, language).size() + 2;
    // The status announces page tags only when they will actually be inserted.
    if (!HasPageTags(text) && settings.autoFixPage) say(vlm::ui_string::kPageTagsOfBook);
    text = InsertPageTags(text, bodyStart, bodyEnd, settings.wordsPerPage, settings.firstPage, settings.autoFixPage,
                          report, stop);
    if (stop) return {};
    text = CleanJoiners(text);
    say(vlm::ui_string::kJoinersOfBook);
    text = FinalBlankPass(text);
    say(vlm::ui_string::kTagsOfBook);
    tags.m_bAutoFixTags = settings.autoFixTags;
    // A failing tag check sets stop, but the checked text is still returned.
    if (!tags.CheckTags(text, path, archivePath, text.size(), report)) stop = true;
    return text;
}

// weakly_canonical resolves the existing part of each path, so ".." and links there cannot hide a
// file inside the folder. The folder itself, a path outside it, an empty argument or any
// filesystem error gives false.
bool LiesInside(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty()) return false;
    std::error_code ec;
    const fs::path file = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) return false;
    const fs::path base = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec) return false;
    const fs::path rel = file.lexically_relative(base);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

std::string PathInFolder(const std::string& path, const std::string& folder, const FileNameCode& names) {
    // Only the file name of path is kept, respelled by names, and folder gets a '/' only when it
    // does not already end in one. Example: "/a/b.txt" into "out" gives "out/" followed by the
    // respelled "b.txt".
    const std::string name = names.SpelledOnDisk(fs::path(path).filename().string());
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

RowOutcome ConvertRow(const RowFiles& row, const std::string& inputFolder, const ConverterSettings& settings,
                      CTagChecker& tags, const std::function<std::string(const QString&)>& toCode,
                      const ReportSink& report, const std::function<void(int)>& status,
                      std::vector<std::string>& created) {
    RowOutcome outcome;
    // Converting a file of the input folder would write over it before it is read.
    for (const std::string& source : {row.textPath, row.archivePath})
        if (LiesInside(source, inputFolder)) {
            Send(report, {vlm::ui_string::kSourceInConvertedFolder, {source}, -1, kError}, outcome.stop);
            return outcome;
        }
    // Reports the size limit and returns the outcome; it serves both the size check and a
    // conversion that runs out of memory.
    const auto tooLarge = [&] {
        Send(report,
             {vlm::ui_string::kTextFileTooLarge, {row.textPath, std::to_string(kLargestSourceTextMB)}, -1, kError},
             outcome.stop);
        return outcome;
    };
    std::error_code sizeError;
    // Shifting by 20 turns megabytes into bytes: 256 MB is 268435456 bytes. When the size cannot
    // be read, this check is skipped and the read below decides.
    if (fs::file_size(row.textPath, sizeError) > (kLargestSourceTextMB << 20) && !sizeError) return tooLarge();
    std::string bytes;
    // Anything but a complete read is reported as unreadable.
    if (readFileBounded(row.textPath, kAnyFileSize, bytes) != BoundedRead::Read) {
        Send(report, {vlm::ui_string::kTextFileNotRead, {row.textPath}, -1, kError}, outcome.stop);
        return outcome;
    }
    // sourceLength is set before the empty check, so an empty file's outcome carries 0.
    outcome.sourceLength = bytes.size();
    if (bytes.empty()) {
        Send(report, {vlm::ui_string::kTextFileEmpty, {row.textPath}, -1, kError}, outcome.stop);
        return outcome;
    }
    if (!row.archivePath.empty()) {
        const std::string copy = PathInFolder(row.archivePath, inputFolder, settings.names);
        std::error_code ec;
        // Any earlier copy is removed first. A failed copy is not reported, and only a successful
        // copy goes into created.
        fs::remove(copy, ec);
        if (fs::copy_file(row.archivePath, copy, fs::copy_options::overwrite_existing, ec)) created.push_back(copy);
    }
    if (status) status(vlm::ui_string::kReadingBook);
    std::string converted;
    try {
        const std::string code = ToProgramCode(bytes, DetectEncoding(bytes), toCode);
        // The raw bytes are released before the passes run, so only the program-code copies are
        // held during them.
        bytes = {};
        converted =
            ConvertText(code, row.textPath, row.archivePath, row.language, settings, tags, report, status, outcome.stop);
    } catch (const std::bad_alloc&) {
        // Below the limit but still more than this machine can hold while converting.
        return tooLarge();
    }
    const std::string target = PathInFolder(row.textPath, inputFolder, settings.names);
    if (!WriteWhole(target, converted)) {
        Send(report, {vlm::ui_string::kConvertedTextNotWritten, {target}, -1, kError}, outcome.stop);
        return outcome;
    }
    created.push_back(target);
    // convertedLength counts the bytes written, not the source bytes.
    outcome.convertedLength = converted.size();
    return outcome;
}

}  // namespace vlm::import
