#pragma once
// The tag check of one converted text: every tag known and allowed, tags
// opened and closed in order, values present where required and valid
// against the coded tables, the page frame, and every file a tag names
// present in the book's attachment archive. With fixing on, a faulty tag
// is made harmless (its angle brackets replaced) and a missing page tag is
// inserted; the text changes in place.
#include "import/core/tag_tables.h"
#include "import/core/text_report.h"
#include "import/core/value_check_tables.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vlm::import {

// The missing-page tag inserted after the frame tags (31 bytes).
extern const std::string kMissingPageTag;
// Tag names the checker treats apart (program code): the tag whose value
// names an archive entry, and the tag whose value is checked by its first
// four characters.
extern const std::string kAttachmentTagName, kPictureTagName;

// One open instance counter per tag definition; one State per open
// instance of a tag that may not overlap, counting the tags opened inside it.
struct State {
    int owner = -1;
    std::vector<std::uint32_t> counts;
};

class CTagChecker {
public:
    CTagChecker(std::vector<tags_mdb>& definitions, std::string angleReplacement, ValueCheckTables* tables);

    // Checks text (changed in place). length is the text's length when the
    // check began; archivePath the row's attachment archive (may be empty).
    // False when a report filled the list or Esc stopped the scan.
    bool CheckTags(std::string& text, const std::string& textPath, const std::string& archivePath, std::size_t length,
                   const ReportSink& report);
    // 1 when value is acceptable for tag; else 0 with message set.
    int CheckParameter(int tag, std::string& value, TextReport& message);
    // 1 (and the entry marked used) when an archive entry has the value's
    // name, blanks removed and case ignored.
    int FindAppendixEntry(const std::string& value, std::string& valueWithoutBlanks);

    bool m_bAutoFixTags = true;
    std::function<bool()> m_escPressed;
    // A tag opened inside another without a recorded instance: source and line of the internal error.
    std::function<void(const std::string&, const std::string&)> m_internalError;
    // The archive's entry names (blanks removed) and which a tag named.
    std::vector<std::string> m_saArchiveEntries;
    std::vector<std::uint8_t> m_abArchiveEntryUsed;
    std::vector<tags_txt> m_aTagsInText;
    std::vector<State> m_aStates;

private:
    struct Split {
        std::string name, value;
        bool hasEquals = false;
        std::size_t valueOffset = 0;  // in the text
        bool nameHadBreak = false;
    };
    Split SplitContent(const std::string& content, std::size_t contentOffset, bool keepBreaksAsBlank) const;
    int FindTag(const std::string& name) const;
    int TagNamed(const std::string& name) const;
    bool Report(int message, std::vector<std::string> args, std::int64_t position, int kind);
    // The kind of a report whose fix makes an instance of tag harmless:
    // listed even when every fix is on when the tag shapes the book.
    int KindFor(int tag) const;
    void Neutralise(std::size_t open, std::size_t close);
    void NeutraliseLastInstance(int tag, bool unregister);
    void ReadArchive(const std::string& archivePath);
    // False when the scan must end at once.
    bool OpeningTag(std::size_t p, std::size_t q, const std::string& content, std::size_t& resumeAt);
    // Whether the instance of tag (name, value) whose ">" lies before from
    // is closed later, as the closing check will take it.
    bool ClosedLater(int tag, const std::string& name, const std::string& value, std::size_t from);
    // The first closing of tag at or after from (npos: none).
    std::size_t NextClosing(int tag, const std::string& closing, std::size_t from);
    // The value of the tag whose name ends just before at ("" for none).
    std::string ValueAt(std::size_t at) const;
    bool ClosingTag(std::size_t p, std::size_t q, const std::string& content);
    bool EndOfText();

    std::vector<tags_mdb>& m_defs;
    std::string m_strAngleReplacement;
    ValueCheckTables* m_pTables;
    std::string* m_pText = nullptr;
    const ReportSink* m_pReport = nullptr;
    std::string m_strArchivePath;
    std::size_t m_nLength = 0;
    int m_kind = kWarning;
    bool m_bListFull = false;    // a report filled the list: the run stops
    bool m_bEndSkipped = false;  // the end-of-text checks are skipped
    bool m_bEscaped = false;
    // The page frame: the book and language tags noted, the first other tag tested.
    bool m_bBookSeen = false, m_bLanguageSeen = false, m_bFirstOtherTested = false;
    std::size_t m_nLastNotedEnd = 0;
    int m_nAttachmentTag = -1, m_nPictureTag = -1;
    // Per definition: the page, heading, footnote and commentary tags.
    std::vector<bool> m_abShapesBook;
    // Per definition: the closing the last look found from a place, in a
    // text of that size.
    struct ClosingSeen {
        std::size_t from = 0, at = std::string::npos, textSize = std::string::npos;
    };
    std::vector<ClosingSeen> m_aClosingSeen;
};

}  // namespace vlm::import
